// Which groups a replace reaches: exactly those that hold the entity at that moment, over
// matchers of one, two and more bitset words, also while an add or remove is still being
// followed by the groups; which groups an add or remove changes, wherever the index sits in
// their matchers; and entity classes that keep their bitset words in their object.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/Ecs.h"

using Ecs::IComponent;

namespace {

struct Plain : Ecs::IComponent {
    int value = 0;
};

class HeapWordsEntity : public Ecs::Entity {};

// Keeps its upper words in its own object; `Words` fewer than the context needs falls back to
// the heap.
template <unsigned Words>
class InlineWordsEntity : public Ecs::Entity {
public:
    InlineWordsEntity() : Ecs::Entity(words_, Words) {}

private:
    Ecs::Entity::UpperWord words_[Words];
};

// 200 component kinds: four bitset words.
template <class E>
class Wide : public Ecs::Context<E> {
public:
    Wide() : Ecs::Context<E>(200, 0, Ecs::ContextInfo{"Wide", nullptr, nullptr}) {}
};

template <class E>
void Add(E* e, int i, int v = 0) {
    auto* c = e->template CreateComponent<Plain>(i);
    c->value = v;
    e->AddComponent(i, c);
}
template <class E>
void Replace(E* e, int i, int v) {
    auto* c = e->template CreateComponent<Plain>(i);
    c->value = v;
    e->ReplaceComponent(i, c);
}

// The names of the groups whose updated event fired, in order.
struct UpdatedLog {
    template <class Ctx>
    void Watch(Ctx& ctx, const Ecs::Matcher& m, std::string name) {
        ctx.GetGroupBase(m).OnEntityUpdated.Add(
            [this, name](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*, IComponent*) { fired.push_back(name); });
    }
    std::vector<std::string> fired;
};

}  // namespace

TEST(EcsReplaceRouting, AReplaceReachesTheGroupsThatHoldTheEntityInTheirOrder) {
    Wide<HeapWordsEntity> ctx;
    UpdatedLog log;
    log.Watch(ctx, Ecs::Matcher::AllOf({70}), "one word");
    log.Watch(ctx, Ecs::Matcher::AllOf({70, 3}), "two words");
    log.Watch(ctx, Ecs::Matcher::AllOf({70, 3}).NoneOf({199}), "two words, none of a third");
    log.Watch(ctx, Ecs::Matcher::AllOf({70, 3, 140, 199}), "four words");
    log.Watch(ctx, Ecs::Matcher::AnyOf({70, 140}), "any of two words");
    log.Watch(ctx, Ecs::Matcher::AllOf({70}).AndAnyOf({5, 150}), "all of one, any of others");
    log.Watch(ctx, Ecs::Matcher::AllOf({70}).NoneOf({3}), "none of a held one");
    HeapWordsEntity* e = ctx.CreateEntity();
    Add(e, 70);
    Add(e, 3);
    Add(e, 140);
    Replace(e, 70, 1);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"one word", "two words", "two words, none of a third",
                                                   "any of two words"}));
    log.fired.clear();
    Add(e, 199);
    Add(e, 150);
    Replace(e, 70, 2);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"one word", "two words", "four words", "any of two words",
                                                   "all of one, any of others"}));
    log.fired.clear();
    Replace(e, 140, 3);  // only the groups of index 140 are asked
    EXPECT_EQ(log.fired, (std::vector<std::string>{"four words", "any of two words"}));
}

// A handler of a replace that changes the entity's components, or makes a group, changes
// which of the later groups hear the same replace.
TEST(EcsReplaceRouting, AHandlerThatChangesTheEntityOrMakesAGroupChangesWhoHearsTheRest) {
    Wide<HeapWordsEntity> ctx;
    UpdatedLog log;
    auto& first = ctx.GetGroupBase(Ecs::Matcher::AllOf({70}));
    log.Watch(ctx, Ecs::Matcher::AllOf({70, 3}), "needs 3");
    HeapWordsEntity* e = ctx.CreateEntity();
    Add(e, 70);
    Add(e, 140);
    Replace(e, 70, 1);  // worked out once: nobody hears it
    bool changed = false;
    first.OnEntityUpdated.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*, IComponent*) {
        log.fired.push_back("first");
        if (changed) return;
        changed = true;
        Add(e, 3);
        log.Watch(ctx, Ecs::Matcher::AllOf({70, 140}), "made meanwhile");
    });
    Replace(e, 70, 2);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"first", "needs 3", "made meanwhile"}));
    log.fired.clear();
    Replace(e, 70, 3);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"first", "needs 3", "made meanwhile"}));
}

// A replace reaches only groups with handlers of their updated event, as they have them at
// that moment: one that gets its first handler (also from a handler of the same replace) hears
// it from then on, one that loses its last handler no longer does.
TEST(EcsReplaceRouting, AGroupIsHeardOnceItHasHandlersAndNoLongerOnceItHasNone) {
    Wide<HeapWordsEntity> ctx;
    UpdatedLog log;
    auto& first = ctx.GetGroupBase(Ecs::Matcher::AllOf({70}));
    auto& quiet = ctx.GetGroupBase(Ecs::Matcher::AllOf({70, 3}));
    HeapWordsEntity* e = ctx.CreateEntity();
    Add(e, 70);
    Add(e, 3);
    Replace(e, 70, 1);  // worked out while nobody listens
    bool armed = true;
    Ecs::HandlerToken quietToken = 0;
    first.OnEntityUpdated.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*, IComponent*) {
        log.fired.push_back("first");
        if (!armed) return;
        armed = false;
        quietToken = quiet.OnEntityUpdated.Add(
            [&](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*, IComponent*) { log.fired.push_back("quiet"); });
    });
    Replace(e, 70, 2);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"first", "quiet"}));
    log.fired.clear();
    Replace(e, 3, 3);  // index 3 reaches only the second group
    EXPECT_EQ(log.fired, (std::vector<std::string>{"quiet"}));
    log.fired.clear();
    quiet.OnEntityUpdated.Remove(quietToken);
    Replace(e, 70, 4);
    Replace(e, 3, 5);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"first"}));
}

// While the groups of an index follow an add or a remove, one that has not done so yet does
// not hear a replace made by a handler of an earlier one as a member would, and one that
// still holds an entity that is leaving hears it.
TEST(EcsReplaceRouting, AReplaceInsideAnAddOrRemoveReachesOnlyTheCurrentMembers) {
    Wide<HeapWordsEntity> ctx;
    auto& first = ctx.GetGroupBase(Ecs::Matcher::AllOf({70}));
    UpdatedLog log;
    log.Watch(ctx, Ecs::Matcher::AllOf({70, 3}), "later");
    HeapWordsEntity* e = ctx.CreateEntity();
    Add(e, 3);
    first.OnEntityAdded.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*) { Replace(e, 3, 1); });
    first.OnEntityRemoved.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*) { Replace(e, 3, 2); });
    Add(e, 70);
    EXPECT_TRUE(log.fired.empty());  // "later" took the entity in after the replace
    e->RemoveComponent(70);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"later"}));  // it had not let it go yet
    log.fired.clear();
    Replace(e, 3, 3);  // settled: nobody holds it
    EXPECT_TRUE(log.fired.empty());
}

// A handler that fails halfway through an add leaves later groups without the entity: a
// replace then still reaches only the groups that took it in.
TEST(EcsReplaceRouting, AfterAFailedAddAReplaceReachesOnlyTheGroupsThatTookTheEntityIn) {
    Wide<HeapWordsEntity> ctx;
    auto& failing = ctx.GetGroupBase(Ecs::Matcher::AllOf({70}));
    failing.OnEntityAdded.Add([](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*) { throw std::runtime_error("no"); });
    UpdatedLog log;
    log.Watch(ctx, Ecs::Matcher::AllOf({70}).NoneOf({199}), "missed the add");
    HeapWordsEntity* e = ctx.CreateEntity();
    EXPECT_THROW(Add(e, 70), std::runtime_error);
    Replace(e, 70, 1);
    EXPECT_TRUE(log.fired.empty());
}

template <class E>
void RecordsStayWithTheirIndexAcrossWords() {
    Wide<E> ctx;
    E* e = ctx.CreateEntity();
    for (int i : {199, 3, 130, 64, 65, 127, 128}) Add(e, i, i);
    e->RemoveComponent(64);
    Replace(e, 128, 1000);
    for (int i : {3, 65, 127, 128, 130, 199}) {
        ASSERT_TRUE(e->HasComponent(i)) << i;
        EXPECT_EQ(e->template GetComponentAs<Plain>(i).value, i == 128 ? 1000 : i) << i;
    }
    EXPECT_FALSE(e->HasComponent(64));
    EXPECT_EQ(e->GetComponentIndices(), (std::vector<int>{3, 65, 127, 128, 130, 199}));
    EXPECT_TRUE(ctx.GetGroupBase(Ecs::Matcher::AllOf({3, 127, 199})).ContainsEntity(e));
    e->Destroy();
    // The object comes back empty for its next entity.
    E* next = ctx.CreateEntity();
    EXPECT_EQ(next, e);
    EXPECT_TRUE(next->GetComponentIndices().empty());
    Add(next, 150, 7);
    EXPECT_EQ(next->template GetComponentAs<Plain>(150).value, 7);
}

TEST(EcsStorage, WordsKeptInTheEntityObjectOrOnTheHeapHoldTheSame) {
    RecordsStayWithTheirIndexAcrossWords<HeapWordsEntity>();
    RecordsStayWithTheirIndexAcrossWords<InlineWordsEntity<3>>();
    RecordsStayWithTheirIndexAcrossWords<InlineWordsEntity<1>>();  // too few: on the heap
}

// Groups hold exactly the entities their matchers admit after any sequence of adds and
// removes, also when handlers of the membership changes add and remove components of the same
// and other entities or make groups meanwhile, over matchers of one, two and more words.
// Every way a changed index can sit in a matcher of three indices (in the all-of, any-of or
// none-of set, in several of them, beside other indices of each set or alone), over one bitset
// word and over two: after each add and remove every group holds exactly the entities its
// matcher admits, and each entity that entered or left was announced once, by the matching
// event. A fourth index outside every matcher changes nothing.
TEST(EcsGroup, MembershipFollowsEveryPlacementOfTheChangedIndex) {
    using M = Ecs::Matcher;
    const std::vector<std::vector<int>> placements{{0, 1, 2, 5}, {3, 70, 71, 130}};
    for (const std::vector<int>& at : placements) {
        Wide<HeapWordsEntity> ctx;
        struct Watched {
            Ecs::GroupBase* group;
            std::vector<int> added;
            std::vector<int> removed;
        };
        std::vector<std::unique_ptr<Watched>> watched;
        // Each of the first three indices in any subset of the three sets.
        for (int code = 0; code < 8 * 8 * 8; ++code) {
            std::vector<int> all;
            std::vector<int> any;
            std::vector<int> none;
            for (std::size_t i = 0; i < 3; ++i) {
                const int sets = (code >> (3 * i)) & 7;
                if ((sets & 1) != 0) all.push_back(at[i]);
                if ((sets & 2) != 0) any.push_back(at[i]);
                if ((sets & 4) != 0) none.push_back(at[i]);
            }
            if (all.empty() && any.empty()) continue;
            M m = all.empty() ? M::AnyOf(any) : M::AllOf(all);
            if (!all.empty() && !any.empty()) {
                const M anyOf = M::AnyOf(any);
                m = m.AndAnyOf({&anyOf});
            }
            if (!none.empty()) {
                const M noneOf = M::AllOf(none);
                m = m.NoneOf({&noneOf});
            }
            auto w = std::make_unique<Watched>();
            w->group = &ctx.GetGroupBase(m);
            Watched* self = w.get();
            w->group->OnEntityAdded.Add([self](Ecs::GroupBase&, Ecs::Entity* e, int, IComponent*) {
                self->added.push_back(e->creationIndex());
            });
            w->group->OnEntityRemoved.Add([self](Ecs::GroupBase&, Ecs::Entity* e, int, IComponent*) {
                self->removed.push_back(e->creationIndex());
            });
            watched.push_back(std::move(w));
        }
        ASSERT_GT(watched.size(), 300u);
        std::vector<HeapWordsEntity*> entities{ctx.CreateEntity(), ctx.CreateEntity()};
        std::uint32_t seed = 7;
        for (int round = 0; round < 400; ++round) {
            seed = seed * 1664525u + 1013904223u;
            HeapWordsEntity* e = entities[(seed >> 12) & 1u];
            const int index = at[(seed >> 20) % 4];
            std::vector<bool> before;
            for (const auto& w : watched) {
                before.push_back(w->group->ContainsEntity(e));
                w->added.clear();
                w->removed.clear();
            }
            if (e->HasComponent(index)) {
                e->RemoveComponent(index);
            } else {
                Add(e, index);
            }
            for (std::size_t g = 0; g < watched.size(); ++g) {
                const Watched& w = *watched[g];
                for (HeapWordsEntity* x : entities) {
                    ASSERT_EQ(w.group->ContainsEntity(x), w.group->matcher().Matches(*x))
                        << "round " << round << ", " << w.group->ToString();
                }
                const bool now = w.group->ContainsEntity(e);
                const std::vector<int> one{e->creationIndex()};
                ASSERT_EQ(w.added, now && !before[g] ? one : std::vector<int>{}) << w.group->ToString();
                ASSERT_EQ(w.removed, !now && before[g] ? one : std::vector<int>{}) << w.group->ToString();
            }
        }
    }
}

TEST(EcsReplaceRouting, GroupsFollowAddsAndRemovesMadeByHandlersOfOtherGroups) {
    Wide<InlineWordsEntity<3>> ctx;
    using M = Ecs::Matcher;
    const std::vector<M> matchers{
        M::AllOf({3}),
        M::AllOf({3, 70}),
        M::AllOf({70}).NoneOf({3}),
        M::AnyOf({3, 140}),
        M::AllOf({140}).AndAnyOf({3, 199}).NoneOf({70}),
        M::AllOf({3, 70, 140}),
        M::AllOf({5, 70, 140, 199}),
        M::AnyOf({5, 199}).NoneOf({3, 140}),
    };
    std::vector<Ecs::GroupBase*> groups;
    for (const M& m : matchers) groups.push_back(&ctx.GetGroupBase(m));
    std::vector<InlineWordsEntity<3>*> entities;
    for (int i = 0; i < 6; ++i) entities.push_back(ctx.CreateEntity());
    const int kinds[] = {3, 5, 70, 140, 199};
    auto toggle = [&](InlineWordsEntity<3>* e, int i) {
        if (!e->isEnabled()) return;
        if (e->HasComponent(i)) {
            e->RemoveComponent(i);
        } else {
            Add(e, i);
        }
    };
    // Handlers that change the entity that entered or left, another one, and make a group.
    int depth = 0;
    groups[1]->OnEntityAdded.Add([&](Ecs::GroupBase&, Ecs::Entity* e, int, IComponent*) {
        if (depth++ == 0) toggle(static_cast<InlineWordsEntity<3>*>(e), 199);
        --depth;
    });
    groups[3]->OnEntityRemoved.Add([&](Ecs::GroupBase&, Ecs::Entity* e, int, IComponent*) {
        if (depth++ == 0) {
            toggle(entities[(static_cast<std::size_t>(e->creationIndex()) + 1) % entities.size()], 3);
            toggle(static_cast<InlineWordsEntity<3>*>(e), 5);
        }
        --depth;
    });
    bool made = false;
    groups[4]->OnEntityAdded.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*) {
        if (made) return;
        made = true;
        groups.push_back(&ctx.GetGroupBase(M::AllOf({140, 199})));
    });
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        seed = seed * 1664525u + 1013904223u;
        InlineWordsEntity<3>* e = entities[(seed >> 8) % entities.size()];
        toggle(e, kinds[(seed >> 16) % 5]);
        for (Ecs::GroupBase* g : groups) {
            for (InlineWordsEntity<3>* x : entities) {
                ASSERT_EQ(g->ContainsEntity(x), g->matcher().Matches(*x)) << "round " << round << ", " << g->ToString();
            }
        }
    }
    EXPECT_TRUE(made);
}

// A replace is unheard while no group that watches the index has an updated handler: groups
// without handlers, groups of other indices and handlers of the added event do not count; a
// collector or any updated handler does, until it goes. A group made later is seen at once.
TEST(EcsReplaceRouting, AReplaceIsUnheardUntilAGroupOfItsIndexHasAnUpdatedHandler) {
    Wide<HeapWordsEntity> ctx;
    EXPECT_TRUE(ctx.ReplaceUnheard(70)) << "no group";
    Ecs::GroupBase& quiet = ctx.GetGroupBase(Ecs::Matcher::AllOf({70}));
    quiet.OnEntityAdded.Add([](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*) {});
    ctx.GetGroupBase(Ecs::Matcher::AllOf({3})).OnEntityUpdated.Add(
        [](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*, IComponent*) {});
    EXPECT_TRUE(ctx.ReplaceUnheard(70)) << "a group without updated handlers, another index's handler";
    EXPECT_FALSE(ctx.ReplaceUnheard(3));

    auto collector = ctx.CreateCollector(Ecs::Matcher::AllOf({70, 140}));
    EXPECT_FALSE(ctx.ReplaceUnheard(70)) << "a collector made later, on a group of two indices";
    EXPECT_FALSE(ctx.ReplaceUnheard(140));
    collector.reset();
    EXPECT_TRUE(ctx.ReplaceUnheard(70)) << "the collector went";

    const Ecs::HandlerToken token = ctx.GetGroupBase(Ecs::Matcher::AnyOf({5, 70}).NoneOf({199}))
                                        .OnEntityUpdated.Add([](Ecs::GroupBase&, Ecs::Entity*, int, IComponent*, IComponent*) {});
    EXPECT_FALSE(ctx.ReplaceUnheard(70)) << "an any-of group's handler";
    EXPECT_FALSE(ctx.ReplaceUnheard(199)) << "a none-of index of a listened group";
    ctx.GetGroupBase(Ecs::Matcher::AnyOf({5, 70}).NoneOf({199})).OnEntityUpdated.Remove(token);
    EXPECT_TRUE(ctx.ReplaceUnheard(70));
}

TEST(EcsGroup, AddsAndRemovesReachTheChangedGroupsInTheirOrderAsEntitiesOfManyKindsTakeTurns) {
    // Groups over the indices 0-3 of the first word (fewer than 64 per index, so each change
    // finds its groups from the entity's bits), entities whose other bits differ, and groups
    // made on the way, the last of them over a second word too.
    using M = Ecs::Matcher;
    Wide<HeapWordsEntity> ctx;
    struct Watched {
        Ecs::GroupBase* group;
        int id;
    };
    std::vector<Watched> watched;
    // (group id, entity, entered) in the order the events came.
    std::vector<std::vector<int>> log;
    std::uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    auto makeGroup = [&](const M& m) {
        Ecs::GroupBase& g = ctx.GetGroupBase(m);
        for (const Watched& w : watched) {
            if (w.group == &g) return;
        }
        const int id = static_cast<int>(watched.size());
        g.OnEntityAdded.Add([&log, id](Ecs::GroupBase&, Ecs::Entity* e, int, IComponent*) {
            log.push_back({id, e->creationIndex(), 1});
        });
        g.OnEntityRemoved.Add([&log, id](Ecs::GroupBase&, Ecs::Entity* e, int, IComponent*) {
            log.push_back({id, e->creationIndex(), 0});
        });
        watched.push_back({&g, id});
    };
    auto randomGroup = [&] {
        std::vector<int> all;
        std::vector<int> any;
        std::vector<int> none;
        for (int i = 0; i < 4; ++i) {
            switch (next() % 5) {
                case 0: all.push_back(i); break;
                case 1: any.push_back(i); break;
                case 2: none.push_back(i); break;
                default: break;
            }
        }
        if (all.empty() && any.empty()) all.push_back(static_cast<int>(next() % 4));
        M m = all.empty() ? M::AnyOf(any) : M::AllOf(all);
        if (!all.empty() && !any.empty()) {
            const M anyOf = M::AnyOf(any);
            m = m.AndAnyOf({&anyOf});
        }
        if (!none.empty()) {
            const M noneOf = M::AllOf(none);
            m = m.NoneOf({&noneOf});
        }
        makeGroup(m);
    };
    for (int k = 0; k < 24; ++k) randomGroup();
    std::vector<HeapWordsEntity*> entities;
    for (int k = 0; k < 6; ++k) entities.push_back(ctx.CreateEntity());
    auto toggle = [](HeapWordsEntity* e, int index) {
        if (e->HasComponent(index)) {
            e->RemoveComponent(index);
        } else {
            Add(e, index);
        }
    };
    for (int round = 0; round < 1500; ++round) {
        HeapWordsEntity* e = entities[next() % entities.size()];
        int index = static_cast<int>(next() % 4);
        if (round == 500 || round == 900) {
            // The groups made now see the entity's next change, whose bits the change just
            // before them had too.
            toggle(e, index);
            for (int k = 0; k < 8; ++k) randomGroup();
        }
        if (round == 1200) makeGroup(M::AllOf({0, 130}));
        std::vector<bool> before;
        for (const Watched& w : watched) before.push_back(w.group->ContainsEntity(e));
        log.clear();
        // Now and then an index outside the groups' word, which changes no membership but
        // the last group's.
        if (round != 500 && round != 900 && next() % 7 == 0) index = 130;
        toggle(e, index);
        std::vector<std::vector<int>> expected;
        for (const Watched& w : watched) {
            for (HeapWordsEntity* x : entities) {
                ASSERT_EQ(w.group->ContainsEntity(x), w.group->matcher().Matches(*x))
                    << "round " << round << ", " << w.group->ToString();
            }
            const bool now = w.group->ContainsEntity(e);
            if (now != before[static_cast<std::size_t>(w.id)]) expected.push_back({w.id, e->creationIndex(), now ? 1 : 0});
        }
        // Groups are reached in the order they were made.
        ASSERT_EQ(log, expected) << "round " << round;
    }
}
