#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Vostrel::Front {

// An RGBA picture read back from a renderer: 8 bits per channel, rows top first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // r, g, b, a per pixel
};

// Reads what `renderer` has drawn so far. False with a message when it cannot.
bool ReadRenderer(SDL_Renderer* renderer, RgbaImage& out, std::string& error);

// Writes a PNG file. False with a message naming the file when it cannot.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
// Reads a PNG file (any colour type) as RGBA.
bool ReadPng(const std::string& path, RgbaImage& out, std::string& error);

}  // namespace Vostrel::Front
