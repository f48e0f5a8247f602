#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FrontScene.h"
#include "SceneView.h"
#include "platform/Camera.h"
#include "platform/GameClock.h"
#include "platform/Scene.h"

namespace Vostrel {
class SpriteRenderer;
class UINode;
struct Text;
struct Image;
}  // namespace Vostrel

namespace Vostrel::Front {

// The art gallery, shown until the game's scenes are plugged in: every sprite of the atlas
// laid out, texts in several scripts, bars and a sample button on one page; on the other a
// small board built from the core's own scene objects (SpriteRenderers, a following camera
// with shake, a Canvas of UI nodes with buttons), drawn through the same SceneView the game
// will use. Confirm or a swipe turns the page; the move keys dig on the board; Back returns
// to the first page and, there, quits.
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
    int Floor() const { return floor_; }

    static constexpr int kPageCount = 2;
    static constexpr int kDungeonCount = 8;

private:
    struct Hotspot {
        CanvasRect rect;
        int id = 0;
    };
    enum ButtonId { kSample = 1, kNextPage };

    void BuildSpritesPage(FrameDraw& frame);
    void BuildBoard();
    void BuildHud();
    void RefreshHud();
    void Move(int dx, int dy);
    void Click(int id);
    void AddButton(FrameDraw& frame, const CanvasRect& rect, const std::string& frameSprite,
                   const std::string& label, int id);
    SpriteId Sprite(const std::string& name) const;
    SpriteRenderer* CellAt(int x, int y);
    void PlaySfx(std::string_view clip, float volume = 1.0f);

    FrontContext context_;
    GameClock clock_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneView> view_;
    CameraFollow* camera_ = nullptr;
    CameraShaker* shaker_ = nullptr;
    SpriteRenderer* hero_ = nullptr;
    GameObject* darkness_ = nullptr;
    std::vector<SpriteRenderer*> cells_;
    Text* floorText_ = nullptr;
    Text* goldText_ = nullptr;
    Text* dungeonText_ = nullptr;
    Image* bars_[3] = {nullptr, nullptr, nullptr};
    UINode* pausedVeil_ = nullptr;
    int heroX_ = 0;
    int heroY_ = 0;
    int floor_ = 0;
    int gold_ = 0;

    int page_ = 0;
    int dungeon_ = 0;
    int clicks_ = 0;
    std::vector<std::string> costumes_;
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
