#pragma once
// The account level-up watcher: once per frame it asks the server to spend the stacked hero
// experience as soon as every registered target agrees (the hub, the progress map, the watcher
// itself while no sequenced call is unanswered, the tutorial host, the guide host), and shows the
// level-up popup when the reply raises the level.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/framework/EventInterfaces.h"
#include "platform/engine/SceneObject.h"

namespace World {
class WorldFacade;
}
namespace ZR::Res {
struct AddValuResult;
}

namespace UI {

class AccountLevelUpDetector final : public Engine::Behaviour, public IAccountLevelUpCheckable {
public:
    static constexpr const char* kLoadingOpener = "CallLevelUpHero";
    static constexpr const char* kPopupPath = "OptionMenu/AccountLevelUpPopup";

    // What the watcher reaches of the client.
    struct Env {
        World::WorldFacade* world = nullptr;
        std::function<bool()> isPendingNetwork;
        std::function<void(const std::string& openerID)> openLoadingWindow, closeLoadingWindow;
        // Opens the level-up popup (old level, new level, the reply's rewards).
        std::function<void(std::int32_t, std::int32_t, const std::vector<ZR::Res::AddValuResult>&)> openPopup;
    };

    AccountLevelUpDetector() = default;
    AccountLevelUpDetector(const AccountLevelUpDetector& o) : Engine::Behaviour(o) {}
    ~AccountLevelUpDetector() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccountLevelUpDetector>(*this); }

    // Takes the client's services and registers the hub and the progress map (either may be
    // none) and itself, in that order.
    void SetUp(Env env, IAccountLevelUpCheckable* hub, IAccountLevelUpCheckable* progressMap);
    void RegistDetectTarget(IAccountLevelUpCheckable* target);
    void UnregistDetectTarget(IAccountLevelUpCheckable* target);
    // Every target agrees, asked in order up to the first that refuses.
    bool IsReadyToLevelUp();
    bool IsPossibleAccountLevelUp() override;
    void Update() override;

private:
    Env env_;
    std::vector<IAccountLevelUpCheckable*> m_listDetectTargets;
    bool loadingOpen_ = false;
    bool callOut_ = false;
    bool sawPending_ = false;
    // The stack a refused call gave back: no call again until more experience comes.
    std::int32_t refusedStack_ = -1;
};

}  // namespace UI
