/*
 * Decides whether an address already carries a scheme and, if not, builds a file URL for it below
 * the asset folder. Only the path of a packaged page is normalised and percent-encoded; an address
 * with a scheme skips both steps.
 */
#include "engine/io/PackagedUrl.hpp"

#include <array>
#include <cctype>

namespace engine {
namespace {

bool KeptInPath(unsigned char c) {
    return std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
}

}  // namespace

bool HasUrlScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    if (std::isalpha(static_cast<unsigned char>(url[0])) == 0) {
        return false;
    }
    // Every character before the first colon must suit a scheme, so `page.html?t=a:b` is a
    // packaged page: the `?` rules it out.
    for (const char c : url.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) == 0 && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

std::string ResolvePackagedUrl(std::string_view url, const std::filesystem::path& assetRoot) {
    if (HasUrlScheme(url)) {
        return std::string(url);
    }
    // Joining a path that starts with a slash would replace the asset root instead of extending
    // it.
    while (!url.empty() && url.front() == '/') {
        url.remove_prefix(1);
    }
    const std::filesystem::path file =
        (std::filesystem::absolute(assetRoot) / std::filesystem::path(url)).lexically_normal();
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string result = "file://";
    for (const char c : file.generic_string()) {
        const auto u = static_cast<unsigned char>(c);
        if (KeptInPath(u)) {
            result += c;
        } else {
            // Encodes byte by byte, high half first: a space, 0x20, becomes `%20`, and a `?`
            // becomes `%3F` and so stays part of the file name.
            result += '%';
            result += kHex[u >> 4U];
            result += kHex[u & 0x0FU];
        }
    }
    return result;
}

}  // namespace engine
