#pragma once
// The relic set popup "Concert/ConcertPopup" of the concert hall, for one region and relic part:
// the relic displayed there now (its slot), the stored relics that fit (a grid, best first), the
// chosen one (its slot, with its sound), and the buttons that display the chosen relic there
// ("gallery/displayRelicV2") or take the displayed one down ("gallery/undisplayRelicV2"). Every
// change is reported by RelicMountedEvent (the region, the part, the guid displayed there now,
// empty after a take-down); the popup closes on the reply.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/gamedata/RecordEnums.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SoundManager.h"

class WorldEntity;
namespace World {
class WorldFacade;
}
namespace UI::Icons {
class Icon;
}

namespace UI::Gear {

// ---- the stored relics that fit ----

struct FittingColdRelic {
    std::string crID;
    std::int32_t grade = 0;          // the relic's grade name value (higher is better)
    std::int32_t wisemanIndex = 0;   // the index of its wiseman row, 0 when it has none
};
// Higher grade first; on equal grades the smaller wiseman index first; ties keep their order.
std::vector<std::string> SortFittingColdRelics(std::vector<FittingColdRelic> relics);
// The held stored relics (count at least 1) whose relic is of the region and part, sorted.
std::vector<std::string> FittingColdRelics(World::WorldFacade& world, GameEnums::Region region, GameEnums::RelicPart part);
// The text id of a relic part ("ITEM_MUSIC_PART_FIRST" ...); none for another value.
const char* RelicPartTextID(GameEnums::RelicPart part);
// Pushes the relic detail popup over the open modals for a relic id; its sell button hidden
// when `hideSell`. The popup, or none.
class RelicDetailInfoPopup;
RelicDetailInfoPopup* OpenRelicDetail(Engine::ServiceSet* at, const std::string& relicID, bool hideSell);

namespace SetRelicPopupComponent {

// A slot's description: the relic's name in its grade's colour, its part and its effect lines,
// or the empty-slot panel.
class RelicDescBoard : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicDescBoard>(*this); }
    Engine::ObjectRef RelicNameText;
    std::vector<Engine::ObjectRef> EffectDescTexts;
    Engine::ObjectRef MountedRelicDescPanel, EmptySlotDescPanel, RelicPartText;

    void SetRelicPart(GameEnums::RelicPart part);
    // Keeps the id (empty for none) and refreshes the name, both panels and the effect lines.
    void SetRelic(const std::string& relicID);
    const std::string& RelicID() const { return _relicID; }

private:
    std::string _relicID;
};

// The displayed relic's slot: an icon taken from the icon pool under RelicIcon and its board.
class RelicSlot : public Engine::Behaviour {
public:
    RelicSlot() = default;
    RelicSlot(const RelicSlot& o) : Engine::Behaviour(o), RelicIcon(o.RelicIcon), RelicDescBoard(o.RelicDescBoard) {}
    ~RelicSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicSlot>(*this); }
    Engine::ObjectRef RelicIcon, RelicDescBoard;

    void SetRelicPart(GameEnums::RelicPart part);
    // Keeps the guid (empty for none), then refreshes the icon and the board.
    void SetRelic(const std::string& relicGuid);
    void UpdateRelicIcon();
    void UpdateRelicDescBoard();
    // Opens the relic detail popup of the shown relic.
    void OnRelicIconHoldEvent();
    const std::string& RelicGuid() const { return _relicGuid; }
    Icons::Icon* Icon() const { return _icon; }
    SetRelicPopupComponent::RelicDescBoard* Board() const;

private:
    std::string RelicIDOfGuid() const;
    void ReturnIcon();
    std::string _relicGuid;
    Icons::Icon* _icon = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The chosen stored relic's slot: a stored-relic icon (count 1) under ColdRelicIcon and its board.
class ColdRelicSlot : public Engine::Behaviour {
public:
    ColdRelicSlot() = default;
    ColdRelicSlot(const ColdRelicSlot& o) : Engine::Behaviour(o), ColdRelicIcon(o.ColdRelicIcon), RelicDescBoard(o.RelicDescBoard) {}
    ~ColdRelicSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ColdRelicSlot>(*this); }
    Engine::ObjectRef ColdRelicIcon, RelicDescBoard;

    void SetRelicPart(GameEnums::RelicPart part);
    // Keeps the stored-relic id (empty for none), then refreshes the icon and the board.
    void SetColdRelic(const std::string& coldRelicID);
    void UpdateColdRelicIcon();
    void UpdateRelicDescBoard();
    void OnRelicIconHoldEvent();
    const std::string& ColdRelicID() const { return _coldRelicID; }
    Icons::Icon* Icon() const { return _icon; }
    SetRelicPopupComponent::RelicDescBoard* Board() const;

    // A tap on the icon (the popup clears its choice).
    Engine::UIEvent<> IconClicked;

private:
    void ReturnIcon();
    std::string _coldRelicID;
    Icons::Icon* _icon = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace SetRelicPopupComponent

class RelicMountedEventType : public Engine::UIEvent<GameEnums::Region, GameEnums::RelicPart, const std::string&> {};

class SetRelicPopup : public UI::ModalUI {
public:
    static constexpr const char* kTemplate = "Concert/ConcertPopup";
    // The length of the chosen icon's "Equip" animation, after which its sound plays.
    static constexpr float kEquipSeconds = 0.5f;

    SetRelicPopup() = default;
    SetRelicPopup(const SetRelicPopup& o);
    ~SetRelicPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SetRelicPopup>(*this); }

    Engine::ObjectRef OldRelicSlot, ArrowObject, NewColdRelicSlot, ColdRelicIconGrid, MountButton, PurgeButton, EmptyAlarmPanel,
        BeforeReadyToEquipAnimation, AfterReadyToEquipAnimation, CloseButton;
    RelicMountedEventType RelicMountedEvent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAndroidBackButton() override { CloseModal(); }

    void Init(GameEnums::Region region, GameEnums::RelicPart part);
    // Selects the grid entry at the index.
    void IconClickEventHandler(std::int32_t index);
    // Selects an id, or deselects when it is the one chosen already.
    void SetSelectedColdRelicID(const std::string& id);
    void OnClickMountButton();
    void OnClickPurgeButton();
    void OnRelicIconHoldEvent(std::int32_t index);
    void OnClickSelectedRelicIconEvent();

    const std::string& SelectedColdRelicID() const { return _selectedColdRelicID; }
    const std::vector<std::string>& SelectedColdRelicIDs() const { return _selectedColdRelicIDs; }
    const std::string& RelicGuid() const { return _relicGuid; }
    GameEnums::Region Region() const { return _region; }
    GameEnums::RelicPart Part() const { return _part; }
    // The sound of the chosen relic now playing (empty when none).
    const std::string& PlayingSfxID() const { return playingSfx_; }
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() != nullptr ? r.Resolve(*gameObject()) : nullptr; }

private:
    void UpdateObjects();
    void StopRelicSound();
    void OnEquipFinished();
    void RestoreMusic();
    // The displayed relic as the server sent it, from its entity (to give it back on a refusal).
    static std::optional<ZR::Res::Relic> RecordOf(const WorldEntity& relicE);

    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    GameEnums::RelicPart _part = GameEnums::RelicPart::RA;
    std::string _relicGuid;
    std::string _selectedColdRelicID;
    std::vector<std::string> _selectedColdRelicIDs;
    std::string _lastUsedSetRelicSfxID, playingSfx_;
    std::optional<float> equipLeft_;
    // The relic sound's play, watched once per frame until it ends.
    std::optional<Engine::PlayHandle> sfxHandle_;
    bool watchingSfx_ = false;
    std::optional<float> musicVolume_;
    bool wired_ = false, sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
