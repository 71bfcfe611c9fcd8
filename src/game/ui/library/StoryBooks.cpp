/*
 * Shows story books as a scrolling grid of covers and an opened book as a scrolling list of
 * chapter rows, and carries out unlocking, story replay and reward claims. Covers and rows are
 * pooled: UpdateContent returns those outside the visible range and fills the gaps, and LateUpdate
 * calls it again once the scroll position changes. A cover or row keeps a BookView snapshot,
 * compares it with a new ReadBook in Update and redraws on a difference. Requests write their
 * results into the world entities, so the display follows through that same polling. Clicks on a
 * cover pass from cell to grid to tab, whose listeners must be added after the grid has been given
 * its ids.
 */
#include "game/ui/library/StoryBooks.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/MetaContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/meta/AssetService.h"
#include "game/meta/MetaContextAssets.h"
#include "game/root/Contexts.h"
#include "game/start/ConditionTexts.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/world/LibraryCalls.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/UIControls.h"

namespace UI::VillageLibrary {

namespace GD = GameData::JsonObject;
using GameEnums::AsmtState;
using GameEnums::StoryBookState;

namespace {

// SetLook resets this whole list before it sets one, so a trigger left unconsumed cannot fire
// later. The names also match the children of a "Looks" object; a new look has to be added here
// too.
constexpr const char* kTriggers[] = {"Locked", "Unlockable", "Unlock", "None", "Doing", "Done", "Replay", "Finish"};

World::WorldFacade* Facade(const Engine::SceneObject* at) { return LibraryEnv::Of(at).world; }

// Null when the object has no facade. Callers go on to show less, for example an empty grid,
// instead of failing.
const GD::IGameData* Data(const Engine::SceneObject* at) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr ? f->GameData() : nullptr;
}

// An empty id is answered here without a lookup, so a cleared cell or row gets null and needs no
// check of its own.
const GD::StoryBook* Book(const Engine::SceneObject* at, const std::string& id) {
    const GD::IGameData* d = Data(at);
    return d != nullptr && !id.empty() ? d->Get<GD::StoryBook>(id) : nullptr;
}

// The test matters because calling an empty std::function throws, and the environment outside a
// hub has none set.
void Sound(const Engine::SceneObject* at, const std::string& id) {
    if (const auto& play = LibraryEnv::Of(at).playSound) play(id);
}

using ScreenSteps::SetPlainText;

// Null covers both a missing asset service and a prefab that could not be loaded, so callers have
// one case to check.
Engine::SceneObject* InstantiateUI(const Engine::SceneObject* at, const std::string& subPath,
                                   Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = LibraryEnv::Of(at).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
    return prefab ? &prefab->CreateInst(parent, false) : nullptr;
}

// Takes the pointer by reference and clears it, so that a cell or row about to be reused does not
// keep the address of a destroyed child. An object without a parent is not destroyed here; only
// the pointer is dropped.
void Destroy(Engine::SceneObject*& o) {
    if (o != nullptr)
        if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
    o = nullptr;
}

// Adds a listener on each call and does not look for an earlier one, which is why the Bind methods
// run it once per object.
void OnClick(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<Engine::Button>()) b->onClick.AddListener(std::move(action));
}

// The viewport's top and bottom edges in the content's own space.
std::pair<float, float> EdgesIn(const Engine::RectTransform& viewport, const Engine::RectTransform& content) {
    // Corners 1 and 3 are diagonal opposites: the first gives the top edge, the other the bottom.
    // Converting them into the content's space means the results change as the content scrolls,
    // which is what the range functions work from.
    Engine::Vector2 c[4];
    Place::Corners(viewport, c);
    return {Place::ToLocal(content, c[1]).y, Place::ToLocal(content, c[3]).y};
}

// The sentences of missions: the text service and the game data as the facade gives them.
class MissionCondTexts final : public Start::CondTextSourceBase {
public:
    // Holds a reference, so the facade must outlive the object; ConditionText uses it as a local
    // for one call.
    explicit MissionCondTexts(World::WorldFacade& f) : f_(f) {}
    std::string Text(const std::string& id) const override { return f_.Text(id); }
    // Relies on Text giving the id itself back when there is no entry, so a text identical to its
    // id counts as missing. UpdateMissionText tests its title the same way.
    bool HasText(const std::string& id) const override { return f_.Text(id) != id; }
    // This and the lookups below answer with nothing, so a mission sentence is built without
    // region, unit, relic or field names from here.
    std::optional<std::string> RegionName(const std::string&) const override { return std::nullopt; }
    std::optional<UnitNames> Unit(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> RelicNameTextID(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> FieldAreaName(int32_t) const override { return std::nullopt; }
    std::optional<ZonePlace> FieldZone(int32_t) const override { return std::nullopt; }
    std::optional<std::string> MessageFromTypeText(const std::string&) const override { return std::nullopt; }

private:
    World::WorldFacade& f_;
};

// Falls back to the row's own mistxt when there is no facade or the row carries no Mission.
// Otherwise the mission's text and its condition (lv, rvT, rvInt) are copied into a view from
// which ConditionTexts builds the sentence.
std::string ConditionText(const Engine::SceneObject* at, const GD::Asmt& row) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr || !row.Mission) return row.mistxt;
    MissionCondTexts source(*f);
    Start::MissionTextView v;
    v.text = row.Mission->text;
    v.cond = Start::WSCondView{row.Mission->obj.cond.lv, row.Mission->obj.cond.rvT, row.Mission->obj.cond.rvInt};
    return Start::ConditionTexts(source).GetWSCondText(v);
}

}  // namespace

// Works on two things: the animator on the object itself, and the children of a "Looks" object,
// found under looksParent or else under the object. A cover passes its UnlockableCover as
// looksParent because its looks sit there while the animator is looked for on the cell.
void SetLook(Engine::SceneObject* object, const char* trigger, Engine::SceneObject* looksParent) {
    if (object == nullptr) return;
    if (Engine::ParamAnimator* a = UI::AnimatorOn(object)) {
        for (const char* t : kTriggers) a->ResetTrigger(t);
        if (trigger != nullptr) a->SetTrigger(trigger);
    }
    // Without a trigger the animator's triggers have been reset, but the visible child under
    // "Looks" stays as it was. A chapter row gets here when ChapterTrigger returns null.
    if (trigger == nullptr) return;
    if (looksParent == nullptr) looksParent = object;
    // Exactly the children named like the trigger are switched on, so a name with no matching
    // child hides all of them.
    if (Engine::SceneObject* looks = looksParent->Find("Looks"))
        for (const auto& child : looks->children()) child->SetActive(child->name() == trigger);
}

// Gathers a book's display data from three places: the chapter count from the game data, the state
// from the story-book entity, and the claimed count and mission progress from the achievement
// entity. A part whose entity or component is missing keeps its default, and an unknown book gives
// a wholly default view. Update methods compare two of these views to find a change, so a value
// that should trigger a redraw belongs in BookView.
BookView ReadBook(const Engine::SceneObject* at, const std::string& storyBookID) {
    BookView v;
    World::WorldFacade* f = Facade(at);
    const GD::StoryBook* book = Book(at, storyBookID);
    if (f == nullptr || book == nullptr) return v;
    v.chapters = static_cast<std::int32_t>(book->Chapters.size());
    if (WorldEntity* e = World::GetStoryBookEntity(*f, storyBookID); e != nullptr && e->hasWorldStoryBookState())
        v.state = e->worldStoryBookState().Value;
    if (WorldEntity* g = World::GetAchieveCompleteEntity(*f, storyBookID)) {
        if (g->hasWorldAchieveLastRewardNo()) v.lastRewardNo = g->worldAchieveLastRewardNo().Value;
        if (g->hasWorldAchieveAsmtState()) {
            v.mission = g->worldAchieveAsmtState().AsmtState;
            v.currCnt = g->worldAchieveAsmtState().CurrCnt;
            v.maxCnt = g->worldAchieveAsmtState().MaxCnt;
        }
    }
    return v;
}

namespace {
// The story list of a chapter (counted from 0); none without an asset service.
std::shared_ptr<const Meta::StoryInfoAsset> StoryInfoOf(const Engine::SceneObject* at, const std::string& storyBookID,
                                                        std::int32_t chapterIndex) {
    // The service is checked first because GetStoryInfo is handed the meta context and not the
    // service itself.
    Contexts* contexts = LibraryEnv::Of(at).contexts;
    if (contexts == nullptr || !contexts->meta().hasMetaAssetService()) return nullptr;
    // Chapters count from 0 here and from 1 in the story assets, so row 0 asks for chapter 1.
    return Meta::GetStoryInfo(contexts->meta(), storyBookID, chapterIndex + 1);
}
}  // namespace

// A chapter whose story list exists but is empty counts as having no story; its row then shows
// "Finish" instead of "Replay" and its reward is claimed without a story first.
bool HasPlayableStory(const Engine::SceneObject* at, const std::string& storyBookID, std::int32_t chapterIndex) {
    auto info = StoryInfoOf(at, storyBookID, chapterIndex);
    return info != nullptr && !info->value.StoryIDs.empty();
}

// ---- the cover ----

StoryBookCell::StoryBookCell(const StoryBookCell& o)
    : Engine::Behaviour(o), CoverPanel(o.CoverPanel), ProgressText(o.ProgressText), UnlockableCover(o.UnlockableCover),
      Button(o.Button), BadgeDot(o.BadgeDot), BadgeDotUnlockable(o.BadgeDotUnlockable), UnlockAnimationSeconds(o.UnlockAnimationSeconds) {}

// Stops the delayed call that would otherwise end the unlock animation on a destroyed cell.
StoryBookCell::~StoryBookCell() {
    if (unlockTimer_) unlockTimer_->Kill();
}

void StoryBookCell::Bind() {
    // A cell passes through Init many times as it is reused. Without bound_ a second listener
    // would be added and one click would act twice. Before the cell has an object nothing is
    // bound, and a later call tries again.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnClick(Button.Resolve(*gameObject()), [this] { OnClickEvent(); });
}

// Expects a cell already cleared by Init() without arguments, as TakeCell delivers it: cover_ is
// overwritten here, and a cover still in place would stay under the panel with nothing pointing to
// it.
void StoryBookCell::Init(const std::string& id) {
    Bind();
    id_ = id;
    const GD::StoryBook* book = Book(gameObject(), id);
    if (Engine::SceneObject* panel = CoverPanel.Resolve(*gameObject()); panel != nullptr && book != nullptr) {
        cover_ = InstantiateUI(gameObject(), "VillageLibrary/Cover/" + book->coverPrefab, *panel);
        if (cover_ != nullptr)
            if (Engine::SceneObject* title = cover_->Find("TitleText"))
                if (auto* lt = title->GetComponent<UI::LocalizedText>()) lt->SetText(book->NameTextID());
    }
    // The snapshot is taken before the first Refresh, which draws from shown_. Passing true forces
    // the state look, because a reused cell has no earlier state worth comparing with.
    shown_ = ReadBook(gameObject(), id);
    filled_ = true;
    Refresh(true);
}

void StoryBookCell::Init() {
    Bind();
    // An unlock whose animation is still running is completed now, while id_ still names the book:
    // OnAnimationFinished does nothing with an empty id. Otherwise a cover scrolled out of view
    // during the animation would lose the PLAYING state already granted to it.
    if (!id_.empty() && pending_) OnAnimationFinished();
    pending_ = false;
    id_.clear();
    filled_ = false;
    Destroy(cover_);
    Engine::SceneObject& self = *gameObject();
    SetPlainText(ProgressText.Resolve(self), "");
    if (Engine::SceneObject* c = UnlockableCover.Resolve(self)) c->SetActive(false);
    // TakeCell adds a forwarding listener each time it hands a cell out. Left in place, the old
    // one would report a click on a reused cell twice.
    OpenStoryBookEvent.RemoveAllListeners();
    if (Engine::SceneObject* dot = BadgeDot.Resolve(self)) dot->SetActive(false);
    if (Engine::SceneObject* button = Button.Resolve(self)) button->SetAsLastSibling();
}

// Draws from shown_, so callers update that first. The state look changes only when stateChanged
// is set, while the progress text and the reward dot are worked out on each call.
void StoryBookCell::Refresh(bool stateChanged) {
    Engine::SceneObject& self = *gameObject();
    const BookView& v = shown_;
    // While the unlock animation runs, pending_ holds back the state look, so a change arriving
    // meanwhile does not cut the animation short.
    if (stateChanged && !pending_) {
        Engine::SceneObject* cover = UnlockableCover.Resolve(self);
        Engine::SceneObject* unlockDot = BadgeDotUnlockable.Resolve(self);
        switch (Rules::CoverLookOf(v.state)) {
            case Rules::CoverLook::Open:
                if (cover) cover->SetActive(false);
                if (unlockDot) unlockDot->SetActive(false);
                break;
            case Rules::CoverLook::Unlockable:
                if (cover) cover->SetActive(true);
                SetLook(&self, "Unlockable", cover);
                if (unlockDot) unlockDot->SetActive(true);
                break;
            case Rules::CoverLook::Locked:
                if (cover) cover->SetActive(true);
                SetLook(&self, "Locked", cover);
                if (unlockDot) unlockDot->SetActive(false);
                break;
        }
    }
    // An empty string clears the text, while no value leaves the old text standing. The reward dot
    // below makes the same distinction.
    if (auto text = Rules::ProgressText(v.state, v.mission, v.lastRewardNo, v.chapters))
        SetPlainText(ProgressText.Resolve(self), *text);
    if (auto dot = Rules::PendingRewardDot(v.state, v.mission, v.lastRewardNo, v.chapters))
        if (Engine::SceneObject* d = BadgeDot.Resolve(self)) d->SetActive(*dot);
}

// Polls instead of listening to events. A change of claimed count or mission alone redraws text
// and dot without setting the animator's triggers again.
void StoryBookCell::Update() {
    if (!filled_ || id_.empty()) return;
    const BookView now = ReadBook(gameObject(), id_);
    if (now == shown_) return;
    const bool stateChanged = now.state != shown_.state;
    shown_ = now;
    Refresh(stateChanged);
}

void StoryBookCell::OnClickEvent() {
    if (id_.empty()) return;
    UIBattle* hub = UIBattle::Of(*this);
    // Reads the state afresh instead of using shown_, so the click acts on the book as it is now,
    // even if Update has not yet caught up.
    switch (ReadBook(gameObject(), id_).state) {
        case StoryBookState::LOCKED:
            if (hub != nullptr) hub->OpenMsgPopup("ALARM_LOCKED_STORY_BOOK", MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
            break;
        case StoryBookState::UNLOCKABLE:
            // During the animation the world still says UNLOCKABLE, since PLAYING is written at
            // its end. pending_ therefore keeps a second tap from sending another unlock request.
            if (!pending_) UnlockBook();
            break;
        case StoryBookState::PLAYING:
            OpenStoryBookEvent.Invoke(id_);
            Sound(gameObject(), "UI_TOUCH");
            break;
        case StoryBookState::FINISHED: OpenStoryBookEvent.Invoke(id_); break;
    }
}

// Asks for confirmation only when the book has unlock stories; without any the request goes out at
// once. The state is read again, so a book that has stopped being unlockable is left alone.
void StoryBookCell::UnlockBook() {
    const GD::StoryBook* book = Book(gameObject(), id_);
    if (book == nullptr || ReadBook(gameObject(), id_).state != StoryBookState::UNLOCKABLE) return;
    if (book->unlockStoryIDs.empty()) {
        RequestUnlockBook();
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    // The popup belongs to the hub and can still be open when this cell is gone. The weak pointer
    // expires with the cell's alive_, and the Yes handler checks it before it uses this.
    std::weak_ptr<int> alive = alive_;
    Engine::SceneObject* popup = hub->OpenMsgPopup("NOTICE_BEFORE_PLAY_STORY", MsgPopup::ButtonFlag::Yes | MsgPopup::ButtonFlag::No,
                                                   nullptr, "UI_MESSAGE_POPUP");
    if (auto* msg = popup != nullptr ? popup->GetComponent<MsgPopup>() : nullptr) {
        msg->SetButtonText(MsgPopup::ButtonFlag::Yes, "ENTER_BTL");
        msg->AddButtonOnClickListener(MsgPopup::ButtonFlag::Yes, [this, alive] {
            if (!alive.expired()) RequestUnlockBook();
        });
    }
}

void StoryBookCell::RequestUnlockBook() {
    World::WorldFacade* f = Facade(gameObject());
    UIBattle* hub = UIBattle::Of(*this);
    // Leaves before the loading window is opened, since without a facade no callback would come to
    // close it.
    if (f == nullptr) return;
    constexpr const char* kOpener = "storybook/beginStoryBook";
    if (hub != nullptr) hub->OpenLoadingWindow(kOpener, false);
    std::weak_ptr<int> alive = alive_;
    // Copied because id_ can change before the answer arrives; the callback compares the two.
    const std::string id = id_;
    World::CallBeginStoryBook(*f, id, [this, alive, id](bool ok, std::int32_t startVal) {
        // A cell that has meanwhile been given another book must not play an unlock that is not
        // its own, hence the comparison of ids.
        if (!alive.expired() && ok && id_ == id) {
            SetLook(gameObject(), "Unlock", UnlockableCover.Resolve(*gameObject()));
            // Switched off by hand, because Refresh leaves the state look and this dot alone while
            // pending_ is set.
            if (Engine::SceneObject* d = BadgeDotUnlockable.Resolve(*gameObject())) d->SetActive(false);
            pending_ = true;
            // The start value is parked here and written to the world together with the new state
            // when the animation ends.
            nextStartVal_ = startVal;
            Sound(gameObject(), "UI_UNLOCK");
            if (unlockTimer_) unlockTimer_->Kill();
            // Runs on unscaled time, so a changed game speed does not stretch or shorten the wait.
            // The timer ends pending_ and publishes the new state.
            unlockTimer_ = Engine::TweenRunner::Unscaled().DelayedCall(UnlockAnimationSeconds, [this, alive] {
                if (!alive.expired()) OnAnimationFinished();
            });
        }
        if (UIBattle* h = UIBattle::Of(*this)) h->CloseLoadingWindow(kOpener);
    });
}

// Reached from the timer, or earlier from Init() when the cell is cleared. Both paths kill the
// timer, so the result is not published a second time later on.
void StoryBookCell::OnAnimationFinished() {
    if (unlockTimer_) unlockTimer_->Kill();
    unlockTimer_.reset();
    pending_ = false;
    World::WorldFacade* f = Facade(gameObject());
    if (f == nullptr || id_.empty()) return;
    if (WorldEntity* e = World::GetStoryBookEntity(*f, id_)) {
        // The start value goes in before the state, so whoever reacts to PLAYING finds it already
        // set. The cell's own Update then sees the changed state and removes the unlock cover.
        e->ReplaceWorldStoryBookStartVal(nextStartVal_);
        e->ReplaceWorldStoryBookState(StoryBookState::PLAYING);
    }
}

// ---- the cover grid ----

void StoryBookCellGrid::OnEnable() {
    // Showing the grid again puts it back at the top of its scroll range.
    if (gameObject() == nullptr) return;
    if (auto* r = gameObject()->GetComponent<Engine::RectTransform>()) r->anchoredPosition = {0, 0};
    gameObject()->SetLocalPosition({0, 0, 0});
}

// Copies the references and the layout only. Ids, shown cells and pool are left out, since they
// point at cells belonging to the source grid.
StoryBookCellGrid::StoryBookCellGrid(const StoryBookCellGrid& o)
    : Engine::Behaviour(o), Viewport(o.Viewport), CellGrid(o.CellGrid), Layout(o.Layout) {}

// The viewport's width is measured in the grid's own space, so a scale between the two is already
// accounted for when it is divided by the cell size. With either rectangle missing the grid falls
// back to one column.
std::int32_t StoryBookCellGrid::Columns() const {
    const auto* view = Viewport.ResolveComponent<Engine::RectTransform>(*gameObject());
    const auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    if (view == nullptr || self == nullptr) return 1;
    Engine::Vector2 c[4];
    Place::Corners(*view, c);
    const float width = std::fabs(Place::ToLocal(*self, c[1]).x - Place::ToLocal(*self, c[3]).x);
    return Rules::Columns(Layout, width);
}

// Drops the grid's listeners along with the old ids, so whoever wants the clicks must subscribe
// again after each call, as SetCategory does. The cells' own forwarding is untouched, as it
// invokes the grid's event and holds no listener of it.
void StoryBookCellGrid::SetAllStoryBookID(std::vector<std::string> ids) {
    ids_ = std::move(ids);
    OpenStoryBookEvent.RemoveAllListeners();
    OnSetAllStoryBookID();
}

void StoryBookCellGrid::OnSetAllStoryBookID() {
    // The size comes first because UpdateContent uses the content's width to place cells; with the
    // old width they would be shifted sideways.
    UpdateContentSize();
    UpdateContent();
}

void StoryBookCellGrid::UpdateContentSize() {
    auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    if (self == nullptr) return;
    // With both anchors on one point, sizeDelta is the size itself. The top-centre pivot matches
    // the space in which the edges and cell positions are measured.
    self->anchorMin = self->anchorMax = self->pivot = {0.5f, 1.0f};
    self->sizeDelta = Rules::ContentSize(Layout, Columns(), static_cast<std::int32_t>(ids_.size()));
}

// Prefers the cell returned last and makes a new one only when the pool is empty, so their number
// settles at about what a screenful needs. Null means that the template could not be made.
StoryBookCell* StoryBookCellGrid::TakeCell() {
    StoryBookCell* cell = nullptr;
    if (!pool_.empty()) {
        cell = pool_.back();
        pool_.pop_back();
        cell->Init();
        cell->gameObject()->SetActive(true);
    } else {
        Engine::SceneObject* parent = CellGrid.Resolve(*gameObject());
        Engine::SceneObject* made =
            InstantiateUI(gameObject(), StoryBookCell::kTemplate, parent != nullptr ? *parent : *gameObject());
        cell = made != nullptr ? made->GetComponent<StoryBookCell>() : nullptr;
        if (cell == nullptr) return nullptr;
        cell->Init();
    }
    // Needed for reused cells too, since Init() has just removed their listeners.
    cell->OpenStoryBookEvent.AddListener([this](const std::string& id) { OpenStoryBookEvent.Invoke(id); });
    return cell;
}

// Init() runs before the cell is hidden and also completes an unlock still in progress. The object
// stays under its parent in the scene, and the pool keeps a plain pointer to it.
void StoryBookCellGrid::ReturnCell(StoryBookCell& cell) {
    cell.Init();
    cell.gameObject()->SetActive(false);
    pool_.push_back(&cell);
}

// Works in two passes: cells that no longer fit are returned first, so that the second pass can
// reuse them for the gaps. With three columns, scrolling from cells 0 to 8 on to 3 to 11 returns
// 0, 1 and 2, which then serve as 9, 10 and 11, while the other six stay untouched.
void StoryBookCellGrid::UpdateContent() {
    auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    const auto* view = Viewport.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (self == nullptr || view == nullptr) return;
    const std::int32_t columns = Columns();
    const auto count = static_cast<std::int32_t>(ids_.size());
    const auto [top, bottom] = EdgesIn(*view, *self);
    const Rules::Range range = Rules::CoverRange(Layout, columns, count, top, bottom);
    for (auto it = shown_.begin(); it != shown_.end();) {
        // The range test has to come first, because it keeps the index within ids_. After a change
        // from 12 books to 5, the cell at 9 is rejected before ids_[9] would be read. The id test
        // catches a cell whose index now belongs to another book.
        const bool keep = range.contains(it->first) && it->second->StoryBookID() == ids_[static_cast<std::size_t>(it->first)];
        if (keep) {
            ++it;
            continue;
        }
        ReturnCell(*it->second);
        it = shown_.erase(it);
    }
    // An empty range has last below first, so the loop does not run and the grid stays bare.
    for (std::int32_t i = range.first; i <= range.last; ++i) {
        if (shown_.contains(i)) continue;
        StoryBookCell* cell = TakeCell();
        if (cell == nullptr) return;
        cell->Init(ids_[static_cast<std::size_t>(i)]);
        Engine::SceneObject& o = *cell->gameObject();
        const auto* rect = o.GetComponent<Engine::RectTransform>();
        const Engine::Vector2 pivot = rect != nullptr ? rect->pivot : Engine::Vector2{0.5f, 0.5f};
        const Engine::Vector2 p = Rules::CellPosition(Layout, columns, i, pivot, self->pivot.x, self->size().x);
        // Cells are anchored at the content's top centre, which is where the formula measures from.
        if (auto* r = o.GetComponent<Engine::RectTransform>()) {
            r->anchorMin = r->anchorMax = {0.5f, 1.0f};
            r->anchoredPosition = {p.x, p.y};
        }
        o.SetLocalPosition({0, 0, 0});
        shown_[i] = cell;
    }
    // What LateUpdate compares with. An early return above leaves the old values in place.
    lastPos_ = gameObject()->localPosition();
    lastAnchored_ = self->anchoredPosition;
    lastViewport_ = view->size();
}

void StoryBookCellGrid::LateUpdate() {
    const auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    const auto* view = Viewport.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (self == nullptr || view == nullptr) return;
    const Engine::Vector3 pos = gameObject()->localPosition();
    // Exact comparison is enough here: the values are copies, so an untouched position compares
    // equal, and the slightest scroll leads to a new range. The viewport's size is included
    // because it changes the range without any scrolling.
    if (pos.x == lastPos_.x && pos.y == lastPos_.y && self->anchoredPosition.x == lastAnchored_.x &&
        self->anchoredPosition.y == lastAnchored_.y && view->size().x == lastViewport_.x && view->size().y == lastViewport_.y)
        return;
    UpdateContent();
}

// ---- the tab ----

::UI::VillageLibrary::StoryBookCellGrid* StoryBookTab::Grid() const {
    // The member has the same name as the class and hides it in this scope, hence the fully
    // qualified type.
    return gameObject() != nullptr ? StoryBookCellGrid.ResolveComponent<::UI::VillageLibrary::StoryBookCellGrid>(*gameObject()) : nullptr;
}

// Collects the ids in the order of the game data. Without game data the list is empty, and the
// grid is cleared instead of keeping the previous category.
void StoryBookTab::SetCategory(const std::string& category) {
    category_ = category;
    std::vector<std::string> ids;
    if (const GD::IGameData* d = Data(gameObject()))
        for (const GD::StoryBook* b : d->GetList<GD::StoryBook>())
            if (b->category == category) ids.push_back(b->id);
    ::UI::VillageLibrary::StoryBookCellGrid* grid = Grid();
    if (grid == nullptr) return;
    // The grid moves to the top before it gets its ids, because SetAllStoryBookID works out the
    // visible cells from the current position at once.
    if (auto* r = grid->gameObject()->GetComponent<Engine::RectTransform>()) r->anchoredPosition = {0, 0};
    grid->gameObject()->SetLocalPosition({0, 0, 0});
    grid->SetAllStoryBookID(std::move(ids));
    // Has to follow SetAllStoryBookID, which removes the grid's listeners; added earlier, this one
    // would be lost and clicks would not reach the tab.
    grid->OpenStoryBookEvent.AddListener([this](const std::string& id) { OpenStoryBookEvent.Invoke(id); });
}

// ---- a chapter row ----

StoryBookChapterRow::StoryBookChapterRow(const StoryBookChapterRow& o)
    : Engine::Behaviour(o), IBtlMgrEventAnyMainBattleRestartedListener(o), MissionText(o.MissionText), Slot(o.Slot),
      ReceiveRewardButton(o.ReceiveRewardButton), ReplayButton(o.ReplayButton) {}

// The listener entity holds a plain pointer to this row, so it must be taken off before the row
// goes, or a later restart would call a destroyed object.
StoryBookChapterRow::~StoryBookChapterRow() { ListenRestart(false); }

void StoryBookChapterRow::Bind() {
    // Rows are reused like covers, so the buttons are bound once; a repeated binding would claim
    // or replay twice for one click.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnClick(ReceiveRewardButton.Resolve(*gameObject()), [this] { OnClickReceiveRewardButton(); });
    OnClick(ReplayButton.Resolve(*gameObject()), [this] { OnClickReplayButton(); });
}

// Fills the row for one chapter. A reused row must have been cleared with Init() first, since
// card_ is overwritten here and the earlier card would remain in the slot.
void StoryBookChapterRow::Init(const std::string& storyBookID, std::int32_t chapterIndex) {
    Bind();
    index_ = chapterIndex;
    id_ = storyBookID;
    shown_ = ReadBook(gameObject(), id_);
    filled_ = true;
    Refresh();
    UpdateMissionText(shown_);
    const GD::StoryBook* book = Book(gameObject(), id_);
    const GD::IGameData* d = Data(gameObject());
    // Past this point the index is known to lie within the book's chapters. A row outside them
    // keeps its look but gets no reward card.
    if (book == nullptr || d == nullptr || index_ < 0 || index_ >= static_cast<std::int32_t>(book->Chapters.size())) return;
    const GD::Asmt* mission = d->Get<GD::Asmt>(book->Chapters[static_cast<std::size_t>(index_)]->asmtID);
    if (mission != nullptr && !mission->rewValus.empty())
        if (Engine::SceneObject* slot = Slot.Resolve(*gameObject())) {
            // Just the mission's first reward is shown, even when it grants several.
            card_ = ValuCardGrid::CreateValuCard(*mission->rewValus.front(), *slot);
            // The card keeps its own size: scaled down to the slot, so that its name and amount
            // stay inside the row instead of under the next one.
            const auto* slotRect = slot->GetComponent<Engine::RectTransform>();
            auto* cardRect = card_ != nullptr ? card_->GetComponent<Engine::RectTransform>() : nullptr;
            if (slotRect != nullptr && cardRect != nullptr) {
                const Engine::Vector2 s = slotRect->size(), c = cardRect->size();
                // Guards the divisions below against a card that has no size yet.
                if (c.x > 0 && c.y > 0) {
                    // A slot of 80 by 80 and a card of 160 by 200 give min(1, 0.5, 0.4) = 0.4. The
                    // 1 keeps a small card from being enlarged, and one factor for both axes keeps
                    // its proportions.
                    const float fit = std::min({1.0f, s.x / c.x, s.y / c.y});
                    cardRect->localScale = {fit, fit};
                }
            }
        }
}

void StoryBookChapterRow::Init() {
    Bind();
    // Clearing filled_ stops Update from reading a book for a row that waits in the pool.
    filled_ = false;
    index_ = 0;
    id_.clear();
    look_ = nullptr;
    SetPlainText(MissionText.Resolve(*gameObject()), "");
    Destroy(card_);
}

// Works from shown_, which callers set beforehand. The story lookup decides whether a past chapter
// offers "Replay" or just shows "Finish".
void StoryBookChapterRow::Refresh() {
    const bool playable = HasPlayableStory(gameObject(), id_, index_);
    look_ = Rules::ChapterTrigger(index_, shown_.lastRewardNo, shown_.mission, playable);
    SetLook(gameObject(), look_);
}

// Builds up to two lines: a title, if a text exists under "SCT_" plus the mission id, and the
// condition sentence.
void StoryBookChapterRow::UpdateMissionText(const BookView& v) {
    const GD::StoryBook* book = Book(gameObject(), id_);
    const GD::IGameData* d = Data(gameObject());
    World::WorldFacade* f = Facade(gameObject());
    if (book == nullptr || d == nullptr || f == nullptr || index_ >= static_cast<std::int32_t>(book->Chapters.size())) return;
    const std::string& asmtID = book->Chapters[static_cast<std::size_t>(index_)]->asmtID;
    const GD::Asmt* mission = d->Get<GD::Asmt>(asmtID);
    std::string text;
    if (const std::string title = "SCT_" + asmtID; f->Text(title) != title) text += f->Text(title) + "\n";
    if (mission != nullptr) {
        text += ConditionText(gameObject(), *mission);
        // Progress is added to the current chapter alone, because the counters in the view
        // describe the running mission. With 3 of 10 done the sentence ends in " (3/10)".
        if (index_ == v.lastRewardNo && v.mission == AsmtState::doing) text += fmt::format(" ({}/{})", v.currCnt, v.maxCnt);
        text += "\n";
    }
    SetPlainText(MissionText.Resolve(*gameObject()), text);
}

void StoryBookChapterRow::Update() {
    if (!filled_) return;
    const BookView now = ReadBook(gameObject(), id_);
    if (now == shown_) return;
    // Lists the fields that UpdateMissionText reads. A change of state alone redraws the look and
    // spares rebuilding the text; a new field used in the text has to be added here.
    const bool textChanged = now.mission != shown_.mission || now.lastRewardNo != shown_.lastRewardNo ||
                             now.currCnt != shown_.currCnt || now.maxCnt != shown_.maxCnt;
    shown_ = now;
    Refresh();
    if (textChanged) UpdateMissionText(now);
}

// Checks a fresh view, since the row may be drawn from an older one. Only the chapter right after
// the claimed ones can pay out, and only once its mission is done; otherwise a popup asks for the
// mission first.
void StoryBookChapterRow::OnClickReceiveRewardButton() {
    const BookView v = ReadBook(gameObject(), id_);
    if (index_ == v.lastRewardNo && v.mission == AsmtState::done) {
        // With a playable story the claim waits until the story has ended. The main stream book is
        // the exception: its reward is claimed directly, even if the chapter has a story.
        if (!HasPlayableStory(gameObject(), id_, index_) || id_ == kMainStreamBook) {
            ReceiveReward();
        } else {
            std::weak_ptr<int> alive = alive_;
            PlayStory([this, alive] {
                if (!alive.expired()) ReceiveReward();
            });
        }
        return;
    }
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->OpenMsgPopup("STORY_BOOK_CLEAR_MISSION_BEFORE_RECEIVE_REWARD", MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
}

void StoryBookChapterRow::OnClickReplayButton() {
    // The empty callback makes this a plain replay: nothing is claimed afterwards.
    PlayStory([] {});
}

void StoryBookChapterRow::ReceiveReward() {
    World::WorldFacade* f = Facade(gameObject());
    const GD::IGameData* d = Data(gameObject());
    // Read again because a whole story may have played since the click, and the claim must match
    // the state as it is now.
    const BookView v = ReadBook(gameObject(), id_);
    if (f == nullptr || d == nullptr || Book(gameObject(), id_) == nullptr || v.state != StoryBookState::PLAYING)
        return;
    const std::int32_t claimed = v.lastRewardNo;
    // The next mission's id is built from the claimed count, not taken from the row: with 2
    // claimed it is the book's id followed by "_3". The lookup below makes sure that such a
    // mission exists.
    const std::string asmtID = fmt::format("{}_{}", id_, claimed + 1);
    if (d->Get<GD::Asmt>(asmtID) == nullptr || v.mission != AsmtState::done) return;
    SetLook(gameObject(), "Finish");
    constexpr const char* kOpener = "storybook/finishStoryAsmt";
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kOpener, false);
    const std::string bookID = id_;
    // The callback captures the service set and copies of the values instead of this, so its
    // result does not depend on whether the row still shows the chapter. The service set itself
    // has to live until the answer comes.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    World::CallFinishStoryAsmt(*f, asmtID, [bookID, claimed, services](bool ok, const ZR::Res::StoryFinishAsmt& r) {
        UIBattle* hub = UIBattle::Of(services);
        // Closed before the result is looked at, so a failed request does not leave the loading
        // window open.
        if (hub != nullptr) hub->CloseLoadingWindow(kOpener);
        World::WorldFacade* w = LibraryEnv::Of(services).world;
        if (!ok || w == nullptr) return;
        if (WorldEntity* g = World::GetAchieveCompleteEntity(*w, bookID)) {
            // With 2 claimed before, the count becomes 3 and the mission restarts at doing with 0
            // of 0. On their next Update the rows see this: row 2 turns into a past chapter and
            // row 3 becomes the current one.
            g->ReplaceWorldAchieveLastRewardNo(claimed + 1);
            g->ReplaceWorldAchieveAsmtState(AsmtState::doing, 0, 0);
        }
        if (WorldEntity* e = World::GetStoryBookEntity(*w, bookID)) e->ReplaceWorldStoryBookStartVal(r.startVal);
        if (hub != nullptr) hub->OpenCommonValuPopupUI(r.addValuResults, "", "");
        if (bookID == kMainStreamBook)
            if (const auto& log = LibraryEnv::Of(services).logEvent)
                log("library", fmt::format("journey_{}", claimed + 1));
    });
}

// Asks for confirmation, then has the main battle restart and plays the stories when it does.
// cbFinished is kept in afterStory_ until they end. If the player declines, or no popup can be
// opened, it is not called.
void StoryBookChapterRow::PlayStory(std::function<void()> cbFinished) {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    std::weak_ptr<int> alive = alive_;
    Engine::SceneObject* popup = hub->OpenMsgPopup("NOTICE_BEFORE_PLAY_STORY", MsgPopup::ButtonFlag::Yes | MsgPopup::ButtonFlag::No,
                                                   nullptr, "UI_MESSAGE_POPUP");
    auto* msg = popup != nullptr ? popup->GetComponent<MsgPopup>() : nullptr;
    if (msg == nullptr) return;
    msg->SetButtonText(MsgPopup::ButtonFlag::Yes, "ENTER_BTL");
    msg->AddButtonOnClickListener(MsgPopup::ButtonFlag::Yes, [this, alive, cb = std::move(cbFinished)] {
        if (alive.expired()) return;
        afterStory_ = cb;
        // Nothing else brings the restart the story waits for: the row asks for it. A main battle
        // that is not fighting takes no restart, and the stories play at once instead of
        // leaving the loading window open for a restart that never comes.
        const auto& restart = LibraryEnv::Of(*this).restartMainBattle;
        // Listening starts before the restart is requested, so an event raised during the request
        // is not missed.
        ListenRestart(true);
        if (UIBattle* h = UIBattle::Of(*this)) h->OpenLoadingWindow(kPlayStoryOpener, false);
        // Three cases start the stories directly: no restart function, a refused restart, or no
        // listener entity, in which case listening_ is still false. The null entity marks a call
        // that did not come from the event.
        if (!restart || !restart() || !listening_) OnBtlMgrEventAnyMainBattleRestarted(nullptr);
    });
}

// Can be called repeatedly, as listening_ keeps the row from being added or removed twice. Turning
// on does nothing when the main battle has no listener entity, so callers check listening_
// afterwards.
void StoryBookChapterRow::ListenRestart(bool on) {
    Contexts* contexts = LibraryEnv::Of(*this).contexts;
    BattleManagerContext* main = contexts != nullptr ? contexts->battleManager("MainBattle") : nullptr;
    BattleManagerEntity* listener = main != nullptr && main->isBtlMgrListenerUI() ? main->btlMgrListenerUIEntity() : nullptr;
    if (on && !listening_ && listener != nullptr) {
        listening_ = true;
        listener->AddBtlMgrEventAnyMainBattleRestartedListener(static_cast<IBtlMgrEventAnyMainBattleRestartedListener*>(this));
    } else if (!on && listening_) {
        // Cleared even when the entity is already gone, since then there is nothing left to remove
        // the row from.
        listening_ = false;
        if (listener != nullptr && listener->hasBtlMgrEventAnyMainBattleRestartedListener())
            listener->RemoveBtlMgrEventAnyMainBattleRestartedListener(static_cast<IBtlMgrEventAnyMainBattleRestartedListener*>(this));
    }
}

// Runs on the restart event, or straight from PlayStory with a null entity. For a real event the
// flag on the entity is cleared first, then the loading window closes and the chapter's stories
// are handed to the player.
void StoryBookChapterRow::OnBtlMgrEventAnyMainBattleRestarted(BattleManagerEntity* entity) {
    if (entity != nullptr) entity->isBtlMgrEventMainBattleRestarted(false);
    if (UIBattle* hub = UIBattle::Of(*this)) hub->CloseLoadingWindow(kPlayStoryOpener);
    std::vector<std::string> ids;
    if (auto info = StoryInfoOf(gameObject(), id_, index_)) ids = info->value.StoryIDs;
    const auto& player = LibraryEnv::Of(*this).storyPlayer;
    UI::IStoryPlayer* story = player ? player() : nullptr;
    std::weak_ptr<int> alive = alive_;
    if (story == nullptr) {
        ZR::Log::Warning("the library's story replay found no story player");
        // Without a player the sequence still runs to its end, so the music, the battle's resume
        // and a waiting claim are not lost.
        OnStoriesEnded();
        return;
    }
    // The player's result flag is ignored: whatever it reports, the ending runs and a waiting
    // claim can go ahead.
    story->LoadAndPlayStories(ids, [this, alive](bool) {
        if (!alive.expired()) OnStoriesEnded();
    });
}

void StoryBookChapterRow::OnStoriesEnded() {
    if (const auto& music = LibraryEnv::Of(*this).playMainBattleMusic) music();
    // Taken out and set to null, because a moved-from std::function has an unspecified content. A
    // second ending therefore cannot claim again.
    std::function<void()> after = std::move(afterStory_);
    afterStory_ = nullptr;
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->OpenMsgPopup("NOTICE_AFTER_PLAY_STORY", MsgPopup::ButtonFlag::OK, [after] {
            if (after) after();
        }, "UI_MESSAGE_POPUP");
    if (Contexts* contexts = LibraryEnv::Of(*this).contexts)
        contexts->input().CreateEntity()->isZRInputMainBattleResume(true);
    // Later restarts of the main battle no longer concern this row; still listening, it would
    // start the stories again.
    ListenRestart(false);
}

// ---- the opened book ----

OpenedStoryBook::OpenedStoryBook(const OpenedStoryBook& o)
    : Engine::Behaviour(o), ContentViewport(o.ContentViewport), ContentRectTransform(o.ContentRectTransform), TitleText(o.TitleText),
      Padding(o.Padding), RowSize(o.RowSize), Gap(o.Gap) {}

std::int32_t OpenedStoryBook::ChapterCount() const {
    const GD::StoryBook* book = Book(gameObject(), id_);
    return book != nullptr ? static_cast<std::int32_t>(book->Chapters.size()) : 0;
}

// Puts the list back at the top and moves its rows to the pool, hidden but not destroyed, so the
// next book can reuse them.
void OpenedStoryBook::Init() {
    auto* content = ContentRectTransform.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content != nullptr) {
        content->anchoredPosition = {0, 0};
        content->gameObject()->SetLocalPosition({0, 0, 0});
    }
    for (StoryBookChapterRow* row : rows_) {
        row->Init();
        row->gameObject()->SetActive(false);
        pool_.push_back(row);
    }
    rows_.clear();
}

// Opens a book at the current scroll position; Init() without arguments is what returns to the
// top. Rows left from another book need no separate clearing, because UpdateContent compares their
// ids.
void OpenedStoryBook::Init(const std::string& storyBookID) {
    id_ = storyBookID;
    if (Engine::SceneObject* title = TitleText.Resolve(*gameObject()))
        if (auto* lt = title->GetComponent<UI::LocalizedText>(); lt != nullptr && Book(gameObject(), id_) != nullptr)
            lt->SetText(Book(gameObject(), id_)->NameTextID());
    UpdateContentSize();
    UpdateContent();
}

void OpenedStoryBook::UpdateContentSize() {
    auto* content = ContentRectTransform.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content == nullptr) return;
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    const auto n = static_cast<float>(ChapterCount());
    // Three rows of 100 with gaps of 10 and paddings of 20 give 330 - 10 + 40 = 360. With no
    // chapters the subtracted gap could exceed the paddings, so the height is cut at 0 below.
    const float height = (RowSize.y + Gap) * n - Gap + Padding.top + Padding.bottom;
    // Stretched across, so the width is given against the parent's: one row and its padding.
    const float width = RowSize.x + Padding.left + Padding.right;
    // A width of 640 under a parent 800 wide gives -160, meaning 160 narrower than the parent.
    content->sizeDelta = {width - (content->parentRect() != nullptr ? content->parentRect()->width() : 0.0f),
                          std::max(height, 0.0f)};
}

void OpenedStoryBook::UpdateContent() {
    auto* content = ContentRectTransform.ResolveComponent<Engine::RectTransform>(*gameObject());
    const auto* view = ContentViewport.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content == nullptr || view == nullptr || id_.empty()) return;
    const std::int32_t n = ChapterCount();
    const auto [top, bottom] = EdgesIn(*view, *content);
    const Rules::Range range = Rules::RowRange(RowSize.y, Gap, Padding.top, n, top, bottom);
    // Walks backwards so that an erase shifts only entries already visited. With rows 0, 1 and 2,
    // erasing 1 leaves the iterator at 2, and the next step goes to 0.
    for (auto it = rows_.end(); it != rows_.begin();) {
        --it;
        if (range.contains((*it)->ChapterIndex()) && (*it)->StoryBookID() == id_) continue;
        (*it)->Init();
        (*it)->gameObject()->SetActive(false);
        pool_.push_back(*it);
        it = rows_.erase(it);
    }
    for (std::int32_t i = range.first; i <= range.last; ++i) {
        // rows_ is not sorted by chapter, since reused rows are appended at the end, so the index
        // is searched for.
        if (std::any_of(rows_.begin(), rows_.end(), [i](StoryBookChapterRow* r) { return r->ChapterIndex() == i; })) continue;
        StoryBookChapterRow* row = nullptr;
        if (!pool_.empty()) {
            row = pool_.back();
            pool_.pop_back();
            row->Init();
            row->gameObject()->SetActive(true);
        } else {
            Engine::SceneObject* made =
                InstantiateUI(gameObject(), StoryBookChapterRow::kTemplate, *content->gameObject());
            row = made != nullptr ? made->GetComponent<StoryBookChapterRow>() : nullptr;
            // Gives up for this pass; rows placed so far stay in rows_.
            if (row == nullptr) return;
        }
        row->Init(id_, i);
        Engine::SceneObject& o = *row->gameObject();
        if (auto* r = o.GetComponent<Engine::RectTransform>()) {
            r->anchorMin = r->anchorMax = {0.5f, 1.0f};
            // Rows of 100 with a gap of 10, a top padding of 20 and a centred pivot put row 2 at
            // -(220 + 20) - 50 = -290. The step must match the one given to RowRange, or rows
            // would appear outside the range worked out for them.
            const float y = -(i * (RowSize.y + Gap) + Padding.top) - r->pivot.y * RowSize.y;
            r->anchoredPosition = {0, y};
        }
        o.SetLocalPosition({0, 0, 0});
        rows_.push_back(row);
    }
    // Recorded after a complete pass, for LateUpdate to detect the next scroll.
    lastPos_ = content->gameObject()->localPosition();
    lastAnchored_ = content->anchoredPosition;
}

// Does nothing until a book has been opened, and then rebuilds the rows only after the content has
// moved.
void OpenedStoryBook::LateUpdate() {
    const auto* content = ContentRectTransform.ResolveComponent<Engine::RectTransform>(*gameObject());
    if (content == nullptr || id_.empty()) return;
    const Engine::Vector3 pos = content->gameObject()->localPosition();
    if (pos.x == lastPos_.x && pos.y == lastPos_.y && content->anchoredPosition.x == lastAnchored_.x &&
        content->anchoredPosition.y == lastAnchored_.y)
        return;
    UpdateContent();
}

}  // namespace UI::VillageLibrary
