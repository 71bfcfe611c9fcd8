#pragma once
// The parts of a story template: the controller on its root (characters by tag, music and sound
// requests, the end event), the dialogue driver beside the story's animator (lines shown as chat
// bubbles with a caption, advanced by touch or by time, the skip with its confirmation popup),
// the animator state behaviours that start a state's dialogue and end the story, and the chat
// panel with its name tags, text bubbles and the speech icon over a character.
//
// A story's animator is authored as data on the root (`Views.StoryStateMachine`): its states in
// order, each with its clip length, its animation events, the lines of its dialogue behaviour
// and whether it carries the finish behaviour. A state with lines moves on when the dialogue
// fires the trigger "Next"; a state without lines moves on when its clip ends.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

namespace Engine {
class Clock;
class ControllerAnimator;
}  // namespace Engine

namespace Meta {
class IEngineAssetService;
}  // namespace Meta

namespace UI {
class LocalizedText;
class MsgPopup;
}  // namespace UI

namespace Views {
class UnitSpineControl;
}  // namespace Views

namespace UI::Story {

class DialogueControl;

// One line of dialogue.
struct StoryDialogue {
    // The speaker's portrait (a template of the "ui" package by sub-path); empty: none.
    std::string ThumbnailPrefab;
    std::string NameTextID;
    bool CharOnLeft = false;
    std::string DialogTextID;
    // The characters with this tag show the speech icon during the line; empty for none.
    std::string ChatIconTag;
    // Above 0: the line advances by itself after that many seconds and ignores touches.
    float AutoNextTime = 0;
};

// The fade settings of older bubbles ("StoryInfo/StoryChatConfig").
struct StoryChatConfig {
    bool TurnOnFadeOut = true;
    float MinFadeAlpha = 0.4f;
    float FadeAlphaStep = 0.2f;
    std::string DefaultPath;

    // The static asset when the asset service has it, else the defaults.
    // The configuration through the asset service of the hub `at` was made under.
    static StoryChatConfig GetStatic(const Engine::SceneObject* at);
};

// What the story parts reach of the client; the interface assembly provides it to the hub's
// service set (and tests to theirs).
struct StoryEnv {
    // The chat templates and portraits ("ui" package) and the chat configuration.
    Meta::IEngineAssetService* assets = nullptr;
    // The frame clock whose unscaled time the dialogue counts down on (none: no countdown).
    const Engine::Clock* clock = nullptr;
    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const StoryEnv& Of(const Where& where) {
        return Engine::ServiceOf<StoryEnv>(where);
    }
};

class StoryController : public Engine::Behaviour {
public:
    using StoryFinishedEvent = Engine::UIEvent<bool>;

    std::vector<Views::UnitSpineControl*> UnitSpineControls;
    bool ShowFieldBattle = false;
    StoryFinishedEvent OnFinished;

    StoryController() = default;
    // A copy has no listeners; its characters are found again below its own object.
    StoryController(const StoryController& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryController>(*this); }

    // Builds the tag map anew each time it is enabled.
    void OnEnable() override { BuildTagMap(); }
    void BuildTagMap();

    const std::set<Views::UnitSpineControl*>& GetUnitSpineCtrlsForTag(const std::string& ctrlTag) const;

    void StartMovingWalk(const std::string& tag);
    void StartMovingRun(const std::string& tag);
    void StopMoving(const std::string& tag);
    void StartTired(const std::string& tag);
    void StopTired(const std::string& tag);
    void StartStun(const std::string& tag);
    void StopStun(const std::string& tag);
    void StartSmile(const std::string& tag);
    void StopSmile(const std::string& tag);
    void StartAngry(const std::string& tag);
    void StopAngry(const std::string& tag);
    void Attack(const std::string& tag);
    void StopAttack(const std::string& tag);
    void Skill1(const std::string& tag);
    void ActCheer(const std::string& tag);
    void ActTeleport(const std::string& tag);

    void PlayBGM(const std::string& trackID);
    void PlaySFX(const std::string& soundID);
    void StopBGM() {}
    void StoryCh03_SwapClingWithZiraz();
    void FinishStory(bool skipped);

    // An animation event of the story's clips, by its handler name; false for a name the
    // controller does not handle.
    bool HandleAnimationEvent(const std::string& function, const std::string& argument);

    // The paths of the characters below the root (read from the template).
    std::vector<std::string> unitSpineControlPaths;

private:
    template <class Fn>
    void ForTag(const std::string& tag, Fn fn);

    std::map<std::string, std::set<Views::UnitSpineControl*>> _unitSpineCtrls;
    static const std::set<Views::UnitSpineControl*> EMPTY_USC_HASHSET;
};

class UnitInStory : public Engine::Behaviour {
public:
    Engine::SceneObject* ChatIcon = nullptr;
    std::string chatIconPath;
    UnitInStory() = default;
    UnitInStory(const UnitInStory& other) : Engine::Behaviour(other), chatIconPath(other.chatIconPath) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitInStory>(*this); }
    void Awake() override;
    void SetChatIcon(bool show);
};

class ChatNameTag : public Engine::Behaviour {
public:
    UI::LocalizedText* NameText = nullptr;
    Engine::SceneObject* ThumbnailPanel = nullptr;
    Engine::SceneObject* _thumbnail = nullptr;
    ChatNameTag() = default;
    ChatNameTag(const ChatNameTag& other) : Engine::Behaviour(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChatNameTag>(*this); }
    void Awake() override;
    // Removes the portrait.
    void Init();
    // A new portrait from the line's template (mirrored for a speaker on the left) and the name.
    void Init(const StoryDialogue& dialogue);
};

class ChatText : public Engine::Behaviour {
public:
    UI::LocalizedText* DialogText = nullptr;
    ChatText() = default;
    ChatText(const ChatText& other) : Engine::Behaviour(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChatText>(*this); }
    void Awake() override;
    void Init(const StoryDialogue& dialogue);
};

// A bubble with the name and the line together.
class ChattingBubble : public Engine::Behaviour {
public:
    UI::LocalizedText* NameText = nullptr;
    UI::LocalizedText* DialogText = nullptr;
    Engine::SceneObject* ThumbnailPanel = nullptr;
    Engine::SceneObject* Thumbnail = nullptr;
    ChattingBubble() = default;
    ChattingBubble(const ChattingBubble& other) : Engine::Behaviour(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChattingBubble>(*this); }
    void Awake() override;
    void Init();
    void Init(const StoryDialogue& dialogue);
};


// The story's chat panel. It sits on the chat view, whose touches and drags it hears.
class StoryChatUI : public Engine::Behaviour,
                    public Engine::IPointerClickHandler,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
public:
    // Object paths relative to this object, read from the template.
    struct Paths {
        std::string dialogNextButton, dialogSkipButton, titleButton, msgPopupBG, msgPopupBGButton, msgPopup, loading,
            chattingPanel, captionText;
    } paths;
    // Sub-paths of the "ui" package.
    std::string NameTagLPrefab, NameTagRPrefab, DialogTextLPrefab, DialogTextRPrefab;

    Engine::Button* DialogNextButton = nullptr;
    Engine::Button* DialogSkipButton = nullptr;
    Engine::Button* TitleButton = nullptr;
    Engine::SceneObject* MsgPopupBG = nullptr;
    Engine::Button* MsgPopupBGButton = nullptr;
    UI::MsgPopup* MsgPopup = nullptr;
    Engine::SceneObject* Loading = nullptr;
    Engine::SceneObject* ChattingPanel = nullptr;
    UI::LocalizedText* CaptionText = nullptr;
    Engine::UIEvent<> ChatScrollViewTouchedEvent;
    bool _isDragging = false;

    StoryChatUI() = default;
    StoryChatUI(const StoryChatUI& other)
        : Engine::Behaviour(other),
          paths(other.paths),
          NameTagLPrefab(other.NameTagLPrefab),
          NameTagRPrefab(other.NameTagRPrefab),
          DialogTextLPrefab(other.DialogTextLPrefab),
          DialogTextRPrefab(other.DialogTextRPrefab) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryChatUI>(*this); }
    // Resolves the parts (idempotent: the dialogue driver may ask first).
    void Awake() override;
    void Resolve();

    void OnChatScrollViewTouched();
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData& e) override;

private:
    bool resolved_ = false;
};

class DialogueControl : public Engine::Behaviour {
public:
    static constexpr float kSkipTutoDelay = 10.0f;

    StoryChatUI* _storyChatUI = nullptr;
    Engine::Button* _dialogNextButton = nullptr;
    Engine::SceneObject* _dialogNextImage = nullptr;
    Engine::Button* _dialogSkipButton = nullptr;
    bool _skipTutoMode = false;
    float _skipTutoDelayLeft = 0;
    Engine::ControllerAnimator* _animator = nullptr;
    std::vector<StoryDialogue> _dialogues;
    bool _hasDialogues = false;
    std::int32_t _currIdx = -1;
    bool _autoNextOn = false;
    float _autoNextTimeLeft = 0;
    std::string _lastNameTextID;
    bool _lastCharOnLeft = false;

    DialogueControl() = default;
    DialogueControl(const DialogueControl& other) : Engine::Behaviour(other) {}
    ~DialogueControl() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DialogueControl>(*this); }

    // Finds the chat panel and binds the buttons each time it is enabled.
    void OnEnable() override;
    // The countdowns, on unscaled time.
    void Update() override;
    // Disabled, it removes the bindings.
    void OnDisable() override { Unbind(); }
    void Unbind();

    void BeginDialogue(const std::vector<StoryDialogue>& dialogues, Engine::ControllerAnimator* animator);
    void ShowEndingLoading();
    void SetupTutoSkip();
    void SkipStory();
    void OnDialogueTouched();
    void OnSkipTouched();
    void OnMsgPopupBGTouched();
    void CloseSkipPopup();
    // Steps the countdowns by dt (Update passes the frame's unscaled delta).
    void Tick(float dt);

private:
    void Bind();
    void UpdateChattingPanel();
    void SetNextImage(bool show);
    void SetNextInteractable(bool on);
    void SetAllChatIcons(bool show);
    Engine::SceneObject* Spawn(const std::string& uiSubPath);

    bool bound_ = false;
    std::uint64_t nextId_ = 0, touchId_ = 0, skipId_ = 0, bgId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Animator state behaviours.
class DialogueBehavior {
public:
    std::vector<StoryDialogue> Dialogues;
    // Hands the lines to the dialogue driver on the animator's object.
    void OnStateEnter(Engine::ControllerAnimator& animator) const;
};
class FinishStoryBehavior {
public:
    // Raises the story's end (not skipped) and disables the animator.
    void OnStateExit(Engine::ControllerAnimator& animator) const;
};

// The story's animator as data: states in order with their behaviours; builds the controller
// animator on its object and routes its state changes and clip events.
class StoryStateMachine : public Engine::Behaviour {
public:
    struct Event {
        float time = 0;
        std::string function, argument;
    };
    struct State {
        std::string name;
        float clipLength = 0;
        std::vector<Event> events;
        std::vector<StoryDialogue> dialogues;  // the state's dialogue behaviour (empty: none)
        bool hasDialogue = false;
        bool finishStory = false;  // the state carries the finish behaviour
    };
    std::vector<State> states;

    StoryStateMachine() = default;
    StoryStateMachine(const StoryStateMachine& other) : Engine::Behaviour(other), states(other.states) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryStateMachine>(*this); }
    // Builds the controller (trigger "Next" between states with lines, the clip's end between
    // the others) and enters the first state.
    void Start() override;
    Engine::ControllerAnimator* animator() const { return animator_; }
    // Stops the story's animator where it is: its clip stands still and no behaviour runs.
    void Disable();
    bool disabled() const { return disabled_; }
    // Disables the story animator on the object (its state machine, or a plain animator's
    // clip).
    static void DisableAnimatorOn(Engine::SceneObject& object);

private:
    void OnEntered(const std::string& state);
    const State* Find(const std::string& name) const;

    Engine::ControllerAnimator* animator_ = nullptr;
    std::string current_;
    bool disabled_ = false;
};

// The cover of a story book screen: its title.
class StoryBookCover : public Engine::Behaviour {
public:
    UI::LocalizedText* TitleText = nullptr;
    std::string titleTextPath;
    StoryBookCover() = default;
    StoryBookCover(const StoryBookCover& other) : Engine::Behaviour(other), titleTextPath(other.titleTextPath) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryBookCover>(*this); }
    void Awake() override;
};

// The template types of the story parts and their binding contracts.
void RegisterStoryTemplateTypes();

}  // namespace UI::Story
