/*
 * Moves RGBA pictures between a renderer, memory and PNG files, with rows packed tightly at four
 * bytes per pixel; each function returns false and fills in `error` on failure.
 */
#include "Png.h"

#include <png.h>

#include <cerrno>
#include <cstring>

namespace Vostrel::Front {

bool ReadRenderer(SDL_Renderer* renderer, RgbaImage& out, std::string& error) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("cannot read the frame size: ") + SDL_GetError();
        return false;
    }
    out.width = w;
    out.height = h;
    // Sized before the read because SDL writes straight into it; if the read fails, `out` is left
    // with the new size and zeroed pixels.
    out.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    // ABGR8888 is r, g, b, a in memory order on little- and big-endian machines alike.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) !=
        0) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    // The simplified libpng interface reports errors in the image record, without longjmp.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    // The row stride of 0 means packed rows, so `pixels` must hold width * height * 4 bytes.
    if (png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) == 0) {
        const std::string why = errno != 0 ? std::strerror(errno) : std::string(png.message);
        png_image_free(&png);
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, RgbaImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    // Set between the two read calls: the first fills in the size from the header, and the format
    // then decides both the conversion and PNG_IMAGE_SIZE. A 10 x 4 picture takes 160 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
        error = "cannot read " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace Vostrel::Front
