// What the battle shows and plays in the running client: against the local game server the main
// battle's first hits put a damage number and a hit effect in the field's draw list, the client's
// audio plays a unit's sound and an effect template's sound, a dying hero shows its death effect,
// every unit view on the field has its HP bar from the battle's interface pool, and the bars go
// back to the pool with their units: none is left behind once the main battle has ended and the
// idle battle fights again.
#include "ClientApp.h"
#include "ClientBattles.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/root/Contexts.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/components/BattleUnitUI.h"
#include "game/views/effect/SimpleEffectView.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SoundManager.h"
#include "platform/engine/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
