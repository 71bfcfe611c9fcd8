#pragma once
// One row of live stats of a unit on the field, refreshed every frame: its name, attack and
// defence, hit points, speeds, critical rate, dodge and hit rates, stun and shield. A row set up
// with an empty slot (an id below 1) keeps "<없음>" and "-"; a row whose unit is not on the field
// or is dead shows "0/" and the last maximum hit points. A text is rewritten only when its value
// changed since the last frame.
#include <cstdint>
#include <string>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

class Contexts;

namespace Debug::PartyTest {

class TestBattleStatItem : public Engine::Behaviour {
public:
    // Authored references: objects with a text (a localised one, or a plain text).
    Engine::ObjectRef unitNameText, adText, apText, adDefText, apDefText, hpText, mspdText, atkSpdText, crirText,
        adDodText, apDodText, ccText, shieldText, adHitText, apHitText;
    Engine::ObjectRef shieldPanel;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestBattleStatItem>(*this); }

    // The battles' contexts the row reads (none: the row stays as it was reset).
    void SetContexts(Contexts* contexts) { contexts_ = contexts; }
    void Setup(std::int32_t unitEid, const std::string& battleName);
    void ResetText();
    void UpdateStats();
    void Update() override { UpdateStats(); }

    std::int32_t unitWorldEid() const { return _unitWorldEid; }
    const std::string& battleName() const { return _battleName; }

private:
    void Show(const Engine::ObjectRef& field, const std::string& text) const;

    Contexts* contexts_ = nullptr;
    std::int32_t _ad = 0, _ap = 0, _adDef = 0, _apDef = 0;
    std::int64_t _hp = 0, _maxHP = 0;
    float _mspd = 0, _atkDelay = 0, _crir = 0, _adDod = 0, _apDod = 0, _adHit = 0, _apHit = 0;
    bool _stunned = false;
    std::int32_t _unitWorldEid = 0;
    std::string _battleName;
    bool _settingUp = false;
};

}  // namespace Debug::PartyTest
