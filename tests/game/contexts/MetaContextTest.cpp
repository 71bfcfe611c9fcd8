// The Meta context's service slots and the shortcut getters that read them.
#include <gtest/gtest.h>

#include <cstdint>

#include "contexts/MetaContext.h"

namespace {

// Distinct addresses standing for services; the slots only hold them, never use them.
template <class T>
T* Fake(int n) {
    // Fake(1) is 0x1000 and Fake(11) is 0xB000. For n from 1 up the address is never null, so a
    // filled slot differs from an empty one. Such a pointer may be stored and compared, but never
    // dereferenced.
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x1000 * n));
}

// Each slot gets its own number, so a shortcut that reads a neighbour's slot returns a different
// address and fails.
TEST(MetaContext, EachShortcutReadsItsOwnSlot) {
    MetaContext meta;
    // A fresh context has no services; a slot exists only after its first Replace.
    EXPECT_FALSE(meta.hasMetaTextService());
    meta.ReplaceMetaAssetService(Fake<Meta::IEngineAssetService>(1));
    meta.ReplaceMetaEntityService(Fake<Meta::IEntityService>(2));
    meta.ReplaceMetaFontService(Fake<Meta::FontService>(3));
    meta.ReplaceMetaGameDataService(Fake<Meta::GameDataService>(4));
    meta.ReplaceMetaLocalConfigService(Fake<Meta::LocalConfigService>(5));
    meta.ReplaceMetaRandomService(Fake<Meta::IRandomService>(6));
    meta.ReplaceMetaTextService(Fake<Meta::TextService>(7));
    meta.ReplaceMetaTimeService(Fake<Meta::ITimeService>(8));
    meta.ReplaceMetaViewConstantService(Fake<Meta::IViewConstantService>(9));
    meta.ReplaceMetaViewService(Fake<Meta::IViewService>(10));

    EXPECT_EQ(meta.AssetService(), Fake<Meta::IEngineAssetService>(1));
    EXPECT_EQ(meta.EntityService(), Fake<Meta::IEntityService>(2));
    EXPECT_EQ(meta.FontService(), Fake<Meta::FontService>(3));
    EXPECT_EQ(meta.GD(), Fake<Meta::GameDataService>(4));
    EXPECT_EQ(meta.LocalConfigService(), Fake<Meta::LocalConfigService>(5));
    EXPECT_EQ(meta.RandomService(), Fake<Meta::IRandomService>(6));
    EXPECT_EQ(meta.TextService(), Fake<Meta::TextService>(7));
    EXPECT_EQ(meta.TimeService(), Fake<Meta::ITimeService>(8));
    EXPECT_EQ(meta.ViewConstantService(), Fake<Meta::IViewConstantService>(9));
    EXPECT_EQ(meta.ViewService(), Fake<Meta::IViewService>(10));
    // Each service sits on an entity of its own, so ten slots make ten entities.
    EXPECT_EQ(meta.count(), 10u);

    // Replacing a slot again keeps its one entity and holds the new service.
    MetaEntity* textEntity = meta.metaTextServiceEntity();
    // Number 11 is used nowhere above, so the old service cannot pass for the new one.
    meta.ReplaceMetaTextService(Fake<Meta::TextService>(11));
    EXPECT_EQ(meta.metaTextServiceEntity(), textEntity);
    EXPECT_EQ(meta.TextService(), Fake<Meta::TextService>(11));
    EXPECT_EQ(meta.count(), 10u);
}

}  // namespace
