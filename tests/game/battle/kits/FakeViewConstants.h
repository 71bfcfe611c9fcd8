#pragma once
// The view constants of a skill-effect test: active-skill effect assets by name, a fixed
// spawner line, and readers of the view-effect and effect-group requests a skill left in the
// battle.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/meta/RandomService.h"
#include "game/meta/ViewConstantService.h"
#include "game/viewdata/ActiveSkillEffectSO.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"

namespace BattleTest {

class FakeViewConstants final : public Meta::IViewConstantService {
public:
    static constexpr float kSpawnerY = 3.5f;
    float GetNormalAtkMotionLengthByPrefabPath(const std::string&) const override { return 10.0f; }
    float GetSkillMotionLengthByPrefabPath(const std::string&) const override { return 10.0f; }
    const Views::ActiveSkill::ActiveSkillEffectSO* GetActiveSkillEffectSO(const std::string& key) const override {
        const auto it = assets.find(key);
        return it == assets.end() ? nullptr : &it->second;
    }
    bool HasActiveSkillEffectSO(const std::string& key) const override { return assets.count(key) != 0; }
    float GetSpawnerYPos(BattleContext&) const override { return kSpawnerY; }

    /// The skin lists answer "<skinPrefix>family/view/key", as the fake skin-effect tables do
    /// without the prefix; a key in `missing` has no id. The ROZUV heal is drawn on `random`.
    std::vector<std::optional<std::string>> Rir_Ude_GetLetterEffIDs(const std::string& viewID) const override {
        return Skin("RIR_UDE", viewID, {"BUFF_EFF_1", "BUFF_EFF_2"});
    }
    std::vector<std::optional<std::string>> Rir_Ude_GetDebuffEffIDs(const std::string& viewID) const override {
        return Skin("RIR_UDE", viewID, {"DEBUFF_EFF"});
    }
    std::vector<std::optional<std::string>> Zure_GetSkillMissilePrefabPath(const std::string& viewID) const override {
        return Skin("ZURE", viewID, {"MISSILE_1", "MISSILE_2"});
    }
    std::optional<std::string> Young_GetSkillMissilePrefabPath(const std::string& viewID) const override {
        return Skin("ROZUV", viewID, {"SKILL"}).front();
    }
    std::optional<std::string> Young_GetHealPrefabPath(const std::string& battleName,
                                                       const std::string& viewID) const override {
        std::vector<std::string> ids;
        for (const auto& id : Skin("ROZUV", viewID, {"HEAL_1", "HEAL_2", "HEAL_3"}))
            if (id) ids.push_back(*id);
        if (ids.empty()) throw ZR::ZRException("the ROZUV skin " + viewID + " has no heal effect");
        return random->Element(battleName, ids);
    }
    std::vector<std::optional<std::string>> Skin(const std::string& family, const std::string& viewID,
                                                 std::initializer_list<const char*> keys) const {
        std::vector<std::optional<std::string>> ids;
        for (const char* key : keys) {
            if (missing.count(key) != 0) {
                ids.push_back(std::nullopt);
            } else {
                ids.push_back(skinPrefix + family + "/" + viewID + "/" + key);
            }
        }
        return ids;
    }
    std::string skinPrefix;
    std::map<std::string, int> missing;
    Meta::IRandomService* random = nullptr;

    /// An asset of one effect group (its art "<name>/group", on the spawner line when asked)
    /// and the effect entries given by their art ids.
    Views::ActiveSkill::ActiveSkillEffectSO& Add(const std::string& name, bool onSpawnerLine,
                                                 std::vector<std::string> entries = {}) {
        Views::ActiveSkill::ActiveSkillEffectSO so;
        so.name = name;
        Views::Effect::EditableEffectGroupData group;
        group.yPosBaseType = onSpawnerLine ? Views::Effect::EffectPosBaseType::Portal : Views::Effect::EffectPosBaseType::Unit;
        group.prefabIDs = {name + "/group"};
        group.effCount = 2;
        so.effectGroupDataList.push_back(group);
        for (std::string& id : entries) {
            Views::Effect::EditableEffectData e;
            e.prefabID = std::move(id);
            e.scale = 1.5f;
            e.lifeTime = 3.0f;
            so.effectDatas.push_back(std::move(e));
        }
        return assets[name] = std::move(so);
    }

    std::map<std::string, Views::ActiveSkill::ActiveSkillEffectSO> assets;
};

/// An effect-group request: the group's art, where it stands and which way it faces and moves.
struct GroupSeen {
    std::string art;
    ::Battle::Vector2 pos;
    GameEnums::DirX face;
    GameEnums::DirX moves;
};

inline std::vector<GroupSeen> GroupsIn(BattleContext& battle) {
    std::vector<GroupSeen> out;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleViewEffectGroup()).GetEntities()) {
        const auto* g = e->battleViewEffectGroup().Data;
        out.push_back({g->prefabIDs.empty() ? std::string() : g->prefabIDs.front(), g->Pos(), g->FaceDir(), g->behaviorData._direction});
        EXPECT_TRUE(e->battleViewEffectGroup().Activated);
    }
    return out;
}

/// The view-effect requests: the record and its delay.
inline std::vector<std::pair<const Views::Effect::EffectData*, float>> EffectsIn(BattleContext& battle) {
    std::vector<std::pair<const Views::Effect::EffectData*, float>> out;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleViewEffectData()).GetEntities())
        out.emplace_back(e->battleViewEffectData().Data, e->battleViewEffectData().Delay);
    return out;
}

}  // namespace BattleTest
