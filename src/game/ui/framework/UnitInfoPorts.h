#pragma once
// The unit screens' information popups as other screens open them for a hero of the game data
// (a hero the account may not hold, as the collection book shows it): the base information popup
// ("Common/Unit/UnitBaseInfo"), the stat detail popup ("Common/Unit/UnitDetailStatInfo") and a
// passive skill's tooltip box. The popups derive from these; an opener pushes the template and
// finds the interface on it by dynamic type.
#include <cstdint>
#include <string>

namespace GameData::JsonObject {
class Unit;
}

namespace UI {

// A hero's stats as plain values: the six whole-number stats and the rates, speeds and times.
struct UnitStatRecord {
    std::int32_t HP = 0, HPRestore = 0, AD = 0, AP = 0, ADDef = 0, APDef = 0;
    float ADDod = 0, APDod = 0, AdHit = 0, ApHit = 0, CriRate = 0, CriDmg = 0, MoveSpeed = 0, AtkDelay = 0, CoolTime = 0;
};

class IUnitBaseInfoPopup {
public:
    virtual ~IUnitBaseInfoPopup() = default;
    // Fills the popup from a game-data hero record.
    virtual void SetUnitByData(const GameData::JsonObject::Unit& record) = 0;
};

// The hero information popup ("Temple/UpgradeCompleted") for a hero the account may not hold (a
// pulled hero on the train station's result cards, a hero of the odds lists): the opener pushes
// the template and hands it the record.
class IUnitRecordInfoPopup {
public:
    static constexpr const char* kTemplate = "Temple/UpgradeCompleted";
    virtual ~IUnitRecordInfoPopup() = default;
    // Shows the hero as a level-1 unit of the default party without gear, made for the popup and
    // marked destroyed when it closes; the title reads "POPUP_CHARACTER_INFO_TITLE".
    virtual void ShowUnitRecord(const GameData::JsonObject::Unit& record) = 0;
};

class IUnitStatDetailPopup {
public:
    virtual ~IUnitStatDetailPopup() = default;
    // Fills the rows from the record; a stat the record has no value for shows 0.
    virtual void InitByRecord(const UnitStatRecord& record) = 0;
};

// A passive skill row of the unit screens as other screens fill it: the skill's icon and the
// level text with the level given.
class IPassiveSkillRow {
public:
    virtual ~IPassiveSkillRow() = default;
    virtual void Init(const std::string& passiveSkillID, std::int32_t nMaxLevel) = 0;
};

class IUnitRecordPassiveSkillTooltip {
public:
    virtual ~IUnitRecordPassiveSkillTooltip() = default;
    // Shows a passive skill of a game-data hero, as for a hero that has not reached its first
    // level yet: the first level's effects with the hero level that opens it, and the next level.
    virtual void InitByData(const GameData::JsonObject::Unit& record, const std::string& passiveSkillID) = 0;
};

}  // namespace UI
