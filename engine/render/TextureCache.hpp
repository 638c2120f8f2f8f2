// The GL textures behind the renderer's pictures, each uploaded at its first use. Pictures up to
// 1020 pixels a side are copied into shared pages 1024 texels wide (the white square of plain
// quads too), so a frame needs few texture changes; a page is about as tall as what it holds,
// and grows (on the GPU) when a picture needs more rows, its pictures packed again tallest first
// when that takes fewer rows than adding the new one below them. Texture::gpuHandle holds the
// cache's entry for the picture, not a GL name. The cache also knows which texture is bound, since
// uploads bind.
//
// The GL context must stay current for the cache's whole life.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/io/Texture.hpp"
#include "engine/render/AtlasPacker.hpp"

namespace engine {

class TextureCache {
public:
    // Where a picture lives: a GL texture, and the part of it holding the picture
    // (u' = u * scale.x + offset.x, the same for v).
    struct Placement {
        GLuint name = 0;
        Vec2 scale{1.0F, 1.0F};
        Vec2 offset;
        Vec2 Map(Vec2 uv) const { return {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y}; }
    };

    explicit TextureCache(PixelsAfterUpload after = PixelsAfterUpload::Keep);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's placement, uploaded now if this cache has none for it yet. No texture, or
    // one whose pixels do not match its size, gets the white square. An upload may grow a page,
    // which moves every placement on it: placements last until the next upload.
    Placement PlacementOf(const Texture* texture);
    // Whether the texture is uploaded here. A handle set by another cache, or copied along with
    // a texture, is not ours.
    bool Holds(const Texture& texture) const;
    // Pictures uploaded so far (the white square not counted).
    std::size_t Uploads() const { return uploads_; }
    // GL textures made here and not deleted yet, pages included.
    std::size_t LiveTextures() const { return textures_.size(); }

    // Ties the uploaded copy of `texture` to its owners: once every owner has let it go, the
    // next Sweep frees its GL texture, or its place in a page for a later picture. A texture not
    // uploaded here is left alone. Pictures never leased stay for the cache's life.
    void Lease(const std::shared_ptr<const Texture>& texture);
    // Frees what leased textures have gone.
    void Sweep();

    // Binds the texture unless it is bound already.
    void Bind(GLuint name);
    // Someone else may have bound textures: the next Bind binds.
    void ForgetBinding() { bound_ = 0; }

private:
    struct Page {
        GLuint name = 0;
        // Rows of the GL texture; the packer places over the whole square, top rows first.
        int height = 0;
        AtlasPacker packer;
    };
    // A picture's texels in a page, or (no page) a texture of its own.
    struct Spot {
        std::optional<std::size_t> page;
        IntRect texels;
        GLuint own = 0;
        // The part of the page it took, its border included: a freed spot gives it back whole.
        IntRect taken;
    };
    struct Entry {
        Spot spot;
        // The texture it was made for: handles are only trusted when they point back. None once
        // freed: then a spot on a page is a part given back, taken again whole by a picture of
        // about its size, and an entry without one is free for the next picture.
        const Texture* texture = nullptr;
    };

    GLuint NewTexture(int width, int height, const std::uint8_t* pixels);
    // A part of a page's texture copied to another place in its next one.
    struct Move {
        IntRect from;
        int toX = 0;
        int toY = 0;
    };
    bool Remake(Page& page, int rows, const std::vector<Move>& moves);
    bool Grow(Page& page, int rows);
    std::optional<IntRect> Repack(std::size_t index, int width, int height, int rowsIfAdded);
    std::optional<Spot> Pack(int width, int height, const std::uint8_t* pixels);
    std::optional<IntRect> TakeFreed(std::size_t& page, int width, int height);
    Spot Upload(const Texture& texture);
    Placement PlacementAt(const Spot& spot) const;
    void MakeWhite();

    PixelsAfterUpload after_;
    // 0: every texture keeps a GL texture of its own.
    int pageSize_ = 0;
    std::vector<Page> pages_;
    // The white square's texels; every corner of a plain quad samples its middle.
    Spot white_;
    // Texture::gpuHandle is an index into this, plus one.
    std::vector<Entry> entries_;
    // Leased textures (not kept alive here: another renderer may lease them too) and their
    // entries.
    struct Leased {
        std::weak_ptr<const Texture> owners;
        std::size_t entry = 0;
    };
    std::vector<Leased> leased_;
    // Every texture name made here (pages included), deleted with the cache.
    std::vector<GLuint> textures_;
    GLuint bound_ = 0;
    std::size_t uploads_ = 0;
    // Whether a page can be read through a framebuffer to grow it; unknown until a page grows.
    std::optional<bool> pagesReadable_;
};

}  // namespace engine
