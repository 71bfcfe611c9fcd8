/*
 * Runs a story scene from authored data. StoryStateMachine turns its list of states into an
 * animator; entering a state with dialogue hands the lines to DialogueControl, which shows them in
 * the chat panel one at a time and fires the trigger "Next" after the last one, so the animator
 * moves on. Clip events go from the animator to StoryController, which passes them by tag to the
 * characters or plays sounds. The end is raised through StoryController::FinishStory, either on
 * leaving a finishing state or on a skip. Parts are looked up by path below their own object,
 * since clones copy the paths and not the pointers.
 */
#include "game/ui/story/StoryViews.h"

#include <algorithm>
#include <utility>

#include "game/base/Log.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/story/StoryPlayer.h"
#include "game/views/UnitSpineControl.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI::Story {

namespace {

// An empty string counts as blank too, because all_of is true for an empty range. Taking the
// character as unsigned char keeps bytes above 0x7F out of the tab to carriage return range.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Empties the shown string directly instead of setting an empty text ID. A null widget or a widget
// without a text component is left alone.
void ClearText(UI::LocalizedText* text) {
    if (text == nullptr) return;
    if (Engine::Text* t = text->text()) t->text.clear();
}

}  // namespace

StoryChatConfig StoryChatConfig::GetStatic(const Engine::SceneObject* at) {
    if (Meta::IEngineAssetService* assets = StoryEnv::Of(at).assets) {
        if (auto asset = assets->GetStaticSO<Meta::DataAsset<StoryChatConfig>>("StoryInfo/StoryChatConfig")) return asset->value;
    }
    // With no asset service or no such asset the member defaults apply: fading on, in steps of 0.2
    // down to 0.4.
    return {};
}

// ---- StoryController ----

const std::set<Views::UnitSpineControl*> StoryController::EMPTY_USC_HASHSET;

// The copied paths are what BuildTagMap needs to fill the clone's own list. Until that has run,
// the tag map of the copy is empty and every tag request does nothing.
StoryController::StoryController(const StoryController& other)
    : Engine::Behaviour(other), ShowFieldBattle(other.ShowFieldBattle), unitSpineControlPaths(other.unitSpineControlPaths) {}


// The paths are resolved only while the list is empty, so a list filled earlier is kept when the
// story is enabled again. The tag map is rebuilt from the list on each call.
void StoryController::BuildTagMap() {
    if (UnitSpineControls.empty() && gameObject()) {
        for (const std::string& path : unitSpineControlPaths) {
            Engine::SceneObject* o = Engine::FindRelative(*gameObject(), path);
            // A path that finds nothing still adds a null entry, so code that walks
            // UnitSpineControls has to check for null.
            UnitSpineControls.push_back(o ? o->GetComponent<Views::UnitSpineControl>() : nullptr);
        }
    }
    _unitSpineCtrls.clear();
    for (Views::UnitSpineControl* usc : UnitSpineControls) {
        if (usc == nullptr) continue;
        // A character with several tags is put in several sets. Within one set it appears once,
        // even if two paths lead to it, so a request reaches it a single time.
        for (const std::string& tag : usc->ControlTags) _unitSpineCtrls[tag].insert(usc);
    }
}

// Looks up without inserting, so an unknown tag leaves the map as it is and gets the shared empty
// set. The returned reference into the map holds only until BuildTagMap clears it.
const std::set<Views::UnitSpineControl*>& StoryController::GetUnitSpineCtrlsForTag(const std::string& ctrlTag) const {
    auto it = _unitSpineCtrls.find(ctrlTag);
    return it == _unitSpineCtrls.end() ? EMPTY_USC_HASHSET : it->second;
}

// Shared path of the tag requests below. Only the set of pointers is copied, so the loop survives
// a rebuild of the tag map but still needs the characters themselves to stay alive. An unknown tag
// calls nothing.
template <class Fn>
void StoryController::ForTag(const std::string& tag, Fn fn) {
    // A copy: a character's handler may change what the story shows.
    const std::set<Views::UnitSpineControl*> controls = GetUnitSpineCtrlsForTag(tag);
    for (Views::UnitSpineControl* usc : controls) fn(*usc);
}

// Walking and running use the same StartMoving call and differ only in its argument, 0 here and 1
// in StartMovingRun.
void StoryController::StartMovingWalk(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StartMoving(0); });
}
void StoryController::StartMovingRun(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StartMoving(1); });
}
void StoryController::StopMoving(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StopMoving(); });
}
void StoryController::StartTired(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StartTired(); });
}
void StoryController::StopTired(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StopTired(); });
}
void StoryController::StartStun(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StartStun(); });
}
void StoryController::StopStun(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StopStun(); });
}
void StoryController::StartSmile(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StartSmile(); });
}
void StoryController::StopSmile(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StopSmile(); });
}
void StoryController::StartAngry(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StartAngry(); });
}
void StoryController::StopAngry(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StopAngry(); });
}
void StoryController::Attack(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.Attack(); });
}
void StoryController::StopAttack(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.StopAttack(); });
}
void StoryController::Skill1(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.Skill1(); });
}
void StoryController::ActCheer(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.ActCheer(); });
}
void StoryController::ActTeleport(const std::string& tag) {
    ForTag(tag, [](Views::UnitSpineControl& u) { u.ActTeleport(); });
}

// Does nothing when no music player is found for this object.
void StoryController::PlayBGM(const std::string& trackID) {
    if (::Sound::BGMPlayer* bgm = ::Sound::BGMPlayer::Of(*this))
        bgm->PlayBGM(::Sound::EDefaultBGMType::STORY, true, trackID);
}

void StoryController::PlaySFX(const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID, false); }

void StoryController::StoryCh03_SwapClingWithZiraz() {
    if (StoryPlayer* player = StoryPlayer::Of(*this)) player->StoryCh03_SwapClingWithZiraz();
}

// Both ways to end a story meet here: SkipStory passes true, FinishStoryBehavior passes false.
void StoryController::FinishStory(bool skipped) { OnFinished.Invoke(skipped); }

// The name must match exactly, including case. The result tells StoryStateMachine whether to log a
// warning about an unhandled event.
bool StoryController::HandleAnimationEvent(const std::string& function, const std::string& argument) {
    using Op = void (StoryController::*)(const std::string&);
    // Handlers that take one string share this table and get the event's argument as the tag,
    // track or sound ID. A new handler of that shape needs only a row here.
    static const std::pair<const char*, Op> tagOps[] = {
        {"StartMovingWalk", &StoryController::StartMovingWalk}, {"StartMovingRun", &StoryController::StartMovingRun},
        {"StopMoving", &StoryController::StopMoving},           {"StartTired", &StoryController::StartTired},
        {"StopTired", &StoryController::StopTired},             {"StartStun", &StoryController::StartStun},
        {"StopStun", &StoryController::StopStun},               {"StartSmile", &StoryController::StartSmile},
        {"StopSmile", &StoryController::StopSmile},             {"StartAngry", &StoryController::StartAngry},
        {"StopAngry", &StoryController::StopAngry},             {"Attack", &StoryController::Attack},
        {"StopAttack", &StoryController::StopAttack},           {"Skill1", &StoryController::Skill1},
        {"ActCheer", &StoryController::ActCheer},               {"ActTeleport", &StoryController::ActTeleport},
        {"PlayBGM", &StoryController::PlayBGM},                 {"PlaySFX", &StoryController::PlaySFX},
    };
    for (const auto& [name, op] : tagOps) {
        if (function == name) {
            (this->*op)(argument);
            return true;
        }
    }
    // This handler and the next take no argument, so they do not fit the table's function type and
    // are matched by hand.
    if (function == "StopBGM") {
        StopBGM();
        return true;
    }
    if (function == "StoryCh03_SwapClingWithZiraz") {
        StoryCh03_SwapClingWithZiraz();
        return true;
    }
    return false;
}

// ---- UnitInStory ----

void UnitInStory::Awake() {
    // An icon that is already set is kept. A clone starts with a null icon and the copied path, so
    // it finds the icon below its own object and not that of the original.
    if (ChatIcon == nullptr && gameObject() && !chatIconPath.empty()) ChatIcon = Engine::FindRelative(*gameObject(), chatIconPath);
}

void UnitInStory::SetChatIcon(bool show) {
    if (ChatIcon) ChatIcon->SetActive(show);
}

void StoryBookCover::Awake() {
    if (TitleText || !gameObject() || titleTextPath.empty()) return;
    if (Engine::SceneObject* o = Engine::FindRelative(*gameObject(), titleTextPath)) TitleText = o->GetComponent<UI::LocalizedText>();
}

// ---- chat widgets ----

namespace {
// Null passes through each step: no root, no child at the path or no text component all give null.
UI::LocalizedText* TextAt(Engine::SceneObject* root, const char* path) {
    Engine::SceneObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<UI::LocalizedText>() : nullptr;
}

// A portrait from its template under the panel; mirrored (x and z negated) when asked.
Engine::SceneObject* CreatePortrait(Engine::SceneObject* panel, const std::string& prefabPath, bool mirrored) {
    if (panel == nullptr) return nullptr;
    if (prefabPath.empty()) {
        ZR::Log::Error("StoryDialogue.ThumbnailPrefab is null. You must set this.");
        return nullptr;
    }
    // The service comes from the hub the panel was made under. A missing service is handled like a
    // missing template: an error is logged and no portrait is made.
    Meta::IEngineAssetService* assets = StoryEnv::Of(panel).assets;
    std::optional<Meta::PrefabAsset> prefab = assets ? assets->LoadAssetPrefabUI(prefabPath) : std::nullopt;
    if (!prefab) {
        ZR::Log::Error("StoryDialogue.ThumbnailPrefab is null. You must set this.");
        return nullptr;
    }
    Engine::SceneObject& portrait = prefab->CreateInst(*panel, false);
    // Flipping the sign keeps the size the template was given: a scale of 0.8 becomes -0.8, not
    // -1.
    if (mirrored) {
        // A flat portrait has no depth to mirror: x alone turns it round.
        if (auto* rect = portrait.GetComponent<Engine::RectTransform>()) rect->localScale.x = -rect->localScale.x;
    }
    return &portrait;
}
}  // namespace

// Fills only the members that are still null, from children with fixed names. Renaming those
// children in the template would leave the tag without a name or portrait.
void ChatNameTag::Awake() {
    if (!NameText) NameText = TextAt(gameObject(), "NameText");
    if (!ThumbnailPanel && gameObject()) ThumbnailPanel = gameObject()->Find("ThumbnailPanel");
}

// The portrait is destroyed through its parent, and the pointer is then cleared so that a second
// call has nothing to remove.
void ChatNameTag::Init() {
    if (_thumbnail && _thumbnail->parent()) _thumbnail->parent()->DestroyChild(*_thumbnail);
    _thumbnail = nullptr;
}

// Removes the old portrait first, so reusing a tag does not stack portraits. If no portrait can be
// made, the name is still set.
void ChatNameTag::Init(const StoryDialogue& dialogue) {
    Init();
    _thumbnail = CreatePortrait(ThumbnailPanel, dialogue.ThumbnailPrefab, dialogue.CharOnLeft);
    if (NameText) NameText->SetText(dialogue.NameTextID);
}

void ChatText::Awake() {
    if (!DialogText) DialogText = TextAt(gameObject(), "DialogText");
}

void ChatText::Init(const StoryDialogue& dialogue) {
    if (DialogText) DialogText->SetText(dialogue.DialogTextID);
}

void ChattingBubble::Awake() {
    if (!NameText) NameText = TextAt(gameObject(), "NameText");
    if (!DialogText) DialogText = TextAt(gameObject(), "DialogText");
    if (!ThumbnailPanel && gameObject()) ThumbnailPanel = gameObject()->Find("ThumbnailPanel");
}

void ChattingBubble::Init() {
    if (Thumbnail && Thumbnail->parent()) Thumbnail->parent()->DestroyChild(*Thumbnail);
    Thumbnail = nullptr;
}

// Works as ChatNameTag::Init does, but also sets the line's text because this bubble carries both.
void ChattingBubble::Init(const StoryDialogue& dialogue) {
    Init();
    Thumbnail = CreatePortrait(ThumbnailPanel, dialogue.ThumbnailPrefab, dialogue.CharOnLeft);
    if (NameText) NameText->SetText(dialogue.NameTextID);
    if (DialogText) DialogText->SetText(dialogue.DialogTextID);
}

// ---- StoryChatUI ----

void StoryChatUI::Awake() { Resolve(); }

// Runs its lookups once. The flag is set only when there is an object to search, so a call made
// too early does not use up the single run. A part that is not found stays null, and users of
// these members check for that.
void StoryChatUI::Resolve() {
    if (resolved_ || !gameObject()) return;
    resolved_ = true;
    Engine::SceneObject& self = *gameObject();
    // An empty path means the template has no such part and gives null without a search.
    auto find = [&](const std::string& path) -> Engine::SceneObject* {
        return path.empty() ? nullptr : Engine::FindRelative(self, path);
    };
    auto button = [&](const std::string& path) -> Engine::Button* {
        Engine::SceneObject* o = find(path);
        return o ? o->GetComponent<Engine::Button>() : nullptr;
    };
    DialogNextButton = button(paths.dialogNextButton);
    DialogSkipButton = button(paths.dialogSkipButton);
    TitleButton = button(paths.titleButton);
    MsgPopupBG = find(paths.msgPopupBG);
    MsgPopupBGButton = button(paths.msgPopupBGButton);
    if (Engine::SceneObject* o = find(paths.msgPopup)) MsgPopup = o->GetComponent<UI::MsgPopup>();
    Loading = find(paths.loading);
    ChattingPanel = find(paths.chattingPanel);
    if (Engine::SceneObject* o = find(paths.captionText)) CaptionText = o->GetComponent<UI::LocalizedText>();
}

// A click that arrives between the start and the end of a drag is dropped, so scrolling back
// through the chat does not advance the dialogue.
void StoryChatUI::OnChatScrollViewTouched() {
    if (!_isDragging) ChatScrollViewTouchedEvent.Invoke();
}

void StoryChatUI::OnPointerClick(Engine::PointerEventData&) { OnChatScrollViewTouched(); }
void StoryChatUI::OnBeginDrag(Engine::PointerEventData&) { _isDragging = true; }
void StoryChatUI::OnEndDrag(Engine::PointerEventData&) { _isDragging = false; }

// ---- DialogueControl ----

// The buttons live below this object and go with it, bindings and all; the bound handlers
// check that the driver is still there.
DialogueControl::~DialogueControl() = default;

void DialogueControl::OnEnable() {
    if (!gameObject()) return;
    auto all = gameObject()->GetComponentsInChildren<StoryChatUI>(true);
    _storyChatUI = all.empty() ? nullptr : all.front();
    // The panel's own Awake may not have run yet, and Bind reads the button pointers, so the parts
    // must be resolved before it.
    if (_storyChatUI) _storyChatUI->Resolve();
    Bind();
}

// The flag keeps a second enable from registering the handlers twice, which would advance two
// lines per touch.
void DialogueControl::Bind() {
    if (bound_ || _storyChatUI == nullptr) return;
    bound_ = true;
    // The token is held weakly, so it expires with this driver and a listener that outlives it
    // does nothing. Holding it as a shared pointer would keep it from ever expiring. Each clone
    // makes its own token.
    std::weak_ptr<int> alive = alive_;
    auto guarded = [this, alive](void (DialogueControl::*fn)()) {
        return [this, alive, fn] {
            if (!alive.expired()) (this->*fn)();
        };
    };
    if (_storyChatUI->MsgPopupBGButton) bgId_ = _storyChatUI->MsgPopupBGButton->onClick.AddListener(guarded(&DialogueControl::OnMsgPopupBGTouched));
    ClearText(_storyChatUI->CaptionText);
    _dialogNextButton = _storyChatUI->DialogNextButton;
    _dialogNextImage = nullptr;
    if (_dialogNextButton) {
        if (auto* image = _dialogNextButton->gameObject()->GetComponentInChildren<Engine::Image>(true))
            _dialogNextImage = image->gameObject();
    }
    // The hint image stays hidden until a line that waits for a touch is shown.
    SetNextImage(false);
    if (_dialogNextButton) nextId_ = _dialogNextButton->onClick.AddListener(guarded(&DialogueControl::OnDialogueTouched));
    // The next button and a touch on the chat view lead to the same handler, so both advance the
    // line.
    touchId_ = _storyChatUI->ChatScrollViewTouchedEvent.AddListener(guarded(&DialogueControl::OnDialogueTouched));
    _dialogSkipButton = _storyChatUI->DialogSkipButton;
    if (_dialogSkipButton) skipId_ = _dialogSkipButton->onClick.AddListener(guarded(&DialogueControl::OnSkipTouched));
    // A fresh binding leaves the tutorial skip mode, in which BeginDialogue refuses new lines.
    _skipTutoMode = false;
}

// Clearing the flag lets the next OnEnable bind again. Each listener is removed under the same
// null check that guarded adding it, so an ID is used only if it was handed out.
void DialogueControl::Unbind() {
    if (!bound_ || _storyChatUI == nullptr) return;
    bound_ = false;
    // The chat panel lives below this object: when the story goes, both go together, and the
    // buttons' lists go with them.
    if (_storyChatUI->MsgPopupBGButton) _storyChatUI->MsgPopupBGButton->onClick.RemoveListener(bgId_);
    if (_dialogNextButton) _dialogNextButton->onClick.RemoveListener(nextId_);
    _storyChatUI->ChatScrollViewTouchedEvent.RemoveListener(touchId_);
    if (_dialogSkipButton) _dialogSkipButton->onClick.RemoveListener(skipId_);
}

void DialogueControl::SetNextImage(bool show) {
    if (_dialogNextImage) _dialogNextImage->SetActive(show);
}

void DialogueControl::SetNextInteractable(bool on) {
    if (_dialogNextButton) _dialogNextButton->interactable = on;
}

void DialogueControl::BeginDialogue(const std::vector<StoryDialogue>& dialogues, Engine::ControllerAnimator* animator) {
    // In tutorial skip mode new lines are ignored and "Next" is not fired, so the story waits in
    // its state until it is skipped.
    if (_skipTutoMode) return;
    // A state marked as having dialogue leaves only on "Next". With no lines to show, the trigger
    // is fired at once, or the story would stay there.
    if (dialogues.empty()) {
        if (animator) animator->SetTrigger("Next");
        return;
    }
    _animator = animator;
    // The lines must be copied: OnEntered passes them from a temporary DialogueBehavior that is
    // gone once the call returns.
    _dialogues = dialogues;
    _hasDialogues = true;
    _currIdx = -1;
    _autoNextOn = false;
    _autoNextTimeLeft = 0;
    // Forgetting the last speaker makes the first named line of each dialogue bring its own name
    // tag, even if the same character spoke last before.
    _lastNameTextID.clear();
    _lastCharOnLeft = false;
    SetNextInteractable(true);
    if (_storyChatUI) ClearText(_storyChatUI->CaptionText);
    UpdateChattingPanel();
}

// Adds a template to the chatting panel. It gives null without a panel, a service or the template,
// and callers then go on without that part.
Engine::SceneObject* DialogueControl::Spawn(const std::string& uiSubPath) {
    if (_storyChatUI == nullptr || _storyChatUI->ChattingPanel == nullptr) return nullptr;
    Meta::IEngineAssetService* assets = StoryEnv::Of(*this).assets;
    std::optional<Meta::PrefabAsset> prefab = assets ? assets->LoadAssetPrefabUI(uiSubPath) : std::nullopt;
    if (!prefab) {
        ZR::Log::Error("The story chat has no template \"" + uiSubPath + "\"");
        return nullptr;
    }
    return &prefab->CreateInst(*_storyChatUI->ChattingPanel, false);
}

// Walks the whole character list and not the tag map, so characters without a tag are reached as
// well. The StoryController must be on the same object as this driver.
void DialogueControl::SetAllChatIcons(bool show) {
    StoryController* controller = gameObject() ? gameObject()->GetComponent<StoryController>() : nullptr;
    if (controller == nullptr) return;
    for (Views::UnitSpineControl* usc : controller->UnitSpineControls) {
        if (usc == nullptr || usc->gameObject() == nullptr) continue;
        if (auto* unit = usc->gameObject()->GetComponent<UnitInStory>()) unit->SetChatIcon(show);
    }
}

void DialogueControl::UpdateChattingPanel() {
    // Once the last line is done, further touches end here and cannot fire "Next" again.
    if (!_hasDialogues) return;
    ++_currIdx;
    // With two lines the index goes from -1 to 0, 1 and then 2, and 2 >= 2 ends the dialogue.
    if (_currIdx >= static_cast<std::int32_t>(_dialogues.size())) {
        // Kept in a local because all fields are reset before the trigger fires. If the trigger
        // starts the next dialogue at once, a reset after it would wipe the new lines.
        Engine::ControllerAnimator* animator = _animator;
        if (_storyChatUI) ClearText(_storyChatUI->CaptionText);
        _animator = nullptr;
        _dialogues.clear();
        _hasDialogues = false;
        _currIdx = -1;
        _autoNextOn = false;
        SetNextInteractable(false);
        SetNextImage(false);
        SetAllChatIcons(false);
        // Last: the trigger may move the story on to its end.
        if (animator) animator->SetTrigger("Next");
        return;
    }
    // Taken by value, so the line stays whole even if a call below replaces _dialogues.
    const StoryDialogue line = _dialogues[static_cast<std::size_t>(_currIdx)];
    // A time of 0 or less means the line waits for a touch. A timed line disables the button and
    // hides the hint until its time is up.
    _autoNextOn = line.AutoNextTime > 0;
    if (_autoNextOn) {
        _autoNextTimeLeft = line.AutoNextTime;
        SetNextInteractable(false);
        SetNextImage(false);
    } else {
        SetNextInteractable(true);
        SetNextImage(true);
    }
    if (_storyChatUI && _storyChatUI->ChattingPanel) _storyChatUI->ChattingPanel->SetActive(true);

    // A line lacking a name or a text adds nothing to the chat, but its timer and its speech icon
    // still apply, so it can serve as a pause.
    if (!IsBlank(line.NameTextID) && !IsBlank(line.DialogTextID) && _storyChatUI && _storyChatUI->ChattingPanel) {
        Engine::SceneObject& panel = *_storyChatUI->ChattingPanel;
        // A name tag is added only when the speaker or the side changes. For A left, A left, A
        // right, the first and third lines get one.
        if (line.NameTextID != _lastNameTextID || line.CharOnLeft != _lastCharOnLeft) {
            if (Engine::SceneObject* tag = Spawn(line.CharOnLeft ? _storyChatUI->NameTagLPrefab : _storyChatUI->NameTagRPrefab)) {
                if (auto* nameTag = tag->GetComponent<Story::ChatNameTag>()) nameTag->Init(line);
            }
            // Remembered even if the tag could not be made, so the next line of the same speaker
            // does not try again.
            _lastNameTextID = line.NameTextID;
            _lastCharOnLeft = line.CharOnLeft;
        }
        const StoryChatConfig config = StoryChatConfig::GetStatic(gameObject());
        if (config.TurnOnFadeOut) {
            // Runs before the new bubble is added, so that bubble keeps its full alpha. With the
            // defaults an older one goes from 1.0 to 0.8, 0.6 and 0.4 as lines follow, and stays
            // there. Children without a CanvasGroup do not fade.
            for (const auto& child : panel.children()) {
                auto* group = child->GetComponent<Engine::CanvasGroup>();
                if (group == nullptr || !(group->alpha > config.MinFadeAlpha)) continue;
                group->alpha = std::max(group->alpha - config.FadeAlphaStep, config.MinFadeAlpha);
            }
        }
        if (Engine::SceneObject* bubble = Spawn(line.CharOnLeft ? _storyChatUI->DialogTextLPrefab : _storyChatUI->DialogTextRPrefab)) {
            if (auto* text = bubble->GetComponent<Story::ChatText>()) text->Init(line);
        }
        if (_storyChatUI->CaptionText) _storyChatUI->CaptionText->SetText(line.DialogTextID);
        // Done after the tag and the bubble are in the panel, so one rebuild places both.
        Engine::RebuildLayout(panel);
    }

    // All icons go off first, so only characters with this line's tag show one. An empty tag
    // leaves them all off.
    SetAllChatIcons(false);
    if (!line.ChatIconTag.empty()) {
        if (StoryController* controller = gameObject()->GetComponent<StoryController>()) {
            // The sets hold no null pointers because BuildTagMap skips them, so only the
            // character's object is checked.
            for (Views::UnitSpineControl* usc : controller->GetUnitSpineCtrlsForTag(line.ChatIconTag)) {
                if (usc->gameObject() == nullptr) continue;
                if (auto* unit = usc->gameObject()->GetComponent<UnitInStory>()) unit->SetChatIcon(true);
            }
        }
    }
}

void DialogueControl::Update() {
    const Engine::Clock* clock = StoryEnv::Of(*this).clock;
    // Without a clock the step is 0 and both countdowns stand still.
    Tick(clock ? clock->UnscaledDeltaTime() : 0.0f);
}

// Tutorial skip mode takes over completely: while it is on, timed lines do not advance.
void DialogueControl::Tick(float dt) {
    if (_skipTutoMode) {
        if (_skipTutoDelayLeft > 0) {
            _skipTutoDelayLeft -= dt;
            // Runs in the one step that takes the delay to zero or below. After that the outer
            // check fails, so the button is not enabled again each frame.
            if (_skipTutoDelayLeft <= 0) {
                SetNextImage(true);
                SetNextInteractable(true);
            }
        }
        return;
    }
    if (_hasDialogues && _currIdx >= 0 && _autoNextOn) {
        _autoNextTimeLeft -= dt;
        // At most one line per step, and time left over is not carried on: with 1 second left and
        // a step of 1.5, the next timed line still gets its full time.
        if (_autoNextTimeLeft <= 0) UpdateChattingPanel();
    }
}

// In tutorial skip mode a touch skips the story instead of advancing it. Otherwise a timed line
// ignores touches.
void DialogueControl::OnDialogueTouched() {
    if (_skipTutoMode) {
        SkipStory();
        return;
    }
    if (!_autoNextOn) UpdateChattingPanel();
}

void DialogueControl::ShowEndingLoading() {
    if (_storyChatUI && _storyChatUI->Loading) _storyChatUI->Loading->SetActive(true);
}

// Changes the next button into a skip control: OnDialogueTouched now leads to SkipStory. When
// there is a hint image, it and the button are held back until Tick has counted down
// kSkipTutoDelay, 10 seconds.
void DialogueControl::SetupTutoSkip() {
    if (_dialogNextImage) {
        SetNextImage(false);
        SetNextInteractable(false);
    }
    if (_dialogSkipButton) _dialogSkipButton->gameObject()->SetActive(false);
    _skipTutoMode = true;
    _skipTutoDelayLeft = kSkipTutoDelay;
}

void DialogueControl::OnSkipTouched() {
    if (_storyChatUI == nullptr || _storyChatUI->MsgPopup == nullptr) return;
    UI::MsgPopup& popup = *_storyChatUI->MsgPopup;
    std::weak_ptr<int> alive = alive_;
    // The popup's own close request, its Cancel button and a touch on the background all end in
    // CloseSkipPopup, so the popup and its background go away together.
    popup.CloseModalDelegator = [this, alive] {
        if (!alive.expired()) CloseSkipPopup();
    };
    popup.SetTitleText("STORY_SKIP_POPUP_TITLE");
    popup.SetMessageText("STORY_SKIP_POPUP_MSG");
    popup.SetButton(UI::MsgPopup::ButtonFlag::OK | UI::MsgPopup::ButtonFlag::Cancel);
    popup.gameObject()->SetActive(true);
    popup.OpenModal();
    popup.SetButtonText(UI::MsgPopup::ButtonFlag::OK, "BTN_SKIP");
    if (_storyChatUI->MsgPopupBG) _storyChatUI->MsgPopupBG->SetActive(true);
    // The popup is reused, so handlers from an earlier opening are removed before new ones are
    // added. Otherwise one press would run them several times.
    popup.ClearButtonOnClickListeners();
    popup.AddButtonOnClickListener(UI::MsgPopup::ButtonFlag::Cancel, [this, alive] {
        if (!alive.expired()) CloseSkipPopup();
    });
    popup.AddButtonOnClickListener(UI::MsgPopup::ButtonFlag::OK, [this, alive] {
        if (alive.expired()) return;
        CloseSkipPopup();
        SkipStory();
    });
}

void DialogueControl::CloseSkipPopup() {
    if (_storyChatUI == nullptr || _storyChatUI->MsgPopup == nullptr) return;
    UI::MsgPopup& popup = *_storyChatUI->MsgPopup;
    popup.ClearButtonOnClickListeners();
    popup.gameObject()->SetActive(false);
    if (_storyChatUI->MsgPopupBG) _storyChatUI->MsgPopupBG->SetActive(false);
    popup.PlaySFX(popup.ModalCloseSfxID);
}

void DialogueControl::OnMsgPopupBGTouched() {
    // Checked so that a touch while the popup is already hidden does not play the close sound
    // again.
    if (_storyChatUI && _storyChatUI->MsgPopup && _storyChatUI->MsgPopup->gameObject()->activeInHierarchy()) CloseSkipPopup();
}

// What a skip does depends on the player's mode: a story that finishes itself ends as skipped, a
// tutorial battle shows the loading view and is skipped by the player, and in other cases, or
// without a player, nothing happens and the story goes on.
void DialogueControl::SkipStory() {
    StoryPlayer* player = StoryPlayer::Of(*this);
    if (player && player->IsPlayingStoryAutoFinish()) {
        if (auto* controller = gameObject()->GetComponent<StoryController>()) {
            // The animator is stopped before the end is raised, so no later state change can raise
            // a second end through FinishStoryBehavior.
            StoryStateMachine::DisableAnimatorOn(*gameObject());
            controller->FinishStory(true);
        }
        return;
    } else if (player && player->IsPlayingStoryTutoBattle()) {
        ShowEndingLoading();
        player->SkipTutoBattle();
    } else {
        return;
    }
    StoryStateMachine::DisableAnimatorOn(*gameObject());
}

// ---- animator behaviours ----

void DialogueBehavior::OnStateEnter(Engine::ControllerAnimator& animator) const {
    if (!animator.gameObject()) return;
    // The animator goes along with the lines so that the driver can fire "Next" on it after the
    // last one.
    if (auto* dialogue = animator.gameObject()->GetComponent<DialogueControl>()) dialogue->BeginDialogue(Dialogues, &animator);
}

void FinishStoryBehavior::OnStateExit(Engine::ControllerAnimator& animator) const {
    StoryController* controller = nullptr;
    // Climbs from the animator's object towards the root and takes the nearest controller, so the
    // animator may sit below the story's root.
    for (Engine::SceneObject* o = animator.gameObject(); o != nullptr && controller == nullptr; o = o->parent())
        controller = o->GetComponent<StoryController>();
    if (controller == nullptr) return;
    // Stopped before the event, so listeners run with the story already at rest and OnEntered sees
    // that it must not start another dialogue.
    if (animator.gameObject()) StoryStateMachine::DisableAnimatorOn(*animator.gameObject());
    controller->FinishStory(false);
}

void StoryStateMachine::Start() {
    if (!gameObject() || states.empty()) return;
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = gameObject()->name();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const State& s = states[i];
        Engine::AnimatorState state;
        state.name = s.name;
        state.clipLength = s.clipLength;
        for (const Event& e : s.events) state.events.push_back({e.time, e.function, e.argument});
        controller->states.push_back(std::move(state));
        // The states form a chain in list order, and the last one has no way out. For A with
        // dialogue, then B and C without, A goes to B on "Next" and B goes to C when its clip
        // ends.
        if (i + 1 < states.size()) {
            Engine::AnimatorTransition t;
            t.from = s.name;
            t.to = states[i + 1].name;
            if (s.hasDialogue)
                t.conditions.push_back({Engine::AnimatorCondition::Kind::Trigger, "Next"});
            else
                t.hasExitTime = true;
            controller->transitions.push_back(std::move(t));
        }
    }
    // Finish reports a problem as text. The story then does not start, and no animator is added or
    // changed.
    if (std::string fault = controller->Finish(); !fault.empty()) {
        ZR::Log::Error("The story " + gameObject()->name() + " has an unsound state machine: " + fault);
        return;
    }
    animator_ = gameObject()->GetComponent<Engine::ControllerAnimator>();
    if (animator_ == nullptr) animator_ = &gameObject()->AddComponent<Engine::ControllerAnimator>();
    // Both callbacks must be in place before SetController, which already enters the first state.
    animator_->onStateEntered = [this](const std::string& state) { OnEntered(state); };
    animator_->onEvent = [this](const std::string&, const Engine::AnimationEvent& e) {
        if (auto* story = gameObject()->GetComponent<StoryController>()) {
            // An event with an unknown name is only logged and the clip plays on. Without a
            // StoryController on this object, events are dropped silently.
            if (!story->HandleAnimationEvent(e.function, e.stringParameter))
                ZR::Log::Warning("The story has no handler " + e.function);
        }
    };
    // Cleared so that the comparison after SetController can tell whether the first state was
    // already reported, and its behaviours run once and not twice.
    current_.clear();
    animator_->SetController(controller);
    // Setting the controller enters the first state; make sure its behaviours ran.
    if (current_ != animator_->CurrentState()) OnEntered(animator_->CurrentState());
}

// Speed 0 freezes the clip, and the flag makes OnEntered skip the behaviours. Nothing in this
// class clears the flag, so the stop is final for this instance.
void StoryStateMachine::Disable() {
    disabled_ = true;
    if (animator_) animator_->SetSpeed(0);
}

void StoryStateMachine::DisableAnimatorOn(Engine::SceneObject& object) {
    // The state machine comes first because setting only the animator's speed would leave its
    // behaviours able to run.
    if (auto* machine = object.GetComponent<StoryStateMachine>()) {
        machine->Disable();
    } else if (auto* animator = object.GetComponent<Engine::ControllerAnimator>()) {
        animator->SetSpeed(0);
    }
}

// The first state with the name wins, so names must be unique for later ones to be found. The
// pointer is into states and holds only while that list is unchanged.
const StoryStateMachine::State* StoryStateMachine::Find(const std::string& name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void StoryStateMachine::OnEntered(const std::string& state) {
    // The current state is recorded even when disabled. On the first entry the state left is the
    // empty name, which normally matches no state.
    const std::string left = std::exchange(current_, state);
    if (disabled_) return;
    // The state being left is handled before the one entered. Since the last state has no
    // transition out, the finish flag takes effect on a state that has another after it.
    if (const State* s = Find(left); s && s->finishStory) {
        FinishStoryBehavior{}.OnStateExit(*animator_);
        // The finish behaviour may just have disabled this machine; the dialogue of the state
        // entered must then not begin.
        if (disabled_) return;
    }
    if (const State* s = Find(state); s && s->hasDialogue) DialogueBehavior{s->dialogues}.OnStateEnter(*animator_);
}

}  // namespace UI::Story
