#pragma once
// What a battle unit view reaches outside its own object: the battle's effect controller, the
// battle field (its HP-bar pool and world interface canvas), the event bus of the battle cameras,
// the audio controller, the asset service, the options, and the few battle-logic queries a view
// asks. The client fills it from the field presentation, the meta services and the battle logic;
// tests give a recording fake. What a player would miss if it were left out (effects, the world
// canvas, HP bars, sounds, the death effect) has no default: a client or a test double that
// forgets one does not compile. The defaults that stay answer right for any client (the options,
// the battle-logic queries, none for what a client may not have).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/views/ViewTypes.h"
#include "platform/engine/SceneObject.h"

class BattleEntity;
class BattleContext;
class BattleManagerContext;
class WorldContext;

namespace GameData::JsonObject {
class IGameData;
}

namespace GameEnums {
enum class DirX : std::int32_t;
enum class PartyType : std::int32_t;
}  // namespace GameEnums

namespace Meta {
class IEngineAssetService;
class IRandomService;
}

namespace Views::Battle {

class IUnitHpBar;

// One simple effect to show: the template id, the battle it shows for (its pools; the view's own
// battle name, which outlives the request), where (parent and local position), facing, scale,
// life time, layering by y and a delay before it shows.
struct SimpleEffectRequest {
    std::string effectID;
    const std::string* battleName = nullptr;
    Engine::SceneObject* parent = nullptr;
    Engine::Vector3 localPosition;
    GameEnums::DirX faceDir{};
    float scale = 1;
    float lifeTime = 5;
    bool layerByY = false;
    float delay = 0;
};

class UnitViewServices {
public:
    virtual ~UnitViewServices() = default;

    // The stored option "isShowBattleEffect" is 1 (the client's option store by default).
    virtual bool IsShowBattleEffect() const;
    virtual bool IsTestBuild() const { return false; }
    // The game-data constant of that key (from GameData()), 0 when it is absent.
    virtual float GetConstant(const std::string& key) const;
    virtual Meta::IEngineAssetService* Assets() const { return nullptr; }
    // The engine's frame delta time.
    virtual float FrameDeltaTime() const { return 0; }

    // The BattleManager context of a battle, none when it has gone.
    virtual BattleManagerContext* BattleManagerFor(const std::string& battleName) const { return nullptr; }

    // Shows a simple effect; the object shown (its popup and text below it), none when nothing
    // shows (effects off, no such template, or a delayed effect, which shows later).
    virtual Engine::SceneObject* ShowSimpleEffect(const SimpleEffectRequest& request) = 0;
    // Ends a shown simple effect before its life time (it goes back to its pool).
    virtual void FinishSimpleEffect(Engine::SceneObject& effect) = 0;
    // The battle field's world interface canvas (parent of texts and numbers).
    virtual Engine::SceneObject* WorldUICanvas() = 0;
    // An HP bar from the battle's interface pool (none when the pool has none), and its return.
    virtual IUnitHpBar* GetUnitUIFor(bool forMob, const std::string& battleName) = 0;
    virtual void ReturnUnitUI(IUnitHpBar& unitUI, const std::string& battleName) = 0;

    // A sound effect of the battle (played only while that battle is the sound region).
    virtual void PlaySFX(const std::string& battleName, const std::string& soundID) = 0;
    // An effect sound by id, whatever the sound region (looped when `loop`).
    virtual void PlayPlainSFX(const std::string& soundID, bool loop) = 0;
    // The camera focus events of the event bus.
    virtual void OnFocusOnEvent(const std::string& battleName, std::int32_t unitEid) {}
    virtual void OnFocusOffEvent(const std::string& battleName, std::int32_t unitEid) {}

    // Battle-logic queries about a unit; the defaults read the unit's components the way the
    // battle logic does.
    virtual bool IsBtlUnitCCStun(BattleEntity& unit) const;
    virtual bool IsBtlUnitCCHILLStun(BattleEntity& unit) const;
    virtual bool IsBtlUnitCCGrabbed(BattleEntity& unit) const;
    virtual bool IsBtlUnitCCBanish(BattleEntity& unit) const;
    virtual bool IsBtlUnitCCAirborne(BattleEntity& unit) const;
    virtual bool IsBtlUnitCCSleep(BattleEntity& unit) const;
    virtual bool IsBtlUnitCCFear(BattleEntity& unit) const;
    // Alive (HP at least 1) and in its combat state.
    virtual bool IsBtlUnitInCombat(BattleEntity& unit) const;
    // Some passive-effect instance of the unit (its own or its team's) carries the active-type
    // component.
    virtual bool HasActiveTypePassiveEffect(BattleEntity& unit) const;
    // The World context and the game data, for the synergy effects; none headless.
    virtual WorldContext* World() const { return nullptr; }
    virtual const GameData::JsonObject::IGameData* GameData() const { return nullptr; }
    // The buff effect ids of the synergy passive-effect instances of a world unit for the party
    // type, without repeats, in enumeration order (from World() and GameData(); none without).
    virtual std::vector<std::string> SynergyBuffEffectIDs(std::int32_t worldUnitEid, GameEnums::PartyType partyType) const;
    // The path of the death effect of a unit, empty for none.
    virtual std::string DeadEffectPathFor(BattleEntity& unit, bool isBoss, bool isAirborne) const = 0;
    // The chain materials of the view-constant service by skin view id, each falling back to its
    // classic skin's ("DADIDUZA_CLASSIC", "DOVI_CLASSIC_SUBUNIT"); empty for none.
    virtual std::string DadiduzaChainMaterialFor(const std::string& viewID) const { return {}; }
    virtual std::string DoviChainMaterialFor(const std::string& viewID) const { return {}; }
    // The Meta context's random service, whose stream of a battle name is the one the battle
    // logic rolls with: the views that draw from the battle's stream draw there. None: they draw
    // nothing.
    virtual Meta::IRandomService* BattleRandom() const { return nullptr; }
};

}  // namespace Views::Battle
