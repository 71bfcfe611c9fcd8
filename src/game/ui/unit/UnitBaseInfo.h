#pragma once
// The base info popup of a hero (its specialty, region synergy and active skill explained, with
// their icons) and the grade popup (what grades are, with a button to the hall), both opened
// from the unit detail screen's header.
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class Unit;
}

namespace UI::Unit {

class UnitBaseInfo : public UI::ModalUI, public UI::IUnitBaseInfoPopup {
public:
    std::unique_ptr<Engine::Component> Clone() const override;
    Engine::ObjectRef SpecialtyNameText, SpecialtyDescText, SpecialtyIconPanel;
    Engine::ObjectRef SynergyNameText, SynergyDescText, SynergyDetailDescText, SynergyIconPanel;
    Engine::ObjectRef SkillNameText, SkillDescText, SkillIconPanel, CloseButton;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void OnClickCloseButton() { CloseModal(); }
    // Fills the popup from a game-data hero record.
    void SetUnitByData(const GameData::JsonObject::Unit& record) override;
    // Fills it from a unit of the account.
    void SetUnitEid(std::int32_t unitEid);
    std::int32_t GetUnitEid() const { return _unitEid; }
    Engine::SceneObject* SpecialtyIcon() const { return _specialtyIcon.lock().get(); }
    Engine::SceneObject* SynergyIcon() const { return _synergyIcon.lock().get(); }
    Engine::SceneObject* SkillIcon() const { return _skillIcon.lock().get(); }

private:
    void Fill(const GameData::JsonObject::Unit& record);
    std::weak_ptr<Engine::SceneObject> _specialtyIcon, _synergyIcon, _skillIcon;
    std::int32_t _unitEid = -1;
    bool wired_ = false;
};

class UnitBaseInfoGradePopup : public UI::ModalUI {
public:
    static constexpr const char* TempleUnlockID = "VILLAGE_UI_TEMPLE_OPEN";
    std::unique_ptr<Engine::Component> Clone() const override;
    Engine::ObjectRef m_kGoToTempleButton, CloseButton;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }
    // The hall button can be pressed once the temple content is unlocked and the hall is open.
    void Initialize();
    // Closes every menu and modal and asks the bottom menu for the village's hall; a locked
    // content or a closed hall toasts why.
    void OnClickGoToTempleButton();
    bool IsHallReachable() const;

private:
    bool wired_ = false;
};

}  // namespace UI::Unit
