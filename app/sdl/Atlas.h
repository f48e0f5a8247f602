#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DrawList.h"
#include "platform/SpriteSheet.h"

namespace Vostrel::Front {

// Every sprite packed into one texture, so a frame draws from a single texture whatever
// it shows. Scaled with nearest-neighbour sampling: pixel art must never blur.
class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        SDL_Rect source{};  // in the atlas texture
        SliceBorder border;
        bool dungeonTint = false;
        bool opaque = false;
    };

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Packs the images and uploads them to `renderer`. False (with a message) when the
    // texture cannot be made.
    bool Build(SDL_Renderer* renderer, const std::vector<SpriteImage>& images, std::string& error);

    // Another name for a sprite already in the atlas; false when the sprite is not there.
    bool AddAlias(const std::string& alias, std::string_view sprite);
    // The sprite of that name (or alias), or kNoSprite.
    SpriteId Find(std::string_view name) const;
    // A key with variants (see SpriteSheetResult::variants) picks one by `pick` (a hash of
    // where it is drawn); any other name is Find.
    SpriteId FindVariant(std::string_view name, std::uint32_t pick) const;
    // The variants of the sheets; sprites that are not in the atlas are left out.
    void SetVariants(const std::vector<std::pair<std::string, std::vector<std::string>>>& variants);
    const Entry& Get(SpriteId id) const { return entries_[static_cast<std::size_t>(id)]; }
    bool Valid(SpriteId id) const {
        return id >= 0 && static_cast<std::size_t>(id) < entries_.size();
    }
    std::size_t Count() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    SDL_Texture* Texture() const { return texture_; }
    // The atlas's pixels as ARGB8888, rows of Width() pixels: the software renderer scales
    // pictures from these itself (see FrameRenderer).
    const std::vector<Uint32>& Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, SpriteId, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::string, std::vector<SpriteId>, StringHash, std::equal_to<>> variants_;
    SDL_Texture* texture_ = nullptr;
    std::vector<Uint32> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Vostrel::Front
