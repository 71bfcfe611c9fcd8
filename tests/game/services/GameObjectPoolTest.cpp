#include "game/services/GameObjectPool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Pooled : Engine::ComponentOf<Pooled> {
    std::string key;
};

// A pool of string-keyed objects; Create can be told to give none.
class TestPool : public Utilities::GameObjectPool<std::string, Pooled, TestPool> {
public:
    Pooled* Create(const std::string& key, Engine::SceneObject* parent, bool) {
        ++created;
        if (failCreate) return nullptr;
        auto obj = std::make_unique<Engine::SceneObject>(key);
        Pooled& p = obj->AddComponent<Pooled>();
        p.key = key;
        (parent ? parent : gameObject())->AddChild(std::move(obj));
        return &p;
    }
    std::string PreReturn(Pooled* obj) { return obj->key; }
    int created = 0;
    bool failCreate = false;
};

struct PoolFixture : ::testing::Test {
    Engine::SceneObject root{"root"};
    Engine::SceneObject& holder = root.AddChild(std::make_unique<Engine::SceneObject>("holder"));
    Engine::SceneObject& poolObject = root.AddChild(std::make_unique<Engine::SceneObject>("pool"));
    TestPool& pool = poolObject.AddComponent<TestPool>();
};

TEST_F(PoolFixture, ReusesLastReturnedFirstAndParksInactiveUnderThePool) {
    EXPECT_TRUE(TestPool::IsAlive());
    EXPECT_FALSE(poolObject.activeSelf());
    Pooled* a = pool.Get("icon", &holder);
    Pooled* b = pool.Get("icon", &holder);
    Pooled* c = pool.Get("icon", &holder);
    EXPECT_EQ(pool.created, 3);
    EXPECT_FALSE(a->gameObject()->activeSelf());  // with a parent: left for the caller to switch on
    for (Pooled* p : {a, b, c}) {
        p->gameObject()->SetActive(true);
        TestPool::Return(p);
        EXPECT_EQ(p->gameObject()->parent(), &poolObject);
        EXPECT_FALSE(p->gameObject()->activeSelf());
    }
    EXPECT_EQ(pool.Get("icon", &holder), c);
    EXPECT_EQ(c->gameObject()->parent(), &holder);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(pool.Get("icon"), b);  // without a parent: switched on where it is
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->gameObject()->parent(), &poolObject);
    EXPECT_EQ(pool.Get("icon"), a);
    EXPECT_EQ(pool.created, 3);
    EXPECT_NE(pool.Get("other", &holder), nullptr);  // keys never share
    EXPECT_EQ(pool.created, 4);
}

TEST_F(PoolFixture, CreateGivingNoneSecondPoolAndDeadEntries) {
    pool.failCreate = true;
    EXPECT_EQ(pool.Get("x", &holder), nullptr);
    EXPECT_EQ(TestPool::ParkedCount("x"), 0u);
    pool.failCreate = false;

    // A second pool of the class stays inert; the first stays the live pool.
    Engine::SceneObject& second = root.AddChild(std::make_unique<Engine::SceneObject>("pool2"));
    TestPool& other = second.AddComponent<TestPool>();
    EXPECT_TRUE(other.IsRemoved());
    EXPECT_EQ(TestPool::BaseInstance(), &pool);
    EXPECT_EQ(other.Get("x"), nullptr);

    Pooled* p = pool.Get("x", &holder);
    TestPool::Return(p);
    TestPool::Return(nullptr);  // none: nothing happens
    EXPECT_EQ(TestPool::ParkedCount("x"), 1u);

    // The pool goes, and its parked object with it: no live pool, and a new pool skips the
    // dead entry instead of handing it out.
    root.DestroyChild(poolObject);
    EXPECT_FALSE(TestPool::IsAlive());
    Pooled* loose = other.Get("x", &holder);  // the inert pool gives nothing
    EXPECT_EQ(loose, nullptr);
    Engine::SceneObject& third = root.AddChild(std::make_unique<Engine::SceneObject>("pool3"));
    root.DestroyChild(second);
    TestPool& fresh = third.AddComponent<TestPool>();
    EXPECT_FALSE(fresh.IsRemoved());
    Pooled* made = fresh.Get("x", &holder);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(fresh.created, 1);
    EXPECT_EQ(TestPool::ParkedCount("x"), 0u);

    // Without a live pool a returned object is destroyed.
    root.DestroyChild(third);
    const auto handle = made->gameObject()->Weak();
    TestPool::Return(made);
    EXPECT_TRUE(handle.expired());
    TestPool::Return(made, handle);  // already destroyed: nothing happens
}

}  // namespace
