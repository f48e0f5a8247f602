#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "DrawList.h"
#include "Fonts.h"

namespace Vostrel::Front {

// How a text is to look, in output pixels. Two equal requests give the same picture, so the
// cache can hand out the texture it made before.
struct TextRequest {
    FontRef font;
    int pixelSize = 16;
    Color color = Color::White();  // alpha is applied when drawing, not baked in
    std::string text;
    int wrapWidth = 0;  // pixels; 0 for no wrapping
    int alignment = 0;  // lines inside the block: 0 left, 1 centre, 2 right
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Black();
};

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // The effect's margin around the letters: the block's text starts this far in.
    int padding = 0;
};

// Renders texts with SDL_ttf and keeps them: a frame that shows the same strings as the one
// before renders nothing. Entries not used for a while are dropped.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture of the text, or null for an empty text (or when no font opens).
    const TextImage* Get(const TextRequest& request);
    // Ages the entries; those unused for kMaxIdleFrames frames are freed.
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }
    // Texts rendered (not found in the cache) since the cache was made.
    std::uint64_t RenderCount() const { return renders_; }

    static constexpr std::uint64_t kMaxIdleFrames = 240;

private:
    struct Key {
        int face = 0;
        int pixelSize = 0;
        std::uint32_t rgb = 0;
        std::string text;
        int wrapWidth = 0;
        int alignment = 0;
        int effect = 0;
        std::uint32_t effectRgb = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        TextImage image;
        std::uint64_t lastUsed = 0;
    };
    TextImage Render(const Key& key);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
};

// Rich-text and line-breaking helpers, exposed for tests.
namespace TextLayout {

struct StyledChar {
    char32_t codepoint = 0;
    std::uint32_t rgb = 0;
};
// Decodes UTF-8 and applies <color=#rrggbb> / <color=name> ... </color>; <b>, <i>, <size=..>
// and their closing tags are dropped; <br> is a line break. Anything else is literal text.
std::vector<StyledChar> ParseRichText(const std::string& utf8, std::uint32_t baseRgb);
// Whether a line may break before this character (CJK ideographs and kana).
bool BreaksAround(char32_t c);
// Characters that must not begin a line (closing punctuation).
bool NoLineStart(char32_t c);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace TextLayout

}  // namespace Vostrel::Front
