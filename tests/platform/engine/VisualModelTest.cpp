// The visual model: rect layout, sibling order and path lookup, text layout, and the draw
// list's order, clip and alpha rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Effects.h"
#include "platform/engine/LineSet.h"
#include "platform/engine/MaterialProperties.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace Engine;

// Ownership passes to the parent; the returned reference is valid for as long as the parent keeps
// the child. New children go to the end of the sibling list, so creation order is draw order until
// an index is changed.
SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.AddChild(std::make_unique<SceneObject>(name));
}

// Reuses a RectTransform that is already there and adds one otherwise, so the tests can call it
// repeatedly on one object and set a different field each time without stacking components.
RectTransform& Rt(SceneObject& o) {
    auto* rt = o.GetComponent<RectTransform>();
    return rt ? *rt : o.AddComponent<RectTransform>();
}

// A screen-space canvas at the reference resolution (scale 1 at 1280x720).
std::unique_ptr<SceneObject> MakeCanvas(const std::string& name, int order = 0) {
    // The root comes back unattached. Layout tests keep the pointer themselves, while draw list
    // tests move it into a Scene, which then owns it.
    auto root = std::make_unique<SceneObject>(name);
    root->AddComponent<Canvas>().sortingOrder = order;
    root->AddComponent<CanvasScaler>();
    root->AddComponent<RectTransform>();
    return root;
}

// Equal to the reference resolution, so canvas units and screen pixels have the same numbers in
// tests that use it.
constexpr Vector2 kScreen{1280, 720};

// Each case is worked out the same way: the size is the anchor span times the parent size plus
// sizeDelta, and the pivot lands at the anchor point moved by anchoredPosition. For the top-right
// case the pivot is at (1280 - 10, 720 - 10), and taking off the full 100x50 gives (1170, 660).
TEST(RectLayoutTest, AnchorsPivotAndStretchPlaceTheRectInItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // screen pixels, bottom-left origin: x, y, w, h
    };
    // In the stretch case the anchors span the whole parent, so a negative sizeDelta is a margin:
    // 1280 - 20 = 1260 wide and 720 - 40 = 680 high, centred, which leaves 10 and 20 on each side.
    // With anchors at 0.25 and 0.75 and no sizeDelta the width is 0.5 * 1280 = 640, starting at
    // 320.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"bottom-left anchor, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right anchor, pivot top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"horizontal stretch at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5, 1280, 30}},
        {"half width anchors", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {320, 0, 640, 720}},
    };
    for (const Case& c : cases) {
        // A new canvas for each case, so no field set for an earlier case can carry over.
        auto root = MakeCanvas("c");
        auto& rt = Rt(Child(*root, "panel"));
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        Vector2 corners[4];
        // Corner 0 is the bottom-left and corner 2 the one diagonally opposite, so their
        // difference is the size in pixels.
        rt.GetWorldCorners(corners, kScreen);
        EXPECT_FLOAT_EQ(corners[0].x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(corners[0].y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(corners[2].y - corners[0].y, c.expected.height) << c.what;
    }
}

// Two scales multiply here: the panel's own localScale of 2 and the scaler's 2 at double the
// reference resolution. One unit inside the panel is therefore 4 screen pixels, which the checks
// below use in both directions.
TEST(RectLayoutTest, NestedRectsScaleTheScalerAndScreenPointsRoundTrip) {
    auto root = MakeCanvas("c");
    auto& panel = Child(*root, "panel");
    auto& prt = Rt(panel);
    prt.sizeDelta = {400, 200};
    prt.localScale = {2, 2};
    auto& inner = Rt(Child(panel, "inner"));
    // Anchors and pivot at zero pin the inner rect to the panel's bottom-left corner, so its
    // corner 0 is also the panel's.
    inner.anchorMin = {0, 0};
    inner.anchorMax = {0, 0};
    inner.pivot = {0, 0};
    inner.sizeDelta = {10, 10};
    // At twice the reference resolution everything is twice as large (match 0.5 of equal ratios).
    const Vector2 big{2560, 1440};
    Vector2 corners[4];
    inner.GetWorldCorners(corners, big);
    // Panel: 800x400 canvas units centred on 1280x720 (canvas units), bottom-left at 240,160.
    EXPECT_FLOAT_EQ(corners[0].x, 240 * 2);
    EXPECT_FLOAT_EQ(corners[0].y, 160 * 2);
    // 10 units times the panel's scale times the scaler's factor: 40 pixels.
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 10 * 2 * 2);
    // The way back divides by the same factor: 20 pixels in from the corner is 20 / 4 = 5 local
    // units, measured from the pivot, which is that corner.
    const auto local = inner.ScreenToLocal({corners[0].x + 20, corners[0].y + 20}, big);
    // The result is optional; stopping here keeps the next two lines from reading an empty one.
    ASSERT_TRUE(local);
    EXPECT_FLOAT_EQ(local->x, 5);
    EXPECT_FLOAT_EQ(local->y, 5);
    EXPECT_TRUE(inner.ContainsScreenPoint({corners[0].x + 1, corners[0].y + 1}, big));
    EXPECT_FALSE(inner.ContainsScreenPoint({corners[0].x - 1, corners[0].y + 1}, big));
    // The zero is set on the parent, not on the queried rect: one degenerate scale anywhere above
    // is enough to leave the point without a local position.
    prt.localScale = {0, 0};
    EXPECT_FALSE(inner.ScreenToLocal({1, 1}, big)) << "a zero scale has no inverse";

    // Without a screen size the rect queries see the canvas as fitted to the screen.
    FitCanvasToScreen(*root, kScreen);
    prt.localScale = {1, 1};
    auto& stretched = Rt(Child(*root, "full"));
    stretched.Stretch();
    EXPECT_FLOAT_EQ(stretched.width(), 1280);
    // Axis 1 is the vertical one. The call reaches the wanted size by changing sizeDelta and
    // leaves the anchors alone: stretched over 720, a height of 700 needs 700 - 720 = -20.
    stretched.SetSizeWithCurrentAnchors(1, 700);
    EXPECT_FLOAT_EQ(stretched.height(), 700);
    EXPECT_FLOAT_EQ(stretched.sizeDelta.y, -20);
}

// The screen is 2000 / 1000 = 2 times the reference in width and 500 / 500 = 1 times in height, so
// the two ratios differ and each match value gives a distinct factor.
TEST(CanvasScalerTest, MatchesWidthHeightOrBetween) {
    CanvasScaler s;
    s.referenceResolution = {1000, 500};
    s.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({2000, 500}), 2);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({2000, 500}), 1);
    // Half way is the geometric mean of the ratios, sqrt(2 * 1) = 1.41421, not the arithmetic 1.5.
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.ScaleFactorFor({2000, 500}), 1.41421f, 1e-4f);
    // In this mode the factor is scaleFactor as it stands; the screen and the reference resolution
    // play no part.
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 3;
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({2000, 500}), 3);
}

TEST(SceneObjectTreeTest, SiblingIndexAndPathLookup) {
    SceneObject root("root");
    auto& a = Child(root, "a");
    auto& b = Child(root, "b");
    auto& c = Child(root, "c");
    EXPECT_EQ(c.GetSiblingIndex(), 2u);
    // Moving one child shifts the others but keeps their relative order: a, b, c becomes c, a, b.
    c.SetAsFirstSibling();
    EXPECT_EQ(root.child(0), &c);
    EXPECT_EQ(root.child(1), &a);
    EXPECT_EQ(root.child(2), &b);
    c.SetSiblingIndex(99);
    EXPECT_EQ(root.child(2), &c) << "clamped to the last place";
    // The index is the final place, counted with the object already taken out: from a, b, c,
    // removing a leaves b, c, and inserting at 1 gives b, a, c.
    a.SetSiblingIndex(1);
    EXPECT_EQ(root.child(0), &b);
    EXPECT_EQ(root.child(1), &a);
    // With no parent there is no sibling list to move in, so the call has no effect and the index
    // reads 0.
    root.SetSiblingIndex(3);  // a root stays put
    EXPECT_EQ(root.GetSiblingIndex(), 0u);

    auto& deep = Child(Child(a, "x"), "y");
    // Switches off x, the middle step of the path, so the lookup below has to walk through an
    // inactive object to reach y.
    a.child(0)->SetActive(false);
    EXPECT_EQ(root.Find("a/x/y"), &deep) << "inactive children are found";
    // An empty path names the object the search starts from.
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("a/missing"), nullptr);
    // A trailing slash adds no further step to the path.
    EXPECT_EQ(root.Find("a/x/y/"), &deep);
    auto copy = root.Clone();
    deep.SetLayer(5);
    // A clone takes its source's current layer with it, here the 5 set just above.
    EXPECT_EQ(deep.Clone()->layer(), 5);
}

// With the fixed advance each expected number can be counted by hand: width is code points times
// 10 and a line's top is its index times 25.
TEST(TextLayoutTest, FixedAdvanceWrapsAtSpacesAndBreaksLongWords) {
    const FixedAdvanceMeasurer m;  // 10 px per code point at size 20, lines of 25
    Text t;
    t.fontSize = 20;
    t.text = "aaa bbb ccc";
    // 75 pixels hold seven characters. "aaa bbb" takes 70, and adding " ccc" would need 110, so
    // the break falls at the second space, which belongs to neither line.
    TextLayout l = LayoutText(t, {75, 100}, m);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].runs[0].text, "aaa bbb");
    EXPECT_EQ(l.lines[1].runs[0].text, "ccc");
    EXPECT_FLOAT_EQ(l.lines[1].y, 25);

    t.text = "abcdefghij";
    // No space to break at, so the word is cut every four characters: "abcd", "efgh", "ij".
    l = LayoutText(t, {40, 100}, m);
    ASSERT_EQ(l.lines.size(), 3u) << "a word longer than the line breaks inside";
    EXPECT_EQ(l.lines[2].runs[0].text, "ij");

    t.text = "한글 텍스트";  // code points, not bytes
    // Two and three syllables with a space between are 6 code points, so 60 pixels. Counting UTF-8
    // bytes would give 16 and a width of 160.
    EXPECT_FLOAT_EQ(LayoutText(t, {1000, 100}, m).width, 60);

    t.text = "one\ntwo\nthree";
    t.verticalOverflow = VerticalWrapMode::Truncate;
    // Three lines need 75 pixels and 55 hold only two whole ones, so the third is dropped and the
    // flag tells the caller.
    l = LayoutText(t, {1000, 55}, m);
    EXPECT_EQ(l.lines.size(), 2u);
    EXPECT_TRUE(l.truncated);
    t.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText(t, {1000, 55}, m).lines.size(), 3u);

    // 90 pixels of text in a 20 pixel rect stay on one line, because horizontal overflow switches
    // wrapping off even where there is a space.
    t.text = "aaaa bbbb";
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(LayoutText(t, {20, 100}, m).lines.size(), 1u);

    t.text = "ab";
    // The text block is 20x25 in a 100x100 rect. Lower right puts it at 100 - 20 = 80 and 100 - 25
    // = 75; the centred case below halves those gaps to 40 and 37.5. y counts down from the top of
    // the rect.
    t.alignment = TextAnchor::LowerRight;
    l = LayoutText(t, {100, 100}, m);
    EXPECT_FLOAT_EQ(l.lines[0].runs[0].x, 80);
    EXPECT_FLOAT_EQ(l.lines[0].y, 75);
    t.alignment = TextAnchor::MiddleCenter;
    l = LayoutText(t, {100, 100}, m);
    EXPECT_FLOAT_EQ(l.lines[0].runs[0].x, 40);
    EXPECT_FLOAT_EQ(l.lines[0].y, 37.5f);
}

// Colour tags nest like a stack: a close returns to the colour that was in force before its open
// tag, and closing the outermost one returns to the Text's own colour.
TEST(TextLayoutTest, RichTextColourRunsAndBrokenTags) {
    const FixedAdvanceMeasurer m;
    Text t;
    t.fontSize = 20;
    t.color = {1, 1, 1, 1};
    t.text = "a<color=#ff0000>bc<color=#00ff0080>d</color></color>e";
    TextLayout l = LayoutText(t, {1000, 100}, m);
    // One run for each stretch of equal style: "a", "bc", "d", "e".
    ASSERT_EQ(l.lines[0].runs.size(), 4u);
    EXPECT_EQ(l.lines[0].runs[1].text, "bc");
    // Six hex digits give an opaque colour.
    EXPECT_EQ(l.lines[0].runs[1].color, (Color{1, 0, 0, 1}));
    // Eight digits carry alpha in the last pair: hex 80 is 128 of 255.
    EXPECT_NEAR(l.lines[0].runs[2].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(l.lines[0].runs[3].color, t.color);
    // Run positions count visible characters only: "a", "bc" and "d" come first, four times 10
    // pixels.
    EXPECT_FLOAT_EQ(l.lines[0].runs[3].x, 40);

    // Because the bad tag opened nothing, both closes after the x are strays.
    t.text = "<color=#zz>x</color></color>";
    l = LayoutText(t, {1000, 100}, m);
    EXPECT_EQ(l.lines[0].runs[0].text, "<color=#zz>x") << "a broken tag is text; a stray close is dropped";
    // With rich text off, even a well-formed tag is shown letter for letter.
    t.richText = false;
    t.text = "<color=#ff0000>x";
    EXPECT_EQ(LayoutText(t, {1000, 100}, m).lines[0].runs[0].text, "<color=#ff0000>x");
    // The literal is split because a hex escape takes as many hex digits as follow, and the b
    // would become part of it. The lone 0xff byte is not valid UTF-8 but still decodes to one code
    // point, so a bad byte neither ends the text nor swallows its neighbour.
    t.text = std::string("a\xff" "b");
    EXPECT_EQ(DecodeUtf8(t.text).size(), 3u);
}

TEST(TextLayoutTest, ItalicTagsMakeItalicRunsAndAreNotShown) {
    const FixedAdvanceMeasurer m;
    Text t;
    t.fontSize = 20;
    // The big-number form of the value formatter.
    t.text = "12<i>K</i>";
    TextLayout l = LayoutText(t, {1000, 100}, m);
    ASSERT_EQ(l.lines[0].runs.size(), 2u);
    EXPECT_EQ(l.lines[0].runs[0].text, "12");
    EXPECT_FALSE(l.lines[0].runs[0].italic);
    EXPECT_EQ(l.lines[0].runs[1].text, "K");
    EXPECT_TRUE(l.lines[0].runs[1].italic);
    EXPECT_FLOAT_EQ(l.width, 30) << "the tags take no room";

    // The tags overlap instead of nesting. Closing the colour leaves the italic open, so "b" is
    // red and italic, while "c" is italic in the base colour and needs a run of its own.
    t.text = "a</i><color=#ff0000><i>b</color>c</i>";
    l = LayoutText(t, {1000, 100}, m);
    ASSERT_EQ(l.lines[0].runs.size(), 3u) << "a stray close is dropped; colour and style split runs independently";
    EXPECT_FALSE(l.lines[0].runs[0].italic);
    EXPECT_TRUE(l.lines[0].runs[1].italic);
    EXPECT_TRUE(l.lines[0].runs[2].italic);
    EXPECT_EQ(l.lines[0].runs[2].text, "c");
    t.richText = false;
    t.text = "1<i>K</i>";
    EXPECT_EQ(LayoutText(t, {1000, 100}, m).lines[0].runs[0].text, "1<i>K</i>");
}

// A layout into one kept from other texts (more or fewer lines, runs, longer or shorter runs,
// truncated or not) equals a fresh layout of the same text, line by line and run by run.
TEST(TextLayoutTest, LayingOutIntoAKeptLayoutEqualsAFreshLayout) {
    const FixedAdvanceMeasurer m;
    struct Case {
        const char* text;
        float width, height;
        VerticalWrapMode vertical;
    };
    const Case cases[] = {
        {"one\ntwo\nthree\nfour", 1000, 1000, VerticalWrapMode::Overflow},
        {"a<color=#ff0000>bc</color><i>d</i>e", 1000, 100, VerticalWrapMode::Overflow},
        {"x", 1000, 100, VerticalWrapMode::Overflow},
        {"a long line of words that wraps", 90, 1000, VerticalWrapMode::Overflow},
        {"one\ntwo\nthree", 1000, 55, VerticalWrapMode::Truncate},
        {"", 1000, 100, VerticalWrapMode::Overflow},
        {"12<i>K</i>", 1000, 100, VerticalWrapMode::Overflow},
    };
    // Both buffers live outside the loops on purpose, so each layout starts from what the previous
    // text left behind.
    TextLayout kept;
    std::vector<TextLine> spare;
    // In the first round the first case meets an empty layout. The second round gives it the
    // leftovers of the last case, so every case is laid out over old content at least once.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            // The Text is new each time; only the layout buffers are carried over.
            Text t;
            t.fontSize = 20;
            t.text = c.text;
            t.verticalOverflow = c.vertical;
            LayoutTextInto(t, {c.width, c.height}, m, kept, spare);
            const TextLayout fresh = LayoutText(t, {c.width, c.height}, m);
            SCOPED_TRACE(c.text);
            EXPECT_FLOAT_EQ(kept.width, fresh.width);
            EXPECT_FLOAT_EQ(kept.height, fresh.height);
            EXPECT_FLOAT_EQ(kept.lineHeight, fresh.lineHeight);
            // The truncated case is followed by an empty text, so a flag left over from it would
            // show here.
            EXPECT_EQ(kept.truncated, fresh.truncated);
            // The counts must match before the loops index both sides; a fatal check ends the test
            // instead of reading past the shorter one.
            ASSERT_EQ(kept.lines.size(), fresh.lines.size());
            for (std::size_t l = 0; l < fresh.lines.size(); ++l) {
                EXPECT_FLOAT_EQ(kept.lines[l].width, fresh.lines[l].width);
                EXPECT_FLOAT_EQ(kept.lines[l].y, fresh.lines[l].y);
                ASSERT_EQ(kept.lines[l].runs.size(), fresh.lines[l].runs.size());
                for (std::size_t r = 0; r < fresh.lines[l].runs.size(); ++r) {
                    const TextRun &a = kept.lines[l].runs[r], &b = fresh.lines[l].runs[r];
                    EXPECT_EQ(a.text, b.text);
                    EXPECT_EQ(a.color, b.color);
                    EXPECT_EQ(a.italic, b.italic);
                    EXPECT_FLOAT_EQ(a.x, b.x);
                    EXPECT_FLOAT_EQ(a.width, b.width);
                }
            }
        }
    }
}

// The kinds of a draw list, with the names of their sources, as text.
std::string Describe(const DrawList& list) {
    std::string out;
    for (const DrawCommand& c : list.commands) {
        // Indexed by the numeric value of DrawKind, so the names must stay in the enum's order,
        // and a new kind needs an entry here before Describe can meet it.
        static const char* kinds[] = {"fill", "image", "text", "push", "pop", "outline", "line"};
        out += kinds[static_cast<int>(c.kind)];
        out += ":";
        // A command without a source object is written as "?". Each entry ends in a space, which
        // is why the expected strings do too.
        out += c.source ? c.source->name() : "?";
        out += " ";
    }
    return out;
}

// Each case fills two canvases, low at order 0 and high at order 10, and compares the whole list
// as text, so a missing, extra or misplaced command fails alike.
TEST(DrawListTest, OrderClipAndAlphaRules) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& low, SceneObject& high)> setUp;
        std::string expected;
    };
    // An Image with no sprite is drawn as a plain fill, hence the "fill" entries. The component is
    // returned so that a case can change it, for example to disable it.
    auto img = [](SceneObject& o, float alpha = 1) -> Image& {
        auto& i = o.AddComponent<Image>();
        i.color.a = alpha;
        Rt(o).sizeDelta = {100, 100};
        return i;
    };
    const std::vector<Case> cases = {
        {"canvases by sort order, then depth first in sibling order",
         [&](SceneObject& low, SceneObject& high) {
             // Filled before the low canvas and still expected last, so the order cannot come from
             // the order of creation.
             img(Child(high, "h1"));
             auto& l1 = Child(low, "l1");
             img(l1);
             img(Child(l1, "l1a"));
             img(Child(low, "l2"));
         },
         "fill:l1 fill:l1a fill:l2 fill:h1 "},
        {"inactive objects and disabled graphics are skipped, their children drawn",
         [&](SceneObject& low, SceneObject&) {
             auto& off = Child(low, "off");
             // Inactivity covers the whole subtree: "under" is absent from the expected text. A
             // disabled graphic, as below, drops only its own drawing, and its child still
             // appears.
             off.SetActive(false);
             img(Child(off, "under"));
             auto& disabled = Child(low, "disabled");
             img(disabled).enabled = false;
             img(Child(disabled, "kid"));
         },
         "fill:kid "},
        {"a sibling index change reorders",
         [&](SceneObject& low, SceneObject&) {
             img(Child(low, "a"));
             auto& b = Child(low, "b");
             img(b);
             // The first sibling is drawn first and so lies under the others.
             b.SetAsFirstSibling();
         },
         "fill:b fill:a "},
        {"an overriding nested canvas draws in its own turn",
         [&](SceneObject& low, SceneObject& high) {
             auto& nested = Child(low, "nested");
             auto& cv = nested.AddComponent<Canvas>();
             // With the override the nested canvas leaves its parent's turn and is sorted among
             // all canvases: 50 comes after high's 10, so "top" is drawn even after "h".
             cv.overrideSorting = true;
             cv.sortingOrder = 50;
             img(Child(nested, "top"));
             img(Child(low, "after"));
             img(Child(high, "h"));
         },
         "fill:after fill:h fill:top "},
        {"a disabled canvas hides its tree",
         [&](SceneObject& low, SceneObject& high) {
             img(Child(low, "l"));
             // Only high is switched off; low and its content are not affected.
             high.GetComponent<Canvas>()->enabled = false;
             img(Child(high, "h"));
         },
         "fill:l "},
        {"masks push and pop around their children only",
         [&](SceneObject& low, SceneObject&) {
             auto& m = Child(low, "mask");
             img(m);
             // The mask's own image comes before the push, so it is not cut by its own clip. The
             // pop follows the last child, which leaves the later sibling "out" unclipped.
             m.AddComponent<RectMask2D>();
             img(Child(m, "in"));
             img(Child(low, "out"));
         },
         "fill:mask push:mask fill:in pop:mask fill:out "},
        {"a group at alpha 0 leaves its tree out",
         [&](SceneObject& low, SceneObject&) {
             auto& g = Child(low, "g");
             // Nothing under the group reaches the list at all, rather than being listed with
             // alpha 0.
             g.AddComponent<CanvasGroup>().alpha = 0;
             img(Child(g, "hidden"));
             img(Child(low, "seen"));
         },
         "fill:seen "},
    };
    const FixedAdvanceMeasurer m;
    DrawSettings settings;
    for (const Case& c : cases) {
        Scene scene;
        // Added in the reverse of the drawing order, so sorting by canvas order has to do the
        // work.
        auto& high = scene.Add(MakeCanvas("high", 10));
        auto& low = scene.Add(MakeCanvas("low", 0));
        c.setUp(low, high);
        DrawFrame frame;
        BuildDrawFrame(scene, m, settings, frame);
        // No camera renders to a texture here, so the screen pass is the only one.
        ASSERT_EQ(frame.passes.size(), 1u);
        EXPECT_EQ(Describe(frame.ScreenPass()->list), c.expected) << c.what;
    }
}

// Two nested masks and two nested groups: the clip pushed for the inner mask is already
// intersected with the outer one, and a graphic's alpha already holds the product of its groups,
// so whoever draws the list needs no knowledge of the hierarchy.
TEST(DrawListTest, AlphaMultipliesAndClipsIntersect) {
    Scene scene;
    auto& root = scene.Add(MakeCanvas("c"));
    auto& outer = Child(root, "outer");
    Rt(outer).sizeDelta = {200, 200};
    outer.AddComponent<RectMask2D>();
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = Child(outer, "inner");
    Rt(inner).sizeDelta = {100, 400};
    // Pushed 100 to the right and made taller than the outer rect, so that the outer mask cuts it
    // on the right as well as at the top and bottom.
    Rt(inner).anchoredPosition = {100, 0};
    inner.AddComponent<RectMask2D>();
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& leaf = Child(inner, "leaf");
    leaf.AddComponent<Image>().color = {1, 0, 0, 0.8f};
    auto& reset = Child(inner, "reset");
    reset.AddComponent<CanvasGroup>().ignoreParentGroups = true;
    reset.AddComponent<Image>();
    DrawFrame frame;
    BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
    const auto& cmds = frame.ScreenPass()->list.commands;
    // Two pushes, the two images and two pops. The count is fatal because the checks below index
    // up to 5.
    ASSERT_EQ(cmds.size(), 6u) << Describe(frame.ScreenPass()->list);
    // Outer: 200x200 centred on 1280x720 -> x 540..740, y 260..460 (top-left origin).
    EXPECT_EQ(cmds[0].rect, (Rect{540, 260, 200, 200}));
    // Inner: its own x 690..790 meets the outer's 540..740; y clipped to the outer.
    EXPECT_EQ(cmds[1].rect, (Rect{690, 260, 50, 200}));
    // The image's 0.8 times both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(cmds[2].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(cmds[3].color.a, 1.0f) << "ignoreParentGroups starts a new product";
    // Each push is matched by a pop, and both come at the end because leaf and reset lie inside
    // both masks.
    EXPECT_EQ(cmds[4].kind, DrawKind::ClipPop);
    EXPECT_EQ(cmds[5].kind, DrawKind::ClipPop);
}

TEST(DrawListTest, ImagesFillAndPreserveAspectTextsAndWorldStandIns) {
    Scene scene;
    auto& root = scene.Add(MakeCanvas("c"));
    // Half as wide as it is high, unlike the 200x100 rects that show it, so that filling and
    // fitting give different results.
    auto sprite = std::make_shared<Sprite>(Sprite{"icon", 50, 100});
    auto& filled = Child(root, "filled");
    Rt(filled).sizeDelta = {200, 100};
    auto& fi = filled.AddComponent<Image>();
    fi.sprite = sprite;
    fi.type = ImageType::Filled;
    fi.fillAmount = 0.25f;
    auto& aspect = Child(root, "aspect");
    Rt(aspect).sizeDelta = {200, 100};
    auto& ai = aspect.AddComponent<Image>();
    ai.sprite = sprite;
    ai.preserveAspect = true;
    auto& label = Child(root, "label");
    // 40 pixels hold four characters, so "ab cd" has to wrap onto a second line.
    Rt(label).sizeDelta = {40, 100};
    auto& text = label.AddComponent<Text>();
    text.text = "ab cd";
    text.fontSize = 20;

    // A camera on the field and a skeleton with a box and a bone.
    auto& camObj = scene.Add(std::make_unique<SceneObject>("camera"));
    auto& cam = camObj.AddComponent<Camera>();
    // The orthographic size is half the visible height: 720 pixels over 7.2 units.
    cam.orthographicSize = 3.6f;  // 100 px per unit at 720
    auto& unit = scene.Add(std::make_unique<SceneObject>("unit"));
    unit.SetLocalPosition({1, 0, 0});
    auto data = std::make_shared<SkeletonData>();
    // After the name come the centre and the half extents: a box 0.5 wide and 1 high, standing on
    // the object's origin.
    data->boxes.push_back({"body", 0, 0.5f, 0.25f, 0.5f});
    data->bones.push_back({"head", 0, 1});
    unit.AddComponent<SkeletonAnimation>().skeletonData = data;

    DrawFrame frame;
    BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
    const DrawList& list = frame.ScreenPass()->list;
    ASSERT_EQ(Describe(list), "fill:unit outline:unit fill:unit image:filled image:aspect text:label ");
    const auto& cmds = list.commands;
    // World stand-ins first: the box 0.5x1 units at (1, 0.5) -> 50x100 px around x 740, filled
    // in a colour of the skeleton's own, a little see-through, under its outline.
    EXPECT_EQ(cmds[0].rect, (Rect{715, 260, 50, 100}));
    EXPECT_EQ(cmds[1].rect, cmds[0].rect);
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.8f);
    // The fill colour depends on the skeleton, while the outline uses the one from the settings.
    EXPECT_NE(cmds[0].color, DrawSettings().skeletonBoxColor);
    EXPECT_EQ(cmds[1].color, DrawSettings().skeletonBoxColor);
    // The bone sits at (1, 1) in the world, pixel (740, 260), and is marked with a 4x4 square
    // centred there.
    EXPECT_EQ(cmds[2].rect, (Rect{738, 258, 4, 4}));
    // The 200x100 rect starts at 540, 310. A fill of 0.25 keeps the left quarter, and the texture
    // rectangle shrinks by the same share, so the sprite is cut rather than squeezed.
    EXPECT_EQ(cmds[3].rect, (Rect{540, 310, 50, 100}));
    EXPECT_EQ(cmds[3].uv, (Rect{0, 0, 0.25f, 1}));
    EXPECT_EQ(cmds[4].rect, (Rect{615, 310, 50, 100})) << "fitted to the sprite's aspect, centred";
    // A text command holds an index into the list's texts, where its layout and font size are
    // kept.
    ASSERT_EQ(cmds[5].textIndex, 0);
    EXPECT_EQ(list.texts[0].layout.lines.size(), 2u);
    EXPECT_EQ(list.texts[0].fontPixelSize, 20);
}

TEST(DrawListTest, AnInterfaceSkeletonDrawsItsFigureAtItsPivotInItsCanvasTurn) {
    Scene scene;
    auto& root = scene.Add(MakeCanvas("c"));
    // A masked panel holds the figure and an image drawn after it.
    auto& panel = Child(root, "panel");
    Rt(panel).sizeDelta = {400, 400};
    // The mask gives the figure a push and a pop around it, so the expected text shows that it is
    // drawn within its canvas and not with the field.
    panel.AddComponent<RectMask2D>();
    auto& keeper = Child(panel, "keeper");
    Rt(keeper).sizeDelta = {160, 220};
    auto data = std::make_shared<SkeletonData>();
    data->animations.push_back({"run", 0.6f, {}});
    data->boxes.push_back({"body", 0.1f, 0.5f, 0.25f, 0.5f});
    data->bones.push_back({"head", 0, 0.9f});
    auto& body = keeper.AddComponent<SkeletonGraphic>();
    body.skeletonData = data;
    // Fails unless the skeleton data has an animation of that name, so the data must be filled and
    // assigned first.
    ASSERT_TRUE(body.SetAnimation(0, "run", true));
    auto& front = Child(panel, "front");
    Rt(front).sizeDelta = {10, 10};
    front.AddComponent<Image>();
    // A field skeleton beside it keeps its own stand-in.
    auto& camObj = scene.Add(std::make_unique<SceneObject>("camera"));
    camObj.AddComponent<Camera>().orthographicSize = 3.6f;
    // Shares its skeleton data with the interface figure, so position and colour of the two can be
    // compared directly.
    scene.Add(std::make_unique<SceneObject>("unit")).AddComponent<SkeletonAnimation>().skeletonData = data;

    DrawFrame frame;
    // Rebuilds the same frame and returns its command list by reference. cmds is bound once below
    // and read after each later draw, so it relies on the frame refilling that list in place.
    auto draw = [&]() -> const std::vector<DrawCommand>& {
        BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
        return frame.ScreenPass()->list.commands;
    };
    const auto& cmds = draw();
    ASSERT_EQ(
        Describe(frame.ScreenPass()->list),
        "fill:unit outline:unit fill:unit push:panel fill:keeper outline:keeper fill:keeper fill:front pop:panel ");
    // The box centre lies 0.1 to the right of the origin with a half width of 0.25: 640 + 10 - 25
    // = 625. The offset makes mirroring visible later on.
    EXPECT_EQ(cmds[0].rect, (Rect{625, 260, 50, 100})) << "the field's figure is as before";
    EXPECT_EQ(cmds[2].rect, (Rect{638, 268, 4, 4}));
    // A skeleton unit is 100 canvas units: the same figure at the rect's pivot, the screen centre.
    EXPECT_EQ(cmds[5].rect, cmds[0].rect);
    EXPECT_EQ(cmds[4].color, cmds[0].color) << "one skeleton data, one colour";
    EXPECT_EQ(cmds[5].color, DrawSettings().skeletonBoxColor);
    EXPECT_EQ(cmds[6].rect, (Rect{638, 268, 4, 4}));
    EXPECT_EQ(cmds[6].color, DrawSettings().bonePointColor);

    // The figure follows its object and its pose: a run across the panel, then mirrored, faded,
    // grey and finally left out.
    struct Step {
        float x, scaleX, alpha, groupAlpha;
        Rect box, head;
    };
    // The group sits on the panel, above the figure, so its alpha has to multiply with the
    // figure's own.
    auto& group = panel.AddComponent<CanvasGroup>();
    // The first two steps only shift the rectangles by x. In the third, scaleX -1 turns the box
    // centre from +10 to -10 pixels, so its left edge is 640 - 10 - 25 = 605, while the head at x
    // 0 stays put.
    for (const Step& s : {Step{-200, 1, 1, 1, {425, 260, 50, 100}, {438, 268, 4, 4}},
                          Step{-100, 1, 1, 1, {525, 260, 50, 100}, {538, 268, 4, 4}},
                          Step{0, -1, 0.5f, 0.5f, {605, 260, 50, 100}, {638, 268, 4, 4}}}) {
        keeper.SetLocalPosition({s.x, 0, 0});
        body.scaleX = s.scaleX;
        body.alpha = s.alpha;
        group.alpha = s.groupAlpha;
        // Advances the running animation between draws; the expected rectangles depend only on
        // position and mirroring.
        body.Update(0.25f);
        draw();
        ASSERT_EQ(
            Describe(frame.ScreenPass()->list),
            "fill:unit outline:unit fill:unit push:panel fill:keeper outline:keeper fill:keeper fill:front pop:panel ")
            << s.x;
        EXPECT_EQ(cmds[5].rect, s.box) << s.x;
        EXPECT_EQ(cmds[6].rect, s.head) << s.x;
        EXPECT_FLOAT_EQ(cmds[5].color.a, s.alpha * s.groupAlpha) << s.x;
        // The fill keeps its base alpha of 0.8 under both factors: 0.8 * 0.5 * 0.5 = 0.2 in the
        // last step.
        EXPECT_FLOAT_EQ(cmds[4].color.a, 0.8f * s.alpha * s.groupAlpha) << s.x;
    }
    EXPECT_EQ(cmds[0].rect, (Rect{625, 260, 50, 100})) << "the field's figure does not move with the interface's";
    // Grey means equal red, green and blue, so the checks compare channels instead of fixing a
    // shade.
    body.grayscale = true;
    draw();
    EXPECT_FLOAT_EQ(cmds[6].color.r, cmds[6].color.b) << "drawn grey";
    EXPECT_FLOAT_EQ(cmds[4].color.r, cmds[4].color.g) << "its fill too";
    EXPECT_FLOAT_EQ(cmds[4].color.r, cmds[4].color.b);
    // At alpha 0 all three commands of the figure go. The clip pair stays, because the panel still
    // has an image to draw.
    body.alpha = 0;
    draw();
    EXPECT_EQ(Describe(frame.ScreenPass()->list), "fill:unit outline:unit fill:unit push:panel fill:front pop:panel ");
    // Outside the panel's mask the figure is still in the list, under the panel's clip.
    body.alpha = 1;
    body.scaleX = 1;
    // The box now spans 225 to 275, wholly left of the panel's edge at 440. Commands are not
    // dropped for lying outside a clip; the clip itself hides them.
    keeper.SetLocalPosition({-400, 0, 0});
    draw();
    EXPECT_EQ(cmds[3].rect, (Rect{440, 160, 400, 400}));
    EXPECT_EQ(cmds[5].rect, (Rect{225, 260, 50, 100}));
}

TEST(DrawListTest, ACameraWithATargetTextureDrawsItsLayerIntoAPassOfItsOwn) {
    Scene scene;
    auto rtex = std::make_shared<RenderTexture>(RenderTexture{"portrait", 128, 128});
    auto& camObj = scene.Add(std::make_unique<SceneObject>("portraitCam"));
    auto& cam = camObj.AddComponent<Camera>();
    cam.targetTexture = rtex;
    // The mask has one bit for each layer: bit 8 admits the model on layer 8 and keeps out
    // "other", which stays on its initial layer.
    cam.cullingMask = 1u << 8;
    auto& model = scene.Add(std::make_unique<SceneObject>("model"));
    model.SetLayer(8);
    model.AddComponent<Renderer>();
    auto& other = scene.Add(std::make_unique<SceneObject>("other"));
    other.AddComponent<Renderer>();
    auto& root = scene.Add(MakeCanvas("c"));
    auto& raw = Child(root, "raw").AddComponent<RawImage>();
    // The canvas shows the very texture the camera draws into, which ties the two passes together.
    raw.renderTexture = rtex;
    DrawFrame frame;
    BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
    ASSERT_EQ(frame.passes.size(), 2u);
    // The texture's pass comes before the screen's, so the portrait is drawn by the time the
    // canvas uses it.
    EXPECT_EQ(frame.passes[0].target, rtex);
    EXPECT_EQ(Describe(frame.passes[0].list), "fill:model ");
    EXPECT_EQ(Describe(frame.passes[1].list), "image:raw ") << "no screen camera: only the canvas";
    EXPECT_EQ(frame.passes[1].list.commands[0].renderTexture, rtex);
}

TEST(DrawListTest, AWorldCanvasSortedBelowZeroDrawsBehindTheSceneTheOthersOverIt) {
    Scene scene;
    auto rtex = std::make_shared<RenderTexture>(RenderTexture{"view", 128, 128});
    auto& cam = scene.Add(std::make_unique<SceneObject>("cam")).AddComponent<Camera>();
    cam.targetTexture = rtex;
    scene.Add(std::make_unique<SceneObject>("model")).AddComponent<Renderer>();
    // The front canvas is added first, so scene order alone would give the wrong result; the sign
    // of the sorting order decides on which side of the model each canvas falls.
    for (const auto& [name, order] : {std::pair{"front", 0}, std::pair{"back", -1}}) {
        auto& canvas = scene.Add(MakeCanvas(name, order));
        canvas.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        // One canvas unit is a hundredth of a world unit, which makes the 100x100 rect one unit
        // square.
        canvas.GetComponent<Canvas>()->worldScale = 0.01f;
        Rt(canvas).sizeDelta = {100, 100};
        canvas.AddComponent<Image>();
    }
    DrawFrame frame;
    BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(Describe(frame.passes[0].list), "fill:back fill:model fill:front ");
}

// World renderers draw by sorting layer, then sorting order, then depth, then scene order: a
// unit of a row further back (a lower order) behind one nearer, in one order the one further back
// (a larger z) behind, effects over the units whatever their order, a layer no list names on the
// first one.
TEST(DrawListTest, WorldRenderersDrawInTheirSortingLayersAndOrders) {
    Scene scene;
    auto rtex = std::make_shared<RenderTexture>(RenderTexture{"view", 128, 128});
    auto& cam = scene.Add(std::make_unique<SceneObject>("cam")).AddComponent<Camera>();
    cam.targetTexture = rtex;
    auto& field = scene.Add(std::make_unique<SceneObject>("field"));
    // Adds a renderer under the one field object; z defaults to 0, so only the case about depth
    // needs to pass it.
    const auto add = [&](const char* name, const char* layer, std::int32_t order, float z = 0) {
        auto& o = field.AddChild(std::make_unique<SceneObject>(name));
        o.SetLocalPosition({0, 0, z});
        auto& r = o.AddComponent<Renderer>();
        r.sortingLayerName = layer;
        r.sortingOrder = order;
    };
    // The lowest order of all, yet drawn last, because the layer is compared before the order.
    add("hit", "World - Effect", -20);
    add("near", "World - Stand", 0);
    add("far", "World - Stand", -6);
    add("odd", "Nowhere", 3);
    // Equal to "near" in layer, order and depth, so only scene order is left to place it second.
    add("nearToo", "World - Stand", 0);
    add("nearButBehind", "World - Stand", 0, 1.5f);
    DrawFrame frame;
    BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
    // The renderer on the effect layer is drawn with an outline over its fill, hence its two
    // entries.
    EXPECT_EQ(Describe(frame.passes[0].list),
              "fill:odd fill:far fill:nearButBehind fill:near fill:nearToo fill:hit outline:hit ");
}

TEST(DrawListTest, ALineSetDrawsItsSegmentsThroughEachCameraCutToItsViewport) {
    Scene scene;
    // The camera looks at (0, 0) over the lower half of the screen: 100 px per unit, x from -6.4
    // to 6.4 and y from -1.8 to 1.8 (pixels 360 to 720 from the top).
    auto& camObj = scene.Add(std::make_unique<SceneObject>("camera"));
    auto& cam = camObj.AddComponent<Camera>();
    // Half the height of the other tests' cameras over half the screen: 360 pixels for 3.6 units
    // keeps the scale at 100 pixels per unit, with the world origin at pixel (640, 540).
    cam.orthographicSize = 1.8f;
    cam.rect = {0, 0, 1, 0.5f};
    cam.cullingMask = 1u << 30;
    auto& lineObj = scene.Add(std::make_unique<SceneObject>("lines"));
    lineObj.SetLayer(30);
    // Segments are given relative to the object, so one unit is added to each x below.
    lineObj.SetLocalPosition({1, 0, 0});
    auto& lines = lineObj.AddComponent<LineSet>();
    const Color green{0.5f, 1, 0.5f, 1};
    lines.Add({0, 0, 1}, {2, 1, 1}, green);         // inside: (1, 0)-(3, 1) in the world
    // In the world it runs from (0, -1) to (0, 3). The part above y 1.8 is cut off, and the
    // three-part colour counts as opaque, so the rest is drawn.
    lines.Add({-1, -1, 0}, {-1, 3, 0}, {0, 0, 0});  // upright, cut at the viewport's top
    lines.Add({0, 5, 0}, {2, 5, 0}, green);         // above the viewport: nothing
    lines.Add({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 0});  // transparent: nothing
    auto& other = scene.Add(std::make_unique<SceneObject>("other"));
    other.AddComponent<LineSet>().Add({0, 0, 0}, {1, 0, 0}, green);  // on a layer the camera does not draw

    DrawFrame frame;
    BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
    const DrawList& list = frame.ScreenPass()->list;
    // What the camera draws is cut to its band of the screen.
    ASSERT_EQ(Describe(list), "push:camera line:lines line:lines pop:camera ");
    EXPECT_EQ(list.commands[0].rect, (Rect{0, 360, 1280, 360}));
    // A line is stored as its start and a signed extent, not as a normal rect. From (740, 540) to
    // (940, 440) is 200 across and -100 down, negative because the line rises.
    EXPECT_EQ(list.commands[1].rect, (Rect{740, 540, 200, -100}));
    EXPECT_EQ(list.commands[1].color, green);
    EXPECT_FLOAT_EQ(list.commands[2].rect.x, 640);
    EXPECT_FLOAT_EQ(list.commands[2].rect.y, 640);
    EXPECT_FLOAT_EQ(list.commands[2].rect.width, 0);
    // The start at y -1 is pixel 540 + 100 = 640, and the distance to the edge at 360 is 280.
    EXPECT_FLOAT_EQ(list.commands[2].rect.height, -280) << "up to the viewport's top edge (360 px)";

    // A band with nothing drawn in it leaves no clip; a camera over the whole screen needs none.
    lines.enabled = false;
    BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
    EXPECT_EQ(Describe(frame.ScreenPass()->list), "");
    lines.enabled = true;
    // The larger viewport changes the scale but not the visible height of 3.6 units, so the
    // segment at y 5 is still left out.
    cam.rect = {0, 0, 1, 1};
    BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
    EXPECT_EQ(Describe(frame.ScreenPass()->list), "line:lines line:lines ");
}

// Two rects within a thousandth of a pixel (the camera's scale is not exact in floats).
::testing::AssertionResult Close(const Rect& a, const Rect& b) {
    // The tolerance is absolute and applies to each field, which suits pixel values; negative
    // widths and heights of lines compare the same way.
    const bool close = std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
                       std::fabs(a.width - b.width) < 1e-3f && std::fabs(a.height - b.height) < 1e-3f;
    if (close) return ::testing::AssertionSuccess();
    // Reports the first rectangle only, so pass the drawn one first and the expected one second.
    return ::testing::AssertionFailure() << a.x << "," << a.y << " " << a.width << "x" << a.height;
}

// The scales of local transforms compose down the hierarchy into what is drawn: a parent's scale
// sizes the offsets of what lies below it and the drawings there, an object's own scale its own
// drawing; a canvas in the world grows about its pivot (a damage number's pop), a skeleton about
// its origin, a mirrored parent mirrors what is below it; at scale 1 nothing moves.
TEST(DrawListTest, LocalScalesComposeDownTheHierarchyIntoWhatIsDrawn) {
    Scene scene;
    auto& camObj = scene.Add(std::make_unique<SceneObject>("camera"));
    camObj.AddComponent<Camera>().orthographicSize = 3.6f;  // 100 px per unit, (0, 0) at 640, 360
    auto& field = scene.Add(std::make_unique<SceneObject>("field"));
    // The popup itself draws nothing; it is there so that its scale can act on the offset and size
    // of its child.
    auto& popup = Child(field, "popup");
    popup.SetLocalPosition({1, 1, 0});
    auto& number = Child(popup, "number");
    number.SetLocalPosition({0, 0.5f, 0});
    auto& canvas = number.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.worldScale = 0.01f;
    Rt(number).sizeDelta = {100, 40};
    number.AddComponent<Image>();
    auto& unit = Child(field, "unit");
    unit.SetLocalPosition({-2, 0, 0});
    auto& body = Child(unit, "body");
    body.SetLocalPosition({0.5f, 0, 0});
    auto data = std::make_shared<SkeletonData>();
    // The box reaches from x 0 to 0.5, all on one side of the origin, so that mirroring moves it
    // to the other side.
    data->boxes.push_back({"box", 0.25f, 0.5f, 0.25f, 0.5f});
    body.AddComponent<SkeletonAnimation>().skeletonData = data;
    auto& lines = Child(unit, "lines");
    lines.AddComponent<LineSet>().Add({0, 0, 0}, {1, 1, 0}, {1, 1, 1, 1});

    DrawFrame frame;
    auto draw = [&] {
        BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
        const DrawList& list = frame.ScreenPass()->list;
        // Keeps the first rectangle for each source name, since emplace ignores later ones: for
        // the body that is the box, not its outline. A source that drew nothing yields a default
        // Rect when looked up, and the comparison then fails.
        std::map<std::string, Rect> first;
        for (const DrawCommand& c : list.commands)
            if (c.source != nullptr) first.emplace(c.source->name(), c.rect);
        return first;
    };
    // Every scale 1: the number 100x40 px centred at (740, 210), half a unit above the popup; the
    // body's box 50x100 px right of the body at x -1.5; the line from the unit at x -2.
    auto drawn = draw();
    EXPECT_TRUE(Close(drawn["number"], {690, 190, 100, 40}));
    EXPECT_TRUE(Close(drawn["body"], {490, 260, 50, 100}));
    EXPECT_TRUE(Close(drawn["lines"], {440, 360, 100, -100}));

    // The popup at 1.5: the number grows about its pivot and its offset grows with it.
    popup.AddComponent<LocalTransform>().localScale = {1.5f, 1.5f, 1.5f};
    // The number's own scale 0.5 composes with its parent's.
    number.AddComponent<LocalTransform>().localScale = {0.5f, 0.5f, 1};
    // The unit mirrored and halved: its body's offset and box, and its lines, mirror and halve.
    unit.AddComponent<LocalTransform>().localScale = {-0.5f, 0.5f, 1};
    drawn = draw();
    // The offset above the popup becomes 0.5 * 1.5 = 0.75, which puts the centre at y 1.75, pixel
    // 360 - 175 = 185. The object's own 0.5 does not affect that offset, only the drawing: 1.5 *
    // 0.5 = 0.75 of its size.
    EXPECT_TRUE(Close(drawn["number"], {702.5f, 170, 75, 30})) << "0.75 of 100x40 about (740, 185)";
    // The body's offset becomes 0.5 * -0.5 = -0.25, so it stands at pixel 415. Its box is now 25
    // wide and extends to the left, from 390 to 415.
    EXPECT_TRUE(Close(drawn["body"], {390, 310, 25, 50})) << "at x -2.25, its box halved and mirrored to its left";
    // The start stays at the unit's own position; only the end point is scaled, from (1, 1) to
    // (-0.5, 0.5).
    EXPECT_TRUE(Close(drawn["lines"], {440, 360, -50, -50}));

    // Back to 1: drawn where they were.
    popup.GetComponent<LocalTransform>()->localScale = {1, 1, 1};
    number.GetComponent<LocalTransform>()->localScale = {1, 1, 1};
    unit.GetComponent<LocalTransform>()->localScale = {1, 1, 1};
    drawn = draw();
    EXPECT_TRUE(Close(drawn["number"], {690, 190, 100, 40}));
    EXPECT_TRUE(Close(drawn["body"], {490, 260, 50, 100}));
}

// A mesh renderer whose filter holds a skeleton's mesh (a copy of the body's, as a halo takes
// it) draws that skeleton's boxes as a silhouette at its own place and scale, through its
// material block; with no mesh it draws nothing.
TEST(DrawListTest, ACopyOfASkeletonsMeshDrawsItsFigureAsASilhouetteAtTheCopysPlace) {
    Scene scene;
    scene.Add(std::make_unique<SceneObject>("camera")).AddComponent<Camera>().orthographicSize = 3.6f;
    auto& unit = scene.Add(std::make_unique<SceneObject>("unit"));
    auto& body = Child(unit, "body");
    auto data = std::make_shared<SkeletonData>();
    data->name = "knight";
    data->boxes.push_back({"box", 0.25f, 0.5f, 0.25f, 0.5f});
    body.AddComponent<SkeletonAnimation>().skeletonData = data;
    body.AddComponent<Renderer>().sortingLayerName = "World - Stand";
    // Body and halo will point to one shared mesh object; the halo has no skeleton component of
    // its own.
    auto mesh = std::make_shared<Mesh>(Mesh{"knight"});
    body.AddComponent<MeshFilter>().sharedMesh = mesh;
    auto& halo = Child(unit, "halo");
    halo.AddComponent<LocalTransform>().localScale = {1.5f, 1.5f, 1.5f};
    auto& haloFilter = halo.AddComponent<MeshFilter>();
    auto& haloRenderer = halo.AddComponent<MeshRenderer>();
    haloRenderer.sortingLayerName = "World - Stand";
    // The same layer as the body and one order lower, so the halo is drawn first and lies
    // underneath.
    haloRenderer.sortingOrder = -1;
    MaterialPropertyBlock block;
    // This is the colour the silhouette is expected in, alpha included: the check below finds 0.5
    // as set, with no further factor.
    block.Set("_Color", {1, 1, 1, 0.5f});
    halo.AddComponent<RendererProperties>().SetPropertyBlock(block);

    DrawFrame frame;
    // Draws again and picks out the commands whose source is the halo, by address and not by name.
    // They are returned as copies, so a later frame does not change them.
    auto haloCommands = [&] {
        BuildDrawFrame(scene, FixedAdvanceMeasurer(), DrawSettings(), frame);
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : frame.ScreenPass()->list.commands)
            if (c.source == &halo) out.push_back(c);
        return out;
    };
    EXPECT_TRUE(haloCommands().empty()) << "a halo with no mesh draws nothing";

    haloFilter.sharedMesh = mesh;
    auto drawn = haloCommands();
    // A silhouette is the filled box alone: no outline and no bone marks, unlike the skeleton's
    // own drawing.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, DrawKind::Fill);
    // The box runs from x 0 to 0.5 and y 0 to 1 and grows from the origin at (640, 360): 75 wide,
    // 150 high, its top at 360 - 150 = 210.
    EXPECT_TRUE(Close(drawn[0].rect, {640, 210, 75, 150})) << "the body's 50x100 px box at 1.5";
    EXPECT_FLOAT_EQ(drawn[0].color.r, 1);
    EXPECT_FLOAT_EQ(drawn[0].color.a, 0.5f);
    // Drawn behind the body: its order puts it first.
    const auto& commands = frame.ScreenPass()->list.commands;
    // The body draws several commands, so the first is the one to compare: the halo has to come
    // before all of them.
    const auto first =
        std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) { return c.source == &body; });
    ASSERT_NE(first, commands.end());
    EXPECT_LT(std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) { return c.source == &halo; }),
              first);

    // The mesh is still assigned at this point, so the empty result comes from the renderer's
    // switch alone.
    haloRenderer.enabled = false;
    EXPECT_TRUE(haloCommands().empty()) << "a disabled mesh renderer draws nothing";
}

}  // namespace
