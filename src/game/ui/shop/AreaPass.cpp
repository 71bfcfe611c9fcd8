/*
 * Shows the shop's pass lists and pass cards from book progress and key item counts, and claims
 * chapter rewards. Rows, lists and cards poll in Update, compare with the values last seen and
 * redraw on a change. A list keeps rows for the visible window, pools the others, and refills when
 * it is scrolled or a chapter is claimed. A claim runs from a row's button through ClaimChapter,
 * whose reply writes the new progress into the world entities, where the next poll finds it. A row
 * is reset before it is bound to another chapter.
 */
#include "game/ui/shop/AreaPass.h"

#include <algorithm>
#include <fmt/format.h>

#include "contexts/WorldEntity.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/meta/AssetService.h"
#include "game/start/ConditionTexts.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/shop/ShopRules.h"
#include "game/world/LibraryCalls.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;
using GameEnums::AsmtState;
using ZR::Types::Valu::ValuObj;

namespace {

// The loading window is opened and closed under this one key, so both calls in ClaimChapter have
// to use the same string.
constexpr const char* kClaimOpener = "storybook/finishStoryAsmt";
// The grow-up row resets all of these before it sets a new one. A trigger used by the row but
// missing here could stay set in the animator next to the new one.
constexpr const char* kGrowUpTriggers[] = {"Lock0", "Lock1", "Waiting", "Progressing", "Obtainable", "Obtained"};
// The local clear row passes this list with reset off, so FireTrigger does not go through the
// names.
constexpr const char* kLocalClearTriggers[] = {"None", "Doing", "Done", "Finish"};

// The argument can be a component, a scene object or a service set pointer. The result can be
// null, and callers check it before use.
template <class At>
World::WorldFacade* Facade(const At& at) {
    return ShopEnv::Of(at).world;
}
template <class At>
const GD::IGameData* Data(const At& at) {
    return ShopEnv::Of(at).GameData();
}

// Null for an empty ID, for an unknown book and while there is no game data.
template <class At>
const GD::StoryBook* Book(const At& at, const std::string& id) {
    const GD::IGameData* d = Data(at);
    return d != nullptr && !id.empty() ? d->Get<GD::StoryBook>(id) : nullptr;
}

// An unknown book counts as 0 chapters, so a list built on it gets no rows.
template <class At>
std::int32_t ChaptersOf(const At& at, const std::string& id) {
    const GD::StoryBook* b = Book(at, id);
    return b != nullptr ? static_cast<std::int32_t>(b->Chapters.size()) : 0;
}

// The chapter's mission record; none past the book's end.
template <class At>
const GD::Asmt* ChapterAsmt(const At& at, const std::string& bookID, std::int32_t chapter) {
    const GD::StoryBook* b = Book(at, bookID);
    const GD::IGameData* d = Data(at);
    // The chapter counts from 0. It is tested as a signed number before the cast, because -1 as
    // size_t would become a huge index.
    if (b == nullptr || d == nullptr || chapter < 0 || chapter >= static_cast<std::int32_t>(b->Chapters.size())) return nullptr;
    const GD::StoryChapter* c = b->Chapters[static_cast<std::size_t>(chapter)];
    return c != nullptr ? d->Get<GD::Asmt>(c->asmtID) : nullptr;
}

// An empty item ID counts as 0 keys. Callers that need just the book's progress pass "" for the
// key and ignore the count.
template <class At>
std::int32_t KeyCount(const At& at, const std::string& itemID) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr && !itemID.empty() ? f->GetInvenItemCount(itemID) : 0;
}

using ScreenSteps::SetPlainText;

// The parent destroys its child, and the caller's own pointer is cleared through the reference, so
// a second call does nothing.
void DestroyObject(Engine::SceneObject*& o) {
    if (o != nullptr)
        if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
    o = nullptr;
}

// A click on the object: a plain button or an animated one.
void OnClick(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    // The animated button is looked for first and ends the function, so an object with both kinds
    // of button gets one listener and one click runs the action once.
    if (auto* b = o->GetComponent<AnimationButton>()) {
        b->OnClick.AddListener(action);
        return;
    }
    if (auto* b = o->GetComponent<Engine::Button>()) b->onClick.AddListener(std::move(action));
}

// Fires a trigger with the others reset first (or not), then shows the state at once.
void FireTrigger(Engine::SceneObject* o, const char* trigger, std::span<const char* const> all, bool reset) {
    if (o == nullptr) return;
    Engine::ParamAnimator* a = UI::AnimatorOn(o);
    if (a == nullptr) return;
    // Without the reset, a trigger set earlier and not yet consumed could still cause its
    // transition after the new one.
    if (reset)
        for (const char* t : all) a->ResetTrigger(t);
    if (trigger != nullptr) a->SetTrigger(trigger);
    // A zero-length update lets the controller take the transition now, without moving time on,
    // instead of at its next regular update.
    if (auto* c = dynamic_cast<Engine::ControllerAnimator*>(a)) c->Update(0);
}

// The icon of a reward: a currency's from "ui_image" ("ValuIcons/<type>"), an item's by its one
// path ("UIImage/ValuIcons/<id>"); none for other valuables or a package without it.
Engine::SceneObject* RewardIconOf(const ValuObj& valu, Engine::SceneObject& slot) {
    Meta::IEngineAssetService* assets = FrameEnv::Of(slot).assets;
    if (assets == nullptr) return nullptr;
    std::optional<Meta::PrefabAsset> prefab;
    try {
        if (valu.category == "CRN" && valu.CRN) {
            prefab = assets->LoadAssetPrefab("ui_image", "ValuIcons/" + valu.CRN->type);
        } else if (valu.category == "ITM" && valu.ITM) {
            prefab = assets->LoadAssetPrefab("UIImage/ValuIcons/" + valu.ITM->itemID);
        }
    } catch (const std::exception&) {
        // A failed load counts as no icon, so the row can still show the reward's count.
        return nullptr;
    }
    return prefab ? &prefab->CreateInst(slot, false) : nullptr;
}

// Reads the count from the same category and pointer pairs that RewardIconOf accepts. Other
// valuables give 0, which the grow-up row shows as "0".
std::int64_t RewardCount(const ValuObj& valu) {
    if (valu.category == "CRN" && valu.CRN) return valu.CRN->amount;
    if (valu.category == "ITM" && valu.ITM) return valu.ITM->count;
    return 0;
}

// The viewport's top and bottom edges in the content's space.
std::pair<float, float> EdgesIn(const Engine::RectTransform& viewport, const Engine::RectTransform& content) {
    // Corner 1 lies on the top edge and corner 3 on the bottom edge. Both are converted to the
    // content's space because the row window is worked out in that space.
    Engine::Vector2 c[4];
    Place::Corners(viewport, c);
    return {Place::ToLocal(content, c[1]).y, Place::ToLocal(content, c[3]).y};
}

// Puts the list back to its top. Callers do this before UpdateContent, which works out the visible
// rows from where the content stands.
void StopScroll(const Engine::ObjectRef& scroll, const Engine::ObjectRef& content, Engine::SceneObject& owner) {
    if (auto* s = scroll.ResolveComponent<Engine::ScrollRect>(owner)) s->SetContentAnchoredPosition({0, 0});
    if (auto* c = content.ResolveComponent<Engine::RectTransform>(owner)) {
        c->anchoredPosition = {0, 0};
        c->gameObject()->SetLocalPosition({0, 0, 0});
    }
}

// Anchors the row to the content's top centre, so its y depends on its index and not on the
// content's height. The pivot is passed on because the anchored position places the pivot, not the
// row's top edge.
void PlaceRow(Engine::SceneObject& o, const Engine::Vector2& rowSize, float gap, float paddingTop, std::int32_t index) {
    if (auto* r = o.GetComponent<Engine::RectTransform>()) {
        r->anchorMin = r->anchorMax = {0.5f, 1.0f};
        r->anchoredPosition = {0, PassRowY(rowSize.y, gap, paddingTop, index, r->pivot.y)};
    }
    o.SetLocalPosition({0, 0, 0});
}

// The claim of a book's current chapter: the chapter after the claimed ones, done. Sent with the
// loading window; an OK reply moves the book on and opens the reward popup, a refusal changes
// nothing.
template <class At>
void ClaimChapter(const At& at, const std::string& bookID, const std::function<void()>& pending) {
    World::WorldFacade* f = Facade(at);
    const GD::IGameData* d = Data(at);
    if (f == nullptr || d == nullptr || Book(at, bookID) == nullptr) return;
    // The progress is read afresh here and not taken from the row, whose last seen values may be
    // older.
    const AreaPassBookView v = ReadAreaPassBook(Engine::ServicesOf(at), bookID, "");
    // Mission numbers count from 1 and row chapters from 0. With lastRewardNo 3, chapters 0 to 2
    // are claimed, the row with ChapterIndex 3 is current, and the mission sent is "<book>_4".
    const std::int32_t next = v.lastRewardNo + 1;
    const std::string asmtID = fmt::format("{}_{}", bookID, next);
    // Past the last chapter there is no mission record, so a finished book sends nothing. The
    // stored state belongs to the current chapter and has to be done.
    if (d->Get<GD::Asmt>(asmtID) == nullptr || v.state != AsmtState::done) return;
    // Runs after the checks and before the request, so the row changes its look just for claims
    // that are really sent.
    pending();
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenLoadingWindow(kClaimOpener, false);
    // The reply can come after the row is gone, so the callback captures the service set, the book
    // ID and the number by value, and neither the row nor the argument.
    Engine::ServiceSet* services = Engine::ServicesOf(at);
    World::CallFinishStoryAsmt(*f, asmtID, [services, bookID, next](bool ok, const ZR::Res::StoryFinishAsmt& r) {
        UIBattle* hub = UIBattle::Of(services);
        // Closed before the result is looked at, so a refusal takes the loading window away too.
        if (hub != nullptr) hub->CloseLoadingWindow(kClaimOpener);
        World::WorldFacade* w = Facade(services);
        if (!ok || w == nullptr) return;
        if (WorldEntity* g = World::GetAchieveCompleteEntity(*w, bookID)) {
            // The rows and lists are not told of the claim directly. They find the new number at
            // their next poll and redraw.
            g->ReplaceWorldAchieveLastRewardNo(next);
            // The state now stands for the following chapter, which starts as doing with 0 of 0.
            // Leaving it at done would make that chapter's row claimable at once.
            g->ReplaceWorldAchieveAsmtState(AsmtState::doing, 0, 0);
        }
        if (WorldEntity* e = World::GetStoryBookEntity(*w, bookID)) e->ReplaceWorldStoryBookStartVal(r.startVal);
        if (hub != nullptr) hub->OpenCommonValuPopupUI(r.addValuResults, "", "");
    });
}

// The sentences of missions: the text service and the game data as the facade gives them.
class MissionCondTexts final : public Start::CondTextSourceBase {
public:
    // Keeps a reference to the facade, so the object must not outlive it. UpdateMissionText
    // creates it on the stack for a single text.
    explicit MissionCondTexts(World::WorldFacade& f) : f_(f) {}
    std::string Text(const std::string& id) const override { return f_.Text(id); }
    // A lookup that gives back the ID itself counts as a missing text.
    bool HasText(const std::string& id) const override { return f_.Text(id) != id; }
    // This source resolves no names of regions, units, relics or zones. It answers with nothing
    // and leaves the wording to the text builder.
    std::optional<std::string> RegionName(const std::string&) const override { return std::nullopt; }
    std::optional<UnitNames> Unit(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> RelicNameTextID(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> FieldAreaName(int32_t) const override { return std::nullopt; }
    std::optional<ZonePlace> FieldZone(int32_t) const override { return std::nullopt; }
    std::optional<std::string> MessageFromTypeText(const std::string&) const override { return std::nullopt; }

private:
    World::WorldFacade& f_;
};

// A list row from the list's pool, reset and shown, or a new one made from its template under
// the list's content; none without a content or an instantiation service.
template <class RowType>
RowType* TakeRow(std::vector<RowType*>& pool, Engine::RectTransform* content, void (RowType::*reset)()) {
    // The reset runs while the row is still hidden, so a reused row does not appear with its
    // previous chapter's data.
    if (!pool.empty()) {
        RowType* row = pool.back();
        pool.pop_back();
        (row->*reset)();
        row->gameObject()->SetActive(true);
        return row;
    }
    if (content == nullptr) return nullptr;
    // The instantiation service may be unset, which counts as no row. The template key comes from
    // the row type, so both lists share this code.
    const auto& make = ShopEnv::Of(content->gameObject()).instantiate;
    Engine::SceneObject* made = make ? make(RowType::kTemplate, *content->gameObject()) : nullptr;
    return made != nullptr ? made->template GetComponent<RowType>() : nullptr;
}

// Puts a row back into its list's pool, reset and hidden.
template <class RowType>
void GiveRowBack(std::vector<RowType*>& pool, RowType& row, void (RowType::*reset)()) {
    (row.*reset)();
    // The row is hidden but not destroyed and stays under the content. The pool holds a plain
    // pointer to it until TakeRow hands it out again.
    row.gameObject()->SetActive(false);
    pool.push_back(&row);
}

}  // namespace

// Gives a snapshot that callers keep and compare to notice changes. Values the entity does not
// have stay at the view's defaults, and an empty book ID returns before the keys are counted. With
// an empty key item the key count is 0.
AreaPassBookView ReadAreaPassBook(Engine::ServiceSet* services, const std::string& storyBookID,
                                  const std::string& keyItemID) {
    AreaPassBookView v;
    World::WorldFacade* f = Facade(services);
    if (f == nullptr || storyBookID.empty()) return v;
    if (WorldEntity* g = World::GetAchieveCompleteEntity(*f, storyBookID)) {
        if (g->hasWorldAchieveLastRewardNo()) v.lastRewardNo = g->worldAchieveLastRewardNo().Value;
        if (g->hasWorldAchieveAsmtState()) {
            v.state = g->worldAchieveAsmtState().AsmtState;
            v.currCnt = g->worldAchieveAsmtState().CurrCnt;
            v.maxCnt = g->worldAchieveAsmtState().MaxCnt;
        }
    }
    v.keyCount = KeyCount(services, keyItemID);
    return v;
}

// ---------------------------------------------------------------- the grow-up pass row

GrowUpPassRow::GrowUpPassRow(const GrowUpPassRow& o)
    : Engine::Behaviour(o), Animator(o.Animator), AreaNumberText(o.AreaNumberText), ProgressButton(o.ProgressButton),
      ReceiveRewardButton(o.ReceiveRewardButton) {
    // The copy gets the panel's references but no reward and no icon. If it shared the icon
    // pointer, clearing one row would destroy the icon of the other.
    for (const auto& p : o.RewardIconPanels) RewardIconPanels.push_back({p.Root, p.RewardIconSlot, p.RewardCountText, nullptr, nullptr});
}

// Called from Start and from Init, whichever comes first. The flag keeps the listeners from being
// added twice, which would run each click twice. Without a scene object the flag stays unset, so a
// later call can still bind.
void GrowUpPassRow::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    // The listeners belong to the buttons and may be called after the row is gone. The expired
    // token then stops them before they touch this.
    std::weak_ptr<int> alive = life_;
    OnClick(ProgressButton.Resolve(*gameObject()), [this, alive] {
        if (!alive.expired()) OnClickProgressButton();
    });
    OnClick(ReceiveRewardButton.Resolve(*gameObject()), [this, alive] {
        if (!alive.expired()) OnClickReceiveRewardButton();
    });
}

void GrowUpPassRow::Start() { Bind(); }

// UpdateState fires no trigger while the animator's object is inactive, so the state is applied
// again when the row appears.
void GrowUpPassRow::OnShown() {
    if (_isInitialized) UpdateState();
}

void GrowUpPassRow::Update() {
    if (!_isInitialized) return;
    // Compares the whole snapshot, key count included, so buying the pass redraws the row just as
    // a claim does.
    if (ReadAreaPassBook(Engine::ServicesOf(*this), StoryBookID, _keyItemID) != seen_) UpdateState();
}

// The IDs are stored before UpdateState because it reads them. The initialized flag is set last,
// so Update and OnShown leave a half-filled row alone.
void GrowUpPassRow::Init(std::int32_t rowIndex, const std::string& storyBookID, std::int32_t chapterIndex, const std::string& keyItemID) {
    Bind();
    RowIndex = rowIndex;
    StoryBookID = storyBookID;
    ChapterIndex = chapterIndex;
    _keyItemID = keyItemID;
    UpdateState();
    const GD::Asmt* asmt = ChapterAsmt(*this, StoryBookID, ChapterIndex);
    std::string area;
    // The mission's integer value serves as the ID of a field zone, and that zone's area number is
    // the text shown. If any link is missing, the text stays empty.
    if (asmt != nullptr && asmt->Mission && Data(*this) != nullptr)
        if (const auto* zone = Data(*this)->Get<GD::FieldZoneV2>(static_cast<std::int32_t>(asmt->Mission->RVInt())))
            area = fmt::format("{}", zone->area);
    SetPlainText(AreaNumberText.Resolve(*gameObject()), area);
    for (std::size_t k = 0; k < RewardIconPanels.size(); ++k) {
        RewardIconPanel& panel = RewardIconPanels[k];
        // Panels without a reward are hidden. With 2 rewards and 3 panels, panels 0 and 1 are
        // filled and panel 2 has its root switched off.
        const bool has = asmt != nullptr && k < asmt->rewValus.size() && asmt->rewValus[k] != nullptr;
        if (Engine::SceneObject* root = panel.Root.Resolve(*gameObject())) root->SetActive(has);
        if (has) InitPanel(panel, asmt->rewValus[k]);
    }
    _isInitialized = true;
}

void GrowUpPassRow::InitPanel(RewardIconPanel& panel, std::shared_ptr<const ValuObj> valu) {
    panel._valuObj = std::move(valu);
    // The old icon goes before a new one is made, so filling a panel again does not stack icons in
    // its slot.
    DestroyObject(panel._rewardIcon);
    if (panel._valuObj == nullptr) return;
    if (Engine::SceneObject* slot = panel.RewardIconSlot.Resolve(*gameObject())) panel._rewardIcon = RewardIconOf(*panel._valuObj, *slot);
    SetPlainText(panel.RewardCountText.Resolve(*gameObject()), fmt::format("{}", RewardCount(*panel._valuObj)));
}

void GrowUpPassRow::ClearPanel(RewardIconPanel& panel) {
    DestroyObject(panel._rewardIcon);
    panel._valuObj = nullptr;
    SetPlainText(panel.RewardCountText.Resolve(*gameObject()), "");
}

// Also the reset used by the pool. Clearing the initialized flag stops Update and OnShown from
// reading progress for a row without a book.
void GrowUpPassRow::CleanUp() {
    ChapterIndex = 0;
    StoryBookID.clear();
    for (RewardIconPanel& panel : RewardIconPanels) ClearPanel(panel);
    _isInitialized = false;
    shown_ = nullptr;
}

void GrowUpPassRow::Trigger(const char* trigger) {
    shown_ = trigger;
    FireTrigger(Animator.Resolve(*gameObject()), trigger, kGrowUpTriggers, true);
}

void GrowUpPassRow::UpdateState() {
    // The snapshot is stored even if the animator is inactive and the trigger is skipped.
    // Otherwise Update would see the same difference on each frame; OnShown makes up for the
    // skipped trigger.
    seen_ = ReadAreaPassBook(Engine::ServicesOf(*this), StoryBookID, _keyItemID);
    Engine::SceneObject* anim = Animator.Resolve(*gameObject());
    if (anim == nullptr || !anim->activeInHierarchy()) return;
    Trigger(GrowUpRowTrigger(seen_.keyCount > 0, _keyItemID == kAreaPassItem, ChapterIndex, seen_.lastRewardNo, seen_.state));
}

// Reacts just while the key item is not owned, and then tells the player to buy the pass.
void GrowUpPassRow::OnClickProgressButton() {
    if (KeyCount(*this, _keyItemID) > 0) return;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage(kAreaPassBuyToast);
}

void GrowUpPassRow::OnClickReceiveRewardButton() {
    const AreaPassBookView v = ReadAreaPassBook(Engine::ServicesOf(*this), StoryBookID, _keyItemID);
    // Just the row of the current chapter may claim. With lastRewardNo 3, a click on the row with
    // ChapterIndex 3 goes through, while rows 2 and 4 ignore it.
    if (ChapterIndex == v.lastRewardNo && v.state == AsmtState::done) ReceiveReward();
}

// ClaimChapter calls the lambda before it sends the request, so the row shows as obtained while
// the reply is still on its way.
void GrowUpPassRow::ReceiveReward() {
    std::weak_ptr<int> alive = life_;
    ClaimChapter(*this, StoryBookID, [this, alive] {
        if (!alive.expired()) SetStatePending();
    });
}

void GrowUpPassRow::SetStatePending() { Trigger("Obtained"); }

// ---------------------------------------------------------------- the grow-up pass list

GrowUpPass::GrowUpPass(const GrowUpPass& o)
    : Engine::Behaviour(o), ScrollRect(o.ScrollRect), Viewport(o.Viewport), Content(o.Content), Padding(o.Padding), RowSize(o.RowSize),
      Gap(o.Gap) {}

void GrowUpPass::Start() {
    if (started_) return;
    started_ = true;
    CleanUp();
    // Books and key items are paired by position: rows of the first book ask for the first item,
    // rows of the second book for the second.
    Init({kAreaPassBook, kAreaPassBook2}, {kAreaPassItem, kAreaPassItem2});
}

void GrowUpPass::OnShown() {
    if (!started_) return;
    // The scroll position is reset first, so that the update below fills the rows at the top of
    // the list.
    StopScroll(ScrollRect, Content, *gameObject());
    UpdateContent();  // its rows read their state as they are shown
}

void GrowUpPass::Init(std::vector<std::string> storyBookIDs, std::vector<std::string> keyItemIDs) {
    _storyBookIDs = std::move(storyBookIDs);
    _keyItemIDs = std::move(keyItemIDs);
    // Holds the claimed count of each book at the same index as its ID. Update compares against
    // these to notice a claim.
    claimed_.clear();
    for (const std::string& id : _storyBookIDs)
        claimed_.push_back(ReadAreaPassBook(Engine::ServicesOf(*this), id, "").lastRewardNo);
    UpdateContentSize();
    UpdateContent();
}

// The rows move to the pool and are not destroyed, so the next fill can use them again.
void GrowUpPass::CleanUp() {
    for (auto& [i, row] : _growUpPassRows) ReturnBeginnersQuestRow(*row);
    _growUpPassRows.clear();
}

// Joins the chapters of all books into one run of display indices. With books of 3 and 2 chapters,
// indices 0 to 2 belong to the first book, and index 3 is chapter 0 of the second.
std::vector<GrowUpPass::Entry> GrowUpPass::Entries() const {
    std::vector<Entry> entries;
    for (std::size_t b = 0; b < _storyBookIDs.size(); ++b)
        for (std::int32_t c = 0, n = ChaptersOf(*this, _storyBookIDs[b]); c < n; ++c) entries.push_back({b, c});
    return entries;
}

void GrowUpPass::UpdateContentSize() {
    auto* content = Content.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content == nullptr) return;
    const auto n = static_cast<std::int32_t>(Entries().size());
    // Just the height follows the number of rows; the width stays as laid out. The content also
    // goes back to the top.
    content->sizeDelta = {content->sizeDelta.x, PassContentHeight(RowSize.y, Gap, Padding.top, Padding.bottom, n)};
    content->anchoredPosition = {0, 0};
    content->gameObject()->SetLocalPosition({0, 0, 0});
}

GrowUpPassRow* GrowUpPass::GetBeginnersQuestRow() {
    return TakeRow(_growUpPassRowPool, Content.ResolveComponent<Engine::RectTransform>(*gameObject()), &GrowUpPassRow::CleanUp);
}

void GrowUpPass::ReturnBeginnersQuestRow(GrowUpPassRow& row) { GiveRowBack(_growUpPassRowPool, row, &GrowUpPassRow::CleanUp); }

void GrowUpPass::UpdateContent() {
    auto* content = Content.ResolveComponent<Engine::RectTransform>(*gameObject());
    const auto* view = Viewport.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content == nullptr || view == nullptr) return;
    const std::vector<Entry> entries = Entries();
    const auto [top, bottom] = EdgesIn(*view, *content);
    // Gives the range of display indices that the viewport covers, with both ends included. Rows
    // exist just for these, however long the list is.
    const RowWindow w = PassRowWindow(RowSize.y, Gap, Padding.top, static_cast<std::int32_t>(entries.size()), top, bottom);
    // Rows outside the window go back first, so the fill loop below can take them from the pool
    // instead of making new ones.
    for (auto it = _growUpPassRows.begin(); it != _growUpPassRows.end();) {
        if (w.contains(it->first)) {
            ++it;
            continue;
        }
        ReturnBeginnersQuestRow(*it->second);
        it = _growUpPassRows.erase(it);
    }
    // The rows kept sit under the display index they show.
    for (auto& [key, row] : _growUpPassRows) {
        if (key == row->RowIndex) continue;
        key = row->RowIndex;
        PlaceRow(*row->gameObject(), RowSize, Gap, Padding.top, key);
    }
    for (std::int32_t i = w.first; i <= w.last; ++i) {
        // An index that already has a row is skipped, so rows that stay visible keep their object
        // and state.
        if (std::any_of(_growUpPassRows.begin(), _growUpPassRows.end(), [i](const auto& r) { return r.first == i; })) continue;
        GrowUpPassRow* row = GetBeginnersQuestRow();
        if (row == nullptr) return;
        const Entry& e = entries[static_cast<std::size_t>(i)];
        // A book without a paired item gets an empty ID, which counts as 0 keys. The conditional
        // yields a temporary string, and the reference keeps it alive to the end of the loop body.
        const std::string& key = e.book < _keyItemIDs.size() ? _keyItemIDs[e.book] : std::string();
        row->Init(i, _storyBookIDs[e.book], e.chapter, key);
        PlaceRow(*row->gameObject(), RowSize, Gap, Padding.top, i);
        // Also true for an empty list. Filling indices 0, 1 and 2 from empty puts 0 last and then
        // 1 and 2 each in front, so the sibling order is 2, 1, 0 and a lower index comes later
        // among the siblings.
        const bool smallest = std::all_of(_growUpPassRows.begin(), _growUpPassRows.end(), [i](const auto& r) { return r.first > i; });
        if (smallest) {
            row->gameObject()->SetAsLastSibling();
        } else {
            row->gameObject()->SetAsFirstSibling();
        }
        _growUpPassRows.emplace_back(i, row);
    }
    // Remembers where the content stood for this fill, so LateUpdate can skip frames without
    // scrolling.
    lastPos_ = content->gameObject()->localPosition();
    lastAnchored_ = content->anchoredPosition;
}

void GrowUpPass::Update() {
    // A claim moves a book on: the list refills.
    for (std::size_t b = 0; b < _storyBookIDs.size() && b < claimed_.size(); ++b) {
        // The key item is left empty because just the claimed count matters here; the rows watch
        // the keys themselves.
        const std::int32_t now = ReadAreaPassBook(Engine::ServicesOf(*this), _storyBookIDs[b], "").lastRewardNo;
        if (now == claimed_[b]) continue;
        claimed_[b] = now;
        UpdateContent();
    }
}

void GrowUpPass::LateUpdate() {
    const auto* content = Content.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content == nullptr || !started_) return;
    const Engine::Vector3 pos = content->gameObject()->localPosition();
    // Both the local position and the anchored position are compared, so a move through either one
    // refills the window.
    if (pos.x == lastPos_.x && pos.y == lastPos_.y && content->anchoredPosition.x == lastAnchored_.x &&
        content->anchoredPosition.y == lastAnchored_.y)
        return;
    UpdateContent();
}

// ---------------------------------------------------------------- the grow-up pass card

GrowUpPassItem::GrowUpPassItem(const GrowUpPassItem& o)
    : MarketItem(o), ItemID(o.ItemID), PurchasePanel(o.PurchasePanel), PurchasedPanel(o.PurchasedPanel), LockPanel(o.LockPanel),
      PurchasedPanelAnimator(o.PurchasedPanelAnimator) {}

void GrowUpPassItem::Start() {
    MarketItem::Start();
    // Until this is set, Update does the base class's work alone, so no change is looked for
    // before Start has run.
    watching_ = true;
    UpdateBuyButtonPanelState();
}

void GrowUpPassItem::Update() {
    MarketItem::Update();
    if (!watching_) return;
    // Both items are counted because the look of either card depends on both of them, not just on
    // its own.
    const std::array<std::int32_t, 2> counts{KeyCount(*this, kAreaPassItem), KeyCount(*this, kAreaPassItem2)};
    const AreaPassBookView bookOne = ReadAreaPassBook(Engine::ServicesOf(*this), kAreaPassBook, "");
    if (counts == counts_ && bookOne.lastRewardNo == bookOne_.lastRewardNo && bookOne.state == bookOne_.state) return;
    // An ItemID other than the first pass item is treated as the second.
    const std::size_t own = ItemID == kAreaPassItem ? 0 : 1;
    // Worked out before the refresh, which overwrites the stored counts. A negative stored count
    // does not qualify: going from 0 to 1 plays the animation, going from -1 to 1 does not.
    const bool ownChanged = counts_[own] >= 0 && counts[own] != counts_[own];
    UpdateBuyButtonPanelState();
    // Fired after the refresh, because the purchased panel has to be switched on or off first.
    if (ownChanged)
        if (Engine::SceneObject* anim = PurchasedPanelAnimator.Resolve(*gameObject())) FireTrigger(anim, "Purchased", {}, false);
}

void GrowUpPassItem::UpdateBuyButtonPanelState() {
    counts_ = {KeyCount(*this, kAreaPassItem), KeyCount(*this, kAreaPassItem2)};
    bookOne_ = ReadAreaPassBook(Engine::ServicesOf(*this), kAreaPassBook, "");
    const auto look =
        GrowUpPassCardLookOf(ItemID, counts_[0], counts_[1], bookOne_.lastRewardNo, ChaptersOf(*this, kAreaPassBook));
    // Without a look for this item the panels stay as they are.
    if (!look) return;
    Engine::SceneObject& root = *gameObject();
    // The lock is optional in the look. If it is unset, the lock panel keeps its present state.
    if (look->lockShown)
        if (Engine::SceneObject* lock = LockPanel.Resolve(root)) lock->SetActive(*look->lockShown);
    if (Engine::SceneObject* p = PurchasePanel.Resolve(root)) p->SetActive(!look->owned);
    if (Engine::SceneObject* p = PurchasedPanel.Resolve(root)) p->SetActive(look->owned);
}

// ---------------------------------------------------------------- the local clear pass row

LocalClearPassRow::LocalClearPassRow(const LocalClearPassRow& o)
    : Engine::Behaviour(o), MissionText(o.MissionText), MissionCountText(o.MissionCountText), Slot(o.Slot), Animator(o.Animator),
      ProgressButton(o.ProgressButton), ReceiveRewardButton(o.ReceiveRewardButton), UILock(o.UILock) {}

// Guarded like the grow-up row's binding: one set of listeners per row, each checking that the row
// still exists.
void LocalClearPassRow::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    std::weak_ptr<int> alive = life_;
    OnClick(ProgressButton.Resolve(*gameObject()), [this, alive] {
        if (!alive.expired()) OnClickProgressButton();
    });
    OnClick(ReceiveRewardButton.Resolve(*gameObject()), [this, alive] {
        if (!alive.expired()) OnClickReceiveRewardButton();
    });
}

void LocalClearPassRow::Start() { Bind(); }

void LocalClearPassRow::OnShown() {
    if (Bound()) UpdateState();
}

void LocalClearPassRow::Update() {
    if (!Bound()) return;
    const AreaPassBookView now = ReadAreaPassBook(Engine::ServicesOf(*this), StoryBookID, kAreaPassItem);
    if (now == seen_) return;
    // The count text does not depend on the key item. If just the key count changed, the state is
    // redrawn and the text is left alone.
    const bool countChanged = now.lastRewardNo != seen_.lastRewardNo || now.state != seen_.state || now.currCnt != seen_.currCnt ||
                              now.maxCnt != seen_.maxCnt;
    UpdateState();
    if (countChanged) UpdateMissionCountText();
}

void LocalClearPassRow::Init(const std::string& storyBookID, std::int32_t chapterIndex) {
    Bind();
    StoryBookID = storyBookID;
    ChapterIndex = chapterIndex;
    UpdateState();
    UpdateMissionText();
    UpdateMissionCountText();
    const GD::Asmt* asmt = ChapterAsmt(*this, StoryBookID, ChapterIndex);
    // Just the first reward is shown, as a card. The previous card is not destroyed here, so a row
    // that is used again has to pass through the Init without arguments first, as it does in
    // TakeRow and GiveRowBack.
    if (asmt != nullptr && !asmt->rewValus.empty() && asmt->rewValus.front() != nullptr)
        if (Engine::SceneObject* slot = Slot.Resolve(*gameObject())) _valuCard = ValuCardGrid::CreateValuCard(*asmt->rewValus.front(), *slot);
}

// The reset used by the pool: it forgets the chapter, empties both texts and destroys the reward
// card, so the next Init starts with an empty slot.
void LocalClearPassRow::Init() {
    Bind();
    ChapterIndex = 0;
    StoryBookID.clear();
    shown_ = nullptr;
    SetPlainText(MissionText.Resolve(*gameObject()), "");
    SetPlainText(MissionCountText.Resolve(*gameObject()), "");
    DestroyObject(_valuCard);
}

void LocalClearPassRow::Trigger(const char* trigger) {
    // A null trigger means that the animator keeps its present state.
    if (trigger == nullptr) return;
    shown_ = trigger;
    FireTrigger(Animator.Resolve(*gameObject()), trigger, kLocalClearTriggers, false);
}

void LocalClearPassRow::UpdateState() {
    seen_ = ReadAreaPassBook(Engine::ServicesOf(*this), StoryBookID, kAreaPassItem);
    const LocalClearRowLook look = LocalClearRowLookOf(seen_.keyCount > 0, ChapterIndex, seen_.lastRewardNo, seen_.state);
    Trigger(look.trigger);
    // The button's interactable flag is optional in the look; if it is unset, the button is not
    // touched.
    if (look.progressInteractable)
        if (auto* b = ProgressButton.ResolveComponent<AnimationButton>(*gameObject())) b->SetInteractable(*look.progressInteractable);
    // This decides just whether the icon is refreshed. Whether it is visible comes from the
    // comparison in UpdateUnlockIcon.
    if (look.lockShown) UpdateUnlockIcon();
}

void LocalClearPassRow::UpdateUnlockIcon() {
    // With lastRewardNo 2, the lock is hidden on chapters 0 to 2 and shown from chapter 3 on, so
    // the current chapter counts as unlocked.
    if (Engine::SceneObject* lock = UILock.Resolve(*gameObject())) lock->SetActive(seen_.lastRewardNo < ChapterIndex);
}

void LocalClearPassRow::UpdateMissionText() {
    World::WorldFacade* f = Facade(*this);
    const GD::Asmt* asmt = ChapterAsmt(*this, StoryBookID, ChapterIndex);
    std::string text;
    if (f != nullptr && asmt != nullptr) {
        // A mission with a condition gets its sentence built from the text and the condition's
        // values; otherwise the record's own text ID is looked up. Without a facade or a record
        // the text is cleared.
        if (asmt->Mission) {
            MissionCondTexts source(*f);
            Start::MissionTextView v;
            v.text = asmt->Mission->text;
            v.cond = Start::WSCondView{asmt->Mission->obj.cond.lv, asmt->Mission->obj.cond.rvT, asmt->Mission->obj.cond.rvInt};
            text = Start::ConditionTexts(source).GetWSCondText(v);
        } else {
            text = f->Text(asmt->mistxt);
        }
    }
    SetPlainText(MissionText.Resolve(*gameObject()), text);
}

void LocalClearPassRow::UpdateMissionCountText() {
    const AreaPassBookView v = ReadAreaPassBook(Engine::ServicesOf(*this), StoryBookID, "");
    SetPlainText(MissionCountText.Resolve(*gameObject()),
                 LocalClearCountText(ChapterIndex, v.lastRewardNo, v.state, v.currCnt, v.maxCnt));
}

void LocalClearPassRow::OnClickProgressButton() {
    if (KeyCount(*this, kAreaPassItem) > 0) return;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage(kAreaPassBuyToast);
}

void LocalClearPassRow::OnClickReceiveRewardButton() {
    const AreaPassBookView v = ReadAreaPassBook(Engine::ServicesOf(*this), StoryBookID, "");
    // The same rule as in the grow-up row: the chapter has to be the first unclaimed one, and it
    // has to be done.
    if (ChapterIndex == v.lastRewardNo && v.state == AsmtState::done) ReceiveReward();
}

void LocalClearPassRow::ReceiveReward() {
    std::weak_ptr<int> alive = life_;
    ClaimChapter(*this, StoryBookID, [this, alive] {
        if (!alive.expired()) SetStatePending();
    });
}

// Shown once the request is about to go out, ahead of the reply.
void LocalClearPassRow::SetStatePending() { Trigger("Finish"); }

// ---------------------------------------------------------------- the local clear pass list

LocalClearPassList::LocalClearPassList(const LocalClearPassList& o)
    : Engine::Behaviour(o), ScrollRect(o.ScrollRect), ContentViewport(o.ContentViewport), ContentRectTransform(o.ContentRectTransform),
      Padding(o.Padding), RowSize(o.RowSize), Gap(o.Gap) {}

std::int32_t LocalClearPassList::ChapterCount() const { return ChaptersOf(*this, _storyBookID); }

void LocalClearPassList::Start() {
    if (started_) return;
    started_ = true;
    // The call without arguments empties the list, and the one with a book ID fills it.
    Init();
    Init(kAreaPassBook);
}

void LocalClearPassList::OnShown() {
    if (!started_) return;
    StopScroll(ScrollRect, ContentRectTransform, *gameObject());
    UpdateContent();  // its rows read their state as they are shown
}

void LocalClearPassList::Init() {
    for (auto& [i, row] : _allStoryBookChapterRow) ReturnBeginnersQuestRow(*row);
    _allStoryBookChapterRow.clear();
}

void LocalClearPassList::Init(const std::string& storyBookID) {
    _storyBookID = storyBookID;
    // Stored before the fill, so the next Update does not take the starting count for a fresh
    // claim.
    claimed_ = ReadAreaPassBook(Engine::ServicesOf(*this), _storyBookID, "").lastRewardNo;
    UpdateContentSize();
    UpdateContent();
}

void LocalClearPassList::UpdateContentSize() {
    auto* content = ContentRectTransform.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content == nullptr) return;
    // Anchors and pivot sit on the top edge, so added height extends the content downward and row
    // positions measured from the top stay valid.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {RowSize.x + Padding.left + Padding.right,
                          PassContentHeight(RowSize.y, Gap, Padding.top, Padding.bottom, ChapterCount())};
}

LocalClearPassRow* LocalClearPassList::GetBeginnersQuestRow() {
    // Init is overloaded. The parameter type of TakeRow selects the version without arguments,
    // which is the reset.
    return TakeRow(_beginnersQuestRowPool, ContentRectTransform.ResolveComponent<Engine::RectTransform>(*gameObject()),
                   &LocalClearPassRow::Init);
}

void LocalClearPassList::ReturnBeginnersQuestRow(LocalClearPassRow& row) { GiveRowBack(_beginnersQuestRowPool, row, &LocalClearPassRow::Init); }

void LocalClearPassList::UpdateContent() {
    auto* content = ContentRectTransform.ResolveComponent<Engine::RectTransform>(*gameObject());
    const auto* view = ContentViewport.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content == nullptr || view == nullptr || _storyBookID.empty()) return;
    // The order of chapters depends on how many are claimed, so it is built anew on each call.
    // Rows are keyed by position in this order, not by chapter.
    const std::vector<std::int32_t> order = LocalClearChapterOrder(
        ChapterCount(), ReadAreaPassBook(Engine::ServicesOf(*this), _storyBookID, "").lastRewardNo);
    const auto [top, bottom] = EdgesIn(*view, *content);
    const RowWindow w = PassRowWindow(RowSize.y, Gap, Padding.top, static_cast<std::int32_t>(order.size()), top, bottom);
    // Turns a chapter into its display position, or -1 if the order does not contain it.
    const auto positionOf = [&order](std::int32_t chapter) {
        const auto it = std::find(order.begin(), order.end(), chapter);
        return it != order.end() ? static_cast<std::int32_t>(it - order.begin()) : -1;
    };
    for (auto it = _allStoryBookChapterRow.begin(); it != _allStoryBookChapterRow.end();) {
        if (w.contains(it->first)) {
            ++it;
            continue;
        }
        ReturnBeginnersQuestRow(*it->second);
        it = _allStoryBookChapterRow.erase(it);
    }
    // The rows kept move to their chapter's place in the order as it is now.
    for (auto& [key, row] : _allStoryBookChapterRow) {
        // If a claim moves chapter 0 from position 0 to position 4, its row gets key 4 and is
        // placed there. This has to come before the fill loop, which then finds position 0 free
        // and gives it a new row.
        const std::int32_t at = positionOf(row->ChapterIndex);
        if (at == key) continue;
        key = at;
        PlaceRow(*row->gameObject(), RowSize, Gap, Padding.top, key);
    }
    for (std::int32_t i = w.first; i <= w.last; ++i) {
        if (std::any_of(_allStoryBookChapterRow.begin(), _allStoryBookChapterRow.end(), [i](const auto& r) { return r.first == i; }))
            continue;
        LocalClearPassRow* row = GetBeginnersQuestRow();
        if (row == nullptr) return;
        // The row is told its chapter and not its position, since the position can change with the
        // next claim.
        row->Init(_storyBookID, order[static_cast<std::size_t>(i)]);
        PlaceRow(*row->gameObject(), RowSize, Gap, Padding.top, i);
        _allStoryBookChapterRow.emplace_back(i, row);
    }
    lastPos_ = content->gameObject()->localPosition();
    lastAnchored_ = content->anchoredPosition;
}

void LocalClearPassList::Update() {
    if (_storyBookID.empty()) return;
    const std::int32_t now = ReadAreaPassBook(Engine::ServicesOf(*this), _storyBookID, "").lastRewardNo;
    // Compared here because a claim changes the chapter order even if nobody scrolls, and
    // LateUpdate reacts just to movement.
    if (now == claimed_) return;
    claimed_ = now;
    UpdateContent();
}

void LocalClearPassList::LateUpdate() {
    const auto* content = ContentRectTransform.ResolveComponent<Engine::RectTransform>(*gameObject());
    // Before Start there is no book to show, so movement of the content is ignored.
    if (content == nullptr || !started_) return;
    const Engine::Vector3 pos = content->gameObject()->localPosition();
    if (pos.x == lastPos_.x && pos.y == lastPos_.y && content->anchoredPosition.x == lastAnchored_.x &&
        content->anchoredPosition.y == lastAnchored_.y)
        return;
    UpdateContent();
}

// ---------------------------------------------------------------- the area pass card

AreaPassItem::AreaPassItem(const AreaPassItem& o) : MarketItem(o), BuyButtonPanel(o.BuyButtonPanel) {}

void AreaPassItem::Start() {
    MarketItem::Start();
    // Set after the base class has started; from then on Update compares the key count.
    watching_ = true;
    UpdateBuyButtonPanelState();
}

void AreaPassItem::Update() {
    MarketItem::Update();
    // The base update runs on each call, while the panel is touched just when the count differs
    // from the stored one.
    if (watching_ && KeyCount(*this, kAreaPassItem) != count_) UpdateBuyButtonPanelState();
}

void AreaPassItem::UpdateBuyButtonPanelState() {
    count_ = KeyCount(*this, kAreaPassItem);
    // The buy button shows while no pass item is owned and disappears from the first one on.
    if (Engine::SceneObject* p = BuyButtonPanel.Resolve(*gameObject())) p->SetActive(count_ <= 0);
}

// ---------------------------------------------------------------- the start event

void Pass::Start() {
    // The event is raised once, even if Start is called again. The flag is set before Invoke, so a
    // listener that calls Start does not raise it a second time.
    if (started_) return;
    started_ = true;
    StartedEvent.Invoke();
}

}  // namespace UI::Shop
