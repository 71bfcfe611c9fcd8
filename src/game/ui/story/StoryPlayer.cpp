/*
 * Runs a story from request to removal: the bundle is loaded, then the prefab, PlayStory puts an
 * instance in the scene and changes cameras, canvas and time rate, and FinishStory undoes those
 * changes. A list of stories, a single story and the main battle's events are three ways into the
 * same steps. Waiting is done through a queue of functions that Update empties once a frame, so
 * loading moves on only while Update runs. _storyPlayerBusy covers loading as well as playing,
 * while _storyInPlay is set only once an instance is up. Callbacks that can outlive the player
 * test alive_ before they touch it.
 */
#include "game/ui/story/StoryPlayer.h"

#include <utility>

#include "contexts/BattleManagerComponents.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetService.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/story/StoryViews.h"
#include "game/views/battle/BattleBackgroundView.h"
#include "game/views/camera/BattleFieldCameraBase.h"
#include "game/views/camera/CameraServices.h"
#include "game/views/field/BattleRoot.h"
#include "platform/engine/Camera.h"

namespace UI::Story {

namespace {

// Names the battle whose manager the listeners attach to and which the unit swap addresses;
// SkipTutoBattle falls back to it when there is no battle root.
constexpr const char* MainBattle = "MainBattle";

Views::Camera::BattleFieldCameraBase* FieldCameraOf(Engine::SceneObject* o) {
    return o ? o->GetComponent<Views::Camera::BattleFieldCameraBase>() : nullptr;
}

// A camera object can carry the engine camera and a field camera component. Both are switched
// together, and either may be absent.
void SetCameraEnabled(Engine::SceneObject* o, bool on) {
    if (o == nullptr) return;
    if (auto* camera = o->GetComponent<Engine::Camera>()) camera->enabled = on;
    if (auto* field = FieldCameraOf(o)) field->enabled = on;
}

// With a canvas only the canvas is switched and the object stays active. An object without one is
// switched as a whole, so the interface is hidden either way.
void SetCanvasEnabled(Engine::SceneObject* o, bool on) {
    if (o == nullptr) return;
    if (auto* canvas = o->GetComponent<Engine::Canvas>()) {
        canvas->enabled = on;
    } else {
        o->SetActive(on);
    }
}

}  // namespace

// The main battle's story events, heard on a battle-manager entity of "MainBattle".
struct StoryPlayer::Listeners : IBtlMgrAnyStoryStartedListener, IBtlMgrEventAnyStoryFinishPendingListener {
    StoryPlayer& player;
    // Null until Start has created the entity; the destructor tests it before letting go.
    BattleManagerEntity* entity = nullptr;
    explicit Listeners(StoryPlayer& p) : player(p) {}
    void OnBtlMgrAnyStoryStarted(BattleManagerEntity*, const std::string& storyID, bool finishPrevious, bool autoFinish) override {
        player.OnBtlMgrAnyStoryStarted(storyID, finishPrevious, autoFinish);
    }
    void OnBtlMgrEventAnyStoryFinishPending(BattleManagerEntity* e, const std::string& storyID) override {
        // The pending mark is taken off the entity before the player acts on it, so it is already
        // gone while the story is being removed.
        if (e && e->hasBtlMgrEventStoryFinishPending()) e->RemoveBtlMgrEventStoryFinishPending();
        player.OnBtlMgrEventAnyStoryFinishPending(storyID);
    }
};

StoryPlayer::StoryPlayer() = default;

// Copies just the editor-set objects and the environment. The story in play, the queue, the
// listeners and alive_ start fresh; a shared alive_ would let the end of one player silence the
// callbacks of its clone.
StoryPlayer::StoryPlayer(const StoryPlayer& other)
    : Engine::Behaviour(other), MainBattleCamera(other.MainBattleCamera), MainRootCanvas(other.MainRootCanvas), env_(other.env_) {}

// alive_ goes false before anything else, so a callback that arrives during or after destruction
// returns without using the player.
StoryPlayer::~StoryPlayer() {
    *alive_ = false;
    if (listeners_ && listeners_->entity) {
        BattleManagerEntity* e = listeners_->entity;
        // Listeners come off only while the entity is still enabled, and each only if its
        // component is there. The Release below is outside this test because it pairs with the
        // Retain in Start, whatever has become of the entity since.
        if (e->isEnabled()) {
            if (e->hasBtlMgrAnyStoryStartedListener()) e->RemoveBtlMgrAnyStoryStartedListener(listeners_.get());
            if (e->hasBtlMgrEventAnyStoryFinishPendingListener()) e->RemoveBtlMgrEventAnyStoryFinishPendingListener(listeners_.get());
        }
        e->Release(listeners_.get());
    }
    // Another player may have put itself here in the meantime, so the pointer is cleared only if
    // it is still this one.
    if (UI::GameInst::StoryPlayer == this) UI::GameInst::StoryPlayer = nullptr;
}

std::unique_ptr<Engine::Component> StoryPlayer::Clone() const { return std::make_unique<StoryPlayer>(*this); }

void StoryPlayer::SetEnv(Env env) { env_ = env; }

void StoryPlayer::Awake() {
    serviceName_.Register(*this);
    UI::GameInst::StoryPlayer = this;
}

void StoryPlayer::Start() {
    // Registers here if the lookup finds no player for this place. Awake can thus run a second
    // time and has to stay repeatable.
    if (StoryPlayer::Of(*this) == nullptr) Awake();
    // SetEnv has to come before Start for the battle's events to be heard. Testing listeners_
    // keeps a second Start from making a second entity; if the battle manager was not there,
    // listeners_ stays null and a later Start tries again.
    if (env_.contexts && !listeners_) {
        if (BattleManagerContext* manager = env_.contexts->battleManager(MainBattle)) {
            listeners_ = std::make_unique<Listeners>(*this);
            BattleManagerEntity* e = manager->CreateEntity();
            e->Retain(listeners_.get());
            e->AddBtlMgrAnyStoryStartedListener(listeners_.get());
            e->AddBtlMgrEventAnyStoryFinishPendingListener(listeners_.get());
            e->isDontDestroyOnReset(true);
            listeners_->entity = e;
        }
    }
    _storyPlayerBusy = false;
}

void StoryPlayer::Update() {
    // Steps queued during this frame wait for the next one.
    std::vector<std::function<void()>> due = std::move(nextFrame_);
    // A moved-from vector is valid but its content is unspecified, so it is cleared explicitly.
    // The steps run from the local list because they may call NextFrame, and growing the list
    // being walked would break the loop.
    nextFrame_.clear();
    for (auto& fn : due) fn();
}

// Destroys the instances FinishStory set aside, once the callbacks that ran in Update have
// returned.
void StoryPlayer::LateUpdate() { graveyard_.clear(); }

void StoryPlayer::NextFrame(std::function<void()> fn) { nextFrame_.push_back(std::move(fn)); }

UIBattle* StoryPlayer::Hub() const { return env_.hub ? env_.hub : UIBattle::Of(*this); }

void StoryPlayer::SetTimeRate(float rate) {
    if (env_.time) env_.time->SetTimeRate(rate);
}

// Without a time service the rate counts as 1; PlayStory then saves 1, and setting the rate does
// nothing.
float StoryPlayer::TimeRate() const { return env_.time ? env_.time->GetTimeRate() : 1.0f; }

void StoryPlayer::UnloadUnusedAssets() {
    if (UI::GameInst::EventManager)
        UI::GameInst::EventManager->TriggerEvent<UI::IViewEventHandler>(
            [](UI::IViewEventHandler& h) { h.UnloadUnusedAssets(); });
}

StoryController* StoryPlayer::controllerInPlay() const {
    return _storyInPlay ? _storyInPlay->GetComponent<StoryController>() : nullptr;
}

// Needs a story on screen as well as the busy flag, so it is false while a story is still loading
// even though IsBusy is true.
bool StoryPlayer::IsPlayingStoryAutoFinish() const { return _storyPlayerBusy && _storyInPlay && _storyAutoFinish; }

// The counterpart for a story that the main battle started without auto-finish. The two queries
// are never true together, since they need opposite values of _storyAutoFinish.
bool StoryPlayer::IsPlayingStoryTutoBattle() const {
    return _storyPlayerBusy && _storyInPlay && !_storyAutoFinish && _storyFromMainBattle;
}

// ---- loading ----

void StoryPlayer::LoadAssetBundlesForStory(std::function<void()> cbFinished) {
    // The callback still runs, one frame later. LoadStoryPrefab then reports a null prefab, so the
    // request comes to an end and the busy flag is cleared instead of staying set.
    if (env_.assets == nullptr) {
        ZR::Log::Error("The story player has no asset service");
        NextFrame(std::move(cbFinished));
        return;
    }
    // The asset service may hold this callback longer than the player lives, so it carries a weak
    // pointer to the flag beside the raw this.
    std::weak_ptr<bool> alive = alive_;
    env_.assets->StartLoadAssetBundle(StoryBundle, [this, alive, cbFinished = std::move(cbFinished)] {
        if (alive.expired() || !*alive.lock()) return;
        UnloadUnusedAssets();
        if (cbFinished) cbFinished();
    });
}

void StoryPlayer::UnloadAssetBundlesForStory(bool unloadAllObjects) {
    if (env_.assets) env_.assets->UnloadAssetBundleSync(StoryBundle, unloadAllObjects);
}

// A given callback gets a null prefab on failure. It does not run inside this call, because even
// the first look at the request waits for the next frame.
void StoryPlayer::LoadStoryPrefab(const std::string& storyID, PrefabCallback callback) {
    std::shared_ptr<Meta::PrefabLoadRequest> request =
        env_.assets ? env_.assets->LoadAssetPrefabAsync(StoryBundle, "StoryPrefab/" + storyID) : nullptr;
    // One frame at a time until the load is done.
    auto poll = std::make_shared<std::function<void()>>();
    // The function refers to itself weakly, since a shared pointer in its own captures would keep
    // it alive for good. The entry queued in NextFrame holds the strong one, so it lives as long
    // as another look is due.
    std::weak_ptr<std::function<void()>> weakPoll = poll;
    *poll = [this, request, storyID, callback = std::move(callback), weakPoll] {
        if (request && !request->isDone) {
            if (auto self = weakPoll.lock()) NextFrame([self] { (*self)(); });
            return;
        }
        if (!callback) return;
        if (!request || !request->asset) {
            ZR::Log::Error("No story template StoryPrefab/" + storyID);
            callback(nullptr);
            return;
        }
        // A local object: the pointer handed to the callback is good only during the call, and a
        // caller that needs the prefab later has to copy it, as LoadStoryPrefabs does.
        const Meta::PrefabAsset prefab(request->asset, "[Story]/StoryPrefab/" + storyID);
        callback(&prefab);
    };
    NextFrame([poll] { (*poll)(); });
}

void StoryPlayer::LoadStoryPrefabs(const std::vector<std::string>& storyIDs,
                                   std::function<void(const std::vector<Meta::PrefabAsset>&)> callback) {
    // Prefabs are loaded one after another and failures are left out, so positions may not match
    // storyIDs: for A, B, C with B failing, the result holds A and C. An empty list calls back at
    // once, before this function returns.
    auto loaded = std::make_shared<std::vector<Meta::PrefabAsset>>();
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    std::weak_ptr<std::function<void(std::size_t)>> weakNext = next;
    *next = [this, storyIDs, callback = std::move(callback), loaded, weakNext](std::size_t i) {
        if (i >= storyIDs.size()) {
            if (callback) callback(*loaded);
            return;
        }
        auto self = weakNext.lock();
        LoadStoryPrefab(storyIDs[i], [loaded, self, i](const Meta::PrefabAsset* prefab) {
            if (prefab) loaded->push_back(*prefab);
            if (self) (*self)(i + 1);
        });
    };
    // Each step's load callback holds the chain until the last step has run.
    (*next)(0);
}

// ---- playing ----

void StoryPlayer::PlayStory(const std::string& storyID, const Meta::PrefabAsset& prefab, bool autoFinish, bool fromMainBattle,
                            FinishedCallback cbFinished) {
    // The story becomes a sibling of the player's object, or its child if that object has no
    // parent. When this function gives up early, _storyInPlay stays null and cbFinished is not
    // called; callers test for that.
    Engine::SceneObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (parent == nullptr) parent = gameObject();
    if (parent == nullptr) return;
    Engine::SceneObject& story = prefab.CreateInst(*parent, false);
    story.SetActive(true);
    auto* controller = story.GetComponent<StoryController>();
    if (controller == nullptr) {
        ZR::Log::Error("The story " + storyID + " has no story controller");
        return;
    }

    auto cameras = story.GetComponentsInChildren<Views::Camera::BattleFieldCameraStory>(true);
    auto backgrounds = story.GetComponentsInChildren<Views::Battle::BattleBackgroundView>(true);
    // A story that brings both a camera and a background has the first background use the first of
    // its own cameras.
    if (!cameras.empty() && !backgrounds.empty()) backgrounds.front()->SetBattleFieldCameraOverride(cameras.front());

    // The rate has to be read before it is set. With the game at 2, 2 is saved, the story runs at
    // 1 and FinishStory puts 2 back; in the other order 1 would be saved and the speed lost.
    _gameSpeed = TimeRate();
    SetTimeRate(1.0f);

    Engine::SceneObject* screenSpaceObject = story.Find(ScreenSpacePath);
    Views::Camera::UIScreenSpace* screenSpace =
        screenSpaceObject ? screenSpaceObject->GetComponent<Views::Camera::UIScreenSpace>() : nullptr;
    // Over the live field the main camera stays on and takes the story's screen space; otherwise
    // it is switched off and the story's first field camera takes it. FinishStory reads
    // ShowFieldBattle again to choose what to undo, so the value must not change while the story
    // plays.
    if (controller->ShowFieldBattle) {
        if (auto* field = FieldCameraOf(MainBattleCamera); field && screenSpace) field->SetScreenSpace(screenSpace);
        if (!autoFinish && fromMainBattle) SetTimeRate(1.5f);
    } else {
        SetCameraEnabled(MainBattleCamera, false);
        auto own = story.GetComponentsInChildren<Views::Camera::BattleFieldCameraBase>(true);
        if (!own.empty() && screenSpace) own.front()->SetScreenSpace(screenSpace);
    }
    SetCanvasEnabled(MainRootCanvas, false);

    // Set only after the early returns above, so a non-null _storyInPlay means that the instance
    // has a controller and that the scene has been changed over.
    _storyIDInPlay = storyID;
    _storyInPlay = &story;
    _storyAutoFinish = autoFinish;
    _storyFromMainBattle = fromMainBattle;
    if (cbFinished) controller->OnFinished.AddListener(std::move(cbFinished));
}

void StoryPlayer::FinishStory(const std::string& storyID) {
    // A finish for a story that is not on screen changes nothing, so a late or repeated one cannot
    // take down its successor or restore the scene twice.
    if (_storyInPlay == nullptr || _storyIDInPlay != storyID) return;
    StoryController* controller = controllerInPlay();
    if (controller && controller->ShowFieldBattle) {
        UIBattle* hub = Hub();
        // Gives the main camera the hub's screen space back, or none if there is no hub.
        if (auto* field = FieldCameraOf(MainBattleCamera)) field->SetScreenSpace(hub ? hub->ScreenSpace : nullptr);
    } else {
        SetCameraEnabled(MainBattleCamera, true);
    }
    SetCanvasEnabled(MainRootCanvas, true);
    // The story may be finishing from inside one of its own callbacks (its animator, a button):
    // it leaves the scene now and is destroyed at the end of the frame.
    if (_storyInPlay->parent()) {
        std::unique_ptr<Engine::SceneObject> gone = _storyInPlay->DetachFromParent();
        if (gone) {
            gone->SetActive(false);
            graveyard_.push_back(std::move(gone));
        }
    }
    // Callers pass _storyIDInPlay itself as the argument, and then storyID is a reference to the
    // string cleared here. It must not be used past this point.
    _storyIDInPlay.clear();
    _storyInPlay = nullptr;
    SetTimeRate(_gameSpeed);
    // Starts the battle music after each finished story. For a list, EndSequence runs later and
    // loads back what was saved before the first one.
    if (::Sound::BGMPlayer* bgm = ::Sound::BGMPlayer::Of(*this)) bgm->PlayBattleBGM("IdleBattle");
}

// Called before the next story starts loading, while the current one is still on screen.
void StoryPlayer::ShowEndingLoadingOfStoryInPlay() {
    if (_storyInPlay == nullptr) return;
    if (auto* dialogue = _storyInPlay->GetComponent<DialogueControl>()) dialogue->ShowEndingLoading();
}

void StoryPlayer::LoadAndPlayStories(const std::vector<std::string>& storyIDs, std::function<void(bool)> cbFinished) {
    // A refused request is answered at once with false, the same value as a story that was not
    // skipped, so the caller cannot tell the two apart.
    if (_storyPlayerBusy) {
        if (cbFinished) cbFinished(false);
        return;
    }
    // The returned region travels with the end callback, and EndSequence switches back to it.
    std::string region = Controllers::AudioController::SwitchSFXToRegion("Story");
    // Saved before the first story plays, because FinishStory changes the music.
    if (::Sound::BGMPlayer* bgm = ::Sound::BGMPlayer::Of(*this)) bgm->SavePlayingInfo();
    _storyPlayerBusy = true;
    if (UIBattle* hub = Hub()) hub->OpenLoadingWindow(LoadingOpenerID, false);
    // Needs no alive test of its own: LoadAssetBundlesForStory makes it before calling, and its
    // path without a service uses the queue, which goes with the player. The lambda is mutable so
    // that the captures can be moved on.
    LoadAssetBundlesForStory([this, storyIDs, cbFinished = std::move(cbFinished), region = std::move(region)]() mutable {
        if (UIBattle* hub = Hub()) hub->CloseLoadingWindow(LoadingOpenerID);
        FinishedCallback end = [this, cbFinished = std::move(cbFinished), region = std::move(region)](bool skipped) {
            EndSequence(cbFinished, skipped, region);
        };
        PlayStoriesInSequence(storyIDs, std::move(end), false);
    });
}

void StoryPlayer::PlayStoriesInSequence(std::vector<std::string> storyIDs, FinishedCallback cbFinished, bool lastStorySkipped) {
    // The list is worked off by recursion on its tail. For A, B: A plays and its end calls this
    // with B; A stays up until B has loaded and is then finished; B's end calls this with an empty
    // list, which removes B and reports.
    if (storyIDs.empty()) {
        if (_storyInPlay) FinishStory(_storyIDInPlay);
        if (cbFinished) cbFinished(lastStorySkipped);
        return;
    }
    ShowEndingLoadingOfStoryInPlay();
    // Copied out first, since storyIDs is moved into the callback below.
    const std::string first = storyIDs.front();
    std::weak_ptr<bool> alive = alive_;
    LoadStoryPrefab(first, [this, alive, first, storyIDs = std::move(storyIDs), cbFinished](const Meta::PrefabAsset* prefab) {
        if (alive.expired() || !*alive.lock()) return;
        if (_storyInPlay) FinishStory(_storyIDInPlay);
        std::vector<std::string> rest(storyIDs.begin() + 1, storyIDs.end());
        if (prefab == nullptr) {
            // A story that does not load is passed over; the list goes on.
            PlayStoriesInSequence(std::move(rest), cbFinished, false);
            return;
        }
        // Stories of a list run with auto-finish on and not as the main battle's, so their end
        // stays within this function and no Input message is sent.
        PlayStory(first, *prefab, true, false, [this, alive, rest, cbFinished](bool skipped) {
            if (alive.expired() || !*alive.lock()) return;
            // A skip drops the rest: skipping A in A, B passes an empty list, so B is not loaded
            // and the caller hears true. FinishStory then runs inside the story's own callback,
            // which is why the instance is not destroyed on the spot.
            PlayStoriesInSequence(skipped ? std::vector<std::string>{} : rest, cbFinished, skipped);
        });
        // PlayStory did not get as far as showing the story, so its callback will not come and the
        // list has to be moved on from here.
        if (_storyInPlay == nullptr) PlayStoriesInSequence(std::move(rest), cbFinished, false);
    });
}

void StoryPlayer::EndSequence(FinishedCallback cbFinished, bool lastStorySkipped, std::string region) {
    // Cleared before cbFinished runs, so a request made inside it is not refused as busy. The
    // sound region and the music are put back only after it returns.
    _storyPlayerBusy = false;
    UnloadAssetBundlesForStory(true);
    UnloadUnusedAssets();
    if (cbFinished) cbFinished(lastStorySkipped);
    Controllers::AudioController::SwitchSFXToRegion(region);
    if (::Sound::BGMPlayer* bgm = ::Sound::BGMPlayer::Of(*this)) bgm->LoadPlayingInfo();
}

void StoryPlayer::LoadAndPlayStory(const std::string& storyID, bool autoFinish, bool fromMainBattle,
                                   std::function<void(bool)> cbFinished) {
    if (_storyPlayerBusy) {
        if (cbFinished) cbFinished(false);
        return;
    }
    _storyPlayerBusy = true;
    if (UIBattle* hub = Hub()) hub->OpenLoadingWindow(LoadingOpenerID, true);
    std::weak_ptr<bool> alive = alive_;
    LoadAssetBundlesForStory([this, alive, storyID, autoFinish, fromMainBattle, cbFinished = std::move(cbFinished)] {
        LoadStoryPrefab(storyID, [this, alive, storyID, autoFinish, fromMainBattle, cbFinished](const Meta::PrefabAsset* prefab) {
            if (alive.expired() || !*alive.lock()) return;
            if (UIBattle* hub = Hub()) hub->CloseLoadingWindow(LoadingOpenerID);
            // The one way out for a played, skipped or failed story. For the main battle it only
            // sends the Input message and leaves the instance up until
            // OnBtlMgrEventAnyStoryFinishPending; otherwise it removes the story and unloads the
            // bundle itself.
            auto report = [this, alive, storyID, fromMainBattle, cbFinished](bool skipped) {
                if (alive.expired() || !*alive.lock()) return;
                if (fromMainBattle) {
                    SendStoryFinished(storyID, fromMainBattle, skipped);
                } else {
                    FinishStory(storyID);
                    UnloadAssetBundlesForStory(true);
                    UnloadUnusedAssets();
                }
                _storyPlayerBusy = false;
                if (cbFinished) cbFinished(skipped);
            };
            if (prefab == nullptr) {
                // Nothing to show: the request ends as if the story had played.
                report(false);
                return;
            }
            PlayStory(storyID, *prefab, autoFinish, fromMainBattle, report);
            // Nothing came on screen, so the story cannot report its own end. Without this call
            // the busy flag would stay set and later requests would be refused.
            if (_storyInPlay == nullptr) report(false);
        });
    });
}

void StoryPlayer::SendStoryFinished(const std::string& storyID, bool fromMainBattle, bool skipped) {
    if (env_.contexts == nullptr) return;
    InputEntity* e = env_.contexts->input().CreateEntity();
    e->AddZRInputStoryFinished(storyID, fromMainBattle, skipped);
}

void StoryPlayer::OnBtlMgrAnyStoryStarted(const std::string& storyID, bool finishPrevious, bool autoFinish) {
    // Without finishPrevious this is an ordinary request, bundle included, and is refused while
    // busy. With it the new story replaces the one on screen, so only the prefab is loaded; if
    // nothing is on screen the event is ignored.
    if (!finishPrevious) {
        LoadAndPlayStory(storyID, autoFinish, true, nullptr);
        return;
    }
    if (_storyInPlay == nullptr) return;
    ShowEndingLoadingOfStoryInPlay();
    std::weak_ptr<bool> alive = alive_;
    LoadStoryPrefab(storyID, [this, alive, storyID, autoFinish](const Meta::PrefabAsset* prefab) {
        if (alive.expired() || !*alive.lock()) return;
        // The old story stays up until the new prefab is ready. It is tested again because it may
        // have been finished during the load.
        if (_storyInPlay) FinishStory(_storyIDInPlay);
        _storyPlayerBusy = true;
        auto report = [this, alive, storyID](bool skipped) {
            if (alive.expired() || !*alive.lock()) return;
            SendStoryFinished(storyID, _storyFromMainBattle, skipped);
            _storyPlayerBusy = false;
        };
        if (prefab == nullptr) {
            report(false);
            return;
        }
        PlayStory(storyID, *prefab, autoFinish, true, report);
    });
}

void StoryPlayer::OnBtlMgrEventAnyStoryFinishPending(const std::string& storyID) {
    // The second half of the end of a main battle's story: its report only told the battle, and
    // here the instance goes and the bundle is unloaded.
    FinishStory(storyID);
    _storyPlayerBusy = false;
    UnloadAssetBundlesForStory(true);
    UnloadUnusedAssets();
}

void StoryPlayer::ForceAutoFinishStory() {
    // Acts only on a story that finishes by itself. One from the main battle is not removed here:
    // the battle is told it was skipped and answers with the finish event. Others are finished
    // directly.
    if (_storyInPlay == nullptr || !_storyAutoFinish) return;
    if (_storyFromMainBattle) {
        SendStoryFinished(_storyIDInPlay, true, true);
    } else {
        FinishStory(_storyIDInPlay);
        _storyPlayerBusy = false;
    }
}

void StoryPlayer::SkipTutoBattle() {
    if (env_.contexts == nullptr) return;
    // The battle root the client names in the hub's set (none: the main battle).
    const Views::Field::BattleRoot* root = Engine::NamedOf<Views::Field::BattleRoot>(*this);
    const std::string battleName = root ? root->GetActiveBattleName() : std::string(MainBattle);
    BattleManagerContext* manager = env_.contexts->battleManager(battleName);
    BattleManagerEntity* state = manager ? manager->btlMgrStateEntity() : nullptr;
    if (state == nullptr) return;
    // Only a battle in combat is moved on to victory; the skipped mark below is set in any state.
    if (state->isBtlMgrStateCombat())
        state->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat, GameEnums::BattleState::Victory, 0.0f);
    state->isBtlMgrStorySkipped(true);
}

void StoryPlayer::StoryCh03_SwapClingWithZiraz() {
    if (env_.contexts == nullptr) return;
    WorldEntity* cling = nullptr;
    WorldEntity* ziraz = nullptr;
    auto& units = env_.contexts->world().GetGroup(WorldMatcher::WorldUnitGuid());
    for (WorldEntity* e : units.GetEntities()) {
        // Units without a game data record are passed over, since their id is read through it.
        if (!e->hasWorldGDUnit() || e->worldGDUnit().GDUnit == nullptr) continue;
        const std::string& id = e->worldGDUnit().GDUnit->id;
        // The first unit found with each id is kept and further ones are ignored. If either is
        // missing, no command is sent.
        if (cling == nullptr && id == "CLING_CLASSIC") cling = e;
        if (ziraz == nullptr && id == "ZIRAZ_CLASSIC") ziraz = e;
    }
    if (cling == nullptr || ziraz == nullptr) {
        ZR::Log::Warning("The story's unit swap needs CLING_CLASSIC and ZIRAZ_CLASSIC");
        return;
    }
    InputEntity* e = env_.contexts->input().CreateEntity();
    // The command carries the units' id values instead of pointers to the entities, with Ziraz's
    // before Cling's.
    e->AddZRInputBattleSwap(MainBattle, ziraz->id().Value, cling->id().Value);
}

}  // namespace UI::Story
