#include "game/ui/library/ItemCollectBooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/AssetService.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::CollectBook {

namespace GD = GameData::JsonObject;
using VillageLibrary::LibraryEnv;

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
template <class Tab, class Grid>
void ReleaseTabs(std::map<Tab, Engine::Toggle*>& toggles, std::vector<std::uint64_t>& listeners, Grid*& grid) {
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

// ---- the grids ----

UICollectBookItemCardSlotGrid::UICollectBookItemCardSlotGrid(const UICollectBookItemCardSlotGrid& o)
    : Engine::Behaviour(o),
      Viewport(o.Viewport),
      ScrollRect(o.ScrollRect),
      Layout(o.Layout),
      ItemCardSlotScale(o.ItemCardSlotScale) {}

UICollectBookItemCardSlot* UICollectBookItemCardSlotGrid::GetCardSlot() {
    if (!pool_.empty()) {
        UICollectBookItemCardSlot* slot = pool_.back();
        pool_.pop_back();
        slot->gameObject()->SetActive(true);
        return slot;
    }
    Engine::SceneObject* o = InstantiateUI(gameObject(), SlotTemplate(), *gameObject());
    auto* slot = o != nullptr ? o->GetComponent<UICollectBookItemCardSlot>() : nullptr;
    Engine::SceneObject* panel = slot != nullptr ? slot->m_kCardPanel.Resolve(*o) : nullptr;
    Engine::SceneObject* card = panel != nullptr ? CreateCard(*panel) : nullptr;
    if (card == nullptr) {
        DestroyObject(o);
        return nullptr;
    }
    slot->SetCard(card);
    SlotMade(*slot);
    ++made_;
    return slot;
}

void UICollectBookItemCardSlotGrid::ReturnCardSlot(UICollectBookItemCardSlot& slot) {
    ClearCard(slot);
    slot.SetSlotIndex(-1);
    slot.gameObject()->SetActive(false);
    pool_.push_back(&slot);
}

void UICollectBookItemCardSlotGrid::FillPool(int count) {
    // All taken before any goes back, or the pool would hand out the same slot each time.
    std::vector<UICollectBookItemCardSlot*> made;
    for (int i = 0; i < count; ++i) {
        UICollectBookItemCardSlot* slot = GetCardSlot();
        if (slot == nullptr) break;
        made.push_back(slot);
    }
    for (UICollectBookItemCardSlot* slot : made) ReturnCardSlot(*slot);
}

Engine::SceneObject& UICollectBookItemCardSlotGrid::MakeWaitingParent(const std::string& name) {
    Engine::SceneObject* scroll = ScrollRect.Resolve(*gameObject());
    Engine::SceneObject& under = scroll != nullptr && scroll->parent() != nullptr ? *scroll->parent() : *gameObject();
    Engine::SceneObject& parent = under.AddChild(std::make_unique<Engine::SceneObject>(name));
    parent.AddComponent<Engine::RectTransform>();
    parent.SetLocalPosition({0, 0, 0});
    return parent;
}

void UICollectBookItemCardSlotGrid::ClearViewingCards() {
    window_.Clear([this](UICollectBookItemCardSlot& slot) { ReturnCardSlot(slot); });
}

void UICollectBookItemCardSlotGrid::ShowFromTop(std::int32_t count) {
    auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    if (self != nullptr) self->anchoredPosition = {0, 0};
    gameObject()->SetLocalPosition({0, 0, 0});
    ClearViewingCards();
    count_ = count;
    if (self == nullptr) return;
    window_.Measure(*gameObject(), Viewport, Layout);
    self->anchorMin = self->anchorMax = self->pivot = {0.5f, 1.0f};
    self->sizeDelta = VillageLibrary::Rules::ContentSize(Layout, window_.Columns(), count_);
    UpdateContent();
}

void UICollectBookItemCardSlotGrid::MoveSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell) {
    if (auto* r = slot.gameObject()->GetComponent<Engine::RectTransform>()) r->anchoredPosition = cell;
}

void UICollectBookItemCardSlotGrid::UpdateContent() {
    window_.Update(
        *gameObject(), Viewport, Layout, count_, [this] { return GetCardSlot(); },
        [this](UICollectBookItemCardSlot& slot) { ReturnCardSlot(slot); },
        [this](UICollectBookItemCardSlot& slot, std::int32_t i) { ResetCard(slot, i); },
        [this](UICollectBookItemCardSlot& slot, Engine::Vector2 cell) { MoveSlot(slot, cell); });
}

void UICollectBookItemCardSlotGrid::LateUpdate() {
    if (count_ > 0 && window_.Moved(*gameObject())) UpdateContent();
}

// ---- the gear card ----

UICollectBookGearCard* UICollectBookGearCard::ReplaceGearCard(Engine::SceneObject& cardObject,
                                                              const UI::GearCard*& source) {
    source = nullptr;
    for (const auto& c : cardObject.components())
        if (auto* g = dynamic_cast<UI::GearCard*>(c.get());
            g != nullptr && dynamic_cast<UICollectBookGearCard*>(g) == nullptr)
            source = g;
    if (source == nullptr) return nullptr;
    return &cardObject.AddComponent<UICollectBookGearCard>();
}

void UICollectBookGearCard::CopyGearCardUIComponent(const UI::GearCard& source) {
    ThumbnailPanel = source.ThumbnailPanel;
    SpecialtyIconPanel = source.SpecialtyIconPanel;
    GradeIconPanel = source.GradeIconPanel;
    FramePanel = source.FramePanel;
    NameText = source.NameText;
    LevelText = source.LevelText;
    UpgradeText = source.UpgradeText;
    VoidUpgradeIcon = source.VoidUpgradeIcon;
    CountText = source.CountText;
    VoidEnchantIcon = source.VoidEnchantIcon;
    EnchantIcon = source.EnchantIcon;
    LockPanel = source.LockPanel;
    Button = source.Button;
}

void UICollectBookGearCard::HideOwnedParts() {
    ShowObject(CountText, false);
    ShowObject(LockPanel, false);
    ShowObject(EnchantIcon, false);
    ShowObject(VoidEnchantIcon, false);
}

// The template's card gives way: its button handler goes and the card is switched off, so that
// the object shows and answers as the collection book's card alone.
namespace {
void RemoveSourceCard(const UI::GearCard& source) {
    auto& card = const_cast<UI::GearCard&>(source);
    card.UnbindButton();
    card.enabled = false;
}
}  // namespace

void UICollectBookGearCard::Initialize(const UI::GearCard& source, const GD::Gear* gear,
                                       std::function<void(UICollectBookGearCard&)> onClick,
                                       std::function<void(GearCardReuseElement&)> returnReuse) {
    CopyGearCardUIComponent(source);
    RemoveSourceCard(source);
    _gearData = gear;
    _gearEid = -1;
    returnReuse_ = std::move(returnReuse);
    ClickEvent.RemoveAllListeners();
    if (onClick) ClickEvent.AddListener([this, onClick = std::move(onClick)](UI::GearCard*) { onClick(*this); });
    BindButton(Button);
    HideOwnedParts();
}

void UICollectBookGearCard::InitializeByDetailInfoPopup(const UI::GearCard& source, const GD::Gear& gear) {
    CopyGearCardUIComponent(source);
    RemoveSourceCard(source);
    _gearEid = -1;
    _gearData = &gear;
    UpdateThumbnail();
    UpdateGradeIcon();
    UpdateFrame();
    UpdateLock();
    UpdateName();
    UpdateLevel();
    UpdateSpecialty();
    HideOwnedParts();
}

void UICollectBookGearCard::Reset(const GD::Gear& gear, GearCardReuseElement& reuse) {
    _gearEid = -1;
    _gearData = &gear;
    ReturnReuseCardElementObject();
    UpdateReuseObjest(reuse);
    UpdateName();
    UpdateLevel();
}

void UICollectBookGearCard::ReturnReuseCardElementObject() {
    if (held_.Empty()) return;
    GearCardReuseElement element = held_;
    held_.Clear();
    if (returnReuse_) returnReuse_(element);
}

void UICollectBookGearCard::UpdateReuseObjest(GearCardReuseElement& reuse) {
    held_ = reuse;
    reuse.Clear();
    const auto place = [this](Engine::SceneObject* o, const Engine::ObjectRef& panel) {
        if (o == nullptr) return;
        if (Engine::SceneObject* p = Ref(panel)) ResetChangeGameObject(*o, *p);
    };
    place(held_.thumbnail, ThumbnailPanel);
    place(held_.gradeIcon, GradeIconPanel);
    place(held_.specialtyIcon, SpecialtyIconPanel);
    place(held_.frame, FramePanel);
}

void UICollectBookGearCard::ResetChangeGameObject(Engine::SceneObject& object, Engine::SceneObject& parent) {
    object.SetParent(parent, true);
    if (auto* rt = object.GetComponent<Engine::RectTransform>()) {
        rt->localScale = {1, 1};
        rt->Stretch();
    }
    object.SetActive(true);
}

// ---- the gear grid ----

namespace {

constexpr GameEnums::Specialty kGridSpecialties[] = {GameEnums::Specialty::TNK, GameEnums::Specialty::SPT,
                                                     GameEnums::Specialty::FLEX};
constexpr GameEnums::GearPart kGridParts[] = {GameEnums::GearPart::GA, GameEnums::GearPart::GB,
                                              GameEnums::GearPart::GC};
// The grade icons and frames by grade (0 to 4), as the packages name them.
const std::vector<std::string> kGradeIconNames = {"Common", "UnCommon", "Rare", "Epic", "Legend"};
const std::vector<std::string> kFrameNames = {"Poor", "Common", "Rare", "Epic", "Legendary"};

std::optional<int> SpecialtyIndex(const GD::Gear& gear) {
    const auto s = ZR::TryParseEnum<GameEnums::Specialty>(gear.specialty);
    if (!s || *s == GameEnums::Specialty::NONE) return std::nullopt;
    return static_cast<int>(*s);
}

// Moves a catalogue slot to its cell by its card slot of kind S, which places itself by its
// local position while its rectangle stays on the anchors' reference point; false without one.
template <class S>
bool MoveByCardSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell) {
    auto* cardSlot = slot.gameObject()->GetComponent<S>();
    if (cardSlot == nullptr) return false;
    if (auto* r = slot.gameObject()->GetComponent<Engine::RectTransform>()) r->anchoredPosition = {0, 0};
    cardSlot->SetLocalPosition({cell.x, cell.y, 0});
    return true;
}

}  // namespace

UICollectBookGearCardSlotGrid::~UICollectBookGearCardSlotGrid() {
    for (Pools* pools : {&m_dicSpecialtyIconPools, &m_dicGradeIconPools, &m_dicCardFramePools})
        for (auto& [key, pool] : *pools) pool->Destroy();
}

void UICollectBookGearCardSlotGrid::MakePools(Pools& pools, const std::string& folder,
                                              const std::vector<std::string>& names, int ahead,
                                              Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = LibraryEnv::Of(gameObject()).assets;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto prefab = assets == nullptr                 ? std::nullopt
                      : folder.rfind("Images/", 0) == 0 ? assets->LoadAssetPrefab(folder + names[i])
                                                        : assets->LoadAssetPrefabUI(folder + names[i]);
        if (!prefab) continue;  // a missing template: no icon of that kind is shown
        auto pool = std::make_unique<UI::Asset::UIGameObjectPool>(std::move(*prefab));
        pool->Initialize(0, parent);
        // The objects made ahead wait hidden, as returned ones do.
        std::vector<Engine::SceneObject*> made;
        for (int n = 0; n < ahead; ++n)
            if (Engine::SceneObject* o = pool->GetGameObject()) made.push_back(o);
        for (Engine::SceneObject* o : made) pool->ReturnGameObject(*o);
        pools[static_cast<int>(i)] = std::move(pool);
    }
}

void UICollectBookGearCardSlotGrid::Initialize(const GD::Gear* defaultGear,
                                               std::function<void(UICollectBookGearCard&)> onClick) {
    default_ = defaultGear;
    onClick_ = std::move(onClick);
    for (GameEnums::Specialty s : kGridSpecialties)
        for (GameEnums::GearPart p : kGridParts) m_dicGearThumbnails[static_cast<int>(s)][static_cast<int>(p)].clear();
    m_kGearCardThumnailParent = &MakeWaitingParent("GearCardThumnails");
    m_kGearCardFrameParent = &MakeWaitingParent("GearCardFrames");
    m_kGearCardSpecialityIconParent = &MakeWaitingParent("GearCardSpecialityIcons");
    m_kGearCardGradeIconParent = &MakeWaitingParent("GearCardGradeIcons");
    MakePools(m_dicSpecialtyIconPools, "Images/Specialties/", {"tnk", "flex", "spt"}, 0,
              *m_kGearCardSpecialityIconParent);
    MakePools(m_dicGradeIconPools, "Common/MonsterCardIcon/EquipmentGradeIcon/", kGradeIconNames, 3,
              *m_kGearCardGradeIconParent);
    MakePools(m_dicCardFramePools, "Common/Valu/Frame/", kFrameNames, 3, *m_kGearCardFrameParent);
    FillPool(kSlotsAhead);
}

Engine::SceneObject* UICollectBookGearCardSlotGrid::CreateCard(Engine::SceneObject& panel) {
    Engine::SceneObject* o = InstantiateUI(gameObject(), kCardTemplate, panel);
    if (o == nullptr) return nullptr;
    const UI::GearCard* source = nullptr;
    UICollectBookGearCard* card = UICollectBookGearCard::ReplaceGearCard(*o, source);
    if (card == nullptr) {
        DestroyObject(o);
        return nullptr;
    }
    card->Initialize(*source, default_, onClick_,
                     [this](GearCardReuseElement& e) { ReturnReuseGearCardElementObject(e); });
    return o;
}

void UICollectBookGearCardSlotGrid::SlotMade(UICollectBookItemCardSlot& slot) {
    auto* gearSlot = slot.gameObject()->GetComponent<CardSlots::GearCardSlot>();
    if (gearSlot == nullptr) return;
    gearSlot->SetSlotScale(ItemCardSlotScale);
    if (auto* card = slot.Card()->GetComponent<UICollectBookGearCard>()) gearSlot->SetGearCardByCollectBook(card);
}

void UICollectBookGearCardSlotGrid::MoveSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell) {
    if (!MoveByCardSlot<CardSlots::GearCardSlot>(slot, cell)) UICollectBookItemCardSlotGrid::MoveSlot(slot, cell);
}

Engine::SceneObject* UICollectBookGearCardSlotGrid::TakeIcon(Pools& pools, int key) {
    const auto it = pools.find(key);
    if (it == pools.end() || it->second == nullptr) return nullptr;
    Engine::SceneObject* o = it->second->GetGameObject();
    if (o != nullptr) poolOf_[o] = it->second.get();
    return o;
}

void UICollectBookGearCardSlotGrid::ShowGearCards(std::vector<const GD::Gear*> gears, GameEnums::Specialty specialty,
                                                  GameEnums::GearPart part) {
    m_listGearPartInfos = std::move(gears);
    auto& thumbnails = m_dicGearThumbnails[static_cast<int>(specialty)][static_cast<int>(part)];
    // A pair's thumbnails are made once, one per gear of its list.
    if (thumbnails.empty() && m_kGearCardThumnailParent != nullptr)
        for (const GD::Gear* g : m_listGearPartInfos)
            thumbnails.push_back(InstantiatePath(
                gameObject(), "UIImage/GearThumbnails/" + g->specialty + "_" + g->part + "_" + g->nameID,
                *m_kGearCardThumnailParent));
    m_listCurrentPartThumbanails = &thumbnails;
    ShowFromTop(static_cast<std::int32_t>(m_listGearPartInfos.size()));
}

void UICollectBookGearCardSlotGrid::ResetCard(UICollectBookItemCardSlot& slot, std::int32_t index) {
    auto* card = slot.Card() != nullptr ? slot.Card()->GetComponent<UICollectBookGearCard>() : nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (card == nullptr || i >= m_listGearPartInfos.size()) return;
    const GD::Gear& gear = *m_listGearPartInfos[i];
    GearCardReuseElement element;
    if (m_listCurrentPartThumbanails != nullptr && i < m_listCurrentPartThumbanails->size())
        element.thumbnail = (*m_listCurrentPartThumbanails)[i];
    if (const auto s = SpecialtyIndex(gear)) element.specialtyIcon = TakeIcon(m_dicSpecialtyIconPools, *s);
    element.gradeIcon = TakeIcon(m_dicGradeIconPools, gear.grade);
    element.frame = TakeIcon(m_dicCardFramePools, gear.grade);
    card->Reset(gear, element);
    card->gameObject()->SetActive(true);
}

void UICollectBookGearCardSlotGrid::ClearCard(UICollectBookItemCardSlot& slot) {
    if (auto* card = slot.Card() != nullptr ? slot.Card()->GetComponent<UICollectBookGearCard>() : nullptr)
        card->ReturnReuseCardElementObject();
}

void UICollectBookGearCardSlotGrid::ReturnReuseGearCardElementObject(GearCardReuseElement& element) {
    const auto park = [](Engine::SceneObject* o, Engine::SceneObject* parent) {
        if (o == nullptr) return;
        o->SetActive(false);
        if (parent != nullptr) o->SetParent(*parent, false);
    };
    park(element.thumbnail, m_kGearCardThumnailParent);
    park(element.specialtyIcon, m_kGearCardSpecialityIconParent);
    park(element.gradeIcon, m_kGearCardGradeIconParent);
    park(element.frame, m_kGearCardFrameParent);
    // The icons go back into the pools they came from.
    for (Engine::SceneObject* o : {element.specialtyIcon, element.gradeIcon, element.frame}) {
        if (o == nullptr) continue;
        if (const auto it = poolOf_.find(o); it != poolOf_.end()) {
            it->second->ReturnGameObject(*o);
            poolOf_.erase(it);
        }
    }
    element.Clear();
}

std::size_t UICollectBookGearCardSlotGrid::ThumbnailCount() const {
    std::size_t n = 0;
    for (const auto& [s, parts] : m_dicGearThumbnails)
        for (const auto& [p, list] : parts) n += list.size();
    return n;
}

// ---- the relic grid ----

void UICollectBookRelicCardSlotGrid::Initialize(std::vector<const GD::Relic*> relics,
                                                std::function<void(UI::RelicCard&)> onClick) {
    m_listRelicInfos = std::move(relics);
    onClick_ = std::move(onClick);
    m_kRelicCardThumnailParent = &MakeWaitingParent("RelicCardThumnails");
    Meta::IEngineAssetService* assets = LibraryEnv::Of(gameObject()).assets;
    for (const GD::Relic* r : m_listRelicInfos) {
        auto prefab = assets != nullptr && !r->iconPrefabPath.empty()
                          ? assets->LoadAssetPrefab("ui_image", r->iconPrefabPath)
                          : std::nullopt;
        m_listThumnailObjects.push_back(prefab ? &prefab->CreateInst(*m_kRelicCardThumnailParent, false) : nullptr);
    }
    // Pooled cards need a relic to start from: none without relics.
    if (!m_listRelicInfos.empty()) FillPool(kSlotsAhead);
}

Engine::SceneObject* UICollectBookRelicCardSlotGrid::CreateCard(Engine::SceneObject& panel) {
    if (m_listRelicInfos.empty()) return nullptr;
    Engine::SceneObject* o = InstantiateUI(gameObject(), kCardTemplate, panel);
    auto* card = o != nullptr ? o->GetComponent<UI::RelicCard>() : nullptr;
    if (card == nullptr) {
        DestroyObject(o);
        return nullptr;
    }
    card->InitializeByCollectBook(
        *m_listRelicInfos.front(),
        [this](UI::RelicCard* c) {
            if (onClick_ && c != nullptr) onClick_(*c);
        },
        [this](Engine::SceneObject* thumbnail) { ReturnThumbnailObject(thumbnail); });
    o->SetActive(false);
    return o;
}

void UICollectBookRelicCardSlotGrid::SlotMade(UICollectBookItemCardSlot& slot) {
    auto* relicSlot = slot.gameObject()->GetComponent<Museum::RelicCardSlot>();
    auto* card = slot.Card()->GetComponent<UI::RelicCard>();
    if (relicSlot == nullptr) return;
    relicSlot->SetSlotScale(ItemCardSlotScale);
    if (card != nullptr) relicSlot->SetRelicCard(card, true);
}

void UICollectBookRelicCardSlotGrid::MoveSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell) {
    if (!MoveByCardSlot<Museum::RelicCardSlot>(slot, cell)) UICollectBookItemCardSlotGrid::MoveSlot(slot, cell);
}

void UICollectBookRelicCardSlotGrid::ShowRelicCards() {
    ShowFromTop(static_cast<std::int32_t>(m_listRelicInfos.size()));
}

void UICollectBookRelicCardSlotGrid::ResetCard(UICollectBookItemCardSlot& slot, std::int32_t index) {
    auto* card = slot.Card() != nullptr ? slot.Card()->GetComponent<UI::RelicCard>() : nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (card == nullptr || i >= m_listRelicInfos.size()) return;
    card->ResetByCollectBook(*m_listRelicInfos[i],
                             i < m_listThumnailObjects.size() ? m_listThumnailObjects[i] : nullptr);
    card->gameObject()->SetActive(true);
}

void UICollectBookRelicCardSlotGrid::ClearCard(UICollectBookItemCardSlot& slot) {
    if (auto* card = slot.Card() != nullptr ? slot.Card()->GetComponent<UI::RelicCard>() : nullptr) card->Clear();
}

void UICollectBookRelicCardSlotGrid::ReturnThumbnailObject(Engine::SceneObject* thumbnail) {
    if (thumbnail == nullptr) return;
    thumbnail->SetActive(false);
    if (m_kRelicCardThumnailParent != nullptr) thumbnail->SetParent(*m_kRelicCardThumnailParent, false);
}

// ---- the monster grid ----

void UICollectBookMonsterCardSlotGrid::Initialize(
    std::map<ECollectBookMonsterToggleType, std::vector<std::string>> lists,
    std::function<void(UI::MonsterCard&)> onClick) {
    m_dicItemCardInfos = std::move(lists);
    onClick_ = std::move(onClick);
    const auto common = m_dicItemCardInfos.find(ECollectBookMonsterToggleType::COMMON);
    default_ = common != m_dicItemCardInfos.end() && !common->second.empty() ? common->second.front() : std::string();
    m_kMonsterCardThumbnailParent = &MakeWaitingParent("MonsterCardThumbNails");
    for (const auto& [type, items] : m_dicItemCardInfos)
        for (const std::string& id : items) {
            // An id listed twice keeps its first portrait.
            if (m_dicThumbnailObjects.contains(id)) continue;
            // A portrait keeps its template's placement: it lies over the card's panel as the
            // card's own portrait does.
            Engine::SceneObject* portrait =
                InstantiateUI(gameObject(), "Common/MonsterCardIcon/" + id, *m_kMonsterCardThumbnailParent);
            if (portrait != nullptr) portrait->SetActive(false);
            m_dicThumbnailObjects[id] = portrait;
        }
    FillPool(kSlotsAhead);
}

Engine::SceneObject* UICollectBookMonsterCardSlotGrid::CreateCard(Engine::SceneObject& panel) {
    Engine::SceneObject* o = InstantiateUI(gameObject(), kCardTemplate, panel);
    auto* card = o != nullptr ? o->GetComponent<UI::MonsterCard>() : nullptr;
    if (card == nullptr) {
        DestroyObject(o);
        return nullptr;
    }
    card->InitFromCollectBook(
        default_,
        [this](UI::MonsterCard* c) {
            if (onClick_ && c != nullptr) onClick_(*c);
        },
        [this](Engine::SceneObject* portrait) { ReturnThumbnailObject(portrait); });
    return o;
}

void UICollectBookMonsterCardSlotGrid::SlotMade(UICollectBookItemCardSlot& slot) {
    auto* monsterSlot = slot.gameObject()->GetComponent<CardSlots::MonsterCardSlot>();
    if (monsterSlot == nullptr) return;
    monsterSlot->Initialize(Layout.cellSize, ItemCardSlotScale);
    if (auto* card = slot.Card()->GetComponent<UI::MonsterCard>()) monsterSlot->SetMonsterCard(card);
}

void UICollectBookMonsterCardSlotGrid::MoveSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell) {
    if (!MoveByCardSlot<CardSlots::MonsterCardSlot>(slot, cell)) UICollectBookItemCardSlotGrid::MoveSlot(slot, cell);
}

void UICollectBookMonsterCardSlotGrid::ShowItemCards(ECollectBookMonsterToggleType type) {
    m_eToggleType = type;
    ShowFromTop(static_cast<std::int32_t>(m_dicItemCardInfos[type].size()));
}

void UICollectBookMonsterCardSlotGrid::ResetCard(UICollectBookItemCardSlot& slot, std::int32_t index) {
    auto* card = slot.Card() != nullptr ? slot.Card()->GetComponent<UI::MonsterCard>() : nullptr;
    const auto& items = m_dicItemCardInfos[m_eToggleType];
    const auto i = static_cast<std::size_t>(index);
    if (card == nullptr || i >= items.size()) return;
    const auto portrait = m_dicThumbnailObjects.find(items[i]);
    card->Reset(items[i], portrait != m_dicThumbnailObjects.end() ? portrait->second : nullptr);
}

void UICollectBookMonsterCardSlotGrid::ClearCard(UICollectBookItemCardSlot& slot) {
    if (auto* card = slot.Card() != nullptr ? slot.Card()->GetComponent<UI::MonsterCard>() : nullptr)
        card->ClearFromCollectBook();
    if (auto* monsterSlot = slot.gameObject()->GetComponent<CardSlots::MonsterCardSlot>()) monsterSlot->CleanUp();
}

void UICollectBookMonsterCardSlotGrid::ReturnThumbnailObject(Engine::SceneObject* thumbnail) {
    if (thumbnail == nullptr) return;
    if (m_kMonsterCardThumbnailParent != nullptr) thumbnail->SetParent(*m_kMonsterCardThumbnailParent, false);
    thumbnail->SetActive(false);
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
    grid_ = ownObject.GetComponentInChildren<UICollectBookGearCardSlotGrid>(true);
    const GearList& first = ListOf(m_dicLv1GearInfos, GameEnums::Specialty::TNK, GameEnums::GearPart::GA);
    if (grid_ != nullptr)
        grid_->Initialize(first.empty() ? nullptr : first.front(),
                          [this](UICollectBookGearCard& card) { OnClickGearCard(card); });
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
    const GameEnums::GearPart part = ItemRules::PartFor(tab);
    shown_ = specialty ? ListOf(m_dicLv1GearInfos, *specialty, part) : GearList{};
    if (grid_ != nullptr) grid_->ShowGearCards(shown_, specialty.value_or(GameEnums::Specialty::NONE), part);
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

void UICollectBookGear::OnClickGearCard(UICollectBookGearCard& card) {
    if (card.GearData() == nullptr) return;
    const GD::Gear& gear = *card.GearData();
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
    grid_ = ownObject.GetComponentInChildren<UICollectBookRelicCardSlotGrid>(true);
    if (grid_ != nullptr) grid_->Initialize(m_listRelicInfos, [this](UI::RelicCard& card) { OnClickItemCard(card); });
}

void UICollectBookRelic::OpenContent() {
    UICollectBook::OpenContent();
    ShowRelicCards();
}

void UICollectBookRelic::ShowRelicCards() {
    if (grid_ != nullptr) grid_->ShowRelicCards();
}

void UICollectBookRelic::OnClickItemCard(UI::RelicCard& card) {
    if (card.RelicInfo() == nullptr) return;
    const GD::Relic& relic = *card.RelicInfo();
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
    grid_ = ownObject.GetComponentInChildren<UICollectBookMonsterCardSlotGrid>(true);
    if (grid_ != nullptr) grid_->Initialize(items_, [this](UI::MonsterCard& card) { OnClickItemCard(card); });
}

void UICollectBookMonster::ShowMonsterCards(ECollectBookMonsterToggleType tab) {
    shown_ = items_[tab];
    if (grid_ != nullptr) grid_->ShowItemCards(tab);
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

void UICollectBookMonster::OnClickItemCard(UI::MonsterCard& card) {
    const std::string itemID = card.GetMonsterID();
    if (itemID.empty()) return;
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
    // The gear's card: the card template's gear card replaced by the collection book's.
    if (Engine::SceneObject* panel = m_kGearCardObject.Resolve(self)) {
        ClearChildren(panel);
        if (Engine::SceneObject* o =
                InstantiateUI(gameObject(), UICollectBookGearCardSlotGrid::kCardTemplate, *panel)) {
            const UI::GearCard* source = nullptr;
            if (UICollectBookGearCard* card = UICollectBookGearCard::ReplaceGearCard(*o, source))
                card->InitializeByDetailInfoPopup(*source, gear);
        }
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
    // The relic's card, shown as the collection book shows it: its picture made here and lent.
    if (Engine::SceneObject* panel = m_kRelicCard.Resolve(self)) {
        ClearChildren(panel);
        Engine::SceneObject* o = InstantiateUI(gameObject(), UICollectBookRelicCardSlotGrid::kCardTemplate, *panel);
        if (auto* card = o != nullptr ? o->GetComponent<UI::RelicCard>() : nullptr) {
            Meta::IEngineAssetService* assets = LibraryEnv::Of(gameObject()).assets;
            auto prefab = assets != nullptr && !relic.iconPrefabPath.empty()
                              ? assets->LoadAssetPrefab("ui_image", relic.iconPrefabPath)
                              : std::nullopt;
            card->InitializeByCollectBookDetailPopup(relic, prefab ? &prefab->CreateInst(*o, false) : nullptr);
        }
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
    // The ability rows have no source: the list is empty and the area takes no height.
    UpdatePossibleAttachAbilityListText({});
}

void UICollectBookRelicDetailInfoPopup::UpdatePossibleAttachAbilityListText(const std::vector<std::string>& textIDs) {
    Engine::SceneObject* root = m_kAbilityRowRootTransform.Resolve(*gameObject());
    if (root == nullptr) return;
    ClearChildren(root);
    float y = 0, total = 0;
    for (std::size_t i = 0; i < textIDs.size(); ++i) {
        Engine::SceneObject* o = InstantiateUI(gameObject(), UICollectBookItemAbilityRow::kTemplate, *root);
        auto* row = o != nullptr ? o->GetComponent<UICollectBookItemAbilityRow>() : nullptr;
        if (row == nullptr) continue;
        row->Initialize(y);
        if (i % 2 == 1) row->SetAlphaColor(kAlternateRowAlpha);
        row->SetAbilityText(textIDs[i]);
        y -= row->RowHeight();
        total += row->RowHeight();
    }
    if (auto* rect = root->GetComponent<Engine::RectTransform>()) rect->sizeDelta.y = total;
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

namespace UI::Museum {

namespace {

void ShowObject(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

}  // namespace

RelicCardSlot::RelicCardSlot(const RelicCardSlot& o)
    : Engine::Behaviour(o),
      IWorldConfNewAddedListener(),
      RectTransform(o.RectTransform),
      SelectedMarkPanel(o.SelectedMarkPanel),
      LockPanel(o.LockPanel),
      NewTag(o.NewTag) {}

RelicCardSlot::~RelicCardSlot() { UnsetRelicCard(); }

Engine::SceneObject* RelicCardSlot::Rect() const {
    if (gameObject() == nullptr) return nullptr;
    Engine::SceneObject* rect = RectTransform.Resolve(*gameObject());
    return rect != nullptr ? rect : gameObject();
}

void RelicCardSlot::SetRelicCard(UI::RelicCard* card, bool bOffAddedListener) {
    UnsetRelicCard();
    _relicCard = card;
    if (card == nullptr) return;
    if (Engine::SceneObject* rect = Rect(); rect != nullptr && card->gameObject() != nullptr) {
        card->gameObject()->SetParent(*rect, false);
        card->gameObject()->SetAsFirstSibling();
    }
    if (!bOffAddedListener) {
        if (WorldEntity* e = card->GetRelicEntity()) {
            e->AddWorldConfNewAddedListener(static_cast<IWorldConfNewAddedListener*>(this));
            listenedEid_ = card->GetRelicEid();
        }
    }
    UpdateNewTag();
}

void RelicCardSlot::UnsetRelicCard() {
    if (listenedEid_ >= 0) {
        if (WorldEntity* e = CardEnv::Of(*this).Entity(listenedEid_))
            e->RemoveWorldConfNewAddedListener(static_cast<IWorldConfNewAddedListener*>(this));
    }
    listenedEid_ = -1;
    _relicCard = nullptr;
}

void RelicCardSlot::UpdateNewTag() {
    WorldEntity* e = _relicCard != nullptr ? _relicCard->GetRelicEntity() : nullptr;
    if (e == nullptr || gameObject() == nullptr) return;
    ShowObject(NewTag.Resolve(*gameObject()), e->hasWorldConfNewAdded() && e->worldConfNewAdded().Value);
}

void RelicCardSlot::OnWorldConfNewAdded(WorldEntity*, bool) { UpdateNewTag(); }

void RelicCardSlot::SetActiveSelectMarkPanel(bool value) const {
    if (gameObject() != nullptr) ShowObject(SelectedMarkPanel.Resolve(*gameObject()), value);
}

void RelicCardSlot::SetActiveLockPanel(bool value) const {
    if (gameObject() != nullptr) ShowObject(LockPanel.Resolve(*gameObject()), value);
}

void RelicCardSlot::SetSlotScale(float value) {
    Engine::SceneObject* rect = Rect();
    if (auto* rt = rect != nullptr ? rect->GetComponent<Engine::RectTransform>() : nullptr)
        rt->localScale = {value, value};
}

void RelicCardSlot::SetLocalPosition(Engine::Vector3 vecLocalPosition) {
    if (gameObject() != nullptr) gameObject()->SetLocalPosition(vecLocalPosition);
}

}  // namespace UI::Museum
