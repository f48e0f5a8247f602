#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "Atlas.h"
#include "DrawList.h"
#include "Layout.h"
#include "PictureCache.h"
#include "TextCache.h"

namespace Vostrel::Front {

// Draws a FrameDraw with any SDL_Renderer (the window's, or the software renderer of the
// offscreen mode): the board through its perspective camera, the overlay through its
// orthographic camera, then the user interface, all inside the letterboxed game area.
//
// On the software renderer, pictures are drawn from a cache of ready-scaled copies
// (PictureCache) unless `prescale` says otherwise; other renderers scale on the GPU.
class FrameRenderer {
public:
    enum class Prescale { Auto, Always, Never };
    FrameRenderer(SDL_Renderer* renderer, const SpriteAtlas& atlas, TextCache& texts,
                  Prescale prescale = Prescale::Auto);

    void Render(const FrameDraw& frame, const ScreenLayout& layout);

    struct Stats {
        std::size_t spritesDrawn = 0;
        std::size_t spritesCulled = 0;
        std::size_t uiImages = 0;
        std::size_t texts = 0;
    };
    const Stats& LastFrame() const { return stats_; }
    bool Prescaling() const { return pictures_ != nullptr; }
    const PictureCache* Pictures() const { return pictures_.get(); }

private:
    void DrawWorld(const std::vector<SpriteDraw>& sprites, const ViewCamera& camera,
                   const PixelRect& viewport, Color tint);
    void DrawUiImage(const UiImageDraw& image, const ScreenLayout& layout);
    void DrawUiText(const UiTextDraw& text, const ScreenLayout& layout);
    void DrawSliced(const SpriteAtlas::Entry& entry, const SDL_Rect& dst, float artScale);
    void DrawRadial(const UiImageDraw& image, const FloatRect& dst);
    void SetClip(const SDL_Rect& clip);
    void ApplyColour(Color c, bool opaqueSprite);

    SDL_Renderer* renderer_;
    const SpriteAtlas& atlas_;
    TextCache& texts_;
    SDL_Rect gameClip_{};
    std::vector<std::size_t> order_;
    Stats stats_;
    std::unique_ptr<PictureCache> pictures_;
};

// How a UI text is asked of the text cache: its box in output pixels and its request, at the
// size it is drawn at (shrunk to fit its box when it asks for that).
struct PlacedText {
    FloatRect box;
    TextRequest request;
};
PlacedText PlaceUiText(TextCache& texts, const UiTextDraw& text, const ScreenLayout& layout);

}  // namespace Vostrel::Front
