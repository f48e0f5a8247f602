#include "TextCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoftwareTarget.h"
#include "framework/LocalizationFontAssetHelper.h"
#include "platform/FontFile.h"

namespace Vostrel::Front {
namespace {

using TextLayout::ParseRichText;

TEST(RichTextTest, ColourTagsNestAndUnknownTagsStayText) {
    const auto chars =
        ParseRichText("a<color=#ff0000>b<color=green>c</color>d</color>e<x>", 0x111111);
    std::string text;
    for (const auto& c : chars) {
        TextLayout::AppendUtf8(text, c.codepoint);
    }
    EXPECT_EQ(text, "abcde<x>");
    EXPECT_EQ(chars[0].rgb, 0x111111u);
    EXPECT_EQ(chars[1].rgb, 0xff0000u);
    EXPECT_NE(chars[2].rgb, 0xff0000u);
    EXPECT_EQ(chars[3].rgb, 0xff0000u);
    EXPECT_EQ(chars[4].rgb, 0x111111u);
    // A stray closing tag cannot pop the text's own colour.
    EXPECT_EQ(ParseRichText("</color>z", 0x222222).back().rgb, 0x222222u);
    // Weight tags are dropped, line breaks kept, broken UTF-8 shown as a replacement mark.
    const auto misc = ParseRichText("<b>x</b><br>\xC3", 0);
    ASSERT_EQ(misc.size(), 3u);
    EXPECT_EQ(misc[1].codepoint, U'\n');
    EXPECT_EQ(misc[2].codepoint, 0xFFFDu);
}

class TextCacheTest : public SoftwareTarget {
protected:
    void SetUp() override {
        Open(64, 64);
        cache = std::make_unique<TextCache>(renderer, *fonts);
    }
    void Release() override {
        cache.reset();
        fonts.reset();
    }
    TextRequest Request(std::string text, int wrap = 0) {
        TextRequest r;
        r.text = std::move(text);
        r.pixelSize = 20;
        r.wrapWidth = wrap;
        return r;
    }
    std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>();
    std::unique_ptr<TextCache> cache;
};

TEST_F(TextCacheTest, UnchangedTextsAreNotRenderedAgain) {
    const TextImage* a = cache->Get(Request("Floor 12"));
    ASSERT_NE(a, nullptr);
    const TextImage* b = cache->Get(Request("Floor 12"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache->RenderCount(), 1u);
    TextRequest red = Request("Floor 12");
    red.color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    cache->Get(red);
    // Only the alpha may change for free: it is applied when drawing.
    TextRequest faded = Request("Floor 12");
    faded.color.a = 0.3f;
    cache->Get(faded);
    EXPECT_EQ(cache->RenderCount(), 2u);
    EXPECT_EQ(cache->Get(Request("")), nullptr);
}

TEST_F(TextCacheTest, UnusedTextsAreDroppedAfterAWhile) {
    cache->Get(Request("old"));
    for (std::uint64_t i = 0; i <= TextCache::kMaxIdleFrames; ++i) {
        cache->Get(Request("kept"));
        cache->EndFrame();
    }
    EXPECT_EQ(cache->Size(), 1u);
}

TEST_F(TextCacheTest, PastItsBudgetTheLongestUnusedGoFirstButNotThoseOfTheLastFrame) {
    // Large texts, each a good share of the budget.
    auto big = [this](int n) {
        TextRequest r = Request("Depth " + std::to_string(n));
        r.pixelSize = 160;
        return r;
    };
    for (int n = 0; n < 12; ++n) {
        cache->Get(big(n));
        cache->EndFrame();
        EXPECT_LE(cache->Bytes(), TextCache::kMaxBytes);
    }
    const std::uint64_t renders = cache->RenderCount();
    cache->Get(big(11));
    EXPECT_EQ(cache->RenderCount(), renders);
    cache->Get(big(0));
    EXPECT_EQ(cache->RenderCount(), renders + 1);
    cache->EndFrame();
    // A screen with more text than the budget keeps all of it while it is shown.
    for (int frameNo = 0; frameNo < 2; ++frameNo) {
        for (int n = 100; n < 112; ++n) {
            cache->Get(big(n));
        }
        cache->EndFrame();
    }
    EXPECT_EQ(cache->RenderCount(), renders + 1 + 12);
    EXPECT_GT(cache->Bytes(), TextCache::kMaxBytes);
}

TEST_F(TextCacheTest, WrappingBreaksWordsAndCjkButNotInsideWords) {
    const TextImage* one = cache->Get(Request("dig deeper now"));
    const TextImage* wrapped = cache->Get(Request("dig deeper now", 80));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GE(wrapped->height, 2 * one->height);
    EXPECT_LE(wrapped->width, 80);
    // Japanese has no spaces; it still wraps, between characters.
    const TextImage* jp = cache->Get(Request("もっと深く掘れ、闇が迫ってくる", 80));
    ASSERT_NE(jp, nullptr);
    EXPECT_LE(jp->width, 80);
    EXPECT_GE(jp->height, 3 * one->height);
}

TEST_F(TextCacheTest, LatinFontsBorrowCjkGlyphsFromTheFallback) {
    // A Korean name inside a Latin-font text (the language menu shows each in its script).
    TextRequest r = Request("Korean: 한국어");
    r.font.role = 2;
    const TextImage* mixed = cache->Get(r);
    TextRequest latin = Request("Korean: ");
    latin.font.role = 2;
    const TextImage* plain = cache->Get(latin);
    ASSERT_NE(mixed, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_GT(mixed->width, plain->width + 30);
}

TEST_F(TextCacheTest, OutlinesAddAMarginAroundTheLetters) {
    TextRequest r = Request("HP");
    const TextImage* plain = cache->Get(r);
    r.effect = TextEffect::Outline;
    const TextImage* outlined = cache->Get(r);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(outlined, nullptr);
    EXPECT_GT(outlined->padding, 0);
    EXPECT_EQ(outlined->width, plain->width + 2 * outlined->padding);
}

// A face is one font, opened with the first text that needs it, whatever sizes and outlines
// the texts ask for; a collection's other faces are never opened, and the face found is the
// one of the family asked for.
TEST_F(TextCacheTest, EachFaceIsOpenedOnceAtTheFirstTextThatNeedsIt) {
    EXPECT_EQ(fonts->OpenFontCount(), 0u);
    FontRef korean;
    korean.file = LocalizationFontAssetHelper::CjkFontFile;
    korean.family = "Noto Sans CJK KR";
    for (int size : {12, 20, 33, 20}) {
        TextRequest r = Request("Dig \uB545 \u6398");
        r.font = korean;
        r.pixelSize = size;
        r.effect = size == 33 ? TextEffect::Outline : TextEffect::None;
        ASSERT_NE(cache->Get(r), nullptr) << size;
        cache->FitPixelSize(r, 30, 0);
    }
    EXPECT_EQ(fonts->OpenFontCount(), 1u);
    const int face = fonts->FaceFor(korean);
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts->Get(face, 20)), "Noto Sans CJK KR");
    // A letter the face lacks brings in the fallback face, once.
    TextRequest mixed = Request("\u2318 \u0416");
    mixed.font = korean;
    cache->Get(mixed);
    cache->Get(Request("\u0416 plain"));
    EXPECT_LE(fonts->OpenFontCount(), 2u);
}

// What the font files' own name tables say is what each face reports when opened.
TEST_F(TextCacheTest, TheNamesReadFromAFileAreThoseItsFacesReport) {
    for (const char* file :
         {LocalizationFontAssetHelper::CjkFontFile, LocalizationFontAssetHelper::LatinFontFile}) {
        const std::vector<std::string> names = FontFile::FamilyNamesOfFile(file);
        ASSERT_FALSE(names.empty()) << file;
        for (std::size_t i = 0; i < names.size(); ++i) {
            TTF_Font* f = TTF_OpenFontIndex(file, 12, static_cast<long>(i));
            ASSERT_NE(f, nullptr) << file << " " << i;
            EXPECT_EQ(names[i], TTF_FontFaceFamilyName(f)) << file << " " << i;
            EXPECT_EQ(static_cast<long>(names.size()), TTF_FontFaces(f)) << file;
            TTF_CloseFont(f);
        }
    }
}

}  // namespace
}  // namespace Vostrel::Front
