#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "Atlas.h"
#include "DrawList.h"

namespace Vostrel::Front {

// Pictures scaled, coloured and composed ahead of drawing, for SDL's software renderer:
// there a plain copy of a picture at its own size is several times faster than a copy that
// scales it, blends a colour into it or fades it. A frame of the game shows the same few
// pictures at the same few sizes frame after frame (every dirt cube of a dungeon at one size
// and tint), so each is made once and copied as it is; entries unused for a while are freed.
// A picture is made the second time it is asked for: a size an animation passes through for
// one frame (a pop-up scaling in, a cube bursting) is drawn from the atlas and never kept.
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const SpriteAtlas& atlas);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A sprite scaled to w x h (nearest neighbour), multiplied by `color`, mirrored as asked.
    SDL_Texture* Sprite(SpriteId sprite, int w, int h, Color color, bool flipX, bool flipY);
    // A nine-slice sprite laid out at w x h with its borders at `artScale` pixels per art pixel.
    SDL_Texture* Sliced(SpriteId sprite, int w, int h, float artScale, Color color);

    // Ages the entries; unused ones are freed after kMaxIdleFrames frames, and the oldest go
    // first when the cache holds more than kMaxBytes (never one the frame just drawn used).
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }
    std::size_t Bytes() const { return bytes_; }
    std::uint64_t MadeCount() const { return made_; }

    static constexpr std::uint64_t kMaxIdleFrames = 60;
    static constexpr std::size_t kMaxBytes = 6u << 20;
    // How long a request asked for once is remembered, waiting for a second one.
    static constexpr std::uint64_t kMaxSightingFrames = 2;
    // Larger pictures are not worth keeping; the caller draws them directly.
    static constexpr int kMaxPixels = 4 << 20;

private:
    struct Key {
        int kind = 0;
        int sprite = -1;
        int w = 0;
        int h = 0;
        std::uint32_t rgba = 0;
        int extra = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Find(const Key& key);
    // True when the key was asked for before (so its picture is worth making), or its
    // picture was made and freed for the budget only; else notes it.
    bool SeenBefore(const Key& key);
    SDL_Texture* Store(const Key& key, std::vector<Uint32>& pixels, int w, int h);
    // Frees the longest unused entries while over the budget, none used since `keepFrom`.
    void FreeOldest(std::uint64_t keepFrom);

    SDL_Renderer* renderer_;
    const SpriteAtlas& atlas_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, std::uint64_t, KeyHash> sightings_;  // frame of the first request
    // Pictures freed for the budget before their time, with the frame they were last used on:
    // one asked for again is made at once, so it looks as it would have had it been kept.
    std::unordered_map<Key, std::uint64_t, KeyHash> freedEarly_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t made_ = 0;
};

}  // namespace Vostrel::Front
