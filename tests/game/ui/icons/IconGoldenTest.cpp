// One picture of every icon kind, drawn offscreen from the fixture templates.
#if defined(ZR_WINDOW)
#include <gtest/gtest.h>

#include "IconTestSupport.h"
#include "game/base/types/Valu.h"
#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/icons/UnitIcons.h"
#include "platform/window/WindowTestSupport.h"

namespace {

using namespace UI::Icons;
using ZR::Types::Valu::ValuObj;

class IconGolden : public IconTest::IconFixture {};

TEST_F(IconGolden, ARowOfEveryIconKind) {
    // Added before any icon is filled, since the unit and monster icons print their level through
    // it: level 12 becomes "Lv.12".
    texts.Add("LEVEL", "Lv.{0}");
    canvas->AddComponent<Engine::Image>().color = {0.08f, 0.09f, 0.12f, 1};

    // Holders stand 105 apart from x = -577.5, so the second is at -472.5 and the eleventh at
    // 472.5. The picture depends on the order of the calls below: a kind added in the middle
    // shifts all those after it.
    int slot = 0;
    auto next = [&]() -> Engine::SceneObject& {
        // Computed before slot++ in the next statement, so position and name use the same number.
        const float x = -577.5f + 105.0f * static_cast<float>(slot);
        return Holder("Slot" + std::to_string(slot++), {x, 0});
    };
    auto& unit = TakeIcon<UnitIcon>("UnitIcon", next());
    unit.Init("KNIGHT_R3", 12, false, std::string("VIP"));
    unit.SetActiveMemberMark(true);
    unit.SetBadgeAlert(true);
    auto& transcend = TakeIcon<UnitIcon>("UnitIcon", next());
    transcend.Init("ARCHER_R1", 40, true, std::nullopt);
    // Has to follow Init, which sets a rarity of its own. Rarity 11 is the second transcend step,
    // with two stars lit.
    transcend.SetRarity(11);
    transcend.SetActiveSelectedMark(true);
    TakeIcon<AccountIcon>("AccountIcon", next()).Init("UP_KNIGHT");
    TakeIcon<MonsterIcon>("MonsterIcon", next()).Init("ORC_BOSS", 30);
    TakeIcon<ItemIcon>("ItemIcon", next()).InitWithValu(*ValuObj::CreateValuITM("herocoin", 25));
    TakeIcon<CurrencyIcon>("CurrencyIcon", next()).InitWithValu(*ValuObj::CreateValuCRN(CrnType::gold, 1234567));
    TakeIcon<HeroXPIcon>("HeroXPIcon", next()).InitWithValu(*ValuObj::CreateValuHXP(2500));
    auto& gear = TakeIcon<GearIcon>("GearIcon", next());
    gear.InitWithValu(*ValuObj::CreateValuGER("GEAR_TNK_GA_SWORD_4", 1));
    gear.SetUpgrade(3);
    // Two of five are selected, so the picture includes the "2 / 5" count and the decrease button.
    TakeIcon<ColdGearIcon>("ColdGearIcon", next()).InitWithColdGear(ZR::Types::ColdGearID("GEAR_FLEX_GB_BOW_2", 2, 0, ""), 5, 2);
    TakeIcon<RelicIcon>("RelicIcon", next()).InitWithValu(*ValuObj::CreateValuRLC("RLC_1001"));
    auto& coldRelic = TakeIcon<ColdRelicIcon>("ColdRelicIcon", next());
    coldRelic.InitWithColdRelic(ZR::Types::ColdRelicID("RLC_1002"), 3, 0);
    coldRelic.SetActiveInactiveMark(true);
    // A frame runs once all the icons are filled and before the canvas is rendered.
    Frame();

    ZRWindow::Backend backend(WindowTest::FixtureSpriteBackendOptions());
    WindowTest::ExpectGolden(WindowTest::Render(backend, *canvas), "icons_row");
}

}  // namespace
#endif
