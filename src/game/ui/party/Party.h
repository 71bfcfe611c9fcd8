#pragma once
// The party panel: the bottom panel of every battle screen. It shows the user team's deck of
// one battle (six field slots, then the bench slots, one unit card per hero with a member state
// panel under it), the battle-speed button and the boss notice, and lets the player move heroes
// between the field and the bench by dragging their cards during combat. A drop becomes one
// battle command (join, retreat or swap) on a new Input entity; the panel shows the battle's
// deck lists again when the battle replaces them.
//
// Its host screen calls `Open(battleName, partyType)`; the panel binds to that battle's
// listeners in the first frame in which both its Battle and BattleManager listener entities
// exist, and serves that battle for its whole life. It leaves every listener when destroyed.
// Interface time: everything here runs on frames (`Update`), nothing on the game clock except
// the swap glow's short wait, which counts unscaled seconds.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contexts/BattleComponents.h"
#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/party/DragDropRules.h"
#include "game/ui/party/PartyCards.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

class Contexts;
class BattleContext;
class BattleManagerContext;
namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class ITimeService;
}
namespace World {
class WorldFacade;
class UnitHelperService;
}  // namespace World
namespace Engine {
class ParamAnimator;
}

namespace UI {
class EventManager;
}

namespace UI::Party {

// Where the panel reaches the rest of the client. Every port may be left empty; its comment
// says what happens then.
struct PartyEnv {
    Contexts* contexts = nullptr;  // required: the battles' and the World's contexts
    // Unlocks, deck sizes, flags and the speed-mode call; none: every slot counts as open and
    // the speed stays where the World holds it.
    World::WorldFacade* world = nullptr;
    // The unit-stat entities handed to new cards; none: cards get none.
    World::UnitHelperService* unitHelper = nullptr;
    Meta::ITimeService* time = nullptr;  // none: the speed changes no rate
    UI::EventManager* bus = nullptr;     // none: nothing is published or listened to
    // Whether an unlock id is unlocked; none: the World's unlock rows decide.
    std::function<bool(std::string_view unlockID)> isUnlocked;
    // The boss stages of the main battle; none: the main battle shows no boss notice.
    const GameData::JsonObject::IGameData* gameData = nullptr;
    // An interface sound; none: silent.
    std::function<void(const std::string& soundID)> playSound;
    // A sound of a battle, played only while that battle is on screen; none: silent.
    std::function<void(const std::string& battleName, const std::string& soundID)> playBattleSound;
    // A toast with a text id; none: nothing shown.
    std::function<void(const std::string& textID)> toast;
    // Makes a card for a World unit under `parent`, hidden, from the unit card template
    // "UnitCard/UnitCard"; required for cards to appear.
    std::function<IPartyUnitCard*(Engine::SceneObject& parent, WorldEntity& unit)> createCard;
    // The screen the panel's canvas is drawn on (rect centres and heights in pixels).
    Engine::Vector2 screenSize{1280, 720};
    // Unscaled seconds of the last frame (the swap glow's wait); none: 1/60 s.
    std::function<float()> unscaledDeltaTime;
};

// Where panels made from templates take their ports: a panel whose ports were never set gets
// the source's when it is opened. The interface assembly provides it to the hub's service set
// (none: nothing given).
struct PartyEnvSource {
    std::function<PartyEnv()> make;
    template <class Where>
    static const PartyEnvSource& Of(const Where& where) {
        return Engine::ServiceOf<PartyEnvSource>(where);
    }
};

class Party;

// The panel's test hooks (the test tools): its buttons that end a fight, switch the damage
// numbers, open the battle log and show live unit stats, and its clock. A client built with the
// tools binds their maker; the panel makes them in its start step (none bound: none) and tells
// them when its deck lists change and when its battle is ready.
class IPartyTestHooks {
public:
    virtual ~IPartyTestHooks() = default;
    // The deck lists changed: the shown stat rows follow the in-field list.
    virtual void SetupTestBattleStatUI() = 0;
    // The battle is ready again.
    virtual void OnBattleReady() = 0;
};
// The maker of the test hooks of a panel (empty: no hooks); what it returns lives on the
// panel's object.
void BindPartyTestHooks(std::function<IPartyTestHooks*(Party& panel)> make);

class Party : public Engine::Behaviour,
              public IBattleDeckAnyInFieldUnitsListener,
              public IBattleProxyAnyJoinUnitListener,
              public IBattleProxyAnySwapUnitListener,
              public IBtlMgrAnyStateReadyListener,
              public IBtlMgrAnyStateCombatListener,
              public IBtlMgrAnyStateVictoryListener,
              public IBtlMgrAnyStateDefeatListener,
              public IBtlMgrAnyStateRestartListener,
              public IBtlMgrAnyStageBossAppearedListener,
              public IWorldHeroGrowthAnyUILevelListener,
              public IWorldMainDungeonAnyZoneListener,
              public ILevelUpButtonEvent,
              public BattleScreens::IBattlePartyPanel {
public:
    static constexpr std::int32_t MAX_FIELD_PARTY_SIZE = kMaxFieldPartySize;
    // Seconds from a swap to the glow of the panel that received the moved hero.
    static constexpr float kMemberReplaceDelay = 0.1f;

    // Authored references (relative paths from the panel's object).
    std::vector<Engine::ObjectRef> UnitCardSlots;      // objects with an IPartyCardSlot
    std::vector<Engine::ObjectRef> MemberStatePanels;  // objects with an IMemberStatePanel
    Engine::ObjectRef ShuffleLayer, DestinationUnitCardSlotSign, UnitCardSlotPrepareEffect;
    Engine::ObjectRef UnitCardSelectFrontParticleEffect, UnitCardSelectBackwardParticleEffect;
    Engine::ObjectRef SpeedButtonAnimator, bossNotiAnimator, PartyBoard, RegionEffectBoard;

    Party() = default;
    Party(const Party& other);
    ~Party() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Party>(*this); }

    // The ports; set before the panel's first frame.
    void SetEnv(PartyEnv env) { env_ = std::move(env); }
    const PartyEnv& env() const { return env_; }

    void Open(const std::string& battleName, GameEnums::PartyType partyType) override;
    const std::string& battleName() const { return battleName_; }
    std::string PartyID() const;

    void OnClickSpeedButton();
    void OnClickOpenBoutiqueInventoryButton();
    void OnClickBoutiqueBackButton();
    void SetSpeedMode(std::int32_t mode);
    void ApplyCurrentSpeed();
    void RefreshSpeedUI();

    IPartyUnitCard* GetUnitCard(WorldEntity& unit) const;
    void ReturnUnitCard(IPartyUnitCard& card);
    void UpdateUnitCardSlotsAsync(std::vector<std::int32_t> memberEids);
    void InitUnitCardSlots();
    void InitMemberCardSlots();
    void UpdatePartySlotStates();
    static std::int32_t GetInFieldUnitCount(const std::vector<std::int32_t>& fieldUnitEids) {
        return UI::Party::GetInFieldUnitCount(fieldUnitEids);
    }

    // Raised when a swap request is made in the main battle (the hero going into the field),
    // and when a bench card dropped on a field card makes a swap command.
    Engine::UIEvent<std::int32_t> SwapUnitEvent;
    Engine::UIEvent<> TrySwapEvent;

    // The card handlers (wired to each card by SetEventHandler).
    void SetEventHandler(IPartyUnitCard& card);
    void UnsetEventHandler(IPartyUnitCard& card);
    void OnUnitCardPointerDownEvent(IPartyUnitCard& card);
    void OnUnitCardPointerUpEvent(IPartyUnitCard& card);
    void OnUnitCardClickEvent(IPartyUnitCard& card);
    void OnUnitCardBeginDrag(IPartyUnitCard& card, Engine::Vector2 position);
    void OnUnitCardDrag(IPartyUnitCard& card, Engine::Vector2 position);
    void OnUnitCardEndDrag(IPartyUnitCard& card);
    void OnCombatFinished();
    // The drop slot for the dragged card (nearest slot of the other row within one slot
    // height of the card's centre), or none.
    IPartyCardSlot* GetDstUnitCardSlot(IPartyUnitCard& card);

    // State, for the screen and tests.
    bool isInCombat() const { return isInCombat_; }
    bool isContextSet() const { return contextSet_; }
    bool isRefreshing() const { return !refreshes_.empty(); }
    IPartyUnitCard* holdingUnitCard() const { return holding_; }
    const std::optional<std::vector<std::int32_t>>& uiInFieldUnitEids() const { return inField_; }
    const std::optional<std::vector<std::int32_t>>& uiOutFieldUnitEids() const { return outField_; }
    std::size_t SlotCount() const { return UnitCardSlots.size(); }
    IPartyCardSlot* Slot(std::size_t i) const;
    IMemberStatePanel* MemberPanel(std::size_t i) const;

    void Start() override;
    void Update() override;

    // Listeners.
    void OnBattleDeckAnyInFieldUnits(BattleEntity* entity, const std::vector<int32_t>& worldEids) override;
    void OnBattleProxyAnyJoinUnit(BattleEntity*, int32_t, int32_t, const GameEnums::TeamType&) override {}
    void OnBattleProxyAnySwapUnit(BattleEntity* entity, const GameEnums::TeamType& team, int32_t srcWorldUnitEid,
                                  int32_t dstWorldUnitEid) override;
    void OnBtlMgrAnyStateReady(BattleManagerEntity*) override;
    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateVictory(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateDefeat(BattleManagerEntity*) override { OnCombatFinished(); }
    void OnBtlMgrAnyStateRestart(BattleManagerEntity*) override { OnCombatFinished(); }
    void OnBtlMgrAnyStageBossAppeared(BattleManagerEntity*, int32_t) override {}
    void OnWorldHeroGrowthAnyUILevel(WorldEntity* entity, int32_t value) override;
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, int32_t zone) override;
    void OnUnitFirstLevelUp() override;

private:
    struct Refresh {
        std::vector<std::int32_t> members;
        bool started = false;
        std::size_t next = 0;  // the fill pass's next slot position
        IPartyUnitCard* pending = nullptr;  // a card made this frame, placed in the next
        std::int32_t fieldSize = 0, standbySize = 0;
    };
    struct Delayed {
        float wait;  // unscaled seconds left; < 0: the next frame
        std::function<void()> run;
    };

    bool IsOpen(std::size_t position, std::int32_t fieldSize, std::int32_t standbySize) const;
    SlotState OpenSlotState() const;
    SlotState StateFor(std::size_t position, std::int32_t fieldSize, std::int32_t standbySize) const;
    std::int32_t FieldDeckSize() const;
    std::int32_t StandbyDeckSize() const;
    void TryBind();
    void Unbind();
    // Runs the front refresh until it waits a frame or ends.
    void StepRefresh();
    void FinishRegionGrades(const std::vector<std::int32_t>& members);
    std::vector<std::int32_t> MemberList() const;
    std::int32_t MemberPanelPosition(std::int32_t worldEid) const;
    DropUnitFacts Facts(std::int32_t worldEid) const;
    bool CoverJoinAvail(std::int32_t panelPosition) const;
    void RestoreUnitCard(IPartyUnitCard& card);
    void SetHoldingUnitCard(IPartyUnitCard* card);
    void HidePrepareEffect();
    void PlayPickUpEffect(const Engine::ObjectRef& effect, IPartyUnitCard& card);
    void Play(const std::string& sound) const;
    void Toast(const std::string& textID) const;
    bool IsPaused() const;
    Engine::Vector2 CenterOf(Engine::SceneObject& object) const;
    float HeightOf(Engine::SceneObject& object) const;
    void MoveTo(Engine::SceneObject& object, Engine::Vector2 screen) const;
    std::int32_t SpeedMode() const;
    bool IsUnlocked(std::string_view unlockID) const;
    std::size_t PositionOfSlot(const IPartyCardSlot& slot) const;

    PartyEnv env_;
    std::string battleName_;
    GameEnums::PartyType partyType_ = GameEnums::PartyType::MainBattle;
    bool started_ = false;
    bool contextSet_ = false;
    BattleContext* battle_ = nullptr;
    BattleManagerContext* manager_ = nullptr;
    bool worldListening_ = false;
    bool levelUpListening_ = false;
    bool isInCombat_ = false;
    std::optional<std::vector<std::int32_t>> inField_, outField_;
    std::map<std::string, IPartyUnitCard*> cardCache_;
    std::deque<Refresh> refreshes_;
    std::vector<Delayed> delayed_;
    IPartyUnitCard* holding_ = nullptr;
    bool isDragging_ = false;
    IPartyCardSlot* srcSlot_ = nullptr;
    IPartyCardSlot* dstSlot_ = nullptr;
    std::weak_ptr<Engine::SceneObject> prepareEffect_;
    IPartyTestHooks* testHooks_ = nullptr;  // on the panel's object, or none
};

}  // namespace UI::Party
