/*
 * Runs a screen with two boards: one gathers a base hero and material heroes for an ascend recipe,
 * the other picks a hero and sends a reset request paid in diamonds. Each board keeps its choice
 * as eids, with -1 for nothing chosen, and redraws cards and buttons from it. Choices are made in
 * modal select popups that report back through an event. A select popup's Init drops earlier
 * listeners, so a board must call Init first and subscribe afterwards. Handlers carry a weak
 * handle and test it before using the board or popup, which may be gone when they fire.
 */
#include "game/ui/hall/TempleBoards.h"

#include <algorithm>
#include <string>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/protocol/Catalogue.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/HallText.h"
#include "game/ui/hall/ResetTab.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "platform/engine/UIControls.h"

namespace UI::Temple {

namespace {

namespace GD = GameData::JsonObject;
using UI::ButtonComponents::DarkableButton;
using ButtonState = DarkableButton::ButtonState;
using UI::CardSlots::SortOrderType;
using UI::CardSlots::SortType;

// Members of this party are kept out of the ascend materials and are marked as joined in the base
// select.
constexpr const char* kDefaultParty = "Default";
// Also the key of the loading window: opening and closing must use the same string, or the window
// would stay up.
constexpr const char* kResetCommand = "unit/resetUnit";

using Hall::Facade;

using Hall::UnitOf;
using Hall::RowOf;
using Hall::Locked;
// A unit without a follow level counts as 0. It then sorts before level 1 heroes among the
// materials and fails the "above 1" tests of the reset list and the growth warning.
std::int32_t Level(WorldEntity& unit) { return unit.hasWorldUnitFollowLevel() ? unit.worldUnitFollowLevel().Value : 0; }
using Hall::Contains;

using Hall::Toast;

// Every World unit of the player, in entity order.
std::vector<std::int32_t> AllUnitEids(Engine::ServiceSet* at) {
    // Only units that UnitOf finds again by their eid get in. Several callers dereference
    // UnitOf(at, eid) without a null test on the strength of this, so loosening the check would
    // crash them.
    std::vector<std::int32_t> out;
    World::UnitHelperService* helper = Hall::HallEnv::Of(at).unitHelper;
    if (helper == nullptr) return out;
    for (WorldEntity* unit : helper->GetPlayerUnits())
        if (unit != nullptr && UnitOf(at, unit->id().Value) != nullptr) out.push_back(unit->id().Value);
    // Ascending eids give a fixed starting order, which the stable sort by level later keeps among
    // heroes of equal level.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::int32_t> DefaultPartyEids(Engine::ServiceSet* at) {
    World::WorldFacade* world = Facade(at);
    WorldEntity* party = world != nullptr ? world->GetUserParty(kDefaultParty) : nullptr;
    std::vector<std::int32_t> out;
    // A missing party, or one without unit eids, reads as empty: no hero is then kept out of the
    // materials or marked as joined.
    if (party == nullptr || !party->hasWorldPartyUnitEids()) return out;
    // Negative entries name no unit and are dropped, the rest stay in party order: {12, -1, 30}
    // gives {12, 30}.
    for (std::int32_t eid : party->worldPartyUnitEids().Value)
        if (eid >= 0) out.push_back(eid);
    return out;
}

// The material rule of one slot: a named unit, else a grade of any region or of one region.
bool PassesFilter(WorldEntity& unit, const GD::UnitFilter& filter) {
    // A named unit decides alone, without a look at grade or region. Otherwise the rarity must be
    // equal, so a higher one fails too, and a region of NULL_VAL accepts heroes of every region.
    const GD::Unit& row = RowOf(unit);
    // Comparing ids as well as addresses lets a unit pass whose row is another object with the
    // same id.
    if (filter.CondUnit() != nullptr) return filter.CondUnit() == &row || filter.CondUnit()->id == row.id;
    if (row.rarity != filter.CondRarity()) return false;
    return filter.CondRegion() == GameEnums::Region::NULL_VAL || row.Region() == filter.CondRegion();
}

void SetShown(Engine::Component& self, const Engine::ObjectRef& ref, bool on) {
    // A reference that resolves to nothing is skipped, so the rest of a refresh still runs when
    // the scene lacks this part.
    if (Engine::SceneObject* o = ref.Resolve(*self.gameObject())) o->SetActive(on);
}

void SetButton(Engine::Component& self, const Engine::ObjectRef& ref, bool normal) {
    if (auto* b = ref.ResolveComponent<DarkableButton>(*self.gameObject())) b->SetButtonState(normal ? ButtonState::Normal : ButtonState::Dark, true);
}

UnitCard::UnitCard* CardAt(Engine::Component& self, const Engine::ObjectRef& ref) {
    return ref.ResolveComponent<UnitCard::UnitCard>(*self.gameObject());
}

void ShowCard(Engine::Component& self, const Engine::ObjectRef& ref, WorldEntity* unit) {
    UnitCard::UnitCard* card = CardAt(self, ref);
    if (card == nullptr) return;
    // A null unit is a normal argument: it hides the card and cleans it up, which is how a slot
    // without a hero is drawn.
    card->gameObject()->SetActive(unit != nullptr);
    if (unit != nullptr) card->SetUnitEntity(unit);
    else card->CleanUp();
}

// The weights add up to 1: white stays 1, pure red becomes 0.299. A colour that is already grey
// keeps its value apart from rounding, so greying a card twice does not darken it.
float Grey(const Engine::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// The grey look of a sample card: every image below it drawn with the grey material, every text
// in the grey of its colour.
void Greyscale(Engine::SceneObject& o, const std::shared_ptr<const Engine::Material>& material) {
    if (auto* image = o.GetComponent<Engine::Image>()) image->material = material;
    if (auto* text = o.GetComponent<Engine::Text>()) {
        const float g = Grey(text->color);
        // Alpha is set to 1 whatever it was, so a translucent text turns opaque.
        text->color = {g, g, g, 1};
    }
    // The one material is shared by the whole subtree. No active state is tested, so parts that
    // are switched off at the moment are greyed too.
    for (const auto& child : o.children()) Greyscale(*child, material);
}

// The unlock popup of a locked hero: Yes unlocks it (the change goes to the server) and runs the step.
void AskUnlock(Engine::ServiceSet* at, WorldEntity& unit, std::weak_ptr<Engine::SceneObject> alive,
               std::function<void()> then) {
    // Without a hub the question cannot be asked, so the hero stays locked and the step does not
    // run.
    UIBattle* hub = UIBattle::Of(at);
    if (hub == nullptr) return;
    // The answer comes later, so the callback keeps the guid and not a reference to the unit,
    // which might no longer exist by then.
    const std::string guid = unit.worldUnitGuid().Value;
    Engine::ServiceSet* services = Engine::ServicesOf(at);
    hub->OpenMsgPopup(
        "Ascension_CharacterPopup_Unlock", UI::MsgPopup::ButtonFlag::Yes | UI::MsgPopup::ButtonFlag::No,
        [alive, services, guid, then = std::move(then)] {
            // When the asking popup is gone, both the unlock and the step are dropped; the step
            // uses that popup's this pointer.
            if (alive.expired()) return;
            if (World::WorldFacade* world = Hall::HallEnv::Of(services).world) world->SetUnitLocked(guid, false);
            then();
        },
        "UI_MESSAGE_POPUP");
}

// Eids without an entity are left out, so the result can be shorter than the input. The order of
// the others is kept.
std::vector<WorldEntity*> EntitiesOf(Engine::ServiceSet* at, const std::vector<std::int32_t>& eids) {
    std::vector<WorldEntity*> out;
    for (std::int32_t eid : eids)
        if (WorldEntity* e = UnitOf(at, eid)) out.push_back(e);
    return out;
}

}  // namespace

// ---- the screen ----

void Temple::Start() { Bind(); }

void Temple::Bind() {
    // Start and Show both call this and either may come first. The flag stops a second pass from
    // adding the tab listeners again, and a call without a gameObject leaves it unset, so a later
    // call can still bind.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject& self = *gameObject();
    auto alive = self.Weak();
    ScreenSteps::OnClick(BackButton.Resolve(self), [this, alive] {
        if (!alive.expired()) CloseMenu();
    });
    ScreenSteps::OnClick(ActivateAscendTabButton.Resolve(self), [this, alive] {
        if (!alive.expired()) ActivateAscendTab();
    });
    ScreenSteps::OnClick(ActivateResetTabButton.Resolve(self), [this, alive] {
        if (!alive.expired()) ActivateResetTab();
    });
    // The numbers passed by the two tab listeners are positions in the boards array of ShowBoard:
    // 0 is the ascend panel, 1 the reset panel.
    ActivateAscendTabEvent.AddListener([this, alive] {
        if (!alive.expired()) ShowBoard(0);
    });
    ActivateResetTabEvent.AddListener([this, alive] {
        if (!alive.expired()) ShowBoard(1);
    });
}

void Temple::Show(bool value) {
    if (gameObject() == nullptr) return;
    // Binding has to come before the Invoke below, because the listener that calls ShowBoard(0) is
    // added there. Every opening starts on the ascend board, whichever one was shown last.
    Bind();
    gameObject()->SetActive(value);
    if (value) ActivateAscendTabEvent.Invoke();
}

// The index goes into a two-entry array unchecked, so it must be 0 or 1. The other panel is hidden
// before the wanted one is shown, and a panel that does not resolve is skipped.
void Temple::ShowBoard(std::int32_t board) {
    Engine::SceneObject& self = *gameObject();
    Engine::SceneObject* boards[2] = {AscendBoardPanel.Resolve(self), ResetBoardPanel.Resolve(self)};
    shownBoard_ = board;
    for (int i = 0; i < 2; ++i)
        if (boards[i] != nullptr && i != board) boards[i]->SetActive(false);
    if (Engine::SceneObject* shown = boards[board]) shown->SetActive(true);
}

// ---- the ascend board ----

AscendBoard::AscendBoard(const AscendBoard& o)
    : Engine::Behaviour(o),
      ITempleBoard(),
      IWorldUnitAnyAscendAvailListener(),
      BaseUnitCard(o.BaseUnitCard),
      BaseCardSlot(o.BaseCardSlot),
      AscendButton(o.AscendButton),
      AutoSelectMaterialButton(o.AutoSelectMaterialButton),
      MaterialUnitDescText(o.MaterialUnitDescText),
      AscendableAlarm(o.AscendableAlarm),
      MaterialUnitCardSlots(o.MaterialUnitCardSlots),
      MaterialUnitCardSamples(o.MaterialUnitCardSamples),
      MaterialUnitCards(o.MaterialUnitCards),
      GrayscaleMaterial(o.GrayscaleMaterial) {}

AscendBoard::~AscendBoard() {
    *alive_ = false;
    // The UI entity was handed a raw pointer to this board. Without the removal it would later
    // call into a destroyed object.
    Listen(false);
}

// Repeated calls change nothing: listening_ lets the board register at most once and removes it
// only if it was added.
void AscendBoard::Listen(bool on) {
    if (on && !listening_) {
        World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
        WorldEntity* ui = world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
        // With no UI entity listening_ stays false, so another Listen(true) can try again.
        if (ui == nullptr) return;
        listening_ = true;
        listenedUI_ = ui;
        ui->AddWorldUnitAnyAscendAvailListener(this);
    } else if (!on && listening_) {
        listening_ = false;
        // The removal goes to the entity remembered at registration, not to whichever one the
        // context would return now. The component is tested first, since the entity may have lost
        // it in the meantime.
        if (listenedUI_ != nullptr && listenedUI_->hasWorldUnitAnyAscendAvailListener()) listenedUI_->RemoveWorldUnitAnyAscendAvailListener(this);
        listenedUI_ = nullptr;
    }
}

void AscendBoard::Start() {
    if (gameObject() == nullptr) return;
    Listen(true);
    Engine::SceneObject& self = *gameObject();
    // The weak pointer expires once the board's members are destroyed, so a handler that fires
    // after that returns before it touches this.
    std::weak_ptr<bool> alive = alive_;
    ScreenSteps::OnClick(BaseCardSlot.Resolve(self), [this, alive] {
        if (!alive.expired()) OnClickBaseCardSlot();
    });
    // The index is captured by value, so each slot's handler reports its own position. That
    // position is also the index into the material list and the recipe's filters.
    for (std::size_t i = 0; i < MaterialUnitCardSlots.size(); ++i)
        ScreenSteps::OnClick(MaterialUnitCardSlots[i].Resolve(self), [this, alive, i] {
            if (!alive.expired()) OnClickMaterialCardSlot(static_cast<std::int32_t>(i));
        });
    ScreenSteps::OnClick(AutoSelectMaterialButton.Resolve(self), [this, alive] {
        if (!alive.expired()) OnClickAutoSelectMaterialButton();
    });
    ScreenSteps::OnClick(AscendButton.Resolve(self), [this, alive] {
        if (!alive.expired()) OnClickAscendButton();
    });
    // The first CleanUp draws the empty board. The flag also holds OnBoardShown back until this
    // has happened.
    if (!isInitialized) {
        isInitialized = true;
        CleanUp();
    }
}

void AscendBoard::OnBoardShown() {
    // The first showing is the start's; every later one forgets the choice.
    if (!isInitialized) return;
    CleanUp();
}

void AscendBoard::OnWorldUnitAnyAscendAvail(WorldEntity*, bool, bool) {
    // The arguments are not used. The alarm depends on every selectable hero, so a change in one
    // of them cannot settle it and it is worked out anew.
    if (gameObject() != nullptr) RefreshAlarm();
}

const GD::UnitAscend* AscendBoard::GetAscendReceipe() const {
    // Null stands both for no base and for a base without a recipe, so callers have to test the
    // result before using it.
    WorldEntity* base = UnitOf(Engine::ServicesOf(*this), _baseUnitEid);
    return base != nullptr ? RowOf(*base).AscendRecipe() : nullptr;
}

bool AscendBoard::IsMaterialReady() const {
    // An empty list counts as ready too, and that is its state after CleanUp. Callers therefore
    // test _baseUnitEid as well; without that the ascend button would light up on an empty board.
    return std::none_of(_materialUnitEids->begin(), _materialUnitEids->end(), [](std::int32_t e) { return e == -1; });
}

std::vector<std::int32_t> AscendBoard::GetSelectableBaseUnitEids() const {
    std::vector<std::int32_t> out;
    // Having a recipe is enough to be listed, even when the materials are lacking. Whether a hero
    // can ascend now is asked separately through IsUnitAscendAvail.
    for (std::int32_t eid : AllUnitEids(Engine::ServicesOf(*this)))
        if (RowOf(*UnitOf(Engine::ServicesOf(*this), eid)).AscendRecipe() != nullptr) out.push_back(eid);
    return out;
}

std::vector<std::int32_t> AscendBoard::GetSelectableUnitEntities(const GD::UnitFilter& filter) const {
    const std::vector<std::int32_t> party = DefaultPartyEids(Engine::ServicesOf(*this));
    std::vector<std::int32_t> out;
    for (std::int32_t eid : AllUnitEids(Engine::ServicesOf(*this))) {
        // Leaves out the base, the default party and every hero already placed, including the one
        // in the slot being changed. That keeps one hero from filling two slots.
        if (eid == _baseUnitEid || Contains(*_materialUnitEids, eid) || Contains(party, eid)) continue;
        if (PassesFilter(*UnitOf(Engine::ServicesOf(*this), eid), filter)) out.push_back(eid);
    }
    Engine::ServiceSet* at = Engine::ServicesOf(*this);
    // Lowest level first, equal levels in eid order: eids 4, 7 and 9 at levels 3, 1 and 1 become
    // 7, 9, 4. Auto select takes the front, so it spends the least grown hero.
    std::stable_sort(out.begin(), out.end(),
                     [at](std::int32_t a, std::int32_t b) { return Level(*UnitOf(at, a)) < Level(*UnitOf(at, b)); });
    return out;
}

void AscendBoard::CleanUp() {
    _baseUnitEid = -1;
    // A new list replaces the old one instead of emptying it, so a holder of the old pointer keeps
    // the contents it had.
    _materialUnitEids = std::make_shared<std::vector<std::int32_t>>();
    RefreshAll();
}

void AscendBoard::RefreshAll() {
    // This test covers all the steps below; RefreshDescription dereferences gameObject() without a
    // test of its own.
    if (gameObject() == nullptr) return;
    RefreshBaseCard();
    RefreshSlots();
    RefreshSamples();
    RefreshMaterialCards();
    RefreshAscendButton();
    RefreshAlarm();
    RefreshAutoSelectButton();
    RefreshDescription();
}

void AscendBoard::RefreshBaseCard() { ShowCard(*this, BaseUnitCard, UnitOf(Engine::ServicesOf(*this), _baseUnitEid)); }

void AscendBoard::RefreshSlots() {
    const bool hasBase = _baseUnitEid >= 0;
    // With no base all slots are shown. With one, only as many as it needs materials: for two
    // materials, slots 0 and 1 stay and the others are hidden.
    for (std::size_t i = 0; i < MaterialUnitCardSlots.size(); ++i) SetShown(*this, MaterialUnitCardSlots[i], !hasBase || i < _materialUnitEids->size());
}

void AscendBoard::RefreshSamples() {
    const GD::UnitAscend* recipe = _baseUnitEid >= 0 ? GetAscendReceipe() : nullptr;
    for (std::size_t i = 0; i < MaterialUnitCardSamples.size(); ++i) {
        UnitCard::UnitCard* sample = CardAt(*this, MaterialUnitCardSamples[i]);
        if (sample == nullptr) continue;
        // The index must lie within the recipe's filters and the material list, whose lengths come
        // from different fields. With no filter, or with a hero already in the slot, the sample is
        // hidden.
        const GD::UnitFilter* filter =
            recipe != nullptr && i < recipe->MatUnitFilters.size() && i < _materialUnitEids->size() ? recipe->MatUnitFilters[i] : nullptr;
        if (filter == nullptr || (*_materialUnitEids)[i] >= 0) {
            sample->gameObject()->SetActive(false);
            continue;
        }
        sample->gameObject()->SetActive(true);
        // The same card objects serve one recipe after another, so the previous sample is cleaned
        // off before the new one is drawn.
        sample->CleanUp();
        if (filter->CondUnit() != nullptr) {
            sample->SetUnitData(filter->CondUnit());
        } else {
            if (filter->CondRegion() == GameEnums::Region::NULL_VAL) sample->SetRegionIconNone();
            else sample->SetRegionIcon(ZR::EnumToString(filter->CondRegion()));
            sample->SetRarityBackground(filter->CondGradeName());
            sample->SetSkillIconNone();
            // A grade sample has no hero: the frame of its rarity, and no names, figure or specialty.
            Engine::SceneObject& card = *sample->gameObject();
            if (auto* frame =
                    sample->UnitCardFrameColorSetterRef.ResolveComponent<UnitCard::UnitCardFrameColorSetter>(card);
                frame != nullptr &&
                GameEnums::GradeConvert::UnitRarityToName(filter->CondRarity()) != GameEnums::GradeName::NULL_VAL)
                frame->SetByRarity(filter->CondRarity());
            if (auto* name = sample->UnitSkinNameTextRef.ResolveComponent<UnitCard::UnitSkinNameText>(card))
                name->SetNameText("");
            if (auto* name = sample->UnitShortNameTextRef.ResolveComponent<UnitCard::UnitShortNameText>(card))
                name->SetNameText("");
            if (auto* figure = sample->UnitThumbnailRef.ResolveComponent<UnitCard::UnitThumbnail>(card))
                figure->ClearThumbnail();
            if (auto* specialty = sample->UnitSpecialtyIconRef.ResolveComponent<UnitCard::UnitSpecialtyIcon>(card))
                specialty->Clear();
        }
        if (auto* level = sample->UnitLevelRef.ResolveComponent<UnitCard::UnitLevel>(*sample->gameObject())) level->SetLevelText(-1);
        // Runs after the setters above, so what they put on the card is greyed as well. Called
        // earlier, it could be undone by a setter that brings colour back.
        Greyscale(*sample->gameObject(),
                  std::make_shared<const Engine::Material>(Engine::Material{GrayscaleMaterial, true}));
    }
}

void AscendBoard::RefreshMaterialCards() {
    // Cards past the end of the material list get null and are hidden: with two materials and four
    // cards, cards 2 and 3 disappear.
    for (std::size_t i = 0; i < MaterialUnitCards.size(); ++i)
        ShowCard(*this, MaterialUnitCards[i],
                 i < _materialUnitEids->size() ? UnitOf(Engine::ServicesOf(*this), (*_materialUnitEids)[i]) : nullptr);
}

void AscendBoard::RefreshAscendButton() { SetButton(*this, AscendButton, _baseUnitEid >= 0 && IsMaterialReady()); }

void AscendBoard::RefreshAlarm() {
    bool on = false;
    // The alarm is off as soon as a base is chosen. Before that, one hero who can ascend is
    // enough, so the search stops at the first hit.
    if (_baseUnitEid < 0)
        if (World::WorldFacade* world = Facade(Engine::ServicesOf(*this)))
            for (std::int32_t eid : GetSelectableBaseUnitEids())
                if (world->IsUnitAscendAvail(*UnitOf(Engine::ServicesOf(*this), eid))) {
                    on = true;
                    break;
                }
    SetShown(*this, AscendableAlarm, on);
}

void AscendBoard::RefreshAutoSelectButton() {
    const GD::UnitAscend* recipe = GetAscendReceipe();
    // The button needs a base with a recipe and at least one empty slot. The loop then turns it
    // dark when an empty slot has no candidate. Slots are judged one by one against the present
    // choice, so a hero who fits two of them counts for both.
    bool on = _baseUnitEid >= 0 && recipe != nullptr && !IsMaterialReady();
    if (on)
        for (std::size_t i = 0; i < _materialUnitEids->size(); ++i) {
            if ((*_materialUnitEids)[i] >= 0) continue;
            const GD::UnitFilter* filter = i < recipe->MatUnitFilters.size() ? recipe->MatUnitFilters[i] : nullptr;
            if (filter == nullptr || GetSelectableUnitEntities(*filter).empty()) {
                on = false;
                break;
            }
        }
    SetButton(*this, AutoSelectMaterialButton, on);
}

void AscendBoard::RefreshDescription() {
    Engine::SceneObject* text = MaterialUnitDescText.Resolve(*gameObject());
    const GD::UnitAscend* recipe = _baseUnitEid >= 0 ? GetAscendReceipe() : nullptr;
    if (text == nullptr) return;
    text->SetActive(recipe != nullptr);
    if (recipe == nullptr) return;
    std::string out = Hall::TextOf(Engine::ServicesOf(*this), "Ascension_Name_Combination_MaterialCard") + "\n";
    // Only slots with a sample card are described: a recipe of four filters on a board with three
    // samples lists three.
    const std::size_t count = std::min(recipe->MatUnitFilters.size(), MaterialUnitCardSamples.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        if (const GD::UnitFilter* f = recipe->MatUnitFilters[i])
            out += Hall::MaterialDescription(Engine::ServicesOf(*this), *f);
    }
    ScreenSteps::SetText(text, out);
}

void AscendBoard::SetBase(std::int32_t eid) {
    _baseUnitEid = eid;
    const GD::UnitAscend* recipe = GetAscendReceipe();
    // Choosing a base discards all materials, even when the same hero is chosen again. The list
    // gets one -1 per entry of mats, so three mats give {-1, -1, -1}, and without a recipe it is
    // empty. Filters are read from MatUnitFilters instead, which is why the readers check an index
    // against both.
    _materialUnitEids->assign(recipe != nullptr ? recipe->mats.size() : 0, -1);
    RefreshAll();
}

void AscendBoard::OnClickBaseCardSlot() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(UpgradeBaseCardSelect::kTemplate), true, "") : nullptr;
    auto* select = popup != nullptr ? popup->GetComponent<UpgradeBaseCardSelect>() : nullptr;
    if (select == nullptr) {
        ZR::Log::Warning("the base card select did not open");
        return;
    }
    // Must come before the listener is added, since it removes the listeners the popup already
    // has.
    select->InitForAscend(GetSelectableBaseUnitEids());
    std::weak_ptr<bool> alive = alive_;
    select->BaseUnitSelectedEvent->AddListener([this, alive](UpgradeBaseCardSelect* sender) {
        if (alive.expired() || sender == nullptr) return;
        // The popup reports -1 when OK is pressed with nothing selected. It stays open in that
        // case, so the player can still choose after the toast.
        if (sender->SelectedUnitEid == -1)
            return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NeedBasecard");
        SetBase(sender->SelectedUnitEid);
    });
}

void AscendBoard::OnClickMaterialCardSlot(std::int32_t index) {
    if (_baseUnitEid < 0) return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NeedBasecard");
    const GD::UnitAscend* recipe = GetAscendReceipe();
    if (recipe == nullptr || index < 0 || static_cast<std::size_t>(index) >= _materialUnitEids->size() ||
        static_cast<std::size_t>(index) >= recipe->MatUnitFilters.size() || recipe->MatUnitFilters[index] == nullptr)
        return;
    // The slot's present hero is not among the candidates. A filled slot without an alternative
    // therefore keeps its hero and toasts "NoMoreCard", while an empty one toasts
    // "NeedMaterialCard".
    const std::vector<std::int32_t> candidates = GetSelectableUnitEntities(*recipe->MatUnitFilters[index]);
    if (candidates.empty())
        return Toast(Engine::ServicesOf(*this), (*_materialUnitEids)[index] < 0
                                                    ? "Ascension_SystemPopup_NeedMaterialCard"
                                                    : "Ascension_SystemPopup_NoMoreCard");
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(UpgradeMaterialCardSelect::kTemplate), true, "") : nullptr;
    auto* select = popup != nullptr ? popup->GetComponent<UpgradeMaterialCardSelect>() : nullptr;
    if (select == nullptr) {
        ZR::Log::Warning("the material card select did not open");
        return;
    }
    select->Init(index, _baseUnitEid, *_materialUnitEids, candidates);
    std::weak_ptr<bool> alive = alive_;
    const std::int32_t base = _baseUnitEid;
    select->MaterialUnitSelectedEvent->AddListener([this, alive, base](UpgradeMaterialCardSelect* sender) {
        // The index was chosen for the base of that moment. If the base has changed since, the
        // material list belongs to another recipe and the late answer is ignored.
        if (alive.expired() || sender == nullptr || base != _baseUnitEid) return;
        const std::int32_t i = sender->MaterialIndex;
        if (i < 0 || static_cast<std::size_t>(i) >= _materialUnitEids->size()) return;
        (*_materialUnitEids)[static_cast<std::size_t>(i)] = sender->SelectedUnitEid;
        // Base card, slots and description depend on the base alone, so only the parts that follow
        // the materials are redrawn.
        RefreshMaterialCards();
        RefreshSamples();
        RefreshAscendButton();
        RefreshAlarm();
        RefreshAutoSelectButton();
    });
}

void AscendBoard::OnClickAutoSelectMaterialButton() {
    if (_baseUnitEid < 0) return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NeedBasecard");
    // The base test above has to come first: with no base the list is empty, IsMaterialReady is
    // true, and the player would be told that the slots are full.
    if (IsMaterialReady()) return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_FullMaterialCard");
    const GD::UnitAscend* recipe = GetAscendReceipe();
    if (recipe == nullptr) return;
    for (std::size_t i = 0; i < _materialUnitEids->size(); ++i) {
        if ((*_materialUnitEids)[i] >= 0) continue;
        const GD::UnitFilter* filter = i < recipe->MatUnitFilters.size() ? recipe->MatUnitFilters[i] : nullptr;
        if (filter == nullptr) continue;
        // Asked anew for each slot, because a hero placed in an earlier round must no longer be
        // offered. Slots the player has filled are passed over and keep their hero.
        const std::vector<std::int32_t> candidates = GetSelectableUnitEntities(*filter);
        if (!candidates.empty()) (*_materialUnitEids)[i] = candidates.front();
    }
    RefreshMaterialCards();
    // The samples follow too: a filled slot's grey sample would show behind its hero.
    RefreshSamples();
    RefreshAscendButton();
    RefreshAlarm();
    RefreshAutoSelectButton();
    // Some slots can remain empty after the loop. If two slots want the same kind of hero and only
    // one fits, the first gets it, the second stays at -1 and this toast appears.
    if (!IsMaterialReady()) Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NeedMaterialCard");
}

void AscendBoard::OnClickAscendButton() {
    if (_baseUnitEid < 0) return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NeedBasecard");
    if (!IsMaterialReady()) return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NeedMaterialCard");
    // A material above level 1 leads to a question before the preview opens. A level of exactly 1,
    // or a hero that no longer resolves, does not.
    const bool grown = std::any_of(_materialUnitEids->begin(), _materialUnitEids->end(), [this](std::int32_t eid) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        return unit != nullptr && Level(*unit) > 1;
    });
    UIBattle* hub = UIBattle::Of(*this);
    // Without a hub the question cannot be shown either. OpenPreview then looks for the hub
    // itself, logs a warning and returns.
    if (!grown || hub == nullptr) return OpenPreview();
    std::weak_ptr<bool> alive = alive_;
    hub->OpenMsgPopup("Ascension_CharacterPopup_ growth", UI::MsgPopup::ButtonFlag::Yes | UI::MsgPopup::ButtonFlag::No,
                      [this, alive] {
                          if (!alive.expired()) OpenPreview();
                      },
                      "UI_MESSAGE_POPUP");
}

void AscendBoard::OpenPreview() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(UpgradeInfo::kTemplate), true, "") : nullptr;
    auto* info = popup != nullptr ? popup->GetComponent<UpgradeInfo>() : nullptr;
    if (info == nullptr) {
        ZR::Log::Warning("the upgrade preview did not open");
        return;
    }
    info->Init(_baseUnitEid, *_materialUnitEids);
    std::weak_ptr<bool> alive = alive_;
    // The ascend goes on only when the preview raises this event. Closing the preview without it
    // leaves the base and the materials on the board as they were.
    info->DoAscendEvent->AddListener([this, alive] {
        if (!alive.expired()) RunShow();
    });
}

void AscendBoard::RunShow() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(UpgradeHost::kTemplate), true, "") : nullptr;
    auto* host = popup != nullptr ? popup->GetComponent<UpgradeHost>() : nullptr;
    if (host == nullptr) {
        ZR::Log::Warning("the upgrade show did not open");
        return;
    }
    host->Init(_baseUnitEid, *_materialUnitEids);
    std::weak_ptr<bool> alive = alive_;
    // The choice stays on the board until the host calls back, and only then is it cleared. If the
    // host does not open, the method has returned above and the choice is kept.
    host->Run([this, alive] {
        if (!alive.expired()) CleanUp();
    });
}

// ---- the reset board ----

std::int64_t ResetBoard::Cost() const {
    // 0 stands here for "no world", not for a free reset. Code that compares a balance with the
    // cost tests the world pointer first.
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    return world != nullptr ? world->Constant<std::int64_t>(kCostConstant) : 0;
}

void ResetBoard::Start() {
    if (gameObject() == nullptr) return;
    if (!bound_) {
        bound_ = true;
        std::weak_ptr<bool> alive = alive_;
        ScreenSteps::OnClick(TargetCardSlot.Resolve(*gameObject()), [this, alive] {
            if (!alive.expired()) OnClickTargetUnitCardSlot();
        });
        ScreenSteps::OnClick(ResetButton.Resolve(*gameObject()), [this, alive] {
            if (!alive.expired()) OnClickResetButton();
        });
    }
    if (_initialized) return;
    _initialized = true;
    // The text is written once. The payment checks call Cost() again and do not rely on what is
    // displayed.
    ScreenSteps::SetText(ResetCostText.Resolve(*gameObject()), std::to_string(Cost()));
    CleanUp();
}

void ResetBoard::OnBoardShown() {
    // Before Start this does nothing, as Start makes the first CleanUp itself.
    if (_initialized) CleanUp();
}

void ResetBoard::CleanUp() {
    _targetUnitEid = -1;
    Refresh();
}

void ResetBoard::Refresh() {
    if (gameObject() == nullptr) return;
    ShowCard(*this, TargetUnitCard, UnitOf(Engine::ServicesOf(*this), _targetUnitEid));
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    // Having exactly the cost is enough: at a cost of 300, a balance of 300 lights the button and
    // 299 leaves it dark.
    const bool canPay = world != nullptr && world->GetVaultCurrency(CrnType::diamond) >= Cost();
    SetButton(*this, ResetButton, _targetUnitEid >= 0 && canPay);
}

std::vector<std::int32_t> ResetBoard::Candidates() const {
    std::vector<std::int32_t> out;
    World::IWorldInstService* inst = Hall::HallEnv::Of(*this).worldInst;
    for (std::int32_t eid : AllUnitEids(Engine::ServicesOf(*this))) {
        WorldEntity& unit = *UnitOf(Engine::ServicesOf(*this), eid);
        // Heroes at level 1 or below are not offered, nor is the present target. If that target is
        // the only hero that could be listed, another click on the slot toasts that there is no
        // card to reset.
        if (eid == _targetUnitEid || Level(unit) <= 1) continue;
        // The field party test is made only when the service is available. ResetUnit insists on
        // the service and repeats the test, so a hero let through here is still stopped there.
        if (inst != nullptr && inst->IsUnitInFieldParty(unit)) continue;
        out.push_back(eid);
    }
    return out;
}

void ResetBoard::OnClickTargetUnitCardSlot() {
    const std::vector<std::int32_t> candidates = Candidates();
    if (candidates.empty()) return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NoResetCard");
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(UpgradeBaseCardSelect::kTemplate), true, "") : nullptr;
    auto* select = popup != nullptr ? popup->GetComponent<UpgradeBaseCardSelect>() : nullptr;
    if (select == nullptr) {
        ZR::Log::Warning("the reset card select did not open");
        return;
    }
    select->InitForReset(candidates);
    std::weak_ptr<bool> alive = alive_;
    select->BaseUnitSelectedEvent->AddListener([this, alive](UpgradeBaseCardSelect* sender) {
        if (alive.expired() || sender == nullptr) return;
        if (sender->SelectedUnitEid == -1)
            return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NeedResetCard");
        _targetUnitEid = sender->SelectedUnitEid;
        Refresh();
    });
}

void ResetBoard::OnClickResetButton() {
    if (_targetUnitEid < 0) return Toast(Engine::ServicesOf(*this), "Ascension_SystemPopup_NoResetCard");
    UIBattle* hub = UIBattle::Of(*this);
    World::WorldFacade* world = Facade(Engine::ServicesOf(*this));
    if (hub == nullptr || world == nullptr) return;
    // The click checks the balance itself and does not rely on the button's look, which dates from
    // the last Refresh.
    if (world->GetVaultCurrency(CrnType::diamond) < Cost()) {
        hub->OpenValuNotEnoughToastMessage({*ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::diamond, Cost())});
        return;
    }
    Engine::SceneObject* popup = hub->PushModal(std::string(kConfirmTemplate), true, "");
    auto* confirm = popup != nullptr ? popup->GetComponent<InitMaterialPopup>() : nullptr;
    if (confirm == nullptr) {
        ZR::Log::Warning("the reset confirmation did not open");
        return;
    }
    confirm->Init(_targetUnitEid);
    std::weak_ptr<bool> alive = alive_;
    confirm->ResetEvent->AddListener([this, alive] {
        if (alive.expired()) return;
        ResetUnit();
        // Clears the board at once, without waiting for the server. This works because the request
        // and its reply steps carry the hero's guid and do not read _targetUnitEid.
        CleanUp();
    });
}

void ResetBoard::ResetUnit() {
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), _targetUnitEid);
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    // Party and balance are tested again from here on, because either may have changed while the
    // confirmation was open.
    if (unit == nullptr || env.world == nullptr || env.worldInst == nullptr) return;
    if (env.worldInst->IsUnitInFieldParty(*unit)) {
        if (env.toast) env.toast("필드 파티(Default/MainBattle)에 속해 있는 캐릭터는 초기화 불가.");
        return;
    }
    // Read once, so the test and the message use the same number.
    const std::int64_t cost = Cost();
    if (env.world->GetVaultCurrency(CrnType::diamond) < cost) {
        if (env.toast) env.toast(ZR::Text::Format("리셋 다이아 {0} 부족", {cost}));
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    // Opened only after all the checks, since their early returns would leave it standing.
    if (hub != nullptr) hub->OpenLoadingWindow(kResetCommand, false);
    ZR::Param::UnitResetUnit prm;
    prm.unitGuid = unit->worldUnitGuid().Value;
    // The temple's reset names no cost number: the server reads 0 as the diamond cost.
    prm.costNo = 0;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Holds the service set and not the board, so the window can be closed even if the board is
    // gone when the reply arrives. The same function serves a refusal, a success and the last
    // argument of SendSeq.
    auto close = [services] {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kResetCommand);
    };
    World::ReplySteps<ZR::Endpoint::UnitResetUnit> steps;
    steps.onNotOK = [close](const ZR::Res::UnitResetUnit&) { close(); };
    // The worn gears leave the local model once the reset is accepted, just before its change
    // list brings them back unworn; a refused reset keeps them on the hero.
    steps.beforeApply = [services, guid = prm.unitGuid](const ZR::Res::UnitResetUnit&) {
        const Hall::HallEnv& e = Hall::HallEnv::Of(services);
        if (e.world == nullptr || e.worldInst == nullptr) return;
        // The hero is looked up by guid when the reply arrives. An entity pointer kept from the
        // time of sending could be stale by then, and a hero no longer found is skipped.
        if (WorldEntity* hero = ContextsExtensions::GetEntityWithWorldUnitGuid(e.world->Context(), guid))
            e.worldInst->DestroyWorldInstAllGearsInUnit(*hero);
    };
    steps.onSuccess = [close, services, guid = prm.unitGuid](const ZR::Res::UnitResetUnit& res) {
        // The loading window goes first, so it does not stand in the way of the popup with the
        // returned items opened next.
        close();
        if (UIBattle* h = UIBattle::Of(services)) h->OpenCommonValuPopupUI(res.addValuResults, "", "");
        if (World::WorldFacade* world = Hall::HallEnv::Of(services).world)
            if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(world->Context(), guid))
                e->ReplaceWorldUnitBodyLevel(res.unit.growth.level);
        if (const auto& log = Hall::HallEnv::Of(services).logEvent) log("temple", "temple_reset");
    };
    env.world->SendSeq<ZR::Endpoint::UnitResetUnit>(prm, std::move(steps), close);
}

// ---- what both card selects share ----

UI::CardSlots::UnitCardSlotGrid* TempleCardSelect::Grid() const {
    // Resolved on every call and null without a gameObject or a grid, so each caller tests the
    // result.
    return gameObject() != nullptr ? UnitCardSlotGrid.ResolveComponent<UI::CardSlots::UnitCardSlotGrid>(*gameObject())
                                   : nullptr;
}

bool TempleCardSelect::BindOnce() {
    // True only for the call that did the binding. A derived popup uses this to add its own
    // listeners once, though Init may run many times on one popup.
    if (bound_ || gameObject() == nullptr) return false;
    bound_ = true;
    Engine::SceneObject& self = *gameObject();
    auto alive = self.Weak();
    ScreenSteps::OnClick(OKButton.Resolve(self), [this, alive] {
        if (!alive.expired()) OnClickOKButton();
    });
    ScreenSteps::OnClick(CloseButton.Resolve(self), [this, alive] {
        if (!alive.expired()) CloseModal();
    });
    if (UI::CardSlots::UnitCardSlotGrid* grid = Grid())
        grid->UnitCardClickEvent.AddListener([this, alive](UI::UnitCard::UnitCard* card) {
            if (!alive.expired()) OnClickUnitCard(card);
        });
    return true;
}

void TempleCardSelect::OnClickUnitCard(UI::UnitCard::UnitCard* card) {
    WorldEntity* unit = card != nullptr ? UnitOf(Engine::ServicesOf(*this), card->UnitEid()) : nullptr;
    if (unit == nullptr) return;
    const std::int32_t eid = unit->id().Value;
    // An unlocked hero is selected at once. For a locked one the selection waits for Yes in the
    // unlock popup, and any other answer leaves it as it was.
    if (!Locked(*unit)) return Select(eid);
    AskUnlock(Engine::ServicesOf(*this), *unit, gameObject()->Weak(), [this, eid] { Select(eid); });
}

void TempleCardSelect::Select(std::int32_t eid) {
    UI::CardSlots::UnitCardSlotGrid* grid = Grid();
    if (grid == nullptr) return;
    // Clicking the selected card again clears the choice, and another card replaces it, so at most
    // one is selected. With 5 selected, a click on 5 gives -1, while a click on 8 deselects 5 and
    // selects 8.
    if (SelectedUnitEid == eid) {
        grid->DeselectUnit(eid);
        SelectedUnitEid = -1;
    } else {
        if (SelectedUnitEid >= 0) grid->DeselectUnit(SelectedUnitEid);
        grid->SelectUnit(eid);
        SelectedUnitEid = eid;
    }
    UpdateOKButton();
}

void TempleCardSelect::UpdateOKButton() {
    if (gameObject() != nullptr) SetButton(*this, OKButton, SelectedUnitEid >= 0);
}

// ---- the base card select ----

void UpgradeBaseCardSelect::Bind() {
    // BindOnce returns false when its work is already done or no gameObject exists, so the
    // listeners below are added once and the dereference that follows is valid.
    if (!BindOnce()) return;
    Engine::SceneObject& self = *gameObject();
    auto alive = self.Weak();
    if (auto* menu = SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(self)) {
        menu->SortTypeChangedEvent.AddListener([this, alive](SortType type) {
            if (!alive.expired()) OnSortTypeChangedEvent(type);
        });
        menu->SortOrderTypeChangedEvent.AddListener([this, alive](SortOrderType order) {
            if (!alive.expired()) OnSortOrderTypeChangedEvent(order);
        });
    }
    // Only a toggle going on is acted upon. Switching filters can turn one toggle off and another
    // on, and reacting to both would fill the grid twice. The toggle's position is later read as a
    // Region value.
    for (std::size_t i = 0; i < FilterToggles.size(); ++i)
        if (auto* toggle = FilterToggles[i].ResolveComponent<Engine::Toggle>(self))
            toggle->onValueChanged.AddListener([this, alive, i](bool on) {
                if (on && !alive.expired()) OnClickFilterToggle(static_cast<std::int32_t>(i));
            });
}

void UpgradeBaseCardSelect::InitForAscend(std::vector<std::int32_t> selectableUnitEids) { Init(std::move(selectableUnitEids), true); }

void UpgradeBaseCardSelect::InitForReset(std::vector<std::int32_t> selectableUnitEids) { Init(std::move(selectableUnitEids), false); }

void UpgradeBaseCardSelect::Init(std::vector<std::int32_t> selectableUnitEids, bool forAscend) {
    Bind();
    // Drops the listeners of an earlier use, so a former caller is not told about this selection.
    // For the same reason the caller has to subscribe after Init.
    BaseUnitSelectedEvent->RemoveAllListeners();
    BaseUnitSelectedEvent->AddListener([](UpgradeBaseCardSelect*) {});
    _selectableUnitEids = std::move(selectableUnitEids);
    SelectedUnitEid = -1;
    selected_.clear();
    UI::CardSlots::UnitCardSlotGrid* grid = Grid();
    if (grid == nullptr) return;
    grid->SetPartyType(GameEnums::PartyType::Default);
    if (auto* menu =
            gameObject() != nullptr ? SortMenu.ResolveComponent<UI::CardSlots::SortMenu>(*gameObject()) : nullptr) {
        // The menu is set without raising its change events. The grid gets the same two values
        // directly below, and the pairs must agree or the menu would show a different order from
        // the list.
        menu->SetSortTypeWithoutNotify(SortType::Power);
        menu->SetSortOrderTypeWithoutNotify(SortOrderType::Ascend);
    }
    grid->SetSortType(SortType::Power);
    grid->SetSortOrderType(SortOrderType::Ascend);
    joined_.clear();
    // Only party members that are on offer here count as joined, in party order.
    for (std::int32_t eid : DefaultPartyEids(Engine::ServicesOf(*this)))
        if (Contains(_selectableUnitEids, eid)) joined_.push_back(eid);
    ascendable_.clear();
    // In the reset use this list stays empty, and neither the special order nor the ascend marks
    // are set.
    if (forAscend)
        if (World::WorldFacade* world = Facade(Engine::ServicesOf(*this)))
            for (std::int32_t eid : _selectableUnitEids)
                if (WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
                    unit != nullptr && world->IsUnitAscendAvail(*unit))
                    ascendable_.push_back(eid);
    if (forAscend) {
        // Joined and ascendable first, then ascendable only, then joined only, then the rest.
        grid->CustomPreSortComparisonFunc = [this](WorldEntity& x, WorldEntity& y) {
            // The two lists are read through this at each comparison, so they must be filled
            // before the grid sorts. A joined and ascendable hero (0) against one who is only
            // joined (2) gives -1 and goes first; equal ranks give 0.
            auto rank = [this](WorldEntity& u) {
                const bool a = Contains(ascendable_, u.id().Value), j = Contains(joined_, u.id().Value);
                return a && j ? 0 : a ? 1 : j ? 2 : 3;
            };
            const int rx = rank(x), ry = rank(y);
            return rx < ry ? -1 : rx > ry ? 1 : 0;
        };
        grid->SetAscendableUnit(ascendable_);
    }
    grid->SetJoinedUnit(joined_);
    grid->SetSelectedUnitEids(selected_);
    grid->SetUnitEntities(EntitiesOf(Engine::ServicesOf(*this), _selectableUnitEids));
    UpdateOKButton();
}

void UpgradeBaseCardSelect::OnClickFilterToggle(std::int32_t index) {
    // NULL_VAL itself is allowed as the upper bound: it is the toggle for all regions. Anything
    // beyond would cast to a value outside the enum's range.
    if (index < 0 || index > static_cast<std::int32_t>(GameEnums::Region::NULL_VAL)) return;
    if (auto* scroll = gameObject() != nullptr ? ScrollRect.ResolveComponent<Engine::ScrollRect>(*gameObject()) : nullptr)
        scroll->SetNormalizedPosition({0, 1});
    UI::CardSlots::UnitCardSlotGrid* grid = Grid();
    if (grid == nullptr) return;
    grid->ResetScrollPosition();
    const auto region = static_cast<GameEnums::Region>(index);
    std::vector<std::int32_t> shown;
    // Filters the full list from Init, not what the grid shows now, so going from one region to
    // another does not need a reset. SelectedUnitEid is untouched, and a hero filtered out of view
    // stays chosen.
    for (std::int32_t eid : _selectableUnitEids) {
        WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
        if (unit == nullptr) continue;
        if (region == GameEnums::Region::NULL_VAL || RowOf(*unit).Region() == region) shown.push_back(eid);
    }
    grid->SetUnitEntities(EntitiesOf(Engine::ServicesOf(*this), shown));
}

void UpgradeBaseCardSelect::OnSortTypeChangedEvent(SortType type) {
    if (UI::CardSlots::UnitCardSlotGrid* grid = Grid()) grid->SetSortType(type);
}

void UpgradeBaseCardSelect::OnSortOrderTypeChangedEvent(SortOrderType order) {
    if (UI::CardSlots::UnitCardSlotGrid* grid = Grid()) grid->SetSortOrderType(order);
}

void UpgradeBaseCardSelect::OnClickOKButton() {
    // The listeners outlive the close.
    auto event = BaseUnitSelectedEvent;
    // Invoked before the selection is tested, so the listener also hears of an empty choice and
    // can toast its own message. The return below then keeps the popup open.
    event->Invoke(this);
    if (SelectedUnitEid < 0) return;
    ModalCloseSfxID.clear();
    CloseModal();
}

// ---- the material card select ----

void UpgradeMaterialCardSelect::Init(std::int32_t materialIndex, std::int32_t baseUnitEid, std::vector<std::int32_t> materialUnitEids,
                                     std::vector<std::int32_t> candidates) {
    // Init may run again on the same popup: handlers are bound only the first time, while
    // listeners, selection and grid contents are set up afresh. As in the base select, callers
    // subscribe after this.
    BindOnce();
    MaterialIndex = materialIndex;
    _baseUnitEid = baseUnitEid;
    _materialUnitEids = std::move(materialUnitEids);
    MaterialUnitSelectedEvent->RemoveAllListeners();
    MaterialUnitSelectedEvent->AddListener([](UpgradeMaterialCardSelect*) {});
    SelectedUnitEid = -1;
    selected_.clear();
    if (UI::CardSlots::UnitCardSlotGrid* grid = Grid()) {
        // Matches the order of the candidates the board passes in, lowest level first.
        grid->SetSortType(SortType::Level);
        grid->SetSortOrderType(SortOrderType::Ascend);
        grid->SetSelectedUnitEids(selected_);
        grid->SetUnitEntities(EntitiesOf(Engine::ServicesOf(*this), candidates));
    }
    UpdateOKButton();
}

void UpgradeMaterialCardSelect::OnClickOKButton() {
    // Here the popup itself toasts and stops, so listeners are only called with a selected hero,
    // whereas the base select passes -1 on to its listener.
    if (SelectedUnitEid < 0) return Toast(Engine::ServicesOf(*this), "NOTICE_NoCardselection");
    auto event = MaterialUnitSelectedEvent;
    // The listener reads MaterialIndex and SelectedUnitEid from the popup, so it is called before
    // the popup closes. The local copy of the pointer keeps the event alive during the call.
    event->Invoke(this);
    CloseModal();
}

}  // namespace UI::Temple
