/*
 * Packs sprite images into one ARGB pixel buffer, uploads it as a single SDL texture and finds
 * sprites in it by name. A sprite's id is its position in the list given to Build, which is also
 * its index in entries_. Aliases and variants are turned into such ids when they are added, so
 * both are set after Build, and again after another Build.
 */
#include "Atlas.h"

#include <algorithm>
#include <numeric>

namespace Vostrel::Front {

SpriteAtlas::~SpriteAtlas() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

bool SpriteAtlas::Build(SDL_Renderer* renderer, const std::vector<SpriteImage>& images,
                        std::string& error) {
    entries_.clear();
    byName_.clear();
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }

    // Shelf packing, tallest first, one pixel of gap so no sample can bleed into a neighbour.
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so images of equal height keep their list order and the same list gives the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return images[a].height > images[b].height;
    });
    const int kGap = 1;
    width_ = 512;
    std::vector<SDL_Rect> placed(images.size());
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (std::size_t i : order) {
        const SpriteImage& img = images[i];
        // An over-wide image widens the whole atlas: 600 pixels give a width of 601. Rectangles
        // placed earlier stay valid, because the pixel buffer is filled after the final width is
        // known.
        if (img.width + kGap > width_) {
            width_ = img.width + kGap;
        }
        // At x 500 an image 16 wide would need 517 with its gap, past 512, so it opens a new shelf
        // below.
        if (x + img.width + kGap > width_) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        placed[i] = SDL_Rect{x, y, img.width, img.height};
        x += img.width + kGap;
        shelf = std::max(shelf, img.height + kGap);
    }
    // At least one row, so an empty list still asks for a texture of valid size.
    height_ = std::max(1, y + shelf);

    std::vector<Uint32> argb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                             0u);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const SpriteImage& img = images[i];
        const SDL_Rect& r = placed[i];
        for (int py = 0; py < img.height; ++py) {
            for (int px = 0; px < img.width; ++px) {
                const Rgba c = img.At(px, py);
                const Uint32 v = (Uint32{AlphaOf(c)} << 24) | (Uint32{RedOf(c)} << 16) |
                                 (Uint32{GreenOf(c)} << 8) | Uint32{BlueOf(c)};
                argb[static_cast<std::size_t>((r.y + py) * width_ + r.x + px)] = v;
            }
        }
        Entry e;
        e.name = img.name;
        e.source = r;
        e.border = img.border;
        e.dungeonTint = img.dungeonTint;
        e.opaque = img.opaque;
        // Of two images with one name the first keeps it; the second is reachable by id.
        byName_.emplace(img.name, static_cast<SpriteId>(entries_.size()));
        entries_.push_back(std::move(e));
    }

    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 width_, height_);
    if (texture_ == nullptr) {
        error = std::string("cannot create the sprite atlas texture: ") + SDL_GetError();
        return false;
    }
    // The pitch is in bytes, four to a pixel.
    SDL_UpdateTexture(texture_, nullptr, argb.data(), width_ * 4);
    pixels_ = std::move(argb);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    return true;
}

bool SpriteAtlas::AddAlias(const std::string& alias, std::string_view sprite) {
    const SpriteId id = Find(sprite);
    if (id == kNoSprite) {
        return false;
    }
    // An alias equal to an existing name takes that name over.
    byName_[alias] = id;
    return true;
}

SpriteId SpriteAtlas::FindVariant(std::string_view name, std::uint32_t pick) const {
    const auto it = variants_.find(name);
    if (it == variants_.end() || it->second.empty()) {
        return Find(name);
    }
    // With three variants, a pick of 7 gives index 1.
    return it->second[pick % it->second.size()];
}

void SpriteAtlas::SetVariants(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& variants) {
    variants_.clear();
    for (const auto& [key, sprites] : variants) {
        std::vector<SpriteId> ids;
        for (const std::string& sprite : sprites) {
            if (const SpriteId id = Find(sprite); id != kNoSprite) {
                ids.push_back(id);
            }
        }
        // Stored even when empty; FindVariant then falls back to Find.
        variants_[key] = std::move(ids);
    }
}

SpriteId SpriteAtlas::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? kNoSprite : it->second;
}

}  // namespace Vostrel::Front
