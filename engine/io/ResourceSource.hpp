// Where packaged resources come from: files under a folder (desktop, headless), or bytes built
// into the program (the browser build, which has no file system).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class ResourceSource {
public:
    virtual ~ResourceSource() = default;

    // The bytes of `file`, a relative path with its extension ("UI/Button.png") that the caller
    // has already kept inside the resources; none when missing or unreadable.
    virtual std::optional<std::vector<std::uint8_t>> Read(std::string_view file) const = 0;
    virtual bool Has(std::string_view file) const = 0;
};

// Regular files under root.
std::unique_ptr<ResourceSource> FolderResources(std::filesystem::path root);

// One file built into the program.
struct PackedFile {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

// Files built into the program, found by exact name; the bytes must outlive the source.
std::unique_ptr<ResourceSource> PackedResources(std::span<const PackedFile> files);

}  // namespace engine
