// The game as a player sees it: the real start-up, title, tutorial run and pause window,
// drawn with the software renderer of the offscreen mode, and checked for what a player would
// notice (a picture that is there, that moves with the character, a window over the board),
// not against a golden image.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "Atlas.h"
#include "DrawList.h"
#include "Fonts.h"
#include "GameScreen.h"
#include "Layout.h"
#include "Renderer.h"
#include "SoftwareTarget.h"
#include "TextCache.h"
#include "combat/Player.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/JsonPreferences.h"
#include "platform/Preferences.h"
#include "platform/SpriteSheet.h"
#include "progress/GameDataManager.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "shell/app/GameApplication.h"
#include "shell/menu/MainElement_Equipment.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainElement_Shop.h"
#include "shell/menu/MainElement_Stat.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/MapSelectElement.h"
#include "shell/menu/MergeEquipmentPopUp.h"
#include "shell/menu/ShopPopUps.h"

namespace Vostrel::Front {
namespace {

namespace fs = std::filesystem;

struct Region {
    int x, y, w, h;
};

double MeanLuminance(const RgbaImage& image, Region r) {
    double sum = 0.0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::uint8_t* p =
                &image.pixels[static_cast<std::size_t>(y * image.width + x) * 4];
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        }
    }
    return sum / (static_cast<double>(r.w) * r.h);
}

// The share of pixels of a region that differ between two frames.
double Changed(const RgbaImage& a, const RgbaImage& b, Region r) {
    int changed = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * a.width + x) * 4;
            const int d = std::abs(a.pixels[i] - b.pixels[i]) +
                          std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                          std::abs(a.pixels[i + 2] - b.pixels[i + 2]);
            changed += d > 30 ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(r.w) * r.h);
}

std::size_t Colours(const RgbaImage& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        colours.insert((std::uint32_t{image.pixels[i]} << 16) |
                       (std::uint32_t{image.pixels[i + 1]} << 8) | image.pixels[i + 2]);
    }
    return colours.size();
}

class GameFrontEnd : public SoftwareTarget {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `language`: the stored language choice (a LocalLanguageEnum value), or -1 for none.
    void Start(int w, int h, bool pastTutorial, int language = -1) {
        Open(w, h);
        dir = fs::temp_directory_path() /
              ("cubedive-game-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        if (pastTutorial || language >= 0) {
            JsonPreferences::OpenResult prefs = JsonPreferences::Open(dir / "preferences");
            if (pastTutorial) {
                prefs.preferences->SetInt("TUTORIAL", 1);
            }
            if (language >= 0) {
                prefs.preferences->SetInt("LocalizationSave", language);
                prefs.preferences->SetInt("KRAGREE", 1);
            }
            prefs.preferences->Flush();
        }
        SpriteSheetResult sheets = LoadSpriteSheets(CUBEDIVE_SPRITES_DIR);
        ASSERT_TRUE(sheets.ok) << sheets.error;
        std::string error;
        ASSERT_TRUE(atlas.Build(renderer, sheets.sprites, error)) << error;
        for (const auto& [alias, sprite] : sheets.aliases) {
            atlas.AddAlias(alias, sprite);
        }
        atlas.SetVariants(sheets.variants);
        fonts = std::make_unique<FontLibrary>();
        texts = std::make_unique<TextCache>(renderer, *fonts);
        frameRenderer = std::make_unique<FrameRenderer>(renderer, atlas, *texts);
        layout = ComputeLayout(w, h);

        GameApplicationOptions options;
        options.dataDir = dir.string();
        options.seed = 11;
        options.audio = &audio;
        options.screen = {layout.game.w, layout.game.h};
        GameApplication::OpenResult opened = GameApplication::Open(options);
        ASSERT_NE(opened.app, nullptr) << opened.error;
        app = std::move(opened.app);
        screen = std::make_unique<GameScreen>(*app, atlas);
    }
    void Release() override {
        screen.reset();
        app.reset();
        frameRenderer.reset();
        texts.reset();
        fonts.reset();
        fs::remove_all(dir);
    }
    // One frame of the program's loop: input already given, the game advances, then draws.
    void Frame() {
        screen->Update(kFrame);
        frame.Clear();
        screen->Build(frame, layout);
        frameRenderer->Render(frame, layout);
    }
    // Advances the game without drawing (the frame is still built, as the loop does).
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            screen->Update(kFrame);
            frame.Clear();
            screen->Build(frame, layout);
        }
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            Frame();
        }
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    Region Board() const {
        return {layout.game.x, layout.game.y + layout.game.h / 5, layout.game.w,
                layout.game.h * 3 / 5};
    }

    fs::path dir;
    SpriteAtlas atlas;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<FrameRenderer> frameRenderer;
    ScreenLayout layout;
    FrameDraw frame;
    NullAudio audio;
    std::unique_ptr<GameApplication> app;
    std::unique_ptr<GameScreen> screen;
};

TEST_F(GameFrontEnd, ANewPlayerSeesTheTitleThenDigsInTheTutorialAndCanPause) {
    Start(540, 960, false);
    if (HasFatalFailure()) {
        return;
    }
    // The title: drawn, in many colours, the gold logo in the upper third.
    Run(1.8f);
    ASSERT_EQ(app->SceneName(), "Title");
    const RgbaImage title = Read();
    EXPECT_GE(Colours(title), 150u);
    int gold = 0;
    for (int y = 100; y < 320; ++y) {
        for (int x = 0; x < 540; ++x) {
            const SDL_Color c = At(title, x, y);
            gold += (c.r > 220 && c.g > 180 && c.b < 140) ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 2000) << "the logo is not there";

    // Straight into the tutorial run; once the fader has lifted the board is bright.
    ASSERT_TRUE(
        RunUntil([&] { return app->InRun() && GameManager::Instance()->HasStarted(); }, 6.0f));
    Run(1.5f);
    const RgbaImage before = Read();
    EXPECT_GE(Colours(before), 150u);
    EXPECT_GT(MeanLuminance(before, Board()), 40.0);

    // The tutorial asks for the left button first: a left key press digs or moves, and the
    // picture follows the character.
    const CubeLocation start = app->Run().Character->location;
    screen->OnAction(InputAction::MoveLeft);
    Run(0.6f);
    screen->OnAction(InputAction::MoveLeft);
    Run(0.6f);
    const RgbaImage after = Read();
    EXPECT_NE(app->Run().Character->location, start) << "two presses moved the character";
    EXPECT_GT(Changed(before, after, Board()), 0.05);

    // The back key pauses: a window over a dimmed board.
    screen->OnAction(InputAction::Back);
    Run(0.4f);
    ASSERT_TRUE(Game_PopUpManagement::Instance()->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE));
    const RgbaImage paused = Read();
    const Region edge{layout.game.x, layout.game.y + layout.game.h / 3, 24, layout.game.h / 3};
    EXPECT_LT(MeanLuminance(paused, edge), 0.7 * MeanLuminance(after, edge))
        << "the board beside the window is not dimmed";
    const Region middle{layout.game.w / 2 - 60, layout.game.h / 2 - 60, 120, 120};
    EXPECT_GT(Changed(after, paused, middle), 0.3) << "no window in the middle";

    // Every picture drawn on the way had art.
    EXPECT_TRUE(screen->View().MissingArt().empty()) << *screen->View().MissingArt().begin();
}

TEST_F(GameFrontEnd, TheMenuIsDrawnAndATallWindowShowsMoreOfTheBoard) {
    Start(540, 1170, true);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(RunUntil([&] { return app->SceneName() == "Main"; }, 6.0f));
    Run(1.0f);
    const RgbaImage menu = Read();
    EXPECT_GE(Colours(menu), 150u);
    ASSERT_NE(MainManager::Instance(), nullptr);

    // Tapping the dive button, then the first card, starts a run (the keys are not needed).
    screen->OnAction(InputAction::Confirm);
    Run(1.0f);
    auto* pane = MainManager::Instance()->GamePane();
    ASSERT_TRUE(pane->IsMapSelecting);
    ASSERT_TRUE(RunUntil([&] { return !pane->MapSelectElements.empty(); }, 1.0f));
    const Rect card = pane->MapSelectElements.front()->CanvasRect();
    screen->OnPointer({PointerEvent::Kind::Down, card.Center()});
    screen->OnPointer({PointerEvent::Kind::Up, card.Center()});
    ASSERT_TRUE(
        RunUntil([&] { return app->InRun() && GameManager::Instance()->HasStarted(); }, 4.0f));
    Run(2.5f);
    // 9:19.5 is taller than 16:9: the run widens its view.
    EXPECT_GT(GameManager::Instance()->_MainCamera->FieldOfView(), 65.0f);
    const RgbaImage run = Read();
    EXPECT_GT(MeanLuminance(run, Board()), 30.0);
    EXPECT_TRUE(screen->View().MissingArt().empty()) << *screen->View().MissingArt().begin();
}

// The shop's gifts page and its windows, with keys and Dia to show every variant.
template <class Check, class Advance>
void CheckShopWindows(Check& check, Advance advance) {
    auto* shop = dynamic_cast<MainElement_Shop*>(MainManager::Instance()->ElementsObj[3]);
    ASSERT_NE(shop, nullptr);
    auto* popUps = Main_PopUpManagement::Instance();
    GameDataManager* data = GameDataManager::Instance();
    data->GameData._BasicData.NormalChestKeyNumber = 2;
    data->GameData._BasicData.NormalChestFreeVideoLeftTime = 100;
    data->GameData._BasicData.Dia = 500;
    shop->Refresh();
    check("shop pane with keys");
    shop->Button_Page(1);
    advance(0.2f);
    check("shop gifts");
    data->GameData._BasicData.SpecialGiftGetted = true;
    data->GameData._BasicData.DiaAdsCoolTime = 100;
    shop->Refresh();
    advance(0.2f);
    check("shop gifts, taken");
    shop->Button_Page(0);
    shop->_Chest->Button_OpenNormalChest();
    auto* chest = dynamic_cast<Shop_OpenChestPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::OPENCHEST));
    ASSERT_NE(chest, nullptr);
    chest->Finish();
    advance(0.6f);
    check("chest window");
    popUps->CloseLastPopUp();
    shop->_Gold->Button_BuyGold_Three();
    advance(0.3f);
    check("gold question");
    popUps->CloseLastPopUp();
    for (const MAINPOPUPTYPE type : {MAINPOPUPTYPE::GETTIMEREWARD, MAINPOPUPTYPE::GOLDNOTENOUGH}) {
        popUps->DynamicPopUp(type);
        advance(0.3f);
        check("shop notice");
        popUps->CloseLastPopUp();
    }
    advance(0.2f);
}

// The stat pane's bubbles and windows, each with every stat in it: the description of each
// row, the random upgrade's reel, the finish window, the statistics and the player's records.
template <class Check>
void CheckStatWindows(Check& check) {
    auto* pane = dynamic_cast<MainElement_Stat*>(
        MainManager::Instance()->ElementsObj[static_cast<int>(MAINELEMENTENUM::STAT)]);
    auto* popUps = Main_PopUpManagement::Instance();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(popUps, nullptr);
    for (int i = 0; i < 10; ++i) {
        pane->Button_Introduce(i);
        check("stat description");
    }
    pane->_StatIntroduce->Hide();
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATRANDOMUPGRADE);
    check("random upgrade reel");
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATRANDOMUPGRADE);
    auto* finish = pane->_RandomUpgradeStatPopUp->_UpgradFinishPopUp;
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATUPGRADEFINISH);
    for (int i = 0; i < 10; ++i) {
        finish->Set(static_cast<STATTYPE>(i));
        finish->Complete();
        check("stat upgrade finish");
    }
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATUPGRADEFINISH);
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATISTICS);
    check("statistics");
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATISTICS_PLAYERSTAT);
    check("player records");
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATISTICS_PLAYERSTAT);
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATISTICS);
}

struct Language {
    const char* name;
    int value;  // the stored language choice
};
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

// One test per language: each starts the whole game and walks every screen, so ten in one
// test came close to the test timeout on a loaded machine, and apart they run side by side.
class GameFrontEndLabels : public GameFrontEnd, public ::testing::WithParamInterface<Language> {};

// Every text the title, the menu's panes, the settings, the dungeon cards and the run's screen
// show, in each of the ten languages, laid out with the real fonts as the renderer draws it:
// it fits its box (shrunk at most to half its size, no word broken across lines).
TEST_P(GameFrontEndLabels, EveryLabelFitsItsBox) {
    const Language language = GetParam();
    {
        Start(540, 960, true, language.value);
        if (HasFatalFailure()) {
            return;
        }
        std::set<std::string> seen;
        int checked = 0;
        auto check = [&](const char* where) {
            frame.Clear();
            screen->Build(frame, layout);
            for (const UiDraw& item : frame.ui) {
                const auto* text = std::get_if<UiTextDraw>(&item);
                if (text == nullptr || !text->fit || text->text.empty() ||
                    !seen.insert(text->text + "@" + std::to_string(text->rect.width)).second) {
                    continue;
                }
                ++checked;
                const PlacedText placed = PlaceUiText(*texts, *text, layout);
                const TextMetrics m = texts->Measure(placed.request);
                const int w = static_cast<int>(std::lround(placed.box.w));
                const int h = static_cast<int>(std::lround(placed.box.h));
                EXPECT_TRUE(m.FitsIn(w, h))
                    << language.name << ", " << where << ": \"" << text->text << "\" needs "
                    << m.width << " x " << m.height << (m.brokeWord ? " (a word broken)" : "")
                    << " at " << placed.request.pixelSize << " px in a box of " << w << " x " << h;
            }
        };
        Advance(1.0f);
        check("title");
        ASSERT_TRUE(RunUntil([&] { return app->SceneName() == "Main"; }, 6.0f)) << language.name;
        Advance(1.0f);
        check("game pane");
        // One item of each kind at the highest rarity, whose texts are the longest, and three
        // equal ones for the merge window.
        GameDataManager* data = GameDataManager::Instance();
        ASSERT_NE(data, nullptr);
        for (int kind = 0; kind < 4; ++kind) {
            data->GetEquipment({5, kind, kind, 12, true, true});
        }
        for (int i = 0; i < 2; ++i) {
            data->GetEquipment({5, 3, 3, 1, true, true});
        }
        const char* panes[] = {"equipment pane", "stat pane", "shop pane", "settings pane"};
        for (const char* pane : panes) {
            app->Swipe(GameApplication::SwipeDirection::Left);
            Advance(0.8f);
            check(pane);
            if (std::string_view(pane) == "stat pane") {
                CheckStatWindows(check);
            }
            if (std::string_view(pane) == "shop pane") {
                CheckShopWindows(check, [&](float seconds) { Advance(seconds); });
            }
            if (std::string(pane) != "equipment pane") {
                continue;
            }
            // The item window of each kind, the replace question and the merge window with
            // its preview, reached through the pane's own handlers.
            auto* equipment =
                dynamic_cast<MainElement_Equipment*>(MainManager::Instance()->ElementsObj[1]);
            ASSERT_NE(equipment, nullptr);
            auto* popUps = Main_PopUpManagement::Instance();
            for (int index = 0; index < 4; ++index) {
                equipment->Button_EquipmentClick(index);
                Advance(0.4f);
                check("item window");
                popUps->CloseLastPopUp();
                Advance(0.2f);
            }
            auto* merge =
                dynamic_cast<MergeEquipmentPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::MERGEEQUIPMENT));
            ASSERT_NE(merge, nullptr);
            equipment->Button_MergeEqupment();
            Advance(0.4f);
            for (int index = 3; index < 6; ++index) {
                merge->Button_ClickEquipment(index);
            }
            Advance(0.6f);
            check("merge window");
            popUps->CloseLastPopUp();
            Advance(0.4f);
        }
        for (int i = 0; i < 4; ++i) {
            app->Swipe(GameApplication::SwipeDirection::Right);
            Advance(0.4f);
        }
        // The labels are what is tested here, not the way to them: the pane's own buttons.
        auto* pane = MainManager::Instance()->GamePane();
        pane->Button_Go();
        Advance(1.0f);
        check("dungeon cards, first page");
        pane->Button_MapSelectMoveRight();
        Advance(1.0f);
        check("dungeon cards, second page");
        pane->Button_MapSelectLeft();
        Advance(1.0f);
        ASSERT_FALSE(pane->MapSelectElements.empty());
        pane->MapSelectElements.front()->GetButton()->Click();
        ASSERT_TRUE(
            RunUntil([&] { return app->InRun() && GameManager::Instance()->HasStarted(); }, 4.0f))
            << language.name;
        for (int i = 0; i < 12; ++i) {
            screen->OnAction(InputAction::MoveDown);
            Advance(0.3f);
        }
        check("run");
        screen->OnAction(InputAction::Back);
        Advance(0.5f);
        check("pause window");
        EXPECT_GT(checked, 20) << language.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, GameFrontEndLabels,
                         ::testing::Values(Language{"En", 0}, Language{"Kr", 2}, Language{"Jp", 4},
                                           Language{"Ch_Tr", 6}, Language{"Ch_sim", 7},
                                           Language{"Fr", 8}, Language{"Ge", 9}, Language{"Sp", 10},
                                           Language{"Po", 11}, Language{"In", 12}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Vostrel::Front
