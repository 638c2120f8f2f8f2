// PNG decoding and encoding over stb_image / stb_image_write, kept behind our own types.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/Texture.hpp"

namespace engine {

// Any picture stb_image reads here (PNG), converted to RGBA; none when it cannot be decoded.
std::optional<Texture> DecodeImage(std::span<const std::uint8_t> bytes);

struct ImageSize {
    int width = 0;
    int height = 0;
};
// The size in the picture's header, read without decoding it; none when the header is unreadable.
std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes);

// The texture as PNG bytes; empty when the texture's size and pixels do not agree.
std::vector<std::uint8_t> EncodePng(const Texture& texture);
// Writes the texture as a PNG file: empty when it was written whole, else why not (a file cut
// short by a full disk is removed).
std::string WritePng(const std::filesystem::path& file, const Texture& texture);

}  // namespace engine
