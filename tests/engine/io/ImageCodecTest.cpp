// PNG writing: a picture is on disk whole, or the caller hears why not and no cut file is left.
#include "engine/io/ImageCodec.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Pictures of generated noise are written as PNG files, then read back, or the write is made to
// fail and the returned text and the file's fate are checked. The writer reports through a string,
// empty on success and otherwise the reason. The noise starts from a fixed state, so each run gets
// the same pixels, four bytes for each, and it compresses badly, which keeps the larger picture's
// file well above the small size limit.
Texture Noise(int width, int height) {
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.pixels.resize(static_cast<std::size_t>(width * height * 4));
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : texture.pixels) {
        state = state * 1664525U + 1013904223U;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return texture;
}

TEST(ImageCodecTest, AWrittenPictureReadsBackPixelForPixel) {
    const testing_support::TempFolder folder("png");
    const fs::path file = folder.Path() / "shot.png";
    const Texture picture = Noise(7, 5);
    ASSERT_EQ(WritePng(file, picture), "");
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const std::optional<Texture> read = DecodeImage(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->pixels, picture.pixels);
}

TEST(ImageCodecTest, AWriteThatFailsSaysWhy) {
    const testing_support::TempFolder folder("png");
    EXPECT_EQ(WritePng(folder.Path() / "no-such-folder" / "shot.png", Noise(4, 4)),
              std::strerror(ENOENT));
    EXPECT_EQ(WritePng(folder.Path() / "shot.png", Texture{}),
              "the picture has no pixels to encode");
}

TEST(ImageCodecTest, APictureCutShortByAFullDiskIsRemoved) {
    const testing_support::TempFolder folder("png");
    // A full disk, for one regular file: the size limit cuts the write as ENOSPC would.
    const fs::path file = folder.Path() / "big.png";
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which the writer can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards without special
    // rights.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string problem = WritePng(file, Noise(64, 64));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal handling are put back before the checks, so a failed check cannot leave
    // later tests with a 64-byte limit.
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(problem, std::strerror(EFBIG));
    EXPECT_FALSE(fs::exists(file));
}

TEST(ImageCodecTest, AFullDeviceIsReportedAndLeftInPlace) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    // The device accepts an open and fails writes with ENOSPC. Removing a cut file must be kept to
    // regular files, or the clean-up could delete the device itself.
    EXPECT_EQ(WritePng("/dev/full", Noise(4, 4)), std::strerror(ENOSPC));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace engine
