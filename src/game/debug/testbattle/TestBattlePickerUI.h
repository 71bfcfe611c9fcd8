#pragma once
// The test battle's three small pickers, modal windows over the test battle screen:
//   TestBattleUnitFamilyUI ("TestBattle/UnitFamily")   one button per group (bosses, elites,
//       normal monsters) and per family of user units; a button opens the unit picker
//   TestBattleUnitUI ("TestBattle/Unit")               one row of add buttons for the units of
//       a family or group; each adds its unit at level 1 to the side the family picker was
//       opened for (the windows stay open, so several units go in a row)
//   TestBattleBackgroundUI ("TestBattle/Background")   one button per background of the game
//       data; a choice replaces the test battle's background and closes the picker
// The back key and each window's close button close the window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/debug/testbattle/TestBattleEvents.h"
#include "game/debug/testbattle/TestBattleHelper.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace GameData::JsonObject {
class Unit;
class UnitFamily;
}  // namespace GameData::JsonObject

namespace Debug::TestBattle {

inline constexpr const char* kUnitPickerTemplate = "TestBattle/Unit";
inline constexpr const char* kFamilyButtonTemplate = "TestBattle/UnitFamilyButton";
inline constexpr const char* kFamilyRowTemplate = "TestBattle/UnitFamRow";
inline constexpr const char* kAddButtonTemplate = "TestBattle/UnitAddButton";

// The picker windows' shared part: the back key and the close button close the window.
class TestBattlePickerWindow : public UI::ModalUI {
public:
    Engine::ObjectRef CloseButton;
    void OnAndroidBackButton() override { CloseModal(); }
    void OnClickCloseButton() { CloseModal(); }

protected:
    void BindClose();
    // A button made from "TestBattle/UnitFamilyButton" under `parent`, labelled, calling `onClick`.
    Engine::SceneObject* MakeButton(Engine::SceneObject& parent, const std::string& label,
                                    std::function<void()> onClick);
    Engine::SceneObject* Resolve(const Engine::ObjectRef& r) const {
        return gameObject() ? r.Resolve(*gameObject()) : nullptr;
    }

private:
    bool closeBound_ = false;
};

class TestBattleUnitFamilyUI : public TestBattlePickerWindow, public IUnitFamilyPicker {
public:
    Engine::ObjectRef UnitFamilyRows;
    int32_t _team = 0;  // 0 the user side, 1 the enemy side

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<TestBattleUnitFamilyUI>(*this);
    }
    void Init(GameEnums::TeamType team) override { _team = team == GameEnums::TeamType::User ? 0 : 1; }
    void Start() override;
    void OnFamilyButtonPressed(const std::string& familyID, int32_t team);

private:
    bool built_ = false;
};

class TestBattleUnitUI : public TestBattlePickerWindow {
public:
    Engine::ObjectRef FamilyRows;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleUnitUI>(*this); }
    void Start() override { BindClose(); }
    void SetFamily(const std::string& familyID, int32_t team);
};

class TestBattleUnitFamRow : public Engine::Behaviour {
public:
    Engine::ObjectRef FamilyID, FamilyName, UnitAddButtons;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleUnitFamRow>(*this); }
    void SetupFamily(const GameData::JsonObject::UnitFamily& family, int32_t team);
    void SetupBoss(int32_t team);
    void SetupElite(int32_t team);
    void SetupNormal(int32_t team);

private:
    void Setup(const std::string& idText, const std::string& nameText, const std::string& familyID, int32_t team);
};

class TestBattleUnitAddButton : public Engine::Behaviour {
public:
    Engine::ObjectRef UnitID, UnitName, UnitRarity, AddButton;
    Engine::Color DummySkinColor{0.6f, 0.6f, 0.6f, 1};

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<TestBattleUnitAddButton>(*this);
    }
    void Start() override;
    void SetUnit(const GameData::JsonObject::Unit& unit, int32_t team);
    void OnUnitAddButtonPressed();
    const GameData::JsonObject::Unit* unit() const { return _dUnit; }

private:
    const GameData::JsonObject::Unit* _dUnit = nullptr;
    int32_t _team = 0;
    bool bound_ = false;
};

class TestBattleBackgroundUI : public TestBattlePickerWindow {
public:
    Engine::ObjectRef BGRows;

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<TestBattleBackgroundUI>(*this);
    }
    void Start() override;
    void OnBGButtonPressed(const std::string& bgID);

private:
    bool built_ = false;
};

}  // namespace Debug::TestBattle
