// The resource sources: a folder of files, files built into the program, and pictures drawn by
// code in front of either.
#include "engine/io/ResourceSource.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "engine/io/ImageCodec.hpp"

namespace engine {
namespace {

// Serves files below one root folder. Pictures are looked up without their extension, and the
// decoding mode only decides whether LaterPictureSize reports a size.
class FolderSource final : public ResourceSource {
public:
    FolderSource(std::filesystem::path root, PictureDecoding decoding)
        : root_(std::move(root)), decoding_(decoding) {}

    // Plain stdio rather than a file stream: streams bring the whole locale library along.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view file) const override {
        // Turns directories away before fopen, which on Linux opens one for reading without
        // complaint and fails only at the first read.
        if (!Has(file)) {
            return std::nullopt;
        }
        // The deleter closes the file on every return below and is not called when fopen gave
        // null.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(
            std::fopen((root_ / file).c_str(), "rb"), &std::fclose);
        if (!in) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes;
        std::array<std::uint8_t, 4096> chunk{};
        std::size_t got = 0;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), in.get())) > 0) {
            // Only the first `got` bytes are fresh; the last chunk is usually short, and the rest
            // of the buffer holds older data.
            bytes.insert(bytes.end(), chunk.begin(),
                         chunk.begin() + static_cast<std::ptrdiff_t>(got));
        }
        // fread returns 0 both at the end and on an error, so this tells them apart and a partly
        // read file is never returned. An empty file gives an empty vector, not none.
        if (std::ferror(in.get()) != 0) {
            return std::nullopt;
        }
        return bytes;
    }

    bool Has(std::string_view file) const override {
        std::error_code ec;
        // The error_code overload reports a failed lookup as false instead of throwing.
        return std::filesystem::is_regular_file(root_ / file, ec);
    }

    std::optional<Texture> LoadPicture(std::string_view path) const override {
        const auto bytes = Read(PngFile(path));
        if (!bytes) {
            return std::nullopt;
        }
        return DecodeImage(*bytes);
    }

    bool HasPicture(std::string_view path) const override { return Has(PngFile(path)); }

    // A size is given only when decoding is put off; none means the picture is not to be waited
    // for, or is missing or unreadable. The file is read whole, but only its size is taken from
    // it.
    std::optional<PictureSize> LaterPictureSize(std::string_view path) const override {
        if (decoding_ == PictureDecoding::AtLoad) {
            return std::nullopt;
        }
        const auto bytes = Read(PngFile(path));
        if (!bytes) {
            return std::nullopt;
        }
        const std::optional<ImageSize> size = ReadImageSize(*bytes);
        if (!size) {
            return std::nullopt;
        }
        return PictureSize{size->width, size->height};
    }

    // A PNG is decoded whole for any rows: pictures that wait here are drawn all at once.
    std::optional<Texture> LoadPictureRows(std::string_view path, PictureRows rows) const override {
        std::optional<Texture> picture = LoadPicture(path);
        if (!picture) {
            return std::nullopt;
        }
        // Clamping `bottom` from `top` upwards keeps the band from having a negative height. For a
        // picture 100 rows high, 90 to 200 becomes 90 to 100, and 120 to 150 becomes an empty band
        // at 100.
        const int top = std::clamp(rows.top, 0, picture->height);
        const int bottom = std::clamp(rows.bottom, top, picture->height);
        // The full range hands back the decoded picture without copying its pixels.
        if (top == 0 && bottom == picture->height) {
            return picture;
        }
        // Four elements a pixel, widened before multiplying so that the offsets are not computed
        // in int. At width 8 a row is 32 elements, and rows 40 to 60 are elements 1280 up to 1920.
        const auto rowBytes = static_cast<std::ptrdiff_t>(picture->width) * 4;
        Texture band;
        band.width = picture->width;
        band.height = bottom - top;
        band.pixels.assign(picture->pixels.begin() + top * rowBytes,
                           picture->pixels.begin() + bottom * rowBytes);
        return band;
    }

private:
    static std::string PngFile(std::string_view path) { return std::string(path) + ".png"; }

    std::filesystem::path root_;
    PictureDecoding decoding_;
};

// Overrides only the file calls; picture calls run the base class's versions. It holds a view of
// the table, which must outlive it.
class PackedSource final : public ResourceSource {
public:
    explicit PackedSource(std::span<const PackedFile> files) : files_(files) {}

    std::optional<std::vector<std::uint8_t>> Read(std::string_view file) const override {
        const PackedFile* found = Find(file);
        if (found == nullptr) {
            return std::nullopt;
        }
        // Copies the bytes out, so the caller's result does not depend on the table.
        return std::vector<std::uint8_t>(found->bytes.begin(), found->bytes.end());
    }

    bool Has(std::string_view file) const override { return Find(file) != nullptr; }

private:
    const PackedFile* Find(std::string_view file) const {
        // A linear search for the exact name, extension included; the first of two equal names
        // wins.
        const auto at = std::find_if(files_.begin(), files_.end(),
                                     [file](const PackedFile& f) { return f.name == file; });
        return at == files_.end() ? nullptr : &*at;
    }

    std::span<const PackedFile> files_;
};

// Puts a table of drawing functions in front of another source. A path in the table hides a file
// picture of the same path, and everything else is passed on.
class DrawnSource final : public ResourceSource {
public:
    DrawnSource(std::span<const DrawnPicture> pictures, std::unique_ptr<ResourceSource> files)
        : pictures_(pictures), files_(std::move(files)) {}

    std::optional<std::vector<std::uint8_t>> Read(std::string_view file) const override {
        // Raw files bypass the table, so a drawn picture can be present for HasPicture while Has
        // finds no file for it.
        return files_->Read(file);
    }

    bool Has(std::string_view file) const override { return files_->Has(file); }

    std::optional<Texture> LoadPicture(std::string_view path) const override {
        if (const DrawnPicture* picture = Find(path)) {
            return picture->draw({});
        }
        return files_->LoadPicture(path);
    }

    std::optional<Texture> LoadPictureRows(std::string_view path, PictureRows rows) const override {
        if (const DrawnPicture* picture = Find(path)) {
            return picture->draw(rows);
        }
        return files_->LoadPictureRows(path, rows);
    }

    bool HasPicture(std::string_view path) const override {
        return Find(path) != nullptr || files_->HasPicture(path);
    }

    std::optional<PictureSize> LaterPictureSize(std::string_view path) const override {
        if (const DrawnPicture* picture = Find(path)) {
            // Answered from the table without drawing; the files behind are not asked, whatever
            // the entry holds.
            return picture->later;
        }
        return files_->LaterPictureSize(path);
    }

private:
    const DrawnPicture* Find(std::string_view path) const {
        const auto at = std::find_if(pictures_.begin(), pictures_.end(),
                                     [path](const DrawnPicture& p) { return p.path == path; });
        return at == pictures_.end() ? nullptr : &*at;
    }

    // Not owned: the table has to outlive this source.
    std::span<const DrawnPicture> pictures_;
    // Owned and used without a null check, so a source must always be given, even if it holds no
    // files.
    std::unique_ptr<ResourceSource> files_;
};

}  // namespace

std::unique_ptr<ResourceSource> FolderResources(std::filesystem::path root,
                                                PictureDecoding decoding) {
    return std::make_unique<FolderSource>(std::move(root), decoding);
}

// Only the span is kept, so `files` must refer to storage that outlives the returned source.
std::unique_ptr<ResourceSource> PackedResources(std::span<const PackedFile> files) {
    return std::make_unique<PackedSource>(files);
}

std::unique_ptr<ResourceSource> DrawnResources(std::span<const DrawnPicture> pictures,
                                               std::unique_ptr<ResourceSource> files) {
    return std::make_unique<DrawnSource>(pictures, std::move(files));
}

}  // namespace engine
