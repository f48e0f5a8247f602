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

// How a text lays out, in pixels, without drawing it.
struct TextMetrics {
    int width = 0;   // the widest line
    int height = 0;  // from the first line's top to the last line's lowest letter
    int lines = 0;
    // A word (not a CJK character) had to be broken across lines.
    bool brokeWord = false;

    // Within a box of that size (a height of 0 or less: any height), no word broken.
    bool FitsIn(int boxWidth, int boxHeight) const;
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
    // Ages the entries; those unused for kMaxIdleFrames frames are freed, and the longest
    // unused go first while the pictures hold more than kMaxBytes (never one the frame just
    // drawn used: a screen of texts larger than that is not rendered anew every frame).
    void EndFrame();

    // The text laid out as Get would draw it (wrapped at the request's wrap width).
    TextMetrics Measure(const TextRequest& request);
    // The pixel size the text is drawn at inside a box: the asked size when it fits, else the
    // largest smaller one at which it fits without a word broken (wrapped at the box's width
    // when the request wraps), but no smaller than kSmallestFit of the asked size. Every
    // label of every language fits its box this one way, instead of each label being sized
    // for the longest language by hand.
    int FitPixelSize(const TextRequest& request, int boxWidth, int boxHeight);
    // The smallest share of its size a text is shrunk to.
    static constexpr float kSmallestFit = 0.5f;

    std::size_t Size() const { return entries_.size(); }
    // The bytes of the pictures kept.
    std::size_t Bytes() const { return bytes_; }
    // Texts rendered (not found in the cache) since the cache was made.
    std::uint64_t RenderCount() const { return renders_; }

    static constexpr std::uint64_t kMaxIdleFrames = 240;
    // A menu's pages and a run's windows come and go within seconds; what they leave behind
    // is not kept past this.
    static constexpr std::size_t kMaxBytes = 3u << 20;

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
    struct FitKey {
        Key key;
        int boxWidth = 0;
        int boxHeight = 0;
        bool operator==(const FitKey&) const = default;
    };
    struct FitKeyHash {
        std::size_t operator()(const FitKey& k) const;
    };
    struct FitEntry {
        int pixelSize = 0;
        std::uint64_t lastUsed = 0;
    };
    using EntryMap = std::unordered_map<Key, Entry, KeyHash>;
    EntryMap::iterator Drop(EntryMap::iterator it);
    // Frees the longest unused pictures while over the budget, none used since `keepFrom`.
    void FreeOldest(std::uint64_t keepFrom);
    Key MakeKey(const TextRequest& request);
    // Draws the text; with `metrics`, only lays it out and fills them in.
    TextImage Render(const Key& key, TextMetrics* metrics = nullptr);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<FitKey, FitEntry, FitKeyHash> fits_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
    std::size_t bytes_ = 0;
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
