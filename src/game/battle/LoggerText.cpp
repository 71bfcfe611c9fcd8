/*
 * Turns one battle-log entity into a multi-line Korean text and a log time into a clock text.
 * GetText looks for the damage, dodge, miss and protect components in that order and formats the
 * first one it finds; the last three share HitLine and differ only in their header, while damage
 * adds its figures. Names come from UnitName, with AttackerName in front of it for hits that have
 * no attacking unit. Nothing is kept between calls.
 */
#include "game/battle/LoggerText.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "contexts/BattleEntity.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Battle::Logger {

namespace {

constexpr const char* kGlobalSkill = "글로벌 스킬";

// A null attacker reads as the global skill, whereas UnitName gives an empty text for null, which
// is what a missing target shows.
std::string AttackerName(const GameData::JsonObject::Unit* attacker) {
    return attacker != nullptr ? UnitName(attacker) : kGlobalSkill;
}

std::string HitLine(const char* header, const GameData::JsonObject::Unit* target,
                    const GameData::JsonObject::Unit* attacker) {
    return std::string(header) + "\n피격자: " + UnitName(target) + "\n공격자: " + AttackerName(attacker);
}

}  // namespace

std::string UnitName(const GameData::JsonObject::Unit* unit) {
    if (unit == nullptr) return {};
    if (unit->IsMonsterTypeAnim()) return unit->FamilyName() + "(몬스터)";
    return unit->FamilyName() + " " + unit->SkinName();
}

std::optional<std::string> GetText(const BattleEntity& record) {
    if (record.hasBattleLoggerDamage()) {
        const auto& d = record.battleLoggerDamage();
        std::string text = "피격자: " + UnitName(d.TargetUnit) + " \n" +
                           fmt::format("피격 데미지 {0} | 남은 체력 {1}", d.Damage, d.RemainTargetHP);
        if (d.RemainTargetShield >= 1) text += fmt::format(" | 남은 실드 {0}", d.RemainTargetShield);
        text += "\n공격자: ";
        // Curse damage names the curse even when the record holds an attacker.
        text += d.DamageByCurse ? std::string("저주 피해") : AttackerName(d.AttackerUnit);
        return text;
    }
    if (record.hasBattleLoggerDodge()) {
        const auto& d = record.battleLoggerDodge();
        return HitLine("<공격 회피됨>", d.TargetUnit, d.AttackerUnit);
    }
    if (record.hasBattleLoggerMiss()) {
        const auto& d = record.battleLoggerMiss();
        return HitLine("<공격 빗나감>", d.TargetUnit, d.AttackerUnit);
    }
    if (record.hasBattleLoggerProtect()) {
        const auto& d = record.battleLoggerProtect();
        return HitLine("<공격 완전 방어됨>", d.TargetUnit, d.AttackerUnit);
    }
    return std::nullopt;
}

std::string GetTimestamp(LogTime now) {
    const auto whole = std::chrono::floor<std::chrono::seconds>(now);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Flooring leaves a remainder of 0 to 999 ms, so the hundredths fit two digits: 9.987 s gives
    // 987 / 10 = 98, shown as "09.98".
    const auto centis = std::chrono::duration_cast<std::chrono::milliseconds>(now - whole).count() / 10;
    return fmt::format("{:02}:{:02}: {:02}.{:02}", local.tm_hour, local.tm_min, local.tm_sec, centis);
}

}  // namespace Battle::Logger
