/*
 * Converts between encoded images in memory and textures of four bytes per pixel, using the stb
 * libraries. Decoding copies the pixels into the texture; encoding collects PNG bytes in a vector,
 * which WritePng stores in a file. Failures come back as no texture, an empty vector or false.
 */
#include "engine/io/ImageCodec.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <fstream>

namespace engine {
namespace {

constexpr int kChannels = 4;

// The encoder reads as many bytes as the sizes imply, so the buffer must match them: 100 by 50
// pixels need exactly 20,000 bytes.
bool SizeMatches(const Texture& texture) {
    return texture.width > 0 && texture.height > 0 &&
           texture.pixels.size() == static_cast<std::size_t>(texture.width) *
                                        static_cast<std::size_t>(texture.height) * kChannels;
}

void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::optional<Texture> DecodeImage(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, so larger inputs are refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    // Asking for four channels makes stb convert whatever layout the file holds.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                             &height, &channelsInFile, kChannels);
    if (decoded == nullptr) {
        return std::nullopt;
    }
    Texture texture;
    texture.width = width;
    texture.height = height;
    const std::size_t size =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    texture.pixels.assign(decoded, decoded + size);
    stbi_image_free(decoded);
    return texture;
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
    std::vector<std::uint8_t> out;
    if (!SizeMatches(texture)) {
        return out;
    }
    const int ok =
        stbi_write_png_to_func(AppendBytes, &out, texture.width, texture.height, kChannels,
                               texture.pixels.data(), texture.width * kChannels);
    if (ok == 0) {
        out.clear();
    }
    return out;
}

bool WritePng(const std::filesystem::path& file, const Texture& texture) {
    // Encoding comes before opening, so a failed encode does not truncate an existing file.
    const std::vector<std::uint8_t> bytes = EncodePng(texture);
    if (bytes.empty()) {
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing brings buffered write errors into the stream state; a failed open also ends as
    // false here.
    return static_cast<bool>(out.flush());
}

}  // namespace engine
