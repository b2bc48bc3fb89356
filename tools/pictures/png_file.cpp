/*
 * Carries pictures between Canvas objects and PNG files through libpng. writePng scans the alpha
 * bytes to choose RGB or RGBA, then gives libpng one pointer per row into a single pixel buffer,
 * which must stay alive until the image is written. readPng goes through libpng's simplified API,
 * which converts what the file holds to RGBA. Both report failure as false, and a failed read
 * leaves the caller's canvas as it was.
 */
#include "tools/pictures/png_file.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace pictures {

namespace {

// Visits the alpha bytes at 3, 7, 11 and so on; the first one below 255 settles the answer.
bool isOpaque(const Canvas& canvas) {
  const std::vector<unsigned char>& rgba = canvas.rgba();
  for (std::size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return true;
}

}  // namespace

bool writePng(const Canvas& canvas, const std::string& path) {
  std::error_code error;
  // The error code keeps a failure here from throwing; if the folder is really unusable, fopen
  // below fails and reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null png leaves info null as well, so this one test covers both allocations.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An opaque picture goes without its alpha channel: the game then holds it at three bytes a
  // pixel, and there is a quarter less to inflate.
  const bool opaque = isOpaque(canvas);
  const int channels = opaque ? 3 : 4;
  std::vector<unsigned char> packed;
  const unsigned char* pixels = canvas.rgba().data();
  if (opaque) {
    // Drops each fourth byte: a 2x1 picture shrinks from 8 bytes to 6.
    packed.resize(static_cast<std::size_t>(canvas.width()) * canvas.height() * 3);
    for (std::size_t i = 0, n = packed.size() / 3; i < n; ++i)
      for (int c = 0; c < 3; ++c) packed[i * 3 + c] = pixels[i * 4 + c];
    pixels = packed.data();
  }
  // Row y starts at y * width * channels, so in an RGB picture 10 pixels wide row 2 starts at byte
  // 60.
  std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.height()));
  for (int y = 0; y < canvas.height(); ++y)
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * canvas.width() * channels);
  // libpng reports errors by jumping back here. The vectors are built before this point, so the
  // jump skips no destructors.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fprintf(stderr, "cannot encode %s\n", path.c_str());
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // No row filters: our flat-coloured pictures deflate smaller without them, and the game's
  // start-up spends much of its decoding undoing them.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool readPng(const std::string& path, Canvas& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out = Canvas::fromRgba(static_cast<int>(image.width), static_cast<int>(image.height), pixels.data());
  return true;
}

}  // namespace pictures
