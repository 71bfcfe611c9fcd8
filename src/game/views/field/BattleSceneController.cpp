/*
 * Finishes the launch, applies the sound switches and keeps a list of pooled objects in flight. A
 * flight has two independent halves: a tween sequence moves the object, while Update counts down
 * the entry's time left and hands the object back to its pool when that runs out. Showing,
 * updating, clearing and disabling all work on the same list, and the weak handle in an entry
 * tells whether its object still exists.
 */
#include "game/views/field/BattleSceneController.h"

#include "contexts/StartContext.h"
#include "game/backend/GameServer.h"
#include "game/base/Log.h"
#include "game/views/GameObjectPools.h"
#include "game/views/sound/AudioPorts.h"
#include "platform/engine/UIControls.h"

namespace Views::Field {

IGameObjectPoolController* BattleSceneController::Pools() const {
    return env_.pools != nullptr ? env_.pools : IGameObjectPoolController::Current();
}

void BattleSceneController::OnEnable() {
    ZR::Log::Debug("SceneChange - BattleSceneController - OnEnabled");
    flying_.clear();
}

void BattleSceneController::OnDisable() {
    // The pending flying objects end here; they do not go back to their pool.
    for (const auto& entry : flying_)
        if (!entry.handle.expired() && entry.GO->parent() != nullptr) entry.GO->parent()->DestroyChild(*entry.GO);
    flying_.clear();
}

void BattleSceneController::Start() {
    if (env_.audio != nullptr) {
        if (env_.sfxOn) {
            env_.audio->ResumeGroup("SFX");
        } else {
            env_.audio->StopGroup("SFX");
        }
    }
    if (env_.bgm != nullptr) env_.bgm->SetTurnOnOff(env_.bgmOn);
    if (env_.start != nullptr && env_.start->hasStartBackendService()) {
        if (auto* server = env_.start->startBackendService().GameServer) {
            // The listeners go with the controller (feedback_), whatever outlives it.
            feedback_.Clear();
            // One handler serves both events. Clearing beforehand keeps a second Start from
            // answering the same event twice.
            auto feedback = [this](const std::string& errType) { OnNetErrorUserFeedback(errType); };
            feedback_.Add(server->OnL1ErrorUserFeedback, feedback);
            feedback_.Add(server->OnL2ErrorUserFeedback, feedback);
        }
    }
}

// Just EnterPlay is raised; a scene loaded in another launch state, or with none set, changes
// nothing.
void BattleSceneController::OnSceneLoaded() {
    ZR::Log::Debug("SceneChange - BattleSceneController - OnSceneLoaded");
    if (env_.start != nullptr && env_.start->hasStartLaunchState() &&
        env_.start->startLaunchState().Value == ::Start::LaunchState::EnterPlay)
        env_.start->ReplaceStartLaunchState(::Start::LaunchState::Play);
}

void BattleSceneController::OnNetErrorUserFeedback(const std::string&) {
    if (env_.ui != nullptr) {
        env_.ui->RebootGame();
    } else if (env_.quit) {
        env_.quit();
    }
}

void BattleSceneController::ShowFlyingValuFrom(Engine::SceneObject& target, const std::string& prefabPath, Engine::Vector3 startPos,
                                               float appearTime, float moveTime) {
    IGameObjectPoolController* pools = Pools();
    Engine::ObjectPool* pool = pools != nullptr ? pools->GetPool(std::string(kFlyingPoolBattle), IGameObjectPoolController::Pool::UI) : nullptr;
    if (pool == nullptr) return;
    Engine::SceneObject* go = pool->Get(prefabPath);
    if (go == nullptr) return;
    go->SetParent(target, true);
    go->SetPosition(startPos);
    // The sequence may still run after the object is gone, so both accessors test the weak handle
    // before using the raw pointer: a read then gives a zero vector and a write does nothing.
    auto owner = go->Weak();
    auto get = [go, owner] { return owner.expired() ? Engine::Vector3{} : go->position(); };
    auto set = [go, owner](Engine::Vector3 p) {
        if (!owner.expired()) go->SetPosition(p);
    };
    // The start point is read when the sequence calls the outer function, not while the steps are
    // queued, so the move step can begin where the appear step left the object.
    auto lerp = [get, set](Engine::Vector3 to) {
        return [get, set, to]() -> Engine::TweenSequence::Apply {
            const Engine::Vector3 from = get();
            return [set, from, to](float e) {
                set({Engine::Lerp(from.x, to.x, e), Engine::Lerp(from.y, to.y, e), Engine::Lerp(from.z, to.z, e)});
            };
        };
    };
    Engine::TweenRunner& runner = env_.tweens != nullptr ? *env_.tweens : Engine::TweenRunner::Default();
    auto seq = runner.Sequence("flying valuable");
    // The optional first step lifts the object by its own height: from y 10 with height 4 it rises
    // to 14. Without a rect transform the height is 0. Flying gold passes an appear time of 0 and
    // skips the step.
    if (appearTime > 0.0f) {
        const auto* rect = go->GetComponent<Engine::RectTransform>();
        const float height = rect != nullptr ? rect->height() : 0.0f;
        seq->Append(appearTime, lerp({startPos.x, startPos.y + height, startPos.z}));
    }
    // The target's position is taken now, so a target that moves during the flight is not
    // followed.
    seq->Append(moveTime, lerp(target.position()));
    // With an appear time of 0.2 and a move time of 0.5 the entry gets 0.71, a little more than
    // the two steps together.
    flying_.push_back({prefabPath, go, owner, appearTime + moveTime + 0.01f, seq});
}

void BattleSceneController::ShowFlyingGoldFromBattle(Engine::Vector3 startPos, float moveTime) {
    if (env_.goldBoard == nullptr) return;
    ShowFlyingValuFrom(*env_.goldBoard, std::string(kFlyingGoldPath), startPos, 0.0f, moveTime);
}

void BattleSceneController::ReturnFlying(const GameObjTimed& entry) {
    // An early return stops the move: the pooled object stays where its pool puts it.
    if (entry.move) entry.move->Kill(false);
    // The raw pointer may dangle once the object was destroyed elsewhere, so the handle decides
    // whether it may be used.
    if (entry.handle.expired()) return;
    IGameObjectPoolController* pools = Pools();
    Engine::ObjectPool* pool = pools != nullptr ? pools->GetPool(std::string(kFlyingPoolBattle), IGameObjectPoolController::Pool::UI) : nullptr;
    if (pool != nullptr) pool->Return(entry.IDForCache, *entry.GO);
}

void BattleSceneController::ClearFlyingGolds() {
    // Walking backwards makes erasing harmless: only entries already visited shift down. With gold
    // at 0 and 2, entry 2 goes first and index 0 still names the other.
    for (std::size_t k = flying_.size(); k-- > 0;) {
        if (flying_[k].IDForCache != kFlyingGoldPath) continue;
        const GameObjTimed entry = flying_[k];
        flying_.erase(flying_.begin() + static_cast<std::ptrdiff_t>(k));
        ReturnFlying(entry);
    }
}

void BattleSceneController::Update(float scaledDeltaTime) {
    for (std::size_t k = flying_.size(); k-- > 0;) {
        GameObjTimed& entry = flying_[k];
        if (entry.TimeLeft > 0.0f) entry.TimeLeft -= scaledDeltaTime;
        if (entry.TimeLeft > 0.0f) continue;
        // Erasing invalidates the reference into the vector, so the return works on a copy. A time
        // left of 0.02 and a frame of 0.05 give -0.03, and the object goes back in that same
        // frame.
        const GameObjTimed done = entry;
        flying_.erase(flying_.begin() + static_cast<std::ptrdiff_t>(k));
        ReturnFlying(done);
    }
}

}  // namespace Views::Field
