// A component's life flag and its clones: each clone of a template has a flag of its own, so the
// end of one clone neither keeps another's callbacks alive nor silences them.
#include "game/ui/framework/LifeFlag.h"

#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

namespace {

struct Screen : Engine::ComponentOf<Screen> {
    UI::LifeFlag alive;
    ~Screen() override { *alive = false; }
};

TEST(LifeFlag, EachCloneOfATemplateLivesAndEndsOnItsOwn) {
    Engine::SceneObject root;
    Engine::SceneObject templ("Template");
    templ.AddComponent<Screen>();
    Engine::SceneObject& first = Engine::Instantiate(templ, root, false);
    Engine::SceneObject& second = Engine::Instantiate(templ, root, false);
    std::weak_ptr<bool> firstReply = first.GetComponent<Screen>()->alive;
    std::shared_ptr<bool> secondReply = second.GetComponent<Screen>()->alive;
    EXPECT_NE(firstReply.lock(), secondReply) << "the clones share no flag";
    EXPECT_NE(firstReply.lock(), templ.GetComponent<Screen>()->alive) << "nor the template's";

    root.DestroyChild(first);
    EXPECT_TRUE(firstReply.expired()) << "the first clone's callbacks see its end";
    EXPECT_TRUE(*secondReply) << "the second clone still hears its replies";
}

}  // namespace
