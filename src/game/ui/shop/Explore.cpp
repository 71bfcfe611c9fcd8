// The world-exploration track of the shop: its sub tab, area slots and purchase popup.
#include "game/ui/shop/Explore.h"

#include <algorithm>
#include <array>
#include <span>

#include "contexts/WorldContext.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/TextService.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/shop/ShopRules.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldShop.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

namespace {

// Without a text service the id itself is returned, so a label is never left blank for that
// reason.
template <class At>
std::string Text(const At& at, const std::string& id) {
    const Meta::TextService* text = ShopEnv::Of(at).text;
    return text != nullptr ? text->Get(id) : id;
}

// A LocalizedText takes precedence; a plain Text on the same object is written only when there is
// no LocalizedText, and then receives the value unchanged.
void SetLabel(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<LocalizedText>()) lt->SetText(value);
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

// For numbers and strings that are already translated: writes the Text directly and ignores a
// LocalizedText on the object.
void SetRawLabel(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

void SetColour(Engine::SceneObject* o, Engine::Color c) {
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) t->color = c;
}

constexpr Engine::Color kGrey{175 / 255.0f, 175 / 255.0f, 175 / 255.0f, 1};
constexpr Engine::Color kGold{255 / 255.0f, 216 / 255.0f, 87 / 255.0f, 1};
constexpr Engine::Color kWhite{1, 1, 1, 1};

template <class At>
World::WorldFacade* WorldOf(const At& at) {
    return ShopEnv::Of(at).world;
}
template <class At>
const GD::IGameData* GameDataOf(const At& at) {
    return ShopEnv::Of(at).GameData();
}

// The listed triggers are cleared before the new one is set, so one still pending from an earlier
// call cannot compete with it. Objects without an animator are skipped.
void Fire(Engine::SceneObject* animated, std::initializer_list<const char*> reset, const char* trigger) {
    auto* animator = animated != nullptr ? animated->GetComponent<Engine::ParamAnimator>() : nullptr;
    if (animator == nullptr) return;
    for (const char* t : reset) animator->ResetTrigger(t);
    animator->SetTrigger(trigger);
}

// The last zone row of an area; none when the area has no zones.
template <class At>
const GD::FieldZoneV2* LastZoneOf(const At& at, std::int32_t area) {
    // The area's row that comes last in the table wins; zone numbers are not compared, so the
    // result depends on the table's order.
    const GD::FieldZoneV2* last = nullptr;
    if (const GD::IGameData* gd = GameDataOf(at))
        for (const GD::FieldZoneV2* z : gd->GetList<GD::FieldZoneV2>())
            if (z->area == area) last = z;
    return last;
}

template <class At>
std::int32_t CurrentZone(const At& at) {
    World::WorldFacade* world = WorldOf(at);
    // 0 stands for no known position, either because there is no world or because the context has
    // no main dungeon zone yet.
    return world != nullptr && world->Context().hasWorldMainDungeonZone() ? world->Context().worldMainDungeonZone().Zone : 0;
}

// The main field has reached the area's last zone.
template <class At>
bool FieldPastLastZone(const At& at, std::int32_t area) {
    const GD::FieldZoneV2* last = LastZoneOf(at, area);
    // Reaching the last zone is enough: with a last zone of 50, a current zone of 50 passes and 49
    // does not. An area without zones never passes.
    return last != nullptr && CurrentZone(at) >= last->zone;
}

template <class At>
bool Taken(const At& at, std::int32_t area) {
    World::WorldFacade* world = WorldOf(at);
    return world != nullptr && World::IsShopSpeWorldAreaTaken(*world, area);
}

template <class At>
void Toast(const At& at, const std::string& id, std::span<const ZR::Text::FormatArg> values = {}) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage(id, values);
}

}  // namespace

// Builds the "cleared/total" label from plain numbers. Orders count from 0, so the total is
// lastOrder + 1, and the zone being played is not counted as cleared. For area 3 with last zone 30
// and last order 9, standing in zone 24 of order 3 gives "3/10", zone 31 gives "10/10", and a
// position in an earlier area gives "0/10".
std::string ExploreAreaProgress(std::int32_t area, std::int32_t lastZone, std::int32_t lastOrder, std::int32_t currentZone,
                                std::int32_t currentArea, std::int32_t currentOrder) {
    if (lastZone == 0) return "0/0";
    const std::int32_t zones = lastOrder + 1;
    std::int32_t cleared = 0;
    if (currentZone > lastZone) cleared = zones;
    else if (currentArea == area) cleared = currentOrder;
    return std::to_string(cleared) + "/" + std::to_string(zones);
}

// ---------------------------------------------------------------- an area slot

void ExploreArea::Start() {
    // Initialized calls Start itself, so it can run more than once; without this guard a second
    // listener would send every click to the claim twice.
    if (bound_) return;
    bound_ = true;
    if (auto* b = ClaimButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClickGetAreaRewardButton(); });
}

// Looks up the area's last zone and the current zone's row and hands their numbers to
// ExploreAreaProgress. A missing last zone is passed as 0, which yields "0/0"; a missing current
// zone becomes area 0 and order 0.
std::string ExploreArea::GetAreaProgress() const {
    if (_gdShopSpeWorldArea == nullptr) return {};
    const GD::FieldZoneV2* last = LastZoneOf(*this, _gdShopSpeWorldArea->area);
    const GD::IGameData* gd = GameDataOf(*this);
    const GD::FieldZoneV2* current = gd != nullptr ? gd->Get<GD::FieldZoneV2>(CurrentZone(*this)) : nullptr;
    return ExploreAreaProgress(_gdShopSpeWorldArea->area, last != nullptr ? last->zone : 0,
                               last != nullptr ? last->order : 0, CurrentZone(*this),
                               current != nullptr ? current->area : 0, current != nullptr ? current->order : 0);
}

std::string ExploreArea::GetAreaTitle(std::int32_t area) const {
    // Once the area is claimed, the received text replaces the zone number.
    if (Taken(*this, area)) return Text(*this, "LIBRARY_SUB_CHAPTER_RECEIVED");
    const Meta::TextService* text = ShopEnv::Of(*this).text;
    const std::array<ZR::Text::FormatArg, 1> args{ZR::Text::FormatArg(static_cast<std::int64_t>(area))};
    if (text != nullptr) return text->Get("FIELD_ZONE_NO", args);
    return ZR::Text::FormatComposite("FIELD_ZONE_NO", std::span<const ZR::Text::FormatArg>(args.begin(), args.size()));
}

// Needs _gdShopSpeWorldArea to be set, as it is read here without a check; both callers make sure
// of that first.
void ExploreArea::ShowTitleAndFlag() {
    const std::int32_t area = _gdShopSpeWorldArea->area;
    SetRawLabel(gameObject()->Find("ZoneTextBg/ZoneText"), GetAreaTitle(area));
    // A claimed area's flag turns grey.
    if (Engine::SceneObject* flag = gameObject()->Find("FlagSlot/Dummy"))
        if (auto* image = flag->GetComponent<Engine::Image>())
            image->color = Taken(*this, area) ? Engine::Color{0.45f, 0.45f, 0.45f, 1} : kWhite;
}

// Binds the slot to an area of the page being shown; M3SubTab::UpdatePage calls it again on every
// page change. A null area hides the slot and also clears the stored row, which turns the click,
// progress and claim checks into no-ops. The row is stored before the labels are filled because
// they read it.
void ExploreArea::Initialized(const GD::ShopSpeWorldArea* area, M3SubTab* subtab) {
    Start();
    _gdShopSpeWorldArea = area;
    subtab_ = subtab;
    gameObject()->SetActive(area != nullptr);
    if (area == nullptr) return;
    SetRawLabel(gameObject()->Find("CountText"), GetAreaProgress());
    ShowTitleAndFlag();
    const bool taken = Taken(*this, area->area);
    SetColour(gameObject()->Find("ZoneTextBg/ZoneText"), taken ? kGrey : kGold);
    SetColour(gameObject()->Find("CountText"), taken ? kGrey : kWhite);
    // Either kind of diamond can supply this label; it shows 0 when the area grants neither.
    std::int64_t diamonds = 0;
    for (const ValuPtr& v : area->rewardValus)
        if (v && (v->IsCurrencyWithAmt(CrnType::diamond) || v->IsCurrencyWithAmt(CrnType::paiddia))) diamonds = v->GetCount();
    SetRawLabel(gameObject()->Find("Img/CountText"), std::to_string(diamonds));
    SettingAnimation();
}

// Decides whether the slot animates as claimable: not taken yet, below the account's current area,
// and with the field at or beyond the area's last zone. Whether the group has been bought is not
// part of this test; M3SubTab::GetAreaReward checks that on the click.
bool ExploreArea::CheckClearArea() const {
    World::WorldFacade* world = WorldOf(*this);
    if (_gdShopSpeWorldArea == nullptr || world == nullptr) return false;
    const std::int32_t area = _gdShopSpeWorldArea->area;
    return !Taken(*this, area) && area < world->GetArea() && FieldPastLastZone(*this, area);
}

// Both triggers are cleared, not just the one about to be set, because the state can flip either
// way between two calls.
void ExploreArea::SettingAnimation() { Fire(gameObject(), {"Available", "Idle"}, CheckClearArea() ? "Available" : "Idle"); }

// Runs when the claim's reply arrives. Title, flag and animation are worked out again from the
// world's taken state, while the two text colours are set to grey directly.
void ExploreArea::AfterReward() {
    if (_gdShopSpeWorldArea == nullptr) return;
    ShowTitleAndFlag();
    SetColour(gameObject()->Find("ZoneTextBg/ZoneText"), kGrey);
    SetColour(gameObject()->Find("CountText"), kGrey);
    SettingAnimation();
}

void ExploreArea::OnClickGetAreaRewardButton() {
    if (_gdShopSpeWorldArea == nullptr || subtab_ == nullptr) return;
    // The reward effect starts at the diamond icon, or at the slot's own position when the prefab
    // has no such child.
    Engine::SceneObject* diamond = gameObject()->Find("Img/Iconslot/diamond");
    subtab_->GetAreaReward(_gdShopSpeWorldArea->area, *this, diamond != nullptr ? diamond->position() : gameObject()->position());
}

// ---------------------------------------------------------------- the sub tab

M3SubTab::M3SubTab(const M3SubTab& o)
    : SubTab(o),
      ZoneSlotParent(o.ZoneSlotParent),
      Animator(o.Animator),
      SubTitle(o.SubTitle),
      RewardReceiveAnim(o.RewardReceiveAnim),
      RewardCountText(o.RewardCountText),
      PurchaseButton(o.PurchaseButton),
      CompletedText(o.CompletedText),
      NextText(o.NextText),
      ExploreAreas(o.ExploreAreas),
      PurchaseButtons(o.PurchaseButtons),
      NextButton(o.NextButton) {}

// Runs on every UpdateContent but attaches the listeners once. All the next buttons share one
// handler.
void M3SubTab::BindControls() {
    if (bound_) return;
    bound_ = true;
    const Engine::SceneObject& root = *gameObject();
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::BaseButton>(root)) b->onClick.AddListener([this] { OnClickPurchaseButton(); });
    for (const auto& ref : NextButton)
        if (auto* b = ref.ResolveComponent<ButtonComponents::BaseButton>(root)) b->onClick.AddListener([this] { OnClickNextIndexButton(); });
}

void M3SubTab::OnShown() {
    ShowPageTimer("");
    // Before the first UpdateContent the slots have no areas, so there is nothing to animate yet.
    if (_initialize) OnFinish();
}

// Makes the slots judge their claimable state again, since the field may have advanced while the
// page was hidden.
void M3SubTab::OnFinish() {
    for (const auto& ref : ExploreAreas)
        if (auto* slot = ref.ResolveComponent<ExploreArea>(*gameObject())) slot->SettingAnimation();
}

// Takes a position in _gdShopSpeWorldGroupList, not a group's index value; the position is first
// translated to the row's index, which the area rows refer to. A position out of range gives an
// empty list.
std::vector<const GD::ShopSpeWorldArea*> M3SubTab::AreasOf(std::int32_t position) const {
    std::vector<const GD::ShopSpeWorldArea*> areas;
    const GD::IGameData* gd = GameDataOf(*this);
    if (gd == nullptr || position < 0 || position >= static_cast<std::int32_t>(_gdShopSpeWorldGroupList.size())) return areas;
    const std::int32_t group = _gdShopSpeWorldGroupList[static_cast<std::size_t>(position)]->index;
    for (const GD::ShopSpeWorldArea* a : gd->GetList<GD::ShopSpeWorldArea>())
        if (a->groupIndex == group) areas.push_back(a);
    return areas;
}

// The index is a page position: the product at position i is treated as the one that sells group
// i. It counts as sold out when its display's purchases are used up or when the display's current
// step is no longer the product's own. A position without a product, or a product without a
// display, reports false, so callers that go on to use the product must check the range
// themselves.
bool M3SubTab::GetShopProductSoldout(std::int32_t index) const {
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr || index < 0 || index >= static_cast<std::int32_t>(_gdShopPrdList.size())) return false;
    const GD::ShopPrd* product = _gdShopPrdList[static_cast<std::size_t>(index)];
    if (product->Display == nullptr) return false;
    const GD::ShopDisplay& display = *product->Display;
    return IsDisplaySoldOut(display.buyCount, World::GetShopDisplayLoopCount(*world, display.id)) ||
           World::GetShopDisplayStepIdx(*world, display.id) != product->stepIdx;
}

bool M3SubTab::GetAllWorldAreaTaken() const {
    // True for an empty dictionary, so a page without areas does not hold the player back.
    return std::all_of(_worldAreaTakenDic.begin(), _worldAreaTakenDic.end(), [](const auto& e) { return e.second; });
}

void M3SubTab::UpdateContent() {
    BindControls();
    const GD::IGameData* gd = GameDataOf(*this);
    if (gd == nullptr) return;
    // The product list is replaced only when the tables hold a display for this page; otherwise
    // the earlier list is kept.
    if (std::any_of(gd->GetList<GD::ShopDisplay>().begin(), gd->GetList<GD::ShopDisplay>().end(),
                    [&](const GD::ShopDisplay* d) { return d->page == Page; }))
        _gdShopPrdList = PageDisplayProducts();
    _gdShopSpeWorldGroupList = gd->GetList<GD::ShopSpeWorldGroup>();
    const auto count = static_cast<std::int32_t>(_gdShopSpeWorldGroupList.size());
    std::int32_t firstOpen = -1;
    // Finds the first group whose product can still be bought, which sets both how far paging may
    // go and which page opens.
    for (std::int32_t i = 0; i < count && firstOpen < 0; ++i)
        if (!GetShopProductSoldout(i)) firstOpen = i;
    // The furthest page is the first open one; the page opened is the one before it, the latest
    // bought. With 5 groups and the first two sold, the limit is 2 and page 1 opens. With none
    // sold both are 0, and with all sold both are 4. The std::max keeps an empty list at 0 rather
    // than -1.
    _maxExplodeIndex = firstOpen >= 0 ? firstOpen : std::max(0, count - 1);
    _explodeIndex = firstOpen >= 0 ? std::clamp(firstOpen - 1, 0, std::max(0, count - 1)) : std::max(0, count - 1);
    UpdatePage();
    _initialize = true;
}

// While a further page can be reached, the current group's own next text is shown; on the furthest
// page it is the last group's text instead, as the next click leads back to the start. With a
// limit of 2, page 1 uses group 1's text and page 2 uses the last group's.
void M3SubTab::ShowNextText() {
    if (_gdShopSpeWorldGroupList.empty()) return;
    const bool within = _explodeIndex + 1 >= 1 && _explodeIndex + 1 <= _maxExplodeIndex;
    const GD::ShopSpeWorldGroup* group =
        within ? _gdShopSpeWorldGroupList[static_cast<std::size_t>(_explodeIndex)] : _gdShopSpeWorldGroupList.back();
    SetLabel(NextText.Resolve(*gameObject()), group->nextTextID);
}

// Redraws everything for _explodeIndex, which must already be a valid group position: it is used
// as an index below with only the empty list ruled out. Callers change the index first and then
// call this.
void M3SubTab::UpdatePage() {
    const Engine::SceneObject& root = *gameObject();
    if (_gdShopSpeWorldGroupList.empty()) return;
    Fire(Animator.Resolve(root), {"Open"}, "Open");
    // The group's background: made once, then shown again.
    if (Engine::SceneObject* slot = ZoneSlotParent.Resolve(root)) {
        // Stops at the first active child, which relies on at most one background being visible at
        // a time.
        for (const auto& child : slot->children())
            if (child->activeSelf()) {
                child->SetActive(false);
                break;
            }
        // Backgrounds are kept by page position, so returning to a page shows the existing object.
        // If instantiation fails nothing is stored, and the next visit tries again.
        auto bg = _gdShopSpeWorldGroupBg.find(_explodeIndex);
        if (bg != _gdShopSpeWorldGroupBg.end()) {
            bg->second->SetActive(true);
        } else if (const ShopEnv& env = ShopEnv::Of(*this); env.instantiate) {
            const std::string& map = _gdShopSpeWorldGroupList[static_cast<std::size_t>(_explodeIndex)]->prefabMap;
            if (Engine::SceneObject* made = env.instantiate(map, *slot)) _gdShopSpeWorldGroupBg[_explodeIndex] = made;
        }
    }
    const auto areas = AreasOf(_explodeIndex);
    // Slots beyond the group's areas receive null, which hides them and drops the area of the
    // previous page.
    for (std::size_t i = 0; i < ExploreAreas.size(); ++i)
        if (auto* slot = ExploreAreas[i].ResolveComponent<ExploreArea>(root)) slot->Initialized(i < areas.size() ? areas[i] : nullptr, this);
    // There may be fewer products than groups; such a page gets an empty subtitle and reward
    // count.
    const GD::ShopPrd* product =
        _explodeIndex < static_cast<std::int32_t>(_gdShopPrdList.size()) ? _gdShopPrdList[static_cast<std::size_t>(_explodeIndex)] : nullptr;
    SetLabel(SubTitle.Resolve(root), product != nullptr ? product->nameTextID : std::string());
    if (Engine::SceneObject* anim = RewardReceiveAnim.Resolve(root)) anim->SetActive(false);
    std::string count;
    // The amount comes from the product's first value alone, and only if that is paid diamonds;
    // anything else leaves the text empty.
    if (product != nullptr && !product->arrValus.empty() && product->arrValus.front() &&
        product->arrValus.front()->IsCurrencyWithAmt(CrnType::paiddia))
        count = std::to_string(product->arrValus.front()->GetCount());
    SetRawLabel(RewardCountText.Resolve(root), count);
    OnChangedButtonState();
    // Paging is offered only after the first group's product is sold out, whichever page is shown.
    const bool firstSoldOut = GetShopProductSoldout(0);
    for (const auto& ref : NextButton)
        if (Engine::SceneObject* o = ref.Resolve(root)) o->SetActive(firstSoldOut);
    ShowNextText();
    // Holds the areas of the visible page only, so that GetAllWorldAreaTaken answers for that
    // page; it must be rebuilt on each page change.
    _worldAreaTakenDic.clear();
    for (const GD::ShopSpeWorldArea* a : areas) _worldAreaTakenDic.emplace(a->area, Taken(*this, a->area));
}

// Chooses between the purchase buttons and the completed text by whether the group is unlocked in
// the world. The sold-out state matters only while it is still locked: the button then stays
// visible but dark.
void M3SubTab::OnChangedButtonState() {
    const Engine::SceneObject& root = *gameObject();
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr || _gdShopSpeWorldGroupList.empty()) return;
    const bool unlocked = World::IsShopSpeWorldGroupUnlocked(*world, _gdShopSpeWorldGroupList[static_cast<std::size_t>(_explodeIndex)]->index);
    for (const auto& ref : PurchaseButtons)
        if (Engine::SceneObject* o = ref.Resolve(root)) o->SetActive(!unlocked);
    if (Engine::SceneObject* done = CompletedText.Resolve(root)) done->SetActive(unlocked);
    if (unlocked) return;
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::DarkableButton>(root))
        b->SetButtonState(GetShopProductSoldout(_explodeIndex) ? ButtonComponents::DarkableButton::ButtonState::Dark
                                                               : ButtonComponents::DarkableButton::ButtonState::Normal,
                          false);
}

// The wrap is tested before the claims, so the furthest page always leads back to page 0, even
// with areas unclaimed. With a limit of 2, page 2 goes to 0, and page 1 goes to 2's page only when
// its areas are all taken; otherwise a toast names the group's area and the page stays. An empty
// group list counts as the furthest page, so the indexing below is not reached.
void M3SubTab::OnClickNextIndexButton() {
    const bool all = GetAllWorldAreaTaken();
    const bool last = _maxExplodeIndex < _explodeIndex + 1;
    if (last) {
        _explodeIndex = 0;
    } else if (all) {
        ++_explodeIndex;
    } else {
        const std::array<ZR::Text::FormatArg, 1> args{
            ZR::Text::FormatArg(static_cast<std::int64_t>(_gdShopSpeWorldGroupList[static_cast<std::size_t>(_explodeIndex)]->area))};
        Toast(*this, "World_Exploration_Text_03", args);
        return;
    }
    UpdatePage();
}

void M3SubTab::OnClickPurchaseButton() {
    // The range check is needed as well, because GetShopProductSoldout returns false for a
    // position without a product.
    if (GetShopProductSoldout(_explodeIndex) || _explodeIndex >= static_cast<std::int32_t>(_gdShopPrdList.size())) return;
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal("Market/MarketPopup/WorldExplorePopup", true, "UI_STAGE_CLEAR") : nullptr;
    auto* explore = popup != nullptr ? popup->GetComponent<WorldExplorePopup>() : nullptr;
    if (explore == nullptr) return;
    explore->Initialize(*_gdShopPrdList[static_cast<std::size_t>(_explodeIndex)], AreasOf(_explodeIndex));
    // The popup can outlive this tab, so the callback checks the life token before it touches the
    // tab.
    std::weak_ptr<int> alive = life_;
    explore->onPurchased = [this, alive] {
        if (!alive.expired()) OnPurchaseProduct();
    };
}

// Updates the page in place after a purchase, without a full UpdateContent: the shown page stays
// and the paging limit rises by one, up to the last group. With 5 groups a limit of 2 becomes 3,
// while 4 stays 4. The next text is refreshed last because it depends on the new limit.
void M3SubTab::OnPurchaseProduct() {
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::DarkableButton>(*gameObject()))
        b->SetButtonState(ButtonComponents::DarkableButton::ButtonState::Dark, false);
    for (const auto& ref : NextButton)
        if (Engine::SceneObject* o = ref.Resolve(*gameObject())) o->SetActive(true);
    if (_maxExplodeIndex < static_cast<std::int32_t>(_gdShopSpeWorldGroupList.size()) - 1) ++_maxExplodeIndex;
    ShowNextText();
}

// The object is switched on before its trigger is set, since UpdatePage leaves it inactive.
void M3SubTab::SetRewardReceiveAnim() {
    Engine::SceneObject* anim = RewardReceiveAnim.Resolve(*gameObject());
    if (anim == nullptr) return;
    anim->SetActive(true);
    Fire(anim, {"Show"}, "Show");
}

// Sends the claim after checking locally what can be refused without the server. An area already
// taken is ignored silently; an area not yet passed and a group not yet unlocked each get their
// own toast.
void M3SubTab::GetAreaReward(std::int32_t area, ExploreArea& explore, Engine::Vector3 startPos) {
    World::WorldFacade* world = WorldOf(*this);
    const GD::IGameData* gd = GameDataOf(*this);
    if (world == nullptr || gd == nullptr || Taken(*this, area)) return;
    // The account must be beyond the area, not merely in it: in area 4, area 3 can be claimed and
    // area 4 cannot.
    if (area >= world->GetArea()) {
        Toast(*this, "World_Exploration_Text_09");
        return;
    }
    const GD::ShopSpeWorldArea* row = gd->Get<GD::ShopSpeWorldArea>(area);
    if (row == nullptr || row->Group == nullptr || !World::IsShopSpeWorldGroupUnlocked(*world, row->Group->index)) {
        Toast(*this, "String_Text_27");
        return;
    }
    // The reply can come after the tab is gone. The one token covers both the tab and the raw slot
    // pointer, so a slot must live as long as its tab.
    std::weak_ptr<int> alive = life_;
    ExploreArea* slot = &explore;
    World::CallShopClaimSpeWorld(*world, area, [this, alive, slot, area, startPos](const ZR::Res::ShopClaimSpeWorld&) {
        if (alive.expired()) return;
        slot->AfterReward();
        SetRewardReceiveAnim();
        // The player may have changed pages before the reply; the area is then absent from the
        // dictionary, and neither the mark nor the completion toast applies to the page now shown.
        auto it = _worldAreaTakenDic.find(area);
        if (it != _worldAreaTakenDic.end()) {
            it->second = true;
            if (GetAllWorldAreaTaken()) Toast(*this, "World_Exploration_Text_04");
        }
        if (UI::GameInst::EventManager != nullptr) {
            // The amount here is a fixed 5 for the icon drop effect and is not read from the
            // area's reward.
            const std::vector<ValuObj> five{*ValuObj::CreateValuCRN(CrnType::diamond, 5, false)};
            UI::GameInst::EventManager->TriggerEvent<ITakeIdleRewardEventHandler>(
                [&](ITakeIdleRewardEventHandler& h) { h.EnqueueIconImageDrops(five, startPos); });
        }
    });
}

// ---------------------------------------------------------------- the popup

WorldExplorePopup::WorldExplorePopup(const WorldExplorePopup& o)
    : ModalUI(o),
      Head(o.Head),
      ReleaseContainer(o.ReleaseContainer),
      ReleaseIconSlot(o.ReleaseIconSlot),
      InstantContainer(o.InstantContainer),
      InstantIconSlot(o.InstantIconSlot),
      PurchaseButton(o.PurchaseButton),
      CloseButton(o.CloseButton),
      PriceText(o.PriceText) {}

// The icons are borrowed from the pool, so they are handed back when the popup goes; a pointer is
// null when Fill had nothing to show.
WorldExplorePopup::~WorldExplorePopup() {
    if (auto* pool = Icons::IconPool::Of(*this))
        for (Icons::Icon* icon : {releaseIcon_, instantIcon_})
            if (icon != nullptr) pool->Return(icon);
}

// Initialize calls this too, so the guard keeps each button at one listener.
void WorldExplorePopup::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClickPurchaseButton(); });
    if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

// Looks at field progress alone, unlike ExploreArea::CheckClearArea, which also considers the
// account's area and earlier claims.
bool WorldExplorePopup::CheckClearField(std::int32_t area) const { return FieldPastLastZone(*this, area); }

// Adds up the diamonds of the areas whose cleared state equals isClear, splitting the group's
// total between the two containers. With three areas of 100 each and the field past the first two,
// true gives 200 and false gives 100. Paid diamonds are not counted.
std::int64_t WorldExplorePopup::GetWorldExploreRewardCount(bool isClear) const {
    std::int64_t sum = 0;
    for (const GD::ShopSpeWorldArea* a : _gdShopSpeWorldAreaList) {
        if (CheckClearField(a->area) != isClear) continue;
        for (const ValuPtr& v : a->rewardValus)
            if (v && v->IsCurrencyWithAmt(CrnType::diamond)) sum += v->GetCount();
    }
    return sum;
}

// Shows one reward total as a diamond icon and returns it for the destructor to give back. An
// amount below 1 hides the container and returns null, as does a missing slot, pool or icon,
// though the container then stays visible if the amount is positive.
Icons::Icon* WorldExplorePopup::Fill(std::int64_t amount, const Engine::ObjectRef& container, const Engine::ObjectRef& slotRef) {
    if (Engine::SceneObject* c = container.Resolve(*gameObject())) c->SetActive(amount >= 1);
    Engine::SceneObject* slot = slotRef.Resolve(*gameObject());
    auto* pool = Icons::IconPool::Of(*this);
    if (amount < 1 || slot == nullptr || pool == nullptr) return nullptr;
    const ValuPtr valu = ValuObj::CreateValuCRN(CrnType::diamond, amount, false);
    Icons::Icon* icon = pool->Get(*valu, slot, false);
    if (icon == nullptr) return nullptr;
    // A pooled icon may still carry the placement of its last use, so position and scale are reset
    // under the new slot.
    icon->gameObject()->SetLocalPosition({0, 0, 0});
    if (auto* rect = icon->gameObject()->GetComponent<Engine::RectTransform>()) {
        rect->anchoredPosition = {0, 0};
        rect->localScale = {1, 1};
    }
    icon->gameObject()->SetActive(true);
    icon->SetTouchPanelActive(true);
    // The listener captures the shared pointer by value, which keeps the value alive for clicks
    // long after this method returns.
    icon->PointerClickEvent.AddListener([valu](Engine::PointerEventData& e) { UIIconInfoHelper::OpenInfoTooltipOrPopup(e, *valu); });
    return icon;
}

// Must run before a purchase can be made, as it stores the product. Only the address is kept, so
// the product row has to outlive the popup. Start is called first so that the buttons work
// whichever of the two comes first.
void WorldExplorePopup::Initialize(const GD::ShopPrd& gdShopPrd, std::vector<const GD::ShopSpeWorldArea*> areas) {
    Start();
    _gdShopPrd = &gdShopPrd;
    _gdShopSpeWorldAreaList = std::move(areas);
    SetLabel(Head.Resolve(*gameObject()), gdShopPrd.nameTextID);
    std::string price;
    // The order decides when several apply: a free product shows the free text even if it also has
    // a price. An in-app price is shown as the string in the table, and a product with no price at
    // all leaves the label empty.
    if (gdShopPrd.priceFree) price = Text(*this, "MARKET_PRICE_FREE");
    else if (gdShopPrd.IsPriceInApp()) price = gdShopPrd.priceInApp;
    else if (gdShopPrd.priceValu) price = std::to_string(gdShopPrd.priceValu->GetCount());
    SetRawLabel(PriceText.Resolve(*gameObject()), price);
    releaseIcon_ = Fill(GetWorldExploreRewardCount(false), ReleaseContainer, ReleaseIconSlot);
    instantIcon_ = Fill(GetWorldExploreRewardCount(true), InstantContainer, InstantIconSlot);
}

void WorldExplorePopup::OnClickPurchaseButton() {
    // Whatever the price, the purchase goes to the server, whose refusal shows as the failure.
    if (_gdShopPrd == nullptr) return;
    CallBuyShopPrd();
}

// Expects _gdShopPrd to be set, which the click handler checks. The purchase needs the id of the
// opening under which the display is active now; without one the popup closes and no request is
// sent.
void WorldExplorePopup::CallBuyShopPrd() {
    World::WorldFacade* world = WorldOf(*this);
    const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    const auto openID = world != nullptr && contOpens != nullptr && !_gdShopPrd->display.empty()
                            ? World::IsShopDisplayActiveNow(*world, *contOpens, _gdShopPrd->display)
                            : std::nullopt;
    if (!openID) {
        CloseModal();
        return;
    }
    ZR::Param::ShopBuyPrdV3 prm;
    prm.pageOpenID = *openID;
    prm.shopPrdID = _gdShopPrd->id;
    World::ReplySteps<ZR::Endpoint::ShopBuyPrdV3> steps;
    std::weak_ptr<int> alive = life_;
    // The name and services are copied out here because the reply handlers may run after this
    // popup has been destroyed.
    const std::string name = Text(*this, _gdShopPrd->nameTextID);
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Captures the services rather than the popup, and looks the hub up again when the reply
    // arrives, so the failure message appears even if the popup is closed.
    steps.onNotOK = [services](const ZR::Res::ShopBuyPrdV3&) {
        UIBattle* hub = UIBattle::Of(services);
        if (hub == nullptr) return;
        Engine::SceneObject* popup = hub->OpenMsgPopup("INAPPSHOP_POPUP_TITLE_FAILED_TO_BUY", "INAPPSHOP_POPUP_MSG_FAILED_TO_BUY",
                                                       MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
        if (auto* msg = popup != nullptr ? popup->GetComponent<MsgPopup>() : nullptr)
            msg->SetButtonText(MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_CONFIRM");
    };
    steps.afterApply = [world](const ZR::Res::ShopBuyPrdV3& reply) { World::UpdateShopDisplayEntity(*world, reply.newDisplay); };
    steps.onSuccess = [this, alive, services, name](const ZR::Res::ShopBuyPrdV3& reply) {
        // Only the callback depends on the popup still existing; the reward and success messages
        // below are shown either way.
        if (!alive.expired() && onPurchased) onPurchased();
        UIBattle* hub = UIBattle::Of(services);
        if (hub == nullptr) return;
        if (!reply.addValuResults.empty()) hub->OpenCommonValuPopupUI(reply.addValuResults, "", "");
        const std::array<ZR::Text::FormatArg, 1> args{ZR::Text::FormatArg(name)};
        hub->OpenMsgPopup("INAPPSHOP_POPUP_TITLE_SUCCESS_TO_BUY", "INAPPSHOP_POPUP_MSG_SUCCESS_TO_BUY_TO_MAIL", MsgPopup::ButtonFlag::OK,
                          nullptr, "UI_MESSAGE_POPUP", args);
    };
    world->SendSeq<ZR::Endpoint::ShopBuyPrdV3>(prm, std::move(steps));
}

}  // namespace UI::Shop
