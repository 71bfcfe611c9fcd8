/*
 * Answers view questions from two sources: the motion lengths, and the content handed over by the
 * battle scene. The lengths come straight from a record or, on demand, from the asset service,
 * whose pointer doubles as the mark that reading is still due. SetViewContent builds the maps by
 * name that the effect and material getters search, so before it runs they find nothing. The two
 * Generate functions copy effect groups through the service interface alone, and
 * ActivateAttackViewExtension works on battle entities without using any state of the service.
 */
#include "game/viewdata/EngineViewConstantService.h"

#include <algorithm>
#include <cctype>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/meta/RandomService.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"
#include "game/viewdata/ActiveSkillEffectSO.h"

namespace Meta {

namespace {
// The i-th key maps to the i-th value; a key past the end of the values has none (and reads
// the default), a value past the end of the keys belongs to nothing. A key listed twice is a
// content error: which of its lengths the battle would use is not defined.
std::unordered_map<std::string, float> Pairs(const std::vector<std::string>& keys, const std::vector<float>& values,
                                             const char* what) {
    std::unordered_map<std::string, float> map;
    // Keys a, b, c with values 1, 2 give a = 1 and b = 2; c stays out of the map and Lookup
    // answers 10.0 for it.
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!map.emplace(keys[i], values[i]).second)
            throw ZR::ZRException(std::string(what) + " motion length of " + keys[i] + " is listed twice");
    return map;
}

float Lookup(const std::unordered_map<std::string, float>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? EngineViewConstantService::kDefaultMotionLength : it->second;
}
}  // namespace

// assets_ stays null here, so ReadFromAssetsOnce returns at once and these lengths are final.
EngineViewConstantService::EngineViewConstantService(const ZRGameBase::GameData::UnitMotionLengthSO& motionLengths) {
    Read(motionLengths);
}

// Const because the const lookups call it; the maps and assets_ are mutable for that reason. While
// the asset is not found the pointer stays set, so the next lookup asks again.
void EngineViewConstantService::ReadFromAssetsOnce() const {
    if (!assets_) return;
    if (auto asset = assets_->LoadAssetSO<UnitMotionLengthAsset>(std::string(kUnitMotionLengthPath))) {
        Read(asset->value);
        // Cleared only after Read has succeeded: if Read throws, the pointer stays and the next
        // lookup tries again.
        assets_ = nullptr;
    }
}

void EngineViewConstantService::Read(const ZRGameBase::GameData::UnitMotionLengthSO& m) const {
    // Both lists are read before either map changes: a list that fails leaves the lengths as
    // they were.
    auto atk = Pairs(m.UnitAtkMotionLengthKeys, m.UnitAtkMotionLengthValues, "normal-attack");
    auto skill = Pairs(m.UnitSkillMotionLengthKeys, m.UnitSkillMotionLengthValues, "skill");
    atkMotionLengths_ = std::move(atk);
    skillMotionLengths_ = std::move(skill);
}

float EngineViewConstantService::GetNormalAtkMotionLengthByPrefabPath(const std::string& prefabPath) const {
    ReadFromAssetsOnce();
    return Lookup(atkMotionLengths_, prefabPath);
}

float EngineViewConstantService::GetSkillMotionLengthByPrefabPath(const std::string& prefabPath) const {
    ReadFromAssetsOnce();
    return Lookup(skillMotionLengths_, prefabPath);
}

// ---- the effect groups of an active skill's effect asset ----

IViewConstantService::EffectGroupPtr GenerateEffectGroupData(const IViewConstantService& constants,
                                                             const std::string& effectGroupID, std::int32_t dataIdx) {
    // A borrowed pointer: the service keeps the asset, and only the copy made below is handed on.
    const Views::ActiveSkill::ActiveSkillEffectSO* so = constants.GetActiveSkillEffectSO(effectGroupID);
    if (so == nullptr) throw ZR::ZRException("no active-skill effect asset " + effectGroupID);
    // The sign is tested before the cast, so only a non-negative index is compared with the size.
    // A list of 3 entries accepts 0 to 2.
    if (dataIdx < 0 || static_cast<std::size_t>(dataIdx) >= so->effectGroupDataList.size())
        throw ZR::ZRException("effect group " + effectGroupID + " has no entry " + std::to_string(dataIdx));
    const auto& src = so->effectGroupDataList[static_cast<std::size_t>(dataIdx)];
    // A disabled entry is a normal result, not a failure, so callers have to test for null.
    if (!src.enabled) return nullptr;
    // The members are copied one by one. Position, facing and enabled are left out on purpose of
    // the contract in the header, so the copy starts from their defaults whatever the asset holds.
    auto copy = std::make_shared<Views::Effect::EditableEffectGroupData>();
    copy->groupType = src.groupType;
    copy->width = src.width;
    copy->height = src.height;
    copy->yPosBaseType = src.yPosBaseType;
    copy->revisedPos = src.revisedPos;
    copy->layeredByYPos = src.layeredByYPos;
    copy->faceDirType = src.faceDirType;
    copy->minScale = src.minScale;
    copy->maxScale = src.maxScale;
    copy->minDelay = src.minDelay;
    copy->maxDelay = src.maxDelay;
    copy->minLifeTime = src.minLifeTime;
    copy->maxLifeTime = src.maxLifeTime;
    copy->startRandomFrame = src.startRandomFrame;
    // Copies the strings themselves; a later change to the copy's list does not reach the asset.
    copy->prefabIDs = src.prefabIDs;
    copy->effCount = src.effCount;
    copy->controlData = src.controlData;
    copy->behaviorType = src.behaviorType;
    copy->behaviorData = src.behaviorData;
    return copy;
}

std::vector<IViewConstantService::EffectGroupPtr> GenerateAllEffectGroupData(const IViewConstantService& constants,
                                                                             const std::string& effectGroupID) {
    const Views::ActiveSkill::ActiveSkillEffectSO* so = constants.GetActiveSkillEffectSO(effectGroupID);
    if (so == nullptr) throw ZR::ZRException("no active-skill effect asset " + effectGroupID);
    if (so->effectGroupDataList.empty()) throw ZR::ZRException("effect group " + effectGroupID + " has no entries");
    // A disabled entry leaves an empty slot, the first one too: failing here would stop the
    // battle over a presentation asset (the kits call this inside a step) while the later
    // entries could still show.
    std::vector<IViewConstantService::EffectGroupPtr> all;
    // Slot i belongs to entry i. Three entries with the second disabled give copy, null, copy, so
    // an index into the asset's list is also valid here.
    for (std::size_t i = 0; i < so->effectGroupDataList.size(); ++i)
        all.push_back(GenerateEffectGroupData(constants, effectGroupID, static_cast<std::int32_t>(i)));
    return all;
}

// ---- the scene's content ----

namespace {
// The key is the name from its seventh character on, in upper case: "chain_rose" becomes "ROSE". A
// name of six characters or fewer gets an empty key.
std::string MaterialKey(const std::string& name) {
    std::string key = name.size() > 6 ? name.substr(6) : std::string();
    // The cast to unsigned char is needed: toupper is undefined for a negative char other than
    // EOF.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// Duplicates are judged by key, not by name: "chain_a" and "CHAIN_A" share the key "A", so the
// second one throws. The value keeps the spelling of the asset.
void FillMaterials(std::map<std::string, std::string, std::less<>>& map, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!map.emplace(MaterialKey(name), name).second) throw ZR::ZRException("chain material " + name + " is listed twice");
}

std::string Material(const std::map<std::string, std::string, std::less<>>& map, const std::string& unitID, std::string_view fallback) {
    // unitID is compared as given, while the keys are upper case, so an id with lower-case letters
    // goes to the fallback.
    auto it = map.find(unitID);
    if (it == map.end()) it = map.find(fallback);
    if (it == map.end()) {
        // A chain without its material draws plain: a throw here would leave the unit view that
        // asked half bound, in the middle of its SetEntity.
        ZR::Log::Warning("no chain material " + std::string(fallback) + " for " + unitID);
        return {};
    }
    return it->second;
}
}  // namespace

// Replaces whatever an earlier call had set: the maps are emptied first, so names are checked for
// duplicates only within this content.
void EngineViewConstantService::SetViewContent(ViewContent content) {
    activeSkillEffects_.clear();
    dadiduzaMaterials_.clear();
    doviMaterials_.clear();
    for (const auto& so : content.activeSkillEffects)
        if (so && !activeSkillEffects_.emplace(so->name, so).second)
            throw ZR::ZRException("active-skill effect asset " + so->name + " is listed twice");
    FillMaterials(dadiduzaMaterials_, content.dadiduzaChainMaterials);
    FillMaterials(doviMaterials_, content.doviChainMaterials);
    // Moved last, since the loops above still read its lists. The effect assets are then owned by
    // both content_ and the map.
    content_ = std::move(content);
}

// The result is borrowed from the map, which gives up its entries at the next SetViewContent;
// callers should not keep it beyond that.
const Views::ActiveSkill::ActiveSkillEffectSO* EngineViewConstantService::GetActiveSkillEffectSO(const std::string& key) const {
    auto it = activeSkillEffects_.find(key);
    return it == activeSkillEffects_.end() ? nullptr : it->second.get();
}

bool EngineViewConstantService::HasActiveSkillEffectSO(const std::string& effectGroupID) const {
    return activeSkillEffects_.count(effectGroupID) > 0;
}

EngineViewConstantService::Vector2 EngineViewConstantService::GetUnitGenPos(const std::string& battleName, std::int32_t ySlotIndex,
                                                                           Vector2 basePos) const {
    // Without a position source the default UnitGenPosConfig is used, so a position is still
    // computed.
    const UnitGenPosConfig p = content_.positions ? content_.positions(battleName) : UnitGenPosConfig{};
    return UnitGenPos(p, ySlotIndex, basePos, content_.engineRandom, content_.sharedRandom);
}

// The fallback name is in upper case because it is searched among the keys MaterialKey makes.
std::string EngineViewConstantService::Dadiduza_GetChainMaterialByID(const std::string& unitID) const {
    return Material(dadiduzaMaterials_, unitID, kDadiduzaFallback);
}

std::string EngineViewConstantService::Dovi_GetChainMaterialByID(const std::string& unitID) const {
    return Material(doviMaterials_, unitID, kDoviFallback);
}

// Gives one slot per action in the order asked, empty where no id exists, so callers can tell by
// index which action is missing. Without a skin lookup all slots are empty.
std::vector<std::optional<std::string>> EngineViewConstantService::SkinIDs(const std::string& family, const std::string& viewID,
                                                                           std::initializer_list<const char*> actions) const {
    std::vector<std::optional<std::string>> ids;
    for (const char* action : actions)
        ids.push_back(content_.skinEffectID ? content_.skinEffectID(family, viewID, action) : std::nullopt);
    return ids;
}

std::vector<std::optional<std::string>> EngineViewConstantService::Rir_Ude_GetLetterEffIDs(const std::string& viewID) const {
    return SkinIDs("RIR_UDE", viewID, {"BUFF_EFF_1", "BUFF_EFF_2"});
}

std::vector<std::optional<std::string>> EngineViewConstantService::Rir_Ude_GetDebuffEffIDs(const std::string& viewID) const {
    return SkinIDs("RIR_UDE", viewID, {"DEBUFF_EFF"});
}

std::vector<std::optional<std::string>> EngineViewConstantService::Zure_GetSkillMissilePrefabPath(const std::string& viewID) const {
    return SkinIDs("ZURE", viewID, {"MISSILE_1", "MISSILE_2"});
}

std::optional<std::string> EngineViewConstantService::Young_GetSkillMissilePrefabPath(const std::string& viewID) const {
    // One action is asked for, so the list has exactly one slot and front() has an element to
    // read.
    return SkinIDs("ROZUV", viewID, {"SKILL"}).front();
}

// Picks one of up to three heal effects. Missing and empty ids are dropped before the draw, so
// with only HEAL_1 and HEAL_3 present the choice is between those two. The draw comes from the
// battle's own stream, chosen by battleName.
std::optional<std::string> EngineViewConstantService::Young_GetHealPrefabPath(const std::string& battleName, const std::string& viewID) const {
    std::vector<std::string> ids;
    for (const auto& id : SkinIDs("ROZUV", viewID, {"HEAL_1", "HEAL_2", "HEAL_3"}))
        if (id && !id->empty()) ids.push_back(*id);
    if (ids.empty()) throw ZR::ZRException("the ROZUV skin " + viewID + " has no heal effect");
    if (content_.battleRandom == nullptr) throw ZR::ZRException("no battle random stream for the ROZUV heal effect");
    return content_.battleRandom->Element(battleName, ids);
}

void EngineViewConstantService::ActivateAttackViewExtension(BattleEntity& attackEntity) {
    if (!attackEntity.hasBattleAttackViewExtension()) return;
    auto* battle = dynamic_cast<BattleContext*>(&attackEntity.context());
    if (battle == nullptr || !battle->HasEntityIndex("Id")) return;
    // A copy: activating a request may run listeners that change the attack.
    const std::vector<std::int32_t> viewEIDs = attackEntity.battleAttackViewExtension().ViewEIDs;
    for (std::int32_t eid : viewEIDs) {
        // Looked up again for each id, because activating an earlier request may have removed this
        // entity.
        BattleEntity* view = ContextsExtensions::GetEntityWithId(*battle, eid);
        if (view == nullptr || !view->isEnabled()) continue;
        // Effect data takes precedence: an entity that has both components gets only its data
        // activated. The last argument, true, marks the request as active.
        if (view->hasBattleViewEffectData()) {
            const auto& request = view->battleViewEffectData();
            view->ReplaceBattleViewEffectData(request.Data, request.Delay, true);
        } else if (view->hasBattleViewEffectGroup()) {
            view->ReplaceBattleViewEffectGroup(view->battleViewEffectGroup().Data, true);
        }
    }
}

}  // namespace Meta
