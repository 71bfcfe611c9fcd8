// The hero card grid as the screen draws it: two rows of cards of several grades in a masked
// viewport, one of them selected, one banned, one locked, with a badge, each with its region's
// icon; drawn offscreen at the reference resolution with the sprites of the "ui_image" package
// and compared with its golden image.
#ifdef ZR_WINDOW
#include "game/ui/cards/CardRig.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "platform/window/WindowTestSupport.h"

namespace {

struct CardGridGolden : CardsTest::CardRig {};

TEST_F(CardGridGolden, AGridOfHeroCards) {
    Engine::SceneObject& backdrop = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Backdrop"));
    backdrop.AddComponent<Engine::RectTransform>().Stretch();
    backdrop.AddComponent<Engine::Image>().color = {0.2f, 0.22f, 0.28f, 1};
    Engine::SceneObject& view = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Viewport"));
    view.AddComponent<Engine::RectTransform>().sizeDelta = {600, 360};
    view.AddComponent<Engine::RectMask2D>();
    view.AddComponent<Engine::Image>().color = {0.1f, 0.1f, 0.13f, 1};
    Engine::SceneObject& content = view.AddChild(std::make_unique<Engine::SceneObject>("Content"));
    auto& crt = content.AddComponent<Engine::RectTransform>();
    crt.anchorMin = crt.anchorMax = crt.pivot = {0.5f, 1.0f};
    auto& grid = content.AddComponent<UI::CardSlots::UnitCardSlotGrid>();
    grid.RectTransform = {".", true};
    grid.Viewport = {"..", true};
    grid.SlotGrid = {".", true};
    grid.CellSize = {130, 170};
    grid.Spacing = {10, 10};
    grid.padding = {10, 10, 10, 10};
    Step();

    std::vector<WorldEntity*> units;
    const char* ids[] = {"HERO_T3", "HERO_LEG", "HERO_EPIC", "KNIGHT_R3", "KNIGHT_R1", "ARCHER_R1", "PRIEST_R1", "KNIGHT_R1"};
    for (int i = 0; i < 8; ++i) units.push_back(&MakeUnit(ids[i], 100.0 + i, 10 + i));
    units[3]->ReplaceWorldConfLocked(true);
    units[1]->ReplaceWorldConfNewAdded(true);
    grid.SetEnableBadgeDot(true);
    grid.SetUnitEntities(units);
    grid.SelectUnit(units[2]->id().Value);
    grid.BannUnit(units[5]->id().Value);
    Step();

    const auto cards = content.GetComponentsInChildren<UI::UnitCard::UnitCard>(false);
    ASSERT_EQ(cards.size(), units.size());
    for (UI::UnitCard::UnitCard* card : cards) ASSERT_NE(card->gameObject()->Find("RegionIcon")->childCount(), 0u) << "a card without its region icon";

    ZRWindow::Backend backend(WindowTest::FixtureSpriteBackendOptions());
    WindowTest::ExpectGolden(WindowTest::Render(backend, *canvasRoot), "card_grid");
}

}  // namespace
#endif
