// The unit detail screen's growth feedback (the level-up effect, the power change, the floating
// stat changes and the skill icon effects after the banners), its grade tooltip, and the small
// widgets it gives its unit: the rarity stars, the crystal pick, the synergy rows and the holders
// of the header and of the navigation previews.
#include "game/ui/unit/UnitDetailInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/GameDataQueries.h"
#include "game/meta/MetaContextAssets.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/unit/UnitSmallWidgets.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Effects.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

namespace {

// The lookups below use these as keys: CurrentStats fills a map entry under exactly these five
// names, and PlayStatChangedEffect reads them back with at(), so a name added here needs an entry
// there too.
constexpr const char* kSkillLevelUpEffect = "Effects/FX_UnitDetailSkillLevelup";
// The five stats the floating changes follow, in the order they show.
constexpr const char* kFeedbackStats[] = {"HP", "AD", "AP", "AP_DEF", "AD_DEF"};

// Without a text service the ID itself is returned, so a label shows the raw ID instead of staying
// blank.
std::string FeedbackText(const Engine::SceneObject* at, const std::string& textID) {
    Meta::TextService* texts = UI::TextEnv::Of(at).text;
    return texts != nullptr ? texts->Get(textID) : textID;
}

void FeedbackPlain(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// Clears triggers that an earlier play may have left pending, so that the one set next is the only
// one of the list the animator sees.
void FeedbackResetTriggers(Engine::ParamAnimator& animator, std::initializer_list<const char*> triggers) {
    for (const char* t : triggers) animator.ResetTrigger(t);
}

// Clamping to 0..1 before scaling keeps a channel within two hex digits, so the eight digits and
// the terminator fill the nine chars exactly. A channel of 0.5 becomes 127.5, rounds to 128 and
// prints as "80".
std::string FeedbackHexRGBA(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char out[9];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return out;
}

std::string FeedbackFormatted(std::int64_t value) {
    return Utilities::ZRInteger::FormattedStr(value, Utilities::ZRInteger::FormatType::Default);
}

// Null for a missing entity as well as for one without a game data record, so callers need one
// check for both.
const GameData::JsonObject::Unit* FeedbackRecord(WorldEntity* e) {
    return e != nullptr && e->hasWorldGDUnit() ? e->worldGDUnit().GDUnit : nullptr;
}

// An effect whose clip tells its end by its "OnFinish" event relays it to its finished
// listener, and plays again from its first state. False for an effect without the listener.
bool PlayToReportedEnd(Engine::SceneObject& object) {
    // A false result is the caller's signal to time the effect with its own seconds.
    if (object.GetComponent<UI::AnimationFinishedEventListener>() == nullptr) return false;
    if (auto* animator = object.GetComponent<Engine::ControllerAnimator>()) {
        // Assigning replaces the handler of an earlier play, so replaying does not stack relays.
        // The weak reference lets an event that comes after the object is gone do nothing.
        animator->onEvent = [relay = object.Weak()](const std::string&, const Engine::AnimationEvent& e) {
            if (e.function != "OnFinish") return;
            if (auto o = relay.lock())
                if (auto* l = o->GetComponent<UI::AnimationFinishedEventListener>()) l->OnFinish();
        };
        // A controller that names no default state starts from the first one in its list. Starting
        // at time 0 replays a clip that is already in that state.
        if (const auto& c = animator->controller(); c != nullptr && !c->states.empty())
            animator->Play(c->defaultState.empty() ? c->states.front().name : c->defaultState, 0.0f);
    }
    return true;
}

}  // namespace

// ---- level-up effect ----

void UnitDetailInfo::PlayLevelUpEffect() {
    // The cost is looked up for the level just left, which picks the effect: reaching level 11
    // reads CostOf(10), and an essence cost above zero there selects the second effect, otherwise
    // the first.
    const std::size_t index = CostOf(_newLevel - 1).essence > 0 ? 1 : 0;
    if (index < LevelUpEffects.size())
        if (Engine::SceneObject* o = Obj(LevelUpEffects[index])) {
            // Played again from its start when it still shows.
            o->SetActive(false);
            // Switching off and on again is what restarts it; activating an object that is already
            // active would change nothing.
            o->SetActive(true);
            // Its particle system, when it has one, starts over: stopped when still playing, then
            // played.
            if (auto* particles = o->GetComponent<Engine::ParticleEffect>()) {
                if (particles->isPlaying()) particles->Stop();
                particles->Play();
            }
            // An effect whose clip reports its end hides then; the authored seconds time the others.
            if (PlayToReportedEnd(*o)) {
                auto* listener = o->GetComponent<UI::AnimationFinishedEventListener>();
                // The effect object is used again for later level-ups, so the listener of the
                // previous play is dropped before a new one is added.
                listener->AnimationFinisehdEvent.RemoveAllListeners();
                listener->AnimationFinisehdEvent.AddListener([relay = o->Weak()] {
                    if (auto shown = relay.lock()) shown->SetActive(false);
                });
                // Zero turns the countdown in UpdateGrowthFeedback off, since a time left over
                // from an earlier timed effect would otherwise hide this one before its clip ends.
                levelUpEffectLeft_ = 0;
                PlaySound("UI_CHARACTER_LEVEL_UP");
                return;
            }
        }
    // Reached when the effect is missing or has no finished listener. UpdateGrowthFeedback counts
    // the seconds down and then calls StopLevelUpEffect.
    levelUpEffectLeft_ = LevelUpEffectSeconds;
    PlaySound("UI_CHARACTER_LEVEL_UP");
}

// Hides both kinds of level-up effect without asking which one played, and clears the countdown so
// that it does not fire again.
void UnitDetailInfo::StopLevelUpEffect() {
    for (const auto& ref : LevelUpEffects) Show(ref, false);
    levelUpEffectLeft_ = 0;
}

// ---- skill icon effects ----

void UnitDetailInfo::PlaySkillEffectAt(Engine::SceneObject& parent) {
    // The effect comes from the shared pool and must go back through ReturnSkillEffect. Until then
    // its entry in _levelUpEffects is how the screen finds it again.
    UI::Asset::ObjectFromSPA* fx = UI::Asset::SPAPool::GetUI(kSkillLevelUpEffect, &parent);
    if (fx == nullptr || fx->gameObject() == nullptr) return;
    fx->gameObject()->SetActive(true);
    LevelUpEffect played{fx, SkillLevelUpEffectSeconds};
    // An effect whose clip reports its end goes back to the pool then; the authored seconds time
    // the others.
    if (PlayToReportedEnd(*fx->gameObject())) {
        // The handle is stored with the entry because the pooled object outlives this use:
        // ReturnSkillEffect needs it to take off exactly this listener.
        played.reportsEnd = true;
        played.listener =
            fx->gameObject()->GetComponent<UI::AnimationFinishedEventListener>()->AnimationFinisehdEvent.AddListener(
                [this, alive = std::weak_ptr<int>(growthLife_), fx] {
                    // The callback holds a bare pointer to the screen, so the life token is
                    // checked first; a clip may end after the screen is gone.
                    if (!alive.expired()) EndSkillEffect(fx);
                });
    }
    _levelUpEffects.push_back(played);
}

// Ends one effect when its clip reports it. An effect no longer in the list was already returned,
// so a late report is ignored and nothing goes back to the pool twice.
void UnitDetailInfo::EndSkillEffect(UI::Asset::ObjectFromSPA* effect) {
    const auto it = std::find_if(_levelUpEffects.begin(), _levelUpEffects.end(),
                                 [effect](const LevelUpEffect& e) { return e.effect == effect; });
    if (it == _levelUpEffects.end()) return;
    // Copied before the erase, which destroys the entry the iterator points to.
    const LevelUpEffect played = *it;
    _levelUpEffects.erase(it);
    ReturnSkillEffect(played);
}

// Takes the entry by value because callers have already removed it from the list. The listener
// comes off before the return; otherwise the next user of the pooled object would still call into
// this screen.
void UnitDetailInfo::ReturnSkillEffect(LevelUpEffect played) {
    if (played.effect == nullptr) return;
    if (Engine::SceneObject* o = played.effect->gameObject(); o != nullptr && played.reportsEnd)
        if (auto* l = o->GetComponent<UI::AnimationFinishedEventListener>())
            l->AnimationFinisehdEvent.RemoveListener(played.listener);
    UI::Asset::SPAPool::Return(played.effect);
}

void UnitDetailInfo::PlayActiveSkillLevelUpEffect() {
    if (Engine::SceneObject* panel = Obj(SkillIconPanel)) PlaySkillEffectAt(*panel);
}

// At the first passive row (template order) showing a skill of that number.
void UnitDetailInfo::PlayPassiveSkillLevelUpEffect(std::int32_t skillNo) {
    // Rows whose skill record cannot be found are passed over. The first match ends the search
    // even when its icon panel is missing, so at most one effect plays per call.
    const UnitEnv& env = UnitEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    if (gameData == nullptr || gameObject() == nullptr) return;
    for (const auto& ref : PassiveSkillRows) {
        auto* row = ref.ResolveComponent<UnitDetailInfoPassiveSkillRow>(*gameObject());
        const auto* skill = row != nullptr ? gameData->Get<GameData::JsonObject::PassiveSkill_V3>(row->PassiveSkillID) : nullptr;
        if (skill == nullptr || skill->skillNo != skillNo) continue;
        if (Engine::SceneObject* panel = row->SkillIconPanel.Resolve(*row->gameObject())) PlaySkillEffectAt(*panel);
        return;
    }
}

void UnitDetailInfo::ClearLevelUpEffects() {
    // The list is emptied before the first effect is returned, so nothing that runs during a
    // return can change the entries being walked. The clear afterwards makes the moved-from vector
    // certainly empty.
    const std::vector<LevelUpEffect> playing = std::move(_levelUpEffects);
    _levelUpEffects.clear();
    // Returns the effects in reverse order of play, the newest first.
    for (auto it = playing.rbegin(); it != playing.rend(); ++it) ReturnSkillEffect(*it);
}

// ---- power change ----

void UnitDetailInfo::PlayPowerChangedAnimation() {
    World::UnitHelperService* helper = UnitEnv::Of(*this).unitHelper;
    // While one power animation runs, further calls are dropped; the finish handler refreshes the
    // number, so a change that came in between is still shown.
    if (_animationPreventOverlap || helper == nullptr || UnitEntity() == nullptr) return;
    _animationPreventOverlap = true;
    const std::int64_t power = helper->CalcAndGetUnitPowerV3(_unitEid, _partyID);
    if (power == _power) {
        // With no difference nothing will play and no finish event will come, so the guard has to
        // be released here or later changes would be blocked.
        _animationPreventOverlap = false;
        return;
    }
    // Not zero from here on. With 1200 shown and 1350 calculated, d is 150, so the rise text reads
    // "+150" and the fall text is hidden. _power is left alone until the animation has ended.
    const std::int64_t d = power - _power;
    if (d < 0) FeedbackPlain(Obj(PowerDownText), FeedbackFormatted(d));
    else FeedbackPlain(Obj(PowerUpText), "+" + FeedbackFormatted(d));
    Show(PowerUpText, d > 0);
    Show(PowerDownText, d < 0);
    Engine::SceneObject* o = Obj(PowerAnimator);
    auto* animator = o != nullptr ? o->GetComponent<Engine::ParamAnimator>() : nullptr;
    // Hooked once per screen, since a second pass would wrap the handler in itself again and run
    // the finish step twice.
    if (auto* played = dynamic_cast<Engine::ControllerAnimator*>(animator); played != nullptr && !powerHooked_) {
        powerHooked_ = true;
        auto alive = gameObject()->Weak();
        // The handler found on the animator is moved into the new one and called first, so whoever
        // set it keeps getting its events.
        played->onEvent = [this, alive, before = std::move(played->onEvent)](const std::string& state,
                                                                             const Engine::AnimationEvent& e) {
            if (before) before(state, e);
            if (!alive.expired() && e.function == "OnPowerChangedAnimationFinishedEvent")
                OnPowerChangedAnimationFinishedEvent();
        };
    }
    if (animator != nullptr) {
        // All three are cleared because a leftover "Idle" or opposite direction could pull the
        // animator away from the state asked for next.
        FeedbackResetTriggers(*animator, {"Up", "Down", "Idle"});
        animator->SetTrigger(d > 0 ? "Up" : "Down");
    }
    // Without a controller no clip can raise the finish event. The flag makes the next
    // UpdateGrowthFeedback end the change instead; otherwise _animationPreventOverlap would stay
    // set and block later ones.
    powerEndNextFrame_ = animator == nullptr || !animator->HasController();
}

// The end shows the newest power, changes during the animation included.
void UnitDetailInfo::OnPowerChangedAnimationFinishedEvent() {
    // Reached from the clip's event or from UpdateGrowthFeedback. Both flags are cleared, so the
    // next call of PlayPowerChangedAnimation can start afresh.
    _animationPreventOverlap = false;
    powerEndNextFrame_ = false;
    Show(PowerUpText, false);
    Show(PowerDownText, false);
    UpdatePowerText();
}

// ---- stat changes ----

std::map<std::string, std::int64_t> UnitDetailInfo::CurrentStats() const {
    // Returns an empty map when there is no stat entity, otherwise one with all five keys. Callers
    // use emptiness to tell "no stats yet" from stats that are zero.
    World::UnitHelperService* helper = UnitEnv::Of(*this).unitHelper;
    WorldEntity* stat = helper != nullptr && UnitEntity() != nullptr ? helper->GetUnitStatEntity(_unitEid, _partyID) : nullptr;
    std::map<std::string, std::int64_t> out;
    if (stat == nullptr) return out;
    // Cuts toward zero, so changes below a whole point are not reported: 99.2 growing to 99.9
    // stays 99, while 99.9 growing to 100.1 counts as one point.
    auto cut = [](double v) { return static_cast<std::int64_t>(std::trunc(v)); };
    out["HP"] = cut(stat->hasWorldUIStatHP() ? stat->worldUIStatHP().Value : 0);
    out["AD"] = cut(stat->hasWorldUIStatAD() ? stat->worldUIStatAD().Value : 0);
    out["AP"] = cut(stat->hasWorldUIStatAP() ? stat->worldUIStatAP().Value : 0);
    out["AP_DEF"] = cut(stat->hasWorldUIStatAPDef() ? stat->worldUIStatAPDef().Value : 0);
    out["AD_DEF"] = cut(stat->hasWorldUIStatADDef() ? stat->worldUIStatADDef().Value : 0);
    return out;
}

// Sets what later changes are measured against. When no stats are available the baseline is empty,
// and the next PlayStatChangedEffect then fills it without showing a change.
void UnitDetailInfo::TakeStatBaseline() { _stats = CurrentStats(); }

void UnitDetailInfo::PlayStatChangedEffect(const std::string& gearGuid) {
    const std::map<std::string, std::int64_t> now = CurrentStats();
    // Equal maps end the call before a layer is taken from the pool, so the repeated checks after
    // a gear change cost no layer when nothing moved.
    if (now.empty() || now == _stats) return;
    UI::IStatChangedEffectLayer* layer = GetStatChangedEffectLayer();
    if (layer == nullptr) return;
    // The removal half of a replacement shows nothing: the equip half that follows shows the net
    // change against the baseline kept.
    if (_replace && gearGuid.empty()) return;
    for (const char* stat : kFeedbackStats) {
        const std::int64_t a = now.at(stat);
        const auto before = _stats.find(stat);
        // A stat missing from the baseline is compared with itself, which gives no difference and
        // so no floating text.
        const std::int64_t b = before != _stats.end() ? before->second : a;
        if (a == b) continue;
        Engine::SceneObject* effect = GetStatChangedEffect();
        auto* shown = effect != nullptr ? effect->GetComponent<UI::IStatChangedEffect>() : nullptr;
        if (shown == nullptr) continue;
        // The values are whole and differ here, so below 1 means negative. From 100 to 130 the
        // difference is 30 and shows "+30"; from 130 to 100 it is -30, and "-" is put before the
        // formatted 30.
        const bool decrease = a - b < 1;
        const std::string value = decrease ? "-" + FeedbackFormatted(b - a)
                                           : "+" + FeedbackFormatted(a - b);
        shown->ShowChange(FeedbackText(gameObject(), UI::LocalizedText::GetStatTypeTextID(stat)), value, !decrease);
        layer->AddEffectObject(*effect);
        if (auto* animator = effect->GetComponent<Engine::ParamAnimator>()) {
            FeedbackResetTriggers(*animator, {"Increase", "Decrease"});
            animator->SetTrigger(decrease ? "Decrease" : "Increase");
        }
    }
    // The baseline moves on only after the effects are made. Replacing gear shows why the early
    // return above must skip this: HP 500 drops to 450 on removal, the baseline stays 500, and
    // equipping up to 520 shows "+20" rather than "+70".
    _stats = now;
}

// Hands out a layer that is active and listed in _statChangedEffectLayers, reusing a pooled one
// before making a new one. Null when none can be made, and the caller then shows nothing and keeps
// its baseline.
UI::IStatChangedEffectLayer* UnitDetailInfo::GetStatChangedEffectLayer() {
    Engine::SceneObject* stack = Obj(StatChangedEffectLayerStack);
    const UnitEnv& env = UnitEnv::Of(*this);
    UI::IStatChangedEffectLayer* layer = nullptr;
    if (!_statChangedEffectLayerPool.empty()) {
        layer = _statChangedEffectLayerPool.back();
        _statChangedEffectLayerPool.pop_back();
    } else if (env.makeIcon && gameObject() != nullptr) {
        Engine::SceneObject* o = env.makeIcon("ui", "Common/Unit/StatChangedEffectLayer", stack != nullptr ? *stack : *gameObject());
        layer = o != nullptr ? o->GetComponent<UI::IStatChangedEffectLayer>() : nullptr;
        if (layer != nullptr) {
            auto alive = gameObject()->Weak();
            // Set only when a layer is made, since a pooled layer is the same object and comes
            // back with it. At its end of life the layer leaves the shown list first and then
            // joins the pool, so it is not in both.
            layer->SetLifeTimeEndedHandler([this, alive, layer] {
                if (alive.expired()) return;
                _statChangedEffectLayers.erase(std::remove(_statChangedEffectLayers.begin(), _statChangedEffectLayers.end(), layer),
                                               _statChangedEffectLayers.end());
                ReturnStatChangedEffectLayer(*layer);
            });
        }
    }
    if (layer == nullptr) return nullptr;
    // The interface gives no access to the scene object, so the layer is cast across to its
    // component side to reach it.
    auto* behaviour = dynamic_cast<Engine::Component*>(layer);
    if (Engine::SceneObject* o = behaviour != nullptr ? behaviour->gameObject() : nullptr) {
        o->SetActive(true);
        if (stack != nullptr) o->SetParent(*stack, false);
    }
    // Gives the layer the way to hand its effects back to this screen's pool through
    // ReturnStatChangedEffect.
    layer->InitLayer([this](Engine::SceneObject& effect) { ReturnStatChangedEffect(effect); });
    _statChangedEffectLayers.push_back(layer);
    return layer;
}

// Does not touch _statChangedEffectLayers: the caller must have taken the layer out already, as
// the lifetime handler and StopStatChangedEffect do. A layer left in that list could be pooled
// twice and handed out for two changes at once.
void UnitDetailInfo::ReturnStatChangedEffectLayer(UI::IStatChangedEffectLayer& layer) {
    layer.InitLayer([this](Engine::SceneObject& effect) { ReturnStatChangedEffect(effect); });
    if (auto* c = dynamic_cast<Engine::Component*>(&layer); c != nullptr && c->gameObject() != nullptr) c->gameObject()->SetActive(false);
    _statChangedEffectLayerPool.push_back(&layer);
}

// A pooled effect was switched off on its return and is switched on again here. The most recently
// returned one is used first.
Engine::SceneObject* UnitDetailInfo::GetStatChangedEffect() {
    if (!_statChangedEffectPool.empty()) {
        Engine::SceneObject* o = _statChangedEffectPool.back();
        _statChangedEffectPool.pop_back();
        o->SetActive(true);
        return o;
    }
    const UnitEnv& env = UnitEnv::Of(*this);
    return env.makeIcon && gameObject() != nullptr ? env.makeIcon("ui", "Common/Unit/StatEff", *gameObject()) : nullptr;
}

// Moved under the screen's own object, so that a waiting effect no longer hangs below the layer
// that showed it.
void UnitDetailInfo::ReturnStatChangedEffect(Engine::SceneObject& effect) {
    effect.SetActive(false);
    if (gameObject() != nullptr) effect.SetParent(*gameObject(), false);
    _statChangedEffectPool.push_back(&effect);
}

void UnitDetailInfo::StopStatChangedEffect() {
    // The list is taken over whole before the layers are returned, which leaves nothing for a
    // lifetime handler to find and erase while the loop runs.
    const auto shown = std::move(_statChangedEffectLayers);
    _statChangedEffectLayers.clear();
    for (UI::IStatChangedEffectLayer* layer : shown) ReturnStatChangedEffectLayer(*layer);
    // Also cancels the pending checks after a gear change, which could otherwise start new effects
    // right after this stop.
    statCheckFrames_ = 0;
}

// ---- gear parts ----

void UnitDetailInfo::OnGearPart(WorldEntity* entity, const std::optional<std::string>& gearGuid) {
    // Gear events of units other than the shown one are ignored. A missing guid becomes an empty
    // string below, which is how the removal half of a replacement is recognised.
    if (entity == nullptr || entity != UnitEntity()) return;
    UpdateStatPanel();
    UpdateEquipableBadges();
    PlayStatChangedEffect(gearGuid.value_or(std::string()));
    PlayPowerChangedAnimation();
    // The World recomputes the interface stats after the change: a change still shows then.
    statCheckFrames_ = kStatCheckFrames;
    // Kept for the checks in UpdateGrowthFeedback, which run frames later and must still tell a
    // removal from an equip.
    statCheckGuid_ = gearGuid.value_or(std::string());
}

// The three gear parts share one path, because the feedback depends on the resulting stats and not
// on which part changed.
void UnitDetailInfo::OnWorldUnitGearPartGA(WorldEntity* entity, const std::optional<std::string>& gearGuid) { OnGearPart(entity, gearGuid); }
void UnitDetailInfo::OnWorldUnitGearPartGB(WorldEntity* entity, const std::optional<std::string>& gearGuid) { OnGearPart(entity, gearGuid); }
void UnitDetailInfo::OnWorldUnitGearPartGC(WorldEntity* entity, const std::optional<std::string>& gearGuid) { OnGearPart(entity, gearGuid); }

// ---- per frame ----

void UnitDetailInfo::UpdateGrowthFeedback(float dt) {
    // Counts only while positive, and the stop sets it back to zero, so it fires once. With 0.01 s
    // left and a frame of 0.016 s the rest is negative and the effect is hidden in that frame.
    if (levelUpEffectLeft_ > 0 && (levelUpEffectLeft_ -= dt) <= 0) StopLevelUpEffect();
    if (powerEndNextFrame_) OnPowerChangedAnimationFinishedEvent();
    for (auto it = _levelUpEffects.begin(); it != _levelUpEffects.end();) {
        it->left -= dt;
        // Effects that report their own end stay in the list however long they run; EndSkillEffect
        // takes them out.
        if (it->reportsEnd || it->left > 0) {
            ++it;
            continue;
        }
        const LevelUpEffect played = *it;
        // The erase gives the iterator to go on from, and the copy made before it is what goes
        // back to the pool.
        it = _levelUpEffects.erase(it);
        ReturnSkillEffect(played);
    }
    // The removal half of a replacement keeps its baseline: only the change after it shows.
    if (statCheckFrames_ > 0) {
        --statCheckFrames_;
        // Compares anew in each frame of the window. Once a change has been shown the baseline
        // equals the current stats, so the next frame shows nothing unless they move again.
        if (!(_replace && statCheckGuid_.empty()) && CurrentStats() != _stats) {
            PlayStatChangedEffect(statCheckGuid_);
            UpdateStatPanel();
            PlayPowerChangedAnimation();
        }
    }
}

// ---- grade tooltip ----

std::string UnitDetailInfo::GradePanelDescTextID(std::int32_t grade) {
    // Grades without a text of their own, unknown numbers included, fall to the common
    // description.
    switch (static_cast<GameEnums::GradeName>(grade)) {
        case GameEnums::GradeName::Uncommon: return "GRADE_INFO_DESC_PREMIUM";
        case GameEnums::GradeName::Transcend5: return "GRADE_INFO_DESC_T5";
        default: return "GRADE_INFO_DESC";
    }
}

void UnitDetailInfo::OnClickGradePanel(Engine::Vector2 position) {
    const GameData::JsonObject::Unit* record = FeedbackRecord(UnitEntity());
    UIBattle* hub = UIBattle::Of(*this);
    if (record == nullptr || hub == nullptr) return;
    const GameEnums::GradeName grade = record->GradeName();
    // Opaque white stands in when the asset service or the colour list is not available, so the
    // tooltip still opens, with a title tagged "#FFFFFFFF".
    float r = 1, g = 1, b = 1, a = 1;
    const UnitEnv& env = UnitEnv::Of(*this);
    if (env.contexts != nullptr && env.contexts->meta().hasMetaAssetService() && env.contexts->meta().AssetService() != nullptr)
        if (auto list = Meta::GetGradeColorList(env.contexts->meta())) {
            const auto c = list->value.GetColorForGrade(grade);
            r = c.r, g = c.g, b = c.b, a = c.a;
        }
    const std::string title = "<color=#" + FeedbackHexRGBA(r, g, b, a) + ">" +
                              FeedbackText(gameObject(), GameEnums::GradeConvert::ToTextID(grade)) + "</color>";
    // The title carries its colour as a rich text tag, while the description is passed as a text
    // ID and not as resolved text.
    hub->OpenTextTooltip(position, title, GradePanelDescTextID(static_cast<std::int32_t>(grade)));
}

// ---- small widgets ----

void UnitDetailInfo::UpdateCrystalPick() {
    WorldEntity* e = UnitEntity();
    auto* pick = gameObject() != nullptr ? CrystalPick.ResolveComponent<UI::Unit::CrystalPick>(*gameObject()) : nullptr;
    if (pick == nullptr || e == nullptr) return;
    const bool available = IsLevelUpAvailable();
    pick->gameObject()->SetActive(available);
    // The price shown is the one for leaving the current level, the same lookup PlayLevelUpEffect
    // makes for the level before the new one. A unit without a follow level is priced as level 0.
    if (available) pick->Setup(static_cast<std::int32_t>(CostOf(e->hasWorldUnitFollowLevel() ? e->worldUnitFollowLevel().Value : 0).crystal));
}

void UnitDetailInfo::UpdateSynergyRows() {
    const GameData::JsonObject::Unit* record = FeedbackRecord(UnitEntity());
    const auto* stat = record != nullptr ? record->GetUnitStat() : nullptr;
    if (gameObject() == nullptr) return;
    for (std::size_t i = 0; i < CombinationSynergyRows.size(); ++i) {
        auto* row = CombinationSynergyRows[i].ResolveComponent<UnitDetailInfoCombinationSynergyRow>(*gameObject());
        if (row == nullptr) continue;
        row->CleanUp();
        // IDs are matched to rows by position: two synergy IDs and three rows show rows 0 and 1
        // and hide row 2. Without a stat record the rows are all hidden, and IDs beyond the last
        // row are not shown.
        const bool shown = stat != nullptr && i < stat->synergyIDs.size();
        row->gameObject()->SetActive(shown);
        if (!shown) continue;
        row->Init(stat->synergyIDs[i]);
        auto alive = gameObject()->Weak();
        row->ClickEvent.AddListener([this, alive](UnitDetailInfoCombinationSynergyRow&) {
            if (!alive.expired()) OnClickRegionIcon();
        });
    }
}

void UnitDetailInfo::UpdateBaseWidgets() {
    WorldEntity* e = UnitEntity();
    const GameData::JsonObject::Unit* record = FeedbackRecord(e);
    // Without a record the widgets keep what they last showed; nothing is cleared.
    if (gameObject() == nullptr || record == nullptr) return;
    if (auto* stars = RarityStarPanel.ResolveComponent<UI::Unit::RarityStarPanel>(*gameObject())) stars->SetStarCount(record->rarity);
    for (const auto& ref : UnitHolders)
        if (auto* holder = ref.ResolveComponent<UI::WorldEntityHolder>(*gameObject())) holder->ReplaceEntity(e);
    UpdateCrystalPick();
    UpdateSynergyRows();
}

// The previews on the navigation buttons follow the units a step would show.
void UnitDetailInfo::UpdateNeighbourHolders() {
    const UnitEnv& env = UnitEnv::Of(*this);
    if (gameObject() == nullptr) return;
    auto entityAt = [&](std::int32_t index) -> WorldEntity* {
        // A negative index means there is no neighbour. The upper end is not checked here, so
        // GetPrevIndex and GetNextIndex must otherwise stay within _unitEids.
        if (!hasList_ || index < 0 || env.contexts == nullptr) return nullptr;
        WorldEntity* e = ContextsExtensions::GetEntityWithId(env.contexts->world(), _unitEids[static_cast<std::size_t>(index)]);
        // An entity that exists but carries no unit guid counts as no neighbour, and the holders
        // are then given null.
        return e != nullptr && e->hasWorldUnitGuid() ? e : nullptr;
    };
    WorldEntity* prev = entityAt(GetPrevIndex());
    WorldEntity* next = entityAt(GetNextIndex());
    for (const auto& ref : PrevUnitHolders)
        if (auto* holder = ref.ResolveComponent<UI::WorldEntityHolder>(*gameObject())) holder->ReplaceEntity(prev);
    for (const auto& ref : NextUnitHolders)
        if (auto* holder = ref.ResolveComponent<UI::WorldEntityHolder>(*gameObject())) holder->ReplaceEntity(next);
}

}  // namespace UI::Unit
