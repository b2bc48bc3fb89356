/*
 * Turns PNG and JPEG bytes into packed 8-bit RGB or RGBA pixels, copies in raw pixels, and writes
 * pixels out as PNG. A file is read whole and passed to the memory initialiser, which picks a
 * decoder by signature. The decoders check the size before allocating and set the members only
 * after success, so a failed decode leaves the earlier picture in place. Width, height, alpha flag
 * and byte length must change together with the words, because saveToPNG relies on their
 * agreement.
 */
#include "engine/resources/image.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

#include "engine/base/log.h"
#include "engine/resources/file_replace.h"
#include "engine/resources/file_utils.h"

namespace engine {

namespace {

bool looksLikePng(std::string_view bytes) {
    // png_sig_cmp gives 0 for a match; the size test comes first so that shorter input is not read
    // past its end.
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

bool looksLikeJpeg(std::string_view bytes) {
    // Without the casts a signed char holding 0xFF would compare as -1 and never match.
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// The manager must stay the first member, because onJpegError casts libjpeg's pointer to it back
// to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, so this jumps to the setjmp in decodeJpegRows
// after saving the text.
void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings are dropped and do not fail a decode; only error_exit does.
void ignoreJpegMessage(j_common_ptr) {}

// Plain C data only between setjmp and longjmp, so no destructor is skipped.
struct JpegResult {
    unsigned char* pixels;  // caller's buffer, filled once the size is known
    int width;
    int height;
};

using JpegAllocate = unsigned char* (*)(void* owner, int width, int height);

// On failure the text is in message, which must hold JMSG_LENGTH_MAX bytes since the whole array
// is copied. Pixels already allocated stay with the owner.
bool decodeJpegRows(const unsigned char* data, unsigned long size, void* owner, JpegAllocate allocate,
                    JpegResult* result, char* message) {
    jpeg_decompress_struct info;
    JpegError error;
    // jpeg_std_error fills in every handler, so the two replacements have to follow it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = ignoreJpegMessage;
    error.message[0] = '\0';
    // Gives 0 when first called and 1 when onJpegError jumps back, so it must precede the libjpeg
    // calls that can fail.
    if (setjmp(error.jump)) {
        std::memcpy(message, error.message, sizeof error.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Must come after jpeg_read_header, which sets a default output space, and before
    // jpeg_start_decompress, which acts on it.
    info.out_color_space = JCS_RGB;  // grey and YCbCr both come out as RGB; CMYK is refused by the library
    jpeg_start_decompress(&info);
    // The output fields are final only after jpeg_start_decompress. The side limit keeps the
    // buffer to 4096 x 4096 x 3 = 50,331,648 bytes.
    if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0 ||
        info.output_width > static_cast<JDIMENSION>(Image::kMaxSide) ||
        info.output_height > static_cast<JDIMENSION>(Image::kMaxSide)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "unsupported size or colour space");
        jpeg_destroy_decompress(&info);
        return false;
    }
    result->width = static_cast<int>(info.output_width);
    result->height = static_cast<int>(info.output_height);
    result->pixels = allocate(owner, result->width, result->height);
    const std::size_t stride = static_cast<std::size_t>(result->width) * 3;
    // jpeg_read_scanlines advances output_scanline itself. For a width of 100 the stride is 300,
    // so row 2 starts at byte 600.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result->pixels + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
    std::optional<std::string> bytes = FileUtils::getInstance().getFileData(path);
    if (!bytes) {
        log("image: cannot read %s", FileUtils::getInstance().fullPathFromRelativePath(path).c_str());
        return false;
    }
    // Bytes that were read but do not decode are also reported to FileUtils; a failed read has
    // returned above.
    if (initWithImageData(*bytes, path)) return true;
    FileUtils::getInstance().reportUnreadable(path);
    return false;
}

// The name serves only the log lines, so a JPEG called "a.png" still decodes as a JPEG.
bool Image::initWithImageData(std::string_view bytes, const std::string& name) {
    if (looksLikePng(bytes)) {
        return decodePng(bytes, name);
    }
    if (looksLikeJpeg(bytes)) {
        return decodeJpeg(bytes, name);
    }
    log("image: %s is neither PNG nor JPEG", name.c_str());
    return false;
}

bool Image::initWithRawData(const unsigned char* pixels, int width, int height, bool hasAlpha) {
    if (!pixels || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    // hasAlpha_ must be set by now, since bytesPerPixel() reads it.
    const std::size_t bytes = static_cast<std::size_t>(width) * height * bytesPerPixel();
    std::vector<std::uint32_t> words = wordsFor(bytes);
    std::memcpy(words.data(), pixels, bytes);
    adoptWords(std::move(words), bytes);
    return true;
}

// The byte count is passed separately because whole words round it up: a 3 x 1 RGB image has 9
// bytes but takes 3 words, or 12 bytes.
void Image::adoptWords(std::vector<std::uint32_t> words, std::size_t bytes) {
    words_ = std::move(words);
    length_ = bytes;
}

// The zero length makes a later saveToPNG return false. hasAlpha_ keeps its value, so the caller
// can still ask for the format of the words it took.
std::vector<std::uint32_t> Image::takeWords() {
    width_ = height_ = 0;
    length_ = 0;
    std::vector<std::uint32_t> words = std::move(words_);
    words_.clear();
    return words;
}

bool Image::decodePng(std::string_view bytes, const std::string& name) {
    png_image png;
    // libpng's simplified interface expects a zeroed struct with the version set before the first
    // call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // Reads only the header, giving size and format. Once this succeeds, giving up before the
    // pixels are read needs png_image_free.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        log("image: %s is a damaged PNG (%s)", name.c_str(), png.message);
        return false;
    }
    if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(kMaxSide) ||
        png.height > static_cast<png_uint_32>(kMaxSide)) {
        log("image: %s has an unsupported size %ux%u", name.c_str(), png.width, png.height);
        png_image_free(&png);
        return false;
    }
    // The simplified reader expands palettes, grey, 16-bit channels and transparency chunks.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The macro uses png.format, so the format has to be chosen first. A 5 x 2 RGB image gives 30
    // bytes, held in 8 words.
    const std::size_t size = PNG_IMAGE_SIZE(png);
    std::vector<std::uint32_t> pixels = wordsFor(size);
    // A row stride of 0 asks for packed rows, top to bottom.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        log("image: %s is a damaged PNG (%s)", name.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    width_ = static_cast<int>(png.width);
    height_ = static_cast<int>(png.height);
    hasAlpha_ = alpha;
    adoptWords(std::move(pixels), size);
    return true;
}

bool Image::decodeJpeg(std::string_view bytes, const std::string& name) {
    // The vector lives here because a longjmp inside decodeJpegRows would skip its destructor
    // there; the lambda reaches it through owner.
    std::vector<std::uint32_t> pixels;
    JpegResult result{nullptr, 0, 0};
    char message[JMSG_LENGTH_MAX] = {};
    JpegAllocate allocate = [](void* owner, int width, int height) {
        auto* buffer = static_cast<std::vector<std::uint32_t>*>(owner);
        *buffer = wordsFor(static_cast<std::size_t>(width) * height * 3);
        return reinterpret_cast<unsigned char*>(buffer->data());
    };
    if (!decodeJpegRows(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                        &pixels, allocate, &result, message)) {
        log("image: %s is a damaged JPEG (%s)", name.c_str(), message);
        return false;
    }
    width_ = result.width;
    height_ = result.height;
    hasAlpha_ = false;
    adoptWords(std::move(pixels), static_cast<std::size_t>(result.width) * result.height * 3);
    return true;
}

bool Image::saveToPNG(const std::string& path) const {
    if (length_ == 0) {
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = hasAlpha_ ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Encoded in memory first: libpng's own file writer removes its file when a write fails,
    // whatever the path named (a device among them).
    png_alloc_size_t size = 0;
    std::string encoded;
    // The null-buffer pass only measures. The second pass sets size to the bytes really written,
    // hence the second resize.
    bool ok = png_image_write_get_memory_size(png, size, 0, getData(), 0, nullptr) != 0;
    if (ok) {
        encoded.resize(size);
        ok = png_image_write_to_memory(&png, encoded.data(), &size, 0, getData(), 0, nullptr) != 0;
        encoded.resize(size);
    }
    std::string why = png.message;
    png_image_free(&png);
    // A failed encode never reaches the file.
    if (ok) ok = replaceFileContents(path, encoded, why);
    if (!ok) {
        log("image: cannot write %s (%s)", path.c_str(), why.c_str());
    }
    return ok;
}

}  // namespace engine
