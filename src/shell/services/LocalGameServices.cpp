/*
 * Plays the part of a game-services provider on the device itself: it keeps a player's scores,
 * achievements and saved games in a store and draws its own screens. Authenticate loads the
 * player's record in a routine; until that succeeds, reports and saved-game calls answer with an
 * error and the score and achievement screens stay shut. The record stays in memory afterwards,
 * while saved slots are read from the store on each call. All lists share one window, filled by
 * ShowList and shut by CloseScreen. Sign-in normally answers in a later frame and the slot list on
 * closing; other callbacks run before their call returns.
 */
#include "shell/services/LocalGameServices.h"

#include <algorithm>
#include <utility>

#include "framework/LocalizationFontAssetHelper.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextFormat.h"
#include "shell/services/EasyCustomGPGS.h"

namespace Vostrel {

namespace {
constexpr const char* kNotRunningMessage = "The game services are not running";
// The game's frames (the sheets under content/sprites), so the provider's screens look like
// the rest of the game.
constexpr const char* kWindowSprite = "ui_popup";
constexpr const char* kRibbonSprite = "ui_ribbon";
constexpr const char* kButtonSprite = "ui_button_grey";
constexpr const char* kRowSprite = "ui_panel";
constexpr Color kRowText{0.96f, 0.95f, 0.93f, 1.0f};
constexpr Color kDimText{0.62f, 0.60f, 0.68f, 1.0f};
constexpr Color kBrightText{1.0f, 0.86f, 0.35f, 1.0f};

// Pads the parts of a date or time: 7 becomes "07", 12 stays "12".
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// A text in the current language's font (the list's names are looked up, not keys).
void SetText(UINode& node, std::string value, float size, TextAlignment align, Color color) {
    Text& text = node.AddText();
    text.Value = std::move(value);
    text.FontSize = size;
    text.Alignment = align;
    text.Color = color;
    // The font is asked for at each call, so a list opened after a language change uses the new
    // language's font.
    const FontAsset font = LocalizationFontAssetHelper::Get().GetFontAsset();
    text.FontFile = font.file;
    text.FontFamily = font.family;
    text.FontRole = static_cast<int>(font.role);
}
}  // namespace

std::string LocalGameServices::LeaderboardNameKey(std::string_view leaderboard) {
    return "Leaderboard_" + std::string(leaderboard);
}

std::string LocalGameServices::AchievementNameKey(std::string_view achievement) {
    return "Achievement_" + std::string(achievement);
}

// The store and the name lists are built from the member Settings, because the parameter has
// already been moved from. Settings must therefore stay declared before them, as members are
// initialized in the order of their declaration.
LocalGameServices::LocalGameServices(LocalGameServicesSettings settings)
    : Canvas("LocalGameServices", kSortingOrder),
      Settings(std::move(settings)),
      store_(Settings.ServicesDir),
      leaderboards_(Settings.Leaderboards),
      achievements_(Settings.Achievements) {
    // Empty lists in the settings mean the names EasyCustomGPGS uses, so that Knows accepts the
    // dungeon leaderboards and achievements it reports.
    if (leaderboards_.empty()) {
        leaderboards_.assign(EasyCustomGPGS::kLeaderboardNames.begin(),
                             EasyCustomGPGS::kLeaderboardNames.end());
    }
    if (achievements_.empty()) {
        achievements_.assign(EasyCustomGPGS::kAchievementNames.begin(),
                             EasyCustomGPGS::kAchievementNames.end());
    }

    // The provider's own screen, drawn in the game's own frames: a dimmed backdrop, a window
    // with its title on a ribbon, one framed row per entry and a close button.
    screen_ = &AddNode("ServicesScreen", RectTransform::Stretch());
    // Over everything, it takes the keys too: Confirm presses its close button.
    screen_->FocusScope = true;
    Image& backdrop = screen_->AddImage();
    backdrop.Color = Color(0.0f, 0.0f, 0.0f, 0.72f);
    // The backdrop fills the screen and catches presses, which keeps them from reaching whatever
    // lies beneath.
    backdrop.RaycastTarget = true;
    UINode& window = screen_->AddNode("Window", RectTransform::Fixed({980.0f, 1640.0f}));
    window.AddImage().Sprite = kWindowSprite;
    window.GetImage()->RaycastTarget = true;
    UINode& ribbon =
        window.AddNode("TitleRibbon", RectTransform::Fixed({780.0f, 190.0f}, {0.0f, 820.0f}));
    ribbon.AddImage().Sprite = kRibbonSprite;
    title_ = &ribbon.AddChild<LocalizationText>(
        "Title", RectTransform::Fixed({720.0f, 160.0f}, {0.0f, 8.0f}));
    title_->GetText()->FontSize = 80.0f;
    list_ = &window.AddNode("List", RectTransform::Fixed({900.0f, 1300.0f}, {0.0f, 20.0f}));
    close_ =
        &window.AddNode("CloseButton", RectTransform::Fixed({420.0f, 135.0f}, {0.0f, -700.0f}));
    close_->AddImage().Sprite = kButtonSprite;
    close_->AddButton().AddListener([this] { CloseScreen(); });
    close_->AddChild<LocalizationText>("Label", RectTransform::Stretch(12.0f), CloseKey)
        .GetText()
        ->FontSize = 54.0f;
    // The window is built once and starts hidden; ShowList makes it visible.
    screen_->SetActive(false);
}

std::string LocalGameServices::PlayerId() const {
    return signedIn_ ? playerId_ : std::string();
}

// Calls made during a running sign-in only add their callback to the waiting ones, and a single
// outcome answers them all. The callback is optional.
void LocalGameServices::Authenticate(Callback done) {
    if (done) {
        waiting_.push_back(std::move(done));
    }
    if (signingIn_) {
        return;
    }
    signingIn_ = true;
    signIn_ = StartRoutine(CoSignIn());
    if (!signIn_) {
        // Not in a running scene: nothing could ever finish the sign-in.
        FinishSignIn(false, kNotRunningMessage);
    }
}

Routine LocalGameServices::CoSignIn() {
    // Even a zero delay ends in a later frame: the outcome never arrives inside Authenticate.
    if (signedIn_) {
        co_await NextFrame();
        FinishSignIn(true, {});
        co_return;
    }
    // A negative delay from the settings counts as zero.
    co_await WaitRealtime(std::max(Settings.SignInSeconds, 0.0f));
    if (Settings.FailSignIn) {
        FinishSignIn(false, SignInFailedMessage);
        co_return;
    }
    // The identifier is checked before the store is asked for records under it.
    if (!LocalGameServicesStore::IsValidPlayerId(Settings.PlayerId)) {
        FinishSignIn(false, "\"" + Settings.PlayerId + "\" is not a player identifier");
        co_return;
    }
    LocalGameServicesStore::LoadResult loaded = store_.Load(Settings.PlayerId);
    if (!loaded.ok) {
        // Signing in over records that do not read would let the next report replace them.
        FinishSignIn(false, loaded.error);
        co_return;
    }
    // A recovered record still counts as a successful sign-in; its error text goes to the log
    // only.
    if (loaded.recovered) {
        Log::Warning("Game services: records recovered from a previous copy: " + loaded.error);
    }
    // Record, identifier and flag are all in place before the callbacks run, since a callback may
    // report a score at once and ReportScore needs all three.
    record_ = std::move(loaded.record);
    playerId_ = Settings.PlayerId;
    signedIn_ = true;
    FinishSignIn(true, {});
}

// Each path out of a sign-in ends here. The flag is lowered and the waiting list emptied before
// the first callback runs, so a callback may call Authenticate again: that starts a new sign-in
// and adds to a fresh list, not to the one being walked.
void LocalGameServices::FinishSignIn(bool success, const std::string& error) {
    signingIn_ = false;
    signIn_ = {};
    std::vector<Callback> waiting = std::exchange(waiting_, {});
    for (Callback& callback : waiting) {
        callback(success, error);
    }
}

void LocalGameServices::OnDisable() {
    // A sign-in under way would otherwise leave its callers without an answer. The routine is
    // stopped first, because FinishSignIn clears the handle needed to stop it.
    if (signingIn_) {
        StopRoutine(signIn_);
        FinishSignIn(false, InterruptedMessage);
    }
    Canvas::OnDisable();
}

// Forgets the player in memory only. What was saved stays in the store, and the next sign-in loads
// it again.
void LocalGameServices::SignOut() {
    signedIn_ = false;
    playerId_.clear();
    record_ = {};
}

bool LocalGameServices::Knows(const std::vector<std::string>& names, std::string_view name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void LocalGameServices::ReportScore(std::string_view leaderboard, std::int64_t score,
                                    Callback done) {
    auto finish = [&done](bool success, const std::string& error) {
        if (done) {
            done(success, error);
        }
    };
    if (!signedIn_) {
        finish(false, NotSignedInMessage);
        return;
    }
    if (!Knows(leaderboards_, leaderboard)) {
        finish(false, "Unknown leaderboard " + std::string(leaderboard));
        return;
    }
    // The change is made on a copy that replaces the record only after it has been saved. If
    // saving fails, memory still matches what was last stored and the caller gets the error.
    LocalPlayerRecord next = record_;
    auto [it, added] = next.Leaderboards.try_emplace(std::string(leaderboard));
    // The first report sets the best score even when it is 0 or negative. After that only a higher
    // one does: with a best of 40, a report of 30 leaves 40 and still adds one to the count.
    if (added || score > it->second.Best) {
        it->second.Best = score;
    }
    // The count stops at this value and does not overflow; the best score can still rise.
    if (it->second.Reports < 2147483647) {
        ++it->second.Reports;
    }
    if (std::string error = store_.Save(playerId_, next); !error.empty()) {
        finish(false, error);
        return;
    }
    record_ = std::move(next);
    finish(true, {});
}

void LocalGameServices::UnlockAchievement(std::string_view achievement, Callback done) {
    auto finish = [&done](bool success, const std::string& error) {
        if (done) {
            done(success, error);
        }
    };
    if (!signedIn_) {
        finish(false, NotSignedInMessage);
        return;
    }
    if (!Knows(achievements_, achievement)) {
        finish(false, "Unknown achievement " + std::string(achievement));
        return;
    }
    // Unlocking again succeeds without writing anything, so a name enters the list only once and
    // callers need not remember what they have unlocked.
    if (record_.HasAchievement(achievement)) {
        finish(true, {});
        return;
    }
    LocalPlayerRecord next = record_;
    next.Achievements.emplace_back(achievement);
    if (std::string error = store_.Save(playerId_, next); !error.empty()) {
        finish(false, error);
        return;
    }
    record_ = std::move(next);
    finish(true, {});
}

void LocalGameServices::ShowLeaderboardUI() {
    if (!signedIn_) {
        return;
    }
    std::vector<Row> rows;
    for (const std::string& name : leaderboards_) {
        const auto it = record_.Leaderboards.find(name);
        // A row is bright when an entry exists, not when the score is above zero: a reported 0 is
        // shown as a number, and only a leaderboard without reports gets the no-score text.
        const bool scored = it != record_.Leaderboards.end();
        rows.push_back({LocalizingManagement::GetLocalizingTex(LeaderboardNameKey(name)),
                        scored ? Util::GroupThousands(it->second.Best)
                               : LocalizingManagement::GetLocalizingTex(NoScoreKey),
                        scored});
    }
    ShowList(LeaderboardsTitleKey, rows);
}

void LocalGameServices::ShowAchievementsUI() {
    if (!signedIn_) {
        return;
    }
    std::vector<Row> rows;
    for (const std::string& name : achievements_) {
        const bool unlocked = record_.HasAchievement(name);
        rows.push_back({LocalizingManagement::GetLocalizingTex(AchievementNameKey(name)),
                        LocalizingManagement::GetLocalizingTex(unlocked ? UnlockedKey : LockedKey),
                        unlocked});
    }
    ShowList(AchievementsTitleKey, rows);
}

// Fills the shared window. Row nodes are kept from one list to the next: missing ones are added,
// and those beyond the current list are hidden, not removed.
void LocalGameServices::ShowList(const char* titleKey, const std::vector<Row>& rows) {
    screen_->SetActive(true);
    _LocalizationTexExtension::SetTex(*title_, titleKey);
    // Rows share the list's height: eight fit at full size, more get thinner.
    const float step =
        std::min(160.0f, 1300.0f / static_cast<float>(std::max<std::size_t>(rows.size(), 1)));
    listText_.clear();
    while (rows_.size() < rows.size()) {
        UINode& row = list_->AddNode("Row", RectTransform::Fixed({880.0f, 140.0f}));
        row.AddImage().Sprite = kRowSprite;
        row.GetImage()->RaycastTarget = false;
        row.AddNode("Name", RectTransform::Fixed({480.0f, 120.0f}, {-190.0f, 0.0f}));
        row.AddNode("Value", RectTransform::Fixed({360.0f, 120.0f}, {250.0f, 0.0f}));
        rows_.push_back(&row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        UINode& row = *rows_[i];
        row.SetActive(i < rows.size());
        if (i >= rows.size()) {
            continue;
        }
        row.SetSizeDelta({880.0f, step - 16.0f});
        // The list is 1300 high, so its top edge is at 650 above the centre. With a step of 160
        // the first row is centred at 570 and the eighth at -550.
        row.SetAnchoredPosition({0.0f, 650.0f - step * (static_cast<float>(i) + 0.5f)});
        // The children are taken by position, so Name must be added before Value when a row is
        // created.
        auto* name = dynamic_cast<UINode*>(row.Children()[0]);
        auto* value = dynamic_cast<UINode*>(row.Children()[1]);
        const float font = std::min(44.0f, step * 0.3f);
        SetText(*name, rows[i].name, font, TextAlignment::MiddleLeft, kRowText);
        SetText(*value, rows[i].value, font, TextAlignment::MiddleRight,
                rows[i].bright ? kBrightText : kDimText);
        listText_ += rows[i].name + "   " + rows[i].value + "\n";
    }
}

// ----- saved games

SavedGameMetadata LocalGameServices::Metadata(const LocalSavedSlot& slot, bool exists) const {
    SavedGameMetadata meta;
    meta.Filename = slot.Name;
    meta.IsOpen = true;
    meta.TotalBytes = static_cast<std::int64_t>(slot.Data.size());
    if (exists) {
        meta.LastModifiedTimestamp = {slot.Modified[0],
                                      slot.Modified[1],
                                      slot.Modified[2],
                                      slot.Modified[3],
                                      slot.Modified[4],
                                      slot.Modified[5],
                                      0,
                                      slot.ModifiedUnix};
    }
    return meta;
}

void LocalGameServices::OpenWithAutomaticConflictResolution(std::string_view name,
                                                            OpenCallback done) {
    if (!done) {
        return;
    }
    if (!signedIn_) {
        done(NotSignedInMessage, {});
        return;
    }
    // A slot never written is no error as long as the store reports ok: the caller gets open
    // metadata without a modification time and can commit to it.
    const LocalGameServicesStore::SlotLoadResult loaded = store_.LoadSlot(playerId_, name);
    if (!loaded.ok) {
        done(loaded.error, {});
        return;
    }
    done({}, Metadata(loaded.slot, loaded.exists));
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& slot, ReadCallback done) {
    if (!done) {
        return;
    }
    if (!signedIn_) {
        done(NotSignedInMessage, slot, {});
        return;
    }
    if (!slot.IsOpen) {
        done("The slot is not open", slot, {});
        return;
    }
    // The slot is loaded afresh by its name, so the metadata handed back describes the bytes being
    // returned, even if a commit came after the slot was opened.
    LocalGameServicesStore::SlotLoadResult loaded = store_.LoadSlot(playerId_, slot.Filename);
    if (!loaded.ok) {
        done(loaded.error, slot, {});
        return;
    }
    // The metadata has to be taken before the data is moved out, because TotalBytes comes from the
    // size of that data.
    const SavedGameMetadata meta = Metadata(loaded.slot, loaded.exists);
    done({}, meta, std::move(loaded.slot.Data));
}

void LocalGameServices::CommitUpdate(const SavedGameMetadata& slot, std::string_view bytes,
                                     WriteCallback done) {
    auto finish = [&done](const std::string& error, SavedGameMetadata meta) {
        if (done) {
            done(error, std::move(meta));
        }
    };
    if (!signedIn_) {
        finish(NotSignedInMessage, slot);
        return;
    }
    if (!slot.IsOpen) {
        finish("The slot is not open", slot);
        return;
    }
    // A commit replaces the whole content of the slot; nothing is merged with earlier bytes. On
    // failure the callback gets the caller's own metadata back.
    LocalSavedSlot next;
    next.Name = slot.Filename;
    next.Data = std::string(bytes);
    const IDevice* device = Services::Get().device;
    // Without a device the slot is stamped with a default LocalDateTime, and the commit goes on.
    const LocalDateTime now = device != nullptr ? device->Now() : LocalDateTime{};
    next.Modified = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    next.ModifiedUnix = now.unixSeconds;
    if (std::string error = store_.SaveSlot(playerId_, next); !error.empty()) {
        finish(error, slot);
        return;
    }
    finish({}, Metadata(next, true));
}

void LocalGameServices::ShowSelectSavedGameUI(std::string_view /*title*/, int maxSlots,
                                              bool /*allowCreate*/, bool /*allowDelete*/,
                                              SelectCallback done) {
    if (!signedIn_) {
        if (done) {
            done(false, {});
        }
        return;
    }
    std::vector<Row> rows;
    for (const std::string& name : store_.Slots(playerId_)) {
        // A negative limit counts as zero, which leaves no slots and so shows the no-slot row.
        if (static_cast<int>(rows.size()) >= std::max(maxSlots, 0)) {
            break;
        }
        // A slot that cannot be loaded keeps its row, dimmed and with "?" in place of the time,
        // and it counts toward the limit.
        const LocalGameServicesStore::SlotLoadResult loaded = store_.LoadSlot(playerId_, name);
        const auto& m = loaded.slot.Modified;
        rows.push_back({name,
                        loaded.ok ? Util::Format("{0}-{1}-{2} {3}:{4}", m[0], TwoDigits(m[1]),
                                                 TwoDigits(m[2]), TwoDigits(m[3]), TwoDigits(m[4]))
                                  : std::string("?"),
                        loaded.ok});
    }
    if (rows.empty()) {
        rows.push_back({LocalizingManagement::GetLocalizingTex(NoSlotKey), "", false});
    }
    ShowList(SlotsTitleKey, rows);
    // The callback is kept until CloseScreen, which answers it with false.
    selecting_ = std::move(done);
}

bool LocalGameServices::IsShowing() const {
    return screen_->ActiveSelf();
}

// Holds one line per shown row, the name and the value with three spaces between them. Closing the
// screen does not clear it; the next ShowList does.
const std::string& LocalGameServices::ListText() const {
    return listText_;
}

void LocalGameServices::CloseScreen() {
    screen_->SetActive(false);
    // The callback is taken out before it runs, so a second close cannot answer it twice. As the
    // screen is hidden first, a callback may open another list, and that list stays visible with
    // its own callback.
    if (SelectCallback done = std::exchange(selecting_, {})) {
        done(false, {});
    }
}

}  // namespace Vostrel
