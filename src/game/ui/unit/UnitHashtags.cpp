/*
 * Shows a unit's hashtags in two places: a strip of labels that wraps over several lines, and a
 * popup with one row per tag. Both draw on HashtagsOf, which reads the tags from the unit's game
 * data record; the strip asks again on each use, while the popup keeps the list it was given. In
 * the strip, texts and label widths must be set before the labels are sorted into lines, because
 * sorting measures the laid-out lines against the viewport. In the popup, rows are filled by
 * position, and a row's state decides which animator trigger is fired.
 */
#include "game/ui/unit/UnitHashtags.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

namespace {

// Passes null through, so a missing object and an object without a rect look the same to callers.
Engine::RectTransform* RectOf(Engine::SceneObject* o) { return o != nullptr ? o->GetComponent<Engine::RectTransform>() : nullptr; }

// The world corners of a rect: lower left, upper left, upper right, lower right.
bool CornersOf(Engine::SceneObject* o, Engine::Vector2 (&c)[4]) {
    // On false the corner array is left unfilled, so the result has to be checked before it is
    // read.
    auto* rect = RectOf(o);
    if (rect == nullptr) return false;
    rect->GetWorldCorners(c, UnitEnv::Of(o).screenSize);
    return true;
}

// Texts are measured as the headless engine measures them: a fixed advance per code point.
const Engine::ITextMeasurer& TagMeasurer() {
    static const Engine::FixedAdvanceMeasurer measurer;
    return measurer;
}

}  // namespace

std::vector<const GameData::JsonObject::Hashtag*> HashtagsOf(Engine::ServiceSet* services, std::int32_t unitEid) {
    const UnitEnv& env = UnitEnv::Of(services);
    // A negative id means no unit is set and is not looked up; the result is then an empty list,
    // as it is for a unit without a record or stats.
    WorldEntity* e = env.contexts != nullptr && unitEid >= 0 ? ContextsExtensions::GetEntityWithId(env.contexts->world(), unitEid) : nullptr;
    const auto* record = e != nullptr && e->hasWorldGDUnit() ? e->worldGDUnit().GDUnit : nullptr;
    if (record == nullptr || record->GetUnitStat() == nullptr) return {};
    // Null tags are dropped and the rest close up, so an index counts shown tags and not places in
    // the record: A, null, B gives B index 1.
    std::vector<const GameData::JsonObject::Hashtag*> out;
    for (const auto* tag : record->Hashtags())
        if (tag != nullptr) out.push_back(tag);
    return out;
}

// ---- the strip ----

void UnitDetailInfoTag::Awake() {
    // Runs its body once. The methods below call it themselves, so they work even when they are
    // used before the engine has woken the strip.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    for (const auto& r : HashTagTextPanels) {
        Engine::SceneObject* o = Ref(r);
        // A label that cannot be found still takes a place as an empty reference, which keeps
        // index i meaning the same tag in labels_, texts_ and the click handlers.
        labels_.push_back(o != nullptr ? o->Weak() : std::weak_ptr<Engine::SceneObject>());
    }
    for (const auto& r : HashTagTexts) {
        Engine::SceneObject* o = Ref(r);
        texts_.push_back(o != nullptr ? o->Weak() : std::weak_ptr<Engine::SceneObject>());
    }
    auto alive = gameObject()->Weak();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        Engine::SceneObject* label = Label(i);
        auto* button = label != nullptr ? label->GetComponent<Engine::Button>() : nullptr;
        if (button == nullptr) continue;
        button->onClick.AddListener([this, alive, i] {
            if (!alive.expired()) OnClickHashTagText(i);
        });
    }
}

// The order matters: filling sets which labels show and how wide they are, and sorting then
// measures the lines that result.
void UnitDetailInfoTag::SetUnitEid(std::int32_t unitEid) {
    Awake();
    _unitEid = unitEid;
    UpdateHashTagTexts();
    HashTagSort();
}

void UnitDetailInfoTag::UpdateHashTagTexts() {
    Awake();
    // Hides the labels first, so those of a previous unit with more tags do not stay visible.
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (Engine::SceneObject* o = Label(i)) o->SetActive(false);
    const auto tags = HashtagsOf(Engine::ServicesOf(*this), _unitEid);
    // Stops at the shortest of the three lists: four tags with three labels and three texts show
    // the first three.
    for (std::size_t i = 0; i < tags.size() && i < labels_.size() && i < texts_.size(); ++i) {
        Engine::SceneObject* label = Label(i);
        Engine::SceneObject* textAt = TextObject(i);
        auto* text = textAt != nullptr ? textAt->GetComponent<Engine::Text>() : nullptr;
        // A place that lacks its label or its text stays hidden, as the pair is of no use by
        // halves.
        if (label == nullptr || text == nullptr) continue;
        label->SetActive(true);
        text->text = tags[i]->NameText();
        // The label is as wide as its words.
        if (auto* element = label->GetComponent<Engine::LayoutElement>())
            element->preferredWidth = Engine::MeasureLine(text->text, text->fontKind, text->fontSize, TagMeasurer()) + LabelPadding;
    }
}

void UnitDetailInfoTag::OnClickHashTagText(std::size_t index) {
    // Reads the tags afresh, so the index is checked against the unit set now and not the one
    // shown when the listener was added.
    const auto tags = HashtagsOf(Engine::ServicesOf(*this), _unitEid);
    UIBattle* hub = UIBattle::Of(*this);
    if (index >= tags.size() || hub == nullptr) return;
    Engine::SceneObject* label = Label(index);
    if (label == nullptr) return;
    const Engine::Vector2 at = UI::Place::PivotPoint(*label, UnitEnv::Of(*this).screenSize);
    // A tag without a description opens the tooltip with its name and an empty body.
    hub->OpenTextTooltip(at, tags[index]->NameText(), tags[index]->DescText().value_or(std::string()));
}

void UnitDetailInfoTag::ResetContentSizeFitter(std::size_t index, Engine::SceneObject& line) {
    if (line.parent() != nullptr) line.SetSiblingIndex(index);
    // Lays the strip out at once rather than later, because the caller reads the line's corners
    // straight after and would otherwise get those from before the last move.
    if (gameObject() != nullptr && gameObject()->GetComponent<Engine::ContentSizeFitter>() != nullptr) Engine::RebuildLayout(*gameObject());
}

// Gives the left and right x of a line in world space, not a width. A missing line gives 0 for
// both.
std::pair<float, float> UnitDetailInfoTag::GetHashTagParentWidth(std::size_t index) {
    Engine::SceneObject* line = index < HashTagParents.size() ? Ref(HashTagParents[index]) : nullptr;
    if (line == nullptr) return {0, 0};
    ResetContentSizeFitter(index, *line);
    Engine::Vector2 c[4];
    if (!CornersOf(line, c)) return {0, 0};
    return {c[0].x, c[2].x};
}

bool UnitDetailInfoTag::CheckViolationArea(float left, float right) const {
    Engine::Vector2 c[4];
    if (!CornersOf(Ref(viewport), c)) return false;
    // Touching an edge already counts as leaving the area. With a viewport from 0 to 300, a line
    // from 10 to 299 fits, and one from 10 to 300 does not. Without a viewport nothing is out of
    // bounds.
    return left <= c[0].x || right >= c[2].x;
}

void UnitDetailInfoTag::ChangedParent(Engine::SceneObject& line, Engine::SceneObject& label) {
    label.SetParent(line, true);
    // Put first on the new line, because HashTagSort moves label 2 down before label 1; placed in
    // front, label 1 ends up before label 2 again.
    label.SetSiblingIndex(0);
}

void UnitDetailInfoTag::ResetHashTagParent() {
    Engine::SceneObject* first = HashTagParents.empty() ? nullptr : Ref(HashTagParents[0]);
    if (first == nullptr) return;
    Awake();
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (Engine::SceneObject* label = Label(i)) {
            // Labels moved down for an earlier unit come back to the first line. Appending them in
            // index order restores the reading order whatever line they were on.
            label->SetParent(*first, true);
            label->SetAsLastSibling();
        }
}

// Found by comparing the label's parent with the line objects, so it reflects where the label is
// now. The result is -1 for a missing label or one outside the lines.
std::int32_t UnitDetailInfoTag::LineOf(std::size_t label) const {
    Engine::SceneObject* o = Label(label);
    if (o == nullptr) return -1;
    for (std::size_t i = 0; i < HashTagParents.size(); ++i)
        if (o->parent() == Ref(HashTagParents[i])) return static_cast<std::int32_t>(i);
    return -1;
}

// Label 0 stays on line 0; the later labels move down a line at a time while a line touches
// the viewport's edges.
void UnitDetailInfoTag::HashTagSort() {
    ResetHashTagParent();
    // Each test lays the line out again before measuring, so it sees the move made just before it.
    auto fits = [this](std::size_t line) {
        const auto [left, right] = GetHashTagParentWidth(line);
        return !CheckViolationArea(left, right);
    };
    if (fits(0)) return;
    if (HashTagParents.size() < 3 || labels_.size() < 3) return;
    Engine::SceneObject* line1 = Ref(HashTagParents[1]);
    Engine::SceneObject* line2 = Ref(HashTagParents[2]);
    Engine::SceneObject* label1 = Label(1);
    Engine::SceneObject* label2 = Label(2);
    if (line1 == nullptr || line2 == nullptr || label1 == nullptr || label2 == nullptr) return;
    // With labels 0, 1 and 2 the steps are: first 0 and 1 over 2, then 0 over 1 and 2, then one
    // label per line. The sort stops at the first arrangement whose tested line fits.
    ChangedParent(*line1, *label2);
    if (fits(0)) return;
    ChangedParent(*line1, *label1);
    if (fits(1)) return;
    ChangedParent(*line2, *label2);
    // The returned edges are not used; the call is made for the layout it brings up to date on the
    // last line.
    GetHashTagParentWidth(2);
}

// ---- the popup's rows ----

const char* HashtagRow::TriggerOf(State state) {
    switch (state) {
        case State::AddNormalAnimation: return "AddNormalAnimation";
        case State::Normal: return "Normal";
        case State::AddHiddenAnimation: return "AddHiddenAnimation";
        case State::Hidden: return "Hidden";
        case State::Add: return "Add";
        case State::PendingAdd: return "PendingAdd";
        case State::Empty:
        // RequirePoint shares the trigger of Empty, which is why the reset list in SetState does
        // not name it.
        case State::RequirePoint: return "Empty";
        case State::Unknown: return "Unknown";
    }
    // Reached for a value outside the listed states; SetState then fires no trigger.
    return "";
}

void HashtagRow::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    auto alive = gameObject()->Weak();
    if (auto* reset = ResetButton.ResolveComponent<Engine::Button>(*gameObject()))
        reset->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickReplceButton();
        });
}

// A row shown again in the middle of an add animation lands on its end state.
void HashtagRow::OnEnable() {
    if (_state == State::AddNormalAnimation) _state = State::Normal;
    else if (_state == State::AddHiddenAnimation) _state = State::Hidden;
    // Sets the trigger again even if the state has not changed, so the animator is asked for the
    // right look each time the row is enabled.
    SetState(_state);
}

// Puts the row in its placeholder form, with no tag and "#?" as its name. The index is left as it
// was.
void HashtagRow::Init() {
    _hashtag = nullptr;
    if (Engine::SceneObject* o = gameObject() ? HashtagNameText.Resolve(*gameObject()) : nullptr)
        if (auto* t = o->GetComponent<Engine::Text>()) t->text = "#?";
    SetState(State::Unknown);
}

void HashtagRow::Init(std::int32_t hashtagIndex, const GameData::JsonObject::Hashtag* hashtag) {
    _index = hashtagIndex;
    SetHashtag(hashtag);
    SetState(State::Normal);
}

// A null tag empties the name. The description text is emptied in both cases.
void HashtagRow::SetHashtag(const GameData::JsonObject::Hashtag* hashtag) {
    _hashtag = hashtag;
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* o = HashtagNameText.Resolve(*gameObject()))
        if (auto* t = o->GetComponent<Engine::Text>()) t->text = hashtag != nullptr ? hashtag->NameText() : std::string();
    if (Engine::SceneObject* o = HashtagDescText.Resolve(*gameObject()))
        if (auto* t = o->GetComponent<Engine::Text>()) t->text.clear();
}

void HashtagRow::SetState(State state) {
    // Stored before the animator is looked up, so a row that has none yet still remembers its
    // state and OnEnable can apply it later.
    _state = state;
    Engine::SceneObject* at = gameObject() != nullptr ? Animator.Resolve(*gameObject()) : nullptr;
    auto* animator = at != nullptr ? at->GetComponent<Engine::ParamAnimator>() : nullptr;
    if (animator == nullptr) return;
    for (State s : {State::AddNormalAnimation, State::Normal, State::AddHiddenAnimation, State::Hidden, State::Add, State::PendingAdd,
                    State::Empty, State::Unknown})
        animator->ResetTrigger(TriggerOf(s));
    const std::string trigger = TriggerOf(state);
    if (!trigger.empty()) animator->SetTrigger(trigger);
}

// ---- the popup ----

std::unique_ptr<Engine::Component> HashtagInfoPopup::Clone() const {
    auto c = std::make_unique<HashtagInfoPopup>(*this);
    // The copy takes over the listeners and the wired mark of its source. Both are reset, since a
    // copy still marked as wired would skip Awake and its buttons would do nothing.
    c->SetPointEvent.RemoveAllListeners();
    c->wired_ = false;
    return c;
}

void HashtagInfoPopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    auto alive = gameObject()->Weak();
    // The close button plays no click sound of its own: closing the modal plays the close sound.
    ScreenSteps::OnClick(CloseButton.Resolve(*gameObject()), [this, alive] {
        if (!alive.expired()) OnClickCloseButton();
    });
    for (std::size_t i = 0; i < HashtagRows.size(); ++i)
        if (HashtagRow* row = Row(i))
            row->OpenReplaceHashtagPopupEvent.AddListener([this, alive](std::int32_t index) {
                if (!alive.expired()) OnOpenReplaceHashtagPopupEvent(index);
            });
    if (auto* animator = gameObject()->GetComponent<Engine::ControllerAnimator>())
        animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            // The sound is started by the clip's event, so it keeps in step with the animation.
            if (!alive.expired() && e.function == "PlayAddHashTagAnimtaionSfx") PlayAddHashTagAnimtaionSfx();
        };
}

HashtagRow* HashtagInfoPopup::Row(std::size_t i) const {
    // Null for an index past the last row as well as for a reference that does not resolve, so
    // callers may count up to the number of tags.
    return gameObject() != nullptr && i < HashtagRows.size() ? HashtagRows[i].ResolveComponent<HashtagRow>(*gameObject()) : nullptr;
}

void HashtagInfoPopup::Init() {
    Awake();
    if (auto* add = AddPointButton.ResolveComponent<Engine::Button>(*gameObject())) add->interactable = false;
    // The form without a unit: the add button is disabled, the id is -1, the point is zero and the
    // rows show their placeholder.
    _unitEid = -1;
    SetPoint(0);
    for (std::size_t i = 0; i < HashtagRows.size(); ++i)
        if (HashtagRow* row = Row(i)) row->Init();
}

void HashtagInfoPopup::Init(WorldEntity& unitE) {
    Awake();
    if (auto* add = AddPointButton.ResolveComponent<Engine::Button>(*gameObject())) add->interactable = true;
    // A unit entity without an id becomes -1, for which HashtagsOf gives no tags, so the rows end
    // up hidden.
    _unitEid = unitE.hasId() ? unitE.id().Value : -1;
    auto tags = HashtagsOf(Engine::ServicesOf(*this), _unitEid);
    // The count has to be read before the list is moved away in the next step.
    SetHashtagRowCount(tags.size());
    SetActiveHashtags(std::move(tags));
}

void HashtagInfoPopup::SetHashtagRowCount(std::size_t count) {
    for (std::size_t i = 0; i < HashtagRows.size(); ++i) {
        Engine::SceneObject* o = HashtagRows[i].Resolve(*gameObject());
        if (o == nullptr) continue;
        // With three tags and five rows, rows 0 to 2 are shown and the other two hidden.
        o->SetActive(i < count);
    }
}

void HashtagInfoPopup::SetActiveHashtags(std::vector<const GameData::JsonObject::Hashtag*> list) {
    _activeHashtags = std::move(list);
    OnSetActiveHashtags();
}

void HashtagInfoPopup::OnSetActiveHashtags() {
    // Tags beyond the last row are skipped, because Row gives null for them.
    for (std::size_t i = 0; i < _activeHashtags.size(); ++i)
        if (HashtagRow* row = Row(i)) row->Init(static_cast<std::int32_t>(i), _activeHashtags[i]);
}

void HashtagInfoPopup::OnHashtagReplacedEvent(std::int32_t index, const GameData::JsonObject::Hashtag* hashtag) {
    // Checked before the cast, which would turn a negative index into a huge one.
    if (index < 0) return;
    if (HashtagRow* row = Row(static_cast<std::size_t>(index))) row->Init(index, hashtag);
}

void HashtagInfoPopup::OnWorldUnitHashtags(const std::vector<const GameData::JsonObject::Hashtag*>& values) {
    for (std::size_t i = 0; i < HashtagRows.size() && i < values.size(); ++i) {
        HashtagRow* row = Row(i);
        const auto* shown = row != nullptr ? row->GetHashtag() : nullptr;
        // Compares by id, so rows that did not change are not set up again. With rows showing ids
        // 4 and 7 and new values 4 and 9, only the second is. A row without a tag is left alone
        // here.
        if (shown == nullptr || values[i] == nullptr || shown->id == values[i]->id) continue;
        row->Init(static_cast<std::int32_t>(i), values[i]);
    }
}

void HashtagInfoPopup::PlayAddHashTagAnimtaionSfx() {
    // The sound hook may be unset, in which case the popup stays silent.
    if (const auto& play = UnitEnv::Of(*this).playSound) play("UI_HASHTAG_GAUGE");
}

void HashtagInfoPopup::SetPoint(float point) {
    _point = point;
    // Raised after the value is stored and without passing it, so a listener that reads the point
    // gets the new one.
    SetPointEvent.Invoke();
}

}  // namespace UI::Unit
