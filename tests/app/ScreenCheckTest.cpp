// The screen check over small scenes drawn with the fixed-advance measurer (7 px a glyph and
// 17.5 px a line at size 14): each case builds one fault, or its look-alike that is not one, and
// reads the findings; the report's allow list takes findings by kind and by parts of the screen,
// object and detail.
#include "ScreenCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/LayoutGroups.h"

namespace {

using namespace Engine;

constexpr Vector2 kScreen{1280, 720};

SceneObject& Box(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& o = parent.AddChild(std::make_unique<SceneObject>(name));
    auto& r = o.AddComponent<RectTransform>();
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
    return o;
}

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, float w, float h,
            HorizontalWrapMode wrap = HorizontalWrapMode::Wrap, VerticalWrapMode vertical = VerticalWrapMode::Overflow) {
    auto& t = Box(parent, name, 0, 0, w, h).AddComponent<Text>();
    t.text = text;
    t.horizontalOverflow = wrap;
    t.verticalOverflow = vertical;
    return t;
}

// A one-line label placed in its parent.
SceneObject& LabelAt(SceneObject& parent, const std::string& name, const std::string& text, float x, float y, float w,
                     float h) {
    auto& o = Box(parent, name, x, y, w, h);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    return o;
}

SceneObject& ButtonAt(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& o = Box(parent, name, x, y, w, h);
    o.AddComponent<Image>();
    o.AddComponent<Button>();
    return o;
}

struct ScreenCheckTest : ::testing::Test {
    std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>("Canvas");
    DrawFrame frame;
    std::vector<std::string> missed{"PopUp_Agree_Text_02", "Tester", "Royal road"};
    std::vector<std::string> ids{"diamond", "gold", "Q_DAILY_1", "PRIEST_R1"};
    App::ScreenCheck::Pixels pixels;  // none: the rules read the draw list only
    // The field's parts by their objects' names, as the client tells them by their components.
    std::function<App::ScreenCheck::FieldPart(const SceneObject&)> fieldPart = [](const SceneObject& o) {
        using App::ScreenCheck::FieldPart;
        if (o.name().rfind("damage_num", 0) == 0) return FieldPart::Number;
        if (o.name().rfind("damage_001", 0) == 0) return FieldPart::HitMarker;
        if (o.name() == "monster_spawn_fx_01") return FieldPart::SpawnEffect;
        if (o.name().rfind("Body", 0) == 0) return FieldPart::UnitBody;
        return FieldPart::None;
    };

    void SetUp() override {
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        FitCanvasToScreen(*root, kScreen);
    }

    std::vector<App::ScreenCheck::Finding> Run() {
        FixedAdvanceMeasurer measurer;
        DrawSettings settings;
        settings.screenSize = kScreen;
        BuildDrawFrame(std::vector<const SceneObject*>{root.get()}, measurer, settings, frame);
        App::ScreenCheck::Screen s;
        s.list = &frame.ScreenPass()->list;
        s.roots = {root.get()};
        s.screenSize = kScreen;
        s.pixels = pixels;
        s.fieldPart = fieldPart;
        s.missedKey = [this](std::string_view k) { return std::find(missed.begin(), missed.end(), k) != missed.end(); };
        s.isId = [this](std::string_view k) { return std::find(ids.begin(), ids.end(), k) != ids.end(); };
        s.spriteExists = [](const std::string& name) { return name == "frame"; };
        s.pictureMissing = [](const SceneObject& o) -> std::optional<std::string> {
            if (o.name() == "EmptyIcon") return std::string();
            return std::nullopt;
        };
        s.hitAt = [this](Vector2 at) -> const SceneObject* {
            auto hits = RaycastAll({root.get()}, at, kScreen);
            return hits.empty() ? nullptr : hits.front().object;
        };
        return App::ScreenCheck::Check(s);
    }

    // "kind object" of each finding, the object's name only.
    std::vector<std::string> Kinds() {
        std::vector<std::string> out;
        for (const auto& f : Run()) out.push_back(f.kind + " " + f.object.substr(f.object.rfind('/') + 1));
        return out;
    }
};

TEST_F(ScreenCheckTest, TextsShowingKeysOrIdsAreFoundWholeOrAsAWord) {
    struct Case {
        const char* text;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"PopUp_Agree_Text_02", {"missed-text Label"}},
        {"  PopUp_Agree_Text_02 ", {"missed-text Label"}},
        {"Agree to the terms", {}},
        {"diamond", {"id-as-name Label"}},
        {"Do Q_DAILY_1", {"id-as-name Label"}},
        {"<color=#ff0000>PRIEST_R1</color>", {"id-as-name Label"}},
        // An id that is also a plain word, inside a sentence, is the word.
        {"100 gold", {}},
        // Names the code passed through the text service unchanged are no keys.
        {"Tester", {}},
        {"Royal road", {}},
        // A key the text service has (not missed) that looks like one.
        {"PopUp_Agree_Text_03", {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        Label(*root, "Label", c.text, 600, 40);
        EXPECT_EQ(Kinds(), c.want) << c.text;
    }
}

TEST_F(ScreenCheckTest, CutTextsAndWordsWrappedInsideAreFound) {
    struct Case {
        const char* text;
        float w, h;
        HorizontalWrapMode wrap;
        VerticalWrapMode vertical;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        // "Nightmare" is 63 px: a 40 px rect wraps it inside the word.
        {"Nightmare", 40, 60, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, {"word-wrap Label"}},
        // "Royal road" breaks at its space.
        {"Royal road", 50, 60, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, {}},
        {"Royal\nroad", 200, 60, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, {}},
        // Three lines in a rect of one: the rest is dropped.
        {"one two three", 40, 20, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, {"text-cut Label"}},
        // Three lines spilling out of a rect of one.
        {"one two three", 40, 20, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, {"text-cut Label"}},
        // "CLEAR REWARDS" is 91 px on one line.
        {"CLEAR REWARDS", 80, 20, HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow, {"text-cut Label"}},
        {"CLEAR REWARDS", 100, 20, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        Label(*root, "Label", c.text, c.w, c.h, c.wrap, c.vertical);
        EXPECT_EQ(Kinds(), c.want) << c.text << " in " << c.w << "x" << c.h;
    }
}

TEST_F(ScreenCheckTest, PicturesMissingAreFound) {
    auto& framed = Box(*root, "Framed", -300, 0, 80, 80).AddComponent<Image>();
    framed.sprite = std::make_shared<Sprite>(Sprite{"frame"});
    auto& lost = Box(*root, "Lost", -100, 0, 80, 80).AddComponent<Image>();
    lost.sprite = std::make_shared<Sprite>(Sprite{"Item_gear_piece"});
    Box(*root, "EmptyIcon", 100, 0, 80, 80).AddComponent<Image>();
    // Not drawn: an inactive icon says nothing.
    auto& hidden = Box(*root, "EmptyIcon", 300, 0, 80, 80);
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"no-sprite Lost", "no-icon EmptyIcon"}));
    EXPECT_EQ(Run()[0].detail, "Item_gear_piece");
}

TEST_F(ScreenCheckTest, OverlappingAndOffScreenControlsAreFound) {
    // Assault's and Clash's gates overlap by 40 px; the Nightmare gate is clear of both.
    ButtonAt(*root, "Assault", -100, 0, 160, 80);
    ButtonAt(*root, "Clash", 20, 0, 160, 80);
    ButtonAt(*root, "Nightmare", 300, 0, 160, 80);
    // Edge to edge is not an overlap.
    ButtonAt(*root, "TabA", -200, -200, 100, 60);
    ButtonAt(*root, "TabB", -100, -200, 100, 60);
    // A tab whose right half is past the screen's edge.
    ButtonAt(*root, "TabEnd", 620, -300, 100, 60);
    // A button inside another (its own parts), and one under a popup's button that covers its
    // centre (the lobby's controls under a popup): only what a player can reach counts.
    auto& outer = ButtonAt(*root, "Outer", -400, 200, 200, 100);
    ButtonAt(outer, "Inner", 0, 0, 60, 40);
    ButtonAt(*root, "Covered", 400, 200, 60, 40);
    ButtonAt(*root, "PopupButton", 400, 200, 200, 120);
    // A row of a scroll list beyond its viewport's edge is clipped, not off screen.
    auto& viewport = Box(*root, "Viewport", 0, 300, 400, 100);
    viewport.AddComponent<RectMask2D>();
    ButtonAt(viewport, "Row", 0, 80, 300, 60);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"off-screen TabEnd", "overlap Assault"}));
    const auto findings = Run();
    EXPECT_EQ(findings.back().detail, "Canvas/Clash (40x80 px)");
}

TEST_F(ScreenCheckTest, TextsPartlyUnderAGraphicDrawnAboveThemAreFound) {
    // The area title (70 px of glyphs from its left edge), and the gate drawn after it over its
    // last letters ("Royal roa").
    LabelAt(*root, "AreaTitle", "Royal road", 0, 0, 200, 30);
    Box(*root, "NightmareGate", -20, 0, 40, 80).AddComponent<Image>();
    // A heading whose reward icons, drawn later, cover its lower half.
    auto& rewards = Box(*root, "Rewards", -400, 200, 200, 40);
    LabelAt(rewards, "Heading", "CLEAR REWARDS", 0, 0, 200, 40);
    Box(*root, "RewardIcon", -430, 200, 60, 20).AddComponent<Image>();
    // A note printed over the text drawn after it.
    LabelAt(*root, "PassNote", "Claim every reward first", 300, 250, 300, 20);
    LabelAt(*root, "PassTwo", "Pass II rewards", 300, 255, 300, 20);
    // A title whose first letters are under a box ("rary"); one wholly under a plate is hidden,
    // not cut.
    LabelAt(*root, "LibraryTitle", "Library", 300, 100, 200, 30);
    Box(*root, "ProfileBox", 200, 100, 80, 80).AddComponent<Image>();
    LabelAt(*root, "LockedNote", "Locked", 300, -100, 200, 30);
    Box(*root, "Plate", 300, -100, 220, 40).AddComponent<Image>();
    // Not covered: a graphic drawn below the text (its button), a part of the text's own, one
    // that only grazes it, a faint one, and one past the empty end of a wide rect.
    auto& button = ButtonAt(*root, "Button", -400, -200, 200, 60);
    auto& label = LabelAt(button, "Label", "Start", 0, 0, 200, 60);
    Box(label, "Mark", -90, 20, 20, 20).AddComponent<Image>();
    LabelAt(*root, "Grazed", "Grazed", 0, -300, 100, 20);
    Box(*root, "Edge", 19, -300, 60, 60).AddComponent<Image>();
    LabelAt(*root, "Faint", "Faint", 300, -300, 100, 20);
    Box(*root, "Shade", 300, -300, 60, 60).AddComponent<Image>().color = {0, 0, 0, 0.1f};
    LabelAt(*root, "Short", "Go", 0, 300, 400, 20);
    Box(*root, "PastTheEnd", 150, 300, 60, 40).AddComponent<Image>();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"overlap AreaTitle", "overlap Heading", "overlap PassNote",
                                                 "overlap LibraryTitle"}));
    const auto findings = Run();
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().detail, "under Canvas/NightmareGate (10x18 px)");
}

TEST_F(ScreenCheckTest, TextsBehindAPopupsShadeAreNotCoveredButThePopupsOwnAre) {
    LabelAt(*root, "LobbyTitle", "Royal road", 0, 0, 200, 30);
    auto& shade = Box(*root, "Shade", 0, 0, 1280, 720);
    shade.AddComponent<Image>().color = {0, 0, 0, 0.6f};
    // The popup's window covers part of the lobby title, which is already behind the shade.
    Box(shade, "Window", 80, 0, 400, 300).AddComponent<Image>();
    LabelAt(ButtonAt(shade, "CloseButton", 250, 120, 40, 40), "Label", "X", 0, 0, 20, 20);
    LabelAt(shade, "PopupTitle", "Library", 100, 0, 200, 30);
    // A panel opened without a shade over the popup's corner, where a note of the popup is.
    LabelAt(shade, "PopupNote", "Note", 220, -130, 100, 30);
    auto& chat = Box(*root, "ChatPanel", 600, -300, 800, 400);
    chat.AddComponent<Image>();
    Box(chat, "MessageList", -395, 170, 40, 100).AddComponent<Image>();
    Box(shade, "ProfileBox", 0, 0, 80, 80).AddComponent<Image>();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"overlap PopupTitle"}));
}

TEST_F(ScreenCheckTest, NumbersWhereANameBelongsAndNamesSaidTwiceAreFound) {
    struct Case {
        const char* object;
        const char* text;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"NameText", "12", {"number-as-name NameText"}},
        {"TitleText", "1,200", {"number-as-name TitleText"}},
        {"NameText", "Goblin", {}},
        {"NameText", "Goblin 2", {}},
        // A number where a number belongs.
        {"CountText", "12", {}},
        {"RoomName", "Incident Room Incident Gold", {"name-twice RoomName"}},
        {"RoomName", "Incident Room\nIncident Gold", {}},
        {"MemberText", "Crown Overture,Crown Interlude,Crown Finale", {}},
        // Sentences repeat their small words; a long line is prose.
        {"Desc", "Claim every reward of the first pass first", {}},
        {"Desc", "The Gold Box holds more than The Silver Box ever did", {}},
        {"Desc", "Lv. 3 Lv. 4", {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        Label(*root, c.object, c.text, 600, 60);
        EXPECT_EQ(Kinds(), c.want) << c.object << ": " << c.text;
    }
}

TEST_F(ScreenCheckTest, LabelsUnderAToastOrAMarkerLaidOnAShadeAreFound) {
    // A dimmed screen: EDIT PARTY lifted above the shade with the marker under it, which hangs
    // over ENTER's label below; a toast over the reward counts.
    auto& enter = ButtonAt(*root, "Enter", 0, -100, 200, 60);
    LabelAt(enter, "Label", "ENTER", 0, 0, 40, 30);
    LabelAt(*root, "RewardCount", "x300", 400, 200, 100, 20);
    LabelAt(*root, "RewardName", "Gold", 400, 150, 100, 20);
    auto& layer = Box(*root, "Tutorial", 0, 0, 1280, 720);
    layer.AddComponent<Image>().color = {0, 0, 0, 0.55f};
    auto& lifted = ButtonAt(layer, "EditParty", 0, 0, 200, 60);
    LabelAt(lifted, "Label", "EDIT PARTY", 0, 0, 200, 30);
    Box(layer, "Pointer", 0, -90, 64, 64).AddComponent<Image>();
    auto& toast = Box(*root, "GateToast", 400, 200, 300, 40);
    toast.AddComponent<Image>();
    LabelAt(toast, "Message", "The gate opens at zone 3", 0, 0, 300, 20);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"label-covered Label", "label-covered RewardCount"}));
    const auto findings = Run();
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].object, "Canvas/Enter/Label");
    EXPECT_EQ(findings[0].detail.substr(0, 30), "\"ENTER\" under Canvas/Tutorial/");
}

TEST_F(ScreenCheckTest, LabelsUnderAPopupsPartsOrATooltipAreNotCovered) {
    auto& enter = ButtonAt(*root, "Enter", 0, -100, 200, 60);
    LabelAt(enter, "Label", "ENTER", 0, 0, 40, 30);
    LabelAt(*root, "Count", "12", 300, 0, 40, 20);
    LabelAt(*root, "Name", "Gold", -300, 0, 100, 20);
    LabelAt(*root, "Gems", "x20", 300, 200, 40, 20);
    auto& shade = Box(*root, "Shade", 0, 0, 1280, 720);
    shade.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    auto& window = Box(shade, "Window", 0, -60, 400, 100);
    window.AddComponent<Image>();
    Box(window, "Icon", 0, -40, 60, 40).AddComponent<Image>();
    Box(*root, "ItemTooltip", 300, 0, 60, 40).AddComponent<Image>();
    // A reward popup's icon laid on the shade over a dimmed count.
    Box(shade, "RewardIcon", 300, 200, 60, 60).AddComponent<Image>();
    // A marker on the shade over a plain text that is no label and no count.
    Box(shade, "Pointer", -300, 0, 40, 40).AddComponent<Image>();
    EXPECT_EQ(Kinds(), std::vector<std::string>{});
}

TEST_F(ScreenCheckTest, TitledPanelsWithNothingInThemAreFound) {
    struct Case {
        const char* what;
        bool body;      // something on the panel below its title
        bool above;     // the title just above the panel, not on it
        bool untitled;  // no title at all
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"title on top, nothing below", false, false, false, {"empty-panel Curses"}},
        {"heading above the box, nothing in it", false, true, false, {"empty-panel Curses"}},
        {"title and a row", true, false, false, {}},
        {"a box with no title (a frame of art)", false, false, true, {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        auto& panel = Box(*root, "Curses", 0, 0, 300, 200);
        panel.AddComponent<Image>();
        if (!c.untitled) LabelAt(c.above ? *root : panel, "Title", "CURSES", 0, c.above ? 112 : 80, 300, 20);
        if (c.body) LabelAt(panel, "Row", "Frailty: heroes take more damage", 0, -40, 300, 20);
        EXPECT_EQ(Kinds(), c.want) << c.what;
    }
    // The frame's content area, beside a side title or under a top title, holding nothing but an
    // empty inner frame (an empty grid's backdrop), beside the same frames holding something.
    struct Shape {
        const char* what;
        bool sideTitle;  // the title at the left, the content area to its right
        bool well;       // an inner frame (a plain fill) across the content area
        bool held;       // something drawn in the content area (in the well when there is one)
        std::vector<std::string> want;
    };
    const std::vector<Shape> shapes = {
        {"a row titled at its left, nothing beside the title", true, false, false, {"empty-panel Curses"}},
        {"a row titled at its left, an icon beside the title", true, false, true, {}},
        {"a top title over an empty grid's backdrop", false, true, false, {"empty-panel Curses"}},
        {"a top title over a grid's backdrop holding an icon", false, true, true, {}},
    };
    for (const Shape& c : shapes) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        auto& panel = Box(*root, "Curses", 0, 0, 900, c.sideTitle ? 80 : 190);
        panel.AddComponent<Image>().color = {0, 0, 0, 0.3f};
        if (c.sideTitle) LabelAt(panel, "Title", "CURSES", -360, 0, 160, 20);
        else LabelAt(panel, "Title", "WEEKLY REWARD", 0, 70, 600, 20);
        SceneObject* holder = &panel;
        if (c.well) {
            holder = &Box(panel, "Grid", 0, -20, 860, 110);
            holder->AddComponent<Image>().color = {0, 0, 0, 0.25f};
        }
        if (c.held) Box(*holder, "Icon", c.sideTitle ? 60 : 0, 0, 64, 64).AddComponent<Image>();
        EXPECT_EQ(Kinds(), c.want) << c.what;
    }
    // A list of one row: the row is no title.
    root = std::make_unique<SceneObject>("Canvas");
    SetUp();
    auto& abilities = Box(*root, "Abilities", 0, 0, 300, 200);
    abilities.AddComponent<Image>();
    LabelAt(abilities, "Row", "Attack 30", 0, 80, 300, 20);
    EXPECT_EQ(Kinds(), std::vector<std::string>{});
    // A party's empty slot waits for a hero.
    root = std::make_unique<SceneObject>("Canvas");
    SetUp();
    auto& slot = Box(*root, "Slot7", 0, 0, 120, 160);
    slot.AddComponent<Image>();
    LabelAt(slot, "Type", "Classic", 0, 70, 120, 20);
    EXPECT_EQ(Kinds(), std::vector<std::string>{});
    // A button's label sits in its middle: no title.
    root = std::make_unique<SceneObject>("Canvas");
    SetUp();
    auto& button = ButtonAt(*root, "Big", 0, 0, 300, 200);
    LabelAt(button, "Label", "START", 0, 0, 300, 20);
    EXPECT_EQ(Kinds(), std::vector<std::string>{});
}

TEST_F(ScreenCheckTest, TheSameNumberPrintedTwiceSideBySideIsFound) {
    struct Case {
        std::vector<const char*> texts;  // one-line texts left to right, `step` px apart
        float step;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {{"300 300"}, 0, {"number-twice T0"}},
        {{"300", "300"}, 26, {"number-twice T1"}},
        {{"1,200", "1,200"}, 40, {"number-twice T1"}},
        {{"300", "500"}, 26, {}},
        // Counts of two reward slots, a slot apart.
        {{"1", "1"}, 80, {}},
        {{"Lv. 3 Lv. 3"}, 0, {}},
        {{"10 / 10"}, 0, {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            LabelAt(*root, "T" + std::to_string(i), c.texts[i], -100 + c.step * static_cast<float>(i), 0, 100, 20);
        EXPECT_EQ(Kinds(), c.want) << c.texts.front() << " step " << c.step;
    }
}

TEST_F(ScreenCheckTest, FramesAndCardsOutsideEveryLayoutThatHoldsThemAreFound) {
    // A popup whose hero frames jut out at its left, beside one held inside it.
    auto& popup = Box(*root, "Popup", 0, 0, 500, 300);
    popup.AddComponent<Image>();
    Box(popup, "HeroFrame", -280, 0, 80, 80).AddComponent<Image>();
    Box(popup, "InsideFrame", 0, 0, 80, 80).AddComponent<Image>();
    // A grid of cards, and a loose card lying on it that no layout places.
    auto& grid = Box(*root, "Grid", 0, 250, 400, 100);
    grid.AddComponent<GridLayoutGroup>();
    Box(grid, "UnitCard", -150, 0, 80, 80).AddComponent<Image>();
    Box(*root, "LooseCard", 60, 250, 80, 80).AddComponent<Image>();
    // A grid's card scrolled past its viewport is clipped, not outside.
    auto& viewport = Box(*root, "Viewport", 400, -250, 300, 100);
    viewport.AddComponent<RectMask2D>();
    auto& content = Box(viewport, "Content", 0, 0, 300, 100);
    content.AddComponent<HorizontalLayoutGroup>();
    Box(content, "ItemCard", 200, 0, 80, 80).AddComponent<Image>();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"stray-frame HeroFrame", "stray-frame LooseCard"}));
    const auto findings = Run();
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].detail, "outside Canvas/Popup");
    EXPECT_EQ(findings[1].detail, "over Canvas/Grid, which does not hold it");
}

TEST_F(ScreenCheckTest, NamesCountsAndPricesInGlyphsTooSmallToReadAreFound) {
    struct Case {
        const char* name;
        const char* text;
        int fontSize;
        bool hidden;  // under an opaque plate drawn above it
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"UnitName", "Recruit Knight", 7, false, {"small-text UnitName"}},
        {"CountText", "1000", 8, false, {"small-text CountText"}},
        {"PriceLabel", "Sale", 9, false, {"small-text PriceLabel"}},
        // Readable sizes, a small text that is neither a name, a count nor a price, and a small
        // name hidden under a plate.
        {"UnitName", "Recruit Knight", 10, false, {}},
        {"Hint", "tap to turn", 8, false, {}},
        {"UnitName", "Recruit Knight", 7, true, {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        auto& o = LabelAt(*root, c.name, c.text, 0, 0, 300, 20);
        o.GetComponent<Text>()->fontSize = c.fontSize;
        if (c.hidden) Box(*root, "Plate", 0, 0, 320, 40).AddComponent<Image>();
        EXPECT_EQ(Kinds(), c.want) << c.name << " " << c.fontSize;
    }
}

// Paints a frame's screen pass as a renderer would, roughly: each fill or image a block of its
// colour over what is under it, each text's lines a band of glyphs `glyphPixels` high in the
// text's colour, from the line's top.
std::vector<std::uint8_t> Paint(const DrawList& list, int glyphPixels) {
    const int w = static_cast<int>(kScreen.x), h = static_cast<int>(kScreen.y);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 0);
    auto blend = [&](float x0, float y0, float x1, float y1, Color c) {
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h, static_cast<int>(y1)); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(w, static_cast<int>(x1)); ++x) {
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
                const float k[3] = {c.r, c.g, c.b};
                for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(p[i] * (1 - c.a) + 255 * k[i] * c.a);
                p[3] = 255;
            }
    };
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawKind::Fill || c.kind == DrawKind::Image)
            blend(c.rect.x, c.rect.y, c.rect.x + c.rect.width, c.rect.y + c.rect.height, c.color);
        if (c.kind != DrawKind::Text || c.textIndex < 0) continue;
        const DrawText& t = list.texts[static_cast<std::size_t>(c.textIndex)];
        for (const TextLine& line : t.layout.lines) {
            const float top = c.rect.y + line.y * t.scale + 2;
            for (const TextRun& run : line.runs) {
                // Thin strokes with the ground between them, as letters stand.
                for (float x = c.rect.x + run.x * t.scale; x + 1 <= c.rect.x + (run.x + run.width) * t.scale; x += 3)
                    blend(x, top, x + 1, top + static_cast<float>(glyphPixels), c.color);
            }
        }
    }
    return rgba;
}

TEST_F(ScreenCheckTest, CountsDrawnInLowGlyphsOrFaintOnTheirGroundAreFoundOnThePixels) {
    struct Case {
        const char* what;
        Color ground;
        Color text;
        int glyphPixels;
        std::vector<std::string> want;
    };
    const Color paleYellow{1, 1, 0.6f, 1}, lightBlue{0.6f, 0.8f, 1, 1}, gold{1, 0.84f, 0, 1},
        dark{0.1f, 0.1f, 0.15f, 1}, white{1, 1, 1, 1};
    const std::vector<Case> cases = {
        {"pale yellow on light blue", lightBlue, paleYellow, 12, {"small-text RewardCount"}},
        {"pale yellow on gold", gold, paleYellow, 12, {"small-text RewardCount"}},
        {"8 px glyphs of a 14 px font", dark, white, 8, {"small-text RewardCount"}},
        {"white on dark, 10 px glyphs", dark, white, 10, {}},
        {"dark on pale yellow, 9 px glyphs", paleYellow, dark, 9, {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        Box(*root, "Picture", 0, 0, 200, 80).AddComponent<Image>().color = c.ground;
        auto& count = LabelAt(*root, "RewardCount", "1000", 0, 0, 100, 20);
        count.GetComponent<Text>()->color = c.text;
        Run();  // lays the frame out
        const std::vector<std::uint8_t> rgba = Paint(frame.ScreenPass()->list, c.glyphPixels);
        pixels = {rgba.data(), static_cast<int>(kScreen.x), static_cast<int>(kScreen.y)};
        EXPECT_EQ(Kinds(), c.want) << c.what;
        const auto findings = Run();
        if (!c.want.empty() && !findings.empty()) {
            EXPECT_NE(findings.front().detail.find("\"1000\""), std::string::npos) << findings.front().detail;
        }
        pixels = {};
    }
}

TEST_F(ScreenCheckTest, APopupWithNoWayToCloseItIsFound) {
    // A rewards popup on the shade whose only way out is an invisible touch area; beside it the
    // same popup with its OK button, one closed by a plain X, one that tells to tap and a
    // tutorial's page whose marker points at what to tap.
    for (const char* close : {"", "OKButton", "CloseButton", "Prompt", "Pointer"}) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        LabelAt(*root, "Gold", "5000", 400, 320, 100, 20);
        auto& popup = Box(*root, "RewardPopup", 0, 0, 1280, 720);
        popup.AddComponent<Image>().color = {0, 0, 0, 0.6f};
        auto& frame = Box(popup, "Frame", 0, 0, 900, 560);
        frame.AddComponent<Image>();
        LabelAt(frame, "Title", "Rewards", 0, 230, 300, 30);
        Box(frame, "RewardIcon", 0, 0, 120, 120).AddComponent<Image>();
        auto& touch = ButtonAt(popup, "TouchArea", 0, 0, 1280, 720);
        touch.GetComponent<Image>()->color = {1, 1, 1, 0};
        if (std::string(close) == "Prompt") LabelAt(frame, "Hint", "Tap to close", 0, -240, 200, 30);
        else if (std::string(close) == "Pointer") Box(popup, close, 0, -240, 48, 48).AddComponent<Image>();
        else if (*close)
            LabelAt(ButtonAt(touch, close, 0, -240, 200, 48), "Text", close[0] == 'O' ? "OK" : "X", 0, 0, 60, 30);
        EXPECT_EQ(Kinds(), *close ? std::vector<std::string>{} : std::vector<std::string>{"no-close Frame"}) << close;
    }
}

TEST_F(ScreenCheckTest, AnAddedAmountWithNoPictureOfWhatItAddsIsFound) {
    // A product's "100 + 50": the first amount under its currency's picture, the added one with
    // none; its look-alikes: the added amount under a picture of its own, and a level's "+1".
    struct Case {
        const char* added;
        bool picture;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"+ 50", false, {"no-currency Added"}},
        {"+ 50", true, {}},
        {"+1", false, {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        Box(*root, "Icon", -50, 40, 60, 60).AddComponent<Image>();
        LabelAt(*root, "Amount", "100", -50, 0, 60, 20);
        if (c.picture) Box(*root, "AddedIcon", 50, 40, 60, 60).AddComponent<Image>();
        LabelAt(*root, "Added", c.added, 50, 0, 60, 20);
        EXPECT_EQ(Kinds(), c.want) << c.added << " " << c.picture;
    }
}

TEST_F(ScreenCheckTest, AMarkerOverALabelThatIsNotItsTargetIsFound) {
    // An undimmed screen under a guide's faint pane: its marker points at DEBUFF and hangs over
    // the top bar's gold count above it; a marker over the label of the button it points at is
    // on its target.
    LabelAt(*root, "GoldCount", "5000", 0, 300, 80, 20);
    auto& debuff = ButtonAt(*root, "Debuff", 0, 240, 120, 60);
    LabelAt(debuff, "Label", "DEBUFF", 0, 0, 60, 30);
    auto& enter = ButtonAt(*root, "Enter", 0, -200, 200, 60);
    LabelAt(enter, "Label", "ENTER", 0, 0, 40, 30);
    auto& guide = Box(*root, "Guide", 0, 0, 1280, 720);
    guide.AddComponent<Image>().color = {0, 0, 0, 0.05f};
    Box(guide, "GuidePointer", 0, 285, 48, 48).AddComponent<Image>();
    Box(guide, "EnterPointer", 0, -200, 48, 48).AddComponent<Image>();
    EXPECT_EQ(Kinds(), std::vector<std::string>{"label-covered GoldCount"});
}

TEST_F(ScreenCheckTest, AToastOverControlsFramesOrLabelsIsFound) {
    struct Case {
        const char* what;
        float toastY;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        // The toast across the top of the map, over the gates' frames and the title of one.
        {"over the gates",
         290,
         {"label-covered Title", "label-covered GateA", "label-covered GateB", "label-covered GateC"}},
        // The same toast lower down, on the map's open ground.
        {"on open ground", 0, {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        Box(*root, "Map", 0, 0, 1000, 600).AddComponent<Image>().color = {0.2f, 0.35f, 0.3f, 1};
        auto& a = ButtonAt(*root, "GateA", -400, 300, 80, 80);
        LabelAt(a, "Title", "Abyss", 0, 0, 60, 20);
        ButtonAt(*root, "GateB", -60, 300, 80, 80);
        ButtonAt(*root, "GateC", 60, 300, 80, 80);
        auto& toast = Box(*root, "GateToast", -150, c.toastY, 620, 40);
        toast.AddComponent<Image>().color = {0.08f, 0.1f, 0.14f, 0.95f};
        LabelAt(toast, "Text", "The clash gate is open!", 0, 0, 580, 20);
        EXPECT_EQ(Kinds(), c.want) << c.what;
    }
}

TEST_F(ScreenCheckTest, AGuidesHighlightOverALabelBesideItsTargetIsFound) {
    // A guide's shade and its see-through highlight, sized past DEBUFF over the top bar's gold
    // count; the highlight over DEBUFF's own label is on its target.
    LabelAt(*root, "GoldCount", "15K", 0, 310, 80, 20);
    auto& debuff = ButtonAt(*root, "Debuff", 0, 260, 130, 44);
    LabelAt(debuff, "Label", "DEBUFF", 0, 0, 60, 30);
    auto& guide = Box(*root, "GuideControl", 0, 0, 1280, 720);
    guide.AddComponent<Image>().color = {0, 0, 0, 0.45f};
    Box(guide, "Highlight", 0, 270, 220, 120).AddComponent<Image>().color = {1, 0.9f, 0.4f, 0.35f};
    EXPECT_EQ(Kinds(), std::vector<std::string>{"label-covered GoldCount"});
}

TEST_F(ScreenCheckTest, ANumberUnderAHitMarkerOrAnotherNumberIsFound) {
    struct Case {
        const char* what;
        float markerY, secondX, secondY;  // the hit marker's and the second number's places
        std::string detail;               // of the finding on the first number, none: not found
        float drawnOffset = 0;            // the second number's own offset, drawn (canvas units)
    };
    const std::vector<Case> cases = {
        {"the hit marker on the digits", 0, 0, 40, "under the hit marker Canvas/damage_001 (100%)"},
        {"the second number shown on the first", -90, 0, 0, "under the number Canvas/damage_num2 (100%)"},
        // Mended: the marker on the body below, the second number at its own offset or risen.
        {"the second number at its own offset", -90, 14, 6, ""},
        {"the second number risen above the first", -90, 0, 24, ""},
        // Two numbers whose own offsets, drawn at random, came out a fraction of a pixel apart: a
        // chance the offsets allow, not a number left without one.
        {"the second number at its own offset all but on the first", -90, 0, 0, "", 0.3f},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        auto& body = Box(*root, "Body", 0, -90, 60, 120);
        body.AddComponent<Image>().color = {0.4f, 0.6f, 0.8f, 1};
        LabelAt(Box(*root, "damage_num", 0, 0, 24, 18), "Digits", "511", 0, 0, 24, 18);
        Box(*root, "damage_001", 0, c.markerY, 24, 24).AddComponent<Image>().color = {1, 0.6f, 0.2f, 1};
        auto& second = Box(*root, "damage_num2", c.secondX, c.secondY, 24, 18);
        second.SetLocalPosition({c.drawnOffset, c.drawnOffset / 2, 0});
        LabelAt(second, "Digits", "511", 0, 0, 24, 18);
        std::vector<std::string> found;
        for (const auto& f : Run())
            if (f.kind == "number-covered") found.push_back(f.object + ": " + f.detail);
        const std::vector<std::string> want = c.detail.empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{"Canvas/damage_num/Digits: " + c.detail};
        EXPECT_EQ(found, want) << c.what;
    }
}

TEST_F(ScreenCheckTest, ASpawnEffectDrawnOverAUnitIsFound) {
    // The spawn ring drawn after the monster's body, over its legs; mended, drawn before it (on
    // the ground under its feet), or beside it.
    struct Case {
        const char* what;
        bool ringFirst;
        float ringX;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"over the body", false, 0, {"spawn-over-unit monster_spawn_fx_01"}},
        {"under the body", true, 0, {}},
        {"beside the body", false, 200, {}},
    };
    for (const Case& c : cases) {
        root = std::make_unique<SceneObject>("Canvas");
        SetUp();
        auto ring = [&] {
            Box(*root, "monster_spawn_fx_01", c.ringX, -50, 120, 34).AddComponent<Image>().color = {0.8f, 0.65f, 1,
                                                                                                    0.6f};
        };
        if (c.ringFirst) ring();
        Box(*root, "Body", 0, 0, 60, 120).AddComponent<Image>().color = {0.9f, 0.5f, 0.3f, 1};
        if (!c.ringFirst) ring();
        EXPECT_EQ(Kinds(), c.want) << c.what;
    }
}

TEST(ScreenCheckReport, TwoScreensShowingOneThingDifferentlyContradictEachOther) {
    App::ScreenCheck::Report report;
    // A hero locked on the party screen who fights in the battle; an opponent's power on the
    // board and in the popup; a zone count the counter and the flags agree on.
    EXPECT_FALSE(report.Record("Party-ManageParty", "hero 14", "locked"));
    EXPECT_FALSE(report.Record("Arena-ArenaOpponentBoard", "power of Cleo", "20K"));
    EXPECT_FALSE(report.Record("MainLobby", "zones of area 1", "10"));
    const auto fights = report.Record("Field-FieldBattle-zone1", "hero 14", "fights");
    ASSERT_TRUE(fights);
    EXPECT_EQ(fights->detail, "\"fights\" here, \"locked\" on Party-ManageParty");
    EXPECT_TRUE(report.Record("Arena-PartyInfoPopup", "power of Cleo", "21K"));
    // The mended screens: the same values.
    EXPECT_FALSE(report.Record("Arena-PartyInfoPopup-2", "power of Cleo", "20K"));
    EXPECT_FALSE(report.Record("MainLobby-ProgressMap", "zones of area 1", "10"));
    EXPECT_EQ(
        report.Unallowed(),
        (std::vector<std::string>{
            "Field-FieldBattle-zone1: contradiction: hero 14: \"fights\" here, \"locked\" on Party-ManageParty",
            "Arena-PartyInfoPopup: contradiction: power of Cleo: \"21K\" here, \"20K\" on Arena-ArenaOpponentBoard"}));
}

TEST(ScreenCheckReport, AScreenShotAgainWhereNothingChangedShowsWhatItsFirstShotShowed) {
    App::ScreenCheck::Report report;
    report.Shown("Mailbox-Mailbox", {"40,80: Mail", "40,120: Welcome gift", "600,80: Receive all"});
    // After a scroll down and back: the rows drawn again in another order, the same lines.
    report.Shown("Mailbox-Mailbox-again", {"600,80: Receive all", "40,120: Welcome gift", "40,80: Mail"});
    EXPECT_FALSE(report.Again("Mailbox-Mailbox-again", "Mailbox-Mailbox"));
    // A lobby drawn again after a tab with its title gone and a stale count.
    report.Shown("MainLobby", {"40,40: Area 1", "200,40: 9/10"});
    report.Shown("MainLobby-again", {"200,40: 8/10"});
    const auto redrawn = report.Again("MainLobby-again", "MainLobby");
    ASSERT_TRUE(redrawn);
    EXPECT_EQ(redrawn->kind, "redrawn");
    EXPECT_EQ(redrawn->detail, "against MainLobby: shows \"200,40: 8/10\", lacks \"200,40: 9/10\" (3 lines differ)");
    // A first shot never taken compares with nothing.
    EXPECT_FALSE(report.Again("Gear-again", "Gear"));
    EXPECT_EQ(report.Count(), 1u);
}

TEST_F(ScreenCheckTest, TheLinesAScreenShowsLeaveOutTimesAndTheFieldsNumbers) {
    LabelAt(*root, "Title", "Mailbox", 0, 300, 200, 20);
    LabelAt(*root, "RemainTime", "3d 4h", 0, 200, 200, 20);
    auto& effect = Box(*root, "SimpleEffect", 0, 0, 100, 40);
    LabelAt(effect, "Damage", "511", 0, 0, 100, 20);
    Run();
    App::ScreenCheck::Screen s;
    s.list = &frame.ScreenPass()->list;
    s.screenSize = kScreen;
    const std::vector<std::string> lines = App::ScreenCheck::ShownLines(s);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find(": Mailbox"), std::string::npos) << lines.front();
}

TEST(ScreenCheckReport, TheAllowListTakesFindingsByKindAndPartsAndNeedsAReason) {
    App::ScreenCheck::Report report;
    std::string error;
    ASSERT_TRUE(report.LoadAllowList(R"([{"kind": "text-cut", "screen": "Story", "object": "Line", "reason": "the story cuts its long lines"}])", &error)) << error;
    report.Add("StoryPrefab-StoryCh01_03", {{"text-cut", "Canvas/Story/Line", "lines dropped"}, {"word-wrap", "Canvas/Story/Line", ""}});
    report.Add("MainLobby", {{"text-cut", "Canvas/Lobby/Title", "wider"}});
    EXPECT_EQ(report.Count(), 3u);
    EXPECT_EQ(report.Unallowed(), (std::vector<std::string>{"StoryPrefab-StoryCh01_03: word-wrap: Canvas/Story/Line",
                                                            "MainLobby: text-cut: Canvas/Lobby/Title: wider"}));
    EXPECT_EQ(report.Lines().front(), "StoryPrefab-StoryCh01_03: text-cut: Canvas/Story/Line: lines dropped (allowed)");
    EXPECT_NE(report.Json().find("\"allowed\": \"the story cuts its long lines\""), std::string::npos);
    EXPECT_NE(report.Json().find("\"unallowed\": 2"), std::string::npos);

    for (const char* bad : {R"([{"kind": "text-cut"}])", R"({"kind": "text-cut", "reason": "x"})", "[", R"([3])"}) {
        App::ScreenCheck::Report r;
        EXPECT_FALSE(r.LoadAllowList(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// The allow list file is read whole when it is a regular file within the bound; a device (an
// endless one among them), a pipe without a writer, a folder or a larger file is refused without
// being read to its end.
TEST(ScreenCheckReport, TheAllowListFileIsARegularFileWithinItsBound) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("zr_allow_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "list.json") << R"([{"kind": "text-cut", "reason": "r"}])";
    std::ofstream(dir / "large.json") << "[" << std::string(App::ScreenCheck::Report::kMaxAllowListBytes, ' ') << "]";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "list.json", dir / "link.json");

    const struct {
        fs::path path;
        const char* error;  // empty: read
    } cases[] = {
        {dir / "list.json", ""},
        {dir / "link.json", ""},  // a link to a regular file is that file
        {"/dev/zero", "not a regular file"},
        {dir / "pipe", "not a regular file"},
        {dir / "folder", "not a regular file"},
        {dir / "large.json", "larger than 1048576 bytes"},
        {dir / "none.json", "No such file or directory"},
    };
    for (const auto& c : cases) {
        App::ScreenCheck::Report report;
        std::string error;
        EXPECT_EQ(report.LoadAllowListFile(c.path.string(), &error), std::string(c.error).empty()) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    fs::remove_all(dir);
}

}  // namespace
