#include "game/ui/library/ItemCollectBooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/AssetService.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::CollectBook {

namespace GD = GameData::JsonObject;
using VillageLibrary::LibraryEnv;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

namespace {

constexpr ECollectBookGearEntryType kEntries[] = {ECollectBookGearEntryType::DEFENSE, ECollectBookGearEntryType::OFFENSE,
                                                  ECollectBookGearEntryType::SUPPORT};
constexpr ECollectBookGearToggleType kGearTabs[] = {ECollectBookGearToggleType::WEAPON, ECollectBookGearToggleType::ARMOR,
                                                    ECollectBookGearToggleType::ACCESSORIES};
constexpr ECollectBookMonsterToggleType kMonsterTabs[] = {ECollectBookMonsterToggleType::COMMON, ECollectBookMonsterToggleType::BOSS};

World::WorldFacade* Facade(const Engine::SceneObject* at) { return LibraryEnv::Of(at).world; }

const GD::IGameData* Data(const Engine::SceneObject* at) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr ? f->GameData() : nullptr;
}

void Sound(const Engine::SceneObject* at, const std::string& id) {
    if (const auto& play = LibraryEnv::Of(at).playSound) play(id);
}

Engine::SceneObject* InstantiateUI(const Engine::SceneObject* at, const std::string& subPath,
                                   Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = LibraryEnv::Of(at).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
    return prefab ? &prefab->CreateInst(parent, false) : nullptr;
}

Engine::SceneObject* InstantiatePath(const Engine::SceneObject* at, const std::string& path,
                                     Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = LibraryEnv::Of(at).assets;
    auto prefab = assets != nullptr && !path.empty() ? assets->LoadAssetPrefab(path) : std::nullopt;
    return prefab ? &prefab->CreateInst(parent, false) : nullptr;
}

void DestroyObject(Engine::SceneObject*& o) {
    if (o != nullptr)
        if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
    o = nullptr;
}

void ClearChildren(Engine::SceneObject* panel) {
    if (panel == nullptr) return;
    while (!panel->children().empty()) panel->DestroyChild(*panel->children().back());
}

// A text id on a localised text, or the text itself on a plain one.
void SetTextID(Engine::SceneObject* o, const std::string& textID) {
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<UI::LocalizedText>()) lt->SetText(textID);
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = textID;
}

// A finished text, shown as it is.
void SetPlain(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    // A localised text forgets its id, so a later refresh does not write the id's text over it.
    if (auto* lt = o->GetComponent<UI::LocalizedText>()) lt->TextID.clear();
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

std::string TextOf(const Engine::SceneObject* at, const std::string& id) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr ? f->Text(id) : id;
}

Engine::SceneObject* FindBelow(Engine::SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// A card for the valuable under the panel; none (with a log line) when no card fits it.
Engine::SceneObject* MakeCard(const ValuObj& valu, Engine::SceneObject& panel) {
    try {
        return ValuCardGrid::CreateValuCard(valu, panel);
    } catch (const std::exception& e) {
        ZR::Log::Error(std::string("collection book: no card for a valuable: ") + e.what());
        return nullptr;
    }
}

template <class Tab>
std::map<Tab, Engine::Toggle*> FindToggles(Engine::SceneObject& root, std::span<const Tab> tabs) {
    std::map<Tab, Engine::Toggle*> toggles;
    for (Tab t : tabs)
        if (Engine::SceneObject* o = FindBelow(root, ObjectName(t)))
            if (auto* toggle = o->GetComponent<Engine::Toggle>()) toggles[t] = toggle;
    return toggles;
}

// Takes a tabbed view's toggle listeners off (each toggle's listener was added in the map's
// order) and lets its grid's viewing cards go.
template <class Tab>
void ReleaseTabs(std::map<Tab, Engine::Toggle*>& toggles, std::vector<std::uint64_t>& listeners, UICollectBookItemCardSlotGrid*& grid) {
    std::size_t i = 0;
    for (auto& [tab, toggle] : toggles)
        if (i < listeners.size()) toggle->onValueChanged.RemoveListener(listeners[i++]);
    listeners.clear();
    toggles.clear();
    if (grid != nullptr) grid->ClearViewingCards();
    grid = nullptr;
}

}  // namespace

const char* ObjectName(ECollectBookGearEntryType type) {
    switch (type) {
        case ECollectBookGearEntryType::DEFENSE: return "DefenseType";
        case ECollectBookGearEntryType::OFFENSE: return "OffenseType";
        case ECollectBookGearEntryType::SUPPORT: return "SupportType";
        case ECollectBookGearEntryType::NONE: break;
    }
    return "";
}

const char* ObjectName(ECollectBookGearToggleType type) {
    switch (type) {
        case ECollectBookGearToggleType::WEAPON: return "Weapon";
        case ECollectBookGearToggleType::ARMOR: return "Armor";
        case ECollectBookGearToggleType::ACCESSORIES: return "Accessory";
    }
    return "";
}

const char* ObjectName(ECollectBookMonsterToggleType type) {
    switch (type) {
        case ECollectBookMonsterToggleType::COMMON: return "CommonMonster";
        case ECollectBookMonsterToggleType::BOSS: return "BossMonster";
        case ECollectBookMonsterToggleType::NONE: break;
    }
    return "";
}

// ---- rules ----

namespace ItemRules {

std::optional<GameEnums::Specialty> SpecialtyFor(ECollectBookGearEntryType entry) {
    switch (entry) {
        case ECollectBookGearEntryType::DEFENSE: return GameEnums::Specialty::TNK;
        case ECollectBookGearEntryType::OFFENSE: return GameEnums::Specialty::FLEX;
        case ECollectBookGearEntryType::SUPPORT: return GameEnums::Specialty::SPT;
        case ECollectBookGearEntryType::NONE: break;
    }
    return std::nullopt;
}

GameEnums::GearPart PartFor(ECollectBookGearToggleType tab) {
    switch (tab) {
        case ECollectBookGearToggleType::ARMOR: return GameEnums::GearPart::GB;
        case ECollectBookGearToggleType::ACCESSORIES: return GameEnums::GearPart::GC;
        case ECollectBookGearToggleType::WEAPON: break;
    }
    return GameEnums::GearPart::GA;
}

std::string SameGradeBase(const std::string& gearID) {
    const std::size_t at = gearID.find("_L");
    return at == std::string::npos ? gearID : gearID.substr(0, at);
}

std::string StatValueText(const std::string& format, float value) {
    const std::string number = ZR::Text::FormatNumber(ZR::Text::FormatArg(value), "0.#");
    try {
        return ZR::Text::Format(format, {number});
    } catch (const std::exception&) {
        return number;
    }
}

std::optional<std::string> GradeIconName(std::int32_t grade) {
    static const char* const kNames[] = {"Common", "UnCommon", "Rare", "Epic", "Legend"};
    if (grade < 0 || grade > 4) return std::nullopt;
    return kNames[grade];
}

}  // namespace ItemRules

// ---- the grid ----

void UICollectBookItemCardSlot::Bind(std::function<void(std::int32_t)> onClick) {
    onClick_ = std::move(onClick);
    if (bound_) return;
    bound_ = true;
    if (auto* b = m_kButton.ResolveComponent<Engine::Button>(*gameObject()))
        b->onClick.AddListener([this] {
            if (onClick_ && index_ >= 0) onClick_(index_);
        });
}

UICollectBookItemCardSlotGrid::UICollectBookItemCardSlotGrid(const UICollectBookItemCardSlotGrid& o)
    : Engine::Behaviour(o), Viewport(o.Viewport), ScrollRect(o.ScrollRect), Layout(o.Layout) {}

UICollectBookItemCardSlot* UICollectBookItemCardSlotGrid::GetCardSlot() {
    if (!pool_.empty()) {
        UICollectBookItemCardSlot* slot = pool_.back();
        pool_.pop_back();
        slot->gameObject()->SetActive(true);
        return slot;
    }
    Engine::SceneObject* o = InstantiateUI(gameObject(), UICollectBookItemCardSlot::kTemplate, *gameObject());
    auto* slot = o != nullptr ? o->GetComponent<UICollectBookItemCardSlot>() : nullptr;
    if (slot == nullptr) return nullptr;
    slot->Bind([this](std::int32_t i) {
        if (onClick_ && i >= 0 && static_cast<std::size_t>(i) < entries_.size()) onClick_(static_cast<std::size_t>(i));
    });
    ++made_;
    return slot;
}

void UICollectBookItemCardSlotGrid::ReturnCardSlot(UICollectBookItemCardSlot& slot) {
    Engine::SceneObject* card = slot.Card();
    DestroyObject(card);
    slot.SetCard(nullptr);
    slot.SetSlotIndex(-1);
    slot.gameObject()->SetActive(false);
    pool_.push_back(&slot);
}

void UICollectBookItemCardSlotGrid::ClearViewingCards() {
    window_.Clear([this](UICollectBookItemCardSlot& slot) { ReturnCardSlot(slot); });
}

void UICollectBookItemCardSlotGrid::Show(std::vector<ValuPtr> entries, std::function<void(std::size_t)> onClick) {
    ClearViewingCards();
    entries_ = std::move(entries);
    onClick_ = std::move(onClick);
    auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    if (self == nullptr) return;
    self->anchoredPosition = {0, 0};
    gameObject()->SetLocalPosition({0, 0, 0});
    window_.Measure(*gameObject(), Viewport, Layout);
    self->anchorMin = self->anchorMax = self->pivot = {0.5f, 1.0f};
    self->sizeDelta = VillageLibrary::Rules::ContentSize(Layout, window_.Columns(), static_cast<std::int32_t>(entries_.size()));
    UpdateContent();
}

void UICollectBookItemCardSlotGrid::ShowCard(UICollectBookItemCardSlot& slot, std::int32_t index) {
    const ValuPtr& valu = entries_[static_cast<std::size_t>(index)];
    Engine::SceneObject* panel = slot.m_kCardPanel.Resolve(*slot.gameObject());
    if (valu && panel != nullptr) slot.SetCard(MakeCard(*valu, *panel));
    // The card is a picture here: presses go through it to the slot's button; a gear card shows
    // no count.
    if (Engine::SceneObject* card = slot.Card()) {
        if (auto* gear = card->GetComponent<UI::GearCard>())
            if (Engine::SceneObject* count = gear->CountText.Resolve(*card)) count->SetActive(false);
        auto* group = card->GetComponent<Engine::CanvasGroup>();
        if (group == nullptr) group = &card->AddComponent<Engine::CanvasGroup>();
        group->blocksRaycasts = false;
    }
}

void UICollectBookItemCardSlotGrid::UpdateContent() {
    window_.Update(
        *gameObject(), Viewport, Layout, static_cast<std::int32_t>(entries_.size()), [this] { return GetCardSlot(); },
        [this](UICollectBookItemCardSlot& slot) { ReturnCardSlot(slot); },
        [this](UICollectBookItemCardSlot& slot, std::int32_t i) { ShowCard(slot, i); });
}

void UICollectBookItemCardSlotGrid::LateUpdate() {
    if (!entries_.empty() && window_.Moved(*gameObject())) UpdateContent();
}

// ---- the gear entry ----

void UICollectBookGearEntry::Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) {
    UICollectBook::Initialize(ownObject, bridge);
    for (ECollectBookGearEntryType entry : kEntries) {
        Engine::SceneObject* child = nullptr;
        for (const auto& c : ownObject.children())
            if (c->name() == ObjectName(entry)) child = c.get();
        auto* button = child != nullptr ? child->GetComponent<Engine::Button>() : nullptr;
        if (button != nullptr) listeners_.push_back({button, button->onClick.AddListener([this, entry] { ShowGearCollectBook(entry); })});
    }
}

void UICollectBookGearEntry::ShowGearCollectBook(ECollectBookGearEntryType entry) {
    if (bridge_ != nullptr) bridge_->ExecuteOpenGearCollectBook(entry);
    Sound(Object(), "UI_BLACKSMITH_MERGE_POPUP");
}

void UICollectBookGearEntry::Destroy() {
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
    UICollectBook::Destroy();
}

// ---- the gear view ----

void UICollectBookGear::Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) {
    UICollectBook::Initialize(ownObject, bridge);
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 3; ++p) {
            m_dicAllGearInfos[s][p].clear();
            m_dicLv1GearInfos[s][p].clear();
        }
    // A gear of a specialty or part outside the nine lists is left out of the book.
    const auto add = [](std::map<int, std::map<int, GearList>>& to, const GD::Gear& g) {
        const auto s = static_cast<int>(g.Specialty());
        int p = 0;
        try {
            p = static_cast<int>(g.Part());
        } catch (const std::exception&) {
            return;
        }
        if (auto si = to.find(s); si != to.end())
            if (auto pi = si->second.find(p); pi != si->second.end()) pi->second.push_back(&g);
    };
    if (const GD::IGameData* d = Data(Object())) {
        for (const GD::Gear* g : d->GetList<GD::Gear>()) add(m_dicAllGearInfos, *g);
        for (const GD::Gear* g : d->GetList<GD::Gear>()) add(m_dicLv1GearInfos, *g);
    }
    m_dicToggles = FindToggles<ECollectBookGearToggleType>(ownObject, kGearTabs);
    for (auto& [tab, toggle] : m_dicToggles)
        toggleListeners_.push_back(toggle->onValueChanged.AddListener([this, t = tab](bool) { OnClickToggle(t); }));
    grid_ = ownObject.GetComponentInChildren<UICollectBookItemCardSlotGrid>(true);
}

const UICollectBookGear::GearList& UICollectBookGear::ListOf(const std::map<int, std::map<int, GearList>>& map, GameEnums::Specialty s,
                                                            GameEnums::GearPart p) const {
    static const GearList kNone;
    const auto si = map.find(static_cast<int>(s));
    if (si == map.end()) return kNone;
    const auto pi = si->second.find(static_cast<int>(p));
    return pi == si->second.end() ? kNone : pi->second;
}

void UICollectBookGear::ShowGearCards(ECollectBookGearToggleType tab) {
    const auto specialty = ItemRules::SpecialtyFor(m_eEntryType);
    shown_ = specialty ? ListOf(m_dicLv1GearInfos, *specialty, ItemRules::PartFor(tab)) : GearList{};
    std::vector<ValuPtr> cards;
    for (const GD::Gear* g : shown_) cards.push_back(ValuObj::CreateValuGER(g->id, 1));
    if (grid_ != nullptr) grid_->Show(std::move(cards), [this](std::size_t i) { OnClickGearCard(i); });
}

void UICollectBookGear::OnClickToggle(ECollectBookGearToggleType tab) {
    ShowGearCards(tab);
    Sound(Object(), "UI_SELECT");
}

void UICollectBookGear::OpenContent() {
    UICollectBook::OpenContent();
    if (bridge_ != nullptr) m_eEntryType = bridge_->GearEntryType();
    ShowGearCards(ECollectBookGearToggleType::WEAPON);
}

void UICollectBookGear::CloseContent() {
    UICollectBook::CloseContent();
    for (auto& [tab, toggle] : m_dicToggles) toggle->SetIsOnWithoutNotify(tab == ECollectBookGearToggleType::WEAPON);
}

void UICollectBookGear::Destroy() {
    ReleaseTabs(m_dicToggles, toggleListeners_, grid_);
    UICollectBook::Destroy();
}

UICollectBookGear::GearList UICollectBookGear::FindSameGradeByGearID(const GD::Gear& gear) const {
    const std::string base = ItemRules::SameGradeBase(gear.id);
    GearList same;
    for (const GD::Gear* g : ListOf(m_dicAllGearInfos, gear.Specialty(), gear.Part()))
        if (g->id.find(base) != std::string::npos && g->grade == gear.grade) same.push_back(g);
    return same;
}

void UICollectBookGear::OnClickGearCard(std::size_t index) {
    if (index >= shown_.size()) return;
    const GD::Gear& gear = *shown_[index];
    UIBattle* hub = UIBattle::Of(Object());
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(PATH_GEAR_CARD_DETAIL_INFO_POPUP) : nullptr;
    if (auto* popup = modal != nullptr ? modal->GetComponent<UICollectBookGearDetailInfoPopup>() : nullptr)
        popup->Initialize(gear, FindSameGradeByGearID(gear));
}

// ---- the relic view ----

void UICollectBookRelic::Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) {
    UICollectBook::Initialize(ownObject, bridge);
    if (const GD::IGameData* d = Data(Object())) {
        m_listRelicInfos = d->GetList<GD::Relic>();
        for (const GD::RelicSet* set : d->GetList<GD::RelicSet>()) m_dicRelicSetInfos[set->id] = set;
    }
    grid_ = ownObject.GetComponentInChildren<UICollectBookItemCardSlotGrid>(true);
}

void UICollectBookRelic::OpenContent() {
    UICollectBook::OpenContent();
    ShowRelicCards();
}

void UICollectBookRelic::ShowRelicCards() {
    std::vector<ValuPtr> cards;
    for (const GD::Relic* r : m_listRelicInfos) cards.push_back(ValuObj::CreateValuRLC(r->id));
    if (grid_ != nullptr) grid_->Show(std::move(cards), [this](std::size_t i) { OnClickItemCard(i); });
}

void UICollectBookRelic::OnClickItemCard(std::size_t index) {
    if (index >= m_listRelicInfos.size()) return;
    const GD::Relic& relic = *m_listRelicInfos[index];
    const auto set = m_dicRelicSetInfos.find(relic.setID);
    UIBattle* hub = UIBattle::Of(Object());
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(PATH_RELIC_CARD_DETAIL_INFO_POPUP) : nullptr;
    if (auto* popup = modal != nullptr ? modal->GetComponent<UICollectBookRelicDetailInfoPopup>() : nullptr)
        popup->Initialize(relic, set != m_dicRelicSetInfos.end() ? set->second : nullptr);
}

void UICollectBookRelic::Destroy() {
    if (grid_ != nullptr) grid_->ClearViewingCards();
    grid_ = nullptr;
    m_listRelicInfos.clear();
    m_dicRelicSetInfos.clear();
    UICollectBook::Destroy();
}

// ---- the monster view ----

void UICollectBookMonster::Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) {
    UICollectBook::Initialize(ownObject, bridge);
    // No game-data field marks a boss card: every monster card is listed as common.
    for (ECollectBookMonsterToggleType t : kMonsterTabs) items_[t].clear();
    if (const GD::IGameData* d = Data(Object()))
        for (const GD::Item* item : d->GetList<GD::Item>())
            if (item->Category() == GameEnums::ItemCategory::enchant) items_[ECollectBookMonsterToggleType::COMMON].push_back(item->id);
    m_dicToggles = FindToggles<ECollectBookMonsterToggleType>(ownObject, kMonsterTabs);
    for (auto& [tab, toggle] : m_dicToggles)
        toggleListeners_.push_back(toggle->onValueChanged.AddListener([this, t = tab](bool on) {
            if (on) ShowMonsterCards(t);
        }));
    grid_ = ownObject.GetComponentInChildren<UICollectBookItemCardSlotGrid>(true);
}

void UICollectBookMonster::ShowMonsterCards(ECollectBookMonsterToggleType tab) {
    shown_ = items_[tab];
    std::vector<ValuPtr> cards;
    for (const std::string& id : shown_) cards.push_back(ValuObj::CreateValuITM(id, 1, true));
    if (grid_ != nullptr) grid_->Show(std::move(cards), [this](std::size_t i) { OnClickItemCard(i); });
}

void UICollectBookMonster::OpenContent() {
    UICollectBook::OpenContent();
    ShowMonsterCards(DEFAULT_TOGGLE_TYPE);
}

void UICollectBookMonster::CloseContent() {
    UICollectBook::CloseContent();
    for (auto& [tab, toggle] : m_dicToggles) toggle->SetIsOnWithoutNotify(tab == DEFAULT_TOGGLE_TYPE);
}

void UICollectBookMonster::Destroy() {
    ReleaseTabs(m_dicToggles, toggleListeners_, grid_);
    UICollectBook::Destroy();
}

void UICollectBookMonster::OnClickItemCard(std::size_t index) {
    if (index >= shown_.size()) return;
    const std::string itemID = shown_[index];
    UIBattle* hub = UIBattle::Of(Object());
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(PATH_MONSTER_CARD_DETAIL_INFO_POPUP) : nullptr;
    if (auto* popup = modal != nullptr ? modal->GetComponent<UICollectBookMonsterCardDetailPopup>() : nullptr) popup->Init(itemID);
}

// ---- the gear detail ----

UICollectBookGearDetailInfoPopup::UICollectBookGearDetailInfoPopup(const UICollectBookGearDetailInfoPopup& o)
    : UI::ModalUI(o),
      m_kGearCardObject(o.m_kGearCardObject),
      m_kGradeIconPanel(o.m_kGradeIconPanel),
      m_kSpecialtyIconPanel(o.m_kSpecialtyIconPanel),
      m_kGearPartIconPanel(o.m_kGearPartIconPanel),
      m_kBasicStatTitleText(o.m_kBasicStatTitleText),
      m_kBasicStatValueText(o.m_kBasicStatValueText),
      m_kEmptyBasicStatPanel(o.m_kEmptyBasicStatPanel),
      m_kLevelOverViewControl(o.m_kLevelOverViewControl),
      m_kUpgradeOverViewControl(o.m_kUpgradeOverViewControl),
      m_kCloseButton(o.m_kCloseButton),
      m_listStatRows(o.m_listStatRows) {}

UICollectBookGearDetailInfoPopup::~UICollectBookGearDetailInfoPopup() {
    level_.Destroy();
    upgrade_.Destroy();
    sameGrade_.clear();
}

namespace {

// The stepper's buttons and texts under its object.
void StepperRefs(UIOverViewControl& c) {
    c.m_kIncrease = {"Increase", true};
    c.m_kDecrease = {"Decrease", true};
    c.m_kMaxIncrease = {"MaxIncrease", true};
    c.m_kMaxDecrease = {"MaxDecrease", true};
    c.m_kInfoText = {"InfoText", true};
    c.m_kInfoValueText = {"InfoValueText", true};
}

// The title and value of a gear's stat effect at an upgrade; none for an effect that is no stat.
std::optional<std::pair<std::string, std::string>> StatLine(const Engine::SceneObject* at, const GD::Gear& gear,
                                                            const std::string& effectID, std::int32_t upgrade) {
    World::WorldFacade* f = Facade(at);
    const GD::IGameData* d = Data(at);
    if (f == nullptr || d == nullptr) return std::nullopt;
    const GD::PassiveEffect_STAT* effect = nullptr;
    for (const GD::PassiveEffect* e : gear.Effects)
        if (e != nullptr && e->effectID == effectID) effect = dynamic_cast<const GD::PassiveEffect_STAT*>(e);
    if (effect == nullptr) return std::nullopt;
    const std::string format = UI::LocalizedText::GetGearStatValuFormatText(*d, effect->stat, effect->applyType);
    float value = 0;
    if (const Meta::GameDataQueries* q = f->Queries()) {
        try {
            value = q->GetGearPassiveEffectStatValue(gear, effectID, upgrade, false);
        } catch (const std::exception& e) {
            ZR::Log::Error(std::string("collection book: gear stat: ") + e.what());
        }
    }
    return std::pair{TextOf(at, UI::LocalizedText::GetStatTypeTextID(effect->stat)),
                     ItemRules::StatValueText(format, value)};
}

}  // namespace

void UICollectBookGearDetailInfoPopup::Initialize(const GD::Gear& gear, std::vector<const GD::Gear*> sameGrade) {
    Engine::SceneObject& self = *gameObject();
    if (!bound_) {
        bound_ = true;
        if (auto* b = m_kCloseButton.ResolveComponent<Engine::Button>(self)) b->onClick.AddListener([this] { CloseModal(); });
    }
    gear_ = &gear;
    sameGrade_ = std::move(sameGrade);
    StepperRefs(level_);
    StepperRefs(upgrade_);
    if (Engine::SceneObject* o = m_kLevelOverViewControl.Resolve(self)) level_.Initialize(*o, 1, 1, "GUIDE_Dungeon_Desc04", [this] { UpdateOverviewInfo(); });
    if (Engine::SceneObject* o = m_kUpgradeOverViewControl.Resolve(self))
        upgrade_.Initialize(*o, MIN_GEAR_UPGRADE_VALUE, MAX_GEAR_UPGRADE_VALUE, "GUIDE_Blacksmith_Desc06", [this] { UpdateOverviewInfo(); });
    if (Engine::SceneObject* panel = m_kGearCardObject.Resolve(self)) {
        ClearChildren(panel);
        MakeCard(*ValuObj::CreateValuGER(gear.id, 1), *panel);
    }
    if (Engine::SceneObject* panel = m_kGradeIconPanel.Resolve(self)) {
        ClearChildren(panel);
        if (const auto name = ItemRules::GradeIconName(gear.grade))
            InstantiateUI(gameObject(), "Common/MonsterCardIcon/EquipmentGradeIcon/" + *name, *panel);
    }
    if (Engine::SceneObject* panel = m_kSpecialtyIconPanel.Resolve(self)) {
        ClearChildren(panel);
        std::string lower = gear.specialty;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        InstantiatePath(gameObject(), "Images/Specialties/" + lower, *panel);
    }
    if (Engine::SceneObject* panel = m_kGearPartIconPanel.Resolve(self)) {
        ClearChildren(panel);
        std::string upper = gear.part;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        InstantiateUI(gameObject(), "Common/DungeonDropIcon/" + upper, *panel);
    }
    UpdateStats(gear, MIN_GEAR_UPGRADE_VALUE);
}

void UICollectBookGearDetailInfoPopup::UpdateStats(const GD::Gear& gear, std::int32_t upgrade) {
    Engine::SceneObject& self = *gameObject();
    if (!gear.effectIDs.empty())
        if (const auto line = StatLine(gameObject(), gear, gear.effectIDs.front(), upgrade)) {
            SetPlain(m_kBasicStatTitleText.Resolve(self), line->first);
            SetPlain(m_kBasicStatValueText.Resolve(self), line->second);
        }
    if (Engine::SceneObject* empty = m_kEmptyBasicStatPanel.Resolve(self)) empty->SetActive(gear.effectIDs.empty());
    for (std::size_t i = 0; i < m_listStatRows.size(); ++i) {
        Engine::SceneObject* row = m_listStatRows[i].Resolve(self);
        if (row == nullptr) continue;
        // Rows beyond the gear's effects stay hidden; effects beyond the rows are not shown.
        const auto line =
            i < gear.effectIDs.size() ? StatLine(gameObject(), gear, gear.effectIDs[i], upgrade) : std::nullopt;
        row->SetActive(line.has_value());
        if (!line) continue;
        SetPlain(row->Find("StatTypeText"), line->first);
        SetPlain(row->Find("StatValueText"), line->second);
    }
}

void UICollectBookGearDetailInfoPopup::UpdateOverviewInfo() {
    const std::int32_t level = level_.CurrentValue();
    const auto at = static_cast<std::size_t>(std::max(0, level - 1));
    const GD::Gear* gear = at < sameGrade_.size() ? sameGrade_[at] : gear_;
    if (gear != nullptr) UpdateStats(*gear, upgrade_.CurrentValue());
}

// ---- the relic detail ----

void UICollectBookRelicDetailInfoPopup::Initialize(const GD::Relic& relic, const GD::RelicSet* set) {
    Engine::SceneObject& self = *gameObject();
    if (!bound_) {
        bound_ = true;
        if (auto* b = m_kCloseButton.ResolveComponent<Engine::Button>(self)) b->onClick.AddListener([this] { CloseModal(); });
    }
    if (Engine::SceneObject* panel = m_kRelicCard.Resolve(self)) {
        ClearChildren(panel);
        MakeCard(*ValuObj::CreateValuRLC(relic.id), *panel);
    }
    if (Engine::SceneObject* panel = m_kSetIconPanel.Resolve(self)) {
        ClearChildren(panel);
        InstantiateUI(gameObject(), "Common/RelicSetIcon/" + relic.setID, *panel);
    }
    // A relic without a set shows its card alone: the set's texts stay empty.
    if (set == nullptr) {
        SetPlain(m_kRelicSetText.Resolve(self), "");
        SetPlain(m_kSetEffectListLocalizedText.Resolve(self), "");
        SetPlain(m_kSetText.Resolve(self), "");
        return;
    }
    SetTextID(m_kRelicSetText.Resolve(self), set->NameTextID());
    std::string effects;
    for (const GD::PassiveEffect* e : set->Effects) {
        if (e == nullptr) continue;
        if (!effects.empty()) effects += "\n";
        effects += e->GetEffectTextFull().value_or("");
    }
    SetPlain(m_kSetEffectListLocalizedText.Resolve(self), effects);
    std::string members;
    // The set's members as the game data links them; a holder not linked yet gives them by setID.
    std::vector<const GD::Relic*> inSet = set->RelicsInSet;
    if (inSet.empty())
        if (const GD::IGameData* d = Data(gameObject()))
            for (const GD::Relic* r : d->GetList<GD::Relic>())
                if (r->setID == set->id) inSet.push_back(r);
    for (const GD::Relic* r : inSet) {
        if (r == nullptr) continue;
        if (!members.empty()) members += ",";
        members += TextOf(gameObject(), r->NameTextID());
    }
    SetPlain(m_kSetText.Resolve(self), members);
    // The ability rows have no source: the area stays empty.
    if (auto* root = m_kAbilityRowRootTransform.ResolveComponent<Engine::RectTransform>(self)) root->sizeDelta.y = 0;
}

// ---- the monster detail ----

void UICollectBookMonsterCardDetailPopup::Init(const std::string& itemID) {
    UI::MonsterCardDetailInfo::Init(itemID);
    Engine::SceneObject& self = *gameObject();
    if (Engine::SceneObject* o = m_kCommonMonsterIcon.Resolve(self)) o->SetActive(true);
    if (Engine::SceneObject* o = m_kBossMonsterIcon.Resolve(self)) o->SetActive(false);
    SetTextID(m_kIconText.Resolve(self), "Book_MonCard_mon");
}

}  // namespace UI::CollectBook
