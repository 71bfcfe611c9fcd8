/*
 * Reads presets and plans of the test battle from JSON, applies a preset to a running test battle
 * and fills the choice lists for editing them. Reading is strict about structure: malformed JSON
 * or a wrong type ends in a std::runtime_error, while absent optional fields take defaults.
 * ApplyPreset works in a fixed order: global effects for the user team, then the units of both
 * teams, then the monster cards, which need the finished user party. The level limits of a preset
 * row are looked up on first use and cached in the row.
 */
#include "game/debug/testbattle/TestBattlePreset.h"

#include <algorithm>
#include <mutex>
#include <typeinfo>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"
#include "game/world/WorldServices.h"

namespace Debug::TestBattle {

namespace GD = GameData::JsonObject;
using GameEnums::TeamType;

namespace {

constexpr const char* kParentID = "TEST_BATTLE";

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The largest upper passive-skill level the rarity reaches; 0 below the table's smallest rarity.
int32_t MaxUpperLevel(const GD::IGameData& gameData, int32_t rarity) {
    // Takes the maximum over all rows the rarity reaches, so table order does not matter. With
    // rows (rarity 3, level 1) and (rarity 5, level 2), rarity 4 gives 1, rarity 5 gives 2 and
    // rarity 2 gives 0.
    int32_t level = 0;
    for (const GD::UnitUpperPassiveSkillLevel* row : gameData.GetList<GD::UnitUpperPassiveSkillLevel>())
        if (row->unitRarity <= rarity) level = std::max(level, row->level);
    return level;
}

std::vector<UnitPresetData> ReadRows(const nlohmann::json& doc, const char* key) {
    std::vector<UnitPresetData> rows;
    // An absent list reads as an empty one.
    if (!doc.contains(key)) return rows;
    for (const nlohmann::json& r : doc.at(key)) {
        // The unit id is the one required field: at() throws when it is missing, and ReadPreset
        // turns that into its own error. The fields below fall back to level 1, upper level 0 and
        // false.
        UnitPresetData row(r.at("unitID").get<std::string>());
        row.unitLv = r.value("unitLv", 1);
        row.upperPsvLv = r.value("upperPsvLv", 0);
        row.move = r.value("move", false);
        row.normalAtk = r.value("normalAtk", false);
        row.activeSkill = r.value("activeSkill", false);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PassiveEffectData> ReadSets(const nlohmann::json& doc, const char* key) {
    std::vector<PassiveEffectData> sets;
    if (!doc.contains(key)) return sets;
    for (const nlohmann::json& s : doc.at(key)) {
        // Every field of a set is optional; one without EffectIDs contributes no effects.
        PassiveEffectData set;
        set.Name = s.value("Name", std::string());
        set.Desc = s.value("Desc", std::string());
        set.EffectIDs = s.value("EffectIDs", std::vector<std::string>{});
        sets.push_back(std::move(set));
    }
    return sets;
}

}  // namespace

const GD::Unit* UnitPresetData::GetGDUnit(const PresetLookups& lookups) {
    // Only a successful lookup is cached, so an unknown id is tried again on the next call. After
    // a success the row and both limits stay as they are, even if other lookups are passed.
    if (_gdUnit == nullptr && lookups.gameData != nullptr) {
        _gdUnit = lookups.gameData->Get<GD::Unit>(std::string_view(unitID));
        if (_gdUnit != nullptr) {
            // The limit is 0 when there is no function to ask.
            _maxUnitLv = lookups.totalUnitMaxLevel ? lookups.totalUnitMaxLevel(_gdUnit->rarity) : 0;
            _maxUpperPsvLv = MaxUpperLevel(*lookups.gameData, _gdUnit->rarity);
        }
    }
    return _gdUnit;
}

void UnitPresetData::LvMax(const PresetLookups& lookups) {
    // The call is made for its side effect too: it fills _maxUnitLv. A unit that is not found
    // keeps its level.
    if (GetGDUnit(lookups) != nullptr) unitLv = _maxUnitLv;
}

// Uses the cached limit and looks nothing up. The floor is applied last and so wins: level 50 with
// a limit of 0 becomes 1, and with a limit of 30 becomes 30.
void UnitPresetData::CheckUnitLv() { unitLv = std::max(1, std::min(unitLv, _maxUnitLv)); }

// The same clamp with a floor of 0: -2 becomes 0, and 7 with a limit of 5 becomes 5.
void UnitPresetData::CheckMaxUpperPsvLv() { upperPsvLv = std::max(0, std::min(upperPsvLv, _maxUpperPsvLv)); }

void TestBattlePresetSO::AllUnitLvMaxUserTeam(const PresetLookups& lookups) {
    for (UnitPresetData& row : Team1) row.LvMax(lookups);
}
void TestBattlePresetSO::AllUnitUpperMaxUserTeam() {
    for (UnitPresetData& row : Team1) row.UpperMax();
}
void TestBattlePresetSO::AllUnitLvMaxEnemyTeam(const PresetLookups& lookups) {
    for (UnitPresetData& row : Team2) row.LvMax(lookups);
}
void TestBattlePresetSO::AllUnitUpperMaxEnemyTeam() {
    for (UnitPresetData& row : Team2) row.UpperMax();
}

void TestBattlePresetSO::OnValidate() {
    if (Team1.size() > kMaxUserRows) Team1.pop_back();
    for (UnitPresetData& row : Team1) {
        row.CheckUnitLv();
        row.CheckMaxUpperPsvLv();
    }
}

TestBattlePresetSO ReadPreset(const std::string& json) {
    try {
        const nlohmann::json doc = nlohmann::json::parse(json);
        // Needed because contains() is simply false on an array or a number, which would otherwise
        // read as an empty preset. This error is no JSON exception, so it passes the handler below
        // unchanged.
        if (!doc.is_object()) throw std::runtime_error("a test battle preset is a JSON object");
        TestBattlePresetSO preset;
        preset.Team1 = ReadRows(doc, "Team1");
        preset.RelicSetEff = ReadSets(doc, "RelicSetEff");
        preset.MonsterCardEff = ReadSets(doc, "MonsterCardEff");
        preset.DungeonBuffEff = ReadSets(doc, "DungeonBuffEff");
        preset.Team2 = ReadRows(doc, "Team2");
        return preset;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("a test battle preset that does not read: ") + e.what());
    }
}

std::vector<std::pair<std::string, std::string>> UnitChoices(const GD::IGameData& gameData) {
    std::vector<std::pair<std::string, std::string>> choices;
    for (const GD::Unit* unit : gameData.GetList<GD::Unit>()) {
        // The same units are left out as in UnattendedTestUnits.
        if (unit->family == "DOVI" && EndsWith(unit->id, "_SUBUNIT")) continue;
        std::string label;
        if (unit->ownable) {
            // The slashes divide the label into levels, from the broad group down to the unit id.
            label = "Owanable/" + unit->family + "/" + unit->id;
        } else {
            // Without a stat the type is empty, and the label then has two slashes in a row after
            // "Enemy".
            const std::string monType = unit->GetUnitStat() != nullptr ? unit->monType_s() : std::string();
            std::string view;
            // The view is the second part of the prefab path: in "Units/Goblin/Body" the slashes
            // are at 5 and 12, so 6 characters from 6 give "Goblin". Without a second slash the
            // rest of the path is taken, without any slash the view is empty.
            if (const std::size_t slash = unit->prefabPath.find('/'); slash != std::string::npos) {
                const std::size_t end = unit->prefabPath.find('/', slash + 1);
                view = unit->prefabPath.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
            }
            label = "Enemy/" + monType + "/" + unit->family + "/" + view + "/" + unit->id;
        }
        choices.emplace_back(std::move(label), unit->id);
    }
    return choices;
}

void ApplyPreset(const HelperEnv& env, const PresetEnv& presetEnv, const TestBattlePresetSO& preset) {
    if (env.inst == nullptr) return;
    const GD::IGameData* gameData = presetEnv.gameData;
    // Without game data every lookup is null: the effects are skipped, but the units are still
    // passed to SpawnUnit.
    auto effect = [gameData](const std::string& id) -> const GD::PassiveEffect* {
        return gameData != nullptr ? gameData->Get<GD::PassiveEffect>(std::string_view(id)) : nullptr;
    };

    // Relic sets and dungeon buffs: the effects of global use, as account-wide instances that the
    // World's clean-up removes once the battle has read them.
    std::vector<std::string> ids;
    // Ids are collected without removing duplicates, so an id listed in two sets gets two
    // instances.
    for (const PassiveEffectData& set : preset.RelicSetEff) ids.insert(ids.end(), set.EffectIDs.begin(), set.EffectIDs.end());
    for (const PassiveEffectData& set : preset.DungeonBuffEff) ids.insert(ids.end(), set.EffectIDs.begin(), set.EffectIDs.end());
    std::vector<std::pair<GameEnums::PassiveEffectType, std::vector<const WorldEntity*>>> groups;
    for (const std::string& id : ids) {
        const GD::PassiveEffect* row = effect(id);
        if (row == nullptr || !row->IsGlobalUseType()) continue;
        WorldEntity* inst = env.inst->CreateWorldInstPassiveEffectInstForGlobal(GameEnums::PassiveEffectParentType::TEST_BATTLE, kParentID, row);
        if (inst == nullptr) continue;
        // The instance is already flagged when it goes into a group, so the groups must be applied
        // within this call, before a clean-up runs.
        inst->isWorldDestroyed(true);
        // Groups instances by effect type, in the order the types first appear: types A, B, A give
        // a group A with two instances and a group B with one.
        auto group = std::find_if(groups.begin(), groups.end(), [row](const auto& g) { return g.first == row->PassiveEffectType(); });
        // insert() may move the vector's storage, so the iterator it returns replaces the old one.
        if (group == groups.end()) group = groups.insert(groups.end(), {row->PassiveEffectType(), {}});
        group->second.push_back(inst);
    }
    if (!groups.empty() && presetEnv.applyGlobalEffects) presetEnv.applyGlobalEffects(groups, TeamType::User);

    for (const UnitPresetData& row : preset.Team1)
        TestBattleHelper::SpawnUnit(env, TeamType::User, row.unitID, row.unitLv, row.upperPsvLv, row.move, row.normalAtk, row.activeSkill);
    for (const UnitPresetData& row : preset.Team2)
        TestBattleHelper::SpawnUnit(env, TeamType::Enemy, row.unitID, row.unitLv, row.upperPsvLv, row.move, row.normalAtk, row.activeSkill);

    // Monster cards: for every unit of the user party, the spawned ones included.
    ids.clear();
    for (const PassiveEffectData& set : preset.MonsterCardEff) ids.insert(ids.end(), set.EffectIDs.begin(), set.EffectIDs.end());
    // Read after the spawning above, because SpawnUnit is what adds the preset's units to this
    // party.
    WorldEntity* partyE = env.inst->GetUserParty(kPartyID);
    // A copy of the slot list, so the loop does not depend on the party component while instances
    // are created. No party means no owners.
    const std::vector<int32_t> owners =
        partyE != nullptr && partyE->hasWorldPartyUnitEids() ? partyE->worldPartyUnitEids().Value : std::vector<int32_t>{};
    for (const std::string& id : ids) {
        const GD::PassiveEffect* row = effect(id);
        if (row == nullptr) continue;
        // Each effect is created once per unit: 2 ids and 3 units make 6 instances. Slots below 0
        // hold no unit and are passed over. Unlike the global effects, these are not filtered by
        // use type.
        for (int32_t owner : owners)
            if (owner >= 0)
                env.inst->CreateWorldInstPassiveEffectInstForUnit(owner, GameEnums::PassiveEffectParentType::TEST_BATTLE, kParentID, row);
    }
}

// ---- the editor's choice lists ----

namespace {

constexpr const char* kOnlyInPlay = "이 기능은 플레이 중에 사용 가능합니다.";

// The rows of a table, none when the game data has no such table.
template <class M>
std::vector<const M*> RowsOf(const GD::IGameData& gameData) {
    // Asked first so that GetList is not called for a table that does not exist.
    if (gameData.FindTable(typeid(M)) == nullptr) return {};
    const auto& rows = gameData.GetList<M>();
    // Only the pointers are copied; the rows still belong to the game data.
    return std::vector<const M*>(rows.begin(), rows.end());
}

// A null effect and an effect without text both give an empty string.
std::string FullText(const GD::PassiveEffect* effect) {
    if (effect == nullptr) return {};
    return effect->GetEffectTextFull().value_or(std::string());
}

}  // namespace

void TestBattlePresetSO::LoadGameData(const GD::IGameData* gameData) {
    // Without game data the lists keep their earlier contents and only a message is logged.
    if (gameData == nullptr) {
        ZR::Log::Debug(kOnlyInPlay);
        return;
    }
    // Each list is cleared before it is filled, so loading again does not double the entries.
    UnitIDs.clear();
    for (auto& [label, id] : UnitChoices(*gameData)) UnitIDs.emplace_back(label, UnitPresetData(id));
    RelicSetIDs.clear();
    for (const GD::RelicSet* set : RowsOf<GD::RelicSet>(*gameData)) {
        // The description shows the first effect's text alone, while the choice carries all the
        // effect ids of the set.
        PassiveEffectData data{set->id, set->Effects.empty() ? std::string() : FullText(set->Effects.front()),
                               set->effectIDs};
        RelicSetIDs.emplace_back(set->region + "/" + set->nameID + "/" + set->id, std::move(data));
    }
    MonsterCardSetIDs.clear();
    for (const GD::Item* item : RowsOf<GD::Item>(*gameData)) {
        // Of all the items, only those of the enchant category are offered as monster cards.
        if (item->Category() != GameEnums::ItemCategory::enchant) continue;
        const auto effects = item->ECEffects();
        PassiveEffectData data{item->NameText(), effects.empty() ? std::string() : FullText(effects.front()),
                               item->ecEffectIDs};
        // Reading data.Name beside std::move(data) works because the label is built before
        // emplace_back does the actual move.
        MonsterCardSetIDs.emplace_back(item->gradeName + "/" + data.Name, std::move(data));
    }
    DungeonBuffSetIDs.clear();
    for (const GD::RoomEffGroup* group : RowsOf<GD::RoomEffGroup>(*gameData)) {
        PassiveEffectData data{gameData->GetTextResolve(group->nameTextID), "", group->effectIDs};
        // Here every effect adds a line to the description, each ending in a line break; a null
        // effect adds an empty line.
        for (const GD::PassiveEffect* effect : group->Effects) data.Desc += FullText(effect) + "\n";
        // The first part of the label is the id up to its first underscore, so "A_1" gives "A". An
        // id without one is used whole, since substr accepts npos as the length.
        DungeonBuffSetIDs.emplace_back(group->id.substr(0, group->id.find('_')) + "/" + data.Name, std::move(data));
    }
}

// ---- the plan of test units ----

TestBattlePlanSO ReadPlan(const std::string& json) {
    try {
        const nlohmann::json doc = nlohmann::json::parse(json);
        if (!doc.is_object()) throw std::runtime_error("a test battle plan is a JSON object");
        TestBattlePlanSO plan;
        // A missing list gives an empty plan, but one that is not an array of strings throws and
        // is reported as an unreadable plan.
        if (const auto it = doc.find("UnitIDList"); it != doc.end())
            plan.UnitIDList = it->get<std::vector<std::string>>();
        return plan;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("a test battle plan that does not read: ") + e.what());
    }
}

void TestBattlePlanSO::LoadUnitData(const GD::IGameData* gameData) {
    // An empty optional means there was no game data; a list with no entries is still a result and
    // replaces UnitIDs.
    if (auto choices = ValueDropdownHelper::GetUnitIDValueDropdownList(gameData)) {
        UnitIDs = std::move(*choices);
        return;
    }
    ZR::Log::Debug(kOnlyInPlay);
}

std::shared_ptr<const TestBattlePlanSO> TestBattlePlanSO::GetStatic(Meta::IEngineAssetService* assets) {
    using Asset = Meta::DataAsset<TestBattlePlanSO>;
    static std::once_flag once;
    // The decoder has to be registered before the first GetStaticSO below, and only once however
    // often or from how many threads this is called.
    std::call_once(once, [] {
        Meta::RegisterDataAssetDecoder(kType, [](const std::string& name, const nlohmann::json& j) -> Meta::AssetPtr {
            try {
                // ReadPlan takes text, so the parsed JSON is written out again; that way assets
                // and plain files go through the same checks.
                return std::make_shared<Asset>(name, ReadPlan(j.dump()));
            } catch (const std::runtime_error& e) {
                // The asset's name is put in front so the message tells which asset failed.
                throw ZRException(name + ": " + e.what());
            }
        });
    });
    if (assets == nullptr) return nullptr;
    auto asset = assets->GetStaticSO<Asset>(kPath);
    if (!asset) return nullptr;
    // Points at the plan inside the asset but shares the asset's ownership, so the asset stays
    // alive as long as a caller holds the plan.
    return std::shared_ptr<const TestBattlePlanSO>(asset, &asset->value);
}

namespace ValueDropdownHelper {
std::optional<std::vector<std::pair<std::string, std::string>>> GetUnitIDValueDropdownList(
    const GD::IGameData* gameData) {
    if (gameData == nullptr) return std::nullopt;
    return UnitChoices(*gameData);
}
}  // namespace ValueDropdownHelper

}  // namespace Debug::TestBattle
