/*
 * Puts the banner up, times the failure notice, and runs the two advert flows as coroutines on top
 * of AdNetworkClient. Each frame polls the client's banner state and the notice deadline. A flow
 * asks the client to show an advert, and starts the caller's routines one at a time on this
 * component, waiting for each. Since the manager or the client may be destroyed while a flow is
 * suspended, references are tested again after a wait before they are followed.
 */
#include "game/ads/AdsManager.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Platform.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"

namespace game {

void AdsManager::BannerShow() {
    if (AdNetworkClient* client = adNetworkClient.Get()) {
        client->ShowBanner();
    }
}

void AdsManager::BannerHide() {
    if (AdNetworkClient* client = adNetworkClient.Get()) {
        client->HideBanner();
    }
}

void AdsManager::OnUpdate() {
    // The banner is the game's whole time on screen: one that comes after the menu has gone
    // goes up in a game as well.
    if (BannerCanShow()) {
        BannerShow();
    }
    const double now = GetEngine().GetTime().UnscaledNow();
    // The deadline is in unscaled time, so a changed time scale neither shortens nor prolongs the
    // notice. Put up at 10.0, it goes on the first update at or after 12.5.
    if (noticeUntil_ && now >= *noticeUntil_) {
        noticeUntil_.reset();
        if (engine::GameObject* notice = videoFailedNotice.Get()) {
            notice->SetActive(false);
        }
    }
}

void AdsManager::SayVideoFailed() {
    if (engine::GameObject* notice = videoFailedNotice.Get()) {
        notice->SetActive(true);
        // A second failure while the notice is up restarts its time: shown at 10.0 and again at
        // 11.0, it stays until 13.5.
        noticeUntil_ = GetEngine().GetTime().UnscaledNow() + kNoticeSeconds;
    }
}

AD_STATE AdsManager::GetAdState() const {
    const AdNetworkClient* client = adNetworkClient.Get();
    return client != nullptr ? client->GetRewardVideoState() : AD_STATE::NONE;
}

bool AdsManager::RewardVideoCanShow() const {
    return GetAdState() == AD_STATE::READY;
}

bool AdsManager::BannerCanShow() const {
    const AdNetworkClient* client = adNetworkClient.Get();
    return client != nullptr && client->GetBannerState() == AD_STATE::READY;
}

bool AdsManager::RewardVideoClosed() const {
    const AdNetworkClient* client = adNetworkClient.Get();
    return client != nullptr && client->GetClosedRewardVideoFlag();
}

engine::Routine AdsManager::ShowInterstitial(engine::Routine showAction,
                                             engine::Routine failedShowAction,
                                             engine::Routine closedAction) {
    return InterstitialFlow(RefAs<AdsManager>(), GetEngine().Log(), std::move(showAction),
                            std::move(failedShowAction), std::move(closedAction));
}

engine::Routine AdsManager::ShowRwardVideo(engine::Routine startAction,
                                           engine::Routine failedStartAction,
                                           engine::Routine beforeRewardAction,
                                           engine::Routine rewardAction,
                                           engine::Routine afterRewardAction) {
    return RewardVideoFlow(RefAs<AdsManager>(), std::move(startAction),
                           std::move(failedStartAction), std::move(beforeRewardAction),
                           std::move(rewardAction), std::move(afterRewardAction));
}

// Moves the routine out of the flow's variable, so an action must be passed here only once.
engine::RoutineHandle AdsManager::StartAction(const engine::Ref<AdsManager>& self,
                                              engine::Routine& action) {
    AdsManager* manager = self.Get();
    if (manager == nullptr || !action) {
        return {};
    }
    return manager->StartRoutine(std::move(action));
}

engine::Routine AdsManager::InterstitialFlow(engine::Ref<AdsManager> self, engine::DebugLog& log,
                                             engine::Routine showAction,
                                             engine::Routine failedShowAction,
                                             engine::Routine closedAction) {
    log.Log("showAd");
    // A plain pointer is enough here, as it is last used before the flow's first wait.
    AdNetworkClient* client = self ? self->adNetworkClient.Get() : nullptr;
    const bool shown = client != nullptr && client->ShowInterstitial();
    if (shown && self) {
        self->GetEngine().GetPlatform().Announce(
            Tr(self->GetEngine())(texts::kAnnounceAdvertShown));
    }
    // The flow does not wait for the dismissal: the closed action follows the attempt.
    co_await StartAction(self, shown ? showAction : failedShowAction);
    // The manager may have gone while the action ran. closedAction also follows failedShowAction,
    // so it runs whether or not an advert was shown.
    if (self && closedAction) {
        log.Log("closedAction");
        co_await StartAction(self, closedAction);
    }
}

engine::Routine AdsManager::RewardVideoFlow(engine::Ref<AdsManager> self,
                                            engine::Routine startAction,
                                            engine::Routine failedStartAction,
                                            engine::Routine beforeRewardAction,
                                            engine::Routine rewardAction,
                                            engine::Routine afterRewardAction) {
    const engine::Ref<AdNetworkClient> client =
        self ? self->adNetworkClient : engine::Ref<AdNetworkClient>();
    // Without a loaded video only failedStartAction runs; the before, reward and after actions are
    // dropped with the flow.
    if (!client || client->GetRewardVideoState() != AD_STATE::READY) {
        co_await StartAction(self, failedStartAction);
        co_return;
    }
    co_await StartAction(self, startAction);
    // startAction may outlast the manager or the client; then the flow ends here, no video is
    // shown and no later action runs.
    if (!self || !client) {
        co_return;
    }
    bool rewarded = false;
    client->ShowRewardVideo();
    self->GetEngine().GetPlatform().Announce(Tr(self->GetEngine())(texts::kAnnounceAdvertShown));
    // A copy, so the wait does not refer into the client while this routine is suspended.
    const engine::WaitWhile waitForClose = client->GetWaitForCloseRewardVideo();
    co_await waitForClose;
    if (self) {
        self->GetEngine().GetPlatform().Announce(
            Tr(self->GetEngine())(texts::kAnnounceAdvertClosed));
    }
    // Only a reward recorded by now counts; one that comes later is not seen here.
    if (client && client->GetRewardedRewardVideoFlag()) {
        // Kept in a local, so what happens to the client during beforeRewardAction cannot change
        // the decision.
        rewarded = true;
    }
    if (self && client && client->GetFailedToPlayRewardVideoFlag()) {
        self->SayVideoFailed();
    }
    // A close without a reward runs beforeRewardAction and afterRewardAction only; with one,
    // rewardAction comes between them. If the manager is gone, StartAction starts none of the
    // three.
    co_await StartAction(self, beforeRewardAction);
    if (rewarded) {
        co_await StartAction(self, rewardAction);
    }
    co_await StartAction(self, afterRewardAction);
}

}  // namespace game
