/*
 * Turns valuables into cards and lays them out in a grid, and holds the slot, grade frame and
 * region filter widgets used around them. The factory maps a valuable to a template path, creates
 * that template under a parent and fills the card component found on it. ValuCardGrid makes a slot
 * for each added valuable, puts the card under the slot's object and keeps weak handles to both
 * until Init destroys them. A unit or relic just granted is shown through its live World entity
 * when one is found, otherwise through its game-data record. RegionFilterPanel keeps one selected
 * region and raises an event when it changes.
 */
#include "game/ui/cards/ValuCardGrid.h"

#include <cctype>
#include <stdexcept>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/contexts/ContextRecords.h"
#include "game/meta/AssetService.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/framework/AssetPools.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"

namespace UI {

namespace {

using GameEnums::ItemCategory;

// Throws when there is no asset service or no such template, so callers can use the result without
// a null check. The instance keeps the template's local placement under the parent.
Engine::SceneObject* CreateUI(const std::string& subPath, Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = CardEnv::Of(parent).assets;
    auto prefab = assets ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
    if (!prefab) throw ZRException("missing card template " + subPath);
    return &prefab->CreateInst(parent, false);
}

// Finds the card component on a created template. A template that lacks the expected component
// throws here, with its path in the message.
template <class T>
T& CardOf(Engine::SceneObject& card, const std::string& subPath) {
    T* c = card.GetComponent<T>();
    if (!c) throw ZRException("card template " + subPath + " has no card component");
    return *c;
}

// Reports a valuable the factory has no card for, as std::out_of_range; template problems raise
// ZRException instead, so a caller can tell the two apart.
[[noreturn]] void NoCard(const ZR::Types::Valu::ValuObj& valuObj) {
    throw std::out_of_range("no valu card defined for " + valuObj.category);
}

}  // namespace

// ---- the first-fit card factory ----

std::optional<std::string> ValuCardGrid::CardTemplateFor(Engine::ServiceSet* services,
                                                         const ZR::Types::Valu::ValuObj& valuObj) {
    // Decides without creating anything, which lets Add test a valuable before it makes a slot. An
    // empty result means no card exists for it.
    const std::string& c = valuObj.category;
    if (c == "CRN") return "Common/Valu/CurrencyCard";
    if (c == "ITM") {
        const auto* gd = CardEnv::Of(services).gameData;
        // An ITM valuable needs its item record, because the template depends on the item's
        // category. Without game data, the ITM part or a matching record there is no card. The
        // other categories are decided by their code alone.
        const auto* item = gd && valuObj.ITM ? gd->Get<GameData::JsonObject::Item>(valuObj.ITM->itemID) : nullptr;
        if (!item) return std::nullopt;
        switch (item->Category()) {
            case ItemCategory::fampiece: return "Common/Valu/FamilyPieceCard";
            case ItemCategory::regpiece: return "Common/Valu/RegionPieceCard";
            case ItemCategory::material: return "Common/Valu/CurrencyCard";
            // Enchant items share the monster card, as materials share the currency card above.
            case ItemCategory::enchant: return "Common/Valu/MonsterCard";
            case ItemCategory::unitpiece:
            case ItemCategory::gachapiece:
            case ItemCategory::gachaticket:
            case ItemCategory::stagedrop:
            case ItemCategory::stagedropall:
            case ItemCategory::valubox:
            case ItemCategory::selectable: return "Common/Valu/InventoryCard";
            default: return std::nullopt;
        }
    }
    if (c == "UNT") return "UnitCard/UnitCard";
    if (c == "GER") return "Common/Valu/GearCard";
    if (c == "RLC") return "Common/Valu/RelicCard";
    if (c == "HXP") return "Common/Valu/HeroXPCard";
    return std::nullopt;
}

// Creates the card under the parent and fills it from the valuable and game data, not from a World
// entity given by the caller. The template is chosen before anything is created, so a valuable
// without a card throws and leaves the parent untouched.
Engine::SceneObject* ValuCardGrid::CreateValuCard(const ZR::Types::Valu::ValuObj& valuObj, Engine::SceneObject& parent) {
    const std::optional<std::string> templ = CardTemplateFor(Engine::ServicesOf(parent), valuObj);
    if (!templ) NoCard(valuObj);
    const std::string& c = valuObj.category;
    const auto* gd = CardEnv::Of(parent).gameData;
    Engine::SceneObject* card = CreateUI(*templ, parent);
    if (c == "CRN") {
        CardOf<CurrencyCard>(*card, *templ).SetValuObj(valuObj);
    } else if (c == "ITM") {
        // The chosen path also selects the component type, so the two must stay in step. A new ITM
        // template in CardTemplateFor without a branch here would be treated as an InventoryCard,
        // and CardOf would throw if the template has no such component.
        if (*templ == "Common/Valu/FamilyPieceCard")
            CardOf<FamilyPieceCard>(*card, *templ).Init(valuObj);
        else if (*templ == "Common/Valu/RegionPieceCard")
            CardOf<RegionPieceCard>(*card, *templ).Init(valuObj);
        else if (*templ == "Common/Valu/CurrencyCard")
            CardOf<CurrencyCard>(*card, *templ).SetValuObj(valuObj);
        else if (*templ == "Common/Valu/MonsterCard")
            CardOf<MonsterCard>(*card, *templ).Init(valuObj);
        else
            CardOf<InventoryCard>(*card, *templ).SetValuItem(valuObj);
    } else if (c == "UNT") {
        // The unit pointer is null when the game data or the record is absent, and it is passed on
        // as null.
        const auto* unit = gd && valuObj.UNT ? gd->Get<GameData::JsonObject::Unit>(valuObj.UNT->unitID) : nullptr;
        CardOf<UnitCard::UnitCard>(*card, *templ).SetUnitData(unit);
    } else if (c == "GER") {
        CardOf<GearCard>(*card, *templ).Init(valuObj);
    } else if (c == "RLC") {
        // Without a relic record the card is still returned, but it keeps the state its template
        // gave it.
        const auto* relic = gd && valuObj.RLC ? gd->Get<GameData::JsonObject::Relic>(valuObj.RLC->typeID) : nullptr;
        if (relic) CardOf<RelicCard>(*card, *templ).Init(*relic);
    } else {
        // HXP is the one category left here, since CardTemplateFor gave no template for unknown
        // ones. A valuable without its HXP part shows 0.
        CardOf<HeroXPCard>(*card, *templ).SetCard(valuObj.HXP ? valuObj.HXP->xp : 0);
    }
    return card;
}

// Shows a valuable as an InventoryCard whatever card the factory would pick: a CRN valuable gets a
// CurrencyCard from CreateValuCard but an InventoryCard here. An unfit valuable returns null
// instead of throwing.
Engine::SceneObject* ValuCardGrid::CreateValuCardByInventory(const ZR::Types::Valu::ValuObj& valuObj, Engine::SceneObject& parent) {
    bool fits = valuObj.category == "CRN";
    if (valuObj.category == "ITM" && valuObj.ITM) {
        const auto* gd = CardEnv::Of(parent).gameData;
        const auto* item = gd ? gd->Get<GameData::JsonObject::Item>(valuObj.ITM->itemID) : nullptr;
        if (item) {
            const auto cat = item->Category();
            // This list is narrower than the factory's InventoryCard cases: unitpiece,
            // stagedropall and selectable items get that card from CreateValuCard but are refused
            // here.
            fits = cat == ItemCategory::gachapiece || cat == ItemCategory::gachaticket || cat == ItemCategory::stagedrop ||
                   cat == ItemCategory::valubox;
        }
    }
    if (!fits) return nullptr;
    Engine::SceneObject* card = CreateUI("Common/Valu/InventoryCard", parent);
    CardOf<InventoryCard>(*card, "Common/Valu/InventoryCard").SetValuItem(valuObj);
    return card;
}

// ---- grid ----

void ValuCardGrid::Init() {
    // Cards go before the slots that hold them. Handles whose object was already destroyed
    // elsewhere read as empty.
    for (CreatedObject& c : _allValuCard) ValuCard::DestroyGameObject(c);
    for (CreatedObject& s : _allValuCardSlot) ValuCard::DestroyGameObject(s);
    _allValuCard.clear();
    _allValuCardSlot.clear();
}

// Cards destroyed elsewhere are skipped, so the result can be shorter than the number of cards
// added and its indices need not match the order of Add calls.
std::vector<Engine::SceneObject*> ValuCardGrid::GetAllValuCard() const {
    std::vector<Engine::SceneObject*> out;
    for (const CreatedObject& c : _allValuCard)
        if (Engine::SceneObject* o = c.get()) out.push_back(o);
    return out;
}

// Returns null when the grid has no object. The slot's handle is stored before its component is
// checked, so Init can still destroy the slot if the check throws.
ValuCardSlot* ValuCardGrid::CreateValuCardSlot() {
    if (!gameObject()) return nullptr;
    Engine::SceneObject* slotObject = CreateUI(_pfValuCardSlot, *gameObject());
    CreatedObject kept;
    kept.Set(slotObject);
    _allValuCardSlot.push_back(kept);
    auto* slot = slotObject->GetComponent<ValuCardSlot>();
    if (!slot) throw ZRException("slot template " + _pfValuCardSlot + " has no ValuCardSlot");
    slot->SetSlotScale(_valuCardSlotScale);
    return slot;
}

void ValuCardGrid::Add(const ZR::Types::Valu::ValuObj& valuObj) {
    // The card is decided before the slot is made, so a valuable without a card adds nothing.
    if (!CardTemplateFor(Engine::ServicesOf(*this), valuObj)) NoCard(valuObj);
    // A slot without a slot object stays in the grid empty; no card is recorded for it.
    ValuCardSlot* slot = CreateValuCardSlot();
    Engine::SceneObject* parent = slot ? slot->SlotObject() : nullptr;
    if (!parent) return;
    CreatedObject card;
    card.Set(CreateValuCard(valuObj, *parent));
    _allValuCard.push_back(card);
}

// Adds in order and stops at the first valuable that throws. With three valuables of which the
// second has no card, the first stays in the grid and the third is not reached.
void ValuCardGrid::Add(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs) {
    for (const auto& v : valuObjs) Add(v);
}

// Prefers the World entity that the result's guid names, so the card shows the unit or relic
// actually granted rather than its general record. A result without a valuable adds nothing.
void ValuCardGrid::Add(const ZR::Res::AddValuBase& result, bool fromCommonValuPopup) {
    if (!result.valuObj) return;
    const ZR::Types::Valu::ValuObj& valuObj = *result.valuObj;
    const CardEnv& env = CardEnv::Of(*this);
    if (valuObj.category == "UNT" && !result.addedRes.unitGuid.empty() && env.world) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(*env.world, result.addedRes.unitGuid);
        if (unit) {
            ValuCardSlot* slot = CreateValuCardSlot();
            Engine::SceneObject* parent = slot ? slot->SlotObject() : nullptr;
            // Returns instead of falling through to the plain Add below, which would make a second
            // slot for the same result.
            if (!parent) return;
            Engine::SceneObject* cardObject = CreateUI("UnitCard/UnitCard", *parent);
            CreatedObject kept;
            kept.Set(cardObject);
            // Kept before the component lookup, so Init can remove the card even if CardOf throws.
            _allValuCard.push_back(kept);
            auto& card = CardOf<UnitCard::UnitCard>(*cardObject, "UnitCard/UnitCard");
            card.SetUnitEntity(unit);
            if (env.unitHelper) card.SetUIStatEntity(env.unitHelper->GetUnitStatEntity(unit->id().Value, "Default"));
            // The new mark is set only for the common valuable popup. Missing hero stats, or stats
            // without values, count as not first got, so the mark is then set to false.
            if (fromCommonValuPopup && env.facade && valuObj.UNT) {
                WorldEntity* stats = env.facade->GetHeroStatsUnitEntity(valuObj.UNT->unitID);
                const bool firstGot = stats && stats->hasWorldHeroStatsUnitValues() && stats->worldHeroStatsUnitValues().Value &&
                                      stats->worldHeroStatsUnitValues().Value->firstGot;
                card.SetNewMark(firstGot);
            }
            return;
        }
    }
    if (valuObj.category == "RLC" && !result.addedRes.relicGuid.empty() && env.world) {
        WorldEntity* relic = ContextsExtensions::GetEntityWithWorldRelicGuid(*env.world, result.addedRes.relicGuid);
        if (relic) {
            ValuCardSlot* slot = CreateValuCardSlot();
            Engine::SceneObject* parent = slot ? slot->SlotObject() : nullptr;
            if (!parent) return;
            Engine::SceneObject* cardObject = CreateUI("Common/Valu/RelicCard", *parent);
            CreatedObject kept;
            kept.Set(cardObject);
            _allValuCard.push_back(kept);
            // The entity id selects the overload that follows a live relic through World
            // listeners, where CreateValuCard passes a fixed game-data record.
            CardOf<RelicCard>(*cardObject, "Common/Valu/RelicCard").Init(relic->id().Value);
            return;
        }
    }
    // Reached by other categories, and by units and relics with an empty guid, no World or no
    // matching entity.
    Add(valuObj);
}

// ---- slot ----

Engine::SceneObject* ValuCardSlot::SlotObject() const { return gameObject() ? Slot.Resolve(*gameObject()) : nullptr; }

// Scales the slot's inner object, not the slot itself, so a card placed under it is scaled with
// it.
void ValuCardSlot::SetSlotScale(float scale) {
    if (Engine::SceneObject* s = SlotObject())
        if (auto* rt = s->GetComponent<Engine::RectTransform>()) rt->localScale = {scale, scale};
}

// Keeps the component pointer together with a handle to its object, and null clears both. The card
// must be attached to an object. It is moved under the slot only if it already has a parent;
// otherwise it is recorded but left where it is.
void ValuCardSlot::SetCard(ValuCard* card) {
    cardPtr_ = card;
    card_.Set(card ? card->gameObject() : nullptr);
    Engine::SceneObject* s = SlotObject();
    if (card && s && card->gameObject()->parent()) card->gameObject()->SetParent(*s, false);
}

// The raw pointer is handed out only while the handle still reads as set. Cards that
// ValuCardGrid::Add creates are parented directly and do not pass through SetCard.
ValuCard* ValuCardSlot::GetCard() const { return card_ ? cardPtr_ : nullptr; }

// ---- frame ----

Engine::SceneObject* ValuCardFrameColorGrade::Setup(GameEnums::GradeName grade, bool isUnit) {
    Engine::SceneObject* panel = gameObject() ? cardFrameColorGradePanel.Resolve(*gameObject()) : nullptr;
    if (!panel) return nullptr;
    // The old frame is removed before the new template is looked up, so a grade without a template
    // leaves the panel empty.
    Asset::GameObjectEx::DestroyAllChildren(*panel);
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    if (!assets) return nullptr;
    auto prefab = assets->LoadAssetPrefabUI(std::string(isUnit ? "UnitCard/Frame/" : "Common/Valu/Frame/") + ZR::EnumToString(grade));
    return prefab ? &prefab->CreateInst(*panel, false) : nullptr;
}

Engine::SceneObject* ValuCardFrameColorGrade::Setup(const std::string& colorGrade, bool isUnit) {
    auto lower = [](std::string s) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    const std::string wanted = lower(colorGrade);
    // Matches grade names without regard to case. The none value is skipped, so text naming it
    // returns null like an unknown grade, and in both cases the panel keeps its present frame.
    for (const GameEnums::GradeName g : ZR::EnumValues<GameEnums::GradeName>())
        if (g != GameEnums::GradeName::NULL_VAL && lower(ZR::EnumToString(g)) == wanted) return Setup(g, isUnit);
    return nullptr;
}

// ---- region filter ----

Engine::Toggle* RegionFilterPanel::ToggleAt(std::size_t i) const {
    // An index past the authored toggles, or a panel without an object, gives null, which callers
    // skip.
    if (i >= RegionToggles.size() || !gameObject()) return nullptr;
    return RegionToggles[i].ResolveComponent<Engine::Toggle>(*gameObject());
}

void RegionFilterPanel::Start() {
    // A second Start would add the listeners again and run the handlers twice for one change.
    if (bound_) return;
    bound_ = true;
    using Handler = void (RegionFilterPanel::*)(bool);
    // Toggle j (from 1) stands for the region of value j - 1.
    static const Handler kHandlers[] = {&RegionFilterPanel::OnNoneToggleValueChanged,     &RegionFilterPanel::OnRoyalToggleValueChanged,
                                        &RegionFilterPanel::OnUnderdogToggleValueChanged, &RegionFilterPanel::OnBazToggleValueChanged,
                                        &RegionFilterPanel::OnPortToggleValueChanged,     &RegionFilterPanel::OnGoldenDragonToggleValueChanged,
                                        &RegionFilterPanel::OnDelToggleValueChanged,      &RegionFilterPanel::OnOutlawToggleValueChanged};
    // Stops at the shorter of the two lists, so a toggle beyond the handler table gets no
    // listener.
    for (std::size_t i = 0; i < RegionToggles.size() && i < std::size(kHandlers); ++i)
        if (Engine::Toggle* t = ToggleAt(i)) {
            const Handler h = kHandlers[i];
            t->onValueChanged.AddListener([this, h](bool on) { (this->*h)(on); });
        }
    // Brings the toggles in line with the current region. If this makes a listener run, SetRegion
    // sees the same region and raises no event.
    SetRegionToggleOn(_region);
}

void RegionFilterPanel::SetRegionToggleOn(GameEnums::Region region) {
    for (std::size_t j = 0; j < RegionToggles.size(); ++j) {
        Engine::Toggle* t = ToggleAt(j);
        if (!t) continue;
        // Toggle 0 is compared with NULL_VAL directly; the others use their index less one. For a
        // region of value 2, toggle 3 goes on (3 - 1 = 2) and the rest go off.
        const bool on = j == 0 ? region == GameEnums::Region::NULL_VAL : static_cast<std::int32_t>(j) - 1 == static_cast<std::int32_t>(region);
        t->SetIsOn(on);
    }
}

// Raises the event only on a real change, and stores the region first so that listeners reading
// the panel see the new one. It does not move the toggles.
void RegionFilterPanel::SetRegion(GameEnums::Region region, bool) {
    if (region == _region) return;
    _region = region;
    RegionChangedEvent.Invoke(region);
}

// Like the handlers below, it acts only when its toggle goes on. Moving from one toggle to another
// therefore changes the region once, and switching a toggle off alone leaves the region as it was.
void RegionFilterPanel::OnNoneToggleValueChanged(bool on) {
    if (on) SetRegion(GameEnums::Region::NULL_VAL, false);
}
void RegionFilterPanel::OnRoyalToggleValueChanged(bool on) {
    if (on) SetRegion(GameEnums::Region::ROYAL, false);
}
void RegionFilterPanel::OnUnderdogToggleValueChanged(bool on) {
    if (on) SetRegion(GameEnums::Region::UNDERDOG, false);
}
void RegionFilterPanel::OnDelToggleValueChanged(bool on) {
    if (on) SetRegion(GameEnums::Region::DEL, false);
}
void RegionFilterPanel::OnBazToggleValueChanged(bool on) {
    if (on) SetRegion(GameEnums::Region::BAZ, false);
}
void RegionFilterPanel::OnPortToggleValueChanged(bool on) {
    if (on) SetRegion(GameEnums::Region::PORT, false);
}
void RegionFilterPanel::OnGoldenDragonToggleValueChanged(bool on) {
    if (on) SetRegion(GameEnums::Region::GOLDENDRAGON, false);
}
// The Outlaw toggle filters like the others (a toggle that does nothing would leave the list
// showing the previous region while the Outlaw toggle looks selected).
void RegionFilterPanel::OnOutlawToggleValueChanged(bool on) {
    if (on) SetRegion(GameEnums::Region::OUTLAW, false);
}

}  // namespace UI
