#pragma once
// A hero's interface stats on screen: the formats of the stat lists, the detailed-stat modal
// ("Common/Unit/UnitDetailStatInfo", 23 rows) and the compact stat panel that follows the unit
// of the world entity holder on its object. Values come from the unit's interface-stat entity of
// a party; the widgets only format them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Unit {

// The stat formats.
namespace StatFormat {
// Rounded to the nearest integer, halves to even.
std::int64_t RoundHalfEven(double value);
// Rounded to two decimals, halves to even on the double value.
double Round2(double value);
// (dataStat / uiStat - 1) x 100 in float arithmetic: an interface value below the base is a
// positive percentage. 0 for an interface value of 0 (no speed-up can be told).
float GetStatIncPct(float dataStat, float uiStat);
// Attacks per second of an attack delay, "0.00"; "0.00" for a delay of 0 or less.
std::string AttacksPerSecond(float atkDelay);
// A range or speed times the position rate, as a whole number (halves to even).
std::string PositionScaled(float value, float positionRate);
// "0.#" followed by "%".
std::string Percent(float value);
}  // namespace StatFormat

// The interface-stat entity of a unit for a party (none without one), from the hub `at` was
// made under.
WorldEntity* UIStatEntityOf(const Engine::SceneObject* at, std::int32_t unitEid, const std::string& partyID);

class UnitDetailStatInfo : public UI::ModalUI, public UI::IUnitStatDetailPopup {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitDetailStatInfo>(*this); }

    std::vector<Engine::ObjectRef> StatRows;
    Engine::ObjectRef CloseButton;

    void Awake() override;
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    void OnClickCloseButton() { CloseModal(); }
    // Fills the 23 rows from the unit's stat entity of the party.
    void Init(const std::string& partyID, std::int32_t unitEid);
    // Fills the first 15 rows from a stat record (a hero of the game data): the whole stats in
    // the big-number form, the rates with one decimal and "%", the move speed with one decimal,
    // the attacks per second and the cooldown in seconds; the later rows keep the template's.
    void InitByRecord(const UI::UnitStatRecord& record) override;
    std::int32_t GetUnitEid() const { return _unitEid; }
    // The magnification of a stat ("AD", "HP" ...): the number the constant "PEM_<stat>_VALUE"
    // holds, 1 when there is no such constant or it holds no number.
    double GetMagnifyValue(const std::string& statType) const;

private:
    std::string _partyID;
    std::int32_t _unitEid = -1;
    bool wired_ = false;
};

// Follows the unit of the world entity holder on its object and writes six of its children:
// "AtkRangeText", "CriDmgText", "CriRateText", "HPText", "MoveSpeedText", "AtkDelayText".
class StatPanel : public Engine::Behaviour,
                  public IWorldUIStatAtkDelayListener,
                  public IWorldUIStatAtkRangeListener,
                  public IWorldUIStatCriDmgListener,
                  public IWorldUIStatCriRateListener,
                  public IWorldUIStatHPListener,
                  public IWorldUIStatMoveSpeedListener {
public:
    StatPanel() = default;
    StatPanel(const StatPanel& o);
    ~StatPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StatPanel>(*this); }

    void Awake() override;
    void SetPartyID(std::string partyID) { _partyID = std::move(partyID); }
    void OnEntitySet(WorldEntity* prevEntity);
    WorldEntity* GetUIStatEntity() const;

    void OnWorldUIStatAtkDelay(WorldEntity* entity, float value) override;
    void OnWorldUIStatAtkRange(WorldEntity* entity, float value) override;
    void OnWorldUIStatCriDmg(WorldEntity* entity, float value) override;
    void OnWorldUIStatCriRate(WorldEntity* entity, float value) override;
    void OnWorldUIStatHP(WorldEntity* entity, float value) override;
    void OnWorldUIStatMoveSpeed(WorldEntity* entity, float value) override;

private:
    WorldEntity* StatEntityOf(WorldEntity* unit) const;
    void Listen(WorldEntity* stat, bool on);
    void TrySetText(Engine::SceneObject* object, const std::string& text) const;
    void WriteAll();

    Engine::SceneObject *_atkText = nullptr, *_atkDelayText = nullptr, *_atkRangeText = nullptr, *_criDmgText = nullptr,
                        *_criRateText = nullptr, *_defText = nullptr, *_dodgeText = nullptr, *_hpText = nullptr,
                        *_moveSpeedText = nullptr, *_resistText = nullptr;
    float _positionRate = 0;
    std::string _partyID = "Default";
    WorldEntity* listened_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace UI::Unit
