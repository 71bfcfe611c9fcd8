#pragma once
// The last steps of a hero ascension, whatever screen the units were chosen on:
// - UpgradeInfo ("Temple/UpgradeInfo"): the preview of the base hero and what it becomes (cards,
//   levels, maximum levels, five stats, grades); its confirm button closes it and raises
//   DoAscendEvent.
// - UpgradeHost ("Temple/TempleUpgradeShowing"): sends the ascension through its own ascension
//   service and plays the show, whose animation events swap the base card to the new type and
//   end the show; then the returned resources and the result popup. The back key is ignored while
//   the show runs; a refused ascension closes the show (the tab keeps its choice).
// - UpgradeCompleted ("Temple/UpgradeCompleted"): the hero's card with its maximum level, five
//   stats and coloured grade.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Controls.h"

namespace World::Ascension {
class IAscensionService;
}
namespace ZR::Res {
struct UnitAscendV2;
}

namespace UI::Temple {

// The six texts of a stat column: maximum level, HP, physical attack, magic attack, physical
// defence, magic defence.
struct StatPanelRefs {
    Engine::ObjectRef MaxLevelText, StrText, AgiText, StaText, IntText, WisText;
};

class UpgradeInfo final : public ModalUI {
public:
    static constexpr const char* kTemplate = "Temple/UpgradeInfo";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UpgradeInfo>(*this); }

    // Authored.
    Engine::ObjectRef BeforeUnitCard, AfterUnitCard, RandomAfterUnitCard, StatBoard, BeforeLevelText, AfterLevelText, RandomResultBoard,
        RandomBeforeLevelText, RandomAfterLevelText, BeforeMaxLevelText, AfterMaxLevelText, BeforeGradeText, AfterGradeText, AscendButton,
        CloseButton;
    StatPanelRefs BeforeStatPanel, AfterStatPanel;

    // Raised after the popup has closed when the player confirms (shared: its listeners outlive the popup).
    std::shared_ptr<Engine::UIEvent<>> DoAscendEvent = std::make_shared<Engine::UIEvent<>>();
    // Authored: the confirm button sends the ascension itself (Ascend) instead of raising
    // DoAscendEvent for its opener's show.
    bool AscendDirectly = false;

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Init(std::int32_t baseUnitEid, std::vector<std::int32_t> materialUnitEids);
    void OnClickAscendButton();
    // Sends the ascension without the show: on success a toast names the new unit, the returned
    // valuables show, then the result popup; a refusal leaves the preview open. One at a time.
    void Ascend();
    bool IsEpicPlusUnit(std::int32_t unitEid) const;

private:
    std::int32_t _baseUnitEid = -1;
    std::vector<std::int32_t> _materialUnitEids;
    bool bound_ = false, sending_ = false;
};

class UpgradeHost final : public ModalUI {
public:
    static constexpr const char* kTemplate = "Temple/TempleUpgradeShowing";
    UpgradeHost() = default;
    UpgradeHost(const UpgradeHost& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UpgradeHost>(*this); }

    // Authored.
    Engine::ObjectRef BaseUnitCard, Animator;
    std::vector<Engine::ObjectRef> MaterialUnitCards;

    // The back key does nothing while the show runs.
    void OnAndroidBackButton() override {}
    void Init(std::int32_t baseUnitEid, std::vector<std::int32_t> materialUnitEids);
    // Sends the ascension; the callback runs once the server's answer has been applied.
    void Run(std::function<void()> callback);

    // The show's animation events.
    void PlayAscendShowingSfx();
    void OnUpgradeCompleteEvent();
    void OnAnimationFinishedEvent();
    // Pushes the result popup over the other modals for the unit; the hub is read from the
    // services, since the host has closed itself by then.
    static void OpenUpgradeCompletedUI(Engine::ServiceSet* services, std::int32_t unitEid);

    // Set once the server has answered: "1card"/"2card" and the grade code of the result.
    const std::string& ShowTrigger() const { return trigger_; }
    std::int32_t GradeCode() const { return gradeCode_; }

private:
    void OnAscended(const ZR::Res::UnitAscendV2& res);
    std::int32_t _baseUnitEid = -1;
    std::vector<std::int32_t> _materialUnitEids;
    std::vector<ZR::Res::AddValuResult> _addValuResults;
    std::shared_ptr<World::Ascension::IAscensionService> _ascensionService;
    std::string trigger_;
    std::int32_t gradeCode_ = 0;
    bool finished_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class UpgradeCompleted final : public ModalUI, public IUnitRecordInfoPopup {
public:
    static constexpr const char* kTemplate = "Temple/UpgradeCompleted";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UpgradeCompleted>(*this); }

    // Authored.
    Engine::ObjectRef TitleText, UnitCard, GradeText, CloseButton;
    StatPanelRefs Stats;

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Init(std::int32_t eid);
    void ShowUnitRecord(const GameData::JsonObject::Unit& record) override;
    std::int32_t UnitEid() const { return _unitEid; }

private:
    std::int32_t _unitEid = -1;
    bool bound_ = false;
};

}  // namespace UI::Temple
