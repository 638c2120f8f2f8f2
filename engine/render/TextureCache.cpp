#include "engine/render/TextureCache.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "engine/core/InsertionSort.hpp"

namespace engine {
namespace {

// Every picture that fits, its border included, shares textures kPageSize wide, so that a frame
// of many small pictures, glyphs and plain quads needs few texture changes and draw calls, and
// the software rasterizer builds one fragment program for all of them (it builds one for each
// mix of power-of-two sides it samples). A page grows kPageRows rows at a time as pictures fill it:
// texture storage is resident on a software rasterizer.
constexpr int kPageSize = 1024;
constexpr int kPageRows = 32;
constexpr int kBorder = 2;
constexpr int kLargestPacked = kPageSize - 2 * kBorder;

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

int PageRows(int rows, int largest) {
    return std::min(largest, (rows + kPageRows - 1) / kPageRows * kPageRows);
}

IntRect Padded(const IntRect& texels) {
    return {texels.x - kBorder, texels.y - kBorder, texels.width + 2 * kBorder,
            texels.height + 2 * kBorder};
}

}  // namespace

TextureCache::TextureCache(PixelsAfterUpload after) : after_(after) {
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
        return PlacementAt(white_);
    }
    if (Holds(*texture)) {
        return PlacementAt(entries_[texture->gpuHandle - 1].spot);
    }
    const auto expected =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (texture->width <= 0 || texture->height <= 0 || texture->pixels.size() != expected) {
        return PlacementAt(white_);
    }
    const Spot spot = Upload(*texture);
    std::size_t index = 0;
    while (index < entries_.size() &&
           (entries_[index].texture != nullptr || entries_[index].spot.page)) {
        ++index;
    }
    if (index == entries_.size()) {
        entries_.emplace_back();
    }
    entries_[index] = {spot, texture};
    texture->gpuHandle = static_cast<std::uint32_t>(index + 1);
    if (after_ == PixelsAfterUpload::Release) {
        std::vector<std::uint8_t>().swap(texture->pixels);
    }
    return PlacementAt(entries_[index].spot);
}

void TextureCache::Lease(const std::shared_ptr<const Texture>& texture) {
    if (!texture || !Holds(*texture)) {
        return;
    }
    const std::size_t entry = texture->gpuHandle - 1;
    for (const Leased& leased : leased_) {
        if (leased.entry == entry) {
            return;
        }
    }
    leased_.push_back({texture, entry});
}

void TextureCache::Sweep() {
    for (std::size_t i = 0; i < leased_.size();) {
        if (!leased_[i].owners.expired()) {
            ++i;
            continue;
        }
        Entry& entry = entries_[leased_[i].entry];
        entry.texture = nullptr;
        if (!entry.spot.page) {
            glDeleteTextures(1, &entry.spot.own);
            textures_.erase(std::find(textures_.begin(), textures_.end(), entry.spot.own));
            entry.spot.own = bound_ = 0;
        }
        leased_[i] = std::move(leased_.back());
        leased_.pop_back();
    }
}

// The smallest part given back that holds width x height and is at most twice its area: a small
// picture does not take a large part, which would be lost to the larger ones for good.
std::optional<IntRect> TextureCache::TakeFreed(std::size_t& page, int width, int height) {
    Entry* best = nullptr;
    const auto area = [](const IntRect& part) { return part.width * part.height; };
    for (Entry& entry : entries_) {
        const IntRect& part = entry.spot.taken;
        if (entry.texture == nullptr && entry.spot.page && part.width >= width &&
            part.height >= height && area(part) <= 2 * width * height &&
            (best == nullptr || area(part) < area(best->spot.taken))) {
            best = &entry;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    page = *best->spot.page;
    best->spot.page.reset();
    return best->spot.taken;
}

bool TextureCache::Holds(const Texture& texture) const {
    return texture.gpuHandle != 0 && texture.gpuHandle <= entries_.size() &&
           entries_[texture.gpuHandle - 1].texture == &texture;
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

TextureCache::Placement TextureCache::PlacementAt(const Spot& spot) const {
    const bool plain = &spot == &white_;
    if (!spot.page) {
        return plain ? Placement{spot.own, {0.0F, 0.0F}, {0.5F, 0.5F}}
                     : Placement{spot.own, {1.0F, 1.0F}, {}};
    }
    const Page& page = pages_[*spot.page];
    const auto width = static_cast<float>(pageSize_);
    const auto height = static_cast<float>(page.height);
    const IntRect& at = spot.texels;
    if (plain) {
        return {page.name,
                {0.0F, 0.0F},
                {(static_cast<float>(at.x) + 0.5F * static_cast<float>(at.width)) / width,
                 (static_cast<float>(at.y) + 0.5F * static_cast<float>(at.height)) / height}};
    }
    return {page.name,
            {static_cast<float>(at.width) / width, static_cast<float>(at.height) / height},
            {static_cast<float>(at.x) / width, static_cast<float>(at.y) / height}};
}

// A new texture for the page, `rows` tall, with the given parts of the old one copied over on the
// GPU (the pictures' pixels may be gone from memory). False, with the page as it was, when the
// copy cannot be made.
bool TextureCache::Remake(Page& page, int rows, const std::vector<Move>& moves) {
    const int height = PageRows(rows, pageSize_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.name, 0);
    // Every page has the same format: asked once, since the question waits for the GPU side (in
    // a browser, for everything sent to it so far).
    if (!pagesReadable_) {
        pagesReadable_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    const bool readable = *pagesReadable_;
    if (readable) {
        const GLuint next = MakeTexture(pageSize_, height, nullptr);
        for (const Move& move : moves) {
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, move.toX, move.toY, move.from.x, move.from.y,
                                move.from.width, move.from.height);
        }
        std::replace(textures_.begin(), textures_.end(), page.name, next);
        glDeleteTextures(1, &page.name);
        page.name = next;
        page.height = height;
        bound_ = next;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return readable;
}

bool TextureCache::Grow(Page& page, int rows) {
    return Remake(page, rows, {{{0, 0, pageSize_, page.height}, 0, 0}});
}

// Pictures arrive over several frames, each placed where it lands best at the time, which leaves
// gaps that a packing of them all at once avoids. The page's pictures and a new one
// (`width` x `height` with its border) are packed afresh when that needs fewer rows than adding
// it (`rowsIfAdded`); the new one's place then, none otherwise (the page as it was).
std::optional<IntRect> TextureCache::Repack(std::size_t index, int width, int height,
                                            int rowsIfAdded) {
    std::vector<Spot*> held;
    std::vector<Spot*> givenBack;
    for (Entry& entry : entries_) {
        if (entry.spot.page == index) {
            (entry.texture != nullptr ? held : givenBack).push_back(&entry.spot);
        }
    }
    if (white_.page == index) {
        held.push_back(&white_);
    }
    std::vector<IntRect> sizes;
    sizes.reserve(held.size() + 1);
    for (const Spot* spot : held) {
        sizes.push_back(Padded(spot->texels));
    }
    sizes.push_back({0, 0, width, height});
    // Tallest, widest and largest first: the skyline packer does best with one or another.
    const std::array<bool (*)(const IntRect&, const IntRect&), 3> orders{
        [](const IntRect& a, const IntRect& b) { return a.height > b.height; },
        [](const IntRect& a, const IntRect& b) { return a.width > b.width; },
        [](const IntRect& a, const IntRect& b) { return a.width * a.height > b.width * b.height; }};
    std::optional<AtlasPacker> packer;
    std::vector<IntRect> placed;
    int rows = pageSize_ + 1;
    for (const auto before : orders) {
        std::vector<std::size_t> order(sizes.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // A page holds a few dozen pictures: insertion costs a fraction of stable_sort's code.
        InsertionSort(order,
                      [&](std::size_t a, std::size_t b) { return before(sizes[a], sizes[b]); });
        AtlasPacker trial(pageSize_, pageSize_);
        std::vector<IntRect> spots(sizes.size());
        int bottom = 0;
        for (const std::size_t i : order) {
            const std::optional<IntRect> at = trial.Insert(sizes[i].width, sizes[i].height);
            if (!at) {
                bottom = pageSize_ + 1;
                break;
            }
            spots[i] = *at;
            bottom = std::max(bottom, at->y + at->height);
        }
        if (bottom < rows) {
            rows = bottom;
            packer = std::move(trial);
            placed = std::move(spots);
        }
    }
    if (!packer) {
        return std::nullopt;
    }
    if (PageRows(rows, pageSize_) >= PageRows(rowsIfAdded, pageSize_)) {
        return std::nullopt;
    }
    std::vector<Move> moves;
    moves.reserve(held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        moves.push_back({sizes[i], placed[i].x, placed[i].y});
    }
    Page& page = pages_[index];
    if (!Remake(page, rows, moves)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i]->texels.x = placed[i].x + kBorder;
        held[i]->texels.y = placed[i].y + kBorder;
        held[i]->taken = placed[i];
    }
    // Parts given back are not carried over: the packing reclaimed them.
    for (Spot* spot : givenBack) {
        spot->page.reset();
    }
    page.packer = std::move(*packer);
    return placed.back();
}

// Copies the picture into a page with its edge texels repeated around it, so that filtering at
// its border never reads a neighbour.
std::optional<TextureCache::Spot> TextureCache::Pack(int width, int height,
                                                     const std::uint8_t* pixels) {
    const int paddedWidth = width + 2 * kBorder;
    const int paddedHeight = height + 2 * kBorder;
    std::optional<IntRect> spot;
    std::size_t index = 0;
    std::optional<IntRect> taken;
    if ((taken = TakeFreed(index, paddedWidth, paddedHeight))) {
        spot = taken;
    }
    for (; !spot && index < pages_.size(); ++index) {
        if ((spot = pages_[index].packer.Insert(paddedWidth, paddedHeight))) {
            break;
        }
    }
    if (index == pages_.size()) {
        const int rows = std::min(kPageRows, pageSize_);
        pages_.push_back(
            {NewTexture(pageSize_, rows, nullptr), rows, AtlasPacker(pageSize_, pageSize_)});
        spot = pages_.back().packer.Insert(paddedWidth, paddedHeight);
        if (!spot) {
            return std::nullopt;
        }
    }
    if (spot->y + spot->height > pages_[index].height) {
        if (std::optional<IntRect> repacked =
                Repack(index, paddedWidth, paddedHeight, spot->y + spot->height)) {
            spot = repacked;
        } else if (!Grow(pages_[index], spot->y + spot->height)) {
            return std::nullopt;
        }
    }
    const Page& page = pages_[index];
    // Made for each picture: uploads are few, and a buffer kept would hold the largest one.
    std::vector<std::uint8_t> staging(static_cast<std::size_t>(paddedWidth) *
                                      static_cast<std::size_t>(paddedHeight) * 4);
    // Row by row: the picture's row in one copy, then its end texels repeated outwards.
    const auto rowBytes = static_cast<std::ptrdiff_t>(width) * 4;
    const auto paddedRowBytes = static_cast<std::ptrdiff_t>(paddedWidth) * 4;
    for (int y = 0; y < paddedHeight; ++y) {
        const std::uint8_t* source =
            pixels + static_cast<std::ptrdiff_t>(std::clamp(y - kBorder, 0, height - 1)) * rowBytes;
        const auto row = staging.begin() + y * paddedRowBytes;
        std::copy(source, source + rowBytes, row + kBorder * 4);
        for (int x = 0; x < kBorder; ++x) {
            std::copy(source, source + 4, row + x * 4);
            std::copy(source + rowBytes - 4, source + rowBytes, row + (kBorder + width + x) * 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page.name);
    bound_ = page.name;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, paddedWidth, paddedHeight, GL_RGBA,
                    GL_UNSIGNED_BYTE, staging.data());
    return Spot{index,
                {spot->x + kBorder, spot->y + kBorder, width, height},
                0,
                taken.value_or(IntRect{spot->x, spot->y, paddedWidth, paddedHeight})};
}

TextureCache::Spot TextureCache::Upload(const Texture& texture) {
    ++uploads_;
    if (pageSize_ > 0 && texture.width <= kLargestPacked && texture.height <= kLargestPacked) {
        if (auto packed = Pack(texture.width, texture.height, texture.pixels.data())) {
            return *packed;
        }
    }
    return {std::nullopt, {}, NewTexture(texture.width, texture.height, texture.pixels.data()), {}};
}

void TextureCache::MakeWhite() {
    constexpr std::array<std::uint8_t, 16> kWhite{255, 255, 255, 255, 255, 255, 255, 255,
                                                  255, 255, 255, 255, 255, 255, 255, 255};
    if (pageSize_ > 0) {
        if (auto packed = Pack(2, 2, kWhite.data())) {
            white_ = *packed;
            return;
        }
    }
    white_ = {std::nullopt, {}, NewTexture(1, 1, kWhite.data()), {}};
}

}  // namespace engine
