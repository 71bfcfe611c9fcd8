#include "game/ui/account/AccountLevelUpDetector.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/world/WorldFacade.h"

namespace UI {

AccountLevelUpDetector::~AccountLevelUpDetector() { m_listDetectTargets.clear(); }

void AccountLevelUpDetector::SetUp(Env env, IAccountLevelUpCheckable* hub, IAccountLevelUpCheckable* progressMap) {
    env_ = std::move(env);
    RegistDetectTarget(hub);
    RegistDetectTarget(progressMap);
    RegistDetectTarget(this);
}

void AccountLevelUpDetector::RegistDetectTarget(IAccountLevelUpCheckable* target) {
    if (target) m_listDetectTargets.push_back(target);
}

void AccountLevelUpDetector::UnregistDetectTarget(IAccountLevelUpCheckable* target) { std::erase(m_listDetectTargets, target); }

bool AccountLevelUpDetector::IsReadyToLevelUp() {
    for (IAccountLevelUpCheckable* t : m_listDetectTargets)
        if (!t->IsPossibleAccountLevelUp()) return false;
    return true;
}

bool AccountLevelUpDetector::IsPossibleAccountLevelUp() { return !(env_.isPendingNetwork && env_.isPendingNetwork()); }

void AccountLevelUpDetector::Update() {
    if (!env_.world) return;
    // A refused call answers nobody: its loading window closes once the call is over.
    if (callOut_ && !IsPossibleAccountLevelUp()) sawPending_ = true;
    if (callOut_ && sawPending_ && IsPossibleAccountLevelUp()) {
        callOut_ = false;
        sawPending_ = false;
        refusedStack_ = env_.world->Context().worldHeroGrowthExpStacked().Value;
        if (loadingOpen_ && env_.closeLoadingWindow) env_.closeLoadingWindow(kLoadingOpener);
        loadingOpen_ = false;
    }
    if (callOut_ || !env_.world->HasHeroExpStacked()) return;
    // A refused call gave its experience back: the server is asked again once more has come.
    if (refusedStack_ >= 0 && env_.world->Context().worldHeroGrowthExpStacked().Value <= refusedStack_) return;
    if (!IsReadyToLevelUp()) return;
    refusedStack_ = -1;
    World::WorldFacade* world = env_.world;
    bool gains = false;
    try {
        gains = world->CallLevelUpHero([this, world](const ZR::Res::FieldLevelUpHero& reply) {
        if (loadingOpen_ && env_.closeLoadingWindow) env_.closeLoadingWindow(kLoadingOpener);
        loadingOpen_ = false;
        callOut_ = false;
        sawPending_ = false;
        const std::int32_t oldLevel = world->Context().worldHeroGrowthLevel().Value;
        world->UpdateHeroGrowth(reply.heroGrowth);
        if (oldLevel < reply.heroGrowth.newLv && env_.openPopup)
            env_.openPopup(oldLevel, reply.heroGrowth.newLv, reply.addValuResults);
    });
    } catch (const ZRException& e) {
        // Game data without the account's level: the watcher reports it once and stops, the
        // experience stays stacked and the rest of the interface runs on.
        ZR::Log::Warning(std::string("account level-up: ") + e.what());
        env_.world = nullptr;
        return;
    }
    callOut_ = true;
    if (gains && env_.openLoadingWindow) {
        env_.openLoadingWindow(kLoadingOpener);
        loadingOpen_ = true;
    }
}

}  // namespace UI
