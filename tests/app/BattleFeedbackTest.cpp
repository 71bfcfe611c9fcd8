// What the battle shows and plays in the running client: against the local game server the main
// battle's first hits put a damage number and a hit effect in the field's draw list, the client's
// audio plays a unit's sound and an effect template's sound, a dying hero shows its death effect,
// every unit view on the field has its HP bar from the battle's interface pool, and the bars go
// back to the pool with their units: none is left behind once the main battle has ended and the
// idle battle fights again; a unit's skill glow draws its body's halo until the glow ends.
#include "ClientApp.h"
#include "ClientBattles.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"
#include "app/support/RecordingCalls.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/root/Contexts.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/MissileArtInfo.h"
#include "game/views/battle/missiles/MissileViewBase.h"
#include "game/views/components/BattleUnitUI.h"
#include "game/views/components/TintShader.h"
#include "game/views/effect/SimpleEffectView.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Effects.h"
#include "platform/engine/MaterialProperties.h"
#include "platform/engine/MeshCopier.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SoundManager.h"
#include "platform/engine/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

struct BattleFeedback : LocalServerRun {};

const Engine::SceneObject* FieldRoot(const App::ClientBattles& battles) {
    for (const auto& root : battles.Scene().roots())
        if (root->name() == "BattleField") return root.get();
    return nullptr;
}

bool Under(const Engine::SceneObject* object, const Engine::SceneObject& ancestor) {
    for (; object != nullptr; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

// Whether the frame's draw list has a command of an object at or below `object` (a text one when
// asked).
bool Drawn(const Engine::DrawFrame& frame, const Engine::SceneObject& object, bool text) {
    for (const Engine::DrawPass& pass : frame.passes)
        for (const Engine::DrawCommand& c : pass.list.commands)
            if (Under(c.source, object) && (!text || c.kind == Engine::DrawKind::Text)) return true;
    return false;
}

TEST_F(BattleFeedback, TheMainBattleShowsItsHitsNumbersBarsAndDeathsAndPlaysItsSoundsFromThePools) {
    const RecordingCalls recording;  // the sounds played are read from the sound manager's log below
    App::ClientOptions o = RunOptions(300, ScriptedFight(20, 20, 1));
    Engine::RecordingSoundManager* sound = nullptr;
    o.makeSound = [&sound] {
        App::ClientSound s;
        auto manager = std::make_unique<Engine::RecordingSoundManager>();
        sound = manager.get();
        s.manager = std::move(manager);
        return s;
    };
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    bool numberDrawn = false, hitDrawn = false, deathShown = false, mainSeen = false, mainEnded = false;
    int unitsSeen = 0, unitsWithoutPooledBar = 0, idleFramesAfter = 0, leftBehind = 0;
    o.onFrameEnd = [&](const App::FrameView& view) {
        // A frame watcher takes the scripted player's input to the interface, as a window does.
        if (view.ui != nullptr && view.playerInput != nullptr)
            view.ui->ProcessInput(*view.playerInput, settings.screenSize);
        if (view.battles == nullptr || !view.battles->IsSetUp()) return true;
        const Engine::SceneObject* field = FieldRoot(*view.battles);
        const Engine::SceneObject* unitUIBase = field != nullptr ? field->Find("UnitUIBase") : nullptr;
        if (unitUIBase == nullptr) return true;
        // The bars lent to the units bound in any battle, and the bars under the field.
        int lent = 0;
        for (const std::string& name : view.battles->BattleNames()) {
            BattleContext* battle = view.contexts.battle(name);
            if (battle == nullptr || !battle->hasBattleObjectLookupService()) continue;
            for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit())) {
                Engine::SceneObject* object = e->hasId() ? battle->ObjLookup()->GetGameObject(e->id().Value) : nullptr;
                auto* unitView = object != nullptr ? object->GetComponent<Views::Battle::BattleUnitView>() : nullptr;
                if (unitView == nullptr || unitView->entity() != e) continue;
                auto* bar = dynamic_cast<Views::Components::BattleUnitUI*>(unitView->unitUI());
                if (bar != nullptr) ++lent;
                if (name != "MainBattle") continue;
                ++unitsSeen;
                if (bar == nullptr || bar->gameObject() == nullptr || !Under(bar->gameObject(), *unitUIBase))
                    ++unitsWithoutPooledBar;
            }
        }
        int onField = 0;
        for (const auto& child : unitUIBase->children())
            if (child->activeSelf() && child->GetComponent<Views::Components::BattleUnitUI>() != nullptr) ++onField;

        const bool mainActive = view.battles->IsActive("MainBattle");
        if (mainActive) mainSeen = true;
        if (mainSeen && !mainActive) mainEnded = true;
        if (mainEnded && view.battles->IsActive("IdleBattle")) {
            ++idleFramesAfter;
            leftBehind = std::max(leftBehind, onField - lent);
        }
        if (!mainActive) return true;

        const Engine::SceneObject *number = nullptr, *hit = nullptr;
        for (const auto* effect : field->GetComponentsInChildren<Views::Effect::SimpleEffectView>(false)) {
            const std::string& id = effect->effectID();
            if (id == "BattleText/damage_num") number = effect->gameObject();
            if (id == "damage_001" || id == "damage_critical") hit = effect->gameObject();
            if (id.rfind("Dead/", 0) == 0) deathShown = true;
        }
        if ((number != nullptr && !numberDrawn) || (hit != nullptr && !hitDrawn)) {
            std::vector<const Engine::SceneObject*> roots;
            for (const auto& r : view.battles->Scene().roots()) roots.push_back(r.get());
            Engine::BuildDrawFrame(roots, measurer, settings, frame);
            if (number != nullptr && Drawn(frame, *number, true)) numberDrawn = true;
            if (hit != nullptr && Drawn(frame, *hit, false)) hitDrawn = true;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "");
    EXPECT_TRUE(result.fight->errors.empty());
    EXPECT_TRUE(numberDrawn) << "no damage number was drawn in the main battle";
    EXPECT_TRUE(hitDrawn) << "no hit effect was drawn in the main battle";
    EXPECT_TRUE(deathShown) << "no dying hero showed its death effect";
    EXPECT_GT(unitsSeen, 0);
    EXPECT_EQ(unitsWithoutPooledBar, 0) << "of " << unitsSeen << " unit frames";
    ASSERT_TRUE(mainEnded);
    EXPECT_GT(idleFramesAfter, 0);
    EXPECT_EQ(leftBehind, 0) << "HP bars stayed on the field after their units went";
    ASSERT_NE(sound, nullptr);
    auto played = [&](const std::string& clip) {
        return std::any_of(sound->log.begin(), sound->log.end(), [&](const std::string& l) {
            return l.rfind("play ", 0) == 0 && l.find(clip) != std::string::npos;
        });
    };
    EXPECT_TRUE(played("swing")) << "no unit sound played";
    EXPECT_TRUE(played("hit")) << "no effect sound played";
}

// The fill colours the frame draws for `object` itself (a body's figure), in order.
std::vector<Engine::Color> FillsOf(const Engine::DrawFrame& frame, const Engine::SceneObject& object) {
    std::vector<Engine::Color> fills;
    for (const Engine::DrawPass& pass : frame.passes)
        for (const Engine::DrawCommand& c : pass.list.commands)
            if (c.source == &object && c.kind == Engine::DrawKind::Fill) fills.push_back(c.color);
    return fills;
}

bool SameColours(const std::vector<Engine::Color>& a, const std::vector<Engine::Color>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    return true;
}

// The main battle's bodies flash when they are hit: every unit body the client builds carries
// its tint component over its renderer's material block, a hit writes a glow into the block and
// the frame draws the body in other colours while it lasts. Its missiles fly with the tuning and
// hit sounds of their art templates, and the effects' particles are the ones the effect pool
// restarts.
TEST_F(BattleFeedback, TheMainBattlesBodiesFlashWhenHitAndItsMissilesCarryTheirArtAndHitSounds) {
    const RecordingCalls recording;  // the pool's restarts of the effects' particles and the sounds are read below
    App::ClientOptions o = RunOptions(300, ScriptedFight(20, 20, 1));
    Engine::RecordingSoundManager* sound = nullptr;
    o.makeSound = [&sound] {
        App::ClientSound s;
        auto manager = std::make_unique<Engine::RecordingSoundManager>();
        sound = manager.get();
        s.manager = std::move(manager);
        return s;
    };
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    int bodies = 0, bodiesWithoutTint = 0, missilesWithArt = 0, effectsWithParticles = 0, restartedParticles = 0;
    bool flashed = false, flashDrawnOther = false;
    // A body's colours while no glow runs, by body.
    std::map<const Engine::SceneObject*, std::vector<Engine::Color>> restColours;
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (view.ui != nullptr && view.playerInput != nullptr)
            view.ui->ProcessInput(*view.playerInput, settings.screenSize);
        if (view.battles == nullptr || !view.battles->IsSetUp() || !view.battles->IsActive("MainBattle")) return true;
        BattleContext* battle = view.contexts.battle("MainBattle");
        const Engine::SceneObject* field = FieldRoot(*view.battles);
        if (battle == nullptr || !battle->hasBattleObjectLookupService() || field == nullptr) return true;
        auto build = [&] {
            std::vector<const Engine::SceneObject*> roots;
            for (const auto& r : view.battles->Scene().roots()) roots.push_back(r.get());
            Engine::BuildDrawFrame(roots, measurer, settings, frame);
        };
        for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit())) {
            Engine::SceneObject* object = e->hasId() ? battle->ObjLookup()->GetGameObject(e->id().Value) : nullptr;
            auto* unitView = object != nullptr ? object->GetComponent<Views::Battle::BattleUnitView>() : nullptr;
            if (unitView == nullptr || unitView->entity() != e || !object->activeInHierarchy()) continue;
            ++bodies;
            Views::Components::TintShader* tint = unitView->tintShader();
            const auto* block = tint != nullptr && tint->gameObject() != nullptr
                                    ? tint->gameObject()->GetComponent<Engine::RendererProperties>()
                                    : nullptr;
            if (block == nullptr) {
                ++bodiesWithoutTint;
                continue;
            }
            const Engine::SceneObject& body = *tint->gameObject();
            const bool glowing =
                tint->AnyChannelRunning() && block->block().Has(Views::Components::TintShader::kPropBlack);
            if (!glowing && !restColours.count(&body) && tint->initSetupDone()) {
                build();
                restColours[&body] = FillsOf(frame, body);
            } else if (glowing && restColours.count(&body) && !flashDrawnOther) {
                flashed = true;
                build();
                const std::vector<Engine::Color> now = FillsOf(frame, body);
                if (!now.empty() && !SameColours(now, restColours[&body])) flashDrawnOther = true;
            }
        }
        for (const auto* missile : field->GetComponentsInChildren<Views::Battle::Missiles::MissileViewBase>(false))
            if (missile->gameObject()->GetComponentInChildren<Views::MissileArtInfo>(true) != nullptr)
                ++missilesWithArt;
        for (const auto* effect : field->GetComponentsInChildren<Views::Effect::SimpleEffectView>(false)) {
            const auto particles = effect->gameObject()->GetComponentsInChildren<Engine::ParticleEffect>(false);
            if (particles.empty()) continue;
            ++effectsWithParticles;
            for (const Engine::ParticleEffect* p : particles)
                if (std::find(p->calls.begin(), p->calls.end(), "restart") != p->calls.end()) ++restartedParticles;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "");
    EXPECT_GT(bodies, 0);
    EXPECT_EQ(bodiesWithoutTint, 0) << "of " << bodies << " body frames";
    EXPECT_TRUE(flashed) << "no body glowed when hit";
    EXPECT_TRUE(flashDrawnOther) << "a glowing body was drawn in its resting colours";
    EXPECT_GT(missilesWithArt, 0) << "no missile found the art of its template";
    EXPECT_GT(effectsWithParticles, 0);
    EXPECT_GT(restartedParticles, 0) << "the effect pool restarted none of its effects' particles";
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(std::any_of(sound->log.begin(), sound->log.end(), [](const std::string& l) {
        return l.rfind("play ", 0) == 0 && l.find("missile_hit") != std::string::npos;
    })) << "no missile hit sounded";
}

float WidestFill(const Engine::DrawFrame& frame, const Engine::SceneObject& object) {
    float widest = 0;
    for (const Engine::DrawPass& pass : frame.passes)
        for (const Engine::DrawCommand& c : pass.list.commands)
            if (c.source == &object && c.kind == Engine::DrawKind::Fill) widest = std::max(widest, c.rect.width);
    return widest;
}

// A unit's skill glow in the running client (the idle battle's or the main battle's): while its halo copies the body's
// mesh the halo is drawn, a silhouette wider than the body as it swells, and once the glow has ended the halo draws
// nothing.
TEST_F(BattleFeedback, ASkillGlowDrawsTheBodysHaloUntilTheGlowEnds) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(90, 20, 1));
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    int halos = 0, halosWithoutCopier = 0, framesOn = 0, drawnOn = 0, drawnAfter = 0, endsSeen = 0;
    bool wider = false;
    std::map<const Engine::SceneObject*, bool> wasOn;
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (view.ui != nullptr && view.playerInput != nullptr)
            view.ui->ProcessInput(*view.playerInput, settings.screenSize);
        if (view.battles == nullptr || !view.battles->IsSetUp()) return true;
        bool built = false;
        auto build = [&] {
            if (built) return;
            built = true;
            std::vector<const Engine::SceneObject*> roots;
            for (const auto& r : view.battles->Scene().roots()) roots.push_back(r.get());
            Engine::BuildDrawFrame(roots, measurer, settings, frame);
        };
        for (const char* name : {"IdleBattle", "MainBattle"}) {
            BattleContext* battle = view.battles->IsActive(name) ? view.contexts.battle(name) : nullptr;
            if (battle == nullptr || !battle->hasBattleObjectLookupService()) continue;
            for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit())) {
                Engine::SceneObject* object = e->hasId() ? battle->ObjLookup()->GetGameObject(e->id().Value) : nullptr;
                auto* unitView = object != nullptr ? object->GetComponent<Views::Battle::BattleUnitView>() : nullptr;
                if (unitView == nullptr || unitView->entity() != e || !object->activeInHierarchy()) continue;
                const Engine::SceneObject* halo = unitView->bodyHalo();
                if (halo == nullptr) continue;
                ++halos;
                const auto* copier = halo->GetComponent<Engine::MeshCopier>();
                if (copier == nullptr) {
                    ++halosWithoutCopier;
                    continue;
                }
                bool& on = wasOn[halo];
                if (copier->CopyOn) {
                    build();
                    ++framesOn;
                    if (!FillsOf(frame, *halo).empty()) ++drawnOn;
                    const auto* tint = unitView->tintShader();
                    if (tint != nullptr && tint->gameObject() != nullptr &&
                        WidestFill(frame, *halo) > WidestFill(frame, *tint->gameObject()))
                        wider = true;
                    on = true;
                } else if (on) {
                    build();
                    ++endsSeen;
                    if (!FillsOf(frame, *halo).empty()) ++drawnAfter;
                    on = false;
                }
            }
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "");
    EXPECT_GT(halos, 0);
    EXPECT_EQ(halosWithoutCopier, 0) << "of " << halos << " halo frames";
    EXPECT_GT(framesOn, 0) << "no unit's skill glow switched its halo's copy on";
    EXPECT_GT(drawnOn, 0) << "no halo was drawn while copying";
    EXPECT_TRUE(wider) << "no halo was drawn wider than its body";
    EXPECT_GT(endsSeen, 0) << "no skill glow ended";
    EXPECT_EQ(drawnAfter, 0) << "a halo was drawn after its glow ended";
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The main battle's field effects as a player sees them, in the running client's frames: a
// monster's spawn ring is drawn before (under) the body of the monster standing on it, a hit
// effect is never drawn over a damage number's digits, and a damage number is drawn at the scale
// of its pop, larger as it pops up than once it has settled.
TEST_F(BattleFeedback, SpawnRingsLieUnderTheirMonstersHitsStayUnderNumbersAndNumbersPop) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(20, 20, 1));
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    int ringsUnder = 0, ringsOver = 0, hitsDrawn = 0, hitsUnderNumbers = 0, hitsOverNumbers = 0;
    // Each number shown, its smallest and largest size so far (its font's pixels against a body's
    // height in the same frame, so that the camera's zoom does not count); the largest ratio of
    // the two any number reached.
    std::map<const Engine::SceneObject*, std::pair<float, float>> numberSizes;
    float largestPop = 0;
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (view.ui != nullptr && view.playerInput != nullptr)
            view.ui->ProcessInput(*view.playerInput, settings.screenSize);
        if (view.battles == nullptr || !view.battles->IsSetUp() || !view.battles->IsActive("MainBattle")) return true;
        const Engine::SceneObject* field = FieldRoot(*view.battles);
        if (field == nullptr) return true;
        std::vector<const Engine::SceneObject*> rings, hits, numbers;
        for (const auto* effect : field->GetComponentsInChildren<Views::Effect::SimpleEffectView>(false)) {
            const std::string& id = effect->effectID();
            if (id == "monster_spawn_fx_01") rings.push_back(effect->gameObject());
            if (id.rfind("fx_hit", 0) == 0 || id.rfind("damage_", 0) == 0) hits.push_back(effect->gameObject());
            if (id == "BattleText/damage_num") numbers.push_back(effect->gameObject());
        }
        // A number that went back to the pool starts again when it is shown next.
        std::erase_if(numberSizes, [&](const auto& n) {
            return std::find(numbers.begin(), numbers.end(), n.first) == numbers.end();
        });
        if (rings.empty() && hits.empty() && numbers.empty()) return true;
        std::vector<const Engine::SceneObject*> roots;
        for (const auto& r : view.battles->Scene().roots()) roots.push_back(r.get());
        Engine::BuildDrawFrame(roots, measurer, settings, frame);
        const Engine::DrawList& list = frame.ScreenPass()->list;
        // What the frame draws of each kind: where in the list, and where on the screen.
        struct Drawn {
            std::size_t at;
            Engine::Rect rect;
        };
        std::vector<Drawn> enemyBodies, ringsDrawn, hitMarks, digits;
        std::vector<const Engine::DrawCommand*> numberTexts;
        float bodyHeight = 0;  // pixels of a unit's body box, a unit high
        auto under = [](const Engine::SceneObject* source, const std::vector<const Engine::SceneObject*>& of) {
            return std::any_of(of.begin(), of.end(), [&](const auto* o) { return Under(source, *o); });
        };
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            const Engine::DrawCommand& c = list.commands[i];
            const Engine::SceneObject* source = c.source;
            if (source == nullptr) continue;
            if (source->parent() != nullptr && source->parent()->name() == "bodyCont" &&
                c.kind == Engine::DrawKind::Fill && c.rect.width >= 8) {
                const Views::Battle::BattleUnitView* unit = nullptr;
                for (const Engine::SceneObject* up = source; up != nullptr && unit == nullptr; up = up->parent())
                    unit = up->GetComponent<Views::Battle::BattleUnitView>();
                const BattleEntity* e = unit != nullptr ? unit->entity() : nullptr;
                if (bodyHeight == 0) bodyHeight = c.rect.height;
                if (e != nullptr && e->hasBattleTeam() && e->battleTeam().Value == GameEnums::TeamType::Enemy)
                    enemyBodies.push_back({i, c.rect});
            } else if (under(source, rings)) {
                ringsDrawn.push_back({i, c.rect});
            } else if (under(source, hits)) {
                hitMarks.push_back({i, c.rect});
            } else if (c.kind == Engine::DrawKind::Text && c.textIndex >= 0 && under(source, numbers)) {
                digits.push_back({i, c.rect});
                numberTexts.push_back(&c);
            }
        }
        for (const Drawn& ring : ringsDrawn)
            for (const Drawn& body : enemyBodies)
                if (Overlap(ring.rect, body.rect)) ++(ring.at < body.at ? ringsUnder : ringsOver);
        for (const Engine::DrawCommand* c : numberTexts)
            for (const auto* number : numbers)
                if (bodyHeight > 0 && Under(c->source, *number)) {
                    const auto px = list.texts[static_cast<std::size_t>(c->textIndex)].fontPixelSize;
                    const float size = static_cast<float>(px) / bodyHeight;
                    auto [it, fresh] = numberSizes.try_emplace(number, size, size);
                    it->second = {std::min(it->second.first, size), std::max(it->second.second, size)};
                    largestPop = std::max(largestPop, it->second.second / it->second.first);
                }
        hitsDrawn += static_cast<int>(hitMarks.size());
        for (const Drawn& hit : hitMarks)
            for (const Drawn& number : digits)
                if (Overlap(hit.rect, number.rect)) ++(hit.at < number.at ? hitsUnderNumbers : hitsOverNumbers);
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "");
    EXPECT_GT(ringsUnder, 0) << "no spawn ring was drawn under a monster";
    EXPECT_EQ(ringsOver, 0) << "a spawn ring was drawn over a monster's body";
    EXPECT_GT(hitsDrawn, 0) << "no hit effect was drawn";
    EXPECT_EQ(hitsOverNumbers, 0) << "a hit effect was drawn over a damage number (" << hitsUnderNumbers
                                  << " under one)";
    // A normal hit's number pops to 1.5 and settles at 0.75, at its top twice its settled size; a
    // critical one 2.5 and 0.9 (2.8 times).
    EXPECT_GE(largestPop, 1.8f) << "no damage number grew as it popped";
    EXPECT_LE(largestPop, 3.0f) << "a damage number grew further than a critical pop";
}

}  // namespace
