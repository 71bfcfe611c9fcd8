#pragma once
// The common reward popup: the modal that shows the valuables the player has just received.
// It lays them out in one of three grids by their number (1-5, 6-10, 11 or more, the last one
// scrolling), lets each icon play its obtain animation in turn, warns with a toast when a grant
// overflows a storage limit (the grants are shown all the same), and tells the Input context
// when it opens and closes. A second template of the same component serves tutorial rewards.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/Services.h"

class InputContext;
namespace World {
class WorldFacade;
}
namespace Meta {
class TextService;
}
namespace ZR::Types::Valu {
class ValuObj;
}
namespace ZR::Res {
struct AddValuResult;
struct AddValuResultByGacha;
}  // namespace ZR::Res

namespace UI {
class EventManager;
}
namespace UI::Icons {
class IconImage;
}
namespace UI {
class IRewardHub;
class IValuSlotGrid;
}  // namespace UI

namespace UI {

// What the reward popup reaches; bound once by the hub that opens it (missing parts are skipped).
struct RewardPopupEnv {
    UI::IRewardHub* hub = nullptr;
    UI::EventManager* bus = nullptr;
    World::WorldFacade* world = nullptr;
    InputContext* input = nullptr;
    const Meta::TextService* text = nullptr;
    std::function<void(const std::string& sfxID)> playSfx;
    // Pushes the gacha sub-results on to the hub (the hub's array form of its gacha opening).
    std::function<void(const std::vector<std::vector<ZR::Res::AddValuResultByGacha>>&)> openGachaOpenUI;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const RewardPopupEnv& Of(const Where& where) {
        return Engine::ServiceOf<RewardPopupEnv>(where);
    }
};

class CommonValuPopup final : public ModalUI, public ICommonValuePopupEventHandler {
public:
    CommonValuPopup();
    CommonValuPopup(const CommonValuPopup& o);
    ~CommonValuPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CommonValuPopup>(*this); }

    // Template fields.
    Engine::ObjectRef TitleText, DescTextPanel, DescText;
    Engine::ObjectRef M1ValuIconGridPanel, M1ValuIconGrid;
    Engine::ObjectRef M2ValuIconGridPanel, M2ValuIconGrid;
    Engine::ObjectRef ScrollableValuIconGridPanel, ScrollableValuIconGrid;
    // Seconds of real time between the starts of two icons' obtain animations.
    float OptainAnimationGap = 0.1f;

    // The opener tag that turns the closing event into "closed after level-up".
    static constexpr const char* HeroLevelUpTag = "HERO_LV_UP";
    static constexpr const char* ObtainTrigger = "Play";
    // The child whose button closes the popup.
    static constexpr const char* TouchAreaPath = "TouchArea";

    void SetAddValuResults(const std::vector<ZR::Res::AddValuResult>& addValuResults, const std::string& openerTag);
    void SetTitleText(const std::string& value);
    void SetDesc(const std::string& desc);
    // Marks the opening animation as playing: the popup's opening is its own authored clip,
    // whose end (the animator's "OnOpenAnimationFinishedEvent", or the end of
    // OpeningAnimationLength seconds of real time without a controller) starts the obtain
    // routine.
    void PlayOpeningAnimation() override;
    float OpeningAnimationLength = 0.3f;
    // The end of the authored opening clip: the obtain routine starts.
    void OnOpenAnimationFinishedEvent();
    // The grid chosen for the number of valuables (1-5, 6-10, 11 or more).
    UI::IValuSlotGrid* GetIconGrid() const;
    // The touch area's close request.
    void Touched() { ProcessFinish(); }
    void ProcessFinish();
    void OnAndroidBackButton() override;
    void OnGenerateVIPLevelUpEffect();

    // It hears the bus's tutorial finish while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void ProcessFinishAfterTutorial() override {}

    const std::vector<ZR::Res::AddValuResult>& Results() const { return *addValuResults_; }
    // The valuables shown, in result order.
    const std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>& Valus() const { return valus_; }
    // Whether the storage check found a grant that overflows.
    bool StorageOverflowed() const { return overflowed_; }
    bool IsObtaining() const { return obtaining_; }

    // The grid index for a number of valuables: 0 (at most 5), 1 (6 to 10), 2 (11 or more).
    static int GridIndexFor(std::size_t count);

private:
    Engine::SceneObject* Panel(int index) const;
    UI::IValuSlotGrid* Grid(int index) const;
    bool CheckStorageOverflow() const;
    void CreateInputEvent(std::int32_t eventType);
    // Through the hub when one is bound, else the modal base's own closing.
    void Close();
    void ObtainNext(std::size_t index);

    std::shared_ptr<std::vector<ZR::Res::AddValuResult>> addValuResults_;
    std::vector<std::vector<ZR::Res::AddValuResultByGacha>> _addValusByGachaArray;
    std::string _openerTag;
    std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>> valus_;
    bool overflowed_ = false;
    bool firstFrame_ = true;
    bool closed_ = false;
    std::vector<Engine::SceneObject*> obtainSlots_;
    std::vector<std::weak_ptr<Engine::SceneObject>> obtainAlive_;
    Engine::TweenerHandle openingWait_;
    bool openingStarted_ = false;
    Engine::TweenerHandle obtainWait_;
    bool obtaining_ = false;
};

// The level-up popup of the shop VIP level ("Market/BlessingRewardPopup"): the icons and levels
// before and after, the one-time rewards of every level gained merged into one grid, and the
// level-up sound and animation. A touch or the back key closes it.
class VipLevelUpPopup final : public ModalUI {
public:
    static constexpr const char* TemplatePath = "Market/BlessingRewardPopup";
    static constexpr const char* kLevelUpSfx = "UI_USER_LEVELUP_001";
    static constexpr const char* kLevelUpTrigger = "Levelup";
    VipLevelUpPopup() = default;
    VipLevelUpPopup(const VipLevelUpPopup& o);
    ~VipLevelUpPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VipLevelUpPopup>(*this); }

    Engine::ObjectRef BeforeIconSlot, AfterIconSlot, ValuIconGrid, BeforeLevel, AfterLevel, TouchArea;

    void Awake() override;
    void OnAndroidBackButton() override;
    void Init(std::int32_t before, std::int32_t after);
    // A hook for an animation event; it does nothing.
    void VipAfterLevel() {}
    // The rewards shown: every level's from before + 1 to after, equal valuables summed.
    static std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>> RewardsBetween(World::WorldFacade& world,
                                                                                 std::int32_t before,
                                                                                 std::int32_t after);
    Engine::SceneObject* BeforeIcon() const;
    Engine::SceneObject* AfterIcon() const;
    std::int32_t Before = 0, After = 0;

private:
    void CleanUp();
    Icons::IconImage* beforeIcon_ = nullptr;
    Icons::IconImage* afterIcon_ = nullptr;
};

// An animation's event relay: an animation event calls VipLevelChanged, which raises Event.
class VipLevelChangedAnimation final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VipLevelChangedAnimation>(*this); }
    std::function<void()> Event;
    void VipLevelChanged() {
        if (Event) Event();
    }
};

// Shows one VIP level-up popup per level gained since the last one shown, in rising order, each
// after the previous one closed; AlreadyVIPLevel follows each close.
void RunVipLevelUpChain(UI::IRewardHub& hub, World::WorldFacade& world);

}  // namespace UI
