#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "Png.h"

namespace Vostrel::Front {

// A software renderer drawing into a surface, as the offscreen mode uses: no display needed.
class SoftwareTarget : public testing::Test {
protected:
    void Open(int w, int h) {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    // Frees what the test made with the renderer and the fonts, before they go.
    virtual void Release() {}
    void TearDown() override {
        Release();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        TTF_Quit();
        SDL_Quit();
    }
    // The drawn frame as RGBA.
    RgbaImage Read() {
        RgbaImage image;
        std::string error;
        EXPECT_TRUE(ReadRenderer(renderer, image, error)) << error;
        return image;
    }
    static SDL_Color At(const RgbaImage& image, int x, int y) {
        const std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y * image.width + x) * 4];
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace Vostrel::Front
