#pragma once
// The battle modes: one for each battle name of `GameConsts::BattleNameConst`, in the order of
// its `BattleNames`. Code that behaves by battle looks the mode up once and compares modes, not
// names.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "game/base/GameConsts.h"

namespace GameConsts {

enum class BattleMode : std::uint8_t {
    Idle,
    Main,
    Arena,
    Room,
    Eclipse,
    Assault,
    Clash,
    Abyss,
    IncidentGold,
    IncidentCrystal,
    IncidentEssence,
    Nightmare,
    Test,
};

/// The mode of a battle name; none for a name of no mode.
constexpr std::optional<BattleMode> BattleModeOf(std::string_view name) {
    for (std::size_t i = 0; i < BattleNameConst::BattleNames.size(); ++i) {
        if (BattleNameConst::BattleNames[i] == name) return static_cast<BattleMode>(i);
    }
    return std::nullopt;
}

/// The battle name of a mode.
constexpr std::string_view BattleNameOf(BattleMode mode) { return BattleNameConst::BattleNames[static_cast<std::size_t>(mode)]; }

/// Whether a battle name is the name of a mode: code that behaves by battle asks this rather than
/// comparing names itself.
constexpr bool IsBattleMode(std::string_view name, BattleMode mode) { return BattleNameOf(mode) == name; }

/// Whether a battle name is the name of one of the modes.
constexpr bool IsBattleMode(std::string_view name, std::initializer_list<BattleMode> modes) {
    for (const BattleMode mode : modes) {
        if (IsBattleMode(name, mode)) return true;
    }
    return false;
}

/// The three incident battles.
constexpr bool IsIncidentMode(BattleMode mode) {
    return mode == BattleMode::IncidentGold || mode == BattleMode::IncidentCrystal || mode == BattleMode::IncidentEssence;
}

static_assert(BattleNameOf(BattleMode::Test) == BattleNameConst::TestBattleName);
static_assert(BattleModeOf("NightmareBattle") == BattleMode::Nightmare);

}  // namespace GameConsts
