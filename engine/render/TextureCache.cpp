#include "engine/render/TextureCache.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {
namespace {

// Pictures up to kLargestPacked pixels a side share kPageSize-square textures, so that a frame
// of many small pictures, glyphs and plain quads needs few texture changes and draw calls. The
// game's small pictures and glyphs fit one 4 MB page; a 16 MB page would stay mostly empty, and
// resident on a software rasterizer.
constexpr int kPageSize = 1024;
constexpr int kLargestPacked = 512;
constexpr int kBorder = 2;

// Non-power-of-two textures are fine in GLES2 and WebGL 1 with clamped edges and no mipmaps.
GLuint MakeTexture(int width, int height, const std::uint8_t* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

}  // namespace

TextureCache::TextureCache() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    pageSize_ = largest >= kPageSize ? kPageSize : 0;
    MakeWhite();
}

TextureCache::~TextureCache() {
    if (!textures_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }
}

TextureCache::Placement TextureCache::PlacementOf(const Texture* texture) {
    if (texture == nullptr) {
        return white_;
    }
    // A handle set by another cache, or copied along with a texture, is not ours.
    if (texture->gpuHandle != 0 && texture->gpuHandle <= entries_.size() &&
        entries_[texture->gpuHandle - 1].texture == texture) {
        return entries_[texture->gpuHandle - 1].placement;
    }
    const auto expected =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (texture->width <= 0 || texture->height <= 0 || texture->pixels.size() != expected) {
        return white_;
    }
    entries_.push_back({Upload(*texture), texture});
    texture->gpuHandle = static_cast<std::uint32_t>(entries_.size());
    return entries_.back().placement;
}

void TextureCache::Bind(GLuint name) {
    if (name != bound_) {
        glBindTexture(GL_TEXTURE_2D, name);
        bound_ = name;
    }
}

GLuint TextureCache::NewTexture(int width, int height, const std::uint8_t* pixels) {
    const GLuint name = MakeTexture(width, height, pixels);
    textures_.push_back(name);
    bound_ = name;
    return name;
}

// Copies the picture into a page with its edge texels repeated around it, so that filtering at
// its border never reads a neighbour.
std::optional<TextureCache::Placement> TextureCache::Pack(int width, int height,
                                                          const std::uint8_t* pixels) {
    const int paddedWidth = width + 2 * kBorder;
    const int paddedHeight = height + 2 * kBorder;
    std::optional<IntRect> spot;
    Page* page = nullptr;
    for (Page& candidate : pages_) {
        if ((spot = candidate.packer.Insert(paddedWidth, paddedHeight))) {
            page = &candidate;
            break;
        }
    }
    if (page == nullptr) {
        pages_.push_back(
            {NewTexture(pageSize_, pageSize_, nullptr), AtlasPacker(pageSize_, pageSize_)});
        page = &pages_.back();
        spot = page->packer.Insert(paddedWidth, paddedHeight);
        if (!spot) {
            return std::nullopt;
        }
    }
    staging_.resize(static_cast<std::size_t>(paddedWidth) * static_cast<std::size_t>(paddedHeight) *
                    4);
    // Row by row: the picture's row in one copy, then its end texels repeated outwards.
    const auto rowBytes = static_cast<std::ptrdiff_t>(width) * 4;
    const auto paddedRowBytes = static_cast<std::ptrdiff_t>(paddedWidth) * 4;
    for (int y = 0; y < paddedHeight; ++y) {
        const std::uint8_t* source =
            pixels + static_cast<std::ptrdiff_t>(std::clamp(y - kBorder, 0, height - 1)) * rowBytes;
        const auto row = staging_.begin() + y * paddedRowBytes;
        std::copy(source, source + rowBytes, row + kBorder * 4);
        for (int x = 0; x < kBorder; ++x) {
            std::copy(source, source + 4, row + x * 4);
            std::copy(source + rowBytes - 4, source + rowBytes, row + (kBorder + width + x) * 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page->name);
    bound_ = page->name;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, paddedWidth, paddedHeight, GL_RGBA,
                    GL_UNSIGNED_BYTE, staging_.data());
    const auto size = static_cast<float>(pageSize_);
    return Placement{page->name,
                     {static_cast<float>(width) / size, static_cast<float>(height) / size},
                     {static_cast<float>(spot->x + kBorder) / size,
                      static_cast<float>(spot->y + kBorder) / size}};
}

TextureCache::Placement TextureCache::Upload(const Texture& texture) {
    ++uploads_;
    if (pageSize_ > 0 && texture.width <= kLargestPacked && texture.height <= kLargestPacked) {
        if (auto packed = Pack(texture.width, texture.height, texture.pixels.data())) {
            return *packed;
        }
    }
    return {NewTexture(texture.width, texture.height, texture.pixels.data()), {1.0F, 1.0F}, {}};
}

void TextureCache::MakeWhite() {
    constexpr std::array<std::uint8_t, 16> kWhite{255, 255, 255, 255, 255, 255, 255, 255,
                                                  255, 255, 255, 255, 255, 255, 255, 255};
    if (pageSize_ > 0) {
        if (auto packed = Pack(2, 2, kWhite.data())) {
            // Every corner samples the middle of the white square.
            white_ = {packed->name, {0.0F, 0.0F}, packed->Map({0.5F, 0.5F})};
            return;
        }
    }
    white_ = {NewTexture(1, 1, kWhite.data()), {0.0F, 0.0F}, {0.5F, 0.5F}};
}

}  // namespace engine
