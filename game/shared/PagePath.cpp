#include "game/shared/PagePath.hpp"

#include <algorithm>

namespace game {

std::string PagePath(std::string_view language, Page page) {
    const std::string_view file =
        page == Page::Privacy ? "privacy_policy.html" : "accessibility.html";
    // Only a listed code makes a folder name, so no other text reaches the path.
    const bool packaged =
        std::find(kPageLanguages.begin(), kPageLanguages.end(), language) != kPageLanguages.end();
    std::string path(packaged ? language : kPageLanguages.front());
    path += '/';
    path += file;
    return path;
}

}  // namespace game
