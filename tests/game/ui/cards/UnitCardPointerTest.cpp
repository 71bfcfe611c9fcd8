// The unit card's pointer rules, driven through the event system over the interface hub: presses
// at the card's centre, pointer moves and releases frame by frame in the client's frame order,
// the screen's dpi, the hold timer on the unscaled clock, losing the selection, and the
// application pausing during a drag.
#include <string>
#include <vector>

#include "game/ui/cards/CardRig.h"
#include "game/ui/cards/UnitCard.h"

namespace {

using UI::UnitCard::UnitCard;

struct PointerTest : CardsTest::CardRig {
    void SetUp() override {
        CardRig::SetUp();
        if (HasFatalFailure()) return;
        object = &Instance("UnitCard/UnitCard");
        card = object->GetComponent<UnitCard>();
        card->PointerDownEvent.AddListener([this](UnitCard*) { log.push_back("down"); });
        card->PointerUpEvent.AddListener([this](UnitCard*) { log.push_back("up"); });
        card->ClickEvent.AddListener([this](UnitCard*) { log.push_back("click"); });
        card->HoldEvent.AddListener([this](UnitCard*, Engine::Vector3) { log.push_back("hold"); });
        card->BeginDragEvent.AddListener([this](UnitCard*, Engine::Vector3) { log.push_back("begin"); });
        card->DragEvent.AddListener([this](UnitCard*, Engine::Vector3) { log.push_back("drag"); });
        card->EndDragEvent.AddListener([this](UnitCard*) { log.push_back("end"); });
        centre = Centre(*object);
        Step();  // the card starts before anyone presses it
        ASSERT_TRUE(HitsAt(CentreOf(*object), *object)) << "the card is covered";
    }
    std::string Log() const {
        std::string s;
        for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    Engine::SceneObject* object = nullptr;
    UnitCard* card = nullptr;
    Engine::Vector3 centre;
    std::vector<std::string> log;
};

struct Case {
    const char* name;
    float dx, dy;            // where the pointer goes after the press (pixels)
    Engine::Vector2 threshold;
    float holdTime;
    float dpi;
    int heldFrames;          // frames held at the moved position before the release
    float frameSeconds;
    const char* events;
};

TEST_F(PointerTest, PressMoveAndReleaseGiveTheCardEvents) {
    const Case cases[] = {
        {"3 px at 96 dpi clicks", 3, 0, {20, 20}, 0.38f, 96, 1, 0.016f, "down up click"},
        {"15 px is over a tenth of an inch: no click, no drag", 15, 0, {20, 20}, 0.38f, 96, 1, 0.016f, "down up"},
        {"15 px in y as well", 0, 15, {20, 20}, 0.38f, 96, 1, 0.016f, "down up"},
        {"25 px in y drags from that frame on", 0, 25, {20, 20}, 0.38f, 96, 3, 0.016f, "down begin drag drag end up"},
        {"25 px in x drags too", 25, 0, {20, 20}, 0.38f, 96, 1, 0.016f, "down begin end up"},
        {"a negative x threshold never drags sideways", 25, 0, {-1, 20}, 0.38f, 96, 3, 0.016f, "down up"},
        {"a negative y threshold still drags sideways", 25, 0, {20, -1}, 0.38f, 96, 1, 0.016f, "down begin end up"},
        {"the engine reports no dpi: 96", 15, 0, {20, 20}, 0.38f, 0, 1, 0.016f, "down up"},
        {"at 300 dpi 15 px is under a tenth of an inch", 15, 0, {20, 20}, 0.38f, 300, 1, 0.016f, "down up click"},
        {"held past the hold time: one hold, no click", 0, 0, {20, 20}, 0.38f, 96, 30, 0.02f, "down hold up"},
        {"released before the hold time clicks", 0, 0, {20, 20}, 0.38f, 96, 10, 0.02f, "down up click"},
        {"without a hold time a long press clicks", 0, 0, {20, 20}, 0.0f, 96, 60, 0.02f, "down up click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        card->Threshold = c.threshold;
        card->HoldTime = c.holdTime;
        eventSystem.screenDpi = c.dpi;
        Press(centre);
        for (int i = 0; i < c.heldFrames; ++i) MoveTo({centre.x + c.dx, centre.y + c.dy, 0}, c.frameSeconds);
        Release();
        EXPECT_EQ(Log(), c.events);
        EXPECT_FALSE(card->IsDragging());
        EXPECT_FALSE(card->IsPointerHeld());
        Step();  // nothing more after the release
        EXPECT_EQ(Log(), c.events);
    }
}

TEST_F(PointerTest, TheHoldFiresOnceAcrossAnUnevenClock) {
    // Only the time after the press counts: 0.2, 0.37, 0.38 (the hold), 0.88, 1.88.
    card->HoldTime = 0.38f;
    Press(centre);
    const struct {
        float dt;
        const char* log;
    } frames[] = {{0.2f, "down"}, {0.17f, "down"}, {0.01f, "down hold"}, {0.5f, "down hold"}, {1.0f, "down hold"}};
    for (const auto& f : frames) {
        MoveTo(centre, f.dt);
        EXPECT_EQ(Log(), f.log) << "after " << f.dt;
    }
    Release();
    EXPECT_EQ(Log(), "down hold up");
}

TEST_F(PointerTest, LosingTheSelectionReleasesAtOnce) {
    // Another control takes the selection while the card is held: up and, unmoved, a click.
    Press(centre);
    MoveTo(centre);
    eventSystem.SetSelected(canvasRoot);
    Step();
    EXPECT_EQ(Log(), "down up click");
    // A button going up later over the unselected card raises nothing more.
    Release();
    EXPECT_EQ(Log(), "down up click");
}

TEST_F(PointerTest, PausingDuringADragEndsIt) {
    Press(centre);
    MoveTo({centre.x, centre.y + 30, 0});
    MoveTo({centre.x, centre.y + 30, 0});
    EXPECT_TRUE(card->IsDragging());
    // The pause goes through at the end of a frame; the button goes up in the frame in which the
    // card sees the pause.
    input.applicationPaused = true;
    Step();
    input.mouseButtonUp = true;
    input.mouseButtonHeld = false;
    Step();
    EXPECT_FALSE(card->IsDragging());
    EXPECT_TRUE(card->IsPointerHeld()) << "the pressed flag stays";
    EXPECT_EQ(Log(), "down begin drag end up");
    // The button going up is the press's own release (moved: no click).
    Step();
    EXPECT_EQ(Log(), "down begin drag end up up");
    // Resuming without a drag raises nothing.
    input.applicationPaused = false;
    Step();
    Step();
    EXPECT_EQ(Log(), "down begin drag end up up");
}

TEST_F(PointerTest, ACardThatDestroysItselfOnClickStopsThere) {
    card->ClickEvent.AddListener([this](UnitCard*) { object->parent()->DestroyChild(*object); });
    Press(centre);
    Release();
    EXPECT_EQ(Log(), "down up click");
    Step();
}

}  // namespace
