/*
 * Drives the unit collection book: a scrolled grid with one card for each UnitTree row of rarity
 * 0, a view of one family's tree slots, and a popup with one unit's details and its reward claim.
 * A press on a grid card hands its row to the bridge, from which the family view takes its row
 * when it opens; a press on a filled slot there pushes the popup, whose close callback renews the
 * family view's dots. Dots and claim buttons read the World again whenever they are set, so no
 * copy of the reward state has to be kept in step. The grid must be initialized before it is
 * shown, because that builds the thumbnails which scrolling then moves from card to card.
 */
#include "game/ui/library/UnitCollectBook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <fmt/format.h>

#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/AssetService.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/world/LibraryCalls.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI::CollectBook {

namespace GD = GameData::JsonObject;
using VillageLibrary::LibraryEnv;

namespace {

// Tried when a unit has no game-data row, no thumbnail path, or a path whose prefab does not load,
// so that grid cards and the family portrait still have a picture.
constexpr const char* kUnitThumbnailFallback = "UnitThumbnails/knight_a";

// The services are looked up from the scene object on each call and not stored. The result can be
// null, and the helpers below turn that into null data or a plain false.
World::WorldFacade* Facade(const Engine::SceneObject* at) { return LibraryEnv::Of(at).world; }

const GD::IGameData* Data(const Engine::SceneObject* at) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr ? f->GameData() : nullptr;
}

// Callers must test the result: without a World or game data it is null, just as when the lookup
// finds no unit.
const GD::Unit* UnitRow(const Engine::SceneObject* at, const std::string& unitID) {
    const GD::IGameData* d = Data(at);
    return d != nullptr ? d->Get<GD::Unit>(unitID) : nullptr;
}

void Sound(const Engine::SceneObject* at, const std::string& id) {
    if (const auto& play = LibraryEnv::Of(at).playSound) play(id);
}

// Null stands for both no asset service and a prefab that did not load, so each caller checks the
// result before using it.
Engine::SceneObject* InstantiateUI(const Engine::SceneObject* at, const std::string& subPath,
                                   Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = LibraryEnv::Of(at).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
    return prefab ? &prefab->CreateInst(parent, false) : nullptr;
}

// An empty path skips the first load and goes straight to the fallback. With no fallback given, a
// failed load ends in null.
Engine::SceneObject* InstantiatePath(const Engine::SceneObject* at, const std::string& path,
                                     Engine::SceneObject& parent, const std::string& fallback = {}) {
    Meta::IEngineAssetService* assets = LibraryEnv::Of(at).assets;
    if (assets == nullptr) return nullptr;
    auto prefab = path.empty() ? std::nullopt : assets->LoadAssetPrefab(path);
    if (!prefab && !fallback.empty()) prefab = assets->LoadAssetPrefab(fallback);
    return prefab ? &prefab->CreateInst(parent, false) : nullptr;
}

// Takes the caller's pointer by reference and leaves it null, so a second call on the same member
// does nothing. Destruction goes through the parent, which holds the child.
void DestroyObject(Engine::SceneObject*& o) {
    if (o != nullptr)
        if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
    o = nullptr;
}

// LocalizedText wins when the object has one; otherwise the plain Text shows the id exactly as it
// was passed.
void SetTextID(Engine::SceneObject* o, const std::string& textID) {
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<UI::LocalizedText>()) {
        lt->SetText(textID);
    } else if (auto* t = o->GetComponent<Engine::Text>()) {
        t->text = textID;
    }
}

// For text that is already final, such as a formatted amount: it goes to the Text component and
// bypasses LocalizedText.
void SetPlain(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// Depth-first, and the root itself is not tested. A child's whole subtree is searched before its
// next sibling, so with children A and X, where A also holds an X, the X inside A is the one
// returned.
Engine::SceneObject* FindBelow(Engine::SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// Moves an object under a parent, shown at the parent's origin.
void PlaceUnder(Engine::SceneObject& o, Engine::SceneObject& parent) {
    o.SetParent(parent, false);
    o.SetLocalPosition({0, 0, 0});
    if (auto* r = o.GetComponent<Engine::RectTransform>()) r->anchoredPosition = {0, 0};
    o.SetActive(true);
}

}  // namespace

// The strings must match the slotNo text of the UnitTree rows, because ShowUnitTree finds a slot's
// row by this name: the slot of RARITY_4_B takes the row whose slotNo is "RARITY_4_B".
const char* SlotName(EUnitTreeSlotRarityType slot) {
    switch (slot) {
        case EUnitTreeSlotRarityType::NONE: return "NONE";
        case EUnitTreeSlotRarityType::RARITY_0: return "RARITY_0";
        case EUnitTreeSlotRarityType::RARITY_1: return "RARITY_1";
        case EUnitTreeSlotRarityType::RARITY_2: return "RARITY_2";
        case EUnitTreeSlotRarityType::RARITY_3: return "RARITY_3";
        case EUnitTreeSlotRarityType::RARITY_4_A: return "RARITY_4_A";
        case EUnitTreeSlotRarityType::RARITY_5_A: return "RARITY_5_A";
        case EUnitTreeSlotRarityType::RARITY_6_A: return "RARITY_6_A";
        case EUnitTreeSlotRarityType::RARITY_7_A: return "RARITY_7_A";
        case EUnitTreeSlotRarityType::RARITY_4_B: return "RARITY_4_B";
        case EUnitTreeSlotRarityType::RARITY_5_B: return "RARITY_5_B";
        case EUnitTreeSlotRarityType::RARITY_6_B: return "RARITY_6_B";
        case EUnitTreeSlotRarityType::RARITY_7_B: return "RARITY_7_B";
        case EUnitTreeSlotRarityType::RARITY_4_C: return "RARITY_4_C";
        case EUnitTreeSlotRarityType::RARITY_5_C: return "RARITY_5_C";
        case EUnitTreeSlotRarityType::RARITY_6_C: return "RARITY_6_C";
        case EUnitTreeSlotRarityType::RARITY_7_C: return "RARITY_7_C";
    }
    // Reached by a value that has no enumerator, which the cast from a list index in
    // UICollectBookUnitTree::Initialize can produce.
    return "NONE";
}

// True only between obtaining the unit and taking its reward. Not obtained, already taken and no
// World all give false.
bool IsUnitRewardWaiting(const Engine::SceneObject* at, const std::string& unitID) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr && World::IsColBookUnitObtained(*f, unitID) && !World::IsColBookUnitRewardTaken(*f, unitID);
}

// Walks the whole UnitTree table and stops at the first waiting unit of the family. The grid calls
// this for each slot it fills, so the cost grows with the table and the number of cards filled.
bool IsFamilyRewardWaiting(const Engine::SceneObject* at, const std::string& family) {
    const GD::IGameData* d = Data(at);
    if (d == nullptr) return false;
    for (const GD::UnitTree* row : d->GetList<GD::UnitTree>())
        if (row->family == family && IsUnitRewardWaiting(at, row->unitID)) return true;
    return false;
}

// ---- the unit card and its slot ----

void UICollectBookUnitCard::Initialize(const GD::UnitTree* row, std::function<void(UICollectBookUnitCard&)> onClick,
                                       std::function<void(Engine::SceneObject&)> returnThumbnail) {
    row_ = row;
    onClick_ = std::move(onClick);
    returnThumbnail_ = std::move(returnThumbnail);
    // The button is bound once even if Initialize runs again, or one press would call the handler
    // several times. The listener reads onClick_ at press time, so a later Initialize can still
    // change the callback.
    if (!bound_ && gameObject() != nullptr) {
        bound_ = true;
        if (auto* b = m_kButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnClickUnitCard(); });
    }
}

// Gives a pooled card another row and thumbnail. The callbacks from Initialize stay as they are.
void UICollectBookUnitCard::Reset(const GD::UnitTree* row, Engine::SceneObject* thumbnail) {
    row_ = row;
    UpdateThumbnail(thumbnail);
}

void UICollectBookUnitCard::UpdateThumbnail(Engine::SceneObject* thumbnail) {
    // The old thumbnail goes back before the new one is stored; otherwise it would stay on the
    // panel with nothing left pointing to it. Passing the same thumbnail again also works: it is
    // hidden and sent home, then placed and shown once more.
    if (thumbnail_ != nullptr && returnThumbnail_) returnThumbnail_(*thumbnail_);
    thumbnail_ = thumbnail;
    Engine::SceneObject* panel = gameObject() != nullptr ? m_kThumbnailPanel.Resolve(*gameObject()) : nullptr;
    // Without a panel the thumbnail is still remembered, so a later Clear returns it, but it is
    // neither moved nor shown.
    if (thumbnail_ == nullptr || panel == nullptr) return;
    // Centred on the panel: the position is set right after the move, so a kept world position
    // would not last, and a local position of (1, 1, 1) would only set it a unit off centre.
    PlaceUnder(*thumbnail_, *panel);
}

// Run when the card goes back to the pool, so that another card can take the thumbnail. Nulling
// the pointer matters: a second return could pull the thumbnail off the card that holds it by
// then.
void UICollectBookUnitCard::Clear() {
    if (thumbnail_ != nullptr && returnThumbnail_) returnThumbnail_(*thumbnail_);
    thumbnail_ = nullptr;
}

void UICollectBookUnitCard::OnClickUnitCard() {
    // Passes the card and not a row, so the handler reads the row the card shows now, which
    // changes as the card is reused.
    if (onClick_) onClick_(*this);
}

void UICollectBookUnitCardSlot::SetUnitCard(UICollectBookUnitCard& card) {
    card_ = &card;
    Engine::SceneObject* slot = m_kCardSlotTransform.Resolve(*gameObject());
    // With no card transform authored, the slot's own object holds the card.
    if (slot == nullptr) slot = gameObject();
    card.gameObject()->SetParent(*slot, true);
    card.gameObject()->SetAsFirstSibling();
    // Set after the move under the slot, so the card's size follows from the slot's scale alone: a
    // slot scaled to 0.5 shows its card at half size.
    if (auto* r = card.gameObject()->GetComponent<Engine::RectTransform>()) r->localScale = {1, 1};
}

void UICollectBookUnitCardSlot::SetSlotScale(float value) {
    if (auto* r = gameObject()->GetComponent<Engine::RectTransform>()) r->localScale = {value, value};
}

// The dot speaks for the whole family although the card shows a single row, so a reward waiting on
// a higher rarity lights it too. It is renewed when ShowCard fills the slot, not every frame.
void UICollectBookUnitCardSlot::SetBadge() {
    Engine::SceneObject* dot = m_kBadge.Resolve(*gameObject());
    if (dot == nullptr) return;
    dot->SetActive(card_ != nullptr && card_->UnitTreeInfo() != nullptr &&
                   IsFamilyRewardWaiting(gameObject(), card_->UnitTreeInfo()->family));
}

// The dot's own active flag is the state, so there is no second flag to keep in step. A slot
// without a dot reads as off.
bool UICollectBookUnitCardSlot::IsBadgeOn() const {
    Engine::SceneObject* dot = m_kBadge.Resolve(*gameObject());
    return dot != nullptr && dot->activeSelf();
}

// ---- the unit grid ----

UICollectBookUnitCardSlotGrid::UICollectBookUnitCardSlotGrid(const UICollectBookUnitCardSlotGrid& o)
    : Engine::Behaviour(o), Viewport(o.Viewport), ScrollRect(o.ScrollRect), Layout(o.Layout), ItemCardSlotScale(o.ItemCardSlotScale) {}

void UICollectBookUnitCardSlotGrid::Initialize(std::vector<const GD::UnitTree*> rows, std::function<void(UICollectBookUnitCard&)> onClick) {
    rows_ = std::move(rows);
    onClick_ = std::move(onClick);
    // The thumbnails, one per entry, wait below the scroll view when no card holds them.
    Engine::SceneObject* scroll = ScrollRect.Resolve(*gameObject());
    // Outside the scrolled content, so waiting thumbnails are not part of what scrolls. Without a
    // scroll view that has a parent, the grid's own object is used.
    Engine::SceneObject& under = scroll != nullptr && scroll->parent() != nullptr ? *scroll->parent() : *gameObject();
    thumbnailParent_ = &under.AddChild(std::make_unique<Engine::SceneObject>("UnitThumnails"));
    thumbnailParent_->AddComponent<Engine::RectTransform>();
    for (const GD::UnitTree* row : rows_) {
        const GD::Unit* unit = UnitRow(gameObject(), row->unitID);
        Engine::SceneObject* thumb = InstantiatePath(gameObject(), unit != nullptr ? unit->thumbnailPrefabPath : "",
                                                     *thumbnailParent_, kUnitThumbnailFallback);
        if (thumb != nullptr) thumb->SetActive(false);
        // Pushed even when null: thumbnails_[i] must belong to rows_[i], because ShowCard uses one
        // index for both. Since this list is only appended to, the match relies on Initialize
        // running once per grid.
        thumbnails_.push_back(thumb);
    }
    // All taken before any goes back, or the pool would hand out the same slot each time.
    std::vector<UICollectBookUnitCardSlot*> made;
    for (int i = 0; i < kSlotsAhead; ++i) {
        UICollectBookUnitCardSlot* slot = GetCardSlot();
        // Stops at the first failure, since the next round would try to load the same templates.
        if (slot == nullptr) break;
        made.push_back(slot);
    }
    for (UICollectBookUnitCardSlot* slot : made) ReturnCardSlot(*slot);
}

// Hands out the slot returned last, or builds a new one with its card. A pooled slot keeps its
// card, scale and callbacks and only has to be shown again. Null means a template did not load or
// lacks its component, which the caller must allow for.
UICollectBookUnitCardSlot* UICollectBookUnitCardSlotGrid::GetCardSlot() {
    if (!pool_.empty()) {
        UICollectBookUnitCardSlot* slot = pool_.back();
        pool_.pop_back();
        slot->gameObject()->SetActive(true);
        return slot;
    }
    Engine::SceneObject* slotObject = InstantiateUI(gameObject(), UICollectBookUnitCardSlot::kTemplate, *gameObject());
    auto* slot = slotObject != nullptr ? slotObject->GetComponent<UICollectBookUnitCardSlot>() : nullptr;
    if (slot == nullptr) return nullptr;
    slot->SetSlotScale(ItemCardSlotScale);
    Engine::SceneObject* cardObject = InstantiateUI(gameObject(), UICollectBookUnitCard::kTemplate, *gameObject());
    auto* card = cardObject != nullptr ? cardObject->GetComponent<UICollectBookUnitCard>() : nullptr;
    if (card == nullptr) return nullptr;
    // The card's callback keeps this pointer and not the grid, so thumbnailParent_ must be set
    // before the first slot is built. That is why Initialize creates the parent object before it
    // fills the pool.
    Engine::SceneObject* parent = thumbnailParent_;
    // The first row is only a starting value: ShowCard gives the card its real row before it is
    // seen.
    card->Initialize(rows_.empty() ? nullptr : rows_.front(), onClick_, [parent](Engine::SceneObject& thumb) {
        thumb.SetActive(false);
        if (parent != nullptr) thumb.SetParent(*parent, false);
    });
    slot->SetUnitCard(*card);
    // Counts slots completed with a card; taking one from the pool does not change it.
    ++made_;
    return slot;
}

// The thumbnail is released first, since a hidden slot that still held it would keep it from the
// next card showing that row. A slot must be returned only once, or two later calls to GetCardSlot
// would hand out the same object.
void UICollectBookUnitCardSlotGrid::ReturnCardSlot(UICollectBookUnitCardSlot& slot) {
    if (UICollectBookUnitCard* card = slot.GetUnitCard()) card->Clear();
    slot.gameObject()->SetActive(false);
    pool_.push_back(&slot);
}

void UICollectBookUnitCardSlotGrid::UpdateContentSize() {
    auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    if (self == nullptr) return;
    // Measured before the size is computed, because the column count used below comes from the
    // window.
    window_.Measure(*gameObject(), Viewport, Layout);
    // Anchors and pivot at the top centre make the content grow downwards, and an anchored
    // position of zero then means scrolled to the top. As the anchors coincide, sizeDelta is the
    // full size and not an offset from the parent.
    self->anchorMin = self->anchorMax = self->pivot = {0.5f, 1.0f};
    self->sizeDelta = VillageLibrary::Rules::ContentSize(Layout, window_.Columns(), static_cast<std::int32_t>(rows_.size()));
}

// Slots leave the window through ReturnCardSlot, so their thumbnails go home and the slots can be
// reused.
void UICollectBookUnitCardSlotGrid::ClearViewingCards() {
    window_.Clear([this](UICollectBookUnitCardSlot& slot) { ReturnCardSlot(slot); });
}

// Starts over from the top. The window is emptied before it is filled, so each visible slot passes
// through ShowCard again and its dot is read anew, even if the same entries were on screen before.
void UICollectBookUnitCardSlotGrid::ShowUnits() {
    auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    if (self != nullptr) self->anchoredPosition = {0, 0};
    gameObject()->SetLocalPosition({0, 0, 0});
    ClearViewingCards();
    UpdateContentSize();
    UpdateContent();
}

// The index must lie within rows_, and so within thumbnails_ too; it is not checked here. The dot
// comes last because it depends on the row that Reset has just given the card.
void UICollectBookUnitCardSlotGrid::ShowCard(UICollectBookUnitCardSlot& slot, std::int32_t index) {
    if (UICollectBookUnitCard* card = slot.GetUnitCard()) {
        card->Reset(rows_[static_cast<std::size_t>(index)], thumbnails_[static_cast<std::size_t>(index)]);
        card->gameObject()->SetActive(true);
    }
    slot.gameObject()->SetLocalPosition({0, 0, 0});
    slot.SetBadge();
}

// The window decides which entries are in view; the grid supplies the three steps it needs: take a
// slot, give one back, and fill one for an entry.
void UICollectBookUnitCardSlotGrid::UpdateContent() {
    window_.Update(
        *gameObject(), Viewport, Layout, static_cast<std::int32_t>(rows_.size()), [this] { return GetCardSlot(); },
        [this](UICollectBookUnitCardSlot& slot) { ReturnCardSlot(slot); },
        [this](UICollectBookUnitCardSlot& slot, std::int32_t i) { ShowCard(slot, i); });
}

void UICollectBookUnitCardSlotGrid::LateUpdate() {
    // Runs in LateUpdate so that scrolling done in this frame's Update is already seen. Before
    // Initialize, or with no entries, there is nothing to place and the window is not asked.
    if (!rows_.empty() && window_.Moved(*gameObject())) UpdateContent();
}

// ---- the unit view ----

void UICollectBookUnit::Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) {
    UICollectBook::Initialize(ownObject, bridge);
    // Rows of rarity 0 stand for their families in the grid; the other rarities are reached
    // through the family view.
    std::vector<const GD::UnitTree*> bases;
    if (const GD::IGameData* d = Data(Object()))
        for (const GD::UnitTree* row : d->GetList<GD::UnitTree>())
            if (row->Rarity == 0) bases.push_back(row);
    grid_ = ownObject.GetComponentInChildren<UICollectBookUnitCardSlotGrid>(true);
    // The rows are moved into the grid, so bases must not be used afterwards. Without any base row
    // the grid is left uninitialized and shows no cards.
    if (grid_ != nullptr && !bases.empty()) grid_->Initialize(std::move(bases), [this](UICollectBookUnitCard& card) { OnClickUnitCard(card); });
}

void UICollectBookUnit::OpenContent() {
    UICollectBook::OpenContent();
    ShowUnitRarityTree();
}

void UICollectBookUnit::ShowUnitRarityTree() {
    if (grid_ != nullptr) grid_->ShowUnits();
}

void UICollectBookUnit::OnClickUnitCard(UICollectBookUnitCard& card) {
    // The family view does not get the row directly: its ShowUnitTree asks the bridge for
    // UnitTreeInfo().
    if (bridge_ != nullptr) bridge_->ExecuteOpenUnitTreeCollectBook(card.UnitTreeInfo());
    Sound(Object(), "UI_CHARACTER_POPUP");
}

// ---- the family view ----

void UICollectBookUnitTree::Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) {
    UICollectBook::Initialize(ownObject, bridge);
    synopsis_.Initialize(ownObject);
    portraitPanel_ = FindBelow(ownObject, "PortraitSlot");
    objects_ = ownObject.GetComponent<UICollectBookUnitTreeSlotObjects>();
    if (objects_ == nullptr) return;
    for (std::size_t i = 0; i < objects_->m_listUnitTreeSlots.size(); ++i) {
        TreeSlot slot;
        // The position in the authored list is the enum value, so the list must follow the order
        // of EUnitTreeSlotRarityType. An entry that does not resolve is skipped without shifting
        // the ones after it.
        slot.type = static_cast<EUnitTreeSlotRarityType>(i);
        slot.object = objects_->m_listUnitTreeSlots[i].Resolve(ownObject);
        if (slot.object == nullptr) continue;
        slot.cardPanel = FindBelow(*slot.object, "CardPanel");
        slot.badge = FindBelow(*slot.object, "BadgeDot");
        const auto index = static_cast<std::int32_t>(i);
        // The slot's touch lies over its card, which takes no press of its own here.
        Engine::SceneObject* touch = slot.object->Find("Touch");
        // The slot's own button is used only when there is no "Touch" child. A "Touch" without a
        // button leaves the slot without a press.
        auto* button = touch != nullptr ? touch->GetComponent<Engine::Button>() : slot.object->GetComponent<Engine::Button>();
        if (button != nullptr)
            button->onClick.AddListener([this, index] {
                // The listener keeps the index and looks up the row at press time, because each
                // family opened puts other rows in the same slots. A slot with no row ignores the
                // press.
                auto it = slots_.find(index);
                if (it != slots_.end() && it->second.row != nullptr) OnClickUnitTreeCard(it->second.row);
            });
        slots_[index] = slot;
    }
    // The authored scroll position is kept here so that ShowUnitTree can go back to it for each
    // family.
    if (auto* content = objects_->m_kScrollContentTransform.ResolveComponent<Engine::RectTransform>(ownObject))
        restAnchored_ = content->anchoredPosition;
}

void UICollectBookUnitTree::OpenContent() {
    UICollectBook::OpenContent();
    ShowUnitTree();
}

void UICollectBookUnitTree::ShowUnitTree() {
    const GD::UnitTree* row = bridge_ != nullptr ? bridge_->UnitTreeInfo() : nullptr;
    const GD::Unit* unit = row != nullptr ? UnitRow(Object(), row->unitID) : nullptr;
    // Leaves before anything is changed, so without a row or its unit the view keeps what it
    // showed.
    if (row == nullptr || unit == nullptr || object_ == nullptr) return;
    family_ = row->family;
    if (objects_ != nullptr) {
        if (auto* content = objects_->m_kScrollContentTransform.ResolveComponent<Engine::RectTransform>(*object_))
            content->anchoredPosition = restAnchored_;
        SetTextID(objects_->m_kUnitNameText.Resolve(*object_), unit->FamilyNameTextID());
    }
    synopsis_.ShowSummary(family_);
    // The view can be opened for one family after another, so the previous portrait goes before
    // the new one is made.
    DestroyObject(portrait_);
    if (portraitPanel_ != nullptr)
        portrait_ = InstantiatePath(Object(), unit->thumbnailPrefabPath, *portraitPanel_, kUnitThumbnailFallback);
    // The family's rows by slot name; a repeated name keeps its first row.
    std::map<std::string, const GD::UnitTree*> bySlot;
    if (const GD::IGameData* d = Data(Object()))
        for (const GD::UnitTree* r : d->GetList<GD::UnitTree>())
            if (r->family == family_) bySlot.emplace(r->slotNo, r);
    // Visits every slot, including those the family does not fill. With rows for RARITY_0 to
    // RARITY_3 only, the other slots get null, which removes the cards of the family shown before.
    for (auto& [index, slot] : slots_) {
        auto it = bySlot.find(SlotName(slot.type));
        ShowCard(slot, it != bySlot.end() ? it->second : nullptr);
    }
}

void UICollectBookUnitTree::ShowCard(TreeSlot& slot, const GD::UnitTree* row) {
    // Set even when null, because the press listener reads it: an emptied slot must not open the
    // unit it held earlier.
    slot.row = row;
    DestroyObject(slot.card);
    const GD::Unit* unit = row != nullptr ? UnitRow(Object(), row->unitID) : nullptr;
    // A slot the family has no unit for stays empty.
    if (unit != nullptr && slot.cardPanel != nullptr) {
        slot.card = InstantiateUI(Object(), "UnitCard/UnitCard", *slot.cardPanel);
        if (auto* card = slot.card != nullptr ? slot.card->GetComponent<UI::UnitCard::UnitCard>() : nullptr) card->SetUnitData(unit);
    }
    // Here the dot stands for this one unit, unlike the grid's dot, which covers the family. It
    // needs only the tree row, so it is set even if the unit has no data for a card.
    if (slot.badge != nullptr) slot.badge->SetActive(row != nullptr && IsUnitRewardWaiting(Object(), row->unitID));
}

// Called when the detail popup closes, as a claim there can put out a dot. The cards do not depend
// on the reward and are left alone.
void UICollectBookUnitTree::UpdateBadgeVisible() {
    for (auto& [index, slot] : slots_)
        if (slot.badge != nullptr)
            slot.badge->SetActive(slot.row != nullptr && IsUnitRewardWaiting(Object(), slot.row->unitID));
}

void UICollectBookUnitTree::CloseContent() {
    UICollectBook::CloseContent();
    // Only the cards and the portrait are destroyed. The slots keep their objects and listeners,
    // so the next OpenContent can fill them again.
    for (auto& [index, slot] : slots_) DestroyObject(slot.card);
    DestroyObject(portrait_);
}

void UICollectBookUnitTree::Destroy() {
    synopsis_.Destroy();
    slots_.clear();
    UICollectBook::Destroy();
}

void UICollectBookUnitTree::OnClickUnitTreeCard(const GD::UnitTree* row) {
    UIBattle* hub = UIBattle::Of(Object());
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(kDetailPopup) : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<UICollectBookUnitCardDetailInfoPopup>() : nullptr;
    // The callback holds this view, so the view must outlive the popup it opened.
    if (popup != nullptr) popup->Initialize(row, [this] { UpdateBadgeVisible(); });
}

// ---- the unit detail popup ----

UICollectBookUnitCardDetailInfoPopup::UICollectBookUnitCardDetailInfoPopup(
    const UICollectBookUnitCardDetailInfoPopup& o)
    : UI::ModalUI(o),
      m_kAcquiredButton(o.m_kAcquiredButton),
      m_kUnacquiredButton(o.m_kUnacquiredButton),
      m_kAlreadyAcquiredButton(o.m_kAlreadyAcquiredButton),
      m_kCardSlotPanel(o.m_kCardSlotPanel),
      m_kUnitSpecialtyIcon(o.m_kUnitSpecialtyIcon),
      m_kSpecailtyText(o.m_kSpecailtyText),
      m_kRegionIconPanel(o.m_kRegionIconPanel),
      m_kRegionText(o.m_kRegionText),
      m_kActiveSkillIconPanel(o.m_kActiveSkillIconPanel),
      m_kActiveSkillText(o.m_kActiveSkillText),
      m_kRewardAmount(o.m_kRewardAmount),
      m_kCloseButton(o.m_kCloseButton),
      m_kNameText(o.m_kNameText),
      m_kToolTipBackground(o.m_kToolTipBackground),
      m_kToolTip(o.m_kToolTip),
      m_kStatDetailButton(o.m_kStatDetailButton),
      m_listPassiveSkillIcons(o.m_listPassiveSkillIcons),
      m_listStatRows(o.m_listStatRows) {}

// The copy constructor does not copy alive_, so the token is not shared between popups. It ends
// with its popup, which is how a late reply in OnClickRewardButton knows that the popup is gone.
UICollectBookUnitCardDetailInfoPopup::~UICollectBookUnitCardDetailInfoPopup() = default;

void UICollectBookUnitCardDetailInfoPopup::Bind() {
    // Listeners add up, so binding again on a second Initialize would make one press act twice.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject& self = *gameObject();
    if (auto* b = m_kAcquiredButton.ResolveComponent<Engine::Button>(self)) b->onClick.AddListener([this] { OnClickRewardButton(); });
    if (auto* b = m_kCloseButton.ResolveComponent<Engine::Button>(self)) b->onClick.AddListener([this] { OnClickCloseButton(); });
    if (auto* b = m_kStatDetailButton.ResolveComponent<Engine::Button>(self)) b->onClick.AddListener([this] { OnClickStatDetailButton(); });
    // A passive skill row's first button opens its tooltip; the background behind the tooltip
    // closes it.
    for (std::size_t i = 0; i < m_listPassiveSkillIcons.size(); ++i) {
        Engine::SceneObject* row = m_listPassiveSkillIcons[i].Resolve(self);
        auto* b = row != nullptr ? row->GetComponentInChildren<Engine::Button>(true) : nullptr;
        if (b == nullptr) continue;
        // Leaves the tooltip as the only action of this button, whatever was bound to it before.
        b->onClick.RemoveAllListeners();
        // Keeps the row's index and not a skill id, since passiveIDs_ is filled only later, by
        // SetPassiveSkills.
        b->onClick.AddListener([this, i] { OnClickPassiveSkillRow(i); });
    }
    if (Engine::SceneObject* bg = m_kToolTipBackground.Resolve(self)) {
        if (auto* b = bg->GetComponentInChildren<Engine::Button>(true)) b->onClick.AddListener([this] { OnClickTooltipBackground(); });
        bg->SetActive(false);
    }
    if (Engine::SceneObject* tip = m_kToolTip.Resolve(self)) tip->SetActive(false);
    // The region, specialty and skill icons open the hero's base information: the first button
    // beside each icon panel (one button serves panels that share a parent).
    std::vector<Engine::Button*> bound;
    for (const Engine::ObjectRef* ref : {&m_kRegionIconPanel, &m_kSpecailtyText, &m_kActiveSkillIconPanel}) {
        Engine::SceneObject* panel = ref->Resolve(self);
        Engine::SceneObject* parent = panel != nullptr ? panel->parent() : nullptr;
        if (parent == nullptr) continue;
        Engine::Button* button = nullptr;
        // Looks at the direct children of the parent only. If none has a button, the last
        // assignment leaves the pointer null and the check below skips this panel.
        for (const auto& child : parent->children())
            if ((button = child->GetComponent<Engine::Button>()) != nullptr) break;
        // If two of the panels share a parent, both find the same button. Binding it twice would
        // push two popups for one press.
        if (button == nullptr || std::find(bound.begin(), bound.end(), button) != bound.end()) continue;
        bound.push_back(button);
        button->onClick.AddListener([this] { OnClickBaseInfoIcon(); });
    }
}

void UICollectBookUnitCardDetailInfoPopup::OnClickBaseInfoIcon() {
    UIBattle* hub = UIBattle::Of(*this);
    if (unit_ == nullptr || hub == nullptr) return;
    Engine::SceneObject* modal = hub->PushModal(kBaseInfoPopup);
    if (auto* info = modal != nullptr ? modal->GetComponent<UI::IUnitBaseInfoPopup>() : nullptr) info->SetUnitByData(*unit_);
}

void UICollectBookUnitCardDetailInfoPopup::OnClickStatDetailButton() {
    UIBattle* hub = UIBattle::Of(*this);
    if (unit_ == nullptr || hub == nullptr) return;
    Engine::SceneObject* modal = hub->PushModal(kStatDetailPopup);
    // Passes on the stats that SetStats stored, so both popups show figures from the same reading.
    if (auto* detail = modal != nullptr ? modal->GetComponent<UI::IUnitStatDetailPopup>() : nullptr) detail->InitByRecord(stats_);
}

void UICollectBookUnitCardDetailInfoPopup::OnClickPassiveSkillRow(std::size_t index) {
    // A row past the unit's skills has no id: with two ids, a press on index 2 does nothing.
    if (index < passiveIDs_.size()) OpenPassiveSkillTooltip(passiveIDs_[index], {0.5f, 0.5f}, {0, 0, 0});
}

void UICollectBookUnitCardDetailInfoPopup::OpenPassiveSkillTooltip(const std::string& passiveSkillID, Engine::Vector2 pivot,
                                                                    Engine::Vector3 position) {
    Engine::SceneObject* tip = gameObject() != nullptr ? m_kToolTip.Resolve(*gameObject()) : nullptr;
    if (tip == nullptr || unit_ == nullptr) return;
    // The pivot is set first because the position places that point: a pivot of {0.5, 0.5} at {0,
    // 0, 0} puts the middle of the tooltip on its parent's origin.
    if (auto* rect = tip->GetComponent<Engine::RectTransform>()) rect->pivot = pivot;
    tip->SetLocalPosition(position);
    tip->SetActive(true);
    if (auto* box = tip->GetComponent<UI::IUnitRecordPassiveSkillTooltip>()) box->InitByData(*unit_, passiveSkillID);
    if (Engine::SceneObject* bg = m_kToolTipBackground.Resolve(*gameObject())) bg->SetActive(true);
}

void UICollectBookUnitCardDetailInfoPopup::OnClickTooltipBackground() {
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* tip = m_kToolTip.Resolve(*gameObject())) tip->SetActive(false);
    if (Engine::SceneObject* bg = m_kToolTipBackground.Resolve(*gameObject())) bg->SetActive(false);
}

void UICollectBookUnitCardDetailInfoPopup::Initialize(const GD::UnitTree* row, std::function<void()> onClosed) {
    Bind();
    unitID_ = row != nullptr ? row->unitID : std::string();
    unit_ = UnitRow(gameObject(), unitID_);
    onClosed_ = std::move(onClosed);
    Engine::SceneObject& self = *gameObject();
    // The reward parts come before the unit check because they do not use unit_. An id without a
    // unit row still gets the right button, while the rest of the popup stays as authored.
    UpdateRewardButton();
    SetRewardAmount();
    if (unit_ == nullptr) return;
    if (Engine::SceneObject* panel = m_kCardSlotPanel.Resolve(self)) {
        card_ = InstantiateUI(gameObject(), "UnitCard/UnitCard", *panel);
        if (auto* card = card_ != nullptr ? card_->GetComponent<UI::UnitCard::UnitCard>() : nullptr) card->SetUnitData(unit_);
    }
    SetTextID(m_kNameText.Resolve(self), unit_->FamilyNameTextID());
    // One string builds both the icon path and the text id, so a new region needs an icon prefab
    // and a text under the same name.
    const std::string& region = unit_->region_s();
    if (Engine::SceneObject* panel = m_kRegionIconPanel.Resolve(self))
        regionIcon_ = InstantiateUI(gameObject(), "Common/RegionIcon/" + region, *panel);
    SetTextID(m_kRegionText.Resolve(self), "UNIT_REGION_" + region);
    if (auto* specialty = m_kUnitSpecialtyIcon.ResolveComponent<UI::UnitCard::UnitSpecialtyIcon>(self))
        if (Engine::SceneObject* icon = specialty->SetSpecialty(unit_->Specialty()))
            if (auto* r = icon->GetComponent<Engine::RectTransform>()) r->localScale = {1, 1};
    SetTextID(m_kSpecailtyText.Resolve(self), fmt::format("UNIT_SPECIALTY_{}", unit_->specialty_s()));
    const GD::IGameData* d = Data(gameObject());
    // The skill, the game data and the skill's concept are all needed; if one is absent, the icon
    // panel and the text are left untouched. The name does not depend on the icon, so it is set
    // even when the prefab does not load.
    if (const GD::UnitActiveSkill* skill = unit_->GetDefaultActiveSkill(); skill != nullptr && d != nullptr)
        if (const auto* concept_ = d->Get<GD::UnitActiveSkillConcept>(skill->conceptID)) {
            Meta::IEngineAssetService* assets = LibraryEnv::Of(gameObject()).assets;
            Engine::SceneObject* panel = m_kActiveSkillIconPanel.Resolve(self);
            if (auto prefab = assets != nullptr && panel != nullptr
                                  ? assets->LoadAssetPrefab("ui_image", "UnitSkillIcons/" + concept_->iconPath)
                                  : std::nullopt) {
                activeSkillIcon_ = &prefab->CreateInst(*panel, false);
                if (auto* r = activeSkillIcon_->GetComponent<Engine::RectTransform>()) r->localScale = {1, 1};
            }
            SetTextID(m_kActiveSkillText.Resolve(self), concept_->NameTextID());
        }
    SetPassiveSkills();
    SetStats();
}

// The three conditions exclude each other, so one button at most is on: locked if not obtained,
// claim if obtained but not taken, done if both. Without a World both flags are false and the
// locked one shows. It runs again after a successful claim.
void UICollectBookUnitCardDetailInfoPopup::UpdateRewardButton() {
    Engine::SceneObject& self = *gameObject();
    World::WorldFacade* f = Facade(gameObject());
    const bool obtained = f != nullptr && World::IsColBookUnitObtained(*f, unitID_);
    const bool taken = f != nullptr && World::IsColBookUnitRewardTaken(*f, unitID_);
    Engine::SceneObject* claim = m_kAcquiredButton.Resolve(self);
    Engine::SceneObject* locked = m_kUnacquiredButton.Resolve(self);
    Engine::SceneObject* done = m_kAlreadyAcquiredButton.Resolve(self);
    if (locked) locked->SetActive(!obtained);
    if (claim) claim->SetActive(obtained && !taken);
    if (done) done->SetActive(obtained && taken);
}

void UICollectBookUnitCardDetailInfoPopup::SetRewardAmount() {
    Engine::SceneObject* amount = m_kRewardAmount.Resolve(*gameObject());
    // Blanked first, so that the early returns below do not leave an old or authored amount
    // standing.
    SetPlain(amount, "");
    const GD::IGameData* d = Data(gameObject());
    const GD::ValuBundle* bundle = d != nullptr ? d->Get<GD::ValuBundle>(kRewardBundle) : nullptr;
    if (bundle == nullptr || bundle->valus.empty()) return;
    const auto& first = bundle->valus.front();
    // Only the first entry of the bundle counts, and only if it is a diamond amount: 50 diamonds
    // show as "50", and any other kind leaves the text blank.
    if (first != nullptr && first->category == "CRN" && first->CRN && first->CRN->type == "diamond")
        SetPlain(amount, std::to_string(first->CRN->amount));
}

void UICollectBookUnitCardDetailInfoPopup::SetPassiveSkills() {
    Engine::SceneObject& self = *gameObject();
    World::WorldFacade* f = Facade(gameObject());
    const Meta::GameDataQueries* q = f != nullptr ? f->Queries() : nullptr;
    std::vector<const GD::PassiveSkill_V3*> kept;
    // The highest level of each slot: its row shows that level.
    std::map<std::int32_t, std::int32_t> maxLevels;
    if (q != nullptr)
        for (const GD::PassiveSkill_V3* row : q->GetV3PassiveSkillsByUnit(unitID_)) {
            // Finds the highest level whatever the row order: levels 1, 3, 2 of one skillNo insert
            // 1, raise it to 3 and keep 3.
            auto [at, added] = maxLevels.emplace(row->skillNo, row->skillLv);
            if (!added) at->second = std::max(at->second, row->skillLv);
            // One row is kept per skillNo, the first one met. Its id and concept are what the
            // popup shows, while the level comes from maxLevels.
            if (std::none_of(kept.begin(), kept.end(), [row](const GD::PassiveSkill_V3* k) { return k->skillNo == row->skillNo; }))
                kept.push_back(row);
        }
    // Skill numbers 3 and 1 become 1 and 3, so list row 0 shows the lowest number whatever order
    // the query returned.
    std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->skillNo < b->skillNo; });
    passiveIDs_.clear();
    // Same order as the rows on screen, so the index of a pressed row finds its own skill.
    for (const GD::PassiveSkill_V3* row : kept) passiveIDs_.push_back(row->id);
    const GD::IGameData* d = Data(gameObject());
    for (std::size_t i = 0; i < m_listPassiveSkillIcons.size(); ++i) {
        Engine::SceneObject* row = m_listPassiveSkillIcons[i].Resolve(self);
        if (row == nullptr) continue;
        // Rows without a skill are hidden, and skills beyond the last authored row are not shown.
        row->SetActive(i < kept.size());
        if (i >= kept.size()) continue;
        const auto* concept_ = d != nullptr ? d->Get<GD::UnitPassiveSkillConcept>(kept[i]->conceptID) : nullptr;
        // Without a concept row the skill's id takes the place of its name.
        SetTextID(row->Find("NameText"), concept_ != nullptr ? concept_->NameTextID() : kept[i]->id);
        if (auto* skillRow = row->GetComponent<UI::IPassiveSkillRow>())
            skillRow->Init(kept[i]->id, maxLevels[kept[i]->skillNo]);
    }
}

void UICollectBookUnitCardDetailInfoPopup::SetStats() {
    // The unit's own base stats: a unit the account may not hold has no stat entity to read.
    Engine::SceneObject& self = *gameObject();
    // The six whole-number stats truncate toward zero.
    auto whole = [](double v) { return std::isfinite(v) ? static_cast<std::int32_t>(std::trunc(v)) : 0; };
    auto real = [](double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; };
    // Cleared first, so a field not assigned below holds its default and not a value from an
    // earlier unit.
    stats_ = {};
    stats_.HP = whole(unit_->hp_s());
    stats_.HPRestore = whole(unit_->hp_restore_s());
    stats_.AD = whole(unit_->ad_s());
    stats_.AP = whole(unit_->ap_s());
    stats_.ADDef = whole(unit_->ad_def_s());
    stats_.APDef = whole(unit_->ap_def_s());
    stats_.ADDod = real(unit_->ad_dod_s());
    stats_.APDod = real(unit_->ap_dod_s());
    stats_.AdHit = real(unit_->ad_hit_s());
    stats_.ApHit = real(unit_->ap_hit_s());
    stats_.CriRate = real(unit_->criRate_s());
    stats_.CriDmg = real(unit_->criDmg_s());
    stats_.MoveSpeed = real(unit_->speed_s());
    stats_.AtkDelay = real(unit_->atkDelay_s);
    stats_.CoolTime = real(unit_->skillCooltime_s());
    // This list and the next run in parallel, and entry i fills stat row i. The authored rows must
    // therefore keep this order, and a change to one list must be made in the other.
    const char* names[] = {"STAT_TYPE_HP", "STAT_TYPE_HP_RESTORE", "STAT_TYPE_AD", "STAT_TYPE_AP", "STAT_TYPE_AD_DEF", "STAT_TYPE_AP_DEF"};
    const std::int32_t values[] = {stats_.HP, stats_.HPRestore, stats_.AD, stats_.AP, stats_.ADDef, stats_.APDef};
    // Six is the length of both arrays. Fewer authored rows show only the first stats, and extra
    // rows are left untouched.
    for (std::size_t i = 0; i < m_listStatRows.size() && i < 6; ++i) {
        Engine::SceneObject* row = m_listStatRows[i].Resolve(self);
        if (row == nullptr) continue;
        SetTextID(row->Find("NameText"), names[i]);
        SetPlain(row->Find("ValueText"), Utilities::ZRInteger::FormattedStr(values[i]));
    }
}

void UICollectBookUnitCardDetailInfoPopup::OnClickRewardButton() {
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || unitID_.empty()) return;
    // Opened before the request is sent. The reply closes it under the same opener name before it
    // looks at the result, so a failed claim does not leave it up.
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kOpener, false);
    std::weak_ptr<int> alive = alive_;
    // The reply may come after the popup closed: it reaches the hub through the services kept here.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallTakeUnitOpenReward(*f, unitID_,
                                  [this, alive, services](bool ok, const std::vector<ZR::Res::AddValuResult>& added) {
                                      UIBattle* hub = UIBattle::Of(services);
                                      if (hub != nullptr) hub->CloseLoadingWindow(kOpener);
                                      // After a failure the buttons are unchanged, so the player
                                      // can press claim again.
                                      if (!ok) return;
                                      if (hub != nullptr) hub->OpenCommonValuPopupUI(added, "", "");
                                      // The one step that touches the popup, hence the token
                                      // check. The buttons follow the World's state after the
                                      // claim and are not simply switched to done.
                                      if (!alive.expired()) UpdateRewardButton();
                                  });
}

void UICollectBookUnitCardDetailInfoPopup::OnClickCloseButton() {
    // Copied before closing, because CloseModal may destroy this popup and its members could not
    // be read afterwards. The callback runs last, when the popup has been closed.
    std::function<void()> after = onClosed_;
    CloseModal();
    if (after) after();
}

}  // namespace UI::CollectBook
