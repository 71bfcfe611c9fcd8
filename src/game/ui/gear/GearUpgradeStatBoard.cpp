/*
 * Draws the stat board of the upgrade menu from a gear entity and the state computed by the
 * upgrade model. GearUpgradeStatBoard pairs effect i of the gear with ability row i, asks StatOf
 * for the title, format and value at a step, and passes the step itself to the star row.
 * Initialize must run first, as it stores the entity id and the step limit. The current values are
 * drawn before the preview, because drawing them hides the preview parts again.
 */
#include "game/ui/gear/GearUpgradeStatBoard.h"

#include <algorithm>
#include <cmath>

#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/gear/GearScreenHelpers.h"

namespace UI::Gear {

namespace {

// Calls SetActive only on a real change of state, so repeated refreshes do not toggle objects
// needlessly; a null object is ignored.
void Show(Engine::SceneObject* o, bool on) {
    if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}

// Gives the star at index i, or null past the end of the list, so callers can loop without
// matching list sizes. A star without its rarity image is initialized on first use, before a
// caller sets its state.
UIRarityStar* Star(const Engine::SceneObject& root, const std::vector<Engine::ObjectRef>& list, std::size_t i) {
    if (i >= list.size()) return nullptr;
    auto* star = list[i].ResolveComponent<UIRarityStar>(root);
    if (star != nullptr && star->RarityImage() == nullptr) star->Initialize();
    return star;
}

}  // namespace

std::string GearStatValueText(const std::string& format, float value) {
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    char buffer[32];
    if (rounded == std::floor(rounded)) std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    else std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
    // The placeholder with whatever number format the data gives it ("{0}", "{0:0}", "{0:0.##}").
    std::string out = format;
    const auto at = out.find("{0");
    const auto end = at != std::string::npos ? out.find('}', at) : std::string::npos;
    // A missing "{0" or a missing brace both leave end at npos. Otherwise the brace lies at least
    // two characters after the start, so reading at + 2 stays inside the text. A placeholder such
    // as "{01}" is not taken for "{0}", and the format comes back unchanged.
    if (end == std::string::npos || (out[at + 2] != '}' && out[at + 2] != ':')) return out;
    return out.replace(at, end - at + 1, buffer);
}

// ---- ability row ----

void GearReinforceAbilityRow::Initialize() {
    // The four parts start hidden, so a row without an effect stays blank until one of the update
    // methods shows it.
    if (gameObject() == nullptr) return;
    Engine::SceneObject& root = *gameObject();
    for (const Engine::ObjectRef* r : {&m_kAbilityNameText, &m_kCurrentAbilityValuText, &m_kNextAbilityValuText, &m_kArrowObject})
        Show(r->Resolve(root), false);
}

void GearReinforceAbilityRow::UpdateOriginStatInfo(const std::string& strTextID, const std::string& strValuFormat, float fStatValu) {
    if (gameObject() == nullptr) return;
    Engine::SceneObject& root = *gameObject();
    Show(m_kAbilityNameText.Resolve(root), true);
    SetPlainText(m_kAbilityNameText.Resolve(root), GearEnv::Of(*this).Text(strTextID));
    Show(m_kCurrentAbilityValuText.Resolve(root), true);
    SetPlainText(m_kCurrentAbilityValuText.Resolve(root), GearStatValueText(strValuFormat, fStatValu));
    // New current values make an earlier preview out of date, so the arrow and the next value go
    // away. A caller that wants both must call UpdatePreviewStatInfo after this method.
    DisalbePreviewStatInfo();
}

void GearReinforceAbilityRow::UpdatePreviewStatInfo(const std::string& strValuFormat, float fStatValu) {
    if (gameObject() == nullptr) return;
    Engine::SceneObject& root = *gameObject();
    Show(m_kNextAbilityValuText.Resolve(root), true);
    SetPlainText(m_kNextAbilityValuText.Resolve(root), GearStatValueText(strValuFormat, fStatValu));
    Show(m_kArrowObject.Resolve(root), true);
}

void GearReinforceAbilityRow::DisalbePreviewStatInfo() {
    if (gameObject() == nullptr) return;
    Show(m_kNextAbilityValuText.Resolve(*gameObject()), false);
    Show(m_kArrowObject.Resolve(*gameObject()), false);
}

// ---- level row ----

void GearReinforceLevelRow::Initialize(std::int32_t limitUpgradeStep) {
    // Stored before the scene object check, so the limit is kept even when there is nothing to
    // draw.
    LIMIT_UPGRADE_STEP = limitUpgradeStep;
    if (gameObject() == nullptr) return;
    // One index serves both lists; Star gives null where the next list is shorter.
    for (std::size_t i = 0; i < m_listCurrentLevelIcons.size(); ++i) {
        if (UIRarityStar* s = Star(*gameObject(), m_listCurrentLevelIcons, i)) s->SetState(ERarityStarState::EMPTY);
        if (UIRarityStar* s = Star(*gameObject(), m_listNextLevelIcons, i)) s->SetState(ERarityStarState::INACTIVE);
    }
}

void GearReinforceLevelRow::SetOriginLevelInfo(std::int32_t level) {
    if (gameObject() == nullptr) return;
    // The level is held between 0 and the limit, so level 7 with limit 5 fills five stars and a
    // negative level fills none. Before Initialize the limit is 0 and no star fills.
    const std::size_t filled = static_cast<std::size_t>(std::max(0, std::min(level, LIMIT_UPGRADE_STEP)));
    for (std::size_t i = 0; i < m_listCurrentLevelIcons.size(); ++i)
        if (UIRarityStar* s = Star(*gameObject(), m_listCurrentLevelIcons, i))
            s->SetState(i < filled ? ERarityStarState::FILLED : ERarityStarState::EMPTY);
    SetInActivePreviewLevel();
}

void GearReinforceLevelRow::SetInActivePreviewLevel() {
    if (gameObject() == nullptr) return;
    Show(m_kArrowObject.Resolve(*gameObject()), false);
    for (std::size_t i = 0; i < m_listNextLevelIcons.size(); ++i)
        if (UIRarityStar* s = Star(*gameObject(), m_listNextLevelIcons, i)) s->SetState(ERarityStarState::INACTIVE);
}

void GearReinforceLevelRow::SetPreviewLevelInfo(std::int32_t level, ESelectedColdGearState state) {
    if (gameObject() == nullptr) return;
    // The caller passes the last completed step below the target. When the picks fill the final
    // step, that step counts too: level 4 with PREVIEW_MAX_UPGRADE_STEP lights five stars. A count
    // outside 1 to 5 lights none.
    const std::int32_t n = level + (state == ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP ? 1 : 0);
    for (std::size_t i = 0; i < m_listNextLevelIcons.size(); ++i)
        if (UIRarityStar* s = Star(*gameObject(), m_listNextLevelIcons, i))
            s->SetState(n >= 1 && n <= 5 && static_cast<std::int32_t>(i) < n ? ERarityStarState::FILLED : ERarityStarState::EMPTY);
    Show(m_kArrowObject.Resolve(*gameObject()), true);
}

// ---- stat board ----

GearReinforceLevelRow* GearUpgradeStatBoard::LevelRow() const {
    return gameObject() != nullptr ? m_kLevelRow.ResolveComponent<GearReinforceLevelRow>(*gameObject()) : nullptr;
}

GearReinforceAbilityRow* GearUpgradeStatBoard::AbilityRow(std::size_t i) const {
    return gameObject() != nullptr && i < m_listAbilityRow.size() ? m_listAbilityRow[i].ResolveComponent<GearReinforceAbilityRow>(*gameObject())
                                                                  : nullptr;
}

void GearUpgradeStatBoard::Initialize(std::int32_t nGearEntityID, std::int32_t limitUpgradeStep) {
    // Only the id is kept, not the entity; both update methods look the entity up again.
    m_nGearEntityID = nGearEntityID;
    if (GearReinforceLevelRow* level = LevelRow()) level->Initialize(limitUpgradeStep);
    for (std::size_t i = 0; i < m_listAbilityRow.size(); ++i)
        if (GearReinforceAbilityRow* row = AbilityRow(i)) row->Initialize();
}

namespace {

// The value format, the value at `upgrade` and the title of one stat effect of a gear.
struct StatInfo {
    // The plain placeholder is the fallback for effects without a stat format, so their value
    // still shows as a bare number.
    std::string format = "{0}", title;
    float value = 0;
};

// Collects what a row needs for one effect at the given upgrade step. Missing game data or queries
// do not fail the call: the format stays "{0}" or the value stays 0.
StatInfo StatOf(Engine::ServiceSet* at, const GameData::JsonObject::Gear& gear,
                const GameData::JsonObject::PassiveEffect& effect, std::int32_t upgrade) {
    const GearEnv& env = GearEnv::Of(at);
    StatInfo info;
    info.title = effect.GetEffectTextHead();
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    // Only stat effects carry the stat and apply type that the format lookup needs.
    if (const auto* stat = dynamic_cast<const GameData::JsonObject::PassiveEffect_STAT*>(&effect); stat != nullptr && gameData != nullptr)
        info.format = UI::LocalizedText::GetGearStatValuFormatText(*gameData, stat->stat, stat->applyType);
    const Meta::GameDataQueries* queries = env.world != nullptr ? env.world->Queries() : nullptr;
    if (queries != nullptr) info.value = queries->GetGearPassiveEffectStatValue(gear, effect.effectID, upgrade, false);
    return info;
}

}  // namespace

void GearUpgradeStatBoard::UpdateGearOriginStat() {
    WorldEntity* e = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    const auto* gear = GearOf(e);
    if (gear == nullptr) return;
    // A gear without the upgrade component counts as step 0.
    const std::int32_t step = e->hasWorldGearUpgrade() ? e->worldGearUpgrade().Value : 0;
    for (std::size_t i = 0; i < gear->Effects.size(); ++i) {
        GearReinforceAbilityRow* row = AbilityRow(i);
        // An empty effect entry is skipped without shifting the others, so row and effect indices
        // stay in step.
        if (row == nullptr || gear->Effects[i] == nullptr) continue;
        const StatInfo info = StatOf(Engine::ServicesOf(*this), *gear, *gear->Effects[i], step);
        row->UpdateOriginStatInfo(info.title, info.format, info.value);
    }
    if (GearReinforceLevelRow* level = LevelRow()) level->SetOriginLevelInfo(step);
}

void GearUpgradeStatBoard::UpdatePreviewGearStat(std::int32_t nUpgradeStep, std::int32_t nTargetUpgradeStep, std::int32_t nSelectedMatGearCount,
                                                 ESelectedColdGearState eState) {
    GearReinforceLevelRow* level = LevelRow();
    // Without picks, or when a gear at step 0 still works towards step 1, no step has been
    // completed, so the preview is hidden.
    if (nSelectedMatGearCount == 0 || (nUpgradeStep == 0 && nTargetUpgradeStep == 1)) {
        if (level != nullptr) level->SetInActivePreviewLevel();
        for (std::size_t i = 0; i < m_listAbilityRow.size(); ++i)
            if (GearReinforceAbilityRow* row = AbilityRow(i)) row->DisalbePreviewStatInfo();
        return;
    }
    const auto* gear = GearOf(Entity(Engine::ServicesOf(*this), m_nGearEntityID));
    if (gear == nullptr) return;
    // The target is the step being worked towards, so the completed one lies just below it: target
    // 3 means step 2 is reached.
    const std::int32_t reached = nTargetUpgradeStep - 1;
    // With the last step filled, the target itself is reached: target 5 shows the values at step
    // 5.
    const std::int32_t at = reached + (eState == ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP ? 1 : 0);
    for (std::size_t i = 0; i < gear->Effects.size(); ++i) {
        GearReinforceAbilityRow* row = AbilityRow(i);
        if (row == nullptr || gear->Effects[i] == nullptr) continue;
        const StatInfo info = StatOf(Engine::ServicesOf(*this), *gear, *gear->Effects[i], at);
        row->UpdatePreviewStatInfo(info.format, info.value);
    }
    // This takes reached and not at, because SetPreviewLevelInfo adds the final step itself from
    // the state; passing at would count it twice.
    if (level != nullptr) level->SetPreviewLevelInfo(reached, eState);
}

}  // namespace UI::Gear
