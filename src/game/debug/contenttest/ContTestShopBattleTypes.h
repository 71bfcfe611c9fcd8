#pragma once
// Registers the component types and template contracts of the console's reward-buff, shop,
// field and abyss windows.
namespace Debug::ContTest {

void RegisterContTestShopBattleTemplateTypes();

}  // namespace Debug::ContTest
