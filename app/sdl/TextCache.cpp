/*
 * Turns strings with simple colour tags into SDL textures and keeps them between frames, so a
 * repeated request costs one lookup. Get reduces a request to a key, and on a miss Render parses
 * the tags, picks a face per character, splits the text into lines and blends the letters onto a
 * surface that becomes the texture. Measure runs the same layout but stops before drawing, and
 * FitPixelSize searches over Measure and remembers its answers in a second map. Both maps stamp
 * entries with a frame counter that EndFrame advances, so ageing depends on EndFrame being called
 * once per frame.
 */
#include "TextCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace Vostrel::Front {

namespace TextLayout {

// The value's range picks the sequence length, and each following byte carries six bits under a
// 0x80 marker. U+00E9, for example, becomes 0xC0 | 3 = 0xC3 and then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

// The lead byte tells how many continuation bytes follow. Malformed input never fails the call: it
// leaves U+FFFD in the result. Every code point takes at least one byte, so reserving the byte
// count is enough for the whole result.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The sequence's last byte would sit at i + extra. When that is past the end, one
        // replacement character stands for the remainder and decoding stops, so the loop below
        // never reads outside the string.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                good = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        if (!good) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the byte that cut the sequence short is decoded on
            // its own: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The match is exact and the table is lower case, so the caller lowers the name first. On a miss
// rgb keeps its old value.
bool NamedColour(std::string_view name, std::uint32_t& rgb) {
    struct Named {
        std::string_view name;
        std::uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"white", 0xFFFFFF}, {"black", 0x000000},   {"red", 0xFF4A3D},    {"green", 0x5BE35B},
        {"blue", 0x5AA0FF},  {"yellow", 0xFFE14A},  {"orange", 0xFF9A2E}, {"purple", 0xB57BFF},
        {"cyan", 0x4AE3E3},  {"magenta", 0xFF5AD8}, {"grey", 0x9A9AA6},   {"gray", 0x9A9AA6},
        {"lime", 0xB6FF4A},  {"brown", 0xB07A45},
    };
    for (const Named& n : kNames) {
        if (n.name == name) {
            rgb = n.rgb;
            return true;
        }
    }
    return false;
}

// Takes seven or nine characters and reads digits 1 to 6, four bits each, so "#FF8000" builds up
// to 0xFF8000. Index 0 is not looked at here, because the caller has already matched the '#'. The
// last two characters of the longer form are not read: alpha is no part of a letter's colour. rgb
// is written only on success.
bool ParseHexColour(std::string_view s, std::uint32_t& rgb) {
    if (s.size() != 7 && s.size() != 9) {
        return false;
    }
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = s[i];
        int d = -1;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        }
        if (d < 0) {
            return false;
        }
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    rgb = v;
    return true;
}

}  // namespace

// Works on code points instead of bytes, so each result element is one character with the colour
// in force at that point. The result can be empty for a non-empty string, for instance when it
// holds nothing but tags, and Render checks for that.
std::vector<StyledChar> ParseRichText(const std::string& utf8, std::uint32_t baseRgb) {
    const std::vector<char32_t> cps = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    // A stack, so nested colours return to the one around them: after red then blue, one </color>
    // gives red again. The base colour at the bottom is never popped, which keeps back() valid
    // even after a stray closing tag.
    std::vector<std::uint32_t> colours{baseRgb};
    std::size_t i = 0;
    while (i < cps.size()) {
        if (cps[i] == '<') {
            std::size_t j = i + 1;
            // The search for '>' gives up after 39 characters of tag text, which bounds the work
            // for each '<'. It also stops at another '<', so in "a < b<br>" the first sign stays
            // text and the <br> is still found.
            while (j < cps.size() && cps[j] != '>' && cps[j] != '<' && j - i < 40) {
                ++j;
            }
            if (j < cps.size() && cps[j] == '>') {
                std::string tag;
                for (std::size_t k = i + 1; k < j; ++k) {
                    AppendUtf8(tag, cps[k]);
                }
                std::string lower = tag;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                bool known = true;
                if (lower.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    // The length check keeps a lone quote from counting as both the opening and
                    // the closing one.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                        value = value.substr(1, value.size() - 2);
                    }
                    std::uint32_t rgb = 0;
                    std::string lowerValue = value;
                    std::transform(
                        lowerValue.begin(), lowerValue.end(), lowerValue.begin(),
                        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                    // Hex digits are read from the value as written, since the parser takes both
                    // cases, while names need the lowered copy. If neither matches, the tag counts
                    // as unknown and shows up as text.
                    if ((value.size() >= 1 && value[0] == '#' && ParseHexColour(value, rgb)) ||
                        NamedColour(lowerValue, rgb)) {
                        colours.push_back(rgb);
                    } else {
                        known = false;
                    }
                } else if (lower == "/color") {
                    if (colours.size() > 1) {
                        colours.pop_back();
                    }
                } else if (lower == "br") {
                    out.push_back({U'\n', colours.back()});
                } else if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i" ||
                           lower == "/size" || lower.rfind("size=", 0) == 0) {
                    // Weight, slant and size changes are not drawn; the words still are.
                } else {
                    known = false;
                }
                // A known tag is skipped whole. For an unknown one, control falls through and
                // emits only the '<'; the rest of the tag follows as ordinary characters in later
                // rounds.
                if (known) {
                    i = j + 1;
                    continue;
                }
            }
        }
        // Carriage returns are dropped so that "\r\n" makes one line break, not a break plus a
        // stray character.
        if (cps[i] != '\r') {
            out.push_back({cps[i], colours.back()});
        }
        ++i;
    }
    return out;
}

// Hangul syllables (from U+AC00) lie outside these ranges, so Korean text wraps at its spaces like
// Latin text and counts as words when one has to be broken.
bool BreaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals
           (c >= 0x3040 && c <= 0x30FF) ||  // kana
           (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0x3000 && c <= 0x303F) ||  // CJK punctuation
           (c >= 0xFF01 && c <= 0xFF60);    // full-width forms
}

// Besides closing punctuation this holds small kana and the long vowel mark, which also stay with
// the character before them. The ASCII signs are listed because they can directly follow a CJK
// character, where a break would otherwise be allowed.
bool NoLineStart(char32_t c) {
    static constexpr char32_t kClosers[] = {
        U'、', U'。', U'，', U'．', U'！', U'？', U'）', U'」', U'』', U'】', U'〕', U'…', U'ー',
        U'ッ', U'っ', U'ゃ', U'ゅ', U'ょ', U',',  U'.',  U'!',  U'?',  U')',  U':',  U';'};
    return std::find(std::begin(kClosers), std::end(kClosers), c) != std::end(kClosers);
}

}  // namespace TextLayout

namespace {

// Channels are clamped and rounded, so 0.5 becomes 127.5 and then 128. Alpha is left out: requests
// that differ only in opacity share one picture.
std::uint32_t Rgb24(const Color& c) {
    auto ch = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// Straight-alpha "over" of an ARGB8888 surface onto another, so letters and their outlines
// compose without the dark fringes that blending onto a transparent surface would leave.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    SDL_Surface* conv = src;
    // The loop reads whole 32-bit pixels, so any other format is converted first. If the
    // conversion fails, nothing is blended. The destination must already be ARGB8888 and locked by
    // the caller.
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (conv == nullptr) {
            return;
        }
    }
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        const int ty = y + dy;
        // Rows and columns outside the destination are skipped, so a negative or too large offset
        // clips the source instead of writing out of bounds.
        if (ty < 0 || ty >= dst->h) {
            continue;
        }
        const auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) +
                                                           y * conv->pitch);
        auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < conv->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w) {
                continue;
            }
            const Uint32 s = srow[x];
            const Uint32 sa = s >> 24;
            if (sa == 0) {
                continue;
            }
            const Uint32 d = drow[tx];
            const Uint32 da = d >> 24;
            // An opaque source pixel hides what is below, and an empty destination pixel has no
            // colour worth mixing in, so both cases copy the source as it is.
            if (sa == 255 || da == 0) {
                drow[tx] = s;
                continue;
            }
            // out = s + d * (1 - sa), colours weighted by their alphas.
            const Uint32 inv = 255 - sa;
            // The + 127 rounds to nearest. With sa = 128 over da = 255, inv is 127 and oa is 128 +
            // 32512 / 255 = 255. oa is at least sa, which is not zero here, so the division in mix
            // is defined.
            const Uint32 oa = sa + (da * inv + 127) / 255;
            auto mix = [&](int shift) {
                const Uint32 sc = (s >> shift) & 0xFF;
                const Uint32 dc = (d >> shift) & 0xFF;
                // Each colour is weighted by its alpha and divided by the result's alpha. White at
                // 128 over opaque black gives (8323200 + 32385) / 65025 = 128.
                const Uint32 num = sc * sa * 255 + dc * da * inv;
                return std::min<Uint32>(255, (num + oa * 127) / (oa * 255));
            };
            drow[tx] = (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
    SDL_UnlockSurface(conv);
    if (conv != src) {
        SDL_FreeSurface(conv);
    }
}

// A run of characters on one line that share face and colour, drawn with a single SDL_ttf call. x
// counts from the start of the line, before alignment and padding are added.
struct Piece {
    std::string utf8;
    int face = 0;
    std::uint32_t rgb = 0;
    int x = 0;
    int width = 0;
};

}  // namespace

// Builds on the text key's hash and stirs in the box, so one label fitted into several boxes
// spreads over different buckets.
std::size_t TextCache::FitKeyHash::operator()(const FitKey& k) const {
    std::size_t h = KeyHash{}(k.key);
    h ^= static_cast<std::size_t>(k.boxWidth) * 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.boxHeight) + 0x7f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// Key's equality compares every field, and each field is mixed in here too. Equal keys must keep
// hashing equally, so nothing may be added here that equality ignores.
std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.face));
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(k.rgb);
    mix(static_cast<std::size_t>(k.wrapWidth));
    mix(static_cast<std::size_t>(k.alignment));
    mix(static_cast<std::size_t>(k.effect));
    mix(k.effectRgb);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

namespace {

// Four bytes per pixel, so a 200 by 50 picture counts as 40000. An entry without a texture counts
// as nothing, whatever its size fields say. Get adds this amount and Drop takes it off again, so
// an entry's image must not change in between.
std::size_t ImageBytes(const TextImage& image) {
    return image.texture == nullptr
               ? 0
               : static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

// The size has to be taken off while the entry still exists. Returns the iterator after the erased
// one, so that EndFrame can drop entries while walking the map.
TextCache::EntryMap::iterator TextCache::Drop(EntryMap::iterator it) {
    bytes_ -= ImageBytes(it->second.image);
    if (it->second.image.texture != nullptr) {
        SDL_DestroyTexture(it->second.image.texture);
    }
    return entries_.erase(it);
}

// Each round scans the whole map for the smallest stamp. Once that one is at or past keepFrom, so
// are all the others, and the total may then stay above the budget. An entry without a texture can
// be dropped on the way without lowering the total.
void TextCache::FreeOldest(std::uint64_t keepFrom) {
    while (bytes_ > kMaxBytes) {
        const auto oldest = std::min_element(
            entries_.begin(), entries_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        if (oldest == entries_.end() || oldest->second.lastUsed >= keepFrom) {
            break;  // all of them on the frame drawn
        }
        Drop(oldest);
    }
}

// Textures belong to their renderer and go with it, so the cache has to be destroyed while the
// renderer is still alive.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.image.texture != nullptr) {
            SDL_DestroyTexture(entry.image.texture);
        }
    }
}

// The returned pointer aims into the map, where growth does not move elements but erasing ends
// them. Further calls in the same frame drop only pictures last used in earlier frames, so the
// pointer holds until EndFrame; ask again in each frame.
const TextImage* TextCache::Get(const TextRequest& request) {
    if (request.text.empty() || request.pixelSize <= 0) {
        return nullptr;
    }
    Key key = MakeKey(request);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        Entry entry;
        // A failed or blank render is stored as well, with a null texture. Asking for it again
        // gives null from the lookup without another attempt, until the entry ages out.
        entry.image = Render(key);
        ++renders_;
        bytes_ += ImageBytes(entry.image);
        found = entries_.emplace(std::move(key), entry).first;
        // The stamp must be set before FreeOldest runs. With its default of 0 the new entry would
        // look like the oldest and could be dropped while found still points at it.
        found->second.lastUsed = frame_;
        // A new screen's texts take the place of the last one's as they are rendered.
        FreeOldest(frame_);
    }
    found->second.lastUsed = frame_;
    return found->second.image.texture != nullptr ? &found->second.image : nullptr;
}

// Brings requests that would look the same to one key: sizes are clamped to 1 to 512, a negative
// wrap width becomes 0, and the effect colour is zeroed when no effect uses it.
TextCache::Key TextCache::MakeKey(const TextRequest& request) {
    Key key;
    key.face = fonts_.FaceFor(request.font);
    key.pixelSize = std::clamp(request.pixelSize, 1, 512);
    key.rgb = Rgb24(request.color);
    key.text = request.text;
    key.wrapWidth = std::max(0, request.wrapWidth);
    key.alignment = request.alignment;
    key.effect = static_cast<int>(request.effect);
    key.effectRgb = request.effect == TextEffect::None ? 0 : Rgb24(request.effectColor);
    return key;
}

// Nothing is stored and RenderCount does not move, so each call does the full layout. The metrics
// stay at zero for an empty text or when the font does not open.
TextMetrics TextCache::Measure(const TextRequest& request) {
    TextMetrics metrics;
    if (request.text.empty() || request.pixelSize <= 0) {
        return metrics;
    }
    Key key = MakeKey(request);
    // The colour changes no letter's size.
    key.rgb = 0;
    key.effectRgb = 0;
    Render(key, &metrics);
    return metrics;
}

// A box 100 wide accepts a text 101 wide, but not 102.
bool TextMetrics::FitsIn(int boxWidth, int boxHeight) const {
    // A pixel of slack: the box and the letters are both rounded to whole pixels.
    return !brokeWord && width <= boxWidth + 1 && (boxHeight <= 0 || height <= boxHeight + 1);
}

// The answer is cached under the asked size, the box and the text's look without its colours,
// because each miss may lay the text out several times.
int TextCache::FitPixelSize(const TextRequest& request, int boxWidth, int boxHeight) {
    const int asked = std::clamp(request.pixelSize, 1, 512);
    if (request.text.empty() || boxWidth <= 0) {
        return asked;
    }
    FitKey fitKey{MakeKey(request), boxWidth, boxHeight};
    fitKey.key.rgb = 0;
    fitKey.key.effectRgb = 0;
    // Only whether the request wraps matters here, not at which width, since the fitting wraps at
    // the box. Requests that differ just in that width share one answer.
    fitKey.key.wrapWidth = request.wrapWidth > 0 ? boxWidth : 0;
    auto found = fits_.find(fitKey);
    if (found != fits_.end()) {
        found->second.lastUsed = frame_;
        return found->second.pixelSize;
    }
    auto fitsAt = [&](int size) {
        TextRequest r = request;
        r.pixelSize = size;
        r.wrapWidth = request.wrapWidth > 0 ? boxWidth : 0;
        return Measure(r).FitsIn(boxWidth, boxHeight);
    };
    int best = asked;
    if (!fitsAt(asked)) {
        // The largest size that fits, down to the smallest that still reads as the same
        // label; below that the text keeps the smallest size and breaks where it must.
        const int smallest = std::max(1, static_cast<int>(std::ceil(asked * kSmallestFit)));
        int lo = smallest;
        int hi = asked - 1;
        // This floor is the answer when no size fits; it is not required to fit itself. An asked
        // size of 15 gives ceil(7.5) = 8.
        best = smallest;
        // A binary search, which relies on smaller sizes fitting whenever a larger one does. Asked
        // 40 with 26 the largest that fits: 29 fails, 24 fits, 26 fits, 27 fails, and best stays
        // 26.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fitsAt(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fits_.emplace(std::move(fitKey), FitEntry{best, frame_});
    return best;
}

void TextCache::EndFrame() {
    // The counter moves first, so a picture used in the frame just drawn now has the stamp frame_
    // - 1. That is why FreeOldest gets this value below. An entry last used in frame 100 goes when
    // the counter reaches 341.
    ++frame_;
    for (auto it = fits_.begin(); it != fits_.end();) {
        if (frame_ - it->second.lastUsed > kMaxIdleFrames) {
            it = fits_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = frame_ - it->second.lastUsed > kMaxIdleFrames ? Drop(it) : std::next(it);
    }
    FreeOldest(frame_ - 1);
}

// Layout comes first and is shared by measuring and drawing, so both agree on line breaks and
// sizes. Every early return hands back an image with a null texture, which Get reports as null.
TextImage TextCache::Render(const Key& key, TextMetrics* metrics) {
    using TextLayout::StyledChar;
    TextImage image;
    const std::vector<StyledChar> chars = TextLayout::ParseRichText(key.text, key.rgb);
    if (chars.empty()) {
        return image;
    }
    const int primary = key.face;
    const int fallback = fonts_.FallbackOf(primary);
    TTF_Font* primaryFont = fonts_.Get(primary, key.pixelSize);
    if (primaryFont == nullptr) {
        return image;
    }

    // Which face draws each character: the asked one, or the fallback for what it lacks
    // (a Korean name in a Latin text, a Latin digit in a CJK face never needs it).
    std::vector<int> faceOf(chars.size(), primary);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].codepoint;
        if (c == U'\n' || c == U' ' || c < 0x20) {
            continue;
        }
        // The fallback is taken only if it really has the character. One that both faces lack
        // stays with the primary face.
        if (!fonts_.Provides(primary, c) && fallback >= 0 && fonts_.Provides(fallback, c)) {
            faceOf[i] = fallback;
        }
    }

    // Adds up the width of [a, b) run by run, since one SDL_ttf call can measure only one face. A
    // run whose font is missing or whose measuring fails adds nothing.
    auto measure = [&](std::size_t a, std::size_t b) {
        int total = 0;
        std::size_t i = a;
        while (i < b) {
            std::size_t j = i;
            std::string run;
            while (j < b && faceOf[j] == faceOf[i]) {
                TextLayout::AppendUtf8(run, chars[j].codepoint);
                ++j;
            }
            int w = 0;
            int h = 0;
            TTF_Font* f = fonts_.Get(faceOf[i], key.pixelSize);
            if (f != nullptr && TTF_SizeUTF8(f, run.c_str(), &w, &h) == 0) {
                total += w;
            }
            i = j;
        }
        return total;
    };
    auto isSpace = [&](std::size_t i) {
        return chars[i].codepoint == U' ' || chars[i].codepoint == U'\t';
    };

    // Tokens: a word with the spaces after it, one CJK character (with closing punctuation
    // kept on it), or a forced line break.
    struct Token {
        std::size_t begin;
        std::size_t end;
        bool lineBreak;
    };
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < chars.size();) {
        const char32_t c = chars[i].codepoint;
        if (c == U'\n') {
            tokens.push_back({i, i + 1, true});
            ++i;
            continue;
        }
        std::size_t j = i;
        // "Hi 世界。" becomes three tokens: "Hi " with its space, "世", and "界。" with its full stop. A
        // line may break between any two of them.
        if (TextLayout::BreaksAround(c) && !isSpace(i)) {
            ++j;
        } else {
            while (j < chars.size() && !isSpace(j) && chars[j].codepoint != U'\n' &&
                   (!TextLayout::BreaksAround(chars[j].codepoint) ||
                    TextLayout::NoLineStart(chars[j].codepoint))) {
                ++j;
            }
        }
        while (j < chars.size() && TextLayout::NoLineStart(chars[j].codepoint)) {
            ++j;
        }
        // Spaces go to the token before them, so a wrapped line does not start with the space that
        // separated the words.
        while (j < chars.size() && isSpace(j)) {
            ++j;
        }
        if (j == i) {
            j = i + 1;
        }
        tokens.push_back({i, j, false});
        i = j;
    }

    struct Line {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Line> lines;
    std::size_t lineBegin = 0;
    std::size_t lineEnd = 0;
    int lineWidth = 0;
    bool lineEmpty = true;
    auto trimmedEnd = [&](std::size_t a, std::size_t b) {
        while (b > a && isSpace(b - 1)) {
            --b;
        }
        return b;
    };
    // Only the emptiness flag and the width are reset. The next token sets lineBegin and lineEnd
    // itself when it finds the line empty.
    auto closeLine = [&]() {
        lines.push_back({lineBegin, lineEnd});
        lineEmpty = true;
        lineWidth = 0;
    };
    bool brokeWord = false;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& tok = tokens[t];
        if (tok.lineBreak) {
            // A break on an empty line gives a line with no characters, which still takes up its
            // height.
            if (lineEmpty) {
                lineBegin = tok.begin;
                lineEnd = tok.begin;
            }
            closeLine();
            lineBegin = tok.end;
            lineEnd = tok.end;
            continue;
        }
        const int full = measure(tok.begin, tok.end);
        // Trailing spaces may hang over the edge: whether a token fits is judged without them, but
        // they count once another token follows. With a wrap width of 100 and a line at 65, a
        // token of 35 stays and one of 36 starts a new line.
        const int trimmed = measure(tok.begin, trimmedEnd(tok.begin, tok.end));
        if (key.wrapWidth > 0 && !lineEmpty && lineWidth + trimmed > key.wrapWidth) {
            closeLine();
        }
        if (lineEmpty) {
            lineBegin = tok.begin;
            lineEnd = tok.begin;
        }
        if (key.wrapWidth > 0 && lineEmpty && trimmed > key.wrapWidth) {
            // A word longer than the line: break it between characters (the fitting takes
            // a smaller size first, so this is the last resort).
            brokeWord = brokeWord || !TextLayout::BreaksAround(chars[tok.begin].codepoint);
            std::size_t i = tok.begin;
            while (i < tok.end) {
                // At least one character goes on each line even if it alone is too wide; otherwise
                // the loop would not advance.
                std::size_t j = i + 1;
                while (j < tok.end && measure(i, j + 1) <= key.wrapWidth) {
                    ++j;
                }
                lineBegin = i;
                lineEnd = j;
                lineEmpty = false;
                lineWidth = measure(i, j);
                // The last part stays open as the current line, so the next token can continue
                // after it.
                if (j < tok.end) {
                    closeLine();
                }
                i = j;
            }
            continue;
        }
        lineEnd = tok.end;
        lineWidth += full;
        lineEmpty = false;
    }
    // Adds the line still open at the end. A text ending in a break gets an empty last line, so
    // "a\n" counts as two lines.
    if (!lineEmpty || lines.empty() || (!tokens.empty() && tokens.back().lineBreak)) {
        lines.push_back({lineBegin, lineEnd});
    }

    const int lineSkip = TTF_FontLineSkip(primaryFont);
    const int ascent = TTF_FontAscent(primaryFont);
    int pad = 0;
    int outline = 0;
    int shadow = 0;
    if (key.effect == static_cast<int>(TextEffect::Outline)) {
        // The thickness grows with the letters, with at least one pixel so that small text keeps
        // its effect: size 10 gives 1, size 42 gives 3.
        outline = std::max(1, static_cast<int>(std::lround(key.pixelSize / 14.0)));
        pad = outline;
    } else if (key.effect == static_cast<int>(TextEffect::Shadow)) {
        shadow = std::max(1, static_cast<int>(std::lround(key.pixelSize / 12.0)));
        pad = shadow;
    }

    std::vector<std::vector<Piece>> linePieces;
    int maxWidth = 0;
    for (const Line& line : lines) {
        std::vector<Piece> pieces;
        const std::size_t end = trimmedEnd(line.begin, line.end);
        int x = 0;
        std::size_t i = line.begin;
        while (i < end) {
            Piece p;
            p.face = faceOf[i];
            p.rgb = chars[i].rgb;
            std::size_t j = i;
            while (j < end && faceOf[j] == p.face && chars[j].rgb == p.rgb) {
                TextLayout::AppendUtf8(p.utf8, chars[j].codepoint);
                ++j;
            }
            p.x = x;
            // Measured anew for each piece, because wrapping added up tokens while drawing goes by
            // pieces. The picture is thus sized from the strings that are drawn.
            p.width = measure(i, j);
            x += p.width;
            pieces.push_back(std::move(p));
            i = j;
        }
        maxWidth = std::max(maxWidth, x);
        linePieces.push_back(std::move(pieces));
    }
    if (metrics != nullptr) {
        metrics->width = maxWidth;
        // Three lines with a skip of 24 and a font height of 20 measure 2 * 24 + 20 = 68. The
        // effect's padding is in neither figure.
        metrics->height = maxWidth == 0 ? 0
                                        : lineSkip * (static_cast<int>(lines.size()) - 1) +
                                              TTF_FontHeight(primaryFont);
        metrics->lines = static_cast<int>(lines.size());
        metrics->brokeWord = brokeWord;
        return image;
    }
    if (maxWidth == 0) {
        return image;
    }
    // The padding is added on both sides, also for a shadow that falls only to the right and down,
    // so the letters stay centred in the picture.
    const int width = maxWidth + 2 * pad;
    const int height = lineSkip * static_cast<int>(lines.size()) + 2 * pad;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return image;
    }
    SDL_FillRect(surface, nullptr, 0);
    SDL_LockSurface(surface);

    auto lineOffset = [&](std::size_t l) {
        int w = 0;
        for (const Piece& p : linePieces[l]) {
            w = std::max(w, p.x + p.width);
        }
        if (key.alignment == 1) {
            return (maxWidth - w) / 2;
        }
        if (key.alignment == 2) {
            return maxWidth - w;
        }
        return 0;
    };
    // The fallback's letters sit on the primary face's baseline. Read before any outline is
    // set: a face is one font, and the outline would change what it reports.
    int fallbackAscent = ascent;
    if (std::find(faceOf.begin(), faceOf.end(), fallback) != faceOf.end()) {
        if (TTF_Font* plain = fonts_.Get(fallback, key.pixelSize); plain != nullptr) {
            fallbackAscent = TTF_FontAscent(plain);
        }
    }
    // Effect pass first, then the letters, so no outline covers a neighbour's letter.
    for (int pass = (pad > 0 ? 0 : 1); pass < 2; ++pass) {
        for (std::size_t l = 0; l < linePieces.size(); ++l) {
            const int ox = pad + lineOffset(l);
            const int oy = pad + static_cast<int>(l) * lineSkip;
            for (const Piece& p : linePieces[l]) {
                // The outline is asked for only in the effect pass. A shadow has outline 0 and
                // uses the plain letters, moved and recoloured.
                TTF_Font* f = fonts_.Get(p.face, key.pixelSize, pass == 0 ? outline : 0);
                if (f == nullptr) {
                    continue;
                }
                const std::uint32_t rgb = pass == 0 ? key.effectRgb : p.rgb;
                const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                       static_cast<Uint8>(rgb), 255};
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.utf8.c_str(), colour);
                if (glyphs == nullptr) {
                    continue;
                }
                // A rendered run has its baseline one ascent below its top. With ascents of 20 and
                // 24 the fallback starts 4 pixels higher, and the baselines meet.
                const int baseline = p.face == primary ? 0 : ascent - fallbackAscent;
                int gx = ox + p.x;
                int gy = oy + baseline;
                // An outlined run is larger by the outline on every side, so it moves back by that
                // much to stay centred behind its letters.
                if (pass == 0 && outline > 0) {
                    gx -= outline;
                    gy -= outline;
                } else if (pass == 0 && shadow > 0) {
                    gx += shadow;
                    gy += shadow;
                }
                BlendOver(surface, glyphs, gx, gy);
                SDL_FreeSurface(glyphs);
            }
        }
    }
    SDL_UnlockSurface(surface);
    // The pixels are copied into the texture, so the surface can be freed right after. If this
    // fails, the null texture is what Get caches.
    image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (image.texture != nullptr) {
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
    }
    image.width = width;
    image.height = height;
    image.padding = pad;
    return image;
}

}  // namespace Vostrel::Front
