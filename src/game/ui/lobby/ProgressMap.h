#pragma once
// The main dungeon's progress widgets: the zone flags of the progress map (UIZoneFlag), the idle
// reward chest that steps up with the stacked idle time (UIProgressMapChestBox), and the panel
// above the battle that names the current zone and its wave count
// (UI::UpperPanel::MainBattleStagePanel). The progress map's flag manager creates and drives
// the flags and the chest; the stage panel follows the World's main-dungeon zone itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/framework/Animators.h"
#include "contexts/WorldComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/Services.h"

namespace Engine {
class ControllerAnimator;
class ParamAnimator;
struct AnimatorController;
}  // namespace Engine
namespace GameData::JsonObject {
class IGameData;
}
class WorldContext;

namespace UI {

class LocalizedText;

// The centre of an interface object in canvas units of its root canvas (its own position offset
// included); its position for an object without a rect.
Engine::Vector3 CanvasCentre(const Engine::SceneObject& object);
// Moves an interface object (through its position offset) so that its centre lies at a point in
// canvas units.
void PlaceCentreAt(Engine::SceneObject& object, Engine::Vector3 canvasPoint);

// The controller animator of an animated object: its own, given `fallback` when it has no
// controller yet; one added on real time with `fallback` when the object has none.
Engine::ControllerAnimator& ControllerOn(Engine::SceneObject& object, std::shared_ptr<const Engine::AnimatorController> fallback);

enum class EZoneFlagActiveState : std::int32_t { NONE = 0, SET_FINISH = 1 };
enum class EZoneFlagAnimationType : std::int32_t { NONE = 0, IDLE = 1, CLEAR = 2, CLEARED = 3, IDLE_BATTLE = 4 };
// Which zone ahead of the last cleared one a flag or tooltip stands for.
enum class EZoneFlagOrder : std::int32_t {
    NONE = 0, LAST_CLEAR_ZONE_NEXT_ONE = 1, LAST_CLEAR_ZONE_NEXT_TWO = 2, LAST_CLEAR_ZONE_NEXT_THREE = 3
};

// Where the progress widgets read the game data and create region artwork; the interface
// assembly provides it to the hub (a test changes it on its own hub).
struct ProgressMapEnv {
    const GameData::JsonObject::IGameData* gameData = nullptr;
    WorldContext* world = nullptr;
    // An instance of an interface template ("MainLobby/ProgressMapFlags/PMF_ROYAL") under the
    // parent; none when the package has no such template.
    std::function<Engine::SceneObject*(const std::string& uiSubPath, Engine::SceneObject& parent)> instantiate;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const ProgressMapEnv& Of(const Where& where) {
        return Engine::ServiceOf<ProgressMapEnv>(where);
    }
};

class UIZoneFlag : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIZoneFlag>(*this); }

    // Authored.
    Engine::Text* m_kStageNumberText = nullptr;
    Engine::ParamAnimator* m_kAnimator = nullptr;
    Engine::SceneObject* m_kFlagParentObject = nullptr;
    Engine::SceneObject* m_kShadowObject = nullptr;
    Engine::SceneObject* m_kStageNumberObject = nullptr;
    Engine::SceneObject* FlagSlot = nullptr;
    // The template's references to the objects above, resolved in each instance when it awakes.
    struct Refs {
        Engine::ObjectRef stageNumberText, animator, flagParent, shadow, stageNumber, flagSlot;
    } refs;
    void Awake() override;

    std::int32_t m_nAreaNumber = 0;
    std::int32_t m_nOrderNumber = 0;  // the order inside the area plus 1, as shown
    std::function<void()> m_funcOnFinishClearAnimation;
    EZoneFlagActiveState m_eActiveState = EZoneFlagActiveState::NONE;
    EZoneFlagAnimationType m_eLastTriggeredAnimType = EZoneFlagAnimationType::NONE;
    std::string _flagID;
    Engine::SceneObject* _flag = nullptr;

    // The world position of the flag.
    Engine::Vector3 Position() const;
    void Initialize(std::function<void()> funcOnFinishClearAnimation);
    // Types 1 to 4 are remembered and fire their trigger; other values are ignored.
    void PlayAnimation(EZoneFlagAnimationType eType);
    void SetStageFlagInfo(std::int32_t nAreaNumber, std::int32_t nOrderNumber, std::int32_t nNowPlayingOrder);
    void SetAeraOrderNumberText(std::int32_t nAreaNumber, std::int32_t nOrderNumber);
    void SetVisible(bool bIsVisible);
    // The clear animation's end event.
    void OnFinishClearAnimtaion();
    // The object was enabled again: a flag that was set up replays the animation it was in.
    void OnEnable() override;
    void OnDestroy();

    static const char* TriggerOf(EZoneFlagAnimationType eType);
    // The flag's clips: "Clear" plays once (its end is the clear animation's end), the others loop.
    static std::shared_ptr<const Engine::AnimatorController> DefaultController();

private:
    void RefreshNumberText();
};

class UIProgressMapChestBox : public Engine::Behaviour {
public:
    static constexpr int MAX_FULLED_STEP_COUNT = 6;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIProgressMapChestBox>(*this); }

    // Authored: one chest look per step.
    std::vector<Engine::SceneObject*> m_listBoxFulledSteps;
    std::vector<double> m_listTimeLines;
    std::int32_t m_nCurrentStep = -1;
    // The template's references to the chest looks, resolved in each instance when it awakes.
    std::vector<Engine::ObjectRef> stepRefs;
    void Awake() override;

    std::int32_t CurrentStep() const { return m_nCurrentStep; }
    void Initialize(double dIdleBattleStackedTime);
    void UpdateChestBoxView(double dIdleBattleStackedTime);
    void OnDestroy();
    // The step of a stacked time over the time lines (0 before the first line is passed).
    static std::int32_t StepOf(const std::vector<double>& timeLines, double t);
};

namespace UpperPanel {

class MainBattleStagePanel : public Engine::Behaviour, public IWorldMainDungeonAnyZoneListener {
public:
    MainBattleStagePanel() = default;
    MainBattleStagePanel(const MainBattleStagePanel& o);
    MainBattleStagePanel& operator=(const MainBattleStagePanel&) = delete;
    ~MainBattleStagePanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MainBattleStagePanel>(*this); }

    std::int32_t _curZone = 0;
    std::int32_t _curStage = 0;
    // Authored.
    LocalizedText* ZoneText = nullptr;
    Engine::Text* StageText = nullptr;
    Engine::Canvas* Canvas = nullptr;
    struct Refs {
        Engine::ObjectRef zoneText, stageText, canvas;
    } refs;
    void Awake() override;

    void Start() override;
    // Listens to the main-dungeon zone while enabled; shown again after its start, it shows
    // the zone as it is now.
    void OnEnable() override;
    void OnDisable() override;
    void SetStage(std::int32_t zone);
    void UpdateCanvas();
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, std::int32_t zone) override;

private:
    WorldEntity* listeningOn_ = nullptr;
};

}  // namespace UpperPanel

}  // namespace UI
