/*
 * Drives the pieces laid over a battle: the boss bar, the enemy counter, the time left, the tips
 * and the skill effects. They find their battle by name through the screen environment, and most
 * are fed by listener entities rather than by polling; the timer reads its value each frame. The
 * manager's listener entity is taken in Start, while the battle's own may not exist yet and is
 * looked for in Update until it does. A piece remembers the listener entity it joined and, when it
 * goes, leaves it only if the context still gives the same one: the remembered pointer is
 * compared, never followed, as its entity may be gone.
 */
#include "game/ui/battle/BattleHud.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/icons/Icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/battle/LogicService.h"
#include "game/meta/TextService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Effects.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/Random.h"

namespace UI {

using BattleScreens::ScreenEnv;

// Null when the environment has no contexts, so callers check the result. They ask again at each
// use instead of keeping the pointer.
BattleContext* BattleOf(const Engine::SceneObject* at, const std::string& battleName) {
    Contexts* c = ScreenEnv::Of(at).contexts;
    return c != nullptr ? c->battle(battleName) : nullptr;
}
BattleManagerContext* BattleManagerOf(const Engine::SceneObject* at, const std::string& battleName) {
    Contexts* c = ScreenEnv::Of(at).contexts;
    return c != nullptr ? c->battleManager(battleName) : nullptr;
}

namespace {
// A bar's gauge takes the rate (a falling gauge lets the fill trail down to it); a bar with no
// gauge is a plain filled image.
void SetFill(Engine::SceneObject* o, float rate) {
    if (o == nullptr) return;
    if (auto* gauge = o->GetComponent<GaugeBar>()) {
        gauge->SetRate(rate);
        return;
    }
    if (auto* image = o->GetComponent<Engine::Image>()) image->fillAmount = rate;
}
// Divides in double so that large HP values keep their precision until the final narrowing: 250 of
// 1000 gives 0.25. The result is not clamped, so a current value above the maximum gives more than
// 1.
float RateOf(std::int64_t cur, std::int64_t max) {
    // A maximum of 0 reads as an empty bar rather than a division by zero.
    return max > 0 ? static_cast<float>(static_cast<double>(cur) / static_cast<double>(max)) : 0.0f;
}
using ScreenSteps::SetText;
}  // namespace

// ---- boss HP bar ----

BossHPUI::BossHPUI(const BossHPUI& o)
    : Engine::Behaviour(o),
      panel(o.panel),
      gaugeBar(o.gaugeBar),
      backGaugeBar(o.backGaugeBar),
      shieldGaugeBar(o.shieldGaugeBar),
      shieldBackGaugeBar(o.shieldBackGaugeBar),
      thumbnailTransform(o.thumbnailTransform),
      grayscaleMaterial(o.grayscaleMaterial),
      battleName(o.battleName) {}

// Lets go of the boss's HP reports first, then of the manager's. Without this those entities would
// go on calling a destroyed object.
BossHPUI::~BossHPUI() {
    StopBossListening();
    BattleManagerContext* m = BattleManagerOf(gameObject(), battleName);
    BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr;
    if (l != nullptr && l == mgrListener_) {
        if (l->hasBtlMgrAnyStateReadyListener()) l->RemoveBtlMgrAnyStateReadyListener(this);
        if (l->hasBtlMgrAnyStageBossAppearedListener()) l->RemoveBtlMgrAnyStageBossAppearedListener(this);
    }
}

// The panel is hidden even when no manager context is found, so the bar stays away until a boss is
// shown.
void BossHPUI::Start() {
    if (BattleManagerContext* m = BattleManagerOf(gameObject(), battleName))
        if (BattleManagerEntity* l = m->btlMgrListenerUIEntity()) {
            l->AddBtlMgrAnyStateReadyListener(this);
            l->AddBtlMgrAnyStageBossAppearedListener(this);
            mgrListener_ = l;
        }
    Hide();
}

// The has-checks skip a listener component the boss no longer carries. Clearing `boss_` makes a
// second call do nothing, so the destructor and a change of boss can both call this.
void BossHPUI::StopBossListening() {
    if (boss_ == nullptr) return;
    if (boss_->hasBattleCurHPListener()) boss_->RemoveBattleCurHPListener(this);
    if (boss_->hasBattleFinalStatHPListener()) boss_->RemoveBattleFinalStatHPListener(this);
    boss_ = nullptr;
}

// The members are emptied before the pool is called, so the picture can't be returned twice. The
// weak handle goes along because the raw pointer alone can't tell whether the picture's object
// still exists.
void BossHPUI::ReturnThumbnail() {
    Icons::IconImage* image = _thumbnail;
    const auto alive = thumbnailAlive_;
    _thumbnail = nullptr;
    thumbnailAlive_.reset();
    if (image != nullptr) Icons::IconImagePool::Return(image, alive);
}

void BossHPUI::Hide() {
    if (Engine::SceneObject* p = panel.Resolve(*gameObject())) p->SetActive(false);
}

// Switches the bar to another boss, or refreshes it for the same one. When no entity has this eid,
// the old boss is still let go, but the panel opens with the gauges and the thumbnail as they
// were.
void BossHPUI::ShowWithBossUnit(std::int32_t bossUnitEid) {
    if (Engine::SceneObject* p = panel.Resolve(*gameObject())) p->SetActive(true);
    _bossUnitEid = bossUnitEid;
    BattleContext* battle = BattleOf(gameObject(), battleName);
    BattleEntity* boss = battle != nullptr ? ContextsExtensions::GetEntityWithId(*battle, bossUnitEid) : nullptr;
    // Leaving the old boss comes before joining the new one, so showing the same boss twice ends
    // with one registration instead of two.
    StopBossListening();
    if (boss == nullptr) return;
    boss->AddBattleFinalStatHPListener(this);
    boss->AddBattleCurHPListener(this);
    boss_ = boss;
    const std::string unitID = boss->hasBattleGDUnit() && boss->battleGDUnit().GDUnit != nullptr ? boss->battleGDUnit().GDUnit->id : "";
    if (unitID != _prevBossUnitID) {
        // A different unit: its own thumbnail (the same unit keeps the one it has).
        ++thumbnailLoads_;
        // The material has to be put back before the picture is returned, since ReturnThumbnail
        // forgets which picture it was. A picture greyed by the last boss's death would otherwise
        // go back to the pool grey.
        SetOriginalMaterial();
        ReturnThumbnail();
        const auto* unit = boss->hasBattleGDUnit() ? boss->battleGDUnit().GDUnit : nullptr;
        Engine::SceneObject* holder = thumbnailTransform.Resolve(*gameObject());
        Icons::IconImagePool* pool = Icons::IconImagePool::Of(*this);
        if (unit != nullptr && holder != nullptr && pool != nullptr) {
            try {
                if (Icons::IconImage* image = pool->Get(unit->GetIconThumbnailImagePath(), holder, false)) {
                    image->gameObject()->SetActive(true);
                    _thumbnail = image;
                    // Taken together with the pointer, so that ReturnThumbnail can hand the pool
                    // both.
                    thumbnailAlive_ = image->gameObject()->Weak();
                }
            } catch (const ZRException& e) {
                // A missing picture is not fatal: the bars below are still filled for this boss.
                ZR::Log::Warning(std::string("boss thumbnail left away: ") + e.what());
            }
        }
        // Stored even when no picture could be made, so a failed load is not tried again until a
        // boss of another unit is shown.
        _prevBossUnitID = unitID;
    }
    // The bars are filled from the present values at once instead of waiting for the next HP
    // report. A boss lacking either component counts as 0 there, which gives an empty bar.
    const std::int64_t cur = boss->hasBattleCurHP() ? boss->battleCurHP().Value : 0;
    const std::int64_t max = boss->hasBattleFinalStatHP() ? boss->battleFinalStatHP().Value : 0;
    SetGaugeBar(cur, max);
    // A maximum of 0 gives the rate 0, so this empties both shield bars of whatever the boss
    // before left in them.
    SetShieldGaugeBar(0, 0);
}

// Front and back get the same rate; any trailing between them comes from the gauges, not from
// here.
void BossHPUI::SetGaugeBar(std::int64_t curHP, std::int64_t maxHP) {
    const float rate = RateOf(curHP, maxHP);
    SetFill(gaugeBar.Resolve(*gameObject()), rate);
    SetFill(backGaugeBar.Resolve(*gameObject()), rate);
}

void BossHPUI::SetShieldGaugeBar(std::int64_t curHP, std::int64_t maxHP) {
    const float rate = RateOf(curHP, maxHP);
    SetFill(shieldGaugeBar.Resolve(*gameObject()), rate);
    SetFill(shieldBackGaugeBar.Resolve(*gameObject()), rate);
}

void BossHPUI::SetThumbnailMaterial(const std::shared_ptr<const Engine::Material>& material) {
    Engine::SceneObject* thumbnail = Thumbnail();
    if (thumbnail == nullptr) return;
    for (Engine::Image* image : thumbnail->GetComponentsInChildren<Engine::Image>(true)) image->material = material;
}

void BossHPUI::SetOriginalMaterial() { SetThumbnailMaterial(_originalMaterial); }

// The report carries just the current HP, so the maximum is read from the entity. At 0 HP or below
// the thumbnail is greyed as well.
void BossHPUI::OnBattleCurHP(BattleEntity* entity, std::int64_t value) {
    SetGaugeBar(value, entity != nullptr && entity->hasBattleFinalStatHP() ? entity->battleFinalStatHP().Value : 0);
    if (value > 0) return;
    Engine::SceneObject* thumbnail = Thumbnail();
    if (thumbnail == nullptr) return;  // no thumbnail: nothing to grey
    const auto images = thumbnail->GetComponentsInChildren<Engine::Image>(true);
    if (images.empty()) return;
    // A thumbnail already grey keeps the material saved before (a second report of 0 HP would
    // otherwise save the grey one and never give the original back).
    if (images.front()->material != grayscaleMaterial) _originalMaterial = images.front()->material;
    // What was saved is the first image's material, standing for the whole thumbnail: the later
    // restore gives that one material to all its images.
    SetThumbnailMaterial(grayscaleMaterial);
}

// The counterpart of the report above: the maximum is new and the current HP is read. With 500 HP
// left, a maximum going from 1000 to 2000 moves the bar from 0.5 to 0.25.
void BossHPUI::OnBattleFinalStatHP(BattleEntity* entity, std::int64_t value) {
    SetGaugeBar(entity != nullptr && entity->hasBattleCurHP() ? entity->battleCurHP().Value : 0, value);
}

// ---- monster counter ----

MonsterCounterUI::~MonsterCounterUI() {
    // The two registrations are undone separately, since they were made at different times and one
    // may never have been made. A context that now gives another listener entity is left alone.
    BattleContext* battle = BattleOf(gameObject(), battleName);
    BattleEntity* bl = battle != nullptr ? battle->battleListenerUIEntity() : nullptr;
    if (bl != nullptr && bl == battleListener_ && bl->hasBattleUnitStateAnyDeadListener()) bl->RemoveBattleUnitStateAnyDeadListener(this);
    BattleManagerContext* m = BattleManagerOf(gameObject(), battleName);
    BattleManagerEntity* ml = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr;
    if (ml != nullptr && ml == mgrListener_ && ml->hasBtlMgrAnyWaveListener()) ml->RemoveBtlMgrAnyWaveListener(this);
}

void MonsterCounterUI::Start() {
    if (BattleManagerContext* m = BattleManagerOf(gameObject(), battleName))
        if (BattleManagerEntity* l = m->btlMgrListenerUIEntity()) {
            l->AddBtlMgrAnyWaveListener(this);
            mgrListener_ = l;
        }
}

// Looks for the battle's listener entity frame by frame and joins it once. The flag is set only
// after joining, so a battle that comes late is still caught and later frames don't add this
// again.
void MonsterCounterUI::Update() {
    if (_btlCtxReady) return;
    BattleContext* battle = BattleOf(gameObject(), battleName);
    BattleEntity* l = battle != nullptr ? battle->battleListenerUIEntity() : nullptr;
    if (l == nullptr) return;
    l->AddBattleUnitStateAnyDeadListener(this);
    battleListener_ = l;
    _btlCtxReady = true;
}

void MonsterCounterUI::UpdateCounter() { SetText(counterText.Resolve(*gameObject()), std::to_string(_counter)); }

void MonsterCounterUI::OnBtlMgrAnyWave(BattleManagerEntity*, std::int32_t, std::int32_t, const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) {
    // A new wave replaces the count instead of adding to it: a wave of 12 units shows 12 whatever
    // was left before, and after three counted deaths it shows 9. A wave without spawn data shows
    // 0.
    _counter = waveSpawnGen != nullptr ? static_cast<std::int32_t>(waveSpawnGen->GetAllUnitInfos(false).size()) : 0;
    UpdateCounter();
}

// Lowers the count for an enemy that is neither marked as a DOVI sub unit nor a token unit. The
// token test needs the logic service; without it the unit is counted.
void MonsterCounterUI::OnBattleUnitStateAnyDead(BattleEntity* entity) {
    if (entity == nullptr || !entity->hasBattleTeam() || entity->battleTeam().Value != GameEnums::TeamType::Enemy) return;
    if (entity->isBattleSubUnitDOVI()) return;
    BattleContext* battle = BattleOf(gameObject(), battleName);
    const Battle::LogicService* logic =
        battle != nullptr && battle->hasBattleLogicService() ? battle->battleLogicService().instance : nullptr;
    if (logic != nullptr && logic->IsTokenUnit(*entity)) return;
    --_counter;
    UpdateCounter();
}

// ---- time left ----

void BattleTimeLeftUI::Start() {
    // The reference may point at the text itself or at an object holding it, so the second attempt
    // searches below that object.
    _text = text.ResolveComponent<Engine::Text>(*gameObject());
    if (_text == nullptr)
        if (Engine::SceneObject* o = text.Resolve(*gameObject())) _text = o->GetComponentInChildren<Engine::Text>(true);
    // Saved before Update can turn the text red, as this is the colour that both Update and Show
    // go back to.
    if (_text != nullptr) _oriColor = _text->color;
    started_ = true;
}

void BattleTimeLeftUI::Update() {
    // Keeps Update from running before the original colour has been read. The flag is set even
    // when no text was found, so the panel still opens and closes.
    if (!started_) return;
    BattleManagerContext* m = BattleManagerOf(gameObject(), battleName);
    // The entity is checked before its value is read, because a manager context without a time
    // limit has no such component. Without a limit, or with SHOW_LIMIT or more left, the code
    // falls through to hiding the panel.
    if (m != nullptr && m->btlMgrTimeLimitEntity() != nullptr && m->btlMgrTimeLimit().Value < SHOW_LIMIT) {
        const float t = m->btlMgrTimeLimit().Value;
        Show(true);
        if (_text != nullptr) {
            // Two-digit minutes and seconds of the whole seconds left ("09:59" for 599.5 s).
            const auto whole = static_cast<std::int64_t>(std::floor(std::max(0.0f, t)));
            // Written in place each frame (a frame's text allocates nothing).
            char shown[32];
            // Minutes are not folded into hours, so 3725 s reads "62:05". A time below 0 was
            // raised to 0 above and reads "00:00".
            std::snprintf(shown, sizeof shown, "%02lld:%02lld", static_cast<long long>(whole / 60),
                          static_cast<long long>(whole % 60));
            // Compared first, so the text is written when the shown second changes and left alone
            // in the frames between.
            if (_text->text != shown) _text->text.assign(shown);
            // The colour follows the exact time, not the whole seconds on display, and is also
            // written only when it differs.
            const Engine::Color want = t < RED_LIMIT ? redColor : _oriColor;
            if (!(_text->color == want)) _text->color = want;
        }
        return;
    }
    Show(false);
}

// Acts on a change of state only, so calling it each frame is cheap. The colour is reset when the
// panel opens, so a red left from the last countdown doesn't carry over. With `showAlways` the
// panel's state is never touched here.
void BattleTimeLeftUI::Show(bool show) {
    if (showAlways) return;
    Engine::SceneObject* p = panel.Resolve(*gameObject());
    if (p == nullptr) return;
    if (show && !p->activeSelf()) {
        p->SetActive(true);
        if (_text != nullptr) _text->color = _oriColor;
    } else if (!show && p->activeSelf()) {
        p->SetActive(false);
    }
}

// ---- tip board ----

const std::vector<const GameData::JsonObject::BattleTip*>& BattleTipBoard::Tips() const {
    // Built again at each call, since an unlock may add tips while the board is up. Callers share
    // this one list: a reference from an earlier call shows the newest build.
    tips_.clear();  // keeps its room from use to use
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const auto* gd = env.GameData();
    if (gd == nullptr) return tips_;
    // A tip without an unlock is taken as it is. One that needs an unlock is left out when there
    // is no World to ask.
    for (const auto* tip : gd->GetList<GameData::JsonObject::BattleTip>())
        if (tip->unlockID.empty() || (env.world != nullptr && World::IsUnlocked(*env.world, tip->unlockID)))
            tips_.push_back(tip);
    return tips_;
}

// With no tip or a single one the draw is ignored and the index is 0, which also spares Start from
// drawing from an empty range.
std::int32_t BattleTipBoard::StartIndex(std::int32_t count, std::int32_t draw) { return count <= 1 ? 0 : draw; }

void BattleTipBoard::Start() {
    const auto count = static_cast<std::int32_t>(Tips().size());
    // The engine's shared generator, never a battle's stream; its upper bound is excluded, so
    // the last tip never comes first.
    _tipIndex = count > 1 ? StartIndex(count, Engine::Random::General().Range(0, count - 1)) : 0;
    UpdateTipText();
    // The board's fade clip calls the next tip in once the text has faded out.
    if (auto* fade = gameObject()->GetComponent<Engine::ControllerAnimator>()) {
        // The handler holds a raw `this`, so it first asks the weak handle whether the board's
        // object still exists.
        const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        fade->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            if (!alive.expired() && e.function == "OnFadeOutAnimationFinished") OnFadeOutAnimationFinished();
        };
    }
}

void BattleTipBoard::UpdateTipText() {
    const auto& tips = Tips();
    if (tips.empty()) return;
    // The list may have changed its length since the index was set, so the index is wrapped before
    // use: index 4 with three tips shows tip 1.
    const auto* tip = tips[static_cast<std::size_t>(_tipIndex) % tips.size()];
    // Without a text service the tip's text ID is shown in place of its words.
    const Meta::TextService* text = TextEnv::Of(*this).text;
    SetText(TipText.Resolve(*gameObject()), text != nullptr ? text->Get(tip->textID) : tip->textID);
}

// Goes round the list: with five tips, 4 becomes 5 and then 0. An empty list also gives 0.
void BattleTipBoard::IncreaseTipIndex() {
    const auto count = static_cast<std::int32_t>(Tips().size());
    ++_tipIndex;
    if (_tipIndex >= count) _tipIndex = 0;
}

void BattleTipBoard::OnFadeOutAnimationFinished() {
    IncreaseTipIndex();
    UpdateTipText();
}

// ---- global skill effects ----

void GlobalSkillEffect::UpdateEffectSize() {
    // The size comes from the parent, so the effect has to be attached before this has any result.
    // Both axes take the height's ratio, which keeps the proportions: a parent twice EFFECT_HEIGHT
    // high gives the scale 2 by 2.
    const Engine::SceneObject* parent = gameObject()->parent();
    const auto* rect = parent != nullptr ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const float h = rect->height();
    auto* own = gameObject()->GetComponent<Engine::RectTransform>();
    if (own != nullptr) own->localScale = {h / EFFECT_HEIGHT, h / EFFECT_HEIGHT};
}

// Its first enabling puts its animator on the game clock; every enabling sizes it again.
void GlobalSkillEffect::OnEnable() {
    if (!std::exchange(enabledOnce_, true))
        if (auto* animator = gameObject()->GetComponentInChildren<Engine::ControllerAnimator>(true))
            animator->updateMode = Engine::AnimatorUpdateMode::Normal;
    UpdateEffectSize();
}

void GlobalSkillEffect::Enable() {
    StartHooksNow();  // an effect made this frame is sized before it is drawn
    gameObject()->SetActive(true);
}

// Leaves the manager's and the battle's listener entities independently, as the battle's one may
// never have been found.
GlobalSkillUI::~GlobalSkillUI() {
    BattleManagerContext* m = BattleManagerOf(gameObject(), battleName);
    BattleManagerEntity* ml = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr;
    if (ml != nullptr && ml == mgrListener_) {
        if (ml->hasBtlMgrAnyStateReadyListener()) ml->RemoveBtlMgrAnyStateReadyListener(this);
        if (ml->hasBtlMgrAnyPausedListener()) ml->RemoveBtlMgrAnyPausedListener(this);
        if (ml->hasBtlMgrAnyUnpausedListener()) ml->RemoveBtlMgrAnyUnpausedListener(this);
    }
    BattleContext* b = BattleOf(gameObject(), battleName);
    BattleEntity* bl = b != nullptr ? b->battleListenerUIEntity() : nullptr;
    if (bl != nullptr && bl == battleListener_) {
        if (bl->hasBattleEventAnyGlobalSkillTriggeredListener()) bl->RemoveBattleEventAnyGlobalSkillTriggeredListener(this);
        if (bl->hasBattleEventAnyGlobalSkillFinishedListener()) bl->RemoveBattleEventAnyGlobalSkillFinishedListener(this);
    }
}

void GlobalSkillUI::Start() {
    if (BattleManagerContext* m = BattleManagerOf(gameObject(), battleName))
        if (BattleManagerEntity* l = m->btlMgrListenerUIEntity()) {
            l->AddBtlMgrAnyStateReadyListener(this);
            l->AddBtlMgrAnyPausedListener(this);
            l->AddBtlMgrAnyUnpausedListener(this);
            mgrListener_ = l;
        }
}

// The same late joining as in the monster counter: tries until the battle's listener entity
// exists, then joins once.
void GlobalSkillUI::Update() {
    if (_contextSet) return;
    BattleContext* b = BattleOf(gameObject(), battleName);
    BattleEntity* l = b != nullptr ? b->battleListenerUIEntity() : nullptr;
    if (l == nullptr) return;
    l->AddBattleEventAnyGlobalSkillTriggeredListener(this);
    l->AddBattleEventAnyGlobalSkillFinishedListener(this);
    battleListener_ = l;
    _contextSet = true;
}

// The effects scale by their parent's height, so a resize has to be passed on to them. Comparing
// with the last size skips the work in frames where nothing changed.
void GlobalSkillUI::LateUpdate() {
    const auto* rect = gameObject()->GetComponent<Engine::RectTransform>();
    const Engine::Vector2 size = rect != nullptr ? rect->size() : Engine::Vector2{};
    if (size.x == lastSize_.x && size.y == lastSize_.y) return;
    lastSize_ = size;
    UpdateAllEffectSize();
}

void GlobalSkillUI::UpdateAllEffectSize() {
    for (auto& [id, effect] : _globalSkillEffects)
        if (effect != nullptr) effect->UpdateEffectSize();
}

// Brings the kept effects in line with the skills now in the battle. With effects for A and B and
// a battle that has B and C, C is made, B is kept and A goes back to its pool.
void GlobalSkillUI::OnBtlMgrAnyStateReady(BattleManagerEntity*) {
    BattleContext* b = BattleOf(gameObject(), battleName);
    if (b == nullptr) return;
    std::vector<std::string> current;
    for (BattleEntity* e : b->GetGroup(BattleMatcher::BattleGlobalSkillInst()).GetEntities()) {
        const auto& skill = e->battleGlobalSkillInst().GlobalSkill;
        if (skill == nullptr) continue;
        // Noted before the checks below, so a skill whose effect already exists survives the sweep
        // at the end. Two entities with the same skill id share one effect.
        current.push_back(skill->id);
        if (_globalSkillEffects.count(skill->id) != 0) continue;
        auto* made = Asset::SPAPool::GetUI(skill->prefabPath, gameObject());
        if (made == nullptr) continue;
        Engine::SceneObject* go = made->gameObject();
        // An object from the pool may have served here before and carry the component already;
        // adding one without looking would give it two.
        auto* effect = go->GetComponent<GlobalSkillEffect>();
        if (effect == nullptr) effect = &go->AddComponent<GlobalSkillEffect>();
        // Made ahead of time and kept switched off until its skill is triggered.
        go->SetActive(false);
        _globalSkillEffects[skill->id] = effect;
    }
    // Erasing gives the next iterator, so the loop steps forward itself only for an effect it
    // keeps. The object is returned to its pool before its entry goes, as the entry holds the
    // pointer to it.
    for (auto it = _globalSkillEffects.begin(); it != _globalSkillEffects.end();) {
        if (std::find(current.begin(), current.end(), it->first) != current.end()) {
            ++it;
            continue;
        }
        if (it->second != nullptr) {
            auto* pooled = it->second->gameObject()->GetComponent<Asset::ObjectFromSPA>();
            if (pooled != nullptr) Asset::SPAPool::Return(pooled);
        }
        it = _globalSkillEffects.erase(it);
    }
}

void GlobalSkillUI::OnBattleEventAnyGlobalSkillTriggered(BattleEntity*, const std::string& skillID, const GameEnums::TeamType&) {
    auto it = _globalSkillEffects.find(skillID);
    if (it != _globalSkillEffects.end() && it->second != nullptr) it->second->Enable();
    // Remembered even when the skill has no effect here, as the finish report falls back on this
    // id.
    _triggeredSkillID = skillID;
}

void GlobalSkillUI::OnBattleEventAnyGlobalSkillFinished(BattleEntity*, const std::string& skillID, const GameEnums::TeamType&) {
    // The effect of the skill that finished; the last triggered one when the finish names none
    // of the effects shown (mends a stuck effect: with two skills overlapping, switching off the
    // last triggered would end the second skill's effect early and leave the first one's on).
    auto it = _globalSkillEffects.find(skillID);
    if (it == _globalSkillEffects.end()) it = _globalSkillEffects.find(_triggeredSkillID);
    if (it != _globalSkillEffects.end() && it->second != nullptr) it->second->gameObject()->SetActive(false);
}

// Particles, animators and skeletons each run on their own clock, so the three kinds are stopped
// one by one. The effects stay on screen, frozen where they are.
void GlobalSkillUI::OnBtlMgrAnyPaused(BattleManagerEntity*) {
    Engine::SceneObject& go = *gameObject();
    for (auto* particles : go.GetComponentsInChildren<Engine::ParticleEffect>(false)) particles->Pause();
    for (auto* animator : go.GetComponentsInChildren<Engine::ParamAnimator>(false)) animator->SetSpeed(0);
    for (auto* skeleton : go.GetComponentsInChildren<Engine::SkeletonAnimation>(false)) skeleton->timeScale = 0;
}

void GlobalSkillUI::OnBtlMgrAnyUnpaused(BattleManagerEntity*) {
    Engine::SceneObject& go = *gameObject();
    // Only particles that are paused are played again, so one that had already ended doesn't start
    // over.
    for (auto* particles : go.GetComponentsInChildren<Engine::ParticleEffect>(false))
        if (particles->isPaused()) particles->Play();
    // Animators and skeletons go back to a fixed speed of 1; the pause keeps no record of an
    // earlier speed.
    for (auto* animator : go.GetComponentsInChildren<Engine::ParamAnimator>(false)) animator->SetSpeed(1);
    for (auto* skeleton : go.GetComponentsInChildren<Engine::SkeletonAnimation>(false)) skeleton->timeScale = 1;
}

// ---- active skill used effect ----

UnitActiveSkillUsedEffect::~UnitActiveSkillUsedEffect() = default;

// The parts are found by object name, the first match winning, so renaming one in the prefab
// leaves its pointer null.
void UnitActiveSkillUsedEffect::Awake() {
    auto findBelow = [this](const char* name) -> Engine::SceneObject* {
        for (auto* rect : gameObject()->GetComponentsInChildren<Engine::RectTransform>(true))
            if (rect->gameObject()->name() == name) return rect->gameObject();
        return nullptr;
    };
    _thumbnailTransform = findBelow("Thumbnail");
    _nameText = findBelow("NameText");
    _speechText = findBelow("SpeechText");
    _animator = gameObject()->GetComponentInChildren<Engine::ParamAnimator>(true);
}

// `listener_` doubles as the mark of being joined, so a second enabling without a disabling
// between doesn't add this twice. If the world has no listener entity yet, the next enabling tries
// again.
void UnitActiveSkillUsedEffect::OnEnable() {
    if (listener_ != nullptr) return;
    Contexts* c = ScreenEnv::Of(*this).contexts;
    if (WorldEntity* l = c != nullptr ? c->world().worldListenerUIEntity() : nullptr) {
        l->AddWorldAnyBattleUnitActiveSkillUsedListener(this);
        listener_ = l;
    }
}

// Leaves the entity only if it is still the one joined. `listener_` is cleared in any case, or the
// next enabling would take itself for joined and get no reports.
void UnitActiveSkillUsedEffect::OnDisable() {
    Contexts* c = ScreenEnv::Of(*this).contexts;
    WorldEntity* l = c != nullptr ? c->world().worldListenerUIEntity() : nullptr;
    if (l != nullptr && l == listener_ && l->hasWorldAnyBattleUnitActiveSkillUsedListener()) l->RemoveWorldAnyBattleUnitActiveSkillUsedListener(this);
    listener_ = nullptr;
}

}  // namespace UI
