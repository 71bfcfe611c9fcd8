/*
 * Forwards loading-window calls to the UI hub and reorders a list container's children to match a
 * key list, reusing existing rows. The loading calls do nothing when the service set has no hub.
 * The rebuild works in place on the container's live children and lays them out once at the end.
 */
#include "game/debug/contenttest/ContTestTeamKit.h"

#include <span>

#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetService.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/SceneObject.h"

namespace Debug::ContTest::TeamKit {

void OpenLoading(const Engine::ServiceSet* at, const std::string& openerID) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->OpenLoadingWindow(openerID, false);
}

void CloseLoading(const Engine::ServiceSet* at, const std::string& openerID) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->CloseLoadingWindow(openerID);
}

void RebuildKeyedRows(Engine::SceneObject& container, const std::string& templatePath,
                      const std::vector<std::string>& keys,
                      const std::function<std::string(Engine::SceneObject&)>& keyOf,
                      const std::function<void(Engine::SceneObject&, const std::string&)>& setup) {
    // The rows placed so far sit at the front, in the keys' order; the leftovers follow them.
    std::size_t placed = 0;
    // With rows A, B, C and keys C, A, D: C moves to 0, A to 1, D is made and put at 2, and B,
    // left at the end, is destroyed.
    for (const std::string& key : keys) {
        Engine::SceneObject* found = nullptr;
        // Starting at `placed` keeps settled rows out of the search, so a repeated key gets a
        // second row instead of moving the first.
        for (std::size_t i = placed; i < container.childCount() && found == nullptr; ++i)
            if (Engine::SceneObject* c = container.child(i); keyOf(*c) == key) found = c;
        if (found == nullptr) {
            found = Kit::Instantiate(templatePath, container);
            // A failed template leaves `placed` unchanged, so the next key takes this position and
            // no gap remains.
            if (found == nullptr) continue;
            setup(*found, key);
        }
        found->SetSiblingIndex(placed++);
    }
    while (container.childCount() > placed) container.DestroyChild(*container.child(container.childCount() - 1));
    Engine::RebuildLayout(container);
}

}  // namespace Debug::ContTest::TeamKit
