// The game's own pages by language: the path the menu's links open, English for a language
// without pages, and the packaged folders holding exactly the listed languages' pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/PagePath.hpp"
#include "game/shared/Translator.hpp"

namespace {

using game::Page;
using game::PagePath;

TEST(PagePath, TheLanguagesFolderOrEnglishForACodeWithoutPages) {
    struct Case {
        std::string_view language;
        Page page;
        std::string_view path;
    };
    for (const Case& c : {
             Case{"en", Page::Privacy, "en/privacy_policy.html"},
             Case{"en", Page::Accessibility, "en/accessibility.html"},
             Case{"de", Page::Privacy, "de/privacy_policy.html"},
             Case{"ja", Page::Accessibility, "ja/accessibility.html"},
             Case{"pt_BR", Page::Privacy, "pt_BR/privacy_policy.html"},
             Case{"zh_CN", Page::Accessibility, "zh_CN/accessibility.html"},
             // Not the catalogs' codes: a locale's spelling, a region or script not shipped, a
             // bare language of a regional catalog, another case.
             Case{"pt-BR", Page::Privacy, "en/privacy_policy.html"},
             Case{"zh_TW", Page::Accessibility, "en/accessibility.html"},
             Case{"pt", Page::Privacy, "en/privacy_policy.html"},
             Case{"DE", Page::Privacy, "en/privacy_policy.html"},
             Case{"", Page::Accessibility, "en/accessibility.html"},
             // Nothing but a listed code becomes part of the path.
             Case{"../de", Page::Privacy, "en/privacy_policy.html"},
             Case{"de/../..", Page::Accessibility, "en/accessibility.html"},
         }) {
        EXPECT_EQ(PagePath(c.language, c.page), c.path) << c.language;
    }
}

// The links open the shown language's pages by its catalog's code: every language the game can
// show has its pages, and no pages wait for a language it cannot show.
TEST(PagePath, ThePagesLanguagesAreTheShippedCatalogs) {
    std::vector<std::string_view> shipped;
    for (const game::Language& language : game::kLanguages) {
        shipped.push_back(language.code);
    }
    std::vector<std::string_view> pages(game::kPageLanguages.begin(), game::kPageLanguages.end());
    std::sort(shipped.begin(), shipped.end());
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, shipped);
    for (const game::Language& language : game::kLanguages) {
        const std::string path = PagePath(language.code, Page::Accessibility);
        EXPECT_EQ(path, std::string(language.code) + "/accessibility.html");
    }
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each listed language's two pages are packaged and say their language (the catalog's code as a
// language tag: pt_BR is pt-BR); no packaged folder of pages is left out of the list, where no
// link would ever open it.
TEST(PagePath, EveryListedLanguageHasBothPagesAndEveryPackagedOneIsListed) {
    const std::filesystem::path assets(PUZZLE_ASSET_DIR);
    for (const std::string_view language : game::kPageLanguages) {
        std::string tag(language);
        std::replace(tag.begin(), tag.end(), '_', '-');
        for (const Page page : {Page::Privacy, Page::Accessibility}) {
            const std::string path = PagePath(language, page);
            EXPECT_TRUE(path.starts_with(std::string(language) + "/")) << path;
            ASSERT_TRUE(std::filesystem::is_regular_file(assets / path)) << path;
            const std::string html = Read(assets / path);
            EXPECT_NE(html.find("<html lang=\"" + tag + "\">"), std::string::npos) << path;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        if (!entry.is_directory()) {
            continue;
        }
        const bool hasPages =
            std::any_of(std::filesystem::directory_iterator(entry.path()),
                        std::filesystem::directory_iterator(),
                        [](const auto& file) { return file.path().extension() == ".html"; });
        const std::string folder = entry.path().filename().string();
        const bool listed = std::find(game::kPageLanguages.begin(), game::kPageLanguages.end(),
                                      folder) != game::kPageLanguages.end();
        EXPECT_TRUE(listed || !hasPages) << folder;
    }
}

}  // namespace
