/*
 * Turns a content directory into one checked GameContent, or into the first error met.
 * ContentFiles::Read brings the files into memory under their relative names, and LoadGameContent
 * then works from those texts alone. It parses the board, statuses, items, stats, costumes,
 * achievements and shop in a fixed order, and each step answers with an error string that is empty
 * on success. The sprite sheets and the localization table are handled aside meanwhile, and their
 * results are collected near the end, where the pictures named by the records are checked. Last,
 * the Run part is filled with pointers into the finished records.
 */
#include "run/GameContent.h"

#include <future>
#include <set>
#include <string_view>
#include <system_error>

#include "board/CubeClassRegistry.h"
#include "combat/enemies/CombatKinds.h"
#include "combat/status/StatusCatalogue.h"
#include "framework/LocalizingManagement.h"
#include "platform/SafeFile.h"
#include "platform/StrictJson.h"
#include "platform/Templates.h"
#include "progress/AchievementList.h"
#include "run/ContentArt.h"

namespace Vostrel {
namespace {

// The folder names keep their final slash: they are joined straight to a file name, and the same
// prefix later picks the folder's files out of the texts.
constexpr std::string_view kTablesFolder = "dungeon_tables/";
constexpr std::string_view kSpritesFolder = "sprites/";
constexpr std::string_view kLocalizationTable = "LocalizationCSV/Localization.csv";

// The files directly in the folder that the loaders read (the board's extra cube files are
// registered by the combat content).
std::vector<std::string> TopLevelFiles() {
    std::vector<std::string> names = {"cubes.json",        "dungeons.json",  "statuses.json",
                                      "relics.json",       "equipment.json", "gameitems.json",
                                      "stats.json",        "shop.json",      "free_packages.json",
                                      "achievements.json", "costumes.json"};
    for (const std::string& name : CubeContentFiles()) {
        names.push_back(name);
    }
    return names;
}

// A load from a directory comes through here twice, once in Read and once in LoadGameContent, so
// the registrations have to bear being repeated.
void RegisterEverything() {
    RegisterRunTemplates(TemplateRegistry::Main(), CubeClassRegistry::Main());
    // The board's tables name enemies, traps and events: the loader must know their classes'
    // parameters and files before it reads them.
    RegisterCombatContent();
}

// Every file of `folder` (relative to the content directory) whose name ends in `extension`,
// in name order.
std::string ListFolder(const std::filesystem::path& directory, std::string_view folder,
                       std::string_view extension, const std::string& shown,
                       std::vector<std::string>& names) {
    // With an error code given, opening and stepping the iterator report failure through `ec`
    // instead of throwing. Either failure ends the loop and is told after it.
    std::error_code ec;
    const std::filesystem::path path = directory / std::string(folder);
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name must be longer than the extension: "a.json" is taken, a file called just
        // ".json" is not.
        if (name.size() > extension.size() && name.ends_with(extension)) {
            names.push_back(std::string(folder) + name);
        }
    }
    if (ec) {
        return shown + "/" + std::string(folder) + ": cannot list the directory (" + ec.message() +
               ")";
    }
    return {};
}

// `work` on another thread, or here when it is asked for if no thread can be had.
template <typename Work>
auto Aside(const Work& work) -> std::future<decltype(work())> {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads.
    return std::async(std::launch::deferred, work);
#endif
    // std::async throws system_error when no thread can be started. The deferred form then runs
    // the work inside get(), on the caller's thread. std::async keeps its own copy of `work`, but
    // whatever the work captured by reference must outlive the future.
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

// Looks texts up by name and holds the message of the last failed lookup until TakeError moves it
// out. It keeps only a reference to the files, so they must outlive it, and the pointers Text
// returns point into them.
class Checker {
public:
    explicit Checker(const ContentFiles& files) : files_(files) {}

    // The text of a file, or nullptr with the error set.
    const std::string* Text(std::string_view name) {
        const auto it = files_.texts.find(std::string(name));
        if (it == files_.texts.end()) {
            error_ = Shown(name) + ": cannot read the file (it does not exist)";
            return nullptr;
        }
        return &it->second;
    }
    // Reads only `files_` and leaves `error_` alone, so the side tasks can call it while the main
    // thread is inside Text.
    std::string Shown(std::string_view name) const {
        return files_.shown + "/" + std::string(name);
    }
    std::string TakeError() { return std::move(error_); }

private:
    const ContentFiles& files_;
    std::string error_;
};

}  // namespace

std::string ContentFiles::Read(const std::filesystem::path& directory, ContentFiles& out) {
    // Must come before TopLevelFiles, because the extra cube files are listed only once the combat
    // content has registered them.
    RegisterEverything();
    // A path with a final slash has an empty filename, so the last part is taken from its parent:
    // "data/content/" and "data/content" both show as "content" in errors.
    out.shown = directory.filename().empty() ? directory.parent_path().filename().generic_string()
                                             : directory.filename().generic_string();
    // Without this, texts from an earlier read into the same object would remain among the new
    // ones.
    out.texts.clear();
    std::vector<std::string> names = TopLevelFiles();
    names.emplace_back(kLocalizationTable);
    if (std::string e = ListFolder(directory, kTablesFolder, ".json", out.shown, names);
        !e.empty()) {
        return e;
    }
    if (std::string e = ListFolder(directory, kSpritesFolder, ".txt", out.shown, names);
        !e.empty()) {
        return e;
    }
    // The first unreadable file ends the read, and `out` then holds only the texts read before it.
    for (const std::string& name : names) {
        std::string text;
        if (std::string e = SafeFile::ReadDataFile(directory / name, out.shown + "/" + name, text);
            !e.empty()) {
            return e;
        }
        out.texts.emplace(name, std::move(text));
    }
    return {};
}

GameContentLoad LoadGameContent(const std::filesystem::path& directory) {
    GameContentLoad result;
    ContentFiles files;
    result.error = ContentFiles::Read(directory, files);
    if (!result.error.empty()) {
        return result;
    }
    return LoadGameContent(files);
}

GameContentLoad LoadGameContent(const ContentFiles& files) {
    // Repeated here because a caller may bring ContentFiles that did not come from Read in this
    // process.
    RegisterEverything();
    GameContentLoad result;
    // Declared before the futures, so it is destroyed after them. The side tasks refer to it and
    // to `files`, and on an early return the destructor of a future from a started std::async
    // thread waits for that thread to finish.
    Checker checker(files);
    // The art and the text table need nothing of the records: they are read on other threads
    // meanwhile (the start spends its first milliseconds here), and their problems are still
    // told in the order the checks come in.
    std::future<SpriteSheetResult> sheets = Aside([&files, &checker] {
        SpriteSheetParser parser;
        for (const auto& [name, text] : files.texts) {
            // The prefix and extension are tested first, so Parse sees only sprite sheets. A sheet
            // it refuses ends the loop, and the failure travels out with Take().
            if (name.starts_with(kSpritesFolder) && name.ends_with(".txt") &&
                !parser.Parse(text, checker.Shown(name))) {
                break;
            }
        }
        return parser.Take();
    });
    std::future<std::string> tableCheck = Aside([&files, &checker] {
        const auto table = files.texts.find(std::string(kLocalizationTable));
        return table == files.texts.end()
                   ? std::string()  // told as a missing file when its turn comes
                   : LocalizingManagement::CheckTable(table->second,
                                                      checker.Shown(kLocalizationTable));
    });
    // `result` is captured by reference, so it must be moved out explicitly. It is spent
    // afterwards, which is why each use of `fail` is returned at once.
    const auto fail = [&](std::string error) {
        result.error = std::move(error);
        return std::move(result);
    };

    // ---- the board: cube kinds, tables, dungeons
    BoardContentSources sources;
    sources.cubesName = checker.Shown("cubes.json");
    sources.dungeonsName = checker.Shown("dungeons.json");
    const std::string* cubes = checker.Text("cubes.json");
    // The second file is asked for only when the first was found. One null test then covers both,
    // and the stored message names the first file missing.
    const std::string* dungeons = cubes ? checker.Text("dungeons.json") : nullptr;
    if (dungeons == nullptr) {
        return fail(checker.TakeError());
    }
    sources.cubesText = *cubes;
    sources.dungeonsText = *dungeons;
    for (const std::string& name : CubeContentFiles()) {
        const std::string* text = checker.Text(name);
        if (text == nullptr) {
            return fail(checker.TakeError());
        }
        sources.moreCubes.push_back({checker.Shown(name), *text});
    }
    for (const auto& [name, text] : files.texts) {
        if (name.starts_with(kTablesFolder) && name.ends_with(".json")) {
            // Cuts the folder and the five characters of ".json" off the name:
            // "dungeon_tables/cave.json" has 24 characters, the folder takes 15, and 24 - 15 - 5 =
            // 4 leaves "cave".
            const std::string stem =
                name.substr(kTablesFolder.size(), name.size() - kTablesFolder.size() - 5);
            sources.tables.push_back({stem, checker.Shown(name), text});
        }
    }
    BoardContentLoad board = LoadBoardContent(sources);
    if (!board.Ok()) {
        return fail(std::move(board.error));
    }

    // ---- what the board's loader cannot see: statuses, shots and events the kinds name
    const std::string* statuses = checker.Text("statuses.json");
    if (statuses == nullptr) {
        return fail(checker.TakeError());
    }
    // This has to be done before the revival status is looked up in StatusCatalogue at the end.
    if (std::string e =
            LoadCombatStatuses(JsonDocument::Parse(*statuses, checker.Shown("statuses.json")));
        !e.empty()) {
        return fail(std::move(e));
    }
    if (std::string e = CheckCombatContent(*board.content); !e.empty()) {
        return fail(std::move(e));
    }

    // ---- relics and equipment
    auto content = std::make_unique<GameContent>();
    // The board moves into the content here, so from this point it is reached through
    // `content->Board`; `board.content` no longer holds it.
    content->Board = std::move(board.content);
    const KnownTemplate known = [](std::string_view name) {
        return TemplateRegistry::Main().Has(name);
    };
    const std::string* relics = checker.Text("relics.json");
    // The same chain over five files: if stats.json is missing, costumes.json is not asked for,
    // `costumes` is null and the error names stats.json.
    const std::string* equipment = relics ? checker.Text("equipment.json") : nullptr;
    const std::string* gameItems = equipment ? checker.Text("gameitems.json") : nullptr;
    const std::string* stats = gameItems ? checker.Text("stats.json") : nullptr;
    const std::string* costumes = stats ? checker.Text("costumes.json") : nullptr;
    if (costumes == nullptr) {
        return fail(checker.TakeError());
    }
    if (std::string e = LoadRelics(JsonDocument::Parse(*relics, checker.Shown("relics.json")),
                                   known, content->Items);
        !e.empty()) {
        return fail(std::move(e));
    }
    // Relics, equipment and game items are loaded one after another into the same `Items`.
    if (std::string e = LoadEquipment(
            JsonDocument::Parse(*equipment, checker.Shown("equipment.json")), content->Items);
        !e.empty()) {
        return fail(std::move(e));
    }
    if (std::string e = LoadGameItems(
            JsonDocument::Parse(*gameItems, checker.Shown("gameitems.json")), content->Items);
        !e.empty()) {
        return fail(std::move(e));
    }

    if (std::string e =
            LoadStats(JsonDocument::Parse(*stats, checker.Shown("stats.json")), content->Stats);
        !e.empty()) {
        return fail(std::move(e));
    }
    if (std::string e = LoadCostumes(JsonDocument::Parse(*costumes, checker.Shown("costumes.json")),
                                     content->Costumes);
        !e.empty()) {
        return fail(std::move(e));
    }
    // Looked up only after the costumes have loaded, so a mistake in an earlier table is told
    // before this file's absence.
    const std::string* achievements = checker.Text("achievements.json");
    if (achievements == nullptr) {
        return fail(checker.TakeError());
    }
    if (std::string e =
            LoadAchievements(JsonDocument::Parse(*achievements, checker.Shown("achievements.json")),
                             content->Achievements);
        !e.empty()) {
        return fail(std::move(e));
    }

    const std::string* shop = checker.Text("shop.json");
    const std::string* freePackages = shop ? checker.Text("free_packages.json") : nullptr;
    if (freePackages == nullptr) {
        return fail(checker.TakeError());
    }
    // Both documents go in together because they fill the one `Shop`.
    if (std::string e = LoadShopContent(
            JsonDocument::Parse(*shop, checker.Shown("shop.json")),
            JsonDocument::Parse(*freePackages, checker.Shown("free_packages.json")), content->Shop);
        !e.empty()) {
        return fail(std::move(e));
    }

    // ---- the texts every screen shows
    const std::string* table = checker.Text(kLocalizationTable);
    if (table == nullptr) {
        return fail(checker.TakeError());
    }
    // Waits for the side check if it is still running. The table is known to exist by now, so an
    // empty string means that it passed.
    if (std::string e = tableCheck.get(); !e.empty()) {
        return fail(std::move(e));
    }

    // ---- the art, and every picture the content names
    content->Sprites = sheets.get();
    // A bad sheet is told only here, however early its task finished, so mistakes in the records
    // come first.
    if (!content->Sprites.ok) {
        return fail(std::move(content->Sprites.error));
    }
    // Told on its own, since otherwise the check below would blame the first record that names a
    // picture.
    if (content->Sprites.sprites.empty()) {
        return fail(checker.Shown("sprites") + ": no sprite sheets");
    }
    // Every picture and effect the records and the game's own objects name: a missing one
    // would show as nothing where a trap, a blast or a portal should be.
    const std::set<std::string, std::less<>> art = SpriteKeys(content->Sprites);
    // ArtNamedByGame walks the board, items, stats and costumes, so these must be filled by now.
    // The set's std::less<> lets it be searched with a string_view without building a string.
    if (std::string e =
            CheckNamedArtExists(*content, TemplateRegistry::Main(),
                                [&art](std::string_view key) { return art.contains(key); });
        !e.empty()) {
        return fail(std::move(e));
    }
    // Achievement pictures are not in the list ArtNamedByGame makes, so they are checked here. The
    // index is turned into an AchievementRewardE for the message, so the records must stand in the
    // order of that enum.
    for (std::size_t i = 0; i < content->Achievements.size(); ++i) {
        const std::string& sprite = content->Achievements[i].Sprite;
        if (!art.contains(sprite)) {
            return fail(checker.Shown("achievements.json") + ": $.Achievements." +
                        std::string(EnumName(static_cast<AchievementRewardE>(i))) +
                        ".Sprite: no picture \"" + sprite + "\"");
        }
    }

    // The shop's pictures are outside that list too. The index in the message counts from 0, so
    // GoldPacks[0] is the first pack.
    for (std::size_t i = 0; i < content->Shop.GoldPacks.size(); ++i) {
        if (!art.contains(content->Shop.GoldPacks[i].Sprite)) {
            return fail(checker.Shown("shop.json") + ": GoldPacks[" + std::to_string(i) +
                        "].Sprite: no picture \"" + content->Shop.GoldPacks[i].Sprite + "\"");
        }
    }
    for (std::size_t i = 0; i < content->Shop.FreePackages.size(); ++i) {
        if (!art.contains(content->Shop.FreePackages[i].Sprite)) {
            return fail(checker.Shown("free_packages.json") + ": FreePackages[" +
                        std::to_string(i) + "].Sprite: no picture \"" +
                        content->Shop.FreePackages[i].Sprite + "\"");
        }
    }

    // These pointers lead into the object that `content` owns. Handing over the unique_ptr does
    // not move that object, so they stay good, but the lists they point into must not grow or be
    // replaced afterwards.
    RunContent& run = content->Run;
    for (const DungeonScriptableObj& dungeon : content->Board->Dungeons) {
        run.Dungeons.push_back(&dungeon);
    }
    run.TutorialDungeon = &content->Board->Tutorial;
    run.NoneKind = content->Board->_NoneScObj;
    run.TeleportKind = content->Board->_TeleportScObj;
    run.SaveFloorKind = content->Board->_SaveFloorScObj;
    run.Items = &content->Items;
    run.Stats = &content->Stats;
    run.Shop = &content->Shop;
    // Pushed in list order, so an achievement has the same index here as in
    // `content->Achievements`.
    for (const AchieveScriptableObject& achievement : content->Achievements) {
        run.Achievements.push_back(&achievement);
    }
    // The status a revived character gets: without it a revival would leave the character
    // bare in front of the enemy that just killed it.
    run.BarrierStatus = StatusCatalogue::Find(kRevivalBarrierStatus);
    if (run.BarrierStatus == nullptr) {
        return fail(checker.Shown("statuses.json") + ": Statuses: no status \"" +
                    std::string(kRevivalBarrierStatus) + "\", which a revival gives");
    }
    // Set only after the last check, so a failed load carries an error and no half-built content.
    result.content = std::move(content);
    return result;
}

}  // namespace Vostrel
