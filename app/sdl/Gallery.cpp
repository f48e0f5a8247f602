/*
 * Runs a two-page demo screen and turns its state into a frame's draw list. Input handlers change
 * the page, the dungeon, the costume or the board; Update advances time, the fading combo and the
 * scene; Build then emits the page on show. The sprites page is written out afresh by each Build,
 * which also records the rectangles OnPointer tests. The board page is a lasting scene made once
 * by the constructor, and its HUD nodes are refreshed from the members just before SceneView
 * collects it. Dungeon, costume, hit points and experience are shared, so a change on one page
 * shows on the other.
 */
#include "Gallery.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiNode.h"

namespace Vostrel::Front {

namespace {

// Columns run from -5 to 5, so a row has 2 * 5 + 1 = 11 cells. Rows 1 to 59 hold cells; row 0 is
// the open ground the character starts on.
constexpr int kBoardHalfWidth = 5;
constexpr int kBoardDepth = 60;
constexpr float kCell = 1.0f;

// The costumes the atlas draws, by number ("costume_0", "costume_1", ...): as many as the art
// has, so a costume added to the sheets shows up here too.
std::vector<std::string> CostumeSprites(const SpriteAtlas& atlas) {
    // The search stops at the first number the atlas lacks: with costume_0, costume_1 and
    // costume_3 it yields two names. Numbers must therefore run without gaps.
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
        std::string name = "costume_" + std::to_string(i);
        if (atlas.Find(name) == kNoSprite) {
            break;
        }
        names.push_back(std::move(name));
    }
    // The list must not be empty, because the constructor's board takes its first entry and Click
    // takes a remainder by its size.
    if (names.empty()) {
        names.emplace_back("hero_digger");
    }
    return names;
}

UiImageDraw Image(const CanvasRect& rect, SpriteId sprite, Color color = Color::White()) {
    UiImageDraw d;
    d.rect = rect;
    d.sprite = sprite;
    d.color = color;
    return d;
}

UiTextDraw Label(const CanvasRect& rect, std::string text, float size, UiAlign align,
                 Color color = Color::White(), int role = -1) {
    UiTextDraw t;
    t.rect = rect;
    t.text = std::move(text);
    t.fontSize = size;
    t.align = align;
    t.color = color;
    t.font.role = role;
    return t;
}

// All four edges count as inside, so two rectangles that touch share their border; OnPointer
// settles such a tie by its search order.
bool Inside(const CanvasRect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace

Color DungeonTint(int dungeon) {
    static const Color kTints[Gallery::kDungeonCount] = {
        {0.86f, 0.66f, 0.48f}, {0.50f, 0.80f, 0.84f}, {0.72f, 0.68f, 0.84f}, {1.00f, 0.84f, 0.55f},
        {0.58f, 0.84f, 0.46f}, {0.64f, 0.72f, 0.88f}, {0.86f, 0.58f, 0.90f}, {0.84f, 0.95f, 1.00f},
    };
    // The double remainder brings any number into range, negative ones too: -1 % 8 is -1, plus 8
    // is 7, and 7 % 8 stays 7, while 8 wraps to 0.
    return kTints[((dungeon % Gallery::kDungeonCount) + Gallery::kDungeonCount) %
                  Gallery::kDungeonCount];
}

Color DungeonBackground(int dungeon) {
    static const Color kBacks[Gallery::kDungeonCount] = {
        {0.16f, 0.11f, 0.09f}, {0.06f, 0.14f, 0.17f}, {0.12f, 0.11f, 0.17f}, {0.22f, 0.15f, 0.08f},
        {0.07f, 0.15f, 0.07f}, {0.10f, 0.12f, 0.18f}, {0.16f, 0.07f, 0.18f}, {0.12f, 0.17f, 0.22f},
    };
    return kBacks[((dungeon % Gallery::kDungeonCount) + Gallery::kDungeonCount) %
                  Gallery::kDungeonCount];
}

const char* DungeonLabel(int dungeon) {
    // The table is sized by kDungeonCount, so raising that count without adding a name here leaves
    // null entries, which the std::string built in BuildSpritesPage cannot take. The two colour
    // tables have to grow with it as well.
    static const char* const kNames[Gallery::kDungeonCount] = {
        "Dark Cave",    "Elemental Cave", "Lost Castle",    "Desert",
        "Giant Forest", "City",           "Strange Forest", "Frozen Mountain"};
    return kNames[((dungeon % Gallery::kDungeonCount) + Gallery::kDungeonCount) %
                  Gallery::kDungeonCount];
}

// Without an input router the request is dropped, so callers need not check for one.
void ControllerHaptics::Vibrate() {
    if (input_ != nullptr) {
        input_->Rumble(0.35f, 0.6f, 120);
    }
}

void ControllerHaptics::HeavyImpact() {
    if (input_ != nullptr) {
        input_->Rumble(1.0f, 0.5f, 260);
    }
}

// The atlas must not be null here, since it is dereferenced at once. Costumes are gathered before
// BuildBoard because the character's first sprite comes from that list.
Gallery::Gallery(FrontContext context) : context_(std::move(context)) {
    costumes_ = CostumeSprites(*context_.atlas);
    view_ = std::make_unique<SceneView>(*context_.atlas);
    view_->SetShakeEnabled(context_.shakeEnabled);
    BuildBoard();
}

// The HUD's listeners hold `this`, so the scene goes first, while the other members still exist.
// Left to member order, view_ would be destroyed before it.
Gallery::~Gallery() {
    scene_.reset();
}

SpriteId Gallery::Sprite(const std::string& name) const {
    return context_.atlas != nullptr ? context_.atlas->Find(name) : kNoSprite;
}

// The scene owns every object made here; cells_, hero_, camera_ and the HUD pointers only refer to
// them. They hold good as long as this scene does, so replacing scene_ means setting all of them
// again, as this method does.
void Gallery::BuildBoard() {
    cells_.clear();
    scene_ = std::make_unique<Scene>("Gallery", clock_);
    Random dice(context_.seed);

    GameObject& board = scene_->Add<GameObject>("Board");
    // Every cell of the demo board: dirt by depth band, with pick-ups, enemies and traps
    // sprinkled in so they can be told apart against the dirt.
    const char* const kSpecials[] = {
        "cube_gold_small",    "cube_gold_middle",  "cube_gold_big",    "cube_healbox",
        "cube_chest",         "cube_chest_relic",  "cube_gameitem",    "cube_scroll",
        "cube_equipment",     "cube_relic",        "cube_savefloor",   "cube_portal_small",
        "cube_portal_middle", "cube_spiderweb",    "enemy_slime",      "enemy_bat",
        "enemy_skeleton",     "enemy_orc_warrior", "enemy_cuber",      "wizard_fire",
        "wizard_ice",         "trap_cactus",       "trap_thorn_up",    "trap_arrow_idle",
        "enemy_mimic_1",      "cube_event_angel",  "cube_event_devil", "wizard_electric"};
    const int specialCount = static_cast<int>(std::size(kSpecials));
    // One flat array, row by row. Row 0 is included to keep the index simple and its eleven
    // entries stay null.
    cells_.assign(static_cast<std::size_t>((2 * kBoardHalfWidth + 1) * kBoardDepth), nullptr);
    for (int y = 1; y < kBoardDepth; ++y) {
        for (int x = -kBoardHalfWidth; x <= kBoardHalfWidth; ++x) {
            // Each dirt sprite covers eight rows: rows 1 to 8 use cube_dirt_0, 9 to 16
            // cube_dirt_1, 17 to 24 cube_dirt_2, and everything below cube_dirt_3.
            std::string sprite = "cube_dirt_" + std::to_string(std::min(3, (y - 1) / 8));
            // Row 1 is kept plain dirt. The row test comes first, so that row draws no numbers;
            // swapping the two tests would shift the sequence and change the board a given seed
            // produces.
            if (y > 1 && dice.Range(0, 100) < 22) {
                sprite = kSpecials[dice.Range(0, specialCount)];
            }
            auto& cell = board.AddChild<SpriteRenderer>("Cell", sprite);
            // Rows count downwards while the scene's y grows upwards, hence the minus sign: row 4
            // lies at y = -4.
            cell.SetLocalPosition(
                {static_cast<float>(x) * kCell, -static_cast<float>(y) * kCell, 0.0f});
            cells_[static_cast<std::size_t>(y * (2 * kBoardHalfWidth + 1) +
                                            (x + kBoardHalfWidth))] = &cell;
        }
    }
    // A big enemy across 2 x 2 cells and a boss across 3 x 3. Their cells stay taken (the big
    // one stands there) but draw nothing.
    auto place = [&](const char* sprite, int size, int ax, int ay) {
        for (int dy = 0; dy < size; ++dy) {
            for (int dx = 0; dx < size; ++dx) {
                // CellAt gives null beyond the board, so a shape hanging over the edge just clears
                // the cells that exist. The cleared ones stay active, and that pairing of active
                // with an empty sprite is what Move reads as blocked.
                if (SpriteRenderer* c = CellAt(ax + dx, ay + dy)) {
                    c->Sprite.clear();
                }
            }
        }
        auto& big = board.AddChild<SpriteRenderer>("Big", sprite);
        big.Size = Vector2{size * kCell, size * kCell};
        // Cell positions are centres, so the middle of the shape is half of (size - 1) further on.
        // The 2 x 2 one at column 1, row 4 is centred on (1.5, -4.5); the 3 x 3 one at column -3,
        // row 9 on (-2, -10).
        const float cx = static_cast<float>(ax) + static_cast<float>(size - 1) * 0.5f;
        const float cy = -(static_cast<float>(ay) + static_cast<float>(size - 1) * 0.5f);
        big.SetLocalPosition({cx * kCell, cy * kCell, 0.0f});
    };
    place("enemy_ogre", 2, 1, 4);
    place("enemy_golem", 3, -3, 9);

    auto& hero =
        scene_->Add<SpriteRenderer>("Player", costumes_[static_cast<std::size_t>(costume_)]);
    hero.SortingOrder = 5;
    hero.SetTag("Player");
    hero_ = &hero;
    heroX_ = 0;
    heroY_ = 0;
    floor_ = 0;

    // The darkness: a ragged edge over a solid wall, above the character.
    auto& dark = scene_->Add<GameObject>("Darker");
    // Two columns more than the board on either side, -7 to 7, so the darkness reaches past the
    // outer cells. The wall is 8 high around 4.5 and so covers 0.5 to 8.5 above the darkness's own
    // origin, moving with it as its child.
    for (int x = -kBoardHalfWidth - 2; x <= kBoardHalfWidth + 2; ++x) {
        auto& edge = dark.AddChild<SpriteRenderer>("Edge", "darker_edge");
        edge.SortingOrder = 20;
        edge.SetLocalPosition({static_cast<float>(x), 0.0f, -0.1f});
        auto& wall = dark.AddChild<SpriteRenderer>("Wall", "darker_fill");
        wall.Size = Vector2{1.0f, 8.0f};
        wall.SortingOrder = 20;
        wall.SetLocalPosition({static_cast<float>(x), 4.5f, -0.1f});
    }
    darkness_ = &dark;
    darkness_->SetLocalPosition({0.0f, 2.4f, 0.0f});

    auto& camera = scene_->Add<CameraFollow>("MainCamera");
    camera.SetProjection(Projection::Perspective);
    camera.SetFieldOfView(60.0f);
    camera.Player = ObjectHandle<GameObject>(hero);
    camera.offset = Vector3{0.0f, -1.5f, 0.0f};
    camera.SetLocalPosition({0.0f, -1.5f, -10.0f});
    // The target and offset have to be set before this call, which places the camera by them.
    camera.InstantLookPlayer();
    camera_ = &camera;
    shaker_ = &scene_->Add<CameraShaker>("Shaker");
    // Comes last because BuildHud ends in RefreshHud, which already writes to camera_.
    BuildHud();
}

void Gallery::BuildHud() {
    // The run's HUD as UI nodes on the reference canvas, with buttons the canvas presses.
    auto& canvas = scene_->Add<Canvas>("HUD");
    auto image = [](UINode& parent, const char* name, RectTransform rt, const char* sprite) {
        UINode& n = parent.AddNode(name, rt);
        n.AddImage().Sprite = sprite;
        return &n;
    };
    auto text = [](UINode& parent, const char* name, RectTransform rt, float size,
                   TextAlignment align) {
        UINode& n = parent.AddNode(name, rt);
        Text& t = n.AddText();
        t.FontSize = size;
        t.Alignment = align;
        return &t;
    };
    auto anchored = [](float x, float y, float w, float h) {
        // x, y: lower-left corner on the reference canvas.
        RectTransform rt;
        rt.AnchorMin = rt.AnchorMax = {0.0f, 0.0f};
        rt.Pivot = {0.0f, 0.0f};
        rt.AnchoredPosition = {x, y};
        rt.SizeDelta = {w, h};
        return rt;
    };
    image(canvas, "TopBar", anchored(0, 1760, 1080, 160), "ui_panel");
    floorText_ = text(canvas, "Floor", anchored(40, 1790, 400, 100), 64, TextAlignment::MiddleLeft);
    image(canvas, "GoldIcon", anchored(640, 1805, 70, 70), "icon_gold");
    goldText_ = text(canvas, "Gold", anchored(720, 1790, 320, 100), 56, TextAlignment::MiddleLeft);
    goldText_->Color = Color{1.0f, 0.88f, 0.35f, 1.0f};
    const char* const bars[3][2] = {
        {"icon_heart", "ui_bar_hp"}, {"icon_combo", "ui_bar_combo"}, {"icon_level", "ui_bar_exp"}};
    for (int i = 0; i < 3; ++i) {
        const float y = 1700.0f - static_cast<float>(i) * 50.0f;
        image(canvas, "BarIcon", anchored(30, y, 44, 44), bars[i][0]);
        image(canvas, "BarFrame", anchored(84, y + 6, 560, 32), "ui_bar_frame");
        Vostrel::Image& fill =
            image(canvas, "BarFill", anchored(90, y + 12, 548, 20), bars[i][1])->AddImage();
        fill.Fill = FillMethod::Horizontal;
        bars_[i] = &fill;
    }
    auto button = [&](const char* name, RectTransform rt, const char* frame, const char* icon,
                      const char* label, std::function<void()> click) {
        // An empty frame name gives a bare node without a background image, as for Pause; an empty
        // icon or label is likewise left out.
        UINode* b = frame[0] != '\0' ? image(canvas, name, rt, frame) : &canvas.AddNode(name, rt);
        b->AddButton().AddListener([this, click = std::move(click)] {
            PlaySfx(AudioClips::Button);
            click();
        });
        if (icon[0] != '\0') {
            UINode* i = image(*b, "Icon", RectTransform::Stretch(24.0f), icon);
            i->GetImage()->PreserveAspect = true;
            // The icon lies over the button, so it must not catch the pointer itself.
            i->GetImage()->RaycastTarget = false;
        }
        if (label[0] != '\0') {
            text(*b, "Label", RectTransform::Stretch(0.0f), rt.SizeDelta.y * 0.36f,
                 TextAlignment::MiddleCenter)
                ->Value = label;
        }
    };
    // Buttons go through OnAction, so a press does exactly what the key does. The HUD is used on
    // the board page, where Back leads to the sprites page and does not quit.
    button("Pause", anchored(940, 1640, 110, 110), "", "ui_btn_pause", "",
           [this] { OnAction(InputAction::Back); });
    button("Dungeon", anchored(700, 1640, 220, 90), "ui_button_grey", "", "Dungeon",
           [this] { dungeon_ = (dungeon_ + 1) % kDungeonCount; });
    dungeonText_ =
        text(canvas, "DungeonName", anchored(660, 1580, 390, 50), 30, TextAlignment::MiddleRight);
    button("Left", anchored(40, 40, 300, 220), "ui_button_grey", "ui_btn_left", "",
           [this] { OnAction(InputAction::MoveLeft); });
    button("Down", anchored(390, 40, 300, 220), "ui_button_grey", "ui_btn_down", "",
           [this] { OnAction(InputAction::MoveDown); });
    button("Right", anchored(740, 40, 300, 220), "ui_button_grey", "ui_btn_right", "",
           [this] { OnAction(InputAction::MoveRight); });

    pausedVeil_ = &canvas.AddNode("Paused", RectTransform::Stretch());
    Vostrel::Image& veil = pausedVeil_->AddImage();
    veil.Color = Color{0.0f, 0.0f, 0.0f, 0.55f};
    text(*pausedVeil_, "Label", RectTransform::Stretch(), 90, TextAlignment::MiddleCenter)->Value =
        "Paused";
    pausedVeil_->SetActive(false);
    RefreshHud();
}

// Copies the gallery's state into the HUD nodes. The game logic changes only the members, and
// Build calls this before collecting the scene, so no handler has to touch the HUD itself.
void Gallery::RefreshHud() {
    floorText_->Value = "B" + std::to_string(floor_) + "F";
    goldText_->Value = std::to_string(gold_);
    dungeonText_->Value = DungeonLabel(dungeon_);
    bars_[0]->FillAmount = hp_;
    bars_[1]->FillAmount = combo_;
    bars_[2]->FillAmount = exp_;
    pausedVeil_->SetActive(!focused_);
    camera_->SetBackgroundColor(DungeonBackground(dungeon_));
}

void Gallery::PlaySfx(std::string_view clip, float volume) {
    if (context_.audio != nullptr) {
        context_.audio->PlaySfx(clip, volume);
    }
}

// Null means there is no cell: row 0, or anything off the board. A cell already dug is still
// returned, but inactive, so callers check ActiveSelf as well.
SpriteRenderer* Gallery::CellAt(int x, int y) {
    if (y < 1 || y >= kBoardDepth || x < -kBoardHalfWidth || x > kBoardHalfWidth) {
        return nullptr;
    }
    return cells_[static_cast<std::size_t>(y * (2 * kBoardHalfWidth + 1) + (x + kBoardHalfWidth))];
}

void Gallery::Move(int dx, int dy) {
    const int tx = heroX_ + dx;
    const int ty = heroY_ + dy;
    // There is no test for rows above 0 because OnAction only passes a dy of 0 or 1. Sideways
    // steps along row 0 are allowed and meet no cell.
    if (tx < -kBoardHalfWidth || tx > kBoardHalfWidth || ty >= kBoardDepth) {
        return;
    }
    SpriteRenderer* target = CellAt(tx, ty);
    // This test has to precede the strike below, which would otherwise switch off the cells under
    // a big enemy one at a time and let the character walk into it.
    if (target != nullptr && target->ActiveSelf() && target->Sprite.empty()) {
        // A big enemy survives the strike: the character stays where it is.
        PlaySfx(AudioClips::Blocked);
        shaker_->ShakeOnce(0.4f, 4.0f, 0.05f, 0.25f);
        return;
    }
    // rfind from position 0 can match only at the start, so these are prefix tests: every
    // cube_gold size pays 10, and enemy and wizard sprites hurt. Anything else, traps included,
    // just gets the fist sound.
    if (target != nullptr && target->ActiveSelf()) {
        // Strike: the cube breaks, the character steps in with the same tap, as in a run.
        if (target->Sprite.rfind("cube_gold", 0) == 0) {
            gold_ += 10;
            PlaySfx(AudioClips::Chest, 0.6f);
        } else if (target->Sprite.rfind("enemy", 0) == 0 ||
                   target->Sprite.rfind("wizard", 0) == 0) {
            PlaySfx(AudioClips::AttackSword);
            shaker_->ShakeOnce(0.6f, 4.0f, 0.05f, 0.3f);
            // Hit points never drop under 0.1. From 0.8, eight hits leave 0.16, and the ninth
            // would give 0.08 but is held at 0.1.
            hp_ = std::max(0.1f, hp_ - 0.08f);
            if (context_.haptics != nullptr) {
                context_.haptics->Vibrate();
            }
        } else {
            PlaySfx(AudioClips::AttackFist);
        }
        // Switched off, not removed, so the pointer in cells_ stays valid and the next move finds
        // the way open.
        target->SetActive(false);
    }
    heroX_ = tx;
    heroY_ = ty;
    // Counts every step down, through open cells too. Experience keeps what exceeds a full bar:
    // from 0.35 the tenth step reaches 1.05, plays the level-up sound and leaves 0.05.
    if (dy > 0) {
        ++floor_;
        combo_ = std::min(1.0f, combo_ + 0.2f);
        exp_ += 0.07f;
        if (exp_ >= 1.0f) {
            exp_ -= 1.0f;
            PlaySfx(AudioClips::LevelUp);
        }
    }
    hero_->SetLocalPosition({static_cast<float>(heroX_), -static_cast<float>(heroY_), 0.0f});
    // A step down keeps the side the character last faced.
    if (dx != 0) {
        hero_->FlipX = dx < 0;
    }
}

void Gallery::Click(int id) {
    PlaySfx(AudioClips::Button);
    if (id == kSample) {
        ++clicks_;
        costume_ = (costume_ + 1) % static_cast<int>(costumes_.size());
        // The character on the board changes at once, although the button is on the other page.
        hero_->Sprite = costumes_[static_cast<std::size_t>(costume_)];
    } else if (id == kNextPage) {
        OnAction(InputAction::Confirm);
    }
}

void Gallery::OnAction(InputAction action) {
    switch (action) {
        case InputAction::Confirm:
            page_ = (page_ + 1) % kPageCount;
            break;
        case InputAction::Back:
            if (page_ != 0) {
                page_ = 0;
            } else if (context_.quit) {
                context_.quit();
            }
            break;
        case InputAction::MoveDown:
            if (page_ == 1) {
                Move(0, 1);
            } else {
                dungeon_ = (dungeon_ + 1) % kDungeonCount;
            }
            break;
        case InputAction::MoveLeft:
            if (page_ == 1) {
                Move(-1, 0);
            } else {
                // Adding the count less one steps back without going negative: from 0 it gives 7.
                dungeon_ = (dungeon_ + kDungeonCount - 1) % kDungeonCount;
            }
            break;
        case InputAction::MoveRight:
            if (page_ == 1) {
                Move(1, 0);
            } else {
                dungeon_ = (dungeon_ + 1) % kDungeonCount;
            }
            break;
        case InputAction::MoveUp:
            // The demo board has no up move, like a run.
            break;
    }
}

void Gallery::OnPointer(const PointerEvent& event) {
    // The board's buttons are scene nodes, so the canvas handles their presses; hotspots_ and
    // pressed_ serve the sprites page alone.
    if (page_ == 1) {
        RoutePointer(*scene_, event);
        return;
    }
    pointer_ = event.canvas;
    auto hit = [&]() {
        // Searched from the last one added, so the button drawn later wins where two overlap. The
        // rectangles are those of the latest Build, and 0 stands for no button, which is why
        // ButtonId starts at 1.
        for (auto it = hotspots_.rbegin(); it != hotspots_.rend(); ++it) {
            if (Inside(it->rect, event.canvas)) {
                return it->id;
            }
        }
        return 0;
    };
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            pressed_ = hit();
            break;
        case PointerEvent::Kind::Up: {
            const int id = hit();
            const int pressed = pressed_;
            pressed_ = 0;
            // A click needs press and release on the same button; sliding off before letting go
            // calls it off. pressed_ is cleared beforehand, so it is already reset when Click
            // runs.
            if (id != 0 && id == pressed) {
                Click(id);
            }
            break;
        }
        case PointerEvent::Kind::Cancel:
            pressed_ = 0;
            break;
        case PointerEvent::Kind::Move:
            break;
    }
}

void Gallery::OnSwipe(SwipeDirection direction) {
    // Left goes forward and any other direction back. With two pages both lead to the other one.
    page_ = (page_ + (direction == SwipeDirection::Left ? 1 : kPageCount - 1)) % kPageCount;
}

void Gallery::OnFocusChanged(bool focused) {
    // Only noted here; the veil follows when RefreshHud next runs.
    focused_ = focused;
}

void Gallery::Update(float realDeltaSeconds) {
    time_ += realDeltaSeconds;
    // The combo loses 0.1 a second, so the 0.2 gained by one step down lasts two seconds.
    combo_ = std::max(0.0f, combo_ - realDeltaSeconds * 0.1f);
    // The darkness creeps after the character and is pushed back as it digs.
    const float target = -static_cast<float>(heroY_) + 2.4f;
    Vector3 p = darkness_->LocalPosition();
    // Closes a share of the gap that grows with the frame time: a quarter of a second covers half
    // of it. The cap at 1 makes a frame of half a second or longer land on the target without
    // overshooting.
    p.y = p.y + (target - p.y) * std::min(1.0f, realDeltaSeconds * 2.0f);
    darkness_->SetLocalPosition(p);
    scene_->Tick(realDeltaSeconds);
}

void Gallery::AddButton(FrameDraw& frame, const CanvasRect& rect, const std::string& frameSprite,
                        const std::string& label, int id) {
    // The pressed look needs the pointer still inside, matching the rule by which OnPointer
    // accepts a release.
    const bool down = pressed_ == id && Inside(rect, pointer_);
    const Color tint = down ? Color{0.7f, 0.7f, 0.75f, 1.0f} : Color::White();
    CanvasRect r = rect;
    if (down) {
        r.y -= 6.0f;
    }
    frame.ui.push_back(Image(r, Sprite(frameSprite), tint));
    frame.ui.push_back(Label(r, label, r.height * 0.36f, UiAlign::MiddleCenter));
    // The resting rectangle is stored, not the lowered one, so the area that reacts does not shift
    // while the button is held.
    hotspots_.push_back({rect, id});
}

void Gallery::Build(FrameDraw& frame, const ScreenLayout& layout) {
    (void)layout;
    // Emptied on every Build because AddButton appends. On the board page it stays empty.
    hotspots_.clear();
    frame.dungeonTint = DungeonTint(dungeon_);
    frame.background = DungeonBackground(dungeon_);
    if (page_ == 0) {
        BuildSpritesPage(frame);
    } else {
        RefreshHud();
        view_->SetDungeonTint(DungeonTint(dungeon_));
        view_->Collect(*scene_, frame);
    }
}

void Gallery::BuildSpritesPage(FrameDraw& frame) {
    const SpriteAtlas& atlas = *context_.atlas;
    frame.ui.push_back(Image({14, 14, 1052, 1892}, Sprite("ui_popup")));
    frame.ui.push_back(Image({250, 1800, 580, 96}, Sprite("ui_ribbon")));
    frame.ui.push_back(Label({250, 1810, 580, 80}, "cubedive art", 52, UiAlign::MiddleCenter));

    // Every sprite, in definition order, each fitted into its cell.
    const int columns = 13;
    const float cell = 76.0f;
    // Centres the grid: 13 * 76 = 988, which leaves 46 on each side of the 1080 wide canvas. Rows
    // go down from 1780, so sprite 14 sits in row 1, column 1, at (122, 1628).
    const float x0 = (1080.0f - columns * cell) * 0.5f;
    const float top = 1780.0f;
    const Color tint = DungeonTint(dungeon_);
    for (std::size_t i = 0; i < atlas.Count(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const CanvasRect slot{x0 + col * cell, top - (row + 1) * cell, cell, cell};
        if ((row + col) % 2 == 0) {
            frame.ui.push_back(Image(slot, kNoSprite, Color{1.0f, 1.0f, 1.0f, 0.05f}));
        }
        const SpriteAtlas::Entry& e = atlas.Get(static_cast<SpriteId>(i));
        UiImageDraw img = Image({slot.x + 6, slot.y + 6, cell - 12, cell - 12},
                                static_cast<SpriteId>(i), e.dungeonTint ? tint : Color::White());
        // Sprites with a border are stretched over the whole slot; the others keep their
        // proportions.
        img.preserveAspect = !e.border.Any();
        frame.ui.push_back(img);
    }
    // Rounds up so that a partly filled row counts: 27 sprites need (27 + 12) / 13 = 3 rows. What
    // follows is placed downwards from y, so more sprites push the texts and bars lower.
    const int rows = (static_cast<int>(atlas.Count()) + columns - 1) / columns;
    float y = top - rows * cell - 20.0f;

    // Texts in the scripts the game is translated into, each in its font role.
    struct Sample {
        const char* text;
        int role;
    };
    const Sample samples[] = {
        {"Dig deeper, the darkness is coming!", 2},
        {"더 깊이 파라, 어둠이 다가온다!", 0},
        {"もっと深く掘れ、闇が迫ってくる！", 1},
        {"挖得更深，黑暗正在逼近！", 1},
        {"Creusez plus profond ! Grüße aus der Tiefe.", 2},
        {"Gold <color=#ffd84a>+1,250</color>  Dia <color=#6fe3ff>+30</color>  Keys "
         "<color=orange>x2</color>",
         -1},
    };
    const float line = 50.0f;
    for (const Sample& s : samples) {
        y -= line;
        frame.ui.push_back(
            Label({60, y, 960, line}, s.text, 34, UiAlign::MiddleLeft, Color::White(), s.role));
    }
    y -= 20.0f;

    // Bars: hit points, combo and experience, each with its own icon and brightness.
    const char* const bars[3][2] = {
        {"icon_heart", "ui_bar_hp"}, {"icon_combo", "ui_bar_combo"}, {"icon_level", "ui_bar_exp"}};
    // The combo bar shows a wave between 0.3 and 1 here, not combo_, so that it is seen moving;
    // the other two show the real values.
    const float amounts[3] = {hp_, 0.3f + 0.7f * (0.5f + 0.5f * std::sin(time_ * 1.3f)), exp_};
    for (int i = 0; i < 3; ++i) {
        y -= 54.0f;
        frame.ui.push_back(Image({60, y, 48, 48}, Sprite(bars[i][0])));
        frame.ui.push_back(Image({120, y + 6, 520, 36}, Sprite("ui_bar_frame")));
        UiImageDraw fill = Image({126, y + 12, 508, 24}, Sprite(bars[i][1]));
        fill.fill = UiFill::Horizontal;
        fill.fillAmount = amounts[i];
        frame.ui.push_back(fill);
    }
    // A cooldown wipe, as a charging wizard shows it.
    UiImageDraw wipe = Image({720, y, 160, 160}, Sprite("icon_relic_10"));
    wipe.color = Color{1.0f, 1.0f, 1.0f, 0.35f};
    frame.ui.push_back(wipe);
    wipe.color = Color::White();
    wipe.fill = UiFill::Radial360;
    wipe.fillOrigin = 2;
    wipe.fillAmount = std::fmod(time_ * 0.4f, 1.0f) * 0.9f + 0.1f;
    frame.ui.push_back(wipe);

    // The costumes, the chosen one framed (the sample button changes it).
    const int costumes = static_cast<int>(costumes_.size());
    for (int i = 0; i < costumes; ++i) {
        // Slots start 160 apart, and six fit the canvas width: the sixth spans 875 to 1005.
        const CanvasRect slot{75.0f + static_cast<float>(i) * 160.0f, 230.0f, 130.0f, 130.0f};
        // The frame is added before the costume so that the costume lies on top of it.
        if (i == costume_) {
            frame.ui.push_back(Image(slot, Sprite("frame_rarity_5")));
        }
        frame.ui.push_back(Image({slot.x + 13, slot.y + 13, 104, 104},
                                 Sprite(costumes_[static_cast<std::size_t>(i)])));
    }
    AddButton(frame, {60, 40, 440, 110}, "ui_button_blue", "Button x" + std::to_string(clicks_),
              kSample);
    AddButton(frame, {580, 40, 440, 110}, "ui_button_gold", "Board", kNextPage);
    frame.ui.push_back(Label({60, 370, 960, 40},
                             std::string(DungeonLabel(dungeon_)) + "  (left/right: dungeon colour)",
                             26, UiAlign::MiddleCenter, Color{0.8f, 0.8f, 0.85f, 1.0f}));
}

}  // namespace Vostrel::Front
