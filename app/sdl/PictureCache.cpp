/*
 * Builds ready-to-copy textures from the atlas pixels on the CPU and keeps them under a key of
 * sprite, size, colour and layout. Sprite and Sliced follow the same path: Find returns a kept
 * picture, SeenBefore decides whether a missing one is worth making, and Store uploads it and
 * trims the cache. A null result means the caller has to draw from the atlas itself. EndFrame must
 * run once after each drawn frame, because its counter is the clock for every age and for what may
 * be freed.
 */
#include "PictureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vostrel::Front {

namespace {

std::uint32_t PackColour(Color c) {
    auto ch = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Alpha goes into the top byte, matching the ARGB8888 pixels Modulate multiplies. Opaque white
    // packs to 0xFFFFFFFF, the value on which Modulate returns early.
    return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// ARGB pixel times an ARGB colour, channel by channel.
Uint32 Modulate(Uint32 p, std::uint32_t c) {
    if (c == 0xFFFFFFFFu) {
        return p;
    }
    auto mul = [](Uint32 a, Uint32 b) { return (a * b + 127) / 255; };
    const Uint32 a = mul(p >> 24, c >> 24);
    const Uint32 r = mul((p >> 16) & 0xFF, (c >> 16) & 0xFF);
    const Uint32 g = mul((p >> 8) & 0xFF, (c >> 8) & 0xFF);
    const Uint32 b = mul(p & 0xFF, c & 0xFF);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Which source column (or row) each destination one samples for a nine-slice axis: the two
// borders keep their size (scaled by `scale`), the middle stretches.
std::vector<int> SliceMap(int dst, int srcStart, int srcLength, int border0, int border1,
                          float scale) {
    std::vector<int> map(static_cast<std::size_t>(std::max(dst, 0)));
    float s = scale;
    if (border0 + border1 > 0) {
        // Borders that would not fit are shrunk to fill the length exactly: borders of 8 and 8 at
        // scale 2 need 32 pixels, so for a length of 10 the scale drops to 0.625 and each gets 5,
        // leaving no middle.
        s = std::min(s, static_cast<float>(dst) / static_cast<float>(border0 + border1));
    }
    const int d0 = static_cast<int>(std::lround(border0 * s));
    const int d1 = static_cast<int>(std::lround(border1 * s));
    const int middleDst = dst - d0 - d1;
    const int middleSrc = srcLength - border0 - border1;
    for (int i = 0; i < dst; ++i) {
        int src = 0;
        if (i < d0) {
            src = d0 > 0 ? i * border0 / d0 : 0;
        } else if (i >= dst - d1) {
            src = srcLength - border1 + (d1 > 0 ? (i - (dst - d1)) * border1 / d1 : 0);
        } else {
            // With 12 source pixels, borders of 4 and 4, scale 1 and a length of 20, the middle
            // spreads 4 source pixels over 12: i = 7 gives 4 + 3 * 4 / 12 = 5.
            src = border0 + (middleDst > 0 ? (i - d0) * middleSrc / middleDst : 0);
        }
        map[static_cast<std::size_t>(i)] = srcStart + std::clamp(src, 0, srcLength - 1);
    }
    return map;
}

}  // namespace

std::size_t PictureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = static_cast<std::size_t>(k.sprite) * 1000003u;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.kind));
    mix(static_cast<std::size_t>(k.w));
    mix(static_cast<std::size_t>(k.h));
    mix(k.rgba);
    mix(static_cast<std::size_t>(k.extra));
    return h;
}

PictureCache::PictureCache(SDL_Renderer* renderer, const SpriteAtlas& atlas)
    : renderer_(renderer), atlas_(atlas) {}

// The cache owns its textures, so it has to be destroyed before the renderer that made them.
PictureCache::~PictureCache() {
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* PictureCache::Find(const Key& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return nullptr;
    }
    // This stamp also protects the texture: Store frees nothing used on the current frame, so
    // pointers handed out earlier in the frame stay valid.
    it->second.lastUsed = frame_;
    return it->second.texture;
}

bool PictureCache::SeenBefore(const Key& key) {
    if (freedEarly_.erase(key) > 0) {
        return true;
    }
    const auto [it, first] = sightings_.emplace(key, frame_);
    if (first) {
        return false;
    }
    // The note has served once the picture is about to be made. Frames are not compared, so a
    // second request within the same frame counts too. If Store then fails, the next request
    // starts over as a first sighting.
    sightings_.erase(it);
    return true;
}

void PictureCache::FreeOldest(std::uint64_t keepFrom) {
    while (bytes_ > kMaxBytes && !entries_.empty()) {
        auto oldest = std::min_element(
            entries_.begin(), entries_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        if (oldest->second.lastUsed >= keepFrom) {
            break;  // all of them on the frame drawn: made anew next frame otherwise
        }
        bytes_ -= oldest->second.bytes;
        SDL_DestroyTexture(oldest->second.texture);
        freedEarly_[oldest->first] = oldest->second.lastUsed;
        entries_.erase(oldest);
    }
}

SDL_Texture* PictureCache::Store(const Key& key, std::vector<Uint32>& pixels, int w, int h) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    // Tested after the colour is multiplied in, so a translucent tint turns blending on even for
    // opaque art.
    const bool opaque =
        std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xFF; });
    // Opaque pictures are copied without blending, the fastest copy there is.
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Entry e;
    e.texture = t;
    e.bytes = pixels.size() * 4;
    e.lastUsed = frame_;
    bytes_ += e.bytes;
    ++made_;
    entries_.emplace(key, e);
    // A new screen's pictures take the place of the last one's as they are made, rather
    // than both being held until the frame ends.
    FreeOldest(frame_);
    return t;
}

SDL_Texture* PictureCache::Sprite(SpriteId sprite, int w, int h, Color color, bool flipX,
                                  bool flipY) {
    if (!atlas_.Valid(sprite) || w <= 0 || h <= 0 || w * h > kMaxPixels) {
        return nullptr;
    }
    // The leading 1 keeps these keys apart from those of Sliced, which use 2 and put a scale in
    // the last field. Here that field holds the mirroring: 1 for x, 2 for y, 3 for both.
    const Key key{1, sprite, w, h, PackColour(color), (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    if (SDL_Texture* t = Find(key)) {
        return t;
    }
    if (!SeenBefore(key)) {
        return nullptr;
    }
    const SDL_Rect& src = atlas_.Get(sprite).source;
    const std::vector<Uint32>& atlas = atlas_.Pixels();
    const int stride = atlas_.Width();
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const int dy = flipY ? h - 1 - y : y;
        // Integer division picks the nearest source row at or above: 16 rows drawn at 40 map row
        // 39 to 39 * 16 / 40 = 15, so the index stays inside the sprite.
        const int sy = src.y + dy * src.h / h;
        for (int x = 0; x < w; ++x) {
            const int dx = flipX ? w - 1 - x : x;
            const int sx = src.x + dx * src.w / w;
            pixels[static_cast<std::size_t>(y * w + x)] =
                Modulate(atlas[static_cast<std::size_t>(sy * stride + sx)], key.rgba);
        }
    }
    return Store(key, pixels, w, h);
}

SDL_Texture* PictureCache::Sliced(SpriteId sprite, int w, int h, float artScale, Color color) {
    if (!atlas_.Valid(sprite) || w <= 0 || h <= 0 || w * h > kMaxPixels) {
        return nullptr;
    }
    const Key key{
        2, sprite, w, h, PackColour(color), static_cast<int>(std::lround(artScale * 256.0f))};
    if (SDL_Texture* t = Find(key)) {
        return t;
    }
    if (!SeenBefore(key)) {
        return nullptr;
    }
    const SpriteAtlas::Entry& e = atlas_.Get(sprite);
    const SDL_Rect& src = e.source;
    const std::vector<int> mx = SliceMap(w, src.x, src.w, e.border.left, e.border.right, artScale);
    const std::vector<int> my = SliceMap(h, src.y, src.h, e.border.top, e.border.bottom, artScale);
    const std::vector<Uint32>& atlas = atlas_.Pixels();
    const int stride = atlas_.Width();
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(my[static_cast<std::size_t>(y)] * stride);
        for (int x = 0; x < w; ++x) {
            pixels[static_cast<std::size_t>(y * w + x)] = Modulate(
                atlas[row + static_cast<std::size_t>(mx[static_cast<std::size_t>(x)])], key.rgba);
        }
    }
    return Store(key, pixels, w, h);
}

void PictureCache::EndFrame() {
    // Counting up first gives things used on the frame just drawn an age of 1. A request first
    // seen on frame 10 is forgotten at the end of frame 12, when its age reaches 3.
    ++frame_;
    std::erase_if(sightings_,
                  [this](const auto& s) { return frame_ - s.second > kMaxSightingFrames; });
    std::erase_if(freedEarly_,
                  [this](const auto& f) { return frame_ - f.second > kMaxIdleFrames; });
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kMaxIdleFrames) {
            bytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // The frame just drawn is now frame_ - 1. If its pictures alone exceed the budget they all
    // stay, and the cache remains over it.
    FreeOldest(frame_ - 1);
}

}  // namespace Vostrel::Front
