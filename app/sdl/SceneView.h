#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Atlas.h"
#include "DrawList.h"
#include "FrontScene.h"
#include "Input.h"
#include "Layout.h"

namespace Vostrel {
class Scene;
class UINode;
}  // namespace Vostrel

namespace Vostrel::Front {

// Reads a scene of the core into a frame: the perspective camera with this frame's shake,
// the orthographic overlay camera, every drawn SpriteRenderer, and the node tree of every
// Canvas in draw order. It only reads; the scene never learns it is drawn.
class SceneView {
public:
    explicit SceneView(const SpriteAtlas& atlas) : atlas_(atlas) {}

    // The camera-shake switch of the settings: off, shakes are not drawn (the game still
    // asks for them; it never reads them back).
    void SetShakeEnabled(bool enabled) { shake_ = enabled; }
    // The particle switch of the settings: off, the purely decorative bits (debris of a dug
    // cube, the dust of a step, the sparks of gold) are not drawn. What the game does is the
    // same either way.
    void SetParticlesEnabled(bool enabled) { particles_ = enabled; }
    // Whether a sprite key is one of those decorative bits.
    static bool IsParticle(std::string_view sprite);
    // The colour dirt is tinted with. Unless one is set, it is made from the board camera's
    // background (the dungeon's own colour), so every dungeon's earth looks its own.
    void SetDungeonTint(Color tint) {
        tint_ = tint;
        explicitTint_ = true;
    }
    void ClearDungeonTint() { explicitTint_ = false; }

    // The window's layout the frame is drawn into: where the board's readouts land on the
    // canvas depends on it (a taller window shows more board around the same canvas).
    void SetLayout(const ScreenLayout& layout) { layout_ = layout; }

    // Adds `scene` to the frame: its cameras (when the frame has none yet), its sprites, the
    // readouts that hang on its objects (world-space UI, placed where their objects show
    // through the board camera) and its canvases (drawn above what earlier scenes added, so a
    // cross-scene overlay goes last).
    void Collect(Scene& scene, FrameDraw& frame, bool takeCameras = true);

    // How many world-space readout trees the last Collect drew.
    std::size_t WorldUiDrawn() const { return worldUiDrawn_; }

    // The sprite keys asked for that the atlas has no art for (each is logged once).
    const std::set<std::string, std::less<>>& MissingArt() const { return missing_; }

private:
    void NoteMissing(const std::string& key);
    void CollectWorldUi(Scene& scene, FrameDraw& frame);
    // Where a world-space tree lands: its root's pivot on the canvas point `at`, its units
    // scaled by sx and sy.
    struct WorldMap {
        Vector2 at;
        Vector2 pivot;
        float sx = 1.0f;
        float sy = 1.0f;
    };
    // One node's image and text: on its canvas, or (world not null) mapped from the reference
    // canvas to where its owner shows.
    void Emit(const UINode& node, const WorldMap* world, float textScale, FrameDraw& frame);

    const SpriteAtlas& atlas_;
    std::set<std::string, std::less<>> missing_;
    bool shake_ = true;
    bool particles_ = true;
    bool explicitTint_ = false;
    bool hasBoardCamera_ = false;
    std::size_t worldUiDrawn_ = 0;
    Color tint_ = Color::White();
    ScreenLayout layout_ =
        ComputeLayout(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
};

// A dirt tint made from a dungeon's background colour: its hue at full brightness, softened
// toward white so the earth stays light enough to read.
Color TintFromBackground(Color background);

// Pointer input for a scene's canvases, from the router's canvas-unit events.
void RoutePointer(Scene& scene, const PointerEvent& event);

// A scene of the core as a screen of the front end: ticks it with the frame's real time,
// draws it through a SceneView and hands it pointer input; what the keys, controller
// buttons and swipes mean is the owner's business (the run's move buttons, the back key).
class CoreSceneScreen : public FrontScene {
public:
    CoreSceneScreen(Scene& scene, const SpriteAtlas& atlas) : scene_(scene), view_(atlas) {}

    std::function<void(InputAction)> onAction;
    std::function<void(SwipeDirection)> onSwipe;
    std::function<void(bool)> onFocus;
    // The game area's height over its width, told before the first frame is drawn and again
    // whenever the window changes shape: what the run's screen fitting (field of view and
    // window reach) works from. 16:9 portrait is 1.7777778; taller phones give more.
    std::function<void(float heightOverWidth)> onAspectChanged;

    void Update(float realDeltaSeconds) override;
    void Build(FrameDraw& frame, const ScreenLayout& layout) override;
    void OnAction(InputAction action) override {
        if (onAction) {
            onAction(action);
        }
    }
    void OnPointer(const PointerEvent& event) override { RoutePointer(scene_, event); }
    void OnSwipe(SwipeDirection direction) override {
        if (onSwipe) {
            onSwipe(direction);
        }
    }
    void OnFocusChanged(bool focused) override {
        if (onFocus) {
            onFocus(focused);
        }
    }
    SceneView& View() { return view_; }

private:
    Scene& scene_;
    SceneView view_;
    float aspect_ = 0.0f;
};

}  // namespace Vostrel::Front
