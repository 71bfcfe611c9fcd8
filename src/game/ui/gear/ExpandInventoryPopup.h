#pragma once
// The popup "ExpandInventoryPopup" that buys one more step of a slot limit for diamonds
// ("hero/expandSlotLimit"): the current and the next slot count, the next step's diamond cost,
// a description, and the expand button or, with no step left, the fully-expanded alarm.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Gear {

class ExpandInventoryPopup : public UI::ModalUI {
public:
    ExpandInventoryPopup() = default;
    ExpandInventoryPopup(const ExpandInventoryPopup& o);
    ~ExpandInventoryPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ExpandInventoryPopup>(*this); }

    static constexpr const char* kTemplate = "ExpandInventoryPopup";

    Engine::ObjectRef CurrentSlotCountText, NextSlotCountText, Amount, DescText, CostBoard, ExpandButtonPanel,
        UnexpandableAlarmPanel, ExpandButton, UnexpandableButton, CloseButton;
    // Raised after each bought step, and once when the popup closes after at least one.
    std::function<void()> ExpandedEvent, ExpandFinishedEvent;

    void Awake() override;
    // A popup pushed without Init (the mail box's slot-full offer) shows the hero slots.
    void Start() override {
        if (!inited_) Init("SLOT_UNIT", "");
    }
    void OnAndroidBackButton() override { CloseModal(); }

    // The title id is not shown. Drops the handlers of both events.
    void Init(const std::string& slotLimitId, const std::string& strTitleID);
    void OnClickExpandButton();
    void OnClickUnexpandableButton();

    void UpdateCurrentSlotCountText();
    void UpdateSlotNextCountText();
    void UpdateCostBoard();
    void UpdateDescText();
    void UpdateExpandButtonPanel();
    void UpdateUnexpandableAlarmPanel();

    bool IsExpanded() const { return _isExpanded; }

private:
    void UpdateAll();
    // The steps bought and the steps there are; false without a SlotLimit record.
    bool Steps(int& n, int& max) const;

    std::string _slotLimitId;
    bool _isExpanded = false, wired_ = false, sending_ = false, inited_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
