#pragma once

#include "DrawList.h"
#include "platform/Device.h"
#include "platform/Math.h"

namespace Vostrel::Front {

struct PixelRect {
    int x = 0;
    int y = 0;  // top edge, y downward (window pixels)
    int w = 0;
    int h = 0;
    bool Contains(float px, float py) const {
        return px >= static_cast<float>(x) && py >= static_cast<float>(y) &&
               px < static_cast<float>(x + w) && py < static_cast<float>(y + h);
    }
    bool operator==(const PixelRect&) const = default;
};

// The game is made for portrait 9:16. A wider window gets bars left and right; a taller one
// (phones are 9:19.5 and more) shows more of the board above and below, up to
// kTallestAspect, and bars beyond. The user interface's canvas is 1080 units wide and as tall
// as the game area, so what is anchored to an edge of the screen sits at that edge.
inline constexpr float kDesignAspect = kDesignScreenAspect;  // height over width
inline constexpr float kTallestAspect = kTallestScreenAspect;

struct ScreenLayout {
    int outputWidth = 0;
    int outputHeight = 0;
    PixelRect game;  // where the board and the overlay are drawn
    PixelRect ui;    // the canvas: the game area
    // The canvas's height in canvas units (1920 at 9:16; the width is always 1080).
    float canvasHeight = kCanvasHeight;
    // Pixels per canvas unit. Across and down differ by a fraction of a pixel (the area's
    // sides are whole pixels); sizes that must stay square (fonts, art pixels) use uiScale.
    float uiScale = 1.0f;
    float uiScaleX = 1.0f;
    float uiScaleY = 1.0f;

    // Height over width of the game area: what the core's screen fitting reads.
    float Aspect() const {
        return game.w > 0 ? static_cast<float>(game.h) / game.w : kDesignAspect;
    }
    bool operator==(const ScreenLayout&) const = default;
};

ScreenLayout ComputeLayout(int outputWidth, int outputHeight);

// Window pixels (y downward) to canvas coordinates (y upward), and back.
Vector2 PixelToCanvas(const ScreenLayout& layout, float px, float py);
struct FloatRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};
FloatRect CanvasToPixel(const ScreenLayout& layout, const CanvasRect& rect);

// Projects world positions through a camera into a viewport.
class ViewProjector {
public:
    ViewProjector(const ViewCamera& camera, const PixelRect& viewport);

    // False when the point is behind (or too close to) a perspective camera. Otherwise the
    // pixel position of the point and how many pixels one world unit spans at its depth.
    bool Project(Vector3 world, float& px, float& py, float& pixelsPerUnit) const;
    // The turn that the camera's roll adds to pictures, in SDL's clockwise degrees.
    float RollDegreesClockwise() const { return roll_; }

private:
    ViewCamera camera_;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    float focal_ = 1.0f;  // pixels per unit at distance 1 (perspective) or per unit (ortho)
    float roll_ = 0.0f;
    float cosRoll_ = 1.0f;
    float sinRoll_ = 0.0f;
};

}  // namespace Vostrel::Front
