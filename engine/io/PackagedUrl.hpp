// Addresses handed to Engine::OpenUrl: one with a scheme is opened as it is; one without names
// a page packaged with the game's resources, which a back-end resolves to its own copy.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// True for an address with a scheme ("https://...", "file:..."); false for a packaged page.
bool HasUrlScheme(std::string_view url);

// The file URL of a packaged page under the resource folder, with the bytes that a URL path may
// not hold percent-encoded. Addresses with a scheme come back unchanged.
std::string ResolvePackagedUrl(std::string_view url, const std::filesystem::path& assetRoot);

}  // namespace engine
