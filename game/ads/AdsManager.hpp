// The advert system as the screens see it, on the game scene's "AdsManager" object: a few
// queries, the banner (put up whenever one is ready, in the menu or in a game, and left up), and
// two flows that show an interstitial or a rewarded video and run the caller's own routines
// before, instead of or after it. A video that could not play says so for a moment.
#pragma once

#include <optional>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "game/ads/AdNetworkClient.hpp"
#include "game/ads/AdState.hpp"

namespace engine {
class DebugLog;
}

namespace game {

class AdsManager : public engine::ComponentOf<AdsManager> {
public:
    // How long the word that a video could not play stays up, unscaled seconds.
    static constexpr double kNoticeSeconds = 2.5;

    // Set in the scene.
    engine::Ref<AdNetworkClient> adNetworkClient;
    // Shown for kNoticeSeconds when a rewarded video closes without having played.
    engine::ObjectHandle videoFailedNotice;

    void BannerShow();
    void BannerHide();
    bool AnyInterstitialFlgON() const { return true; }
    // The rewarded-video state; NONE without a client.
    AD_STATE GetAdState() const;
    bool RewardVideoCanShow() const;
    bool RewardVideoClosed() const;
    // Loaded and not yet put up; false without a client.
    bool BannerCanShow() const;

    // The flows are returned unstarted; the caller starts them on its own component. An empty
    // routine stands for "no action". Each given action is started here, on this component, and
    // waited for; one that is never reached is destroyed with the flow.
    engine::Routine ShowInterstitial(engine::Routine showAction, engine::Routine failedShowAction,
                                     engine::Routine closedAction);
    engine::Routine ShowRwardVideo(engine::Routine startAction, engine::Routine failedStartAction,
                                   engine::Routine beforeRewardAction, engine::Routine rewardAction,
                                   engine::Routine afterRewardAction);

protected:
    void OnUpdate() override;

private:
    void SayVideoFailed();

    // The flows reach the manager through a reference, so that a flow outliving it ends instead
    // of touching freed memory; the log is its engine's, which outlives every flow.
    static engine::Routine InterstitialFlow(engine::Ref<AdsManager> self, engine::DebugLog& log,
                                            engine::Routine showAction,
                                            engine::Routine failedShowAction,
                                            engine::Routine closedAction);
    static engine::Routine RewardVideoFlow(engine::Ref<AdsManager> self,
                                           engine::Routine startAction,
                                           engine::Routine failedStartAction,
                                           engine::Routine beforeRewardAction,
                                           engine::Routine rewardAction,
                                           engine::Routine afterRewardAction);
    // Starts a given action on the manager; none when there is no action or no manager.
    static engine::RoutineHandle StartAction(const engine::Ref<AdsManager>& self,
                                             engine::Routine& action);

    // When the shown notice goes, in unscaled seconds; none while none is shown.
    std::optional<double> noticeUntil_;

public:
    static constexpr auto references =
        std::make_tuple(&AdsManager::adNetworkClient, &AdsManager::videoFailedNotice);
};

}  // namespace game
