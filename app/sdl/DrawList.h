#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace Vostrel::Front {

// What one frame shows, as plain data: the scene side (the gallery now, the game's scenes
// later) fills it, the renderer draws it. Nothing here knows SDL, so scenes and tests can
// build frames without a window.

// Index of a picture in the sprite atlas; kNoSprite draws a plain rectangle in UI images and
// nothing on the board.
using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

// A camera as the renderer needs it, with this frame's shake already added to its position.
struct ViewCamera {
    bool perspective = true;
    Vector3 position{0.0f, 0.0f, -10.0f};
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the visible height in world units (orthographic)
    float roll = 0.0f;              // turn about the view axis, degrees, counter-clockwise
};

// A picture placed in the world, centred on its position.
struct SpriteDraw {
    SpriteId sprite = kNoSprite;
    Vector3 position;
    Vector2 size{1.0f, 1.0f};  // world units, the object's scale included
    float rotation = 0.0f;     // degrees, counter-clockwise about the depth axis
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
};

// Reference canvas of the user interface (portrait 9:16). Origin lower-left, y upward.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;
// UI pictures with nine-slice borders draw their art pixels at this many canvas units, so
// every frame and panel has the same pixel size whatever its rectangle.
inline constexpr float kUiArtPixel = 6.0f;

struct CanvasRect {
    float x = 0.0f;  // lower-left corner
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class UiFill { None, Horizontal, Vertical, Radial360 };

enum class UiAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextEffect { None, Outline, Shadow };

struct UiImageDraw {
    CanvasRect rect;
    float rotation = 0.0f;  // degrees, counter-clockwise about the rectangle's centre
    SpriteId sprite = kNoSprite;
    Color color = Color::White();  // alpha already multiplied by the canvas groups above
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

// Which font a text uses: an explicit file (and face family, for collections) or, when the
// file is empty, a font role (0 KrEngAsset, 1 JpChAsset, 2 EuropeanEngAsset, -1 the default).
struct FontRef {
    std::string file;
    std::string family;
    int role = -1;
};

struct UiTextDraw {
    CanvasRect rect;
    std::string text;        // UTF-8; <color=...> tags are honoured
    float fontSize = 40.0f;  // canvas units
    Color color = Color::White();
    UiAlign align = UiAlign::MiddleCenter;
    FontRef font;
    bool wrap = true;
    // Shrinks the text until it fits its rectangle (see TextCache::FitPixelSize).
    bool fit = false;
    TextEffect effect = TextEffect::Outline;
    Color effectColor{0.05f, 0.04f, 0.08f, 1.0f};
};

using UiDraw = std::variant<UiImageDraw, UiTextDraw>;

struct FrameDraw {
    // The board camera's background, filling the game area.
    Color background{0.1f, 0.08f, 0.1f, 1.0f};
    // Multiplies pictures marked with tint=dungeon (dirt and backdrops).
    Color dungeonTint = Color::White();

    ViewCamera boardCamera;
    std::vector<SpriteDraw> board;  // through the perspective camera
    ViewCamera overlayCamera{false, {0.0f, 0.0f, -10.0f}, 60.0f, 5.0f, 0.0f};
    std::vector<SpriteDraw> overlay;  // through the orthographic camera, above the board
    std::vector<UiDraw> ui;           // every canvas flattened, in draw order

    void Clear() {
        board.clear();
        overlay.clear();
        ui.clear();
    }
};

}  // namespace Vostrel::Front
