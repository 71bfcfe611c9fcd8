#pragma once
// The party management screen: the full-screen menu in which the player edits one party of any
// party type. It never writes the real party directly: on opening it copies the party's members
// into the party's editing copy (the party id followed by "_M"), edits that copy live in the
// World (so unit stats, power and region effects follow every change) and sends the edited
// list only on save or enter, as a SetMember command on a new Input entity.
//
// Member positions 0 to 5 are the field, 6 onward the bench; slot i of `MemberUnitCardSlots`
// shows position i. Member cards are dragged between slots (moving or swapping members),
// tapped (add, remove, replace a unit of the same family) and held (unit detail).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UISfxHelpers.h"
#include "game/ui/party/PartyCards.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

class Contexts;
namespace GameData::JsonObject {
class IGameData;
class SynergyEffect;
}  // namespace GameData::JsonObject
namespace UI::CardSlots {
class UnitCardSlotGrid;
enum class SortType : std::int32_t;
enum class SortOrderType : std::int32_t;
}  // namespace UI::CardSlots
namespace World {
class WorldFacade;
class UnitHelperService;
class IWorldInstService;
}  // namespace World

namespace UI::Party {

class ManagePartyUnitCardSlot;
class ManagePartySavePopup;

// Where the screen reaches the rest of the client; a port left empty does nothing.
struct ManagePartyEnv {
    Contexts* contexts = nullptr;           // required
    World::WorldFacade* world = nullptr;    // required: parties, units, unlocks
    World::IWorldInstService* worldInst = nullptr;  // required: the parties' member lists
    World::UnitHelperService* unitHelper = nullptr; // stats, power, the player's units
    std::function<void(const std::string& soundID)> playSound;
    // A toast of a text: the text id given is shown through the text service.
    std::function<void(const std::string& textID)> toast;
    // A message popup with one OK button showing the text of the id.
    std::function<void(const std::string& textID)> messagePopup;
    // Pushes a modal template of the interface package; the popup's root object, or none.
    std::function<Engine::SceneObject*(const std::string& templatePath)> pushModal;
    // Closes the screen; none: its menu closes through the hub (CloseMenu).
    std::function<void()> closeMenu;
    std::function<void(const std::string& openerID)> openLoadingWindow, closeLoadingWindow;
    // Restarts the idle battle for a party change.
    std::function<void()> restartIdleBattle;
    // Makes a member card for a World unit under `parent`, from "UnitCard/UnitCard".
    std::function<IPartyUnitCard*(Engine::SceneObject& parent, WorldEntity& unit)> createCard;
    // Makes a synergy activation effect ("Common/Synergy_FX") under `parent`, inactive.
    std::function<Engine::SceneObject*(Engine::SceneObject& parent)> createSynergyEffect;
    // Opens the unit detail of a unit (party id, unit id, navigation list, hide navigation);
    // `onClose` runs when its close button is clicked.
    std::function<void(const std::string& partyID, std::int32_t unitEid, const std::vector<std::int32_t>& navigation,
                       bool hideNavigation, std::function<void()> onClose)>
        openUnitDetail;
    // The hold animation near a point, calling back when it finishes unless stopped first.
    std::function<void(Engine::Vector2 position, std::function<void()> done)> playHoldEffect;
    std::function<void()> stopHoldEffect;
    // The hub's toast of what an unlock id needs (a locked member slot's lock panel).
    std::function<void(const std::string& unlockID)> openRequireUnlockToast;
    // Whether an incident party's play count has reached its maximum.
    std::function<bool(const std::string& partyID)> incidentTicketShortage;
    Engine::Vector2 screenSize{1280, 720};
};

// Where screens made from templates take their ports: a screen not yet set up is set up with
// the source's ports when it is opened. The interface assembly provides it to the hub's service
// set (none: nothing given).
struct ManagePartyEnvSource {
    std::function<ManagePartyEnv()> make;
    template <class Where>
    static const ManagePartyEnvSource& Of(const Where& where) {
        return Engine::ServiceOf<ManagePartyEnvSource>(where);
    }
};

class ManageParty : public UI::MenuUI,
                    public IWorldHeroGrowthAnyUILevelListener,
                    public IWorldMainDungeonAnyZoneListener,
                    public BattleScreens::IManagePartyScreen {
public:
    struct ButtonFlag {
        static constexpr std::int32_t REVERT = 1, ENTER = 2, SAVE = 4;
    };
    static constexpr const char* MANAGE_PARTY_SAME_UNIT_CHANGE_PREFAB_PATH = "Party/ManagePartySameUnitChange";
    static constexpr const char* MANAGE_PARTY_SAME_UNIT_CHANGE_NOTICE_TEXT_ID = "NOTICE_FAMILY_ALREADY_IN_PARTY";

    // Authored references.
    std::vector<Engine::ObjectRef> MemberUnitCardSlots;  // objects with a ManagePartyUnitCardSlot
    Engine::ObjectRef TitleText, PartyPowerText, UnitCardSlotPrepareEffect, CardDragArea;
    Engine::ObjectRef UnitCardSelectFrontParticleEffect, UnitCardSelectBackwardParticleEffect;
    Engine::ObjectRef RevertButton, SaveButton, EnterButtonPanel, EnterButton;
    Engine::ObjectRef CloseButton, BackButton, AboutOutFieldDeckEffectButton, UnitCardFocusAnimator;
    // The candidate grid (a UI::CardSlots::UnitCardSlotGrid), the scroll view around it, and the
    // list controls whose events the screen follows: the region filter panel and the sort menu.
    Engine::ObjectRef UnitCardSlotGrid, ScrollRect, RegionFilter, SortMenu, PowerToggle;

    ManageParty() = default;
    ManageParty(const ManageParty& other);
    ~ManageParty() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ManageParty>(*this); }

    // The ports, then the creation step (slots emptied, drop targets and buttons wired, World
    // listeners, slot locks).
    void Setup(ManagePartyEnv env);
    void Open(const std::string& partyID) override;
    void ShowButton(std::int32_t buttonFlag) override;
    // Raised one frame after Enter; the screen closes afterwards only if IsBattleEnterable().
    Engine::UIEvent<> EnterBattleEvent;
    std::function<bool()> IsBattleEnterable = [] { return true; };
    Engine::UIEvent<>& OnEnterBattle() override { return EnterBattleEvent; }
    void SetIsBattleEnterable(std::function<bool()> test) override { IsBattleEnterable = std::move(test); }

    // The member list.
    void SetPartyUnitGuids(const std::vector<std::string>& guids);
    void AddPartyUnit(const std::string& guid);
    void RemovePartyUnit(const std::string& guid);
    void ReplacePartyUnit(const std::string& oldGuid, const std::string& newGuid);
    std::int32_t GetNextEmptySlotIndex() const;
    std::vector<std::int32_t> GetPartyUnitEids() const;
    bool IsPartyEmpty() const;
    bool IsPartyChanged() const;
    const std::vector<std::string>& partyUnitGuids() const { return guids_; }
    const std::vector<std::string>& oldPartyUnitGuids() const { return oldGuids_; }
    const std::string& managePartyID() const { return managePartyID_; }
    bool IsPositionUnlocked(std::size_t position) const;

    // Nightmare: the banned family, from the nightmare group of the next stage.
    std::string GetBannedFamilyInNightmare() const;
    bool IsBannedUnitExistsInNightmareParty() const;
    // Normal (0) or Dark (1).
    std::int32_t EnterButtonState() const { return enterDark_ ? 1 : 0; }

    // Buttons.
    void OnClickRevertButton();
    void OnClickSaveButton();
    void OnClickEnterButton();
    void OnClickBackButton();
    void OnClickCloseButton();
    void OnClickAboutOutFieldDeckEffectButton();
    // The confirm sound of the screen's authored controls, and the same for a message popup's OK.
    static void PlayConfirmPartyManageButtonSfx() { UI::PlayConfirmPartyManageButtonSfx(); }
    static void SetMessagePopupButtonSfx(Engine::SceneObject& popup) { UI::SetMessagePopupButtonSfx(popup); }

    // Cards.
    IPartyUnitCard* GetUnitCard(WorldEntity& unit);
    void ReturnUnitCard(IPartyUnitCard& card);
    std::vector<IPartyUnitCard*> GetMemberUnitCards() const;
    // A candidate card of the unit grid: its click, hold and pointer-up go to the screen; its
    // drag only stops the hold effect.
    void AddGridCard(IPartyUnitCard& card);
    void OnUnitCardPointerDownEvent(IPartyUnitCard& card);
    void OnUnitCardBeginDrag(IPartyUnitCard& card, Engine::Vector2 position);
    void OnUnitCardDrag(IPartyUnitCard& card, Engine::Vector2 position);
    void OnUnitCardEndDrag(IPartyUnitCard& card);
    void OnUnitCardPointerUpEvent(IPartyUnitCard& card);
    void OnUnitCardClickEvent(IPartyUnitCard& card);
    void OnUnitCardHoldEvent(IPartyUnitCard& card, Engine::Vector2 position);
    // The drop targets' reports (a rect overlap of the dragged card with a slot's area).
    void OnUnitCardSlotPreparedEvent(ManagePartyUnitCardSlot& slot);
    void OnUnitCardSlotIdleEvent(ManagePartyUnitCardSlot& slot);
    std::string GetFullPartyAlarmMessageText() const;

    // Member slot i: the slot at its path below the menu, or, while a tutorial has lifted it
    // elsewhere in the interface (above its dimming layer), the slot last found there.
    ManagePartyUnitCardSlot* MemberSlot(std::size_t i) const;

    // The candidate grid and its list controls.
    UI::CardSlots::UnitCardSlotGrid* GetUnitCardGrid() const;
    // All the player's units for NULL_VAL, otherwise those of the region; the scroll goes back
    // to the top.
    void ApplyRegionFilter(GameEnums::Region region);
    void OnRegionChangedEvent(GameEnums::Region region);
    void OnSortTypeChangedEvent(UI::CardSlots::SortType sortType);
    void OnSortOrderTypeChangedEvent(UI::CardSlots::SortOrderType sortOrderType);
    void OnClickSetActivePowerToggle(bool value);
    // Scrolls the grid to a unit and plays the focus effect over its cell.
    void FocusUnitCard(std::int32_t eid);
    // The candidate grid's unit ids in its order (the unit detail's navigation from a grid
    // card); set directly only where a screen has no grid.
    std::vector<std::int32_t> gridUnitEids;
    std::vector<std::int32_t> GridUnitEids() const;
    IPartyUnitCard* holdingUnitCard() const { return holding_; }

    void Update() override;
    // The back key closes like the close button.
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    void OnWorldHeroGrowthAnyUILevel(WorldEntity*, int32_t) override { InitUnitCardSlot(); }
    void OnWorldMainDungeonAnyZone(WorldEntity*, int32_t) override { InitUnitCardSlot(); }

private:
    void InitUnitCardSlot();
    void WireGrid();
    void OnSetPartyUnitGuids();
    void UpdateUnitCardSlots();
    void UpdateEnterButton();
    void ShowPower();
    void RestartIdleBattle();
    void CreateSetMember();
    void Close();
    void WireCard(IPartyUnitCard& card);
    std::vector<const GameData::JsonObject::SynergyEffect*> ActiveSynergies(const std::vector<std::string>& guids) const;
    Engine::SceneObject* GetActivatedSynergyEffect();
    WorldEntity* UnitByGuid(const std::string& guid) const;
    WorldEntity* UnitByEid(std::int32_t eid) const;
    std::string FamilyOf(const WorldEntity* unit) const;
    void Play(const std::string& id) const;
    void Toast(const std::string& id) const;
    void SetHoldingUnitCard(IPartyUnitCard* card);
    void HidePrepareEffect();
    Engine::SceneObject* PrepareEffect() const;
    bool IsMember(const std::string& guid) const;
    const GameData::JsonObject::IGameData* GameData() const;

    ManagePartyEnv env_;
    bool setUp_ = false;
    std::string originalPartyID_, managePartyID_;
    std::vector<std::string> oldGuids_, guids_;
    std::vector<const GameData::JsonObject::SynergyEffect*> synergyEffects_;
    std::map<std::string, std::vector<IPartyUnitCard*>> cardCache_;
    std::vector<Engine::SceneObject*> synergyPool_;
    std::vector<std::pair<Engine::SceneObject*, float>> activeSynergyEffects_;
    bool updatePartyPower_ = false;
    bool enterDark_ = false;
    // The pick-up effects wait one frame after the pick-up, then start at the held card.
    void PlayPickUpEffects();
    int pickUpFrames_ = -1;
    std::weak_ptr<Engine::SceneObject> pickUpCard_;
    int enterFrames_ = -1;  // frames until the enter event; -1: none pending
    IPartyUnitCard* holding_ = nullptr;
    ManagePartyUnitCardSlot* srcSlot_ = nullptr;
    ManagePartyUnitCardSlot* dstSlot_ = nullptr;
    bool worldListening_ = false;
    std::weak_ptr<Engine::SceneObject> prepareEffect_, focusEffect_;
    // The grid keeps these lists by reference while it shows them.
    std::vector<std::int32_t> joinedEids_, bannedEids_;
    bool gridWired_ = false;
    // The member slots as last found at their paths, with their objects' liveness.
    mutable std::vector<std::pair<ManagePartyUnitCardSlot*, std::weak_ptr<Engine::SceneObject>>> foundSlots_;
};

// A member slot: the card in it, the marks, its drop target.
class ManagePartyUnitCardSlot : public Engine::Behaviour, public IWorldConfNewAddedListener {
public:
    Engine::ObjectRef Slot, DropHandler, JoinMark, NewTag, LockPanel, BannedMark;
    bool IsInFieldSlot = false;

    ManagePartyUnitCardSlot() = default;
    ManagePartyUnitCardSlot(const ManagePartyUnitCardSlot& other);
    ~ManagePartyUnitCardSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ManagePartyUnitCardSlot>(*this); }

    IPartyUnitCard* GetUnitCard() const { return card_; }
    IPartyUnitCard* ReplaceUnitCard(IPartyUnitCard* card, const std::string& partyID);
    void OnWorldConfNewAdded(WorldEntity* entity, bool value) override;
    bool IsLocked() const;
    // The unlock toast of a locked slot (its lock panel's button); none: nothing.
    std::function<void(const std::string& unlockID)> openRequireUnlockToast;
    void OnClickLock();
    // The unit entities that the slot listens to for their new-added flag are found here.
    Contexts* contexts = nullptr;

private:
    void StopListening();
    IPartyUnitCard* card_ = nullptr;
    std::int32_t listeningEid_ = -1;
};

// The drop target of a member slot: it reports when the dragged card starts and stops
// overlapping the slot's rect.
class ManagePartyDropHandler : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ManagePartyDropHandler>(*this); }
    Engine::UIEvent<> PreparedEvent, IdleEvent;
    void ResetPreparedEvent() { PreparedEvent.RemoveAllListeners(); }
    void ResetIdleEvent() { IdleEvent.RemoveAllListeners(); }
    // Tells the handler whether the dragged card overlaps its object now; raises the event of
    // a change.
    void SetContact(bool overlapping);
    bool inContact() const { return contact_; }

private:
    bool contact_ = false;
};

// The save popup of a changed party: "exit" and "save and exit".
class ManagePartySavePopup : public UI::ModalUI {
public:
    Engine::ObjectRef ExitButton, SaveNExitButton, CloseButton;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ManagePartySavePopup>(*this); }
    Engine::UIEvent<> ExitEvent, SaveNExitEvent;
    void Start() override;
    void OnClickExitButton() { ExitEvent.Invoke(); }
    void OnClickSaveNExitButton() { SaveNExitEvent.Invoke(); }
    void OnAndroidBackButton() override { Close(); }
    // Closes the popup; none: through the hub (CloseModal).
    std::function<void()> close;
    void Close() {
        if (close) close();
        else CloseModal();
    }
};

// The popup that offers to replace a member by a unit of the same family.
class ManagePartySameUnitChange : public UI::ModalUI {
public:
    Engine::ObjectRef OldMemberUnitCard, NewMemberUnitCard, ConfirmButton, CloseButton;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ManagePartySameUnitChange>(*this); }
    void Start() override;
    void Initialize(WorldEntity& oldMember, WorldEntity& newUnit,
                    std::function<void(const std::string& oldGuid, const std::string& newGuid)> onConfirm);
    void OnClickConfirmButton();
    void OnClickCloseButton();
    const std::string& oldGuid() const { return oldGuid_; }
    const std::string& newGuid() const { return newGuid_; }
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    // Closes the popup; none: through the hub (CloseModal).
    std::function<void()> close;
    void Close() {
        if (close) close();
        else CloseModal();
    }

private:
    std::function<void(const std::string&, const std::string&)> onConfirm_;
    std::string oldGuid_, newGuid_;
};

// The popup that explains the bench's effects.
class AboutOutFieldDeckEffectPopup : public UI::ModalUI {
public:
    Engine::ObjectRef BaseEffectText, BonusEffectText, CloseButton;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutOutFieldDeckEffectPopup>(*this); }
    void SetBaseEffectText(const std::string& text);
    void SetBonusEffectText(const std::string& text);
    void OnAndroidBackButton() override { CloseModal(); }
};

}  // namespace UI::Party
