/*
 * Fills the UI cards for gear, relics, pots, monsters, pieces, currency and inventory items from a
 * world entity, an item id or a ValuObj. An Init stores the id and the game data record, then runs
 * small Update methods that each redraw one part, replacing the picture created earlier. Cards
 * bound to world data also register as listeners, and a change reruns just the Update it concerns.
 * Those registrations hold a raw pointer to the card, so they have to be removed while the entity
 * they sit on can still be found. The collect book methods instead show pictures lent by the
 * caller and hand them back through a callback. Piece cards and the simple cards at the end take a
 * snapshot and do not listen.
 */
#include "game/ui/cards/ValuCard.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {

// Looks up the item record through the environment of a card or scene object. The result is null
// when no game data is set, so callers test it before reading a text id.
template <class At>
const GameData::JsonObject::Item* ItemOf(const At& at, const std::string& itemID) {
    const GameData::JsonObject::IGameData* gd = CardEnv::Of(at).gameData;
    return gd ? gd->Get<GameData::JsonObject::Item>(itemID) : nullptr;
}

// Returns the one entity that carries the "any" listeners, those told about changes on other
// entities. Handlers registered here have to filter by id themselves.
template <class At>
WorldEntity* ListenerUI(const At& at) {
    WorldContext* world = CardEnv::Of(at).world;
    return world ? world->worldListenerUIEntity() : nullptr;
}

// Tells whether listeners can still be removed from an entity: a disabled one is treated like a
// missing one.
bool Alive(WorldEntity* e) { return e && e->isEnabled(); }

// Asks the facade first and falls back to the inventory entity in the world. An item without an
// entity, or an entity without a count, counts as 0, which hides the count text on the cards.
template <class At>
std::int32_t InventoryCount(const At& at, const std::string& itemID) {
    World::WorldFacade* facade = CardEnv::Of(at).facade;
    if (facade) return facade->GetInvenItemCount(itemID);
    WorldContext* world = CardEnv::Of(at).world;
    if (!world) return 0;
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(*world, itemID);
    return e && e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : 0;
}

// Puts a new instance under the panel and records it in go. With no panel or no prefab go stays as
// it was, so callers that swap a picture destroy the old one first and end up with an empty panel
// if loading fails.
void Create(Engine::SceneObject* panel, CreatedObject& go, const std::optional<Meta::PrefabAsset>& prefab) {
    if (!panel || !prefab) return;
    go.Set(&prefab->CreateInst(*panel, false));
}

}  // namespace

// ---- ValuCard ----

void ValuCard::ShowDropEffect() {
    if (auto* animator = RefC<Engine::ParamAnimator>(cardAnimator)) animator->SetTrigger("drop");
}

void ValuCard::InstantiateGameObject(Engine::SceneObject* panel, CreatedObject& go, const std::string& prefabPath) {
    if (auto* assets = CardEnv::Of(panel).assets) Create(panel, go, assets->LoadAssetPrefab(prefabPath));
}

void ValuCard::InstantiateUIGameObject(Engine::SceneObject* panel, CreatedObject& go, const std::string& prefabPath) {
    if (auto* assets = CardEnv::Of(panel).assets) Create(panel, go, assets->LoadAssetPrefabUI(prefabPath));
}

void ValuCard::InstantiateBundleObject(Engine::SceneObject* panel, CreatedObject& go, const std::string& bundle,
                                       const std::string& subPath) {
    if (auto* assets = CardEnv::Of(panel).assets) Create(panel, go, assets->LoadAssetPrefab(bundle, subPath));
}

// Removes the object through its parent, which owns its children, and then clears the handle. The
// handle may already be empty, so this can be called before the first picture exists or twice in a
// row.
void ValuCard::DestroyGameObject(CreatedObject& go) {
    if (Engine::SceneObject* o = go.get()) {
        if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
    }
    go.Reset();
}

void ValuCard::SetText(const Engine::ObjectRef& r, const std::string& text) const {
    Engine::SceneObject* o = Ref(r);
    if (!o) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

void ValuCard::ShowObject(const Engine::ObjectRef& r, bool show) const {
    if (Engine::SceneObject* o = Ref(r)) o->SetActive(show);
}

// Connects the click once, however often it is called. The flag is set only when a button was
// found, so a call made before the reference resolves can be repeated later. The listener captures
// this card and is valid only while the card lives.
void ValuCard::BindButton(const Engine::ObjectRef& button) {
    if (buttonBound_) return;
    if (auto* b = RefC<Engine::Button>(button)) {
        buttonBound_ = true;
        boundButton_ = b;
        buttonListener_ = b->onClick.AddListener([this] { OnClickButton(); });
    }
}

// Takes the click listener off the button it was added to, kept in boundButton_ so the reference
// need not be resolved again. Clearing the flag lets BindButton connect anew.
void ValuCard::UnbindButton() {
    if (boundButton_ != nullptr) boundButton_->onClick.RemoveListener(buttonListener_);
    boundButton_ = nullptr;
    buttonBound_ = false;
}

// ---- GearCard ----

GearCard::GearCard(const GearCard& o)
    : ValuCard(o), ThumbnailPanel(o.ThumbnailPanel), GradeIconPanel(o.GradeIconPanel), FramePanel(o.FramePanel),
      SpecialtyIconPanel(o.SpecialtyIconPanel), NameText(o.NameText), LevelText(o.LevelText), UpgradeText(o.UpgradeText),
      CountText(o.CountText), VoidUpgradeIcon(o.VoidUpgradeIcon), EnchantIcon(o.EnchantIcon), VoidEnchantIcon(o.VoidEnchantIcon),
      LockPanel(o.LockPanel), Button(o.Button) {}

GearCard::~GearCard() { CleanUp(); }

void GearCard::Awake() { BindButton(Button); }

// Resolves the gear by id on each call instead of keeping a pointer, so an entity that has gone
// away is noticed. A negative id means the card shows plain data with no entity behind it.
WorldEntity* GearCard::GearEntity() const { return _gearEid >= 0 ? CardEnv::Of(*this).Entity(_gearEid) : nullptr; }

// Binds the card to an owned gear. The id is set first because GearEntity reads it. Enchant and
// lock changes are heard on the gear itself, upgrades on the shared UI entity. The count of 0
// hides the count text, since an owned gear is a single piece.
void GearCard::Init(std::int32_t gearEid) {
    _gearEid = gearEid;
    WorldEntity* e = GearEntity();
    _gearData = e && e->hasWorldGDGear() ? e->worldGDGear().GDGear : nullptr;
    if (e) {
        e->AddWorldGearMCItemIDListener(static_cast<IWorldGearMCItemIDListener*>(this));
        e->AddWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
    }
    if (WorldEntity* ui = ListenerUI(*this))
        ui->AddWorldGearAnyUpgradeListener(static_cast<IWorldGearAnyUpgradeListener*>(this));
    UpdateAll(0);
}

// Shows gear from a ValuObj, with no entity. The id of -1 makes the upgrade and enchant parts fall
// back to their empty icons, and the lock panel is left untouched. Without a GER part there is no
// record, so the pictures and the name keep their state and the count is hidden.
void GearCard::Init(const ZR::Types::Valu::ValuObj& valuObj) {
    _gearEid = -1;
    const auto* gd = CardEnv::Of(*this).gameData;
    _gearData = gd && valuObj.GER ? gd->Get<GameData::JsonObject::Gear>(valuObj.GER->gearID) : nullptr;
    UpdateAll(valuObj.GER ? valuObj.GER->count : 0);
}

void GearCard::UpdateAll(std::int32_t count) {
    UpdateThumbnail();
    UpdateGradeIcon();
    UpdateFrame();
    UpdateLock();
    UpdateName();
    UpdateLevel();
    UpdateUpgrade();
    UpdateCount(count);
    UpdateSpecialty();
    UpdateEnchant();
}

// The path joins specialty, part and name id with underscores. Without a record the method returns
// before destroying anything, so the earlier picture stays.
void GearCard::UpdateThumbnail() {
    if (!_gearData) return;
    DestroyGameObject(_thumbnail);
    InstantiateGameObject(Ref(ThumbnailPanel), _thumbnail,
                          "UIImage/GearThumbnails/" + _gearData->specialty + "_" + _gearData->part + "_" + _gearData->nameID);
}

// The grade indexes the table directly, so the range 0 to 4 is checked before the old icon is
// destroyed. An unknown grade keeps the icon already shown.
void GearCard::UpdateGradeIcon() {
    static const char* const kNames[] = {"Common", "UnCommon", "Rare", "Epic", "Legend"};
    if (!_gearData || _gearData->grade < 0 || _gearData->grade > 4) return;
    DestroyGameObject(_gradeIcon);
    InstantiateUIGameObject(Ref(GradeIconPanel), _gradeIcon, std::string("Common/MonsterCardIcon/EquipmentGradeIcon/") + kNames[_gearData->grade]);
}

// The frames have their own names for the same grades, so this table can't be shared with the
// icons: grade 1 takes the UnCommon icon but the Common frame, and grade 4 takes Legend and
// Legendary.
void GearCard::UpdateFrame() {
    static const char* const kNames[] = {"Poor", "Common", "Rare", "Epic", "Legendary"};
    if (!_gearData || _gearData->grade < 0 || _gearData->grade > 4) return;
    DestroyGameObject(_frame);
    InstantiateUIGameObject(Ref(FramePanel), _frame, std::string("Common/Valu/Frame/") + kNames[_gearData->grade]);
}

// Leaves the panel as it is when there is no entity or no lock component; RelicCard's version
// hides it in that case.
void GearCard::UpdateLock() {
    WorldEntity* e = GearEntity();
    if (!e || !e->hasWorldConfLocked()) return;
    ShowObject(LockPanel, e->worldConfLocked().Value);
}

// Writes the gear's name into its text. The queries service supplies the name when present;
// otherwise the text id is built from specialty, part and name id, the same three parts the
// thumbnail path uses.
void GearNameText::Init(const GameData::JsonObject::Gear& gearData) {
    Engine::SceneObject* o = gameObject() != nullptr ? NameText.Resolve(*gameObject()) : nullptr;
    auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) return;
    const Meta::GameDataQueries* queries = CardEnv::Of(*this).queries;
    text->text = queries ? queries->GetGearName(gearData)
                         : CardEnv::Of(*this).Text(gearData.specialty + "_" + gearData.part + "_" + gearData.nameID);
}

void GearCard::UpdateName() {
    if (!_gearData) return;
    if (auto* name = RefC<GearNameText>(NameText)) name->Init(*_gearData);
}

void GearCard::UpdateLevel() { SetText(LevelText, CardEnv::Of(*this).TextFormat("LEVEL", "00")); }

// Sets the empty state first and then overrides it, so a missing entity, a missing component and
// level 0 all end with the void icon and no text. Level 5 shows "+5" and hides the void icon.
void GearCard::UpdateUpgrade() {
    SetText(UpgradeText, "");
    ShowObject(VoidUpgradeIcon, true);
    WorldEntity* e = GearEntity();
    if (e && e->hasWorldGearUpgrade() && e->worldGearUpgrade().Value > 0) {
        SetText(UpgradeText, "+" + std::to_string(e->worldGearUpgrade().Value));
        ShowObject(VoidUpgradeIcon, false);
    }
}

// Zero means that no count applies, so the text is hidden; a count of 3 shows "x3".
void GearCard::UpdateCount(std::int32_t count) {
    if (count == 0) {
        ShowObject(CountText, false);
        return;
    }
    ShowObject(CountText, true);
    SetText(CountText, "x" + std::to_string(count));
}

// Turns the specialty's name into its enum value and uses that as the index into the icon table,
// so the table must keep the enum's order. A name that doesn't parse, or a value above 2, keeps
// the icon already shown.
void GearCard::UpdateSpecialty() {
    static const char* const kNames[] = {"tnk", "flex", "spt"};
    if (!_gearData) return;
    const auto specialty = ZR::TryParseEnum<GameEnums::Specialty>(_gearData->specialty);
    if (!specialty) return;
    const auto index = static_cast<std::int32_t>(*specialty);
    if (index < 0 || index > 2) return;
    DestroyGameObject(_specialtyIcon);
    InstantiateGameObject(Ref(SpecialtyIconPanel), _specialtyIcon, std::string("Images/Specialties/") + kNames[index]);
}

// Shows exactly one of the two icons: the enchanted one when the gear holds a non-empty MC item
// id, the void one otherwise, also when there is no entity.
void GearCard::UpdateEnchant() {
    ShowObject(EnchantIcon, false);
    ShowObject(VoidEnchantIcon, true);
    if (WorldEntity* e = GearEntity()) {
        const bool enchanted = e->hasWorldGearMCItemID() && !e->worldGearMCItemID().Value.empty();
        ShowObject(EnchantIcon, enchanted);
        ShowObject(VoidEnchantIcon, !enchanted);
    }
}

// The handlers ignore the value passed in and read the entity again, so the component must already
// hold the new value when the listener is called.
void GearCard::OnWorldGearMCItemID(WorldEntity*, const std::string&) { UpdateEnchant(); }
void GearCard::OnWorldConfLocked(WorldEntity*, bool) { UpdateLock(); }
// This arrives for upgrades of any gear, so other ids are dropped here. The test for a negative id
// keeps a card without an entity from reacting.
void GearCard::OnWorldGearAnyUpgrade(WorldEntity* entity, int32_t) {
    if (entity && _gearEid >= 0 && entity->id().Value == _gearEid) UpdateUpgrade();
}

// Returns the card to its unbound state, and may run more than once since a second call finds the
// id at -1 and skips the listeners.
void GearCard::CleanUp() {
    if (_gearEid >= 0) {
        WorldEntity* e = GearEntity();
        if (Alive(e)) {
            e->RemoveWorldGearMCItemIDListener(static_cast<IWorldGearMCItemIDListener*>(this));
            e->RemoveWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
        }
        if (WorldEntity* ui = ListenerUI(*this); Alive(ui))
            ui->RemoveWorldGearAnyUpgradeListener(static_cast<IWorldGearAnyUpgradeListener*>(this));
    }
    // Cleared after the listeners are removed, because GearEntity needs the id to find the gear
    // they sit on.
    _gearEid = -1;
    DestroyGameObject(_thumbnail);
    DestroyGameObject(_gradeIcon);
    DestroyGameObject(_frame);
    DestroyGameObject(_specialtyIcon);
    SetText(LevelText, "");
    SetText(UpgradeText, "");
    ClickEvent.RemoveAllListeners();
}

// ---- RelicCard ----

RelicCard::RelicCard(const RelicCard& o)
    : ValuCard(o), AllRelicRestoreLevelStar(o.AllRelicRestoreLevelStar), RelicIconPanel(o.RelicIconPanel),
      RelicSetIconPanel(o.RelicSetIconPanel), RelicNameText(o.RelicNameText), EnchantIcon(o.EnchantIcon),
      VoidEnchantIcon(o.VoidEnchantIcon), LockPanel(o.LockPanel), Button(o.Button) {}

// Destruction drops the return callback without calling it. A lent picture goes back to its owner
// through Clear, which therefore has to run before.
RelicCard::~RelicCard() {
    CleanUp();
    m_funcRetrunThumnail = nullptr;
}

void RelicCard::Awake() { BindButton(Button); }

WorldEntity* RelicCard::GetRelicEntity() const {
    return _relicEid >= 0 ? CardEnv::Of(*this).Entity(_relicEid) : nullptr;
}

// Binds the card to an owned relic. Listeners go on only if the entity is enabled, the same test
// CleanUp uses to remove them. The record is read before the updates, since the icon, name and set
// icon depend on it.
void RelicCard::Init(std::int32_t eid) {
    _relicEid = eid;
    WorldEntity* e = GetRelicEntity();
    if (Alive(e)) {
        e->AddWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
        e->AddWorldRelicMCItemIDListener(static_cast<IWorldRelicMCItemIDListener*>(this));
        e->AddWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
    }
    _gdRelic = e && e->hasWorldGDRelic() ? e->worldGDRelic().Value : nullptr;
    UpdateRelicIcon();
    UpdateName();
    UpdateStars();
    UpdateSetIcon();
    UpdateEnchant();
    UpdateLock();
}

// Shows a relic from its record and leaves the entity id alone. With an id below 0 this gives one
// star, the void enchant icon and no lock.
void RelicCard::Init(const GameData::JsonObject::Relic& gdRelic) {
    _gdRelic = &gdRelic;
    UpdateRelicIcon();
    UpdateName();
    UpdateStars();
    UpdateSetIcon();
    UpdateEnchant();
    UpdateLock();
}

// Shows a picture the card creates itself. Clearing iconLent_ marks it as the card's own, so a
// later swap destroys it instead of giving it to the return callback.
void RelicCard::UpdateRelicIcon() {
    DestroyGameObject(_relicIcon);
    iconLent_ = false;
    if (_gdRelic) InstantiateBundleObject(Ref(RelicIconPanel), _relicIcon, "ui_image", _gdRelic->iconPrefabPath);
}

// Shows a picture lent by the caller, or none when lent is null. The picture shown before is dealt
// with first, according to who owns it.
void RelicCard::UpdateRelicIcon(Engine::SceneObject* lent) {
    if (Engine::SceneObject* shown = _relicIcon.get()) {
        // A lent picture goes back through the callback, and with no callback it is merely let go;
        // it is not destroyed, because it belongs to the lender. Only the card's own picture is
        // destroyed.
        if (iconLent_ && m_funcRetrunThumnail)
            m_funcRetrunThumnail(shown);
        else if (!iconLent_)
            DestroyGameObject(_relicIcon);
    }
    // The handle must be emptied even when the new picture can't be shown, or a later call would
    // return the old one a second time.
    _relicIcon.Reset();
    iconLent_ = false;
    Engine::SceneObject* panel = Ref(RelicIconPanel);
    if (!lent || !panel) return;
    if (lent->parent()) lent->SetParent(*panel, false);
    // The picture may carry the scale and size of its former place, so it is set to normal scale
    // and stretched over the panel.
    if (auto* rt = lent->GetComponent<Engine::RectTransform>()) {
        rt->localScale = {1, 1};
        rt->Stretch();
    }
    lent->SetActive(true);
    _relicIcon.Set(lent);
    iconLent_ = true;
}

void RelicCard::UpdateName() {
    if (_gdRelic) SetText(RelicNameText, CardEnv::Of(*this).Text(_gdRelic->NameTextID()));
}

// A card without an entity, or an entity without a level, counts as level 1.
void RelicCard::UpdateStars() {
    std::int32_t level = 1;
    if (_relicEid >= 0) {
        WorldEntity* e = GetRelicEntity();
        level = e && e->hasWorldUnitFollowLevel() ? e->worldUnitFollowLevel().Value : 1;
    }
    // Stars with an index below the level are lit: level 3 lights indexes 0, 1 and 2. A level
    // above the number of stars lights them all.
    for (std::size_t i = 0; i < AllRelicRestoreLevelStar.size(); ++i) ShowObject(AllRelicRestoreLevelStar[i], static_cast<std::int32_t>(i) < level);
}

void RelicCard::UpdateSetIcon() {
    DestroyGameObject(_relicSetIcon);
    if (_gdRelic) InstantiateUIGameObject(Ref(RelicSetIconPanel), _relicSetIcon, "Common/RelicSetIcon/" + _gdRelic->setID);
}

// Sets the void state first, so a card without an entity keeps it; an entity then decides by
// whether its MC item id is non-empty.
void RelicCard::UpdateEnchant() {
    ShowObject(EnchantIcon, false);
    ShowObject(VoidEnchantIcon, true);
    if (_relicEid < 0) return;
    if (WorldEntity* e = GetRelicEntity()) {
        const bool enchanted = e->hasWorldRelicMCItemID() && !e->worldRelicMCItemID().Value.empty();
        ShowObject(EnchantIcon, enchanted);
        ShowObject(VoidEnchantIcon, !enchanted);
    }
}

// Always writes the panel: a missing entity or lock component counts as unlocked, so a reused card
// doesn't keep an old lock.
void RelicCard::UpdateLock() {
    if (_relicEid < 0) {
        ShowObject(LockPanel, false);
        return;
    }
    WorldEntity* e = GetRelicEntity();
    ShowObject(LockPanel, e && e->hasWorldConfLocked() && e->worldConfLocked().Value);
}

void RelicCard::OnWorldUnitFollowLevel(WorldEntity*, int32_t) { UpdateStars(); }
void RelicCard::OnWorldRelicMCItemID(WorldEntity*, const std::string&) { UpdateEnchant(); }
void RelicCard::OnWorldConfLocked(WorldEntity*, bool) { UpdateLock(); }

// Prepares a card for the collect book: the click handler, the return callback, and no enchant or
// lock marks. It draws neither name nor picture; ResetByCollectBook does that. Old click handlers
// are removed first, so a repeated call doesn't fire several times per click.
void RelicCard::InitializeByCollectBook(const GameData::JsonObject::Relic& kRelicInfo, std::function<void(RelicCard*)> funcOnClick,
                                        std::function<void(Engine::SceneObject*)> funcReturnThumnail) {
    _gdRelic = &kRelicInfo;
    m_funcRetrunThumnail = std::move(funcReturnThumnail);
    ClickEvent.RemoveAllListeners();
    if (funcOnClick) ClickEvent.AddListener(std::move(funcOnClick));
    ShowObject(VoidEnchantIcon, false);
    ShowObject(EnchantIcon, false);
    ShowObject(LockPanel, false);
}

// Shows another relic on the same card. The record is set first because the updates read it, and
// the last call returns the previous lent picture before showing the new one.
void RelicCard::ResetByCollectBook(const GameData::JsonObject::Relic& kRelicInfo, Engine::SceneObject* kThumbnail) {
    _gdRelic = &kRelicInfo;
    UpdateSetIcon();
    UpdateStars();
    UpdateName();
    UpdateRelicIcon(kThumbnail);
}

// Does the setup and the drawing in one call, without a click handler. It sets no return callback,
// so if none was given earlier the previous lent picture is just released.
void RelicCard::InitializeByCollectBookDetailPopup(const GameData::JsonObject::Relic& kRelicInfo, Engine::SceneObject* kThumbnail) {
    ClickEvent.RemoveAllListeners();
    ShowObject(VoidEnchantIcon, false);
    ShowObject(EnchantIcon, false);
    ShowObject(LockPanel, false);
    ResetByCollectBook(kRelicInfo, kThumbnail);
}

// Gives a lent picture back and forgets it; a picture the card created stays in place. Emptying
// the handle makes a second call harmless to the lender, who gets each picture back once.
void RelicCard::Clear() {
    if (Engine::SceneObject* shown = _relicIcon.get(); shown && iconLent_ && m_funcRetrunThumnail) m_funcRetrunThumnail(shown);
    if (iconLent_) _relicIcon.Reset();
    iconLent_ = false;
}

// Removes the listeners before the id is cleared, since the id is needed to find the entity. The
// pictures are left alone: Clear returns a lent one, and the next update replaces the others.
void RelicCard::CleanUp() {
    if (_relicEid >= 0) {
        WorldEntity* e = GetRelicEntity();
        if (Alive(e)) {
            e->RemoveWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
            e->RemoveWorldRelicMCItemIDListener(static_cast<IWorldRelicMCItemIDListener*>(this));
            e->RemoveWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
        }
    }
    ClickEvent.RemoveAllListeners();
    _relicEid = -1;
    _gdRelic = nullptr;
    for (const auto& star : AllRelicRestoreLevelStar) ShowObject(star, false);
}

// ---- RelicPotCard ----

RelicPotCard::RelicPotCard(const RelicPotCard& o)
    : ValuCard(o), RelicSetIconPanel(o.RelicSetIconPanel), RelicPotNameText(o.RelicPotNameText), RelicPotCountText(o.RelicPotCountText),
      Button(o.Button) {}

// A pot card is not cleaned up by its destruction (its grid does that), but a listener it left
// would dangle, so it goes with the card.
RelicPotCard::~RelicPotCard() { RemoveListener(); }

void RelicPotCard::Awake() { BindButton(Button); }

std::string RelicPotCard::GetItemID() const { return _gdItem ? _gdItem->id : std::string(); }

// Shows a fixed amount taken from the ValuObj and adds no listener, so the count does not follow
// the inventory.
void RelicPotCard::Init(const ZR::Types::Valu::ValuObj& valuObj) {
    _gdItem = valuObj.ITM ? ItemOf(*this, valuObj.ITM->itemID) : nullptr;
    if (_gdItem) SetText(RelicPotNameText, CardEnv::Of(*this).Text(_gdItem->NameTextID()));
    UpdateSetIcon();
    _count = valuObj.ITM ? valuObj.ITM->count : 0;
    UpdateCount();
}

// Shows the amount the player owns and follows it. The old registration is removed before the new
// one, so a repeated Init doesn't leave two. The entity is remembered in _listenerE so that the
// removal reaches the one that was used.
void RelicPotCard::Init(const std::string& itemID) {
    _gdItem = ItemOf(*this, itemID);
    if (_gdItem) SetText(RelicPotNameText, CardEnv::Of(*this).Text(_gdItem->NameTextID()));
    UpdateSetIcon();
    _count = InventoryCount(*this, itemID);
    UpdateCount();
    RemoveListener();
    if (WorldEntity* ui = ListenerUI(*this)) {
        ui->AddWorldInvenAnyItemCountListener(static_cast<IWorldInvenAnyItemCountListener*>(this));
        _listenerE = ui;
    }
}

// A pot with no set id is shown with the "ALL" icon. The old icon is destroyed before the item is
// tested, so an unknown item leaves the panel empty.
void RelicPotCard::UpdateSetIcon() {
    DestroyGameObject(_relicSetIcon);
    if (!_gdItem) return;
    InstantiateUIGameObject(Ref(RelicSetIconPanel), _relicSetIcon,
                            "Common/RelicSetIcon/" + (_gdItem->potSetID.empty() ? std::string("ALL") : _gdItem->potSetID));
}

void RelicPotCard::UpdateCount() {
    ShowObject(RelicPotCountText, _count > 0);
    if (_count > 0) SetText(RelicPotCountText, std::to_string(_count));
}

// Called for each inventory item, so other ids are skipped. The amount is read again through
// InventoryCount rather than taken from the argument, which keeps it from the same source as in
// Init.
void RelicPotCard::OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t) {
    if (!_gdItem || !entity || !entity->hasWorldInvenItemID() || entity->worldInvenItemID().Value != _gdItem->id) return;
    _count = InventoryCount(*this, _gdItem->id);
    UpdateCount();
}

// Does nothing on an entity that has been disabled, and clears the pointer in either case, so it
// can be called repeatedly.
void RelicPotCard::RemoveListener() {
    if (_listenerE && _listenerE->isEnabled())
        _listenerE->RemoveWorldInvenAnyItemCountListener(static_cast<IWorldInvenAnyItemCountListener*>(this));
    _listenerE = nullptr;
}

void RelicPotCard::CleanUp() {
    _gdItem = nullptr;
    SetText(RelicPotNameText, "");
    ClickEvent.RemoveAllListeners();
    RemoveListener();
}

// ---- MonsterCard ----

MonsterCard::MonsterCard(const MonsterCard& o)
    : ValuCard(o), ThumbnailPanel(o.ThumbnailPanel), TypeIconPanel(o.TypeIconPanel), CountText(o.CountText), NameText(o.NameText),
      Button(o.Button) {}

// CleanUp removes the listener and the created pictures. The portrait callback is dropped without
// a call, so a lent portrait is returned by ClearFromCollectBook beforehand.
MonsterCard::~MonsterCard() {
    CleanUp();
    returnPortrait_ = nullptr;
}

void MonsterCard::Awake() { BindButton(Button); }

// Shows the owned amount and keeps it current. As in the pot card, the earlier registration goes
// first so that changes are not delivered twice.
void MonsterCard::Init(const std::string& itemID) {
    _itemID = itemID;
    _count = InventoryCount(*this, itemID);
    RemoveListener();
    if (WorldEntity* ui = ListenerUI(*this)) {
        ui->AddWorldInvenAnyItemCountListener(static_cast<IWorldInvenAnyItemCountListener*>(this));
        _listenerE = ui;
    }
    UpdateAll();
}

// Shows the amount given by the caller and adds no listener.
void MonsterCard::Init(const std::string& itemID, std::int32_t count) {
    _itemID = itemID;
    _count = count;
    UpdateAll();
}

// A ValuObj without an ITM part is drawn with an empty item id and 0, which hides the count.
void MonsterCard::Init(const ZR::Types::Valu::ValuObj& valuObj) {
    if (valuObj.ITM)
        Init(valuObj.ITM->itemID, valuObj.ITM->count);
    else
        Init(std::string(), 0);
}

void MonsterCard::UpdateAll() {
    DestroyGameObject(_thumbnail);
    InstantiateUIGameObject(Ref(ThumbnailPanel), _thumbnail, "Common/MonsterCardIcon/" + _itemID);
    DestroyGameObject(_typeIcon);
    InstantiateUIGameObject(Ref(TypeIconPanel), _typeIcon, "Common/MonsterCardIcon/CommonMonsterIcon");
    UpdateName();
    UpdateCount();
}

// An item id without a record leaves the name text as it was.
void MonsterCard::UpdateName() {
    if (const auto* item = ItemOf(*this, _itemID)) SetText(NameText, CardEnv::Of(*this).Text(item->NameTextID()));
}

void MonsterCard::UpdateCount() {
    ShowObject(CountText, _count > 0);
    if (_count > 0) SetText(CountText, "x" + std::to_string(_count));
}

// Takes the new amount straight from the argument, after dropping changes of other items.
void MonsterCard::OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) {
    if (!entity || !entity->hasWorldInvenItemID() || entity->worldInvenItemID().Value != _itemID) return;
    _count = value;
    UpdateCount();
}

// Prepares the card for the collect book; Reset then supplies the portrait. The two type icons are
// created only when their handles are empty, so a repeated call reuses them, and Reset merely
// switches them on or off.
void MonsterCard::InitFromCollectBook(const std::string& strItemID, std::function<void(MonsterCard*)> funcOnClickItemCard,
                                      std::function<void(Engine::SceneObject*)> funcReturnProtrait) {
    _itemID = strItemID;
    SetText(CountText, "");
    ClickEvent.RemoveAllListeners();
    if (funcOnClickItemCard) ClickEvent.AddListener(std::move(funcOnClickItemCard));
    returnPortrait_ = std::move(funcReturnProtrait);
    if (!bookCommonIcon_) InstantiateUIGameObject(Ref(TypeIconPanel), bookCommonIcon_, kBookCommonTypeIcon);
    if (!bookBossIcon_) InstantiateUIGameObject(Ref(TypeIconPanel), bookBossIcon_, kBookBossTypeIcon);
}

// Moves the card to another monster. The portrait shown before is given back first, then the
// handle is emptied so it can't be returned twice. With no new portrait the panel stays without
// one.
void MonsterCard::Reset(const std::string& strItemID, Engine::SceneObject* kCreatedThumbnail) {
    _itemID = strItemID;
    SetText(CountText, "");
    if (Engine::SceneObject* shown = lentPortrait_.get(); shown && returnPortrait_) returnPortrait_(shown);
    lentPortrait_.Reset();
    if (Engine::SceneObject* panel = Ref(ThumbnailPanel); panel && kCreatedThumbnail) {
        if (kCreatedThumbnail->parent()) kCreatedThumbnail->SetParent(*panel, false);
        kCreatedThumbnail->SetLocalPosition({0, 0, 0});
        // The portrait may come from a place with another offset or scale, so both are reset; its
        // size is kept, unlike the relic picture, which is stretched.
        if (auto* rt = kCreatedThumbnail->GetComponent<Engine::RectTransform>()) {
            rt->anchoredPosition = {0, 0};
            rt->localScale = {1, 1};
        }
        kCreatedThumbnail->SetActive(true);
        lentPortrait_.Set(kCreatedThumbnail);
    }
    // No game-data field marks a boss card: every card shows the common icon.
    if (Engine::SceneObject* common = bookCommonIcon_.get()) common->SetActive(true);
    if (Engine::SceneObject* boss = bookBossIcon_.get()) boss->SetActive(false);
    UpdateName();
}

// Returns the lent portrait to its owner. The book's type icons stay for reuse until CleanUp
// destroys them.
void MonsterCard::ClearFromCollectBook() {
    if (Engine::SceneObject* shown = lentPortrait_.get(); shown && returnPortrait_) returnPortrait_(shown);
    lentPortrait_.Reset();
}

void MonsterCard::RemoveListener() {
    if (_listenerE && _listenerE->isEnabled())
        _listenerE->RemoveWorldInvenAnyItemCountListener(static_cast<IWorldInvenAnyItemCountListener*>(this));
    _listenerE = nullptr;
}

// Destroys the pictures this card created. The lent portrait is not among them, because it belongs
// to the lender.
void MonsterCard::CleanUp() {
    DestroyGameObject(_thumbnail);
    DestroyGameObject(_typeIcon);
    DestroyGameObject(bookCommonIcon_);
    DestroyGameObject(bookBossIcon_);
    SetText(CountText, "");
    SetText(NameText, "");
    ClickEvent.RemoveAllListeners();
    RemoveListener();
}

// ---- pieces ----

void PieceCard::SetCountText(std::int32_t value) {
    // Zero and negative amounts hide the text, and the old string is left in it unseen.
    ShowObject(CountText, value > 0);
    if (value > 0) SetText(CountText, "x" + std::to_string(value));
}

// Draws the shared parts of a piece card; the card kinds differ in the path PiecePicturePath
// returns. A LocalizedText gets the text id and resolves it itself, while a plain Text needs the
// finished string.
void PieceCard::Fill(const GameData::JsonObject::Item& item, std::int32_t count) {
    DestroyGameObject(_thumbnail);
    InstantiateBundleObject(Ref(ThumbnailPanel), _thumbnail, "ui_image", PiecePicturePath(item));
    if (Engine::SceneObject* o = Ref(NameText)) {
        if (auto* lt = o->GetComponent<LocalizedText>())
            lt->SetText(item.NameTextID());
        else if (auto* t = o->GetComponent<Engine::Text>()) t->text = CardEnv::Of(*this).Text(item.NameTextID());
    }
    SetCountText(count);
}


// Reads item and amount from an inventory entity once. If the entity or the item record is
// missing, the card keeps what it showed; a missing count shows as 0 and hides the text.
void PieceCard::FillFromEntity(std::int32_t eid) {
    _eid = eid;
    WorldEntity* e = CardEnv::Of(*this).Entity(eid);
    if (!e || !e->hasWorldInvenItemID()) return;
    if (const auto* item = ItemOf(*this, e->worldInvenItemID().Value))
        Fill(*item, e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : 0);
}

// Both the category and the ITM part are required, since either could be present without the
// other. Anything else leaves the card unchanged.
void PieceCard::FillFromValu(const ZR::Types::Valu::ValuObj& valuObj) {
    if (valuObj.category != "ITM" || !valuObj.ITM) return;
    if (const auto* item = ItemOf(*this, valuObj.ITM->itemID)) Fill(*item, valuObj.ITM->count);
}

void FamilyPieceCard::Init(std::int32_t eid) { FillFromEntity(eid); }
void FamilyPieceCard::Init(const ZR::Types::Valu::ValuObj& valuObj) { FillFromValu(valuObj); }
std::string FamilyPieceCard::PiecePicturePath(const GameData::JsonObject::Item& item) const { return "FamilyPieceIcons/" + item.fpFamilyID; }

void RegionPieceCard::Init(std::int32_t eid) { FillFromEntity(eid); }
void RegionPieceCard::Init(const ZR::Types::Valu::ValuObj& valuObj) { FillFromValu(valuObj); }

std::string RegionPieceCard::PiecePicturePath(const GameData::JsonObject::Item& item) const { return "RegionPieceIcons/" + item.rpRegionID; }

// ---- simple cards ----

namespace {
// Hides the amount at zero or below. The value is 64 bits wide because currency amounts pass
// through here as well as item counts.
void ShowAmount(const ValuCard& card, Engine::SceneObject* amount, std::int64_t value) {
    (void)card;
    if (!amount) return;
    amount->SetActive(value > 0);
    if (value > 0)
        if (auto* t = amount->GetComponent<Engine::Text>()) t->text = Utilities::ZRInteger::FormattedStr(value);
}
// Prefers the LocalizedText, which takes the id, and otherwise writes the resolved string into a
// plain Text.
void ShowName(Engine::SceneObject* nameObject, const std::string& textID) {
    if (!nameObject) return;
    if (auto* lt = nameObject->GetComponent<LocalizedText>())
        lt->SetText(textID);
    else if (auto* t = nameObject->GetComponent<Engine::Text>()) t->text = CardEnv::Of(nameObject).Text(textID);
}
}  // namespace

// Handles currency and items; any other category leaves the card as it was.
void CurrencyCard::SetValuObj(const ZR::Types::Valu::ValuObj& valuObj) {
    Engine::SceneObject* panel = Ref(thumbnailPanel);
    if (valuObj.category == "CRN" && valuObj.CRN) {
        // The picture's handle is local to this call, so the next call can't destroy it by name
        // and empties the whole panel instead. Nothing else may be kept under that panel.
        if (panel) Asset::GameObjectEx::DestroyAllChildren(*panel);
        CreatedObject icon;
        InstantiateBundleObject(panel, icon, "ui_image", "ValuIcons/" + valuObj.CRN->type);
        ShowName(Ref(nameText), valuObj.CRN->GetNameTextID());
        ShowAmount(*this, Ref(amountText), valuObj.CRN->amount);
    } else if (valuObj.category == "ITM" && valuObj.ITM) {
        if (panel) Asset::GameObjectEx::DestroyAllChildren(*panel);
        CreatedObject icon;
        InstantiateGameObject(panel, icon, "UIImage/ValuIcons/" + valuObj.ITM->itemID);
        if (Engine::SceneObject* o = icon.get())
            if (auto* rt = o->GetComponent<Engine::RectTransform>()) {
                // Pivot and both anchors move to the centre before the position is zeroed, so the
                // picture is placed by its middle rather than by a corner.
                rt->pivot = rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
                o->SetLocalPosition({0, 0, 0});
            }
        if (const auto* item = ItemOf(*this, valuObj.ITM->itemID)) ShowName(Ref(nameText), item->NameTextID());
        ShowAmount(*this, Ref(amountText), valuObj.ITM->count);
    }
}

// Shows the plain number without the digit formatting ShowAmount applies, and hides the text at
// zero or below.
void HeroXPCard::SetCard(std::int32_t count) {
    Engine::SceneObject* amount = Ref(amountText);
    if (!amount) return;
    amount->SetActive(count > 0);
    if (count > 0)
        if (auto* t = amount->GetComponent<Engine::Text>()) t->text = std::to_string(count);
}

// Follows the same steps as CurrencyCard, with item pictures from the inventory folder and an
// extra line for the item's subcategory.
void InventoryCard::SetValuItem(const ZR::Types::Valu::ValuObj& valuObj) {
    Engine::SceneObject* panel = Ref(thumbnailPanel);
    Engine::SceneObject* subCat = Ref(subCatText);
    if (valuObj.category == "CRN" && valuObj.CRN) {
        if (panel) Asset::GameObjectEx::DestroyAllChildren(*panel);
        CreatedObject icon;
        InstantiateBundleObject(panel, icon, "ui_image", "ValuIcons/" + valuObj.CRN->type);
        // Gives the rectangle the sprite's own width and height. Without an image, a sprite or a
        // rectangle the prefab's size stays.
        if (Engine::SceneObject* o = icon.get())
            if (auto* img = o->GetComponent<Engine::Image>(); img && img->sprite)
                if (auto* rt = o->GetComponent<Engine::RectTransform>()) rt->sizeDelta = {img->sprite->width, img->sprite->height};
        ShowName(Ref(nameText), valuObj.CRN->GetNameTextID());
        ShowAmount(*this, Ref(amountText), valuObj.CRN->amount);
        // Currency has no subcategory, so the line is hidden in case the card showed an item
        // before.
        if (subCat) subCat->SetActive(false);
    } else if (valuObj.category == "ITM" && valuObj.ITM) {
        if (panel) Asset::GameObjectEx::DestroyAllChildren(*panel);
        CreatedObject icon;
        InstantiateGameObject(panel, icon, "UIImage/InventoryIcons/" + valuObj.ITM->itemID);
        const auto* item = ItemOf(*this, valuObj.ITM->itemID);
        if (item) ShowName(Ref(nameText), item->NameTextID());
        ShowAmount(*this, Ref(amountText), valuObj.ITM->count);
        if (subCat) {
            // An unknown item and one without a subcategory both give an empty id, which hides the
            // line instead of leaving the previous item's text.
            const std::string catTextID = item ? item->SubCatTextID() : std::string();
            subCat->SetActive(!catTextID.empty());
            if (!catTextID.empty()) ShowName(subCat, catTextID);
        }
    }
}

}  // namespace UI
