#include "engine/io/Resources.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/io/ImageCodec.hpp"

namespace engine {
namespace {

bool IsInsideRoot(const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_path()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

template <class Container>
std::optional<Container> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Container bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Resources::FileFor(std::string_view path,
                                                        std::string_view extension) const {
    const std::filesystem::path relative(path);
    if (!IsInsideRoot(relative)) {
        return std::nullopt;
    }
    std::filesystem::path file = root_ / relative;
    file += extension;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    for (const std::string_view extension : {".json", ".txt"}) {
        if (const auto file = FileFor(path, extension)) {
            return ReadWholeFile<std::string>(*file);
        }
    }
    return std::nullopt;
}

bool Resources::HasText(std::string_view path) const {
    return FileFor(path, ".json").has_value() || FileFor(path, ".txt").has_value();
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path) const {
    if (const auto cached = textures_.find(path); cached != textures_.end()) {
        return cached->second;
    }
    const auto file = FileFor(path, ".png");
    if (!file) {
        return nullptr;
    }
    const auto bytes = ReadWholeFile<std::vector<std::uint8_t>>(*file);
    if (!bytes) {
        return nullptr;
    }
    auto decoded = DecodeImage(*bytes);
    if (!decoded) {
        return nullptr;
    }
    auto texture = std::make_shared<const Texture>(std::move(*decoded));
    textures_.emplace(std::string(path), texture);
    return texture;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              std::string_view extension) const {
    const auto file = FileFor(path, extension);
    if (!file) {
        return std::nullopt;
    }
    return ReadWholeFile<std::vector<std::uint8_t>>(*file);
}

bool Resources::HasTexture(std::string_view path) const {
    return textures_.contains(path) || FileFor(path, ".png").has_value();
}

}  // namespace engine
