#pragma once
// The story player: loads a story template ("StoryPrefab/<id>" of the package "story"), shows it
// over the game, and removes it. While a story plays the main interface canvas is hidden, the
// main battle camera is lent to the story's screen space (a story over the live field) or
// switched off (a story with a field of its own), the game runs at rate 1 (1.5 for a story over
// a tutorial battle), and the sound-effect region is "Story". The caller hears the end; stories
// that the main battle starts report to it through the Input context.
//
// Entry points for screens and scripted play:
//   UI::Story::StoryPlayer::Of(*this)->LoadAndPlayStories({"StoryCh01_01"}, [](bool skipped) {...});
// or, without this header, through UI::GameInst::StoryPlayer (UI::IStoryPlayer).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/HubPorts.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

class Contexts;
namespace UI {
class UIBattle;
}

namespace Engine {
class Camera;
}

namespace Meta {
class IEngineAssetService;
class ITimeService;
class PrefabAsset;
}  // namespace Meta

namespace UI::Story {

class StoryController;

class StoryPlayer : public Engine::Behaviour, public UI::IStoryPlayer {
public:
    using FinishedCallback = std::function<void(bool skipped)>;
    using PrefabCallback = std::function<void(const Meta::PrefabAsset* prefab)>;

    static constexpr const char* StoryBundle = "story";
    static constexpr const char* LoadingOpenerID = "StoryLoading";
    static constexpr const char* ScreenSpacePath = "MainCanvas/Chat/ScreenSpace";

    struct Env {
        Meta::IEngineAssetService* assets = nullptr;  // required
        Meta::ITimeService* time = nullptr;           // none: the rate is left alone
        // The main battle's listeners, Input commands and the World units (none: skipped).
        Contexts* contexts = nullptr;
        // The interface hub (loading window, screen space); none: the hub it was made under.
        UIBattle* hub = nullptr;
    };

    // Editor-set: the main battle field's camera (with its field camera component) and the
    // main interface canvas's object.
    Engine::SceneObject* MainBattleCamera = nullptr;
    Engine::SceneObject* MainRootCanvas = nullptr;

    StoryPlayer();
    StoryPlayer(const StoryPlayer& other);
    ~StoryPlayer() override;
    std::unique_ptr<Engine::Component> Clone() const override;

    // The storyPlayer of the hub an object or component was made under (none outside one).
    template <class Where>
    static StoryPlayer* Of(const Where& where) {
        return Engine::NamedOf<StoryPlayer>(where);
    }
    void SetEnv(Env env);

    // Registers as the scene's story player and listens to the main battle's story events.
    void Awake() override;
    void Start() override;
    // Runs the steps waiting for a frame and drops finished story instances.
    void Update() override;
    void LateUpdate() override;

    // UI::IStoryPlayer
    bool IsBusy() const override { return _storyPlayerBusy; }
    void LoadAndPlayStories(const std::vector<std::string>& storyIDs, std::function<void(bool)> cbFinished) override;
    void LoadAndPlayStory(const std::string& storyID, bool autoFinish, bool fromMainBattle,
                          std::function<void(bool)> cbFinished) override;
    bool IsPlayingStoryAutoFinish() const override;
    bool IsPlayingStoryTutoBattle() const override;

    bool IsPlayingStory() const { return _storyPlayerBusy; }
    void FinishStory(const std::string& storyID);
    void ForceAutoFinishStory();
    void StoryCh03_SwapClingWithZiraz();
    // The skip of a story over a tutorial battle: the battle on screen goes from combat to
    // victory at once and is marked as story-skipped.
    void SkipTutoBattle();

    // The main battle's story events.
    void OnBtlMgrAnyStoryStarted(const std::string& storyID, bool finishPrevious, bool autoFinish);
    void OnBtlMgrEventAnyStoryFinishPending(const std::string& storyID);

    void LoadStoryPrefab(const std::string& storyID, PrefabCallback callback);
    void LoadStoryPrefabs(const std::vector<std::string>& storyIDs,
                          std::function<void(const std::vector<Meta::PrefabAsset>&)> callback);
    void LoadAssetBundlesForStory(std::function<void()> cbFinished);
    void UnloadAssetBundlesForStory(bool unloadAllObjects);

    // What is on screen (for screens and tests).
    const std::string& storyIDInPlay() const { return _storyIDInPlay; }
    Engine::SceneObject* storyInPlay() const { return _storyInPlay; }
    StoryController* controllerInPlay() const;

private:
    struct Listeners;

    void PlayStory(const std::string& storyID, const Meta::PrefabAsset& prefab, bool autoFinish, bool fromMainBattle,
                   FinishedCallback cbFinished);
    void PlayStoriesInSequence(std::vector<std::string> storyIDs, FinishedCallback cbFinished, bool lastStorySkipped);
    void EndSequence(FinishedCallback cbFinished, bool lastStorySkipped, std::string region);
    void ShowEndingLoadingOfStoryInPlay();
    void SendStoryFinished(const std::string& storyID, bool fromMainBattle, bool skipped);
    void UnloadUnusedAssets();
    void SetTimeRate(float rate);
    float TimeRate() const;
    UIBattle* Hub() const;
    // Runs fn at the next frame unless the player is gone by then.
    void NextFrame(std::function<void()> fn);

    Env env_;
    bool _storyPlayerBusy = false;
    std::string _storyIDInPlay;
    Engine::SceneObject* _storyInPlay = nullptr;
    bool _storyAutoFinish = false;
    bool _storyFromMainBattle = false;
    float _gameSpeed = 1.0f;

    std::vector<std::function<void()>> nextFrame_;
    std::vector<std::unique_ptr<Engine::SceneObject>> graveyard_;
    std::unique_ptr<Listeners> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Engine::ServiceName<StoryPlayer> serviceName_;
};

}  // namespace UI::Story
