/*
 * Saves a linked GL program to disk and loads it back, provided the driver can hand out program
 * bytes. ProgramBinaryFile probes the current context and either returns nothing or a BinaryFile
 * holding the two entry points. Restore checks the stored header before it lets the driver judge
 * the bytes, and Keep writes header and bytes through WriteAll. Failures on either path are quiet:
 * the caller gets false or the file is not replaced.
 */
#include "platform/sdl/ProgramBinaryFile.hpp"

#include <SDL.h>
#include <SDL_opengles2.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::sdl {
namespace {

// The same values in OpenGL ES 3, the OES extension and the ARB one.
constexpr GLenum kProgramBinaryLength = 0x8741;
constexpr GLenum kProgramBinaryFormats = 0x87FE;

using GetProgramBinary = void(GL_APIENTRY*)(GLuint, GLsizei, GLsizei*, GLenum*, void*);
using ProgramBinary = void(GL_APIENTRY*)(GLuint, GLenum, const void*, GLint);

// Tries the core name first, then the extension's; null when the driver knows neither.
template <typename Function>
Function Find(const char* name, const char* extensionName) {
    void* found = SDL_GL_GetProcAddress(name);
    if (found == nullptr) {
        found = SDL_GL_GetProcAddress(extensionName);
    }
    return reinterpret_cast<Function>(found);
}

// Clears what a refused query or program left behind, so that a later glGetError does not report
// it. The bound matters where glGetError keeps returning an error, as it could otherwise loop for
// good.
void ForgetErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& file) {
    File in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    std::size_t got = 0;
    // A file of 10000 bytes arrives as 4096, 4096 and 1808; the next read gives 0 and ends the
    // loop.
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // fread returns 0 at the end and on an error alike; this tells them apart, so that a partly
    // read file is not taken for a whole one.
    if (std::ferror(in.get()) != 0) {
        return std::nullopt;
    }
    return bytes;
}

// Written beside and renamed over, so that a cut-short write never leaves half a program.
void WriteAll(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // In the same folder, so the rename stays within one file system.
    std::filesystem::path part = file;
    part += ".part";
    bool written = false;
    {
        File out(std::fopen(part.c_str(), "wb"), &std::fclose);
        // The flush brings out errors, such as a full disk, that buffered writing would hide until
        // the close.
        written = out && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() &&
                  std::fflush(out.get()) == 0;
    }
    // The overloads with an error code do not throw. A failed rename only means that the new
    // program is not kept.
    std::error_code ignored;
    if (written) {
        std::filesystem::rename(part, file, ignored);
    } else {
        std::filesystem::remove(part, ignored);
    }
}

// The file: the mark of the shaders' texts, the driver's format, then its bytes.
class BinaryFile final : public engine::ProgramCache {
public:
    BinaryFile(std::filesystem::path file, GetProgramBinary get, ProgramBinary put)
        : file_(std::move(file)), get_(get), put_(put) {}

    bool Restore(unsigned int program, std::uint64_t sources) override {
        const std::optional<std::vector<std::uint8_t>> bytes = ReadAll(file_);
        std::uint64_t kept = 0;
        GLenum format = 0;
        constexpr std::size_t kHeader = sizeof kept + sizeof format;
        // The header takes 8 + 4 = 12 bytes, so a file of 12 or fewer has no program in it.
        if (!bytes || bytes->size() <= kHeader) {
            return false;
        }
        // Copied out rather than cast, since the byte buffer promises no alignment for wider
        // types.
        std::memcpy(&kept, bytes->data(), sizeof kept);
        if (kept != sources) {
            return false;
        }
        std::memcpy(&format, bytes->data() + sizeof kept, sizeof format);
        put_(program, format, bytes->data() + kHeader, static_cast<GLint>(bytes->size() - kHeader));
        // The link status is the driver's verdict: bytes or a format it does not accept leave the
        // program unlinked.
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        ForgetErrors();
        return linked == GL_TRUE;
    }

    void Keep(unsigned int program, std::uint64_t sources) override {
        GLint length = 0;
        glGetProgramiv(program, kProgramBinaryLength, &length);
        GLenum format = 0;
        constexpr std::size_t kHeader = sizeof sources + sizeof format;
        // The length stays 0 if the query fails; the clamp keeps a negative one from becoming a
        // huge size.
        std::vector<std::uint8_t> bytes(kHeader + static_cast<std::size_t>(std::max(length, 0)));
        GLsizei written = 0;
        if (length > 0) {
            get_(program, length, &written, &format, bytes.data() + kHeader);
        }
        ForgetErrors();
        if (written <= 0) {
            return;
        }
        std::memcpy(bytes.data(), &sources, sizeof sources);
        std::memcpy(bytes.data() + sizeof sources, &format, sizeof format);
        // The driver may write less than it announced: with 5000 announced and 4800 written, the
        // file gets 4812 bytes.
        bytes.resize(kHeader + static_cast<std::size_t>(written));
        WriteAll(file_, bytes);
    }

private:
    std::filesystem::path file_;
    // Neither pointer is null: ProgramBinaryFile makes no object without both.
    GetProgramBinary get_;
    ProgramBinary put_;
};

}  // namespace

std::unique_ptr<engine::ProgramCache> ProgramBinaryFile(std::filesystem::path file) {
    GLint formats = 0;
    glGetIntegerv(kProgramBinaryFormats, &formats);
    ForgetErrors();
    const auto get = Find<GetProgramBinary>("glGetProgramBinary", "glGetProgramBinaryOES");
    const auto put = Find<ProgramBinary>("glProgramBinary", "glProgramBinaryOES");
    // The count is checked as well as the pointers, because some GL libraries return an address
    // even for functions the driver lacks.
    if (formats <= 0 || get == nullptr || put == nullptr) {
        return nullptr;
    }
    return std::make_unique<BinaryFile>(std::move(file), get, put);
}

}  // namespace platform::sdl
