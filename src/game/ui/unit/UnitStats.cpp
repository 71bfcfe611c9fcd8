/*
 * Turns a hero's interface stats into text, for a modal list of named rows and for a compact panel
 * that follows a unit. The modal is filled once per call, either from the stat entity of a unit
 * and party or from a plain stat record, and does not track later changes. The panel instead
 * reacts to its holder: a replaced entity moves its six stat listeners to the new stat entity and
 * rewrites its texts, and each later stat change rewrites one text. Both share the StatFormat
 * helpers and the text service lookup. Missing objects, services or entities make a step do
 * nothing or fall back to a plain value.
 */
#include "game/ui/unit/UnitStats.h"

#include <cfenv>
#include <cmath>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/unit/UIStatRefs.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

// ---- formats ----

namespace StatFormat {

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
std::int64_t RoundHalfEven(double value) {
    // Converting NaN or infinity to an integer is undefined in C++, so they become 0 first.
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int64_t>(std::nearbyint(value));  // the default rounding: to nearest, ties to even
}

// Scales to hundredths, rounds there and scales back: 0.125 becomes 12.5, then 12, then 0.12,
// while 0.375 becomes 37.5, then 38, then 0.38.
double Round2(double value) {
    if (!std::isfinite(value)) return 0;
    return std::nearbyint(value * 100.0) / 100.0;
}

float GetStatIncPct(float dataStat, float uiStat) {
    if (uiStat == 0.0f) return 0.0f;
    return (dataStat / uiStat - 1.0f) * 100.0f;
}

std::string AttacksPerSecond(float atkDelay) {
    // The comparison also sends a NaN delay to 0, so the division only runs for a positive one. A
    // delay of 0.8 gives 1.25.
    const float perSecond = atkDelay > 0.0f ? 1.0f / atkDelay : 0.0f;
    return ZR::Text::FormatNumber(ZR::Text::FormatArg(perSecond), "0.00");
}

// The product is taken in float and only then widened, so rounding sees the float result: 0.25 at
// a rate of 10 is 2.5 and shows as 2. After rounding no fraction is left for the "0.#" format to
// show.
std::string PositionScaled(float value, float positionRate) {
    const double scaled = static_cast<double>(value * positionRate);
    return ZR::Text::FormatNumber(ZR::Text::FormatArg(RoundHalfEven(scaled)), "0.#");
}

// The value is already in percent units and is not multiplied by 100: 12.5 reads "12.5%".
std::string Percent(float value) { return ZR::Text::FormatNumber(ZR::Text::FormatArg(value), "0.#") + "%"; }

}  // namespace StatFormat

// Ids below 0 mean that no unit is set, and they never reach the helper.
WorldEntity* UIStatEntityOf(const Engine::SceneObject* at, std::int32_t unitEid, const std::string& partyID) {
    World::UnitHelperService* helper = UnitEnv::Of(at).unitHelper;
    return helper != nullptr && unitEid >= 0 ? helper->GetUnitStatEntity(unitEid, partyID) : nullptr;
}

namespace {

std::string TextOf(const Engine::SceneObject* at, const std::string& textID,
                   std::initializer_list<ZR::Text::FormatArg> values) {
    // Without a text service the id itself is shown and the values are dropped.
    Meta::TextService* texts = UI::TextEnv::Of(at).text;
    if (texts == nullptr) return textID;
    return texts->Get(textID, values);
}

// Fills one row in two steps: the row is resolved against the screen, then its two texts against
// the row's own object. A reference that resolves to nothing is skipped, so one missing row does
// not stop the others.
void SetRow(Engine::SceneObject& screen, const Engine::ObjectRef& ref, const std::string& nameID, const std::string& value) {
    auto* row = ref.ResolveComponent<UnitDetailInfoStatRow>(screen);
    if (row == nullptr) return;
    // A LocalizedText takes the name as a text id; a plain Text shows that id as it stands.
    if (Engine::SceneObject* name = row->StatTypeText.Resolve(*row->gameObject())) {
        if (auto* l = name->GetComponent<UI::LocalizedText>()) l->SetText(nameID);
        else if (auto* t = name->GetComponent<Engine::Text>()) t->text = nameID;
    }
    if (Engine::SceneObject* v = row->StatValueText.Resolve(*row->gameObject()))
        if (auto* t = v->GetComponent<Engine::Text>()) t->text = value;
}

}  // namespace

// ---- the detailed stats ----

void UnitDetailStatInfo::Awake() {
    // Waking again must not add a second close listener, which would close the modal twice for one
    // click. The flag is set before the button is looked up, so a missing button is not searched
    // for again.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    auto* button = CloseButton.ResolveComponent<Engine::Button>(*gameObject());
    if (button == nullptr) return;
    // The listener holds a raw this, so it checks that the modal's object still exists before
    // using it.
    auto alive = gameObject()->Weak();
    button->onClick.AddListener([this, alive] {
        if (!alive.expired()) OnClickCloseButton();
    });
}

// The party and unit are stored before the lookups, so GetUnitEid reports the requested unit even
// when the rows could not be filled. In that case the rows keep their earlier texts.
void UnitDetailStatInfo::Init(const std::string& partyID, std::int32_t unitEid) {
    _partyID = partyID;
    _unitEid = unitEid;
    WorldEntity* s = UIStatEntityOf(gameObject(), unitEid, partyID);
    const UnitEnv& env = UnitEnv::Of(*this);
    WorldEntity* unit = env.contexts != nullptr ? ContextsExtensions::GetEntityWithId(env.contexts->world(), unitEid) : nullptr;
    if (s == nullptr || unit == nullptr) return;
    using StatFormat::Round2;
    using StatFormat::RoundHalfEven;
    auto integer = [at = gameObject()](float v) {
        return TextOf(at, "FORMAT_NONE_INT", {static_cast<std::int32_t>(RoundHalfEven(v))});
    };
    // Takes a double so that float stats and the computed percentages go through the same
    // two-decimal rounding.
    auto pct = [at = gameObject()](double v) { return TextOf(at, "FORMAT_NONE_PCT_HUNDREDTH", {Round2(v)}); };
    const GameData::JsonObject::UnitStat* stat =
        unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit != nullptr ? unit->worldGDUnit().GDUnit->GetUnitStat() : nullptr;
    // The base delay and cooldown come from the unit's game data, not its stat entity; the last
    // rows compare them with the current values.
    const float baseDelay = stat != nullptr ? stat->atkDelay : 0.0f;
    const float baseCool = stat != nullptr ? stat->skillCooltime : 0.0f;
    // Position matters: entry i is written to StatRows[i], so inserting or moving an entry shifts
    // the ones after it on screen.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"STAT_TYPE_HP", integer(s->worldUIStatHP().Value)},
        {"STAT_TYPE_AD", integer(s->worldUIStatAD().Value)},
        {"STAT_TYPE_AP", integer(s->worldUIStatAP().Value)},
        {"STAT_TYPE_AD_DEF", integer(s->worldUIStatADDef().Value)},
        {"STAT_TYPE_AP_DEF", integer(s->worldUIStatAPDef().Value)},
        {"STAT_TYPE_AD_HIT", pct(s->worldUIStatADHit().Value)},
        {"STAT_TYPE_AP_HIT", pct(s->worldUIStatAPHit().Value)},
        {"STAT_TYPE_AD_DOD", pct(s->worldUIStatADDod().Value)},
        {"STAT_TYPE_AP_DOD", pct(s->worldUIStatAPDod().Value)},
        {"STAT_TYPE_CRIR", pct(s->worldUIStatCriRate().Value)},
        {"STAT_TYPE_CRID", pct(s->worldUIStatCriDmg().Value)},
        {"STAT_TYPE_AD_IG_DEF", pct(s->worldUIStatADIgnoreDef().Value)},
        {"STAT_TYPE_AP_IG_DEF", pct(s->worldUIStatAPIgnoreDef().Value)},
        {"STAT_TYPE_AD_PENE", pct(s->worldUIStatADPene().Value)},
        {"STAT_TYPE_AP_PENE", pct(s->worldUIStatAPPene().Value)},
        {"STAT_TYPE_AD_RES", pct(s->worldUIStatADRes().Value)},
        {"STAT_TYPE_AP_RES", pct(s->worldUIStatAPRes().Value)},
        {"STAT_TYPE_CRI_RES", pct(s->worldUIStatCridRes().Value)},
        {"STAT_TYPE_HP_RESTORE", pct(s->worldUIStatHPRestore().Value)},
        {"STAT_TYPE_HEAL_INC", pct(s->worldUIStatHealInc().Value)},
        {"STAT_TYPE_ADLY", pct(StatFormat::GetStatIncPct(baseDelay, s->worldUIStatAtkDelay().Value))},
        {"STAT_TYPE_COOL", pct(StatFormat::GetStatIncPct(baseCool, s->worldUIStatCooltime().Value))},
        {"STAT_TYPE_MSPD",
         TextOf(gameObject(), "FORMAT_NONE_INT_HUNDREDTH", {Round2(s->worldUIStatMoveSpeed().Value)})},
    };
    // Stops at the shorter of the two lists, so a template with fewer rows loses the last stats
    // instead of reading past its end.
    for (std::size_t i = 0; i < rows.size() && i < StatRows.size(); ++i) SetRow(*gameObject(), StatRows[i], rows[i].first, rows[i].second);
}

// Builds the constant's name from the stat, so "AD" reads "PEM_AD_VALUE". The type is tested
// before the number is read, and 1 leaves a product unchanged.
double UnitDetailStatInfo::GetMagnifyValue(const std::string& statType) const {
    const World::WorldFacade* w = UnitEnv::Of(*this).world;
    const auto* gameData = w != nullptr ? w->GameData() : nullptr;
    const auto* row =
        gameData != nullptr ? gameData->Get<GameData::JsonObject::Constant>("PEM_" + statType + "_VALUE") : nullptr;
    if (row == nullptr || !GameData::JsonObject::ConstantEx::IsValueDouble(*row)) return 1.0;
    return GameData::JsonObject::ConstantEx::GetValue<double>(*row);
}

// A record belongs to no live unit, so the party and unit id are reset and GetUnitEid returns -1
// afterwards.
void UnitDetailStatInfo::InitByRecord(const UI::UnitStatRecord& r) {
    _partyID.clear();
    _unitEid = -1;
    if (gameObject() == nullptr) return;
    using Utilities::ZRInteger;
    auto oneDecimal = [](float v) {
        return ZR::Text::FormatNumber(ZR::Text::FormatArg(std::isfinite(v) ? v : 0.0f), "0.#");
    };
    // The record stores a delay but the row shows a rate: 0.4 becomes 2.5 attacks per second. A
    // delay of 0 or less gives 0.
    const float perSecond = r.AtkDelay > 0.0f ? 1.0f / r.AtkDelay : 0.0f;
    // A hero of the book has its base stats only: 15 rows, the later ones keep the template's.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"STAT_TYPE_HP", ZRInteger::FormattedStr(r.HP)},
        {"STAT_TYPE_AD", ZRInteger::FormattedStr(r.AD)},
        {"STAT_TYPE_AP", ZRInteger::FormattedStr(r.AP)},
        {"STAT_TYPE_AD_DEF", ZRInteger::FormattedStr(r.ADDef)},
        {"STAT_TYPE_AP_DEF", ZRInteger::FormattedStr(r.APDef)},
        {"STAT_TYPE_AD_HIT", StatFormat::Percent(r.AdHit)},
        {"STAT_TYPE_AP_HIT", StatFormat::Percent(r.ApHit)},
        {"STAT_TYPE_AD_DOD", StatFormat::Percent(r.ADDod)},
        {"STAT_TYPE_AP_DOD", StatFormat::Percent(r.APDod)},
        {"STAT_TYPE_CRIR", StatFormat::Percent(r.CriRate)},
        {"STAT_TYPE_CRID", StatFormat::Percent(r.CriDmg)},
        {"STAT_TYPE_HP_RESTORE", ZRInteger::FormattedStr(r.HPRestore)},
        {"STAT_TYPE_MSPD", oneDecimal(r.MoveSpeed)},
        {"STAT_TYPE_ADLY", TextOf(gameObject(), "STAT_TYPE_ADLY_VALUE", {oneDecimal(perSecond)})},
        {"STAT_TYPE_COOL", TextOf(gameObject(), "TIME_FORMAT_S", {oneDecimal(r.CoolTime)})},
    };
    // Names are written along with values because the same row can hold another stat than in Init:
    // the twelfth is the HP restore here and the AD ignore-defence there.
    for (std::size_t i = 0; i < rows.size() && i < StatRows.size(); ++i) SetRow(*gameObject(), StatRows[i], rows[i].first, rows[i].second);
}

// ---- the stat panel ----

StatPanel::StatPanel(const StatPanel& o)
    : Engine::Behaviour(o),
      IWorldUIStatAtkDelayListener(),
      IWorldUIStatAtkRangeListener(),
      IWorldUIStatCriDmgListener(),
      IWorldUIStatCriRateListener(),
      IWorldUIStatHPListener(),
      IWorldUIStatMoveSpeedListener(),
      _partyID(o._partyID) {}

// The stat entity keeps raw pointers to this panel, so they are taken off before it goes. A null
// listened_ is accepted.
StatPanel::~StatPanel() { Listen(listened_, false); }

void StatPanel::Awake() {
    // The flag is set only once a holder is found, so an Awake without one can be repeated. A
    // cloned panel starts with the flag down and finds its own texts and holder.
    if (subscribed_ || gameObject() == nullptr) return;
    Engine::SceneObject& o = *gameObject();
    _atkText = UI::FindDeep(o, "AtkText");
    _atkDelayText = UI::FindDeep(o, "AtkDelayText");
    _atkRangeText = UI::FindDeep(o, "AtkRangeText");
    _criDmgText = UI::FindDeep(o, "CriDmgText");
    _criRateText = UI::FindDeep(o, "CriRateText");
    _defText = UI::FindDeep(o, "DefText");
    _dodgeText = UI::FindDeep(o, "DodgeText");
    _hpText = UI::FindDeep(o, "HPText");
    _moveSpeedText = UI::FindDeep(o, "MoveSpeedText");
    _resistText = UI::FindDeep(o, "ResistText");
    if (auto* holder = o.GetComponent<UI::WorldEntityHolder>()) {
        subscribed_ = true;
        auto alive = o.Weak();
        holder->OnEntityReplace.AddListener([this, alive](WorldEntity* prev) {
            if (!alive.expired()) OnEntitySet(prev);
        });
    }
}

// The result depends on the current _partyID. SetPartyID only stores the id; the listeners move at
// the next OnEntitySet.
WorldEntity* StatPanel::StatEntityOf(WorldEntity* unit) const {
    const UnitEnv& env = UnitEnv::Of(*this);
    if (unit == nullptr || env.contexts == nullptr || !unit->hasWorldUnitUIStatRef()) return nullptr;
    // A party's stat entity is made (and filled) the first time it is asked for: the panel follows
    // it from the start. An entity without stats (no unit helper to fill it) shows nothing.
    WorldEntity* s = World::UIStatEntityOf(env.contexts->world(), *unit, _partyID);
    // The HP component stands for the whole set: without it the entity counts as not filled.
    return s != nullptr && s->hasWorldUIStatHP() ? s : nullptr;
}

WorldEntity* StatPanel::GetUIStatEntity() const {
    auto* holder = gameObject() != nullptr ? gameObject()->GetComponent<UI::WorldEntityHolder>() : nullptr;
    return holder != nullptr ? StatEntityOf(holder->Entity) : nullptr;
}

// Both branches must name the same six interfaces, since one left registered would call a
// destroyed panel. Adding overwrites listened_, so the former entity has to be released first, as
// OnEntitySet does.
void StatPanel::Listen(WorldEntity* s, bool on) {
    if (s == nullptr) return;
    if (on) {
        s->AddWorldUIStatAtkDelayListener(static_cast<IWorldUIStatAtkDelayListener*>(this));
        s->AddWorldUIStatAtkRangeListener(static_cast<IWorldUIStatAtkRangeListener*>(this));
        s->AddWorldUIStatCriDmgListener(static_cast<IWorldUIStatCriDmgListener*>(this));
        s->AddWorldUIStatCriRateListener(static_cast<IWorldUIStatCriRateListener*>(this));
        s->AddWorldUIStatHPListener(static_cast<IWorldUIStatHPListener*>(this));
        s->AddWorldUIStatMoveSpeedListener(static_cast<IWorldUIStatMoveSpeedListener*>(this));
        listened_ = s;
    } else {
        s->RemoveWorldUIStatAtkDelayListener(static_cast<IWorldUIStatAtkDelayListener*>(this));
        s->RemoveWorldUIStatAtkRangeListener(static_cast<IWorldUIStatAtkRangeListener*>(this));
        s->RemoveWorldUIStatCriDmgListener(static_cast<IWorldUIStatCriDmgListener*>(this));
        s->RemoveWorldUIStatCriRateListener(static_cast<IWorldUIStatCriRateListener*>(this));
        s->RemoveWorldUIStatHPListener(static_cast<IWorldUIStatHPListener*>(this));
        s->RemoveWorldUIStatMoveSpeedListener(static_cast<IWorldUIStatMoveSpeedListener*>(this));
        if (listened_ == s) listened_ = nullptr;
    }
}

// Releases the old stat entity, then follows and draws the new one. If the new unit has no stats
// the panel stops listening and its last texts stay.
void StatPanel::OnEntitySet(WorldEntity* prevEntity) {
    if (prevEntity != nullptr) Listen(StatEntityOf(prevEntity), false);
    // Listened_ is already null if the lookup above found the same entity. It is still set when
    // that lookup gave nothing or another entity, for instance after the party id changed.
    if (listened_ != nullptr) Listen(listened_, false);
    WorldEntity* s = GetUIStatEntity();
    if (s == nullptr) return;
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    // Must be set before WriteAll, because the range and move speed are multiplied by it; without
    // a world they show 0.
    _positionRate = world != nullptr ? world->Constant<float>("POSITION_RATE") : 0.0f;
    Listen(s, true);
    WriteAll();
}

void StatPanel::TrySetText(Engine::SceneObject* object, const std::string& text) const {
    if (object == nullptr) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

// Reuses the change handlers for the first draw. The zeros are placeholders: the handlers ignore
// their arguments and read the stat entity again.
void StatPanel::WriteAll() {
    WorldEntity* s = GetUIStatEntity();
    if (s == nullptr) return;
    OnWorldUIStatAtkRange(s, 0);
    OnWorldUIStatCriDmg(s, 0);
    OnWorldUIStatCriRate(s, 0);
    OnWorldUIStatHP(s, 0);
    OnWorldUIStatMoveSpeed(s, 0);
    OnWorldUIStatAtkDelay(s, 0);
}

// Reads through the holder instead of the entity passed in, so the text matches the unit held now.
void StatPanel::OnWorldUIStatAtkRange(WorldEntity*, float) {
    if (WorldEntity* s = GetUIStatEntity())
        TrySetText(_atkRangeText, StatFormat::PositionScaled(s->worldUIStatAtkRange().Value, _positionRate));
}
void StatPanel::OnWorldUIStatMoveSpeed(WorldEntity*, float) {
    if (WorldEntity* s = GetUIStatEntity())
        TrySetText(_moveSpeedText, StatFormat::PositionScaled(s->worldUIStatMoveSpeed().Value, _positionRate));
}
void StatPanel::OnWorldUIStatCriDmg(WorldEntity*, float) {
    if (WorldEntity* s = GetUIStatEntity()) TrySetText(_criDmgText, StatFormat::Percent(s->worldUIStatCriDmg().Value));
}
void StatPanel::OnWorldUIStatCriRate(WorldEntity*, float) {
    if (WorldEntity* s = GetUIStatEntity()) TrySetText(_criRateText, StatFormat::Percent(s->worldUIStatCriRate().Value));
}
void StatPanel::OnWorldUIStatHP(WorldEntity*, float) {
    // The cast drops the fraction, so 1234.7 shows as 1234, while the modal's Init rounds it to
    // 1235.
    if (WorldEntity* s = GetUIStatEntity())
        TrySetText(_hpText, Utilities::ZRInteger::FormattedStr(static_cast<std::int32_t>(s->worldUIStatHP().Value)));
}
// The delay is turned into a rate before it enters the localized text: 0.5 is passed as "2.00".
void StatPanel::OnWorldUIStatAtkDelay(WorldEntity*, float) {
    if (WorldEntity* s = GetUIStatEntity())
        TrySetText(_atkDelayText, TextOf(gameObject(), "STAT_TYPE_ADLY_VALUE",
                                         {StatFormat::AttacksPerSecond(s->worldUIStatAtkDelay().Value)}));
}

}  // namespace UI::Unit
