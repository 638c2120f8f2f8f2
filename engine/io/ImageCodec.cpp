/*
 * Turns encoded picture bytes into RGBA textures and back through stb, and puts the encoded result
 * on disk with plain POSIX calls. Decoding copies stb's buffer into the Texture, so no stb memory
 * leaves a function. Saving runs through EncodePng, which checks the texture and collects stb's
 * output in a vector; only then is the file opened. Failures come back as values: none, an empty
 * vector or a message.
 */
#include "engine/io/ImageCodec.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <system_error>

namespace engine {
namespace {

constexpr int kChannels = 4;

// Both sides must be positive before the casts, as a negative int would turn into a huge size_t.
// The product is taken in size_t because an int could overflow; a 2 by 3 texture needs 2 * 3 * 4 =
// 24 bytes.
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
    // stb takes the length as an int, so a longer input would be cut or turn negative in the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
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

std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    ImageSize size;
    int channelsInFile = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &size.width,
                              &size.height, &channelsInFile) == 0 ||
        size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    return size;
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
    std::vector<std::uint8_t> out;
    // stb gets only a pointer and the sizes, so a short pixel vector would be read past its end.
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

std::string WritePng(const std::filesystem::path& file, const Texture& texture) {
    // Encoding comes before the open, whose O_TRUNC empties an existing file: a texture that can't
    // be encoded leaves that file as it was.
    const std::vector<std::uint8_t> bytes = EncodePng(texture);
    if (bytes.empty()) {
        return "the picture has no pixels to encode";
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::error_code(errno, std::generic_category()).message();
    }
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size() && error == 0) {
        // A write may take only part: of 100 bytes it takes 60, and the next round offers the
        // other 40. An interrupted call matches neither branch and is tried again.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno != EINTR) {
            error = errno;
        } else if (written > 0) {
            done += static_cast<std::size_t>(written);
        }
    }
    struct stat info {};
    // Asked while the descriptor is still open.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Closing can report a late write failure; an earlier error is kept, being the first cause.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        return {};
    }
    // A cut picture would pass for a drawn one; a device at the path (/dev/full) stays.
    if (regular) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace engine
