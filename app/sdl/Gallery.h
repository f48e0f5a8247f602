#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FrontScene.h"
#include "platform/Camera.h"
#include "platform/GameClock.h"
#include "platform/Scene.h"

namespace Vostrel::Front {

// A picture on the gallery's demo board. (The game's own sprites will come from its scenes;
// this small stand-in lets the board, camera and shake path be checked now.)
class GallerySprite : public GameObject {
public:
    GallerySprite(std::string name, std::string sprite, Vector2 size = {1.0f, 1.0f},
                  int sortingOrder = 0)
        : GameObject(std::move(name)),
          Sprite(std::move(sprite)),
          Size(size),
          SortingOrder(sortingOrder) {}

    std::string Sprite;
    Color Tint = Color::White();
    Vector2 Size;
    int SortingOrder = 0;
    bool FlipX = false;
};

// The art gallery: every sprite of the atlas laid out, texts in several scripts, bars and a
// sample button on one page; a small board with the character, pick-ups, enemies, traps and
// the darkness on the other, seen through the perspective camera, with the run's HUD and
// move buttons over it. Confirm or a swipe turns the page; the move keys dig on the board;
// Back returns to the first page and, there, quits.
class Gallery final : public FrontScene {
public:
    explicit Gallery(FrontContext context);
    ~Gallery() override;

    void Update(float realDeltaSeconds) override;
    void Build(FrameDraw& frame, const ScreenLayout& layout) override;
    void OnAction(InputAction action) override;
    void OnPointer(const PointerEvent& event) override;
    void OnSwipe(SwipeDirection direction) override;
    void OnFocusChanged(bool focused) override;

    int Page() const { return page_; }
    int Dungeon() const { return dungeon_; }
    int ButtonClicks() const { return clicks_; }

    static constexpr int kPageCount = 2;
    static constexpr int kDungeonCount = 8;

private:
    struct Hotspot {
        CanvasRect rect;
        int id = 0;
    };
    enum ButtonId {
        kSample = 1,
        kNextPage,
        kNextDungeon,
        kMoveLeft,
        kMoveDown,
        kMoveRight,
        kPause
    };

    void BuildSpritesPage(FrameDraw& frame);
    void BuildBoardPage(FrameDraw& frame);
    void BuildBoard();
    void Move(int dx, int dy);
    void Click(int id);
    void AddButton(FrameDraw& frame, const CanvasRect& rect, const std::string& frameSprite,
                   const std::string& icon, const std::string& label, int id);
    SpriteId Sprite(const std::string& name) const;
    GallerySprite* CellAt(int x, int y);

    FrontContext context_;
    GameClock clock_;
    std::unique_ptr<Scene> scene_;
    CameraFollow* camera_ = nullptr;
    CameraShaker* shaker_ = nullptr;
    GameObject* hero_ = nullptr;
    GameObject* darkness_ = nullptr;
    std::vector<GallerySprite*> cells_;
    int heroX_ = 0;
    int heroY_ = 0;
    int floor_ = 0;
    int gold_ = 0;

    int page_ = 0;
    int dungeon_ = 0;
    int clicks_ = 0;
    int costume_ = 0;
    float time_ = 0.0f;
    float hp_ = 0.8f;
    float combo_ = 0.0f;
    float exp_ = 0.35f;
    bool focused_ = true;
    std::vector<Hotspot> hotspots_;
    int pressed_ = 0;
    Vector2 pointer_;
};

// The board colours of the eight dungeons (dirt tint and background), in dungeon order.
Color DungeonTint(int dungeon);
Color DungeonBackground(int dungeon);
const char* DungeonLabel(int dungeon);

}  // namespace Vostrel::Front
