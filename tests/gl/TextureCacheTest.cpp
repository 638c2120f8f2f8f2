// The texture cache uploading into a real GLES2 context (SDL2's offscreen driver on the software
// rasterizer), its textures read back through a framebuffer: the texture_cache_test program.
#include "engine/render/TextureCache.hpp"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/IntRect.hpp"
#include "support/GlContext.hpp"

namespace engine {
namespace {

constexpr int kPage = 1024;
constexpr int kBorder = 2;

// Every texel a colour of its own, so that a misplaced or misrepeated one shows.
Texture Numbered(int width, int height, std::uint8_t blue = 0) {
    Texture texture;
    texture.width = width;
    texture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture.pixels.insert(texture.pixels.end(), {static_cast<std::uint8_t>(x),
                                                         static_cast<std::uint8_t>(y), blue, 255});
        }
    }
    return texture;
}

// A page's size in texels, told by a picture of `width` x `height` placed on it.
Vec2i PageOf(const TextureCache::Placement& placement, int width, int height) {
    return {static_cast<int>(std::lround(static_cast<float>(width) / placement.scale.x)),
            static_cast<int>(std::lround(static_cast<float>(height) / placement.scale.y))};
}

// The part of a page holding the placed picture, in texels.
IntRect Texels(const TextureCache::Placement& placement, const Texture& picture) {
    const Vec2i page = PageOf(placement, picture.width, picture.height);
    return {static_cast<int>(std::lround(placement.offset.x * static_cast<float>(page.x))),
            static_cast<int>(std::lround(placement.offset.y * static_cast<float>(page.y))),
            picture.width, picture.height};
}

// The texels of `rect`, rows in texture order, read through a framebuffer (GLES2 has no
// glGetTexImage).
std::vector<std::uint8_t> ReadTexels(GLuint texture, IntRect rect) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<std::uint8_t> texels;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        texels.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) *
                      4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return texels;
}

// The picture as it must sit in its page: `border` texels around it repeating its edges.
std::vector<std::uint8_t> Padded(const Texture& texture, int border) {
    std::vector<std::uint8_t> texels;
    for (int y = -border; y < texture.height + border; ++y) {
        for (int x = -border; x < texture.width + border; ++x) {
            const auto at = (static_cast<std::size_t>(std::clamp(y, 0, texture.height - 1)) *
                                 static_cast<std::size_t>(texture.width) +
                             static_cast<std::size_t>(std::clamp(x, 0, texture.width - 1))) *
                            4;
            texels.insert(texels.end(), texture.pixels.begin() + static_cast<std::ptrdiff_t>(at),
                          texture.pixels.begin() + static_cast<std::ptrdiff_t>(at + 4));
        }
    }
    return texels;
}

// The placed picture with its border, as it must read back from its page.
void ExpectPadded(const TextureCache::Placement& placement, const Texture& picture) {
    const Vec2i page = PageOf(placement, picture.width, picture.height);
    const IntRect at = Texels(placement, picture);
    const IntRect padded{at.x - kBorder, at.y - kBorder, at.width + 2 * kBorder,
                         at.height + 2 * kBorder};
    ASSERT_TRUE(padded.x >= 0 && padded.y >= 0 && padded.x + padded.width <= page.x &&
                padded.y + padded.height <= page.y);
    EXPECT_EQ(ReadTexels(placement.name, padded), Padded(picture, kBorder));
}

GLuint BoundTexture() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return static_cast<GLuint>(name);
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context_.Ok()) << context_.Error() << " (is SDL_VIDEODRIVER=offscreen set?)";
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        ASSERT_GE(largest, kPage) << "pages need textures of 1024 texels a side";
    }

    testing_support::GlContext context_{{16, 16}, "texture_cache_test"};
};

TEST_F(TextureCacheTest, PicturesThatFitShareAPageWithTheirEdgesRepeatedAroundThem) {
    TextureCache cache;
    // The widest and the tallest that fit with their borders among them.
    const std::vector<Texture> pictures{Numbered(3, 2),   Numbered(1, 5),   Numbered(512, 4),
                                        Numbered(7, 512), Numbered(600, 3), Numbered(2, 1000),
                                        Numbered(1020, 2)};
    for (const Texture& picture : pictures) {
        cache.PlacementOf(&picture);
    }
    EXPECT_EQ(cache.Uploads(), pictures.size());
    // Asked again after all the uploads, which may have moved the earlier ones.
    const TextureCache::Placement white = cache.PlacementOf(nullptr);
    for (const Texture& picture : pictures) {
        SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
        const TextureCache::Placement placed = cache.PlacementOf(&picture);
        EXPECT_EQ(placed.name, white.name) << "on the one page";
        EXPECT_EQ(PageOf(placed, picture.width, picture.height).x, kPage);
        // Read after all the uploads: a later picture must not have covered this one's border.
        ExpectPadded(placed, picture);
    }
    EXPECT_EQ(cache.Uploads(), pictures.size()) << "asking again uploads nothing";

    // Every corner of a plain quad samples the white square.
    EXPECT_EQ(white.Map({0.0F, 0.0F}), white.Map({1.0F, 1.0F}));
    const Vec2i page = PageOf(cache.PlacementOf(&pictures[0]), 3, 2);
    const Vec2 middle = white.Map({0.5F, 0.5F});
    const IntRect texel{static_cast<int>(middle.x * static_cast<float>(page.x)),
                        static_cast<int>(middle.y * static_cast<float>(page.y)), 1, 1};
    EXPECT_EQ(ReadTexels(white.name, texel), (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

TEST_F(TextureCacheTest, APageIsAsTallAsItsPicturesNeedAndKeepsThemWhenItGrows) {
    TextureCache cache;
    const Texture first = Numbered(40, 30, 1);
    const TextureCache::Placement alone = cache.PlacementOf(&first);
    const int shortPage = PageOf(alone, first.width, first.height).y;
    EXPECT_LT(shortPage, kPage / 4) << "a small picture does not take a square page";

    // Each wide enough that two cannot sit side by side: every one adds rows.
    std::vector<Texture> pictures;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(Numbered(400 + i, 100, static_cast<std::uint8_t>(20 + i)));
    }
    for (const Texture& picture : pictures) {
        cache.PlacementOf(&picture);
    }
    const TextureCache::Placement grown = cache.PlacementOf(&first);
    const int tallPage = PageOf(grown, first.width, first.height).y;
    EXPECT_GT(tallPage, shortPage);
    EXPECT_LE(tallPage, kPage / 2) << "rows for what it holds, not the whole square";
    EXPECT_EQ(cache.PlacementOf(nullptr).name, grown.name) << "still one page";
    EXPECT_EQ(cache.Uploads(), 1 + pictures.size()) << "growing uploads nothing again";
    {
        SCOPED_TRACE("the picture from before the page grew");
        ExpectPadded(grown, first);
    }
    for (const Texture& picture : pictures) {
        SCOPED_TRACE(picture.width);
        ExpectPadded(cache.PlacementOf(&picture), picture);
    }
}

// Placed one at a time, the strip would sit under the first block and the second block under the
// strip; packed again, both blocks share the top rows and the strip goes under them.
TEST_F(TextureCacheTest, PicturesArrivingOneByOneArePackedAgainWhenThatTakesFewerRows) {
    for (const PixelsAfterUpload after : {PixelsAfterUpload::Keep, PixelsAfterUpload::Release}) {
        SCOPED_TRACE(after == PixelsAfterUpload::Keep ? "kept" : "released");
        TextureCache cache(after);
        const std::vector<Texture> pictures{Numbered(500, 100, 1), Numbered(1000, 10, 2),
                                            Numbered(500, 100, 3)};
        std::vector<std::shared_ptr<const Texture>> uploaded;
        for (const Texture& picture : pictures) {
            uploaded.push_back(std::make_shared<const Texture>(picture));
            cache.PlacementOf(uploaded.back().get());
        }
        const TextureCache::Placement white = cache.PlacementOf(nullptr);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            SCOPED_TRACE(i);
            const TextureCache::Placement placed = cache.PlacementOf(uploaded[i].get());
            EXPECT_EQ(placed.name, white.name) << "on the one page";
            EXPECT_LE(PageOf(placed, pictures[i].width, pictures[i].height).y, 128)
                << "the rows of both blocks and the strip under them";
            ExpectPadded(placed, pictures[i]);
        }
        EXPECT_EQ(cache.Uploads(), pictures.size());
        // The white square moved with the rest and is still white.
        const Vec2i page = PageOf(cache.PlacementOf(uploaded[0].get()), 500, 100);
        const Vec2 middle = white.Map({0.5F, 0.5F});
        const IntRect texel{static_cast<int>(middle.x * static_cast<float>(page.x)),
                            static_cast<int>(middle.y * static_cast<float>(page.y)), 1, 1};
        EXPECT_EQ(ReadTexels(white.name, texel), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    }
}

TEST_F(TextureCacheTest, ReleasedPixelsAreGoneOnceUploadedAndThePictureStaysOnTheGpu) {
    struct Case {
        const char* name;
        PixelsAfterUpload after;
        int width;
    };
    // Packed on a page, and a texture of its own.
    const Case cases[] = {{"kept, packed", PixelsAfterUpload::Keep, 30},
                          {"kept, its own", PixelsAfterUpload::Keep, 1100},
                          {"released, packed", PixelsAfterUpload::Release, 30},
                          {"released, its own", PixelsAfterUpload::Release, 1100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureCache cache(c.after);
        const Texture original = Numbered(c.width, 3, 5);
        auto shared = std::make_shared<const Texture>(original);
        const TextureCache::Placement placed = cache.PlacementOf(shared.get());
        if (c.after == PixelsAfterUpload::Release) {
            EXPECT_TRUE(shared->pixels.empty());
            EXPECT_EQ(shared->pixels.capacity(), 0U) << "the memory itself given back";
        } else {
            EXPECT_EQ(shared->pixels, original.pixels);
        }
        EXPECT_EQ(shared->width, original.width);
        const TextureCache::Placement again = cache.PlacementOf(shared.get());
        EXPECT_EQ(again.name, placed.name);
        EXPECT_EQ(again.offset, placed.offset);
        EXPECT_EQ(cache.Uploads(), 1U);
        const IntRect at = c.width > kPage ? IntRect{0, 0, c.width, 3} : Texels(again, original);
        EXPECT_EQ(ReadTexels(again.name, at), original.pixels);
    }
}

TEST_F(TextureCacheTest, APictureThatCannotFitAPageKeepsATextureOfItsOwn) {
    TextureCache cache;
    const GLuint page = cache.PlacementOf(nullptr).name;
    for (const Texture& picture : {Numbered(1021, 1), Numbered(2, 1021), Numbered(1100, 3)}) {
        SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
        const TextureCache::Placement placed = cache.PlacementOf(&picture);
        EXPECT_NE(placed.name, page);
        EXPECT_EQ(placed.Map({0.0F, 0.0F}), (Vec2{0.0F, 0.0F}));
        EXPECT_EQ(placed.Map({1.0F, 1.0F}), (Vec2{1.0F, 1.0F}));
        EXPECT_EQ(ReadTexels(placed.name, {0, 0, picture.width, picture.height}), picture.pixels);
    }
}

TEST_F(TextureCacheTest, PicturesAPageCannotHoldGoOnAnotherAndEveryOneStaysWhole) {
    TextureCache cache;
    // At most nine of these fit a page with their borders.
    std::vector<Texture> pictures;
    for (int i = 0; i < 10; ++i) {
        pictures.push_back(Numbered(300, 300, static_cast<std::uint8_t>(10 + i)));
    }
    for (const Texture& picture : pictures) {
        cache.PlacementOf(&picture);
    }
    std::set<GLuint> pages;
    std::vector<TextureCache::Placement> placed;
    for (const Texture& picture : pictures) {
        placed.push_back(cache.PlacementOf(&picture));
        pages.insert(placed.back().name);
    }
    EXPECT_EQ(pages.size(), 2U);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadTexels(placed[i].name, Texels(placed[i], pictures[i])), pictures[i].pixels);
    }
}

TEST_F(TextureCacheTest, AHandleCountsOnlyForTheTextureThisCacheGaveItTo) {
    TextureCache cache;
    Texture original = Numbered(4, 4, 1);
    const TextureCache::Placement first = cache.PlacementOf(&original);
    ASSERT_NE(original.gpuHandle, 0U);
    EXPECT_EQ(cache.PlacementOf(&original).offset, first.offset);
    EXPECT_EQ(cache.Uploads(), 1U) << "the same texture is uploaded once";

    // A copy carries the original's handle but may be changed on its own.
    Texture copy = original;
    copy.pixels = Numbered(4, 4, 2).pixels;
    const TextureCache::Placement copied = cache.PlacementOf(&copy);
    EXPECT_EQ(cache.Uploads(), 2U);
    EXPECT_NE(copied.offset, first.offset);
    EXPECT_EQ(ReadTexels(copied.name, Texels(copied, copy)), copy.pixels);

    // A handle another cache gave, naming an entry here.
    TextureCache other;
    Texture elsewhere = Numbered(2, 2, 3);
    other.PlacementOf(&elsewhere);
    ASSERT_EQ(elsewhere.gpuHandle, original.gpuHandle);
    const TextureCache::Placement ours = cache.PlacementOf(&elsewhere);
    EXPECT_EQ(cache.Uploads(), 3U);
    EXPECT_EQ(ReadTexels(ours.name, Texels(ours, elsewhere)), elsewhere.pixels);
    EXPECT_EQ(ReadTexels(first.name, Texels(cache.PlacementOf(&original), original)),
              original.pixels)
        << "the original untouched";
}

TEST_F(TextureCacheTest, ATextureWithoutFittingPixelsIsDrawnWhiteAndNeverUploaded) {
    TextureCache cache;
    const TextureCache::Placement white = cache.PlacementOf(nullptr);
    struct Case {
        const char* name;
        int width;
        int height;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"no size", 0, 0, 0},        {"no width", 0, 2, 8},      {"a negative height", 2, -2, 16},
        {"a pixel short", 2, 2, 12}, {"a pixel over", 2, 2, 20}, {"not loaded yet", 64, 64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture texture;
        texture.width = c.width;
        texture.height = c.height;
        texture.pixels.assign(c.bytes, 7);
        const TextureCache::Placement placed = cache.PlacementOf(&texture);
        EXPECT_EQ(placed.name, white.name);
        EXPECT_EQ(placed.offset, white.offset);
        EXPECT_EQ(placed.scale, white.scale);
        EXPECT_EQ(texture.gpuHandle, 0U);
    }
    EXPECT_EQ(cache.Uploads(), 0U);
}

TEST_F(TextureCacheTest, BindKnowsWhatAnUploadBoundAndForgetsOnRequest) {
    TextureCache cache;
    const Texture wide = Numbered(1100, 1);
    const GLuint own = cache.PlacementOf(&wide).name;
    const GLuint page = cache.PlacementOf(nullptr).name;
    cache.Bind(own);
    ASSERT_EQ(BoundTexture(), own);

    // Packing a new picture binds the page behind the renderer's back.
    const Texture small = Numbered(3, 3);
    cache.PlacementOf(&small);
    ASSERT_EQ(BoundTexture(), page);
    cache.Bind(own);
    EXPECT_EQ(BoundTexture(), own);

    // Bound by someone else: only a forgotten binding is bound again.
    glBindTexture(GL_TEXTURE_2D, 0);
    cache.ForgetBinding();
    cache.Bind(own);
    EXPECT_EQ(BoundTexture(), own);
}

// A font's atlas is leased: once the last owner lets it go (the language changed) its GL texture
// or its part of a page is given back, so that switching back and forth keeps the GPU's share
// flat. Each round's atlas must read back as its own pixels in the place the last one left.
TEST_F(TextureCacheTest, ALeasedPictureIsFreedOnceItsOwnersLetGoAndItsPlaceServesTheNext) {
    struct Case {
        int width;
        int height;
        bool ownTexture;
    };
    for (const Case& size : {Case{512, 512, false}, Case{256, 512, false}, Case{1100, 600, true}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        TextureCache cache;
        const Texture picture = Numbered(40, 30);
        cache.PlacementOf(&picture);
        const std::size_t before = cache.LiveTextures();
        std::optional<TextureCache::Placement> first;
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(round);
            auto atlas = std::make_shared<const Texture>(
                Numbered(size.width, size.height, static_cast<std::uint8_t>(round)));
            const TextureCache::Placement placed = cache.PlacementOf(atlas.get());
            cache.Lease(atlas);
            cache.Lease(atlas);  // leased twice is leased once
            EXPECT_EQ(cache.LiveTextures(), before + (size.ownTexture ? 1 : 0));
            if (!first) {
                first = placed;
            }
            EXPECT_EQ(placed.offset, first->offset) << "the place the last one gave back";
            if (!size.ownTexture) {
                ExpectPadded(placed, *atlas);
            }
            // Still held: a sweep leaves it.
            cache.Sweep();
            EXPECT_TRUE(cache.Holds(*atlas));
            atlas.reset();
            cache.Sweep();
            EXPECT_EQ(cache.LiveTextures(), before);
        }
        // The picture that was never leased is where it was, whole.
        ExpectPadded(cache.PlacementOf(&picture), picture);
        EXPECT_EQ(cache.Uploads(), 9U);
    }
}

// A small picture does not take the large part a freed atlas left (it would keep it for good),
// and a texture never leased stays uploaded after its owners let it go: only leases are swept.
TEST_F(TextureCacheTest, AFreedPartGoesToAPictureItsSizeAndUnleasedPicturesStay) {
    TextureCache cache;
    auto atlas = std::make_shared<const Texture>(Numbered(512, 512));
    const TextureCache::Placement atlasAt = cache.PlacementOf(atlas.get());
    cache.Lease(atlas);
    auto unleased = std::make_shared<const Texture>(Numbered(1100, 8));
    cache.PlacementOf(unleased.get());
    const std::size_t textures = cache.LiveTextures();
    atlas.reset();
    unleased.reset();
    cache.Sweep();
    EXPECT_EQ(cache.LiveTextures(), textures);

    const Texture small = Numbered(20, 20);
    EXPECT_NE(cache.PlacementOf(&small).offset, atlasAt.offset);
    const Texture next = Numbered(510, 500, 7);
    const TextureCache::Placement nextAt = cache.PlacementOf(&next);
    EXPECT_EQ(nextAt.offset, atlasAt.offset);
    ExpectPadded(nextAt, next);
    ExpectPadded(cache.PlacementOf(&small), small);
}

// Pictures arriving one by one while leased ones are freed: the page is packed again as it
// grows, and a part given back must be where its picture was last, not where it first landed.
TEST_F(TextureCacheTest, PartsGivenBackAfterThePageWasPackedAgainOverlapNoPicture) {
    TextureCache cache;
    std::vector<std::shared_ptr<const Texture>> kept;
    std::vector<std::shared_ptr<const Texture>> leased;
    unsigned seed = 7;
    const auto next = [&seed](int from, int to) {
        seed = seed * 1103515245U + 12345U;
        return from + static_cast<int>((seed >> 16) % static_cast<unsigned>(to - from + 1));
    };
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const bool lease = i % 3 == 0;
        auto picture = std::make_shared<const Texture>(Numbered(
            lease ? 120 : next(20, 400), lease ? 90 : next(8, 120), static_cast<std::uint8_t>(i)));
        cache.PlacementOf(picture.get());
        if (lease) {
            cache.Lease(picture);
            leased.push_back(std::move(picture));
        } else {
            kept.push_back(std::move(picture));
        }
        // The lease before last is let go.
        if (leased.size() > 1) {
            leased.erase(leased.begin());
        }
        cache.Sweep();
    }
    for (const auto& held : {kept, leased}) {
        for (const std::shared_ptr<const Texture>& picture : held) {
            const TextureCache::Placement placed = cache.PlacementOf(picture.get());
            if (placed.name != cache.PlacementOf(nullptr).name) {
                continue;  // a texture of its own
            }
            ExpectPadded(placed, *picture);
        }
    }
}

// Two renderers may draw one font: neither lease keeps the texture for the other.
TEST_F(TextureCacheTest, ATextureLeasedByTwoCachesIsFreedInBothOnceItsOwnersLetGo) {
    TextureCache first;
    TextureCache second;
    const std::size_t before = first.LiveTextures();
    ASSERT_EQ(second.LiveTextures(), before);
    auto atlas = std::make_shared<const Texture>(Numbered(1100, 4));
    for (TextureCache* cache : {&first, &second}) {
        cache->PlacementOf(atlas.get());
        cache->Lease(atlas);
        EXPECT_EQ(cache->LiveTextures(), before + 1);
    }
    atlas.reset();
    for (TextureCache* cache : {&first, &second}) {
        cache->Sweep();
        EXPECT_EQ(cache->LiveTextures(), before);
    }
}

}  // namespace
}  // namespace engine
