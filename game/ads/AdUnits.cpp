/*
 * Builds the two identifier sets from six compile definitions and returns them by value. A missing
 * definition stops the build at the #error, a malformed one at a static_assert. The returned views
 * point into constants with static storage, so callers may keep them for the whole run.
 */
#include "game/ads/AdUnits.hpp"

#if !defined(PUZZLE_AD_UNITS_DEV_BANNER) || !defined(PUZZLE_AD_UNITS_DEV_INTERSTITIAL) ||   \
    !defined(PUZZLE_AD_UNITS_DEV_REWARDED_VIDEO) || !defined(PUZZLE_AD_UNITS_REL_BANNER) || \
    !defined(PUZZLE_AD_UNITS_REL_INTERSTITIAL) || !defined(PUZZLE_AD_UNITS_REL_REWARDED_VIDEO)
#error "the ad unit identifiers are compile definitions of the game (cmake/GameSettings.cmake)"
#endif

namespace game {
namespace {

constexpr AdUnitSet kDevelopment{PUZZLE_AD_UNITS_DEV_BANNER, PUZZLE_AD_UNITS_DEV_INTERSTITIAL,
                                 PUZZLE_AD_UNITS_DEV_REWARDED_VIDEO};
constexpr AdUnitSet kRelease{PUZZLE_AD_UNITS_REL_BANNER, PUZZLE_AD_UNITS_REL_INTERSTITIAL,
                             PUZZLE_AD_UNITS_REL_REWARDED_VIDEO};

// One bad identifier fails the whole set: 31 characters, or a capital A, is enough.
constexpr bool IsValidSet(const AdUnitSet& set) {
    return AdUnits::IsUnitId(set.banner) && AdUnits::IsUnitId(set.interstitial) &&
           AdUnits::IsUnitId(set.rewardedVideo);
}

// A mistyped identifier would only show up as ads that never load, so refuse it at build time.
static_assert(IsValidSet(kDevelopment),
              "development ad unit identifiers must be 32 lowercase hexadecimal characters");
// Both sets are checked whichever kind is built, so a development build also stops on a bad
// release identifier.
static_assert(IsValidSet(kRelease),
              "release ad unit identifiers must be 32 lowercase hexadecimal characters");

}  // namespace

AdUnitSet AdUnits::Development() {
    return kDevelopment;
}

AdUnitSet AdUnits::Release() {
    return kRelease;
}

AdUnitSet AdUnits::ForBuild(bool developmentBuild) {
    return developmentBuild ? kDevelopment : kRelease;
}

}  // namespace game
