# Settings fixed in the build: the privacy-policy address (empty: the page packaged with the
# game) and the ad unit identifiers (one set per build kind, each 32 lowercase hexadecimal
# characters; the sources check both at compile time). Override with -D on the configure line.
set(PUZZLE_PRIVACY_POLICY_URL "" CACHE STRING
  "Address of the publisher's privacy-policy page (https, ending in /en/privacy_policy.html); \
empty opens the page packaged with the game (assets/en/privacy_policy.html)")
# Build folders configured before the game had its own page hold the old placeholder address.
if(PUZZLE_PRIVACY_POLICY_URL STREQUAL "https://www.example.com/en/privacy_policy.html")
  set_property(CACHE PUZZLE_PRIVACY_POLICY_URL PROPERTY VALUE "")
endif()
set(PUZZLE_AD_UNITS_DEV_BANNER "4826144a0e45b627bceffea72c1ae943" CACHE STRING "Development banner ad unit")
set(PUZZLE_AD_UNITS_DEV_INTERSTITIAL "9d7d478010bdd9766571f558d1b3cf53" CACHE STRING "Development interstitial ad unit")
set(PUZZLE_AD_UNITS_DEV_REWARDED_VIDEO "118e1a6502e62985a956dae8cded50ab" CACHE STRING "Development rewarded-video ad unit")
set(PUZZLE_AD_UNITS_REL_BANNER "a52808cbb60f1b0db943ad9c9ba25a79" CACHE STRING "Release banner ad unit")
set(PUZZLE_AD_UNITS_REL_INTERSTITIAL "5681362dab1008c756ec3474a585eb19" CACHE STRING "Release interstitial ad unit")
set(PUZZLE_AD_UNITS_REL_REWARDED_VIDEO "18dda12759f26756ce2a85676bc5ba07" CACHE STRING "Release rewarded-video ad unit")

function(puzzle_game_settings target)
  target_compile_definitions(${target} PRIVATE
    PUZZLE_PRIVACY_POLICY_URL="${PUZZLE_PRIVACY_POLICY_URL}"
    PUZZLE_AD_UNITS_DEV_BANNER="${PUZZLE_AD_UNITS_DEV_BANNER}"
    PUZZLE_AD_UNITS_DEV_INTERSTITIAL="${PUZZLE_AD_UNITS_DEV_INTERSTITIAL}"
    PUZZLE_AD_UNITS_DEV_REWARDED_VIDEO="${PUZZLE_AD_UNITS_DEV_REWARDED_VIDEO}"
    PUZZLE_AD_UNITS_REL_BANNER="${PUZZLE_AD_UNITS_REL_BANNER}"
    PUZZLE_AD_UNITS_REL_INTERSTITIAL="${PUZZLE_AD_UNITS_REL_INTERSTITIAL}"
    PUZZLE_AD_UNITS_REL_REWARDED_VIDEO="${PUZZLE_AD_UNITS_REL_REWARDED_VIDEO}")
endfunction()
