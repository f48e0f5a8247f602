#include "Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

namespace Vostrel::Front {

namespace {

constexpr float kPi = 3.14159265358979f;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// A rectangle from rounded edges, so neighbouring cells share their edge exactly and no seam
// or overlap appears between them at any scale.
SDL_Rect EdgeRect(float left, float top, float right, float bottom) {
    const int x0 = Round(left);
    const int y0 = Round(top);
    return SDL_Rect{x0, y0, Round(right) - x0, Round(bottom) - y0};
}

bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (SDL_IntersectRect(&a, &b, &r) == SDL_TRUE) {
        return r;
    }
    return SDL_Rect{a.x, a.y, 0, 0};
}

// A translucent plain colour over opaque pixels: per channel dst = src * a + dst * (1 - a),
// the division by 255 exact (rounded), the frame kept opaque.
struct Blend {
    std::uint16_t keep = 0;  // 255 - alpha: the share of the pixel below
    // Per byte of an ARGB8888 pixel as it lies in memory: the colour's channel times alpha,
    // plus the rounding half (nothing for the alpha byte, which ends up opaque).
    std::array<std::uint16_t, 4> add{};
};

#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr std::size_t kAlphaByte = 3;  // the bytes are blue, green, red, alpha
#else
constexpr std::size_t kAlphaByte = 0;  // alpha, red, green, blue
#endif

Blend MakeBlend(Color color, Uint8 a) {
    Blend b;
    b.keep = static_cast<std::uint16_t>(255 - a);
    const auto part = [a](float channel) {
        return static_cast<std::uint16_t>(Channel(channel) * a + 128);
    };
    const std::array<std::uint16_t, 3> rgb{part(color.r), part(color.g), part(color.b)};
    for (std::size_t i = 0; i < 3; ++i) {
        // Red, green, blue are the three bytes after alpha (big-endian) or before it, downward.
        b.add[kAlphaByte == 0 ? i + 1 : 2 - i] = rgb[i];
    }
    return b;
}

// One row of `from` blended under the colour into `to` (`from` may be `to`). Four pixels at
// a time in sixteen-bit lanes, which the compilers we build with turn into vector code: a
// fade blends the whole game area every frame.
void BlendRow(const std::uint32_t* from, std::uint32_t* to, int count, const Blend& b) {
    int x = 0;
#if defined(__GNUC__)
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Lanes = std::uint16_t __attribute__((vector_size(32)));
    Lanes add{};
    Bytes opaque{};
    for (std::size_t i = 0; i < 16; ++i) {
        add[i] = b.add[i % 4];
        opaque[i] = i % 4 == kAlphaByte ? 0xFF : 0;
    }
    const Lanes keep = Lanes{} + b.keep;
    for (; x + 4 <= count; x += 4) {
        Bytes d;
        std::memcpy(&d, from + x, sizeof d);
        Lanes t = __builtin_convertvector(d, Lanes) * keep + add;
        t = (t + (t >> 8)) >> 8;
        const Bytes out = __builtin_convertvector(t, Bytes) | opaque;
        std::memcpy(to + x, &out, sizeof out);
    }
#endif
    for (; x < count; ++x) {
        std::array<std::uint8_t, 4> d{};
        std::memcpy(d.data(), from + x, 4);
        for (std::size_t i = 0; i < 4; ++i) {
            const unsigned t = d[i] * b.keep + b.add[i];
            d[i] = i == kAlphaByte ? 0xFF : static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
        std::memcpy(to + x, d.data(), 4);
    }
}

// Where a board or overlay sprite lands in output pixels, and whether it reaches the game area.
struct Placed {
    bool drawn = false;
    bool culled = false;  // behind the camera or wholly outside the game area
    SDL_Rect dst{};
    float angle = 0.0f;  // clockwise on screen
    bool turned = false;
    bool flipX = false;
    bool flipY = false;
};

Placed Place(const SpriteDraw& s, const ViewProjector& projector, const SDL_Rect& game) {
    Placed p;
    float px = 0.0f;
    float py = 0.0f;
    float ppu = 0.0f;
    if (!projector.Project(s.position, px, py, ppu)) {
        p.culled = true;
        return p;
    }
    p.flipX = s.flipX;
    p.flipY = s.flipY;
    float w = s.size.x * ppu;
    float h = s.size.y * ppu;
    if (w < 0.0f) {
        w = -w;
        p.flipX = !p.flipX;
    }
    if (h < 0.0f) {
        h = -h;
        p.flipY = !p.flipY;
    }
    p.dst = EdgeRect(px - w * 0.5f, py - h * 0.5f, px + w * 0.5f, py + h * 0.5f);
    if (p.dst.w <= 0 || p.dst.h <= 0) {
        return p;
    }
    p.angle = projector.RollDegreesClockwise() - s.rotation;
    p.turned = std::fabs(p.angle) > 0.01f;
    // A turned picture may reach beyond its box; test the circle around it.
    SDL_Rect bounds = p.dst;
    if (p.turned) {
        const int r = Round(std::sqrt(w * w + h * h) * 0.5f);
        bounds = SDL_Rect{Round(px) - r, Round(py) - r, 2 * r, 2 * r};
    }
    if (!Intersects(bounds, game)) {
        p.culled = true;
        return p;
    }
    p.drawn = true;
    return p;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const SpriteAtlas& atlas, TextCache& texts,
                             Prescale prescale)
    : renderer_(renderer), atlas_(atlas), texts_(texts) {
    bool software = false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software =
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string_view(info.name) == "software";
    }
    if (prescale == Prescale::Always || (prescale == Prescale::Auto && software)) {
        pictures_ = std::make_unique<PictureCache>(renderer, atlas);
    }
}

bool FrameRenderer::LargerThanGame(const SDL_Rect& r) const {
    return static_cast<long>(r.w) * r.h > static_cast<long>(gameClip_.w) * gameClip_.h;
}

void FrameRenderer::SetClip(const SDL_Rect& clip) {
    SDL_RenderSetClipRect(renderer_, &clip);
}

void FrameRenderer::ApplyColour(Color c, bool opaqueSprite) {
    SDL_Texture* t = atlas_.Texture();
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(c.a));
    // Opaque art at full opacity needs no blending, which the software renderer does much
    // faster (most of the board is dirt).
    SDL_SetTextureBlendMode(t,
                            opaqueSprite && c.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

FrameRenderer::~FrameRenderer() {
    ForgetBackdrop();
    if (turnedScratch_ != nullptr) {
        SDL_DestroyTexture(turnedScratch_);
    }
}

namespace {

// A plain rectangle (no picture, no fill, unturned) over the whole game area: a pop-up's dim,
// the fader's cover, a menu's ground. What is drawn before an opaque one is never seen.
bool CoversGame(const UiDraw& item, const SpriteAtlas& atlas, const ScreenLayout& layout,
                const SDL_Rect& game) {
    const auto* image = std::get_if<UiImageDraw>(&item);
    if (image == nullptr || atlas.Valid(image->sprite) || image->fill != UiFill::None ||
        image->color.a <= 0.0f || std::fabs(image->rotation) > 0.01f) {
        return false;
    }
    const FloatRect dst = CanvasToPixel(layout, image->rect);
    const SDL_Rect r = EdgeRect(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    return r.x <= game.x && r.y <= game.y && r.x + r.w >= game.x + game.w &&
           r.y + r.h >= game.y + game.h;
}

// Whether two frames look the same to well under a pixel: a game paused under a window may
// still settle by a hair (a camera easing into place), and that is not worth composing anew.
// Nearness is measured against the frame the backdrop was composed from, so it cannot creep.
constexpr float kWorldSlack = 1e-3f;   // world units: a few hundredths of a pixel at any zoom
constexpr float kCanvasSlack = 0.1f;   // canvas units: a twentieth of a pixel at 540 wide
constexpr float kColourSlack = 1e-3f;  // a quarter of one step of a colour channel

bool Near(float a, float b, float slack) {
    return std::fabs(a - b) <= slack;
}
bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x, kWorldSlack) && Near(a.y, b.y, kWorldSlack) &&
           Near(a.z, b.z, kWorldSlack);
}
// `scale` 0 asks for the very same values.
bool Near(Color a, Color b, float scale = 1.0f) {
    const float slack = kColourSlack * scale;
    return Near(a.r, b.r, slack) && Near(a.g, b.g, slack) && Near(a.b, b.b, slack) &&
           Near(a.a, b.a, slack);
}
bool Near(const CanvasRect& a, const CanvasRect& b, float scale = 1.0f) {
    const float slack = kCanvasSlack * scale;
    return Near(a.x, b.x, slack) && Near(a.y, b.y, slack) && Near(a.width, b.width, slack) &&
           Near(a.height, b.height, slack);
}
bool Near(const ViewCamera& a, const ViewCamera& b) {
    return a.perspective == b.perspective && Near(a.position, b.position) &&
           Near(a.fieldOfView, b.fieldOfView, 1e-4f) &&
           Near(a.orthographicSize, b.orthographicSize, 1e-4f) && Near(a.roll, b.roll, 1e-3f);
}
bool Near(const SpriteDraw& a, const SpriteDraw& b) {
    return a.sprite == b.sprite && a.flipX == b.flipX && a.flipY == b.flipY &&
           a.sortingOrder == b.sortingOrder && Near(a.position, b.position) &&
           Near(a.size.x, b.size.x, kWorldSlack) && Near(a.size.y, b.size.y, kWorldSlack) &&
           Near(a.rotation, b.rotation, 1e-2f) && Near(a.color, b.color);
}
bool Near(const UiDraw& a, const UiDraw& b, float scale = 1.0f) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* x = std::get_if<UiImageDraw>(&a)) {
        const auto& y = std::get<UiImageDraw>(b);
        return x->sprite == y.sprite && x->fill == y.fill && x->fillOrigin == y.fillOrigin &&
               x->fillClockwise == y.fillClockwise && x->preserveAspect == y.preserveAspect &&
               Near(x->rect, y.rect, scale) && Near(x->rotation, y.rotation, 1e-2f * scale) &&
               Near(x->fillAmount, y.fillAmount, 1e-4f * scale) && Near(x->color, y.color, scale);
    }
    const auto& x = std::get<UiTextDraw>(a);
    const auto& y = std::get<UiTextDraw>(b);
    return x.text == y.text && x.fontSize == y.fontSize && x.align == y.align && x.wrap == y.wrap &&
           x.fit == y.fit && x.effect == y.effect && x.font.file == y.font.file &&
           x.font.family == y.font.family && x.font.role == y.font.role &&
           Near(x.rect, y.rect, scale) && Near(x.color, y.color, scale) &&
           Near(x.effectColor, y.effectColor, scale);
}
template <typename T>
bool AllNear(const std::vector<T>& a, const T* b, std::size_t count) {
    if (a.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!Near(a[i], b[i])) {
            return false;
        }
    }
    return true;
}
// The window over a dim is kept whole only while it draws the very same: anything of it that
// moves, however little, is drawn as it is.
bool AllSame(const std::vector<UiDraw>& a, const UiDraw* b, std::size_t count) {
    if (a.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!Near(a[i], b[i], 0.0f)) {
            return false;
        }
    }
    return true;
}
// A dim stands still when it blends the same: its colour in whole steps of a channel.
bool SameDim(Color a, Color b) {
    return Channel(a.r) == Channel(b.r) && Channel(a.g) == Channel(b.g) &&
           Channel(a.b) == Channel(b.b) && Channel(a.a) == Channel(b.a);
}

// The sprites of a layer that reach the game area: what moves out of sight changes nothing.
void VisibleSprites(const SpriteAtlas& atlas, const std::vector<SpriteDraw>& sprites,
                    const ViewCamera& camera, const PixelRect& viewport, const SDL_Rect& game,
                    std::vector<SpriteDraw>& out) {
    out.clear();
    if (sprites.empty()) {
        return;
    }
    const ViewProjector projector(camera, viewport);
    for (const SpriteDraw& s : sprites) {
        if (atlas.Valid(s.sprite) && s.color.a > 0.0f && Place(s, projector, game).drawn) {
            out.push_back(s);
        }
    }
}

// `was` holds the visible sprites and the UI items up to the dim only; `board` and `overlay`
// are the visible sprites of `now`.
bool LooksTheSame(const FrameDraw& was, const FrameDraw& now, const std::vector<SpriteDraw>& board,
                  const std::vector<SpriteDraw>& overlay, std::size_t uiEnd) {
    return Near(was.background, now.background) && Near(was.dungeonTint, now.dungeonTint) &&
           Near(was.boardCamera, now.boardCamera) && Near(was.overlayCamera, now.overlayCamera) &&
           AllNear(was.board, board.data(), board.size()) &&
           AllNear(was.overlay, overlay.data(), overlay.size()) && uiEnd <= now.ui.size() &&
           AllNear(was.ui, now.ui.data(), uiEnd);
}

}  // namespace

void FrameRenderer::Render(const FrameDraw& frame, const ScreenLayout& layout) {
    stats_ = Stats{};
    gameClip_ = SDL_Rect{layout.game.x, layout.game.y, layout.game.w, layout.game.h};
    // The last opaque cover hides the board and every UI item before it; the last translucent
    // one ends the part of the frame a still backdrop can hold.
    bool world = true;
    std::size_t uiFrom = 0;
    std::size_t dimEnd = 0;
    for (std::size_t i = 0; i < frame.ui.size(); ++i) {
        if (!CoversGame(frame.ui[i], atlas_, layout, gameClip_)) {
            continue;
        }
        if (std::get<UiImageDraw>(frame.ui[i]).color.a >= 1.0f) {
            world = false;
            uiFrom = i;
            dimEnd = 0;
        } else {
            dimEnd = i + 1;
        }
    }
    Backdrop backdrop = Backdrop::None;
    if (pictures_ && dimEnd > 0) {
        backdrop = UseBackdrop(frame, layout, world, uiFrom, dimEnd);
    } else {
        ForgetBackdrop();
    }

    SDL_RenderSetClipRect(renderer_, nullptr);
    // The bars are black; the game area is filled with the background (or the backdrop) just
    // after, so a window of the game's own shape needs no clearing at all.
    if (layout.game.w != layout.outputWidth || layout.game.h != layout.outputHeight) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (keepAt_) {
        // Composed in the output itself: drawn up to where the backdrop ends, kept, then the
        // rest as in any frame.
        DrawLayers(frame, layout, world, uiFrom, *keepAt_);
        KeepGameArea();
        DrawLayers(frame, layout, false, *keepAt_, frame.ui.size());
        keepAt_.reset();
        if (backdrop == Backdrop::WithDim) {
            KeepWholeFrame(frame, dimEnd);
        }
    } else if (backdrop == Backdrop::Whole) {
        SetClip(gameClip_);
        ShowBackdrop(nullptr, layout);
    } else if (backdrop != Backdrop::None) {
        SetClip(gameClip_);
        ShowBackdrop(
            backdrop == Backdrop::UnderDim ? &std::get<UiImageDraw>(frame.ui[dimEnd - 1]) : nullptr,
            layout);
        DrawLayers(frame, layout, false, dimEnd, frame.ui.size());
        if (backdrop == Backdrop::WithDim) {
            KeepWholeFrame(frame, dimEnd);
        }
    } else {
        DrawLayers(frame, layout, world, uiFrom, frame.ui.size());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!turnedUsed_ && turnedScratch_ != nullptr) {
        SDL_DestroyTexture(turnedScratch_);
        turnedScratch_ = nullptr;
    }
    turnedUsed_ = false;
    texts_.EndFrame();
    if (pictures_) {
        pictures_->EndFrame();
    }
}

void FrameRenderer::DrawLayers(const FrameDraw& frame, const ScreenLayout& layout, bool world,
                               std::size_t uiFrom, std::size_t uiTo) {
    if (world) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(frame.background.r), Channel(frame.background.g),
                               Channel(frame.background.b), 255);
        SDL_RenderFillRect(renderer_, &gameClip_);
    }
    SetClip(gameClip_);
    if (world && atlas_.Texture() != nullptr) {
        DrawWorld(frame.board, frame.boardCamera, layout.game, frame.dungeonTint);
        DrawWorld(frame.overlay, frame.overlayCamera, layout.game, frame.dungeonTint);
    }
    for (std::size_t i = uiFrom; i < uiTo; ++i) {
        const UiDraw& item = frame.ui[i];
        if (const auto* image = std::get_if<UiImageDraw>(&item)) {
            DrawUiImage(*image, layout);
        } else if (const auto* text = std::get_if<UiTextDraw>(&item)) {
            DrawUiText(*text, layout);
        }
    }
}

FrameRenderer::Backdrop FrameRenderer::UseBackdrop(const FrameDraw& frame,
                                                   const ScreenLayout& layout, bool world,
                                                   std::size_t uiFrom, std::size_t dimEnd) {
    const std::size_t dimAt = dimEnd - 1;
    const Color dim = std::get<UiImageDraw>(frame.ui[dimAt]).color;
    const bool dimStill = lastDim_ && SameDim(*lastDim_, dim);
    lastDim_ = dim;
    VisibleSprites(atlas_, frame.board, frame.boardCamera, layout.game, gameClip_, visibleBoard_);
    VisibleSprites(atlas_, frame.overlay, frame.overlayCamera, layout.game, gameClip_,
                   visibleOverlay_);
    const bool same = backdropKnown_ && backdropUiEnd_ == dimAt && backdropLayout_ == layout &&
                      LooksTheSame(backdropFrame_, frame, visibleBoard_, visibleOverlay_, dimAt);
    if (!same) {
        backdropFrame_.background = frame.background;
        backdropFrame_.dungeonTint = frame.dungeonTint;
        backdropFrame_.boardCamera = frame.boardCamera;
        backdropFrame_.overlayCamera = frame.overlayCamera;
        backdropFrame_.board.swap(visibleBoard_);
        backdropFrame_.overlay.swap(visibleOverlay_);
        backdropFrame_.ui.assign(frame.ui.begin(),
                                 frame.ui.begin() + static_cast<std::ptrdiff_t>(dimAt));
        backdropUiEnd_ = dimAt;
        backdropLayout_ = layout;
        backdropKnown_ = true;
        backdropComposed_ = false;
        backdropWhole_ = false;
        backdropDim_.reset();
        return Backdrop::None;
    }
    // The same for a second frame: the window is open over a still game, or a fade goes over
    // one. Compose it once.
    if (dimStill && backdropWhole_) {
        if (backdropDim_ && SameDim(*backdropDim_, dim) &&
            AllSame(wholeOver_, frame.ui.data() + dimEnd, frame.ui.size() - dimEnd)) {
            return Backdrop::Whole;
        }
        // The window changed: what the backdrop holds shows the old one.
        backdropComposed_ = false;
        backdropWhole_ = false;
    }
    if (!dimStill) {
        // A dim that changes every frame (a fade) goes over the part under it each frame.
        if (backdropComposed_ && !backdropDim_) {
            return Backdrop::UnderDim;
        }
        return ComposeBackdrop(frame, layout, world, uiFrom, dimAt) ? Backdrop::UnderDim
                                                                    : Backdrop::None;
    }
    if (backdropComposed_ && backdropDim_ && SameDim(*backdropDim_, dim)) {
        return Backdrop::WithDim;
    }
    if (backdropComposed_ && !backdropDim_ && DirectUsable()) {
        // The part under a dim that came to rest: dimmed where it is, by the blend the
        // output's own fill uses.
        const Blend blend = MakeBlend(dim, Channel(dim.a));
        for (std::size_t y = 0; y < static_cast<std::size_t>(gameClip_.h); ++y) {
            std::uint32_t* row = backdropPixels_.data() + y * static_cast<std::size_t>(gameClip_.w);
            BlendRow(row, row, gameClip_.w, blend);
        }
    } else if (!ComposeBackdrop(frame, layout, world, uiFrom, dimEnd)) {
        return Backdrop::None;
    }
    backdropDim_ = dim;
    return Backdrop::WithDim;
}

void FrameRenderer::KeepWholeFrame(const FrameDraw& frame, std::size_t dimEnd) {
    const std::size_t count = frame.ui.size() - dimEnd;
    const bool still = AllSame(wholeOver_, frame.ui.data() + dimEnd, count);
    wholeOver_.assign(frame.ui.begin() + static_cast<std::ptrdiff_t>(dimEnd), frame.ui.end());
    if (still && !backdropPixels_.empty() && DirectUsable()) {
        // The window over the dim stood still for a second frame too: the whole game area as
        // it is now is what the next frames show while nothing changes.
        KeepGameArea();
        backdropWhole_ = true;
    }
}

void FrameRenderer::KeepGameArea() {
    SDL_RenderFlush(renderer_);
    const std::size_t w = static_cast<std::size_t>(gameClip_.w);
    backdropPixels_.resize(w * static_cast<std::size_t>(gameClip_.h));
    for (int y = 0; y < gameClip_.h; ++y) {
        std::memcpy(backdropPixels_.data() + static_cast<std::size_t>(y) * w,
                    DirectRow(gameClip_.y + y) + gameClip_.x, w * sizeof(std::uint32_t));
    }
}

bool FrameRenderer::ComposeBackdrop(const FrameDraw& frame, const ScreenLayout& layout, bool world,
                                    std::size_t uiFrom, std::size_t uiTo) {
    backdropComposed_ = false;
    backdropWhole_ = false;
    backdropDim_.reset();
    if (DirectUsable()) {
        // Drawn into the output as any frame is, and kept from there once drawn (Render).
        keepAt_ = uiTo;
        backdropComposed_ = true;
        return true;
    }
    int w = 0;
    int h = 0;
    if (backdrop_ != nullptr && (SDL_QueryTexture(backdrop_, nullptr, nullptr, &w, &h) != 0 ||
                                 w != layout.outputWidth || h != layout.outputHeight)) {
        SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
    }
    if (backdrop_ == nullptr) {
        backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      layout.outputWidth, layout.outputHeight);
        if (backdrop_ == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
        return false;
    }
    composing_ = true;
    DrawLayers(frame, layout, world, uiFrom, uiTo);
    composing_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    backdropComposed_ = true;
    return true;
}

void FrameRenderer::ShowBackdrop(const UiImageDraw* dim, const ScreenLayout& layout) {
    stats_.backdropReused = true;
    if (backdrop_ != nullptr) {
        SDL_RenderCopy(renderer_, backdrop_, &gameClip_, &gameClip_);
        if (dim != nullptr) {
            DrawUiImage(*dim, layout);
        }
        return;
    }
    // The bars cleared before land first.
    SDL_RenderFlush(renderer_);
    const Uint8 a = dim != nullptr ? Channel(dim->color.a) : 0;
    const Blend blend = MakeBlend(dim != nullptr ? dim->color : Color{}, a);
    const std::size_t w = static_cast<std::size_t>(gameClip_.w);
    for (int y = 0; y < gameClip_.h; ++y) {
        const std::uint32_t* from = backdropPixels_.data() + static_cast<std::size_t>(y) * w;
        std::uint32_t* to = DirectRow(gameClip_.y + y) + gameClip_.x;
        if (a == 0) {
            std::memcpy(to, from, w * sizeof(std::uint32_t));
        } else {
            BlendRow(from, to, gameClip_.w, blend);
        }
    }
}

bool FrameRenderer::DirectUsable() const {
    return direct_ != nullptr && direct_->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           !SDL_MUSTLOCK(direct_) && direct_->w >= gameClip_.x + gameClip_.w &&
           direct_->h >= gameClip_.y + gameClip_.h;
}

std::uint32_t* FrameRenderer::DirectRow(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(direct_->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * direct_->pitch);
}

void FrameRenderer::ForgetBackdrop() {
    if (backdrop_ != nullptr) {
        SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
    }
    backdropPixels_ = {};
    backdropKnown_ = false;
    backdropComposed_ = false;
    backdropWhole_ = false;
    backdropDim_.reset();
    lastDim_.reset();
    wholeOver_.clear();
    backdropFrame_.Clear();
}

void FrameRenderer::DrawWorld(const std::vector<SpriteDraw>& sprites, const ViewCamera& camera,
                              const PixelRect& viewport, Color tint) {
    if (sprites.empty()) {
        return;
    }
    const ViewProjector projector(camera, viewport);
    // Higher sorting orders draw above; within an order the farther picture first, then the
    // order the scene listed them in.
    order_.resize(sprites.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const SpriteDraw& sa = sprites[a];
        const SpriteDraw& sb = sprites[b];
        if (sa.sortingOrder != sb.sortingOrder) {
            return sa.sortingOrder < sb.sortingOrder;
        }
        return sa.position.z > sb.position.z;
    });

    SDL_Texture* texture = atlas_.Texture();
    for (std::size_t index : order_) {
        const SpriteDraw& s = sprites[index];
        if (!atlas_.Valid(s.sprite) || s.color.a <= 0.0f) {
            continue;
        }
        const Placed placed = Place(s, projector, gameClip_);
        if (placed.culled) {
            ++stats_.spritesCulled;
        }
        if (!placed.drawn) {
            continue;
        }
        const SDL_Rect& dst = placed.dst;
        const bool flipX = placed.flipX;
        const bool flipY = placed.flipY;
        const float angle = placed.angle;
        const bool turned = placed.turned;
        const SpriteAtlas::Entry& entry = atlas_.Get(s.sprite);
        const Color c = entry.dungeonTint ? Multiply(s.color, tint) : s.color;
        // A picture larger than the game is never worth keeping: only its part on screen
        // is drawn.
        if (pictures_ && !turned && !LargerThanGame(dst)) {
            if (SDL_Texture* pic = pictures_->Sprite(s.sprite, dst.w, dst.h, c, flipX, flipY)) {
                SDL_RenderCopy(renderer_, pic, nullptr, &dst);
                ++stats_.spritesDrawn;
                continue;
            }
        }
        if (turned && pictures_ && DrawTurnedLarge(entry, dst, angle, flipX, flipY, c)) {
            ++stats_.spritesDrawn;
            continue;
        }
        ApplyColour(c, entry.opaque && !turned);
        if (!turned) {
            CopyScaled(entry.source, dst, gameClip_, flipX, flipY);
        } else {
            const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyEx(renderer_, texture, &entry.source, &dst, angle, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
        ++stats_.spritesDrawn;
    }
}

void FrameRenderer::DrawSliced(const SpriteAtlas::Entry& entry, const SDL_Rect& dst,
                               float artScale) {
    const SliceBorder& b = entry.border;
    const SDL_Rect& src = entry.source;
    // Borders keep their art size; a rectangle too small for them shrinks them evenly.
    float scale = artScale;
    if (b.left + b.right > 0) {
        scale = std::min(scale, static_cast<float>(dst.w) / static_cast<float>(b.left + b.right));
    }
    if (b.top + b.bottom > 0) {
        scale = std::min(scale, static_cast<float>(dst.h) / static_cast<float>(b.top + b.bottom));
    }
    const int l = Round(b.left * scale);
    const int r = Round(b.right * scale);
    const int t = Round(b.top * scale);
    const int bo = Round(b.bottom * scale);
    const int sx[4] = {src.x, src.x + b.left, src.x + src.w - b.right, src.x + src.w};
    const int sy[4] = {src.y, src.y + b.top, src.y + src.h - b.bottom, src.y + src.h};
    const int dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const int dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_Rect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) {
                SDL_RenderCopy(renderer_, atlas_.Texture(), &s, &d);
            }
        }
    }
}

void FrameRenderer::DrawRadial(const UiImageDraw& image, const FloatRect& dst) {
    // A fan of triangles from the centre, sweeping fillAmount of a full turn from the origin
    // side; points walk the rectangle's edge so the filled shape is the picture's own.
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    const float cx = dst.x + dst.w * 0.5f;
    const float cy = dst.y + dst.h * 0.5f;
    // Start angles (screen coordinates, y downward, measured from +x clockwise-positive).
    const float starts[4] = {90.0f, 0.0f, 270.0f, 180.0f};  // bottom, right, top, left
    const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
    // With y downward, growing angles turn clockwise on screen.
    const float dir = image.fillClockwise ? 1.0f : -1.0f;
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 72.0f)));

    SDL_Rect src{0, 0, 1, 1};
    SDL_Texture* texture = nullptr;
    if (atlas_.Valid(image.sprite)) {
        src = atlas_.Get(image.sprite).source;
        texture = atlas_.Texture();
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    const float tw = static_cast<float>(atlas_.Width());
    const float th = static_cast<float>(atlas_.Height());
    const SDL_Color colour{Channel(image.color.r), Channel(image.color.g), Channel(image.color.b),
                           Channel(image.color.a)};
    auto vertexAt = [&](float px, float py) {
        SDL_Vertex v;
        v.position = SDL_FPoint{px, py};
        v.color = colour;
        const float u = (px - dst.x) / dst.w;
        const float w = (py - dst.y) / dst.h;
        v.tex_coord = SDL_FPoint{(static_cast<float>(src.x) + u * static_cast<float>(src.w)) / tw,
                                 (static_cast<float>(src.y) + w * static_cast<float>(src.h)) / th};
        return v;
    };
    auto edgePoint = [&](float degrees) {
        const float a = degrees * kPi / 180.0f;
        const float ux = std::cos(a);
        const float uy = std::sin(a);
        const float hx = dst.w * 0.5f;
        const float hy = dst.h * 0.5f;
        const float tx = std::fabs(ux) > 1e-6f ? hx / std::fabs(ux) : 1e9f;
        const float ty = std::fabs(uy) > 1e-6f ? hy / std::fabs(uy) : 1e9f;
        const float t = std::min(tx, ty);
        return std::make_pair(cx + ux * t, cy + uy * t);
    };
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(steps) * 3);
    const float sweep = 360.0f * amount;
    for (int i = 0; i < steps; ++i) {
        const float a0 = start + dir * sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 =
            start + dir * sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        const auto p0 = edgePoint(a0);
        const auto p1 = edgePoint(a1);
        vertices.push_back(vertexAt(cx, cy));
        vertices.push_back(vertexAt(p0.first, p0.second));
        vertices.push_back(vertexAt(p1.first, p1.second));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

namespace {

// One axis of CopyScaled's crop: the source span [s0, s1) whose picture covers the visible
// span [a0, a1) of a destination `dst` long, with a source pixel to spare on each side, and
// where that source span lands.
void CropAxis(int srcLength, int dst, int a0, int a1, bool flip, int& s0, int& s1, float& d0,
              float& d1) {
    if (flip) {
        const int t = dst - a1;
        a1 = dst - a0;
        a0 = t;
    }
    const double perDst = static_cast<double>(srcLength) / static_cast<double>(dst);
    s0 = std::max(0, static_cast<int>(std::floor(a0 * perDst)) - 1);
    s1 = std::min(srcLength, static_cast<int>(std::ceil(a1 * perDst)) + 1);
    d0 = static_cast<float>(s0 / perDst);
    d1 = static_cast<float>(s1 / perDst);
    if (flip) {
        const float t = static_cast<float>(dst) - d1;
        d1 = static_cast<float>(dst) - d0;
        d0 = t;
    }
}

}  // namespace

void FrameRenderer::CopyScaled(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip,
                               bool flipX, bool flipY) {
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const SDL_Rect visible = Intersect(dst, clip);
    const bool reachesOut = visible.w != dst.w || visible.h != dst.h;
    if (!pictures_ || !reachesOut || (src.w == dst.w && src.h == dst.h)) {
        if (flip == 0) {
            SDL_RenderCopy(renderer_, atlas_.Texture(), &src, &dst);
        } else {
            SDL_RenderCopyEx(renderer_, atlas_.Texture(), &src, &dst, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    if (visible.w <= 0 || visible.h <= 0) {
        return;
    }
    // SDL's software renderer scales a picture that reaches past the output's edge whole into
    // a scratch surface first: tens of megabytes for one drawn larger than the screen. Only
    // the part of the source that reaches the clip is drawn.
    int sx0 = 0;
    int sx1 = 0;
    int sy0 = 0;
    int sy1 = 0;
    float dx0 = 0.0f;
    float dx1 = 0.0f;
    float dy0 = 0.0f;
    float dy1 = 0.0f;
    CropAxis(src.w, dst.w, visible.x - dst.x, visible.x + visible.w - dst.x, flipX, sx0, sx1, dx0,
             dx1);
    CropAxis(src.h, dst.h, visible.y - dst.y, visible.y + visible.h - dst.y, flipY, sy0, sy1, dy0,
             dy1);
    const SDL_Rect part{src.x + sx0, src.y + sy0, sx1 - sx0, sy1 - sy0};
    const SDL_FRect to{static_cast<float>(dst.x) + dx0, static_cast<float>(dst.y) + dy0, dx1 - dx0,
                       dy1 - dy0};
    if (part.w <= 0 || part.h <= 0) {
        return;
    }
    SDL_RenderCopyExF(renderer_, atlas_.Texture(), &part, &to, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

bool FrameRenderer::DrawTurnedLarge(const SpriteAtlas::Entry& entry, const SDL_Rect& dst,
                                    float angle, bool flipX, bool flipY, Color color) {
    // SDL's software renderer scales the whole picture, then turns that, into two scratch
    // surfaces of its size: tens of megabytes for a burst drawn larger than the screen. Here
    // only the part on screen is sampled, into one scratch picture the size of the game.
    if (!LargerThanGame(dst) || atlas_.Pixels().empty()) {
        return false;
    }
    const float cx = static_cast<float>(dst.x) + static_cast<float>(dst.w) * 0.5f;
    const float cy = static_cast<float>(dst.y) + static_cast<float>(dst.h) * 0.5f;
    const float w = static_cast<float>(dst.w);
    const float h = static_cast<float>(dst.h);
    const int r = static_cast<int>(std::ceil(std::sqrt(w * w + h * h) * 0.5f));
    const SDL_Rect area =
        Intersect(SDL_Rect{Round(cx) - r, Round(cy) - r, 2 * r, 2 * r}, gameClip_);
    if (area.w <= 0 || area.h <= 0) {
        return true;
    }
    int tw = 0;
    int th = 0;
    if (turnedScratch_ != nullptr &&
        (SDL_QueryTexture(turnedScratch_, nullptr, nullptr, &tw, &th) != 0 || tw < area.w ||
         th < area.h)) {
        SDL_DestroyTexture(turnedScratch_);
        turnedScratch_ = nullptr;
    }
    if (turnedScratch_ == nullptr) {
        turnedScratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, gameClip_.w, gameClip_.h);
        if (turnedScratch_ == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(turnedScratch_, SDL_BLENDMODE_BLEND);
    }
    // Sampled straight into the scratch picture's own pixels.
    const SDL_Rect part{0, 0, area.w, area.h};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turnedScratch_, &part, &locked, &pitch) != 0) {
        return false;
    }
    turnedUsed_ = true;
    const SDL_Rect& src = entry.source;
    const std::vector<Uint32>& atlas = atlas_.Pixels();
    const std::size_t stride = static_cast<std::size_t>(atlas_.Width());
    auto channel = [](Uint32 p, int shift, Uint8 m) {
        return ((((p >> shift) & 0xFFu) * m + 127u) / 255u) << shift;
    };
    const Uint8 mr = Channel(color.r);
    const Uint8 mg = Channel(color.g);
    const Uint8 mb = Channel(color.b);
    const Uint8 ma = Channel(color.a);
    // Each pixel of the area, turned back by the angle into the picture's own box (y grows
    // downward, so a growing angle turns clockwise on screen).
    const float cosA = std::cos(angle * kPi / 180.0f);
    const float sinA = std::sin(angle * kPi / 180.0f);
    for (int y = 0; y < area.h; ++y) {
        const float dy = static_cast<float>(area.y + y) + 0.5f - cy;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) +
                                              static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < area.w; ++x) {
            const float dx = static_cast<float>(area.x + x) + 0.5f - cx;
            const float u = (dx * cosA + dy * sinA) / w + 0.5f;
            const float v = (-dx * sinA + dy * cosA) / h + 0.5f;
            if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) {
                out[x] = 0;
                continue;
            }
            int sx = std::min(static_cast<int>(u * static_cast<float>(src.w)), src.w - 1);
            int sy = std::min(static_cast<int>(v * static_cast<float>(src.h)), src.h - 1);
            sx = src.x + (flipX ? src.w - 1 - sx : sx);
            sy = src.y + (flipY ? src.h - 1 - sy : sy);
            const Uint32 p =
                atlas[static_cast<std::size_t>(sy) * stride + static_cast<std::size_t>(sx)];
            out[x] =
                channel(p, 24, ma) | channel(p, 16, mr) | channel(p, 8, mg) | channel(p, 0, mb);
        }
    }
    SDL_UnlockTexture(turnedScratch_);
    SDL_RenderCopy(renderer_, turnedScratch_, &part, &area);
    return true;
}

void FrameRenderer::DrawUiImage(const UiImageDraw& image, const ScreenLayout& layout) {
    if (image.color.a <= 0.0f || image.rect.width <= 0.0f || image.rect.height <= 0.0f) {
        return;
    }
    ++stats_.uiImages;
    FloatRect dst = CanvasToPixel(layout, image.rect);
    const bool hasSprite = atlas_.Valid(image.sprite);
    if (hasSprite && image.preserveAspect) {
        const SDL_Rect& src = atlas_.Get(image.sprite).source;
        const float sa = static_cast<float>(src.w) / static_cast<float>(src.h);
        if (dst.w / dst.h > sa) {
            const float w = dst.h * sa;
            dst.x += (dst.w - w) * 0.5f;
            dst.w = w;
        } else {
            const float h = dst.w / sa;
            dst.y += (dst.h - h) * 0.5f;
            dst.h = h;
        }
    }
    if (image.fill == UiFill::Radial360) {
        DrawRadial(image, dst);
        return;
    }
    SDL_Rect rect = EdgeRect(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    // Linear fills show part of the picture: clip it to the filled part.
    bool clipped = false;
    SDL_Rect clip = gameClip_;
    if (image.fill == UiFill::Horizontal || image.fill == UiFill::Vertical) {
        const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) {
            return;
        }
        SDL_Rect part = rect;
        if (image.fill == UiFill::Horizontal) {
            part.w = Round(static_cast<float>(rect.w) * amount);
            if (image.fillOrigin == 1) {
                part.x = rect.x + rect.w - part.w;
            }
        } else {
            part.h = Round(static_cast<float>(rect.h) * amount);
            if (image.fillOrigin == 0) {
                part.y = rect.y + rect.h - part.h;
            }
        }
        if (part.w <= 0 || part.h <= 0) {
            return;
        }
        clip = Intersect(part, gameClip_);
        SetClip(clip);
        clipped = true;
    }

    const bool turned = std::fabs(image.rotation) > 0.01f;
    SDL_Texture* ready = nullptr;
    if (pictures_ && !turned && !LargerThanGame(rect)) {
        if (!hasSprite) {
            // Plain rectangles are filled directly, translucent or not: a picture per colour
            // and alpha would cost a new one at every step of a fade.
        } else if (atlas_.Get(image.sprite).border.Any()) {
            ready = pictures_->Sliced(image.sprite, rect.w, rect.h, kUiArtPixel * layout.uiScale,
                                      image.color);
        } else {
            ready = pictures_->Sprite(image.sprite, rect.w, rect.h, image.color, false, false);
        }
    }
    if (ready != nullptr) {
        SDL_RenderCopy(renderer_, ready, nullptr, &rect);
    } else if (!hasSprite) {
        FillPlain(rect, image.color, clip);
    } else {
        const SpriteAtlas::Entry& entry = atlas_.Get(image.sprite);
        ApplyColour(image.color, entry.opaque && !turned);
        if (turned && pictures_ &&
            DrawTurnedLarge(entry, rect, -image.rotation, false, false, image.color)) {
        } else if (turned) {
            SDL_RenderCopyEx(renderer_, atlas_.Texture(), &entry.source, &rect, -image.rotation,
                             nullptr, SDL_FLIP_NONE);
        } else if (entry.border.Any()) {
            DrawSliced(entry, rect, kUiArtPixel * layout.uiScale);
        } else {
            CopyScaled(entry.source, rect, clip, false, false);
        }
    }
    if (clipped) {
        SetClip(gameClip_);
    }
}

void FrameRenderer::FillPlain(const SDL_Rect& rect, Color color, const SDL_Rect& clip) {
    const Uint8 a = Channel(color.a);
    SDL_Rect area = Intersect(rect, clip);
    if (area.w <= 0 || area.h <= 0 || a == 0) {
        return;
    }
    const bool direct = !composing_ && a < 255 && DirectUsable();
    if (!direct) {
        SDL_SetRenderDrawBlendMode(renderer_, a >= 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), a);
        SDL_RenderFillRect(renderer_, &area);
        return;
    }
    const SDL_Rect whole{0, 0, direct_->w, direct_->h};
    area = Intersect(area, whole);
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    // Everything queued so far lands in the pixels before the fill goes over them.
    SDL_RenderFlush(renderer_);
    const Blend blend = MakeBlend(color, a);
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint32_t* row = DirectRow(y) + area.x;
        BlendRow(row, row, area.w, blend);
    }
}

PlacedText PlaceUiText(TextCache& texts, const UiTextDraw& text, const ScreenLayout& layout) {
    PlacedText placed;
    placed.box = CanvasToPixel(layout, text.rect);
    TextRequest& request = placed.request;
    request.font = text.font;
    request.pixelSize = std::max(1, Round(text.fontSize * layout.uiScale));
    request.color = text.color;
    request.text = text.text;
    request.wrapWidth = text.wrap ? std::max(1, Round(placed.box.w)) : 0;
    request.alignment = static_cast<int>(text.align) % 3;
    request.effect = text.effect;
    request.effectColor = text.effectColor;
    if (text.fit) {
        request.pixelSize = texts.FitPixelSize(request, Round(placed.box.w), Round(placed.box.h));
    }
    return placed;
}

void FrameRenderer::DrawUiText(const UiTextDraw& text, const ScreenLayout& layout) {
    if (text.text.empty() || text.color.a <= 0.0f) {
        return;
    }
    const int column = static_cast<int>(text.align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(text.align) / 3;     // 0 upper, 1 middle, 2 lower
    const PlacedText placed = PlaceUiText(texts_, text, layout);
    const FloatRect& box = placed.box;
    const TextRequest& request = placed.request;
    const TextImage* image = texts_.Get(request);
    if (image == nullptr) {
        return;
    }
    ++stats_.texts;
    const float w = static_cast<float>(image->width);
    const float h = static_cast<float>(image->height);
    const float pad = static_cast<float>(image->padding);
    float x = box.x - pad;
    if (column == 1) {
        x = box.x + (box.w - w) * 0.5f;
    } else if (column == 2) {
        x = box.x + box.w - w + pad;
    }
    float y = box.y - pad;
    if (row == 1) {
        y = box.y + (box.h - h) * 0.5f;
    } else if (row == 2) {
        y = box.y + box.h - h + pad;
    }
    const SDL_Rect dst{Round(x), Round(y), image->width, image->height};
    SDL_SetTextureAlphaMod(image->texture, Channel(text.color.a));
    SDL_RenderCopy(renderer_, image->texture, nullptr, &dst);
}

}  // namespace Vostrel::Front
