#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    ~FrameRenderer();

    void Render(const FrameDraw& frame, const ScreenLayout& layout);

    // The surface a software renderer draws into (the offscreen frame), when the caller has
    // it: translucent plain fills are then blended straight into its pixels, several times
    // faster than SDL's own blended fill. Null (the default) leaves every fill to SDL.
    void SetDirectSurface(SDL_Surface* surface) {
        direct_ = surface;
        ForgetBackdrop();  // it is kept in the form the output it was made for needs
    }

    struct Stats {
        std::size_t spritesDrawn = 0;
        std::size_t spritesCulled = 0;
        std::size_t uiImages = 0;
        std::size_t texts = 0;
        // The part under the frame's dim was copied from the picture composed before.
        bool backdropReused = false;
    };
    const Stats& LastFrame() const { return stats_; }
    bool Prescaling() const { return pictures_ != nullptr; }
    const PictureCache* Pictures() const { return pictures_.get(); }

private:
    // Draws the background, the board and the overlay (when `world`), then ui[uiFrom, uiTo).
    void DrawLayers(const FrameDraw& frame, const ScreenLayout& layout, bool world,
                    std::size_t uiFrom, std::size_t uiTo);
    // What the composed backdrop stands for in this frame: nothing (draw it all), everything
    // up to ui[dimEnd - 1] (the dim included), or everything before that dim (a dim that
    // changes from frame to frame, a fade, goes over it).
    // With a direct surface, a window that stands still over the dim as well is kept with
    // the rest: the whole game area is one copy (Whole).
    enum class Backdrop { None, WithDim, UnderDim, Whole };
    // Composes the backdrop first when this part of the frame was the same on the frame before.
    Backdrop UseBackdrop(const FrameDraw& frame, const ScreenLayout& layout, bool world,
                         std::size_t uiFrom, std::size_t dimEnd);
    // Draws world and ui[uiFrom, uiTo) into the backdrop; false when it cannot be made. With
    // a direct surface that part is drawn into the output as usual and kept from there.
    bool ComposeBackdrop(const FrameDraw& frame, const ScreenLayout& layout, bool world,
                         std::size_t uiFrom, std::size_t uiTo);
    // Puts the backdrop into the game area, under `dim` when there is one.
    void ShowBackdrop(const UiImageDraw* dim, const ScreenLayout& layout);
    // After a frame drawn over the backdrop with its dim: when what is over the dim is what
    // the frame before drew there, the game area as drawn becomes the backdrop (Whole).
    void KeepWholeFrame(const FrameDraw& frame, std::size_t dimEnd);
    // Copies the game area of the direct surface into the backdrop's pixels.
    void KeepGameArea();
    void ForgetBackdrop();
    // The direct surface's pixels can be written (see SetDirectSurface).
    bool DirectUsable() const;
    std::uint32_t* DirectRow(int y) const;
    void DrawWorld(const std::vector<SpriteDraw>& sprites, const ViewCamera& camera,
                   const PixelRect& viewport, Color tint);
    void DrawUiImage(const UiImageDraw& image, const ScreenLayout& layout);
    void DrawUiText(const UiTextDraw& text, const ScreenLayout& layout);
    void FillPlain(const SDL_Rect& rect, Color color, const SDL_Rect& clip);
    void DrawSliced(const SpriteAtlas::Entry& entry, const SDL_Rect& dst, float artScale);
    void DrawRadial(const UiImageDraw& image, const FloatRect& dst);
    // An unturned atlas picture scaled to `dst` and mirrored as asked, drawn inside `clip`.
    void CopyScaled(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip, bool flipX,
                    bool flipY);
    // An atlas picture turned clockwise (on screen) about its centre and mirrored as asked,
    // when it is larger than the game area; false for a smaller one (SDL draws those).
    bool DrawTurnedLarge(const SpriteAtlas::Entry& entry, const SDL_Rect& dst, float angle,
                         bool flipX, bool flipY, Color color);
    void SetClip(const SDL_Rect& clip);
    bool LargerThanGame(const SDL_Rect& r) const;
    void ApplyColour(Color c, bool opaqueSprite);

    SDL_Renderer* renderer_;
    const SpriteAtlas& atlas_;
    TextCache& texts_;
    SDL_Rect gameClip_{};
    std::vector<std::size_t> order_;
    Stats stats_;
    std::unique_ptr<PictureCache> pictures_;
    SDL_Surface* direct_ = nullptr;
    // Where a large turned picture's part on screen is sampled into; freed after a frame
    // without one.
    SDL_Texture* turnedScratch_ = nullptr;
    bool turnedUsed_ = false;
    bool composing_ = false;  // drawing into the backdrop, not into the output

    // The still part of a frame under a dim (a pause, a pop-up, a dungeon event): while the
    // window stays open, nothing under its dim moves, so that part is composed once into
    // `backdrop_` and copied as it is until it changes or the output does.
    FrameDraw backdropFrame_;  // what that part of the last frame with a dim drew
    std::vector<SpriteDraw> visibleBoard_;
    std::vector<SpriteDraw> visibleOverlay_;
    std::size_t backdropUiEnd_ = 0;
    ScreenLayout backdropLayout_;
    bool backdropKnown_ = false;
    SDL_Texture* backdrop_ = nullptr;
    bool backdropComposed_ = false;
    // With a direct surface the composed part is kept as pixels (rows of the game area), taken
    // from the output once drawn there: copying or dimming it into the output is then one
    // pass over memory, and no texture is needed.
    std::vector<Uint32> backdropPixels_;
    // The dim the backdrop holds already, when it holds one.
    std::optional<Color> backdropDim_;
    // The dim of the frame before, to know whether it stands still.
    std::optional<Color> lastDim_;
    // What the last frame drew over the dim, and whether the backdrop holds it already.
    std::vector<UiDraw> wholeOver_;
    bool backdropWhole_ = false;
    // This frame is drawn into a direct surface and kept as the backdrop once it is drawn up
    // to (not including) ui[*keepAt_].
    std::optional<std::size_t> keepAt_;
};

// How a UI text is asked of the text cache: its box in output pixels and its request, at the
// size it is drawn at (shrunk to fit its box when it asks for that).
struct PlacedText {
    FloatRect box;
    TextRequest request;
};
PlacedText PlaceUiText(TextCache& texts, const UiTextDraw& text, const ScreenLayout& layout);

}  // namespace Vostrel::Front
