// Which shipped language to show, from the player's preferred locales in their order (as the
// browser's navigator.languages or SDL_GetPreferredLocales give them: "de-DE", "pt_PT",
// "zh-Hans-CN"). For each preference in turn: a shipped code with the same language and region,
// else one with the same language (the first shipped, or the one whose region matches). Chinese
// is matched by script: zh-Hans, zh-CN, zh-SG and plain zh take a Simplified catalog (zh_CN);
// zh-Hant, zh-TW, zh-HK and zh-MO are another script, so they match no Simplified catalog and
// the next preference decides. Tags that are empty, private ("x-..."), or not a language are
// passed over. When nothing matches: `fallback`.
#pragma once

#include <span>
#include <string_view>

namespace engine {

std::string_view MatchLanguage(std::span<const std::string_view> preferred,
                               std::span<const std::string_view> shipped,
                               std::string_view fallback = "en");

}  // namespace engine
