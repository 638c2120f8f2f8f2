// Where the game's own pages are packaged, by language: assets/<code>/<page>.html, beside the
// page in the browser and among the resources on a computer.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

enum class Page { Privacy, Accessibility };

// The languages whose pages are packaged, by their catalogs' codes; English, the fallback, first.
inline constexpr std::array<std::string_view, 12> kPageLanguages{
    "en", "es", "pt_BR", "fr", "de", "it", "ru", "tr", "id", "ja", "ko", "zh_CN"};

// The page's path among the packaged resources in `language` (a catalog's code, as "de" or
// "pt_BR"), "de/privacy_policy.html"; English's for a code without pages.
std::string PagePath(std::string_view language, Page page);

}  // namespace game
