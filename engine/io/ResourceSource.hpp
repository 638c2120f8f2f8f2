// Where packaged resources come from: files under a folder (desktop, headless), or bytes built
// into the program and pictures drawn by code (the browser build, which has no file system and
// downloads no pictures).
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/io/Texture.hpp"

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Rows [top, bottom) of a picture, counted from its top and cut to its height; by default all.
struct PictureRows {
    int top = 0;
    int bottom = std::numeric_limits<int>::max();
};

class ResourceSource {
public:
    virtual ~ResourceSource() = default;

    // The bytes of `file`, a relative path with its extension ("UI/Button.png") that the caller
    // has already kept inside the resources; none when missing or unreadable.
    virtual std::optional<std::vector<std::uint8_t>> Read(std::string_view file) const = 0;
    virtual bool Has(std::string_view file) const = 0;

    // The picture at `path` (no extension, kept inside the resources like `file`) as RGBA; none
    // when missing or undecodable. A source without pictures keeps these defaults.
    virtual std::optional<Texture> LoadPicture(std::string_view /*path*/) const {
        return std::nullopt;
    }
    virtual bool HasPicture(std::string_view /*path*/) const { return false; }
    // The size of a picture whose drawing may wait until after the first frame, or none.
    virtual std::optional<PictureSize> LaterPictureSize(std::string_view /*path*/) const {
        return std::nullopt;
    }
    // Only the rows `rows` of such a picture, as a texture of its width and that many rows; none
    // when it cannot be drawn by rows.
    virtual std::optional<Texture> LoadPictureRows(std::string_view /*path*/,
                                                   PictureRows /*rows*/) const {
        return std::nullopt;
    }
};

// When a folder's pictures are decoded: as they are loaded, or when first drawn (the texture
// comes with its size only, from the file's header), so that pictures loaded for a screen not
// shown yet take no memory.
enum class PictureDecoding { AtLoad, WhenDrawn };

// Regular files under root; a picture is `path.png`, decoded.
std::unique_ptr<ResourceSource> FolderResources(std::filesystem::path root,
                                                PictureDecoding decoding = PictureDecoding::AtLoad);

// One file built into the program.
struct PackedFile {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

// Files built into the program, found by exact name; the bytes must outlive the source. They
// are read as bytes only: no picture is decoded from them, so that the browser build carries no
// image decoder.
std::unique_ptr<ResourceSource> PackedResources(std::span<const PackedFile> files);

// A picture drawn by code when it is first loaded, under the path it is loaded by.
struct DrawnPicture {
    constexpr DrawnPicture() = default;
    constexpr DrawnPicture(std::string_view at, Texture (*drawing)(PictureRows),
                           std::optional<PictureSize> waits = std::nullopt)
        : path(at), draw(drawing), later(waits) {}

    std::string_view path;
    // Draws the rows asked for (`draw({})`: the whole picture); the rows of any split into bands,
    // put one under the other, are the bytes of the whole.
    Texture (*draw)(PictureRows) = nullptr;
    // Set, to the size `draw` gives, for a picture the first frame does not show: loading it
    // then gives a texture of that size whose pixels Resources draws later, a band at a time.
    std::optional<PictureSize> later;
};

// The pictures of `pictures`, drawn on request, in front of `files`, which gives every other
// file and picture. The table must outlive the source; its paths are unique.
std::unique_ptr<ResourceSource> DrawnResources(std::span<const DrawnPicture> pictures,
                                               std::unique_ptr<ResourceSource> files);

}  // namespace engine
