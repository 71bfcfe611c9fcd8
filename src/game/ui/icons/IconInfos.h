#pragma once
// What an inventory grid knows of one entry before it makes the entry's icon: the World entity
// and the entry's kind, id and count. Each record is filled from a World entity id by Init; the
// entity id stays -1 until then (and when the entity is missing).
#include <cstdint>
#include <set>
#include <string>

#include "game/base/types/Ids.h"

namespace World {
class WorldFacade;
}

namespace UI::IconInfos {

class IconInfo {
public:
    virtual ~IconInfo() = default;
    // The icon type that shows the entry ("ItemIcon", ...).
    virtual std::string GetIconType() const = 0;
    // The record's class name, for messages.
    virtual const char* ClassName() const = 0;
};

class InvenIconInfo : public IconInfo {
public:
    std::int32_t _entityID = -1;
    std::string _itemID;
    std::int32_t _count = 0;
    // Reads the inventory item id and count of the World entity (nothing without a World).
    void Init(World::WorldFacade* world, std::int32_t eid);
    std::string GetIconType() const override { return "ItemIcon"; }
    const char* ClassName() const override { return "InvenIconInfo"; }
};

class ArmoryIconInfo : public IconInfo {
public:
    std::int32_t _entityID = -1;
    ZR::Types::ColdGearID _coldGearID;
    std::int32_t _count = 0;
    std::int32_t _selectedCount = 0;
    // Reads the armory cold-gear id (parsed; a bad id fails with ZRException) and count.
    void Init(World::WorldFacade* world, std::int32_t eid);
    std::string GetIconType() const override { return "ColdGearIcon"; }
    const char* ClassName() const override { return "ArmoryIconInfo"; }
};

class DepotIconInfo : public IconInfo {
public:
    std::int32_t _entityID = -1;
    ZR::Types::ColdRelicID _coldRelicID;
    std::int32_t _count = 0;
    std::int32_t _selectedCount = 0;
    void Init(World::WorldFacade* world, std::int32_t eid);
    std::string GetIconType() const override { return "ColdRelicIcon"; }
    const char* ClassName() const override { return "DepotIconInfo"; }
};

// A currency entry of a value grid: a currency type name and an amount.
class CurrencyIconInfo : public IconInfo {
public:
    std::string _type;
    std::int64_t _amount = 0;
    CurrencyIconInfo() = default;
    CurrencyIconInfo(std::string type, std::int64_t amount) : _type(std::move(type)), _amount(amount) {}
    std::string GetIconType() const override { return "CurrencyIcon"; }
    const char* ClassName() const override { return "CurrencyIconInfo"; }
};

// The ids of entries still marked new that a grid turns off when it closes.
struct BadgeIDsToTurnOff {
    std::set<std::string> itemIDs;
    std::set<std::string> coldGearIDs;
    std::set<std::string> coldRelicIDs;
};

}  // namespace UI::IconInfos
