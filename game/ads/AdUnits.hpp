// The ad unit identifiers the build carries: one set of three for development builds and one for
// release builds. The values come from the build's compile definitions.
#pragma once

#include <cstddef>
#include <string_view>

namespace game {

struct AdUnitSet {
    std::string_view banner;
    std::string_view interstitial;
    std::string_view rewardedVideo;
};

struct AdUnits {
    static constexpr std::size_t kUnitIdLength = 32;

    // An identifier is exactly 32 lowercase hexadecimal characters.
    static constexpr bool IsUnitId(std::string_view id) {
        if (id.size() != kUnitIdLength) {
            return false;
        }
        for (const char c : id) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
                return false;
            }
        }
        return true;
    }

    static AdUnitSet Development();
    static AdUnitSet Release();
    // The set of a build kind (the platform's development-build flag).
    static AdUnitSet ForBuild(bool developmentBuild);
};

}  // namespace game
