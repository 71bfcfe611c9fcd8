// The controls and layout groups, driven through the event system at rect centres.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace {

using namespace Engine;

constexpr Vector2 kScreen{1280, 720};

// The canvas is fitted to the screen, so a box at (0, 0) under it has its centre at pointer
// position (640, 360). The caller owns the tree, and references into it last no longer than the
// returned pointer.
std::unique_ptr<SceneObject> MakeCanvas() {
    auto root = std::make_unique<SceneObject>("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    FitCanvasToScreen(*root, kScreen);
    return root;
}

// Places a rect by its offset from the parent's centre, with y upwards. The Image gives the
// pointer something to hit; a box without one would need another graphic to take clicks.
SceneObject& Box(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& o = parent.AddChild(std::make_unique<SceneObject>(name));
    auto& r = o.AddComponent<RectTransform>();
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
    o.AddComponent<Image>();
    return o;
}

// Feeds an event system one frame at a time. The same event system and input serve the whole test,
// since a press, a drag and the focus have to carry over from frame to frame. The root is held by
// plain pointer and must outlive this object.
struct Pointer {
    EventSystem events;
    InputState input;
    explicit Pointer(SceneObject& root) { events.roots = {&root}; }
    void Frame(float x, float y, bool down, bool up) {
        input.mousePosition = {x, y, 0};
        input.mouseButtonDown = down;
        input.mouseButtonUp = up;
        events.Process(input);
        // Ends the frame after the events have read the input, so text or wheel movement set by a
        // test before Frame reaches Process first.
        input.EndFrame();
    }
    // A click takes two frames, the press and then the release at the same point.
    void Click(float x, float y) {
        Frame(x, y, true, false);
        Frame(x, y, false, true);
    }
    // Press, halfway, end, release: the button's up and down flags are set just for the first and
    // last frames, and the two between them are plain movement. The release repeats the end point,
    // so it adds no movement of its own.
    void Drag(float x0, float y0, float x1, float y1) {
        Frame(x0, y0, true, false);
        Frame((x0 + x1) / 2, (y0 + y1) / 2, false, false);
        Frame(x1, y1, false, false);
        Frame(x1, y1, false, true);
    }
};

TEST(Controls, AToggleGroupWithoutSwitchOffCannotDeselect) {
    auto canvas = MakeCanvas();
    SceneObject& tabs = Box(*canvas, "Tabs", 0, 0, 300, 100);
    auto& group = tabs.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The tabs' centres fall at x = 540, 640 and 740 on the screen, the points clicked below.
        SceneObject& t = Box(tabs, "Tab" + std::to_string(i), -100.0f + 100.0f * static_cast<float>(i), 0, 90, 90);
        // The checkmark lies over the middle of the tab, where the clicks go, so it is taken out
        // of the hit test.
        Box(t, "Checkmark", 0, 0, 20, 20).GetComponent<Image>()->raycastTarget = false;
        auto& toggle = t.AddComponent<Toggle>();
        // Paths start at the toggle's own object: ".." is the tabs object with the group, and
        // "Checkmark" is the toggle's child.
        toggle.group = {"..", true};
        toggle.graphic = {"Checkmark", true};
        // The index is captured by value because the loop variable changes and is gone by the time
        // a click calls the listener.
        toggle.onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(&toggle);
    }
    Pointer p(*canvas);
    p.Click(540, 360);
    EXPECT_TRUE(toggles[0]->isOn());
    p.Click(540, 360);  // clicking the one that is on keeps it on
    EXPECT_TRUE(toggles[0]->isOn());
    p.Click(740, 360);
    // The second click on the first tab logged nothing. Choosing another tab reports the old one
    // going off before the new one going on.
    EXPECT_EQ(log, (std::vector<std::string>{"0 on", "0 off", "2 on"}));
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    // The graphic's object is switched with the toggle. The checkmark is each tab's first child,
    // hence child(0).
    EXPECT_FALSE(tabs.child(0)->child(0)->activeSelf());
    EXPECT_TRUE(tabs.child(2)->child(0)->activeSelf());
    // The group's rule holds for code as well as for clicks: the last toggle that is on refuses to
    // go off.
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn());

    // With this set, clicking the active tab may leave the group with none on.
    group.allowSwitchOff = true;
    p.Click(740, 360);
    EXPECT_FALSE(group.AnyTogglesOn());
    // Not interactable, directly or through a canvas group: clicks do nothing.
    tabs.AddComponent<CanvasGroup>().interactable = false;
    // No toggle is on at this point, so without the canvas group this click would turn the middle
    // one on. The group sits on the parent, and the toggle's state still becomes Disabled.
    p.Click(640, 360);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(toggles[1]->CurrentState(), Selectable::State::Disabled);
}

TEST(Controls, TheScrollViewClampsAndItsNormalisedPositionRoundTrips) {
    auto canvas = MakeCanvas();
    SceneObject& view = Box(*canvas, "ScrollView", 0, 0, 200, 200);
    SceneObject& viewport = Box(view, "Viewport", 0, 0, 0, 0);
    // Makes the viewport fill the view, replacing the zero size it was made with.
    viewport.GetComponent<RectTransform>()->Stretch();
    viewport.AddComponent<RectMask2D>();
    SceneObject& content = Box(viewport, "Content", 0, 0, 200, 1000);
    auto& contentRect = *content.GetComponent<RectTransform>();
    // Anchored along the viewport's top edge with the pivot at its own top, the content's y is the
    // distance scrolled down from the top. It runs from 0 to 1000 - 200 = 800.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 1000};
    contentRect.anchoredPosition = {0, 0};  // top aligned
    SceneObject& bar = Box(view, "Scrollbar", 110, 0, 20, 200);
    SceneObject& area = Box(bar, "Sliding Area", 0, 0, 0, 0);
    area.GetComponent<RectTransform>()->Stretch();
    Box(area, "Handle", 0, 0, 0, 0);
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    // Upwards, so that value 1 means the top, as in the scroll view's vertical position.
    scrollbar.direction = ScrollbarDirection::BottomToTop;
    scrollbar.handleRect = {"Sliding Area/Handle", true};

    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = {"Viewport/Content", true};
    scroll.viewport = {"Viewport", true};
    scroll.verticalScrollbar = {"Scrollbar", true};
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    scroll.scrollSensitivity = 10;
    // Comes after the content, viewport and scrollbar paths are set. From here the view and the
    // bar move each other.
    scroll.LinkScrollbars();
    std::vector<Vector2> changes;
    scroll.onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    // The handle's share is the visible part of the content, 200 / 1000.
    EXPECT_FLOAT_EQ(scrollbar.size(), 0.2f);
    for (const float n : {0.0f, 0.25f, 0.5f, 1.0f}) {
        scroll.SetNormalizedPosition({0, n});
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), n, 1e-5f);
        // Position 1 is the top and 0 the bottom, the reverse of the content's y: 0.25 puts the
        // content at 0.75 * 800 = 600.
        EXPECT_NEAR(contentRect.anchoredPosition.y, (1 - n) * 800, 1e-3f);
        EXPECT_NEAR(scrollbar.value(), n, 1e-5f);
    }
    scroll.SetNormalizedPosition({0, 7});  // out of range: clamped
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    Pointer p(*canvas);
    // The clamped position above left the content at 0, so it ends at 100 and the normalised
    // position is 1 - 100 / 800 = 0.875.
    p.Drag(640, 360, 640, 460);  // drag the content up by 100
    EXPECT_NEAR(contentRect.anchoredPosition.y, 100, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.875f, 1e-5f);
    // From 100, moving down by 300 would give -200; the clamp stops it at 0.
    p.Drag(640, 400, 640, 100);  // far down: clamped at the top
    EXPECT_NEAR(contentRect.anchoredPosition.y, 0, 1e-3f);
    p.input.scrollY = -3;  // the wheel down moves the content up
    // No button is held, but the pointer must be over the view for the wheel to reach it. Three
    // steps at a sensitivity of 10 move the content by 30.
    p.Frame(640, 360, false, false);
    EXPECT_NEAR(contentRect.anchoredPosition.y, 30, 1e-3f);
    // Horizontal scrolling is off, so neither the drags nor the wheel moved x.
    EXPECT_EQ(contentRect.anchoredPosition.x, 0.0f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 1 - 30.0f / 800, 1e-5f);
    const std::size_t before = changes.size();
    scroll.SetContentAnchoredPosition(contentRect.anchoredPosition);  // no change, no event
    EXPECT_EQ(changes.size(), before);

    scrollbar.SetValue(0.0f);  // the scrollbar moves the view
    EXPECT_NEAR(contentRect.anchoredPosition.y, 800, 1e-3f);

    // Elastic: a drag may overshoot; the end of the drag brings it back.
    scroll.movementType = ScrollRect::MovementType::Elastic;
    p.Frame(640, 360, true, false);
    p.Frame(640, 400, false, false);
    p.Frame(640, 450, false, false);
    // The drag starts at the bottom, 800, and goes up by 40 and then 50, which leaves the content
    // 90 past its end.
    EXPECT_NEAR(contentRect.anchoredPosition.y, 890, 1e-3f);
    // The release alone brings it back: one frame is enough, with no further ticks.
    p.Frame(640, 450, false, true);
    EXPECT_NEAR(contentRect.anchoredPosition.y, 800, 1e-3f);
}

TEST(Controls, SlidersFollowThePointerInTheirDirectionAndRange) {
    auto canvas = MakeCanvas();
    SceneObject& s = Box(*canvas, "Slider", 0, 0, 200, 20);
    SceneObject& fillArea = Box(s, "Fill Area", 0, 0, 0, 0);
    fillArea.GetComponent<RectTransform>()->Stretch();
    // The fill is sized by its anchors inside the stretched area, so its right anchor shows the
    // slider's share.
    Box(fillArea, "Fill", 0, 0, 0, 0);
    auto& slider = s.AddComponent<Slider>();
    slider.fillRect = {"Fill Area/Fill", true};
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Pointer p(*canvas);
    // The slider spans x = 540 to 740, so 690 is 0.75 of the way.
    p.Click(640 + 50, 360);  // three quarters along
    EXPECT_EQ(slider.value(), 8.0f);  // 7.5 rounded
    EXPECT_FLOAT_EQ(s.child(0)->child(0)->GetComponent<RectTransform>()->anchorMax.x, 0.8f);
    // The press is at the point that already gave 8, so it changes nothing. The halfway frame at x
    // = 545 gives 0.25, rounded to 0, and the end at 400 is held to 0 too. One event follows for
    // the whole drag.
    p.Drag(640 + 50, 360, 400, 360);  // past the left end
    EXPECT_EQ(slider.value(), 0.0f);
    // The silent change comes first so that SetValue then finds the value already there; neither
    // adds an event to the list below.
    slider.SetValueWithoutNotify(4);
    slider.SetValue(4);
    EXPECT_EQ(values, (std::vector<float>{8, 0}));
    // The same point now counts from the right end, a quarter of the way. Halves round up here,
    // 2.5 to 3 as 7.5 to 8 before.
    slider.direction = SliderDirection::RightToLeft;
    p.Click(640 + 50, 360);
    EXPECT_EQ(slider.value(), 3.0f);  // 2.5 rounded
    slider.SetValue(99);
    EXPECT_EQ(slider.value(), 10.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
}

TEST(Controls, InputFieldsKeepWhatTheirContentTypeAndLimitAllow) {
    // Characters that do not fit are dropped one by one and the rest kept. A minus counts at the
    // start of an integer, and a decimal takes one point. The limit counts what is kept: in
    // "12a345" the letter uses up none of the four places. A name loses leading and doubled
    // spaces.
    const struct {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputField::ContentType::Standard, 0, "Hello, wörld", "Hello, wörld"},
        {InputField::ContentType::Standard, 5, "héllo there", "héllo"},  // code points, not bytes
        {InputField::ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "3.14.15", "3.1415"},
        {InputField::ContentType::Pin, 4, "12a345", "1234"},
        {InputField::ContentType::Alphanumeric, 0, "ab_c 9!", "abc9"},
        {InputField::ContentType::Name, 0, "  Ann  Lee9", "Ann Lee"},
        {InputField::ContentType::EmailAddress, 0, "a b@c.dé", "ab@c.d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SceneObject o("Field");
        auto& field = o.AddComponent<InputField>();
        field.contentType = c.type;
        field.characterLimit = c.limit;
        // Gives the field the focus by hand, as there is no event system here and text typed into
        // an unfocused field is ignored.
        field.OnSelect();
        field.OnTextInput(c.typed);
        EXPECT_EQ(field.text(), c.kept);
    }

    auto canvas = MakeCanvas();
    SceneObject& o = Box(*canvas, "Password", 0, 0, 200, 40);
    // Added first, so the placeholder is o.child(0) in the checks below.
    Box(o, "Placeholder", 0, 0, 200, 40).AddComponent<Text>();
    auto& label = Box(o, "Text", 0, 0, 200, 40).AddComponent<Text>();
    auto& field = o.AddComponent<InputField>();
    field.contentType = InputField::ContentType::Password;
    field.textComponent = {"Text", true};
    field.placeholder = {"Placeholder", true};
    std::vector<std::string> log;
    field.onValueChanged.AddListener([&](const std::string& t) { log.push_back("changed " + t); });
    field.onEndEdit.AddListener([&](const std::string& t) { log.push_back("end " + t); });
    field.onSubmit.AddListener([&](const std::string& t) { log.push_back("submit " + t); });
    // Leaves no trace in the log compared below.
    field.OnTextInput("ignored");  // not focused
    Pointer p(*canvas);
    p.Click(640, 360);
    ASSERT_TRUE(field.isFocused());
    // The backspace takes out the c before the d is added. The whole frame's text makes one change
    // event, with "abd".
    p.input.textInput = "abc\bd";
    p.Frame(640, 360, false, false);
    // The label shows one star a character, while the listeners get the real text.
    EXPECT_EQ(label.text, "***");
    EXPECT_FALSE(o.child(0)->activeSelf());
    // The newline ends the edit: e is still taken, the end event comes before the submit event,
    // and what follows the newline is dropped because the field has lost its focus.
    p.input.textInput = "e\nlater";
    p.Frame(640, 360, false, false);
    EXPECT_EQ(log, (std::vector<std::string>{"changed abd", "changed abde", "end abde", "submit abde"}));
    EXPECT_FALSE(field.isFocused());
    // Emptying the field shows the placeholder again, although no event is sent and the log stays
    // at four entries.
    field.SetTextWithoutNotify("");
    EXPECT_TRUE(o.child(0)->activeSelf());
    EXPECT_EQ(log.size(), 4u);
}

TEST(Controls, InputFieldAsksItsFilterForEachTypedCodePoint) {
    SceneObject o("Field");
    auto& field = o.AddComponent<InputField>();
    std::vector<std::pair<std::string, std::size_t>> asked;
    // Drops "!", doubles "b", takes the rest; sees the text so far and where the character goes.
    field.onValidateInput = [&](const std::string& text, std::size_t index, const std::string& added) -> std::string {
        // The index is a byte offset, equal to the size of the text so far. It counts what the
        // filter returned, not what was typed: after "a" and the doubled "b" the next character
        // goes in at 3.
        asked.push_back({added, index});
        EXPECT_EQ(index, text.size());
        if (added == "!") return "";
        return added == "b" ? "bb" : added;
    };
    field.OnSelect();
    // The backspace is not put to the filter. It removes the whole two-byte character before it,
    // so the last character is asked about at 3 again.
    field.OnTextInput("a!b\xC3\xA9\b\xE4\xBD\xA0");
    EXPECT_EQ(field.text(), "abb\xE4\xBD\xA0");
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::size_t>>{{"a", 0}, {"!", 1}, {"b", 1}, {"\xC3\xA9", 3}, {"\xE4\xBD\xA0", 3}}));
    // Text set by code is not filtered.
    field.SetText("b!");
    EXPECT_EQ(field.text(), "b!");
}

TEST(Controls, GridLayoutPlacesCellsByCornerAxisAndConstraint) {
    using G = GridLayoutGroup;
    const struct {
        const char* what;
        G::Corner corner;
        G::Axis axis;
        G::Constraint constraint;
        int count;
        TextAnchor align;
        // Cells step by size plus spacing, 60 across and 40 down, starting at the padding (10, 5).
        // From the lower right, the first of three rows in two columns starts at (10 + 60, 5 +
        // 80). Centred, the 110 x 110 block leaves 110 and 40 spare; half of each plus the padding
        // gives (65, 25).
        std::vector<Vector2> topLefts;  // of the five cells, from the group's top-left
    } cases[] = {
        {"rows from the upper left", G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::Flexible, 0, TextAnchor::UpperLeft,
         {{10, 5}, {70, 5}, {130, 5}, {10, 45}, {70, 45}}},
        {"columns first", G::Corner::UpperLeft, G::Axis::Vertical, G::Constraint::FixedRowCount, 2, TextAnchor::UpperLeft,
         {{10, 5}, {10, 45}, {70, 5}, {70, 45}, {130, 5}}},
        {"from the lower right", G::Corner::LowerRight, G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, TextAnchor::UpperLeft,
         {{70, 85}, {10, 85}, {70, 45}, {10, 45}, {70, 5}}},
        {"centred", G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::FixedColumnCount, 2, TextAnchor::MiddleCenter,
         {{65, 25}, {125, 25}, {65, 65}, {125, 65}, {65, 105}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject root("Grid");
        auto& rect = root.AddComponent<RectTransform>();
        // A fourth cell would need 4 * 50 + 3 * 10 = 230, more than the 220 inside.
        rect.sizeDelta = {240, 160};  // padding 10/10/5/5: 220 x 150 inside, three 50-wide cells fit
        auto& g = root.AddComponent<G>();
        g.padding = {10, 10, 5, 5};
        g.cellSize = {50, 30};
        g.spacing = {10, 10};
        g.startCorner = c.corner;
        g.startAxis = c.axis;
        g.constraint = c.constraint;
        g.constraintCount = c.count;
        g.childAlignment = c.align;
        for (int i = 0; i < 5; ++i) root.AddChild(std::make_unique<SceneObject>("Cell" + std::to_string(i))).AddComponent<RectTransform>();
        auto& hidden = root.AddChild(std::make_unique<SceneObject>("Hidden"));
        hidden.AddComponent<RectTransform>();
        hidden.SetActive(false);  // inactive children take no cell
        RebuildLayout(root);
        for (int i = 0; i < 5; ++i) {
            // The layout sets the size as well as the place, since the cells were given none.
            // Positions count from the group's top left with y upwards, so the cell at (10, 5) is
            // expected at (35, -20).
            const auto& r = *root.child(static_cast<std::size_t>(i))->GetComponent<RectTransform>();
            EXPECT_EQ(r.sizeDelta, (Vector2{50, 30})) << i;
            // The pivot (centre) sits half a cell right of and below the top-left corner.
            EXPECT_EQ(r.anchoredPosition, (Vector2{c.topLefts[i].x + 25, -(c.topLefts[i].y + 15)})) << i;
        }
    }
}

TEST(Controls, AnAspectRatioFitterSizesOneSideFromTheOtherOrFitsTheParent) {
    using Mode = AspectRatioFitter::AspectMode;
    // The ratio is width over height. Width 100 at ratio 2 gives height 50, and height 80 gives
    // width 160. A fit takes the largest size inside the parent, an envelope the smallest that
    // covers it: at ratio 2 in 300 x 400 these are 300 x 150 and 800 x 400.
    struct Case {
        Mode mode;
        float ratio;
        Vector2 parent, own, size;
    } cases[] = {
        {Mode::None, 2, {400, 300}, {100, 80}, {100, 80}},
        {Mode::WidthControlsHeight, 2, {400, 300}, {100, 80}, {100, 50}},
        {Mode::HeightControlsWidth, 2, {400, 300}, {100, 80}, {160, 80}},
        // A wide parent: the height bounds a fit and the width an envelope.
        {Mode::FitInParent, 1, {400, 300}, {10, 10}, {300, 300}},
        {Mode::EnvelopeParent, 1, {400, 300}, {10, 10}, {400, 400}},
        // A tall parent the other way round.
        {Mode::FitInParent, 2, {300, 400}, {10, 10}, {300, 150}},
        {Mode::EnvelopeParent, 2, {300, 400}, {10, 10}, {800, 400}},
        // Exactly the parent's ratio: both fill it.
        {Mode::FitInParent, 0.75f, {300, 400}, {10, 10}, {300, 400}},
        {Mode::EnvelopeParent, 0.75f, {300, 400}, {10, 10}, {300, 400}},
        // No ratio to keep: the rect stays.
        {Mode::WidthControlsHeight, 0, {400, 300}, {100, 80}, {100, 80}},
    };
    for (const Case& c : cases) {
        SceneObject parent("Parent");
        parent.AddComponent<RectTransform>().sizeDelta = c.parent;
        auto& child = parent.AddChild(std::make_unique<SceneObject>("Picture"));
        auto& rect = child.AddComponent<RectTransform>();
        rect.sizeDelta = c.own;
        // Starts off centre, so that the check for the two parent modes shows the fitter moved it.
        rect.anchoredPosition = {7, 9};
        auto& fitter = child.AddComponent<AspectRatioFitter>();
        fitter.aspectMode = c.mode;
        fitter.aspectRatio = c.ratio;
        // Called on the parent, and it reaches the fitter on the child.
        RebuildLayout(parent);
        EXPECT_EQ(rect.size(), c.size) << static_cast<int>(c.mode) << " ratio " << c.ratio;
        if (c.mode == Mode::FitInParent || c.mode == Mode::EnvelopeParent) {
            EXPECT_EQ(rect.anchoredPosition, (Vector2{0, 0})) << "centred on the parent";
        }
    }
}

TEST(Controls, LinearLayoutsAndFittersSizeRowsAndLists) {
    SceneObject list("List");
    auto& rect = list.AddComponent<RectTransform>();
    rect.sizeDelta = {300, 10};
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    // The first two numbers are the sides, the last two top and bottom: the children start 5 in
    // and 10 down.
    v.padding = {5, 5, 10, 10};
    v.spacing = 4;
    v.childControlWidth = v.childControlHeight = true;
    v.childForceExpandHeight = false;
    // Sets the list's height from its children's preferred heights, replacing the 10 it starts
    // with.
    list.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (float h : {20.0f, 30.0f, 40.0f}) {
        auto& item = list.AddChild(std::make_unique<SceneObject>("Item"));
        item.AddComponent<RectTransform>();
        item.AddComponent<LayoutElement>().preferredHeight = h;
    }
    auto& ignored = list.AddChild(std::make_unique<SceneObject>("Badge"));
    ignored.AddComponent<RectTransform>().sizeDelta = {7, 7};
    // The badge takes no place in the column: it adds neither height nor spacing and keeps its own
    // size.
    ignored.AddComponent<LayoutElement>().ignoreLayout = true;
    RebuildLayout(list);
    // Padding, the three heights and the two gaps between them come to 118.
    EXPECT_FLOAT_EQ(rect.height(), 10 + 20 + 4 + 30 + 4 + 40 + 10);
    const auto* third = list.child(2)->GetComponent<RectTransform>();
    // The width is the list's 300 less 5 on each side. The position is the item's centre from the
    // top left, (150, -88).
    EXPECT_EQ(third->sizeDelta, (Vector2{290, 40}));
    EXPECT_EQ(third->anchoredPosition, (Vector2{5 + 145, -(10 + 20 + 4 + 30 + 4 + 20)}));
    EXPECT_EQ(ignored.GetComponent<RectTransform>()->sizeDelta, (Vector2{7, 7}));

    // A row that expands its children over the spare width, the flexible one taking more.
    SceneObject row("Row");
    row.AddComponent<RectTransform>().sizeDelta = {200, 50};
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.childControlWidth = h.childControlHeight = true;
    for (float flex : {1.0f, 3.0f}) {
        auto& item = row.AddChild(std::make_unique<SceneObject>("Cell"));
        item.AddComponent<RectTransform>();
        auto& e = item.AddComponent<LayoutElement>();
        e.preferredWidth = 20;
        e.flexibleWidth = flex;
    }
    RebuildLayout(row);
    // The preferred widths take 40 of the 200. The spare 160 is shared 1 to 3, so the cells get 20
    // + 40 = 60 and 20 + 120 = 140; both fill the row's height.
    EXPECT_EQ(row.child(0)->GetComponent<RectTransform>()->sizeDelta, (Vector2{60, 50}));
    EXPECT_EQ(row.child(1)->GetComponent<RectTransform>()->sizeDelta, (Vector2{140, 50}));
    // The second cell's centre: past the first cell's 60, then half of its own 140, and half the
    // height down.
    EXPECT_EQ(row.child(1)->GetComponent<RectTransform>()->anchoredPosition, (Vector2{60 + 70, -25}));
}

}  // namespace
