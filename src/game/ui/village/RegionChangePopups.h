/*
 * Declares a region toggle, the popup that keeps the toggles by region, and the confirmation popup
 * with one handler for yes and one for no. The region enters and leaves the region popup as a name
 * string, while the toggles and the handlers between the two popups pass the enum, so both forms
 * have to name the same region. Initialize carries the data into each popup, so it follows the
 * creation of the popup from its template.
 */
#pragma once
// The region train's region choice "VillageStation/RegionChangePopup": a toggle per region, each
// inactive (with the opening price), open, or open and chosen (with the time left in the
// window). An open region is chosen at once; an inactive one asks first
// ("VillageStation/VillageStationAdditionPopup") and opens with "gacha/gachaOpenRegionMenu". The
// chosen region goes back to the region train when the popup closes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/liveops/GameOpera.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class GachaMenu;
}

namespace UI::Village::TrainStation {

// NONE is what a button holds before its first state is worked out; RegionToggleState below
// chooses among the other states.
enum class ERegionSelectState : std::int32_t { NONE = 0, INACTIVE = 1, ACTIVE_UNSELECT = 2, ACTIVE_SELECT = 3 };

// A region toggle's state by the first rule that holds: the scheduled region (chosen or not),
// the chosen region, a region the player opened in this window, else inactive.
ERegionSelectState RegionToggleState(const std::string& menuRegion, const std::string& scheduledRegion, const std::string& selectedRegion,
                                     bool openedInThisWindow);

class RegionChangeButton : public Engine::Behaviour {
public:
    RegionChangeButton() = default;
    // Clone goes through this handwritten copy constructor, so a field added to the class reaches
    // a clone only if the constructor copies it.
    RegionChangeButton(const RegionChangeButton& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionChangeButton>(*this); }

    // Kept as a plain integer that Region() casts back without a range check, so a value outside
    // the enum passes through unchanged.
    std::int32_t m_eRegion = static_cast<std::int32_t>(GameEnums::Region::NULL_VAL);
    Engine::ObjectRef m_kButton, m_kInactiveIconCoverObject, m_kSelectCoverObject, m_kCurrencyObject, m_kTimeIconObject, m_kInfoText;
    ERegionSelectState m_eSelectState = ERegionSelectState::NONE;
    std::function<void(GameEnums::Region)> m_funcOnClickToggle;
    double m_dEndTime = 0;

    void Awake() override;
    void Update() override;
    GameEnums::Region Region() const { return static_cast<GameEnums::Region>(m_eRegion); }
    void OnClickButton();
    void UpdateRegionButtonInfo();

private:
    bool m_bIsUpdateRemainTime = false, wired_ = false;
    // A callback that keeps a weak pointer to this flag can notice that the button is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TrainRegionChangePopup : public UI::ModalUI {
public:
    static constexpr const char* kTemplate = "VillageStation/RegionChangePopup";
    TrainRegionChangePopup() = default;
    TrainRegionChangePopup(const TrainRegionChangePopup& o);
    ~TrainRegionChangePopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainRegionChangePopup>(*this); }

    std::vector<Engine::ObjectRef> m_listRegionToggles;
    Engine::ObjectRef RegionNameText, BackButton;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }

    // The menu pointer may be null: the region train passes nullptr there. The opening comes by
    // reference, so the caller needs one before the popup can start. The string given to the
    // callback is what the train stores as its selected region.
    void Initialize(const ZR::GameOpera::JsonObject::ContOpenInst& kNowOpenInst, const GameData::JsonObject::GachaMenu* kNowRegionGachaMenu,
                    std::vector<const GameData::JsonObject::GachaMenu*> listRegionGachaMenu, const std::string& strSelectedRegion,
                    std::function<void(const std::string&)> funcOnFinishSelectRegion);
    void OnClickRegionButton(GameEnums::Region region);
    void ExecuteOpenRegion(GameEnums::Region region);
    void CancelOpenRegion(GameEnums::Region region);
    void OnClickBackButton() { CloseModal(); }

    const std::string& SelectedRegion() const { return m_strCurrentSelectRegion; }
    RegionChangeButton* Toggle(GameEnums::Region region) const;

private:
    void UpdateSelectRegionChangeButton(GameEnums::Region region);
    void UpdateRegionNameText();
    void OpenConfirmPopup(GameEnums::Region region);
    // Plain pointers that keep no button alive; an entry is good only as long as its toggle exists
    // in the scene.
    std::map<GameEnums::Region, RegionChangeButton*> m_dicRegionToggles;
    std::function<void(const std::string&)> m_funcOnFinishSelectRegion;
    std::string m_strCurrentSelectRegion;
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> m_kNowOpenInst;
    // The list is the popup's own, but the menu records in it are borrowed and have to outlive the
    // popup.
    std::vector<const GameData::JsonObject::GachaMenu*> m_listRegionGachaMenu;
    bool wired_ = false, sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TrainRegionChangeConfirmPopup : public UI::ModalUI {
public:
    static constexpr const char* kTemplate = "VillageStation/VillageStationAdditionPopup";
    TrainRegionChangeConfirmPopup() = default;
    TrainRegionChangeConfirmPopup(const TrainRegionChangeConfirmPopup& o);
    ~TrainRegionChangeConfirmPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainRegionChangeConfirmPopup>(*this); }

    Engine::ObjectRef m_kRegionIconBase, m_kRegionText, m_kCostBoard, ConfirmButton, CloseButton;

    void Awake() override;
    // The back key takes the same path as the close button instead of a bare CloseModal, so both
    // ways of refusing end alike.
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    // Both handlers receive the region, so one pair of functions can serve whichever region was
    // asked about.
    void Initialize(GameEnums::Region eRegion, std::function<void(GameEnums::Region)> funcOnClickConfirmButton,
                    std::function<void(GameEnums::Region)> funcOnClickCloseButton);
    void OnClickConfirmButton();
    void OnClickCloseButton();

private:
    GameEnums::Region m_eRegion = GameEnums::Region::NULL_VAL;
    std::function<void(GameEnums::Region)> m_funcOnClickConfirm, m_funcOnClickClose;
    Engine::SceneObject* m_kIconObject = nullptr;
    bool wired_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Village::TrainStation
