// Entity storage on a context wider than one bitset word, and the signal's handler storage.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/ecs/TestContext.h"

using Ecs::IComponent;

namespace {

struct Plain : Ecs::IComponent {
    int value = 0;
};

class WideEntity : public Ecs::Entity {};

// 200 component kinds: the held-component bitset spans four words.
class WideContext : public Ecs::Context<WideEntity> {
public:
    WideContext() : Context(200, 0, Ecs::ContextInfo{"Wide", nullptr, nullptr}) {}
};

}  // namespace

TEST(EcsStorage, RecordsStayWithTheirIndexAcrossWordsAsOthersComeAndGo) {
    WideContext ctx;
    std::vector<int> removed;
    ctx.GetGroupBase(Ecs::Matcher::AnyOf({3, 64, 65, 130, 199}))
        .OnEntityRemoved.Add([&](Ecs::GroupBase&, Ecs::Entity*, int i, IComponent*) { removed.push_back(i); });
    std::vector<int> seen;
    for (int i : {3, 64, 65, 130, 199}) {
        ctx.GetGroupBase(Ecs::Matcher::AllOf({i})).OnEntityRemoved.Add(
            [&](Ecs::GroupBase&, Ecs::Entity*, int idx, IComponent*) { seen.push_back(idx); });
    }
    WideEntity* e = ctx.CreateEntity();
    std::array<Plain*, 200> records{};
    for (int i : {199, 3, 130, 64, 65}) {
        records[static_cast<std::size_t>(i)] = new Plain();
        records[static_cast<std::size_t>(i)]->value = i;
        e->AddComponent(i, records[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(e->GetComponentIndices(), (std::vector<int>{3, 64, 65, 130, 199}));
    EXPECT_EQ(e->ToString(), "Entity_0(3, 64, 65, 130, 199)");
    e->RemoveComponent(64);
    EXPECT_FALSE(e->HasComponent(64));
    EXPECT_FALSE(e->HasComponent(63));
    EXPECT_FALSE(e->HasComponent(200));
    for (int i : {3, 65, 130, 199}) {
        ASSERT_TRUE(e->HasComponent(i)) << i;
        EXPECT_EQ(e->GetComponent(i), records[static_cast<std::size_t>(i)]) << i;
    }
    auto* other = new Plain();
    e->ReplaceComponent(130, other);
    EXPECT_EQ(e->GetComponent(130), other);
    EXPECT_EQ(e->GetComponent(199), records[199]);
    EXPECT_EQ(e->componentCount(), 4u);
    EXPECT_THROW(e->GetComponent(64), Ecs::EntityDoesNotHaveComponentException);
    seen.clear();
    e->Destroy();
    EXPECT_EQ(seen, (std::vector<int>{3, 65, 130, 199}));
    EXPECT_EQ(removed, (std::vector<int>{199}));  // the any-of group lost it with its last one
    EXPECT_TRUE(e->GetComponentIndices().empty());
}
