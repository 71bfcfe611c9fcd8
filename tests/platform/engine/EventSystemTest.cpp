// The event system over rect transforms: raycast order and skip rules, click, drag and drop,
// scroll, selection, dispatch to every implementing component, and the frame's other input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"

namespace {

using namespace Engine;

constexpr Vector2 kScreen{1280, 720};

std::unique_ptr<SceneObject> MakeCanvas(const std::string& name, int sortingOrder) {
    auto root = std::make_unique<SceneObject>(name);
    root->AddComponent<Canvas>().sortingOrder = sortingOrder;
    root->AddComponent<RectTransform>();
    FitCanvasToScreen(*root, kScreen);
    return root;
}

// A box centred (x, y) pixels off its parent's centre.
SceneObject& Box(SceneObject& parent, const std::string& name, float x, float y, float w, float h, bool image = true) {
    auto& o = parent.AddChild(std::make_unique<SceneObject>(name));
    auto& r = o.AddComponent<RectTransform>();
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
    if (image) o.AddComponent<Image>();
    return o;
}

// Records the pointer calls it gets as "<object> <call>".
struct Probe : Behaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler,
               IBeginDragHandler, IDragHandler, IEndDragHandler, IDropHandler, IScrollHandler {
    explicit Probe(std::vector<std::string>* log) : log(log) {}
    std::vector<std::string>* log;
    void Add(const char* what) { log->push_back(gameObject()->name() + " " + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin-drag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end-drag"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }
    void OnScroll(PointerEventData& e) override { Add(e.scrollDelta.y > 0 ? "scroll-up" : "scroll-down"); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Probe>(*this); }
};

// Drives the mouse through the event system, one frame per call.
struct Mouse {
    explicit Mouse(EventSystem& e) : events(e) {}
    EventSystem& events;
    InputState input;
    void Frame() {
        events.Process(input);
        input.EndFrame();
    }
    void MoveTo(float x, float y) {
        input.mousePosition = {x, y, 0};
        Frame();
    }
    void Down(float x, float y) {
        input.mousePosition = {x, y, 0};
        input.mouseButtonDown = input.mouseButtonHeld = true;
        Frame();
    }
    void Up(float x, float y) {
        input.mousePosition = {x, y, 0};
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
    }
    void Click(float x, float y) {
        Down(x, y);
        Up(x, y);
    }
};

TEST(EventSystem, RaycastsTakeTheTopCanvasThenTheLastDrawnAndSkipWhatTheRulesSay) {
    auto low = MakeCanvas("Low", 0);
    auto high = MakeCanvas("High", 5);
    auto later = MakeCanvas("Later", 0);
    SceneObject& back = Box(*low, "Back", 0, 0, 400, 400);
    SceneObject& front = Box(*low, "Front", 0, 0, 200, 200);
    Box(front, "FrontChild", 0, 0, 50, 50);
    Box(*later, "LaterBox", 300, 0, 100, 100);
    Box(*low, "LowRight", 300, 0, 100, 100);
    SceneObject& top = Box(*high, "Top", -300, 0, 100, 100);
    Box(*low, "UnderTop", -300, 0, 100, 100);
    SceneObject& off = Box(*high, "Off", 0, 250, 100, 100);
    off.GetComponent<Image>()->raycastTarget = false;
    Box(*low, "UnderOff", 0, 250, 100, 100);
    SceneObject& hidden = Box(*high, "Hidden", 0, -250, 100, 100);
    hidden.SetActive(false);
    SceneObject& group = Box(*high, "Group", 300, -250, 100, 100);
    group.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Box(group, "InGroup", 0, 0, 50, 50);
    SceneObject& masked = Box(*high, "Mask", -300, -250, 100, 100, false);
    masked.AddComponent<RectMask2D>();
    Box(masked, "Clipped", 50, 0, 100, 100);  // sticks out to the right of its mask
    Box(*high, "Text", -500, -250, 50, 50, false).AddComponent<Text>();  // texts are no targets by default

    const std::vector<SceneObject*> roots = {low.get(), high.get(), later.get()};
    const auto topAt = [&](float x, float y) -> std::string {
        const auto hits = RaycastAll(roots, {640 + x, 360 + y}, kScreen);
        return hits.empty() ? "-" : hits.front().object->name();
    };
    const struct {
        float x, y;
        const char* expected;
    } cases[] = {
        {0, 0, "FrontChild"},     // the last drawn: deeper and later siblings on top
        {60, 0, "Front"},
        {150, 150, "Back"},
        {300, 0, "LaterBox"},     // equal sort orders: the later canvas
        {-300, 0, "Top"},         // a higher sort order wins over scene order
        {0, 250, "UnderOff"},     // raycast target off
        {0, -250, "-"},           // inactive
        {300, -250, "-"},         // a canvas group that blocks nothing, children included
        {-340, -250, "-"},        // the mask draws nothing itself
        {-210, -250, "-"},        // the clipped child outside its mask
        {-260, -250, "Clipped"},  // ... and inside it
        {-500, -250, "-"},
        {600, 340, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(topAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
    // Every hit, top first.
    const auto all = RaycastAll(roots, {640, 360}, kScreen);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].object, &front);
    EXPECT_EQ(all[2].object, &back);
    (void)top;
}

TEST(EventSystem, AClickIsDownAndUpOnTheSameObject) {
    auto canvas = MakeCanvas("Canvas", 0);
    std::vector<std::string> log;
    SceneObject& a = Box(*canvas, "A", -100, 0, 100, 100);
    a.AddComponent<Probe>(&log);
    Box(a, "Label", 0, 0, 50, 20);  // the hit bubbles up to the handler
    Box(*canvas, "B", 100, 0, 100, 100).AddComponent<Probe>(&log);
    EventSystem events;
    events.roots = {canvas.get()};
    Mouse mouse(events);

    mouse.Click(540, 360);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A down", "A up", "A click"}));
    log.clear();
    mouse.Down(540, 360);
    mouse.Up(740, 360);  // released over B
    // Moved past the threshold, so a drag; released over B, so no click.
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A exit", "B enter", "A begin-drag", "A drag", "A up", "B drop", "A end-drag"}));
    EXPECT_EQ(events.hovered()->name(), "B");
    log.clear();
    mouse.MoveTo(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"B exit"}));
    EXPECT_FALSE(events.IsPointerOverGameObject());

    // Buttons take no drag: down on one and up on the other clicks neither.
    int clicks = 0;
    for (const char* name : {"C", "D"})
        Box(*canvas, name, name[0] == 'C' ? -100.0f : 100.0f, 200, 100, 100).AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    mouse.Down(540, 560);
    mouse.Up(740, 560);
    EXPECT_EQ(clicks, 0);
    mouse.Click(740, 560);
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, ADragStartsPastTheThresholdAndDropsOnTheObjectUnderThePointer) {
    auto canvas = MakeCanvas("Canvas", 0);
    std::vector<std::string> log;
    Box(*canvas, "Card", -200, 0, 100, 100).AddComponent<Probe>(&log);
    SceneObject& slot = Box(*canvas, "Slot", 200, 0, 100, 100);
    slot.AddComponent<Probe>(&log);
    EventSystem events;
    events.roots = {canvas.get()};
    events.dragThreshold = 10;
    Mouse mouse(events);

    mouse.Down(440, 360);
    mouse.MoveTo(449, 360);  // 9 pixels: not yet
    EXPECT_EQ(log, (std::vector<std::string>{"Card enter", "Card down"}));
    mouse.MoveTo(450, 360);
    mouse.MoveTo(840, 360);
    mouse.Up(840, 360);
    EXPECT_EQ(log, (std::vector<std::string>{"Card enter", "Card down", "Card begin-drag", "Card drag", "Card exit", "Slot enter",
                                             "Card drag", "Card up", "Slot drop", "Card end-drag"}));
    // A drag is still released with a click only when it ends where it began.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Card click"), 0);

    // A button in a scroll view: dragging moves the view and releases the button unclicked.
    auto view = MakeCanvas("View", 1);
    SceneObject& scroll = Box(*view, "Scroll", 0, 0, 400, 400);
    scroll.AddComponent<Probe>(&log);
    int clicks = 0;
    Box(scroll, "Button", 0, 0, 100, 100).AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    events.roots = {view.get()};
    log.clear();
    mouse.Down(640, 360);
    mouse.MoveTo(640, 380);
    mouse.Up(640, 360);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Slot exit", "Scroll enter", "Scroll begin-drag", "Scroll drag", "Scroll drag", "Scroll drop", "Scroll end-drag"}));
    mouse.Click(640, 360);
    EXPECT_EQ(clicks, 1);

    // The drop-target helper compares screen rects.
    EXPECT_FALSE(RectsOverlap(*canvas->child(0)->GetComponent<RectTransform>(), *slot.GetComponent<RectTransform>(), kScreen));
    slot.GetComponent<RectTransform>()->anchoredPosition = {-150, 0};
    EXPECT_TRUE(RectsOverlap(*canvas->child(0)->GetComponent<RectTransform>(), *slot.GetComponent<RectTransform>(), kScreen));
    slot.GetComponent<RectTransform>()->anchoredPosition = {-100, 0};  // edges touch
    EXPECT_FALSE(RectsOverlap(*canvas->child(0)->GetComponent<RectTransform>(), *slot.GetComponent<RectTransform>(), kScreen));
}

// A listener of an event bus: every enabled component implementing it hears a broadcast.
struct IRefresh {
    virtual ~IRefresh() = default;
    virtual void Refresh(int) = 0;
};
struct Refresher : Behaviour, IRefresh {
    int got = 0;
    void Refresh(int v) override { got += v; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Refresher>(*this); }
};

// The primary pointer's press is the frame's alone, wherever it lands: over a control, over
// nothing, by the mouse or by the first finger (a later finger's start is no primary press).
TEST(EventSystem, ThePrimaryPointerWentDownOnlyInTheFrameOfItsPress) {
    auto canvas = MakeCanvas("Canvas", 0);
    std::vector<std::string> log;
    Box(*canvas, "Button", 0, 0, 100, 100).AddComponent<Probe>(&log);
    EventSystem events;
    events.roots = {canvas.get()};
    Mouse mouse(events);
    std::vector<bool> seen;
    const auto frame = [&] {
        mouse.Frame();
        seen.push_back(events.PrimaryPointerWentDown());
    };
    mouse.input.mousePosition = {640, 360, 0};
    mouse.input.mouseButtonDown = mouse.input.mouseButtonHeld = true;  // over the button
    frame();
    frame();  // held
    mouse.input.mouseButtonUp = true;
    mouse.input.mouseButtonHeld = false;
    frame();
    mouse.input.mousePosition = {10, 10, 0};
    mouse.input.mouseButtonDown = true;  // over nothing
    frame();
    mouse.input.mouseButtonUp = true;
    frame();
    mouse.input.touches = {{3, {10, 10, 0}, TouchPhase::Began}};
    frame();
    mouse.input.touches.push_back({4, {50, 50, 0}, TouchPhase::Began});  // a second finger
    frame();
    mouse.input.touches = {{3, {10, 10, 0}, TouchPhase::Ended}};
    frame();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, false, true, false, false}));
    EXPECT_EQ(log.front(), "Button enter");
    EXPECT_NE(std::find(log.begin(), log.end(), "Button click"), log.end());  // the press still reached the button
}

TEST(EventSystem, SelectionScrollTextBackKeyPinchPauseAndDispatch) {
    auto canvas = MakeCanvas("Canvas", 0);
    std::vector<std::string> log;
    SceneObject& field = Box(*canvas, "Field", 0, 100, 200, 50);
    auto& input = field.AddComponent<InputField>();
    Box(*canvas, "List", 0, -100, 200, 100).AddComponent<Probe>(&log);
    EventSystem events;
    events.roots = {canvas.get()};
    int backs = 0;
    std::vector<float> pinches;
    std::vector<std::string> focus;
    events.onBackKey = [&] { ++backs; };
    events.onPinch = [&](float d) { pinches.push_back(d); };
    events.onApplicationPause = [&](bool p) { focus.push_back(p ? "paused" : "resumed"); };
    events.onApplicationFocus = [&](bool f) { focus.push_back(f ? "focus" : "no focus"); };
    Mouse mouse(events);

    mouse.Click(640, 460);
    EXPECT_EQ(events.currentSelected(), &field);
    EXPECT_TRUE(input.isFocused());
    mouse.input.textInput = "hi";
    mouse.Frame();
    EXPECT_EQ(input.text(), "hi");
    mouse.Click(10, 10);  // a press on nothing deselects
    EXPECT_EQ(events.currentSelected(), nullptr);
    EXPECT_FALSE(input.isFocused());
    mouse.input.textInput = "lost";
    mouse.Frame();
    EXPECT_EQ(input.text(), "hi");

    mouse.input.mousePosition = {640, 260, 0};
    mouse.input.scrollY = 1;
    mouse.Frame();
    mouse.input.scrollY = -2;
    mouse.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"List enter", "List scroll-up", "List scroll-down"}));

    mouse.input.backKeyDown = true;
    mouse.Frame();
    mouse.Frame();
    EXPECT_EQ(backs, 1);

    mouse.input.touches = {{1, {100, 100, 0}, TouchPhase::Began}, {2, {200, 100, 0}, TouchPhase::Began}};
    mouse.Frame();
    mouse.input.touches = {{1, {90, 100, 0}, TouchPhase::Moved}, {2, {230, 100, 0}, TouchPhase::Moved}};
    mouse.Frame();
    EXPECT_EQ(pinches, (std::vector<float>{40}));
    mouse.input.touches.clear();

    mouse.input.applicationPaused = true;
    mouse.Frame();
    mouse.Frame();
    mouse.input.applicationPaused = false;
    mouse.Frame();
    EXPECT_EQ(focus, (std::vector<std::string>{"paused", "no focus", "resumed", "focus"}));

    auto& a = Box(*canvas, "A", 0, 0, 1, 1).AddComponent<Refresher>();
    auto& b = Box(*canvas, "B", 0, 0, 1, 1).AddComponent<Refresher>();
    auto& off = Box(*canvas, "Off", 0, 0, 1, 1).AddComponent<Refresher>();
    off.enabled = false;
    auto& inactive = Box(*canvas, "Inactive", 0, 0, 1, 1).AddComponent<Refresher>();
    inactive.gameObject()->SetActive(false);
    EXPECT_EQ(Broadcast<IRefresh>(*canvas, [](IRefresh& r) { r.Refresh(3); }), 2);
    EXPECT_EQ(a.got + b.got + off.got + inactive.got, 6);
    EXPECT_EQ(Execute<IRefresh>(b.gameObject(), [](IRefresh& r) { r.Refresh(1); }), 1);
    EXPECT_EQ(b.got, 4);
}

}  // namespace
