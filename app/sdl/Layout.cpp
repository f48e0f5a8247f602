/*
 * Fits the game area into the window and converts between pixels, canvas units and world
 * positions. ComputeLayout produces the numbers that PixelToCanvas and CanvasToPixel use, so input
 * and drawing agree as long as they share a layout. Pixel y grows downward while canvas and world
 * y grow upward, and each conversion flips it.
 */
#include "Layout.h"

#include <algorithm>
#include <cmath>

namespace Vostrel::Front {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kNearPlane = 0.3f;
}  // namespace

ScreenLayout ComputeLayout(int outputWidth, int outputHeight) {
    ScreenLayout l;
    // Sizes of zero or less become 1, which keeps the divisions below defined.
    l.outputWidth = std::max(outputWidth, 1);
    l.outputHeight = std::max(outputHeight, 1);
    const float w = static_cast<float>(l.outputWidth);
    const float h = static_cast<float>(l.outputHeight);
    if (h / w >= kDesignAspect) {
        l.game.w = l.outputWidth;
        l.game.h = std::min(l.outputHeight, static_cast<int>(std::lround(w * kTallestAspect)));
    } else {
        l.game.h = l.outputHeight;
        // A wide window keeps its full height and narrows the area: 1600 by 900 gives a width of
        // 506 and bars starting at 547.
        l.game.w = std::max(1, static_cast<int>(std::lround(h / kDesignAspect)));
    }
    l.game.x = (l.outputWidth - l.game.w) / 2;
    l.game.y = (l.outputHeight - l.game.h) / 2;

    l.ui = l.game;
    // Rounding the width can make the area slightly squatter than the design; the max then holds
    // the canvas at full design height. The two scales absorb the difference.
    l.canvasHeight = std::max(kCanvasHeight, kCanvasWidth * static_cast<float>(l.ui.h) /
                                                 static_cast<float>(std::max(l.ui.w, 1)));
    l.uiScaleX = static_cast<float>(l.ui.w) / kCanvasWidth;
    l.uiScaleY = static_cast<float>(l.ui.h) / l.canvasHeight;
    l.uiScale = std::min(l.uiScaleX, l.uiScaleY);
    return l;
}

Vector2 PixelToCanvas(const ScreenLayout& layout, float px, float py) {
    // Positions in the bars are not clamped, so they come out below zero or beyond the canvas
    // size.
    const float x = (px - static_cast<float>(layout.ui.x)) / layout.uiScaleX;
    const float yDown = (py - static_cast<float>(layout.ui.y)) / layout.uiScaleY;
    return {x, layout.canvasHeight - yDown};
}

FloatRect CanvasToPixel(const ScreenLayout& layout, const CanvasRect& rect) {
    FloatRect r;
    r.x = static_cast<float>(layout.ui.x) + rect.x * layout.uiScaleX;
    // A canvas rectangle's y is its bottom edge, so its top, y + height, becomes the pixel
    // rectangle's y.
    r.y = static_cast<float>(layout.ui.y) +
          (layout.canvasHeight - (rect.y + rect.height)) * layout.uiScaleY;
    r.w = rect.width * layout.uiScaleX;
    r.h = rect.height * layout.uiScaleY;
    return r;
}

ViewProjector::ViewProjector(const ViewCamera& camera, const PixelRect& viewport)
    : camera_(camera) {
    centreX_ = static_cast<float>(viewport.x) + static_cast<float>(viewport.w) * 0.5f;
    centreY_ = static_cast<float>(viewport.y) + static_cast<float>(viewport.h) * 0.5f;
    const float halfHeight = static_cast<float>(viewport.h) * 0.5f;
    if (camera.perspective) {
        const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
        // The field of view is vertical. At 90 degrees and 1000 pixels of height this is 500
        // pixels per unit at distance 1, and so 50 at depth 10.
        focal_ = halfHeight / std::tan(fov * 0.5f * kPi / 180.0f);
    } else {
        focal_ = halfHeight / std::max(camera.orthographicSize, 0.0001f);
    }
    // A camera turned counter-clockwise shows the world turned clockwise; SDL turns pictures
    // clockwise for positive angles.
    roll_ = camera.roll;
    cosRoll_ = std::cos(camera.roll * kPi / 180.0f);
    sinRoll_ = std::sin(camera.roll * kPi / 180.0f);
}

bool ViewProjector::Project(Vector3 world, float& px, float& py, float& pixelsPerUnit) const {
    float scale = focal_;
    if (camera_.perspective) {
        const float depth = world.z - camera_.position.z;
        // Rejecting near points also avoids dividing by zero or a negative depth. The outputs stay
        // unwritten then.
        if (depth < kNearPlane) {
            return false;
        }
        scale = focal_ / depth;
    }
    const float dx = world.x - camera_.position.x;
    const float dy = world.y - camera_.position.y;
    // Undo the camera's turn: rotate the offset clockwise by the roll.
    const float rx = dx * cosRoll_ + dy * sinRoll_;
    const float ry = -dx * sinRoll_ + dy * cosRoll_;
    px = centreX_ + rx * scale;
    py = centreY_ - ry * scale;
    pixelsPerUnit = scale;
    return true;
}

}  // namespace Vostrel::Front
