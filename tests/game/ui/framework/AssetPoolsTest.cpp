/*
 * Checks how pooled UI objects are made, parked and handed out again, both through the static
 * SPAPool calls and through a UIGameObjectPool used directly. The SPAPool tests build a small
 * scene: a root with a ServiceSet, a child carrying the pool component, and containers that
 * receive the objects. Prefabs come from an in-memory map, so a template has to be added before
 * its key is first asked for. The root gets its services before the pool component is added under
 * it.
 */
#include "game/ui/framework/AssetPools.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/base/ZRException.h"
#include "platform/engine/Services.h"
#include "support/NullAssetService.h"

namespace {

using namespace UI::Asset;

// Templates by (bundle, sub path); every other operation does nothing.
class TemplateAssets final : public TestSupport::NullAssetService {
public:
    void Add(const std::string& bundle, const std::string& subPath, std::unique_ptr<Engine::SceneObject> root = nullptr) {
        if (!root) root = std::make_unique<Engine::SceneObject>(subPath);
        // The key joins both names, so "ui|Icons/Frame" and "images|Icons/Frame" are separate
        // entries; adding the same pair again replaces the template.
        templates_[bundle + "|" + subPath] = std::make_shared<Meta::SceneObjectAsset>(subPath, std::move(root));
    }
    // An unknown key gives nullopt, which is how the request for "Missing" below ends in a null
    // object. Overriding this name hides the base's other overloads, so the using-declaration
    // below brings them back.
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& bundle, const std::string& subPath) override {
        auto it = templates_.find(bundle + "|" + subPath);
        if (it == templates_.end()) return std::nullopt;
        return Meta::PrefabAsset(it->second, bundle + "/" + subPath);
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string& s) override { return LoadAssetPrefab("ui", s); }
    using NullAssetService::LoadAssetPrefab;

private:
    std::map<std::string, std::shared_ptr<Meta::SceneObjectAsset>> templates_;
};

TEST(AssetPools, StatelessPoolReusesByBundleAndPathAndChecksReturns) {
    TemplateAssets assets;
    assets.Add("ui", "Icons/Frame");
    assets.Add("images", "Icons/Frame");
    // The pool is named in the set of the objects it serves (a hub's, in the client).
    Engine::ServiceSet services;
    Engine::SceneObject root("root");
    root.SetServices(&services);
    Engine::SceneObject& poolObject = root.AddChild(std::make_unique<Engine::SceneObject>("SPAPool"));
    poolObject.AddComponent<StatelessPrefabAssetPool>().SetAssets(&assets);
    Engine::SceneObject& a = root.AddChild(std::make_unique<Engine::SceneObject>("a"));
    Engine::SceneObject& b = root.AddChild(std::make_unique<Engine::SceneObject>("b"));

    ObjectFromSPA* ui = SPAPool::GetUI("Icons/Frame", &a);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->BundleName, "ui");
    // Objects are handed out inactive, so showing one is left to the caller.
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    ObjectFromSPA* img = SPAPool::GetImage("Icons/Frame", &a);
    ASSERT_NE(img, nullptr);
    EXPECT_NE(img, ui);  // two keys: never shared
    // Return takes the pointer by reference and nulls it, so a copy is kept to compare with what
    // the next request gives.
    ObjectFromSPA* kept = ui;
    SPAPool::Return(ui);
    EXPECT_EQ(ui, nullptr);  // the caller's reference is cleared
    ObjectFromSPA* again = SPAPool::GetUI("Icons/Frame", &b);
    EXPECT_EQ(again, kept);
    EXPECT_EQ(again->gameObject()->parent(), &b);
    EXPECT_FALSE(again->gameObject()->activeSelf());
    EXPECT_EQ(SPAPool::GetUI("Missing", &b), nullptr);
    // A parked object is found under its bundle and path, never under the same path of another.
    ObjectFromSPA* parkedImage = img;
    SPAPool::Return(img);
    // The first ui object is still out as `again`, so the pool has to make another one although an
    // image with the same path is parked.
    ObjectFromSPA* otherUi = SPAPool::GetUI("Icons/Frame", &b);
    ASSERT_NE(otherUi, nullptr);
    EXPECT_NE(otherUi, parkedImage);
    EXPECT_EQ(otherUi->BundleName, "ui");
    EXPECT_EQ(SPAPool::GetImage("Icons/Frame", &b), parkedImage);

    // A cleared key is refused; a destroyed object is ignored, and the reference still cleared.
    again->BundleName.clear();
    ObjectFromSPA* cleared = again;
    EXPECT_THROW(SPAPool::Return(cleared), ZRException);
    EXPECT_EQ(cleared, nullptr);
    again->BundleName = "ui";
    b.DestroyChild(*again->gameObject());
}

// Logs each Awake with the parent it woke under.
struct WakeLog : Engine::Behaviour {
    // Clones copy this pointer, so they all write to the one vector set on the template; that
    // vector must outlive them.
    std::vector<std::string>* log = nullptr;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WakeLog>(*this); }
    void Awake() override {
        // The parent is dereferenced, so an object with a log set must already be attached to a
        // parent when it wakes.
        if (log != nullptr) log->push_back(gameObject()->name() + " under " + gameObject()->parent()->name());
    }
};

TEST(AssetPools, StatelessPoolWakesSparesMadeAheadOnlyWhenItHandsThemOut) {
    std::vector<std::string> log;
    auto drop = std::make_unique<Engine::SceneObject>("Drop");
    // Set before the template is moved into the assets, because copies take the pointer from the
    // template.
    drop->AddComponent<WakeLog>().log = &log;
    TemplateAssets assets;
    assets.Add("ui", "Lobby/Drop", std::move(drop));
    Engine::ServiceSet services;
    Engine::SceneObject root("root");
    root.SetServices(&services);
    Engine::SceneObject& poolObject = root.AddChild(std::make_unique<Engine::SceneObject>("SPAPool"));
    poolObject.AddComponent<StatelessPrefabAssetPool>().SetAssets(&assets);
    Engine::SceneObject& box = root.AddChild(std::make_unique<Engine::SceneObject>("box"));

    // Out at once: the first is made alone, the second with two spares that the third takes from.
    std::vector<ObjectFromSPA*> out;
    // The second request finds no spare and makes 1 + 2 copies, two being twice the one made
    // before; the third request makes none and leaves 1.
    for (std::size_t spares : {0u, 2u, 1u}) {
        out.push_back(SPAPool::GetUI("Lobby/Drop", &box));
        ASSERT_NE(out.back(), nullptr);
        EXPECT_EQ(StatelessPrefabAssetPool::Instance()->SpareCount({"ui", "Lobby/Drop"}), spares);
        Engine::SceneObject* go = out.back()->gameObject();
        EXPECT_EQ(go->name(), "Drop");
        EXPECT_EQ(go->parent(), &box);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(out.back()->SubPath, "Lobby/Drop");
        EXPECT_EQ(go->components().back().get(), out.back()) << "added after the template's components, as Create adds it";
    }
    // The name still ends in "(Clone)" here but reads "Drop" once the caller has the object, so
    // the renaming follows Awake. Four copies exist by now and three have logged: the remaining
    // spare has not woken.
    EXPECT_EQ(log, std::vector<std::string>(3, "Drop(Clone) under box")) << "each woke as it was handed out";
    EXPECT_EQ(box.childCount(), 3u);
    EXPECT_EQ(StatelessPrefabAssetPool::Instance()->CreatedCount(), 3u) << "a spare counts when it is handed out";
    // The loop variable is a copy, so Return nulls that copy and the pointers in `out` stay as
    // they were.
    for (ObjectFromSPA* o : out) SPAPool::Return(o);
    // Returned objects are parked under the pool's object. The one spare left is not among its
    // children, or the count would be 4.
    EXPECT_EQ(poolObject.childCount(), 3u);
    ObjectFromSPA* again = SPAPool::GetUI("Lobby/Drop", &box);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(StatelessPrefabAssetPool::Instance()->CreatedCount(), 3u)
        << "a parked object handed out again is not new";
    SPAPool::Return(again);
}

TEST(AssetPools, AKeysFirstCopyComesWithTheSparesSetForIt) {
    TemplateAssets assets;
    assets.Add("ui", "Lobby/Burst", std::make_unique<Engine::SceneObject>("Burst"));
    Engine::ServiceSet services;
    Engine::SceneObject root("root");
    root.SetServices(&services);
    Engine::SceneObject& poolObject = root.AddChild(std::make_unique<Engine::SceneObject>("SPAPool"));
    auto& pool = poolObject.AddComponent<StatelessPrefabAssetPool>();
    pool.SetAssets(&assets);
    // Has to be set before the key's first request, since that request makes the spares.
    pool.SetFirstSpares({"ui", "Lobby/Burst"}, 3);
    EXPECT_EQ(pool.SpareCount({"ui", "Lobby/Burst"}), 0u) << "made with the first copy, not before";
    // 1 + 3 spares, the spares, then 1 + 8 (twice the 4 made).
    std::vector<ObjectFromSPA*> out;
    // The fourth request takes the last spare, so the fifth is the first to make copies again: 9
    // made, one handed out, 8 kept.
    for (std::size_t spares : {3u, 2u, 1u, 0u, 8u}) {
        out.push_back(SPAPool::GetUI("Lobby/Burst", &root));
        ASSERT_NE(out.back(), nullptr);
        EXPECT_EQ(pool.SpareCount({"ui", "Lobby/Burst"}), spares);
    }
    for (ObjectFromSPA* o : out) SPAPool::Return(o);
}

TEST(AssetPools, ScreenPoolAndClearingAContainer) {
    auto templ = std::make_shared<Meta::SceneObjectAsset>("Row", std::make_unique<Engine::SceneObject>("Row"));
    UIGameObjectPool pool(Meta::PrefabAsset(templ, "ui/Row"));
    Engine::SceneObject parent("list");
    pool.Initialize(2, parent);
    EXPECT_EQ(parent.childCount(), 2u);
    Engine::SceneObject* r1 = pool.GetGameObject();
    Engine::SceneObject* r2 = pool.GetGameObject();
    Engine::SceneObject* r3 = pool.GetGameObject();  // empty: a new one under the pool's parent
    EXPECT_EQ(parent.childCount(), 3u);
    EXPECT_EQ(r3->parent(), &parent);
    EXPECT_TRUE(r3->activeSelf());
    pool.ReturnGameObject(*r1);
    EXPECT_FALSE(r1->activeSelf());
    // Only r1 has been returned, so the pool must give back that very object instead of making a
    // fourth.
    EXPECT_EQ(pool.GetGameObject(), r1);
    (void)r2;
    // Destroys the pool's own copies as well, since they live under this parent; r1, r2 and r3
    // must not be used after it.
    GameObjectEx::DestroyAllChildren(parent);
    EXPECT_EQ(parent.childCount(), 0u);
    pool.Destroy();
    // After Destroy an empty pool no longer makes a new object, unlike the third request above.
    EXPECT_EQ(pool.GetGameObject(), nullptr);
}

}  // namespace
