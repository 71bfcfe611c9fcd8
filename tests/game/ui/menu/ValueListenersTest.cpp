/*
 * Drives the listeners that show currencies, items and earnings by changing entities of the World
 * and reading what the screen objects then hold. The fixture's helpers write an amount or a count,
 * Frame() lets the change reach the listener, and the test reads a text, a dot or the child
 * objects. A dot also has its state right after setup, before a frame has run. Two of the tests
 * end by destroying their objects and checking that the listener component has left its entity.
 */
#include "game/ui/menu/ValueListeners.h"

#include <gtest/gtest.h>

#include "../controls/FrameFixture.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/text/ZRInteger.h"
#include "game/protocol/ProfileRecords.h"

namespace {

class ValueListeners : public FrameTest::FrameFixture {
protected:
    WorldAreaTest::Tables Tables() const override {
        return {{"Item", R"([{"id":"ticket","category":"material"},{"id":"other","category":"material"}])"}};
    }
    // Each currency has one vault entity, made on first use and reused after. The amount goes in
    // as a new record through Add or Replace, because a write into the old shared record would
    // pass the entity by.
    WorldEntity* Vault(CrnType type, std::int64_t now) {
        WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(World().context, type);
        auto crn = std::make_shared<ZR::Res::VaultCrn>();
        crn->now = now;
        if (e == nullptr) {
            e = World().context.CreateEntity();
            e->AddWorldVaultCrnType(type);
            e->AddWorldVaultValue(crn);
        } else {
            e->ReplaceWorldVaultValue(crn);
        }
        return e;
    }
    // The id must be one of the rows in Tables.
    WorldEntity* Item(const std::string& id, int count) {
        WorldEntity* e = World().facade->GetItemEntity(id);
        e->ReplaceWorldInvenItemCount(count);
        return e;
    }
    UI::ValuDot& Dot() {
        Engine::SceneObject& o = Rect(*canvas, "Dot", {}, {20, 20});
        return o.AddComponent<UI::ValuDot>();
    }
};

TEST_F(ValueListeners, DiamondsShowInPlainDigitsAndOtherCurrenciesInTheShortForm) {
    Vault(CrnType::diamond, 1234567);
    Vault(CrnType::gold, 1234567);
    std::vector<Engine::Text*> texts;
    for (CrnType type : {CrnType::diamond, CrnType::gold}) {
        Engine::SceneObject& o = Rect(*canvas, "Amount", {}, {100, 30}, false);
        texts.push_back(&o.AddComponent<Engine::Text>());
        o.AddComponent<UI::CurrencyTextListener>().CurrencyType = type;
    }
    Frame();
    EXPECT_EQ(texts[0]->text, "1234567");
    EXPECT_EQ(texts[1]->text, Utilities::ZRInteger::FormattedStr(std::int64_t{1234567}));
    // Without this, the check above would also pass if the short form were plain digits.
    EXPECT_NE(texts[1]->text, "1234567");

    Vault(CrnType::diamond, 5);
    Frame();
    EXPECT_EQ(texts[0]->text, "5") << "rewritten at once on a change";
}

TEST_F(ValueListeners, ACrystalDotFollowsItsLimitAndIgnoresOtherCurrencies) {
    Vault(CrnType::crystal, 99);
    Vault(CrnType::gold, 0);
    UI::ValuDot& dot = Dot();
    // The limit is inclusive: with 100 the dot is off at 99, on at 100 and off again at 99.
    dot.SetupCurrency(CrnType::crystal, 100);
    EXPECT_FALSE(dot.Shown());
    Vault(CrnType::crystal, 100);
    Frame();
    EXPECT_TRUE(dot.Shown());
    Vault(CrnType::gold, 5);
    Frame();
    EXPECT_TRUE(dot.Shown()) << "a gold change leaves it";
    Vault(CrnType::crystal, 99);
    Frame();
    EXPECT_FALSE(dot.Shown());

    // With tests attached the last one added decides.
    UI::ValuDot& tested = Dot();
    tested.SetupCurrency(CrnType::crystal, [] { return false; });
    tested.AddCheck([] { return true; });
    Vault(CrnType::crystal, 1);
    Frame();
    EXPECT_TRUE(tested.Shown());

    canvas->DestroyChild(*dot.gameObject());
    canvas->DestroyChild(*tested.gameObject());
    // Checked once both dots are destroyed, as both were set up to listen to the vault.
    EXPECT_FALSE(World().context.worldListenerUIEntity()->hasWorldAnyVaultValueListener());
}

TEST_F(ValueListeners, AnItemDotWithoutATestIgnoresOtherItemsAndWithOneAsksOnEveryChange) {
    UI::ValuDot& dot = Dot();
    Item("ticket", 1);
    dot.SetupItem("ticket", 2);
    EXPECT_FALSE(dot.Shown());
    Item("other", 5);
    Frame();
    EXPECT_FALSE(dot.Shown());
    Item("ticket", 2);
    Frame();
    EXPECT_TRUE(dot.Shown());

    int asked = 0;
    UI::ValuDot& tested = Dot();
    // Setup asks once, and 1 is odd, so the dot starts off. The change of another item asks again,
    // and 2 is even, so it comes on.
    tested.SetupItem([&] {
        ++asked;
        return asked % 2 == 0;
    });
    EXPECT_EQ(asked, 1);
    Item("other", 6);
    Frame();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(tested.Shown());
}

TEST_F(ValueListeners, EarnedValuesFloatUpAsTextsOfTheirOwnAndGoAfterASecond) {
    Engine::SceneObject& holder = Rect(*canvas, "Board", {}, {200, 60}, false);
    Engine::SceneObject& floats = Rect(holder, "Floats", {}, {200, 60}, false);
    auto& listener = holder.AddComponent<UI::EarnValuListener>();
    listener.CurrencyType = CrnType::gold;
    listener.ParentTransform = {"Floats", true};
    Frame();

    WorldEntity* event = World().context.CreateEntity();
    event->AddWorldProxyEarnValu(CrnType::diamond, 7);
    Frame();
    EXPECT_EQ(floats.childCount(), 0u) << "another currency shows nothing";
    event->ReplaceWorldProxyEarnValu(CrnType::gold, 1500);
    Frame();
    // The same entity is used again with a frame between, so the second amount must not overwrite
    // the first text.
    event->ReplaceWorldProxyEarnValu(CrnType::gold, 20);
    Frame();
    ASSERT_EQ(floats.childCount(), 2u) << "two quick events: two texts";
    EXPECT_EQ(floats.child(0)->Find("Text")->GetComponent<Engine::Text>()->text, "+1500");
    EXPECT_EQ(floats.child(1)->Find("Text")->GetComponent<Engine::Text>()->text, "+20");

    clock.SetTimeScale(0);  // real time: the texts move on while the game is paused
    Advance(0.5f);
    const auto* rect = floats.child(0)->GetComponent<Engine::RectTransform>();
    EXPECT_GT(rect->anchoredPosition.y, 0.0f);
    EXPECT_LT(rect->anchoredPosition.y, 24.0f);
    // 0.5 and 0.55 make 1.05 seconds, past the second a text lasts. The rect pointer must not be
    // used after this, as its object is gone.
    Advance(0.55f);
    EXPECT_EQ(floats.childCount(), 0u);

    canvas->DestroyChild(holder);
    EXPECT_FALSE(event->hasWorldProxyAnyEarnValuListener());
}

}  // namespace
