#include "ScreenCheck.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/SceneObject.h"

namespace App::ScreenCheck {

namespace {

// Pixels a rect may pass its bounds by before it counts (rounding of the layout).
constexpr float kSlack = 2.0f;

bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The words of a text that look like keys or ids: letters, digits, '_' and '.', with an '_'.
std::vector<std::string_view> KeyTokens(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!IsWordChar(s[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && IsWordChar(s[j])) ++j;
        std::string_view word = s.substr(i, j - i);
        while (!word.empty() && word.back() == '.') word.remove_suffix(1);
        if (word.find('_') != std::string_view::npos) out.push_back(word);
        i = j;
    }
    return out;
}

// A text id: letters, digits, '_' and '.', with an '_' (a name the code passed through the text
// service unchanged, "Royal road" or "Tester", is not one).
bool LooksLikeAKey(std::string_view s) {
    return !s.empty() && s.find('_') != std::string_view::npos && std::all_of(s.begin(), s.end(), IsWordChar);
}

bool StartsWith(std::string_view s, std::size_t at, std::string_view part) { return s.substr(at, part.size()) == part; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool BoxOf(const Engine::SceneObject& o, Engine::Vector2 screen, Box& out) {
    const auto* rect = o.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return false;
    Engine::Vector2 c[4];
    rect->GetWorldCorners(c, screen);
    out.x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    out.x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    out.y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    out.y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return out.x1 - out.x0 > 0.5f && out.y1 - out.y0 > 0.5f;
}

bool IsAncestor(const Engine::SceneObject* a, const Engine::SceneObject* b) {
    for (const Engine::SceneObject* o = b ? b->parent() : nullptr; o != nullptr; o = o->parent())
        if (o == a) return true;
    return false;
}

bool UnderMask(const Engine::SceneObject& o) {
    for (const Engine::SceneObject* at = o.parent(); at != nullptr; at = at->parent())
        if (const auto* m = at->GetComponent<Engine::RectMask2D>(); m != nullptr && m->enabled) return true;
    return false;
}

bool DefaultControl(const Engine::SceneObject& o) {
    const auto* s = o.GetComponent<Engine::Selectable>();
    return s != nullptr && s->enabled && s->IsInteractable();
}

void Walk(const Engine::SceneObject& o, const std::function<void(const Engine::SceneObject&)>& visit) {
    if (!o.activeInHierarchy()) return;
    visit(o);
    for (const auto& child : o.children()) Walk(*child, visit);
}

std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// Pixels a graphic may reach over a text before the text counts as covered (anti-aliasing and
// the rounding of the layout).
constexpr float kCoverMargin = 4.0f;
// Graphics fainter than this do not hide what is under them: a translucent cover (a locked
// card's shade, a selection mark) dims a text, and the text still reads through it.
constexpr float kCoverAlpha = 0.9f;
// A layer fainter than this (a pane that only takes clicks) puts nothing behind it.
constexpr float kShadeAlpha = 0.3f;

// A tooltip or a toast lies over the screen on purpose, for a moment.
bool InAPassingLayer(const Engine::SceneObject* o) {
    for (; o != nullptr; o = o->parent())
        if (o->name().find("Tooltip") != std::string::npos || o->name().find("ToolTip") != std::string::npos ||
            o->name().find("Toast") != std::string::npos)
            return true;
    return false;
}

// A toast comes up by itself over whatever the screen shows (a tooltip is asked for; a step
// guide's text box stands where its step's table places it).
bool InAToast(const Engine::SceneObject* o) {
    for (; o != nullptr; o = o->parent())
        if (o->name().find("Toast") != std::string::npos) return true;
    return false;
}

struct Area {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 - x0 <= 0.5f || y1 - y0 <= 0.5f; }
    float Size() const { return Empty() ? 0.0f : (x1 - x0) * (y1 - y0); }
    float CentreX() const { return (x0 + x1) / 2; }
    float CentreY() const { return (y0 + y1) / 2; }
    bool Contains(const Area& o) const {
        return x0 <= o.x0 + 0.5f && y0 <= o.y0 + 0.5f && x1 >= o.x1 - 0.5f && y1 >= o.y1 - 0.5f;
    }
};

Area AreaOf(const Engine::Rect& r) {
    const float xa = r.x, xb = r.x + r.width, ya = r.y, yb = r.y + r.height;
    return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

Area Intersect(const Area& a, const Area& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The boxes of a text's laid-out lines in target pixels (a label's rect is often wider than
// what it shows; only the glyphs can be covered).
std::vector<Area> GlyphBoxes(const Engine::DrawCommand& c, const Engine::DrawText& t) {
    std::vector<Area> out;
    const Area rect = AreaOf(c.rect);
    for (const Engine::TextLine& line : t.layout.lines) {
        if (line.runs.empty()) continue;
        float left = line.runs.front().x, right = left;
        for (const Engine::TextRun& run : line.runs) {
            left = std::min(left, run.x);
            right = std::max(right, run.x + run.width);
        }
        Area a{rect.x0 + left * t.scale, rect.y0 + line.y * t.scale, rect.x0 + right * t.scale,
               rect.y0 + (line.y + t.layout.lineHeight) * t.scale};
        if (!a.Empty()) out.push_back(a);
    }
    return out;
}

Area Union(const std::vector<Area>& boxes) {
    Area u = boxes.front();
    for (const Area& b : boxes)
        u = {std::min(u.x0, b.x0), std::min(u.y0, b.y0), std::max(u.x1, b.x1), std::max(u.y1, b.y1)};
    return u;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A text that is a number and nothing else: digits with separators, signs and a percent.
bool IsBareNumber(std::string_view s) {
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != ',' && c != '.' && c != ' ' && c != '+' && c != '-' && c != '%') return false;
    }
    return digit;
}

// Where a name or a title is shown: the object is named for it ("NameText", "UnitName",
// "TitleText").
bool ShowsAName(const Engine::SceneObject& o) {
    const std::string& n = o.name();
    return n.find("Name") != std::string::npos || n.find("Title") != std::string::npos;
}

// A name said twice in one short line: a capitalised word of three letters or more that comes
// back ("Incident Room Incident Gold"). Sentences ("Claim the first pass first") have their
// repeated words in lower case; long lines are prose, not names; the names of a list ("Crown
// Overture, Crown Finale") are each a line of their own.
std::optional<std::string> NameSaidTwice(std::string_view text) {
    constexpr std::size_t kMaxWords = 6;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\n,", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        std::vector<std::string_view> words;
        std::size_t count = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (!IsLetter(line[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < line.size() && IsLetter(line[j])) ++j;
            ++count;
            if (j - i >= 3 && line[i] >= 'A' && line[i] <= 'Z') words.push_back(line.substr(i, j - i));
            i = j;
        }
        if (count <= kMaxWords)
            for (std::size_t a = 0; a < words.size(); ++a)
                for (std::size_t b = a + 1; b < words.size(); ++b)
                    if (words[a] == words[b]) return std::string(words[a]);
        start = end + 1;
    }
    return std::nullopt;
}

// A break between two lines that falls inside a word: the layout drops the space it breaks at,
// so a break with no space or line feed there cut a word.
bool WrapsInsideAWord(const Engine::TextLayout& layout, std::string_view plain) {
    if (layout.lines.size() < 2) return false;
    std::size_t at = 0;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        for (const Engine::TextRun& run : layout.lines[l].runs) {
            if (!StartsWith(plain, at, run.text)) return false;  // not the text laid out: leave it
            at += run.text.size();
        }
        if (l + 1 == layout.lines.size()) break;
        if (at < plain.size() && (plain[at] == ' ' || plain[at] == '\n')) {
            ++at;
            continue;
        }
        // An empty line or a line that ended the text breaks nothing.
        if (layout.lines[l].runs.empty() || at >= plain.size()) continue;
        return true;
    }
    return false;
}

// What the frame draws, in its order, clipped by the masks around it: a text's lines, a
// graphic's rect; the one-pixel frames and lines only as something shown (they cover nothing).
struct Shown {
    std::vector<Area> boxes;
    const Engine::SceneObject* source = nullptr;
    const Engine::DrawCommand* command = nullptr;
    bool text = false;
    bool graphic = false;  // a fill or an image
    bool covers = true;
    float alpha = 1;
    bool clipped = false;  // a mask cuts what it draws (a row at a scroll view's edge)
};

std::vector<Shown> Collect(const Engine::DrawList& list) {
    std::vector<Shown> shown;
    std::vector<Area> clips;
    for (const Engine::DrawCommand& c : list.commands) {
        if (c.kind == Engine::DrawKind::ClipPush) {
            clips.push_back(AreaOf(c.rect));
            continue;
        }
        if (c.kind == Engine::DrawKind::ClipPop) {
            if (!clips.empty()) clips.pop_back();
            continue;
        }
        if (c.source == nullptr) continue;
        Shown item;
        item.source = c.source;
        item.command = &c;
        // A translucent graphic or a passing layer covers nothing; a text under one still counts.
        item.covers = c.color.a >= kCoverAlpha && !InAPassingLayer(c.source);
        item.alpha = c.color.a;
        if (c.kind == Engine::DrawKind::Text) {
            if (c.textIndex < 0 || static_cast<std::size_t>(c.textIndex) >= list.texts.size()) continue;
            item.text = true;
            item.boxes = GlyphBoxes(c, list.texts[static_cast<std::size_t>(c.textIndex)]);
        } else if (c.kind == Engine::DrawKind::Fill || c.kind == Engine::DrawKind::Image) {
            item.graphic = true;
            item.boxes.push_back(AreaOf(c.rect));
        } else {
            item.covers = false;
            item.boxes.push_back(AreaOf(c.rect));
        }
        std::vector<Area> clipped;
        for (const Area& b : item.boxes) {
            const Area a = clips.empty() ? b : Intersect(b, clips.back());
            if (!a.Empty()) clipped.push_back(a);
            if (a.Size() + 0.5f < b.Size()) item.clipped = true;
        }
        if (clipped.empty()) continue;
        item.boxes = std::move(clipped);
        shown.push_back(std::move(item));
    }
    return shown;
}

// Texts a graphic drawn above them covers in part. A text wholly under an opaque graphic, or
// under a shade of a quarter of the screen or more, is behind it (a locked card's plate, a screen
// under a popup), not cut by it, and is left alone; so is one at the edge of such a large layer
// or of what the layer holds.
template <class Add>
void CoveredTexts(const std::vector<Shown>& shown, Engine::Vector2 screen, Add& add) {
    const float layerArea = screen.x * screen.y / 4;
    // The objects that drew a layer: a graphic of a quarter of the screen or more.
    std::unordered_set<const Engine::SceneObject*> layers;
    for (const Shown& item : shown) {
        const Area& b = item.boxes.front();
        if (item.graphic && (b.x1 - b.x0) * (b.y1 - b.y0) >= layerArea) layers.insert(item.source);
    }
    // A graphic of a layer the text is not in (a chat window opened over a screen) lies over
    // what is under its edge: that is its place, not a cut.
    auto inOtherLayer = [&](const Engine::SceneObject* o, const Engine::SceneObject* text) {
        for (; o != nullptr; o = o->parent())
            if (layers.count(o) && !IsAncestor(o, text)) return true;
        return false;
    };
    // A battle effect's label (a damage number, a mark) floats over the field among the other
    // effects and units: one effect over another is the fight's own, not a cut text.
    auto inFieldEffect = [](const Engine::SceneObject* o) {
        for (; o != nullptr; o = o->parent())
            if (o->name() == "SimpleEffect" || o->name() == "bodyEffCont") return true;
        return false;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i].text || inFieldEffect(shown[i].source)) continue;
        const Shown& text = shown[i];
        const Area whole = Union(text.boxes);
        const Shown* cover = nullptr;
        Area covered;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& above = shown[j];
            if (!above.text && !above.graphic) continue;
            // The text's own parts (a mark, an icon in it) belong to it.
            if (above.source == text.source || IsAncestor(text.source, above.source)) continue;
            const Area& b = above.boxes.front();
            const bool layer = !above.text && (b.x1 - b.x0) * (b.y1 - b.y0) >= layerArea;
            if (!above.text && (above.covers || (layer && above.alpha >= kShadeAlpha)) && b.Contains(whole)) {
                cover = nullptr;
                break;
            }
            if (!above.covers || cover != nullptr || inOtherLayer(above.source, text.source)) continue;
            for (const Area& t : text.boxes)
                for (const Area& a : above.boxes) {
                    const Area in = Intersect(t, a);
                    if (cover == nullptr && in.x1 - in.x0 > kCoverMargin && in.y1 - in.y0 > kCoverMargin) {
                        cover = &above;
                        covered = in;
                    }
                }
        }
        if (cover != nullptr)
            add("overlap", *text.source,
                "under " + cover->source->Path() + " (" + Num(covered.x1 - covered.x0) + "x" +
                    Num(covered.y1 - covered.y0) + " px)");
    }
}

// A count: a number with its separators, a sign, a slash or a unit ("x5", "10K", "75/1000").
bool IsCount(std::string_view s) {
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != ',' && c != '.' && c != ' ' && c != '+' && c != '-' && c != '%' && c != '/' && c != 'x' &&
                 c != 'K' && c != 'M' && c != 'B')
            return false;
    }
    return digit;
}

// What a text shows, its tags dropped and its ends trimmed.
std::string ShownText(const Engine::SceneObject& o) {
    const auto* text = o.GetComponent<Engine::Text>();
    if (text == nullptr) return {};
    return std::string(Trim(PlainText(text->text, text->richText)));
}

// A graphic no bigger than a marker or a badge (a thirty-second of the screen).
bool Small(const Area& a, Engine::Vector2 screen) { return a.Size() <= screen.x * screen.y / 32; }

// A marker that points at a control: a hand or a pointer (the tutorial's, a guide's).
bool IsAMarker(const Engine::SceneObject* o) {
    for (int up = 0; o != nullptr && up < 3; o = o->parent(), ++up)
        for (const char* name : {"Pointer", "Marker", "Hand"})
            if (o->name().find(name) != std::string::npos) return true;
    return false;
}

// A highlight a guide lays over the control it points at (a tinted frame, see-through).
bool IsAHighlight(const Engine::SceneObject* o) {
    return o != nullptr && o->name().find("Highlight") != std::string::npos;
}

// Labels of controls, and counts, partly under a graphic that comes over them from elsewhere:
// a toast, which comes up by itself over whatever the screen shows, or a marker laid straight
// onto the shade of a layer above the label (a tutorial's hand on a dimmed screen, which then
// points at a control it did not lift). A popup's own parts on its shade are its place. Both pass the overlap rule,
// which takes a toast for a passing layer and a text behind a shade for hidden.
template <class Add>
void LabelsCovered(const std::vector<Shown>& shown, Engine::Vector2 screen,
                   const std::function<bool(const Engine::SceneObject&)>& isControl, Add& add) {
    const float layerArea = screen.x * screen.y / 4;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& text = shown[i];
        if (!text.text) continue;
        const Engine::SceneObject* control = nullptr;
        for (const Engine::SceneObject* o = text.source; o != nullptr && control == nullptr; o = o->parent())
            if (isControl(*o)) control = o;
        if (control == nullptr && !IsCount(ShownText(*text.source))) continue;
        const Area whole = Union(text.boxes);
        std::optional<std::size_t> shade;  // the layer whose shade the label is behind
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& above = shown[j];
            if (!above.graphic || above.alpha < kShadeAlpha) continue;
            // The label's own parts, and its control's.
            if (above.source == text.source || IsAncestor(text.source, above.source)) continue;
            if (control != nullptr && (above.source == control || IsAncestor(control, above.source))) continue;
            const Area& b = above.boxes.front();
            const bool layer = b.Size() >= layerArea;
            bool comes = above.alpha >= kCoverAlpha && InAToast(above.source);
            if (!comes && shade && above.alpha >= kCoverAlpha && IsAMarker(above.source) && Small(b, screen)) {
                // Laid straight onto the shade: not a part of a window opened over it.
                comes = true;
                for (std::size_t k = *shade + 1; k < j && comes; ++k)
                    if (shown[k].graphic && shown[k].alpha >= kCoverAlpha && shown[k].source != above.source &&
                        shown[k].boxes.front().Contains(b))
                        comes = false;
            } else if (!comes && Small(b, screen) &&
                       ((!shade && above.alpha >= kCoverAlpha && IsAMarker(above.source)) ||
                        IsAHighlight(above.source))) {
                // A marker on an undimmed screen, or a guide's highlight, marks the control under
                // its centre: a label or a count it lies on elsewhere is one it hides or tints.
                Box at;
                // (the control's box has its origin at the bottom left, the frame's at the top left)
                const bool target = control != nullptr && BoxOf(*control, screen, at) && b.CentreX() >= at.x0 &&
                                    b.CentreX() <= at.x1 && b.CentreY() >= screen.y - at.y1 &&
                                    b.CentreY() <= screen.y - at.y0;
                comes = !target;
            }
            if (!comes) {
                if (b.Contains(whole)) {
                    if (above.alpha >= kCoverAlpha && !InAPassingLayer(above.source)) break;  // hidden
                    if (layer && !shade) shade = j;
                }
                continue;
            }
            std::optional<Area> covered;
            for (const Area& t : text.boxes)
                for (const Area& a : above.boxes) {
                    const Area in = Intersect(t, a);
                    if (!covered && in.x1 - in.x0 > kCoverMargin && in.y1 - in.y0 > kCoverMargin) covered = in;
                }
            if (covered) {
                add("label-covered", *text.source,
                    "\"" + ShownText(*text.source) + "\" under " + above.source->Path() + " (" +
                        Num(covered->x1 - covered->x0) + "x" + Num(covered->y1 - covered->y0) + " px)");
                break;
            }
        }
    }
}

// Controls and frames partly under a toast that comes over them: the player sees a button or a
// gate's frame cut by a box that is no part of it.
template <class Add>
void FramesCovered(const std::vector<Shown>& shown, Engine::Vector2 screen,
                   const std::function<bool(const Engine::SceneObject&)>& isControl, Add& add) {
    const float layerArea = screen.x * screen.y / 4;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& frame = shown[i];
        if (!frame.graphic || frame.alpha < kCoverAlpha || InAToast(frame.source)) continue;
        const Engine::SceneObject& o = *frame.source;
        const bool framed = o.name().find("Frame") != std::string::npos || o.name().find("Gate") != std::string::npos;
        if (!framed && !isControl(o)) continue;
        const Area& f = frame.boxes.front();
        if (f.Size() >= layerArea) continue;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& above = shown[j];
            if (!above.graphic || above.alpha < kCoverAlpha || !InAToast(above.source) ||
                IsAncestor(frame.source, above.source))
                continue;
            const Area& b = above.boxes.front();
            // What lies wholly under the box is behind it, not cut by it.
            if (b.Contains(f)) break;
            const Area in = Intersect(f, b);
            if (in.x1 - in.x0 > kCoverMargin && in.y1 - in.y0 > kCoverMargin) {
                add("label-covered", o,
                    "its frame under " + above.source->Path() + " (" + Num(in.x1 - in.x0) + "x" + Num(in.y1 - in.y0) +
                        " px)");
                break;
            }
        }
    }
}

bool HasADigit(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A place that waits for what the player puts in it (a party's slot, a collection's slot) or
// types into it: empty is its state, not a fault.
bool WaitsToBeFilled(const Engine::SceneObject* o) {
    for (int up = 0; o != nullptr && up < 3; o = o->parent(), ++up)
        for (const char* name : {"Slot", "Input"})
            if (o->name().find(name) != std::string::npos) return true;
    return false;
}

// A plain fill (no picture) across at least half the panel's width on which nothing is drawn
// after it: a panel's inner frame, such as an empty grid's backdrop, which holds nothing by
// itself (a smaller plain fill is a stand-in picture or a mark, and counts).
bool EmptyWell(const std::vector<Shown>& shown, std::size_t at, const Area& panel) {
    const Shown& well = shown[at];
    if (!well.graphic || well.command == nullptr || well.command->kind != Engine::DrawKind::Fill) return false;
    const Area& w = well.boxes.front();
    if (w.x1 - w.x0 < (panel.x1 - panel.x0) / 2) return false;
    for (std::size_t k = at + 1; k < shown.size(); ++k) {
        const Area u = Union(shown[k].boxes);
        if (u.CentreX() >= w.x0 && u.CentreX() <= w.x1 && u.CentreY() >= w.y0 && u.CentreY() <= w.y1) return false;
    }
    return true;
}

// Titled panels with nothing in them: a panel's graphic (of a size to hold something, not a
// layer) whose title (a text with no number) is its only text, across its top, just above it or
// at its left side, and on which nothing is drawn in its content area (below a top title, right
// of a side title) but empty inner frames.
template <class Add>
void EmptyPanels(const std::vector<Shown>& shown, Engine::Vector2 screen,
                 const std::function<bool(const Engine::SceneObject&)>& isControl, Add& add) {
    constexpr float kPanelWidth = 120, kPanelHeight = 100, kRowHeight = 50, kTitleAbove = 30, kEmptyHeight = 60,
                    kEmptyWidth = 200;
    const float layerArea = screen.x * screen.y / 4;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& panel = shown[i];
        if (!panel.graphic || panel.alpha < kShadeAlpha) continue;
        const Area& p = panel.boxes.front();
        if (p.x1 - p.x0 < kPanelWidth || p.y1 - p.y0 < kRowHeight || p.Size() >= layerArea ||
            WaitsToBeFilled(panel.source))
            continue;
        const float band = p.y0 + (p.y1 - p.y0) * 0.3f;
        const float side = p.x0 + (p.x1 - p.x0) * 0.3f;
        std::vector<const Shown*> titles;
        bool content = false, hidden = false, topTitle = false;
        float below = p.y0;  // the top title's bottom
        float right = p.x0;  // the side title's right
        for (std::size_t j = 0; j < shown.size() && !content && !hidden; ++j) {
            if (j == i) continue;
            const Shown& o = shown[j];
            const Area u = Union(o.boxes);
            // The background the panel lies on, or what covers it whole.
            if (!o.text && u.Contains(p)) {
                if (j > i && o.alpha >= kCoverAlpha) hidden = true;
                continue;
            }
            const Area in = Intersect(u, p);
            // A title names the panel; a text with a number in it ("Attack 30") is a row of it.
            const bool titled = o.text && !HasADigit(ShownText(*o.source));
            const bool titleAbove = titled && u.y1 <= p.y0 + kCoverMargin && u.y1 >= p.y0 - kTitleAbove &&
                                    in.x1 - in.x0 > 0 && u.x0 >= p.x0 - kSlack && u.x1 <= p.x1 + kSlack;
            if (titleAbove) {
                titles.push_back(&o);
                topTitle = true;
                continue;
            }
            // What the panel covers is not on it.
            if (j < i && panel.alpha >= kCoverAlpha) continue;
            if (in.Empty() || in.Size() < u.Size() / 2) continue;
            if (titled && j > i && u.CentreY() < band) {
                titles.push_back(&o);
                topTitle = true;
                below = std::max(below, u.y1);
                continue;
            }
            if (titled && j > i && u.CentreX() < side && u.x1 < side + (p.x1 - p.x0) * 0.1f) {
                titles.push_back(&o);
                right = std::max(right, u.x1);
                continue;
            }
            if (j > i && EmptyWell(shown, j, p)) continue;
            content = true;
        }
        if (content || hidden || titles.empty()) continue;
        // A top title leaves the panel's height below it to fill; a side title its width beside it.
        const bool roomBelow = topTitle && p.y1 - p.y0 >= kPanelHeight && p.y1 - below >= kEmptyHeight;
        // (a control's label at its left is no title: a button says what it does)
        const bool roomBeside = !topTitle && p.x1 - right >= kEmptyWidth && !isControl(*panel.source);
        if (!roomBelow && !roomBeside) continue;
        const std::string size =
            roomBelow ? Num(p.x1 - p.x0) + "x" + Num(p.y1 - below) : Num(p.x1 - right) + "x" + Num(p.y1 - p.y0);
        add("empty-panel", *panel.source,
            "\"" + ShownText(*titles.front()->source) + "\" over " + size + " px with nothing in it");
    }
}

// A number and nothing else, with its separators ("300", "1,200"): two counts side by side.
bool IsPlainNumber(std::string_view s) {
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != ',' && c != '.') return false;
    }
    return digit;
}

// The same number printed twice side by side: twice in a row in one text ("300 300"), or in two
// one-line texts on one line, the second beginning within a line's height of the first's end (a
// text drawn twice over itself, a shadow, is not side by side).
template <class Add>
void NumbersTwice(const std::vector<Shown>& shown, Add& add) {
    std::vector<std::pair<const Shown*, std::string>> numbers;
    for (const Shown& t : shown) {
        if (!t.text) continue;
        const std::string plain = ShownText(*t.source);
        std::string_view last;
        bool said = false;
        for (std::size_t i = 0; i < plain.size() && !said;) {
            if (plain[i] == ' ' || plain[i] == '\n') {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < plain.size() && plain[j] != ' ' && plain[j] != '\n') ++j;
            const std::string_view word = std::string_view(plain).substr(i, j - i);
            if (IsPlainNumber(word) && word == last) {
                add("number-twice", *t.source, "\"" + plain + "\"");
                said = true;
            }
            last = word;
            i = j;
        }
        if (t.boxes.size() == 1 && IsPlainNumber(plain)) numbers.emplace_back(&t, plain);
    }
    for (std::size_t a = 0; a < numbers.size(); ++a)
        for (std::size_t b = a + 1; b < numbers.size(); ++b) {
            if (numbers[a].second != numbers[b].second || numbers[a].first->source == numbers[b].first->source)
                continue;
            const Area& p = numbers[a].first->boxes.front();
            const Area& q = numbers[b].first->boxes.front();
            const float height = std::min(p.y1 - p.y0, q.y1 - q.y0);
            const float sameLine = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
            const float gap = std::max(p.x0, q.x0) - std::min(p.x1, q.x1);
            if (sameLine >= height / 2 && gap >= -kSlack && gap <= height)
                add("number-twice", *numbers[b].first->source,
                    "\"" + numbers[b].second + "\" beside " + numbers[a].first->source->Path());
        }
}

// Under an opaque graphic drawn above it that holds it whole, or behind a shade: not read now.
bool HiddenAbove(const std::vector<Shown>& shown, std::size_t i, Engine::Vector2 screen) {
    const float layerArea = screen.x * screen.y / 4;
    const Area whole = Union(shown[i].boxes);
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Shown& above = shown[j];
        if (!above.graphic || IsAncestor(shown[i].source, above.source)) continue;
        const Area& b = above.boxes.front();
        if (!b.Contains(whole)) continue;
        if (above.covers || (b.Size() >= layerArea && above.alpha >= kShadeAlpha)) return true;
    }
    return false;
}

// Where a player reads a value: a name or a title, a count, a price or a cost.
bool MustBeRead(const Engine::SceneObject& o, std::string_view shownText) {
    if (ShowsAName(o) || IsCount(shownText)) return true;
    const Engine::SceneObject* at = &o;
    for (int up = 0; at != nullptr && up < 3; at = at->parent(), ++up)
        for (const char* part : {"Price", "Cost", "Count", "Amount", "Reward"})
            if (at->name().find(part) != std::string::npos) return true;
    return false;
}

// A battle's number or mark floating over the field (an effect's), or a toast passing over the
// screen: drawn for a moment, over whatever stands there.
bool OverTheField(const Engine::SceneObject* o) {
    for (; o != nullptr; o = o->parent())
        if (o->name() == "SimpleEffect" || o->name() == "bodyEffCont" || o->name().find("Toast") != std::string::npos)
            return true;
    return false;
}

// The relative luminance of a colour (channels 0 to 1, sRGB).
double Luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// How far two luminances stand apart, as a ratio from 1 (the same) to 21 (black on white).
double ContrastOf(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// What the pixels show of a text's first line: how high its glyphs are drawn, and how far their
// colour stands from what lies under them (the most common shade in the line's box: glyphs fill
// less of it than the ground they stand on).
struct Ink {
    int height = 0;
    double contrast = 0;
};

std::optional<Ink> InkOf(const Pixels& px, const Area& line, Engine::Color colour, Engine::Vector2 screen) {
    if (px.rgba == nullptr || px.width <= 0 || px.height <= 0 || screen.x <= 0 || screen.y <= 0) return std::nullopt;
    const float sx = static_cast<float>(px.width) / screen.x, sy = static_cast<float>(px.height) / screen.y;
    const int x0 = std::max(0, static_cast<int>(std::floor(line.x0 * sx)));
    const int x1 = std::min(px.width, static_cast<int>(std::ceil(line.x1 * sx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(line.y0 * sy)));
    const int y1 = std::min(px.height, static_cast<int>(std::ceil(line.y1 * sy)));
    if (x1 - x0 < 2 || y1 - y0 < 2) return std::nullopt;
    auto lum = [&](int x, int y) {
        const std::uint8_t* p =
            px.rgba +
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(px.width) + static_cast<std::size_t>(x)) * 4;
        return Luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
    };
    std::vector<double> all;
    all.reserve(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) all.push_back(lum(x, y));
    std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2), all.end());
    const double ground = all[all.size() / 2];
    // A translucent text is drawn mixed with its ground.
    const double a = std::clamp(static_cast<double>(colour.a), 0.0, 1.0);
    const double glyph = a * Luminance(colour.r, colour.g, colour.b) + (1 - a) * ground;
    Ink ink;
    ink.contrast = ContrastOf(glyph, ground);
    // A pixel of a glyph stands at least halfway from the ground towards the text's colour.
    const double step = (glyph - ground) / 2;
    int first = -1, last = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double d = lum(x, y) - ground;
            if (step != 0 && d / step >= 1) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    ink.height = first < 0 ? 0 : static_cast<int>(std::lround((last - first + 1) / sy));
    return ink;
}

// The colour a text's first glyphs are drawn in.
Engine::Color GlyphColour(const Engine::DrawCommand& c, const Engine::DrawText& t) {
    for (const Engine::TextLine& line : t.layout.lines)
        if (!line.runs.empty()) {
            const Engine::Color run = line.runs.front().color;
            return {run.r, run.g, run.b, run.a * c.color.a};
        }
    return c.color;
}

// The field's numbers and effects: what each drawn item is and the object that makes it (the
// nearest object above its source that `fieldPart` names).
struct FieldItem {
    std::size_t at = 0;  // in the drawn items
    FieldPart part = FieldPart::None;
    const Engine::SceneObject* owner = nullptr;
};

std::vector<FieldItem> FieldItems(const std::vector<Shown>& shown,
                                  const std::function<FieldPart(const Engine::SceneObject&)>& fieldPart) {
    std::vector<FieldItem> items;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i].text && !shown[i].graphic) continue;
        for (const Engine::SceneObject* o = shown[i].source; o != nullptr; o = o->parent())
            if (const FieldPart part = fieldPart(*o); part != FieldPart::None) {
                items.push_back({i, part, o});
                break;
            }
    }
    return items;
}

float OverlapArea(const std::vector<Area>& a, const std::vector<Area>& b) {
    float sum = 0;
    for (const Area& x : a)
        for (const Area& y : b) sum += Intersect(x, y).Size();
    return sum;
}

float AreaSum(const std::vector<Area>& boxes) {
    float sum = 0;
    for (const Area& b : boxes) sum += b.Size();
    return sum;
}

// Whether two numbers' objects stand on one place. Each number of a unit is shown at an offset of
// its own, drawn at random within a quarter of the unit's box, and rises from there: two of them
// drawn all but over each other by that draw are a chance the offsets allow, while two on one
// place were not given their offsets (or one number was shown twice).
bool OnOnePlace(const Engine::SceneObject& a, const Engine::SceneObject& b) {
    constexpr float kSamePlace = 1e-3f;
    const Engine::Vector3 pa = a.position(), pb = b.position();
    return std::abs(pa.x - pb.x) < kSamePlace && std::abs(pa.y - pb.y) < kSamePlace;
}

// A number the player cannot read: half or more of its digits under a hit marker, or nearly all
// of them under another number drawn above it on the same place (two numbers on one place read
// as one). Numbers of one unit each stand at their own offset and rise as they go: one partly
// over another still reads, and one nearly faded out is read neither as covered nor as covering.
template <class Add>
void NumbersCovered(const std::vector<Shown>& shown, const std::vector<FieldItem>& items, Add& add) {
    constexpr float kUnderMarkerShare = 0.5f;
    constexpr float kUnderNumberShare = 0.9f;
    constexpr float kFadedAlpha = 0.3f;
    for (const FieldItem& number : items) {
        const Shown& digits = shown[number.at];
        if (number.part != FieldPart::Number || !digits.text || digits.alpha < kFadedAlpha) continue;
        const float whole = AreaSum(digits.boxes);
        if (whole <= 0) continue;
        for (const FieldItem& above : items) {
            if (above.at <= number.at || above.owner == number.owner) continue;
            const Shown& cover = shown[above.at];
            if (cover.alpha < kFadedAlpha) continue;
            const bool marker = above.part == FieldPart::HitMarker && cover.graphic;
            const bool other = above.part == FieldPart::Number && cover.text;
            if (!marker && !other) continue;
            if (other && !OnOnePlace(*number.owner, *above.owner)) continue;
            const float share = OverlapArea(digits.boxes, cover.boxes) / whole;
            if (share < (marker ? kUnderMarkerShare : kUnderNumberShare)) continue;
            add("number-covered", *digits.source,
                std::string(marker ? "under the hit marker " : "under the number ") + above.owner->Path() + " (" +
                    Num(share * 100) + "%)");
            break;
        }
    }
}

// A spawn effect belongs on the ground under what it brings: drawn over a unit's body that it
// covers in part, it hides the unit.
template <class Add>
void SpawnsOverUnits(const std::vector<Shown>& shown, const std::vector<FieldItem>& items, Add& add) {
    constexpr float kCoveredShare = 0.1f;
    for (const FieldItem& spawn : items) {
        if (spawn.part != FieldPart::SpawnEffect || !shown[spawn.at].graphic) continue;
        for (const FieldItem& body : items) {
            if (body.part != FieldPart::UnitBody || body.at >= spawn.at || !shown[body.at].graphic) continue;
            const float whole = AreaSum(shown[body.at].boxes);
            if (whole <= 0 || OverlapArea(shown[body.at].boxes, shown[spawn.at].boxes) / whole < kCoveredShare)
                continue;
            add("spawn-over-unit", *spawn.owner, body.owner->Path());
            break;
        }
    }
}

// Names, counts and prices a player cannot read on the 1280x720 screen: their glyphs drawn less
// than 9 px high, or in a colour too near what lies under them. Without the frame's pixels the
// font size tells: under 10 px.
template <class Add>
void SmallTexts(const std::vector<Shown>& shown, const Engine::DrawList& list, const Pixels& pixels,
                Engine::Vector2 screen, Add& add) {
    constexpr std::int32_t kReadableFontPixels = 10;
    constexpr int kReadableGlyphPixels = 9;
    // Pale yellow on light blue reads about 1.6, on gold 1.3; white on a mid grey 4.
    constexpr double kReadableContrast = 1.8;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& t = shown[i];
        if (!t.text || t.command == nullptr || t.command->textIndex < 0) continue;
        const Engine::DrawText& drawn = list.texts[static_cast<std::size_t>(t.command->textIndex)];
        const std::string text = ShownText(*t.source);
        if (text.empty() || !MustBeRead(*t.source, text) || OverTheField(t.source)) continue;
        const std::optional<Ink> ink = InkOf(pixels, t.boxes.front(), GlyphColour(*t.command, drawn), screen);
        std::string fault;
        if (!ink) {
            if (drawn.fontPixelSize < kReadableFontPixels)
                fault = "in " + std::to_string(drawn.fontPixelSize) + " px glyphs";
        } else if (ink->contrast < kReadableContrast) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.1f", ink->contrast);
            fault = std::string("at contrast ") + ratio + ":1 with what lies under it";
        } else if (ink->height > 0 && ink->height < kReadableGlyphPixels && !t.clipped &&
                   std::any_of(text.begin(), text.end(),
                               [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
            // (a dash or a dot is low by nature)
            fault = "in glyphs " + std::to_string(ink->height) + " px high";
        }
        if (fault.empty() || HiddenAbove(shown, i, screen)) continue;
        add("small-text", *t.source, "\"" + text + "\" " + fault);
    }
}

// A popup laid over the screen's shade that the player cannot leave: above the topmost shade (a
// translucent graphic over nearly all of the screen) a frame is drawn, no control above the
// shade shows itself (a graphic or a label of its own), no prompt tells to tap and no marker
// points at what to tap: the only way out is an invisible touch area nothing on the screen
// tells of.
template <class Add>
void PopupsWithoutClose(const std::vector<Shown>& shown, Engine::Vector2 screen,
                        const std::function<bool(const Engine::SceneObject&)>& isControl, Add& add) {
    constexpr float kDimMin = kShadeAlpha, kDimMax = 0.95f;
    const float screenArea = screen.x * screen.y;
    std::optional<std::size_t> dim;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].graphic && shown[i].alpha >= kDimMin && shown[i].alpha < kDimMax &&
            shown[i].boxes.front().Size() >= screenArea * 0.9f)
            dim = i;
    if (!dim) return;
    const Shown* frame = nullptr;
    for (std::size_t j = *dim + 1; j < shown.size() && frame == nullptr; ++j) {
        const Area& b = shown[j].boxes.front();
        if (shown[j].graphic && shown[j].alpha >= kCoverAlpha && b.Size() >= screenArea / 16 &&
            b.Size() < screenArea * 0.9f)
            frame = &shown[j];
    }
    if (frame == nullptr) return;
    auto controlOf = [&](const Engine::SceneObject* o) -> const Engine::SceneObject* {
        for (; o != nullptr; o = o->parent())
            if (isControl(*o)) return o;
        return nullptr;
    };
    // A prompt ("Tap to close") tells of the touch that closes it.
    auto prompts = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text.rfind("tap", 0) == 0 || text.rfind("touch", 0) == 0;
    };
    for (std::size_t j = *dim + 1; j < shown.size(); ++j) {
        const Shown& o = shown[j];
        if (o.text && prompts(ShownText(*o.source))) return;
        // A marker points at what to tap (a tutorial's page over its lifted target).
        if (o.graphic && IsAMarker(o.source)) return;
        if (controlOf(o.source) == nullptr) continue;
        const bool seen = o.text || (o.graphic && o.alpha >= kShadeAlpha && o.boxes.front().Size() < screenArea * 0.9f);
        if (seen) return;
    }
    add("no-close", *frame->source, "a popup with no OK, close or back control over the screen's shade");
}

// An amount added to a priced amount ("100 + 50" of a product): the first amount has the
// picture of its currency beside it, the added one ("+ 50", a text of its own on the line after
// it) none: the player cannot tell what it adds.
bool IsAddedAmount(std::string_view s) {
    if (s.size() < 3 || s[0] != '+' || s[1] != ' ') return false;
    for (char c : s.substr(2))
        if ((c < '0' || c > '9') && c != ',' && c != '.') return false;
    return true;
}

template <class Add>
void AmountsWithoutPicture(const std::vector<Shown>& shown, Engine::Vector2 screen, Add& add) {
    // Whether a picture (a small graphic, not one the text lies on) stands beside the glyphs on
    // their line or just above them (an icon with its amount under it).
    auto pictured = [&](const Area& glyphs, const Engine::SceneObject* text) {
        const float line = glyphs.y1 - glyphs.y0;
        for (const Shown& g : shown) {
            if (!g.graphic || g.alpha < 0.5f || g.source == text) continue;
            const Area& b = g.boxes.front();
            if (!Small(b, screen) || b.x1 - b.x0 < line / 2 || b.y1 - b.y0 < line / 2 || b.Contains(glyphs)) continue;
            const float sameLine = std::min(b.y1, glyphs.y1) - std::max(b.y0, glyphs.y0);
            const float gap = std::max(b.x0, glyphs.x0) - std::min(b.x1, glyphs.x1);
            if (sameLine >= line / 2 && gap <= line * 1.5f) return true;
            const float sameColumn = std::min(b.x1, glyphs.x1) - std::max(b.x0, glyphs.x0);
            if (sameColumn > 0 && b.y1 <= glyphs.y0 + kSlack && glyphs.y0 - b.y1 <= line * 2) return true;
        }
        return false;
    };
    for (const Shown& t : shown) {
        if (!t.text || !IsAddedAmount(ShownText(*t.source))) continue;
        const Area glyphs = Union(t.boxes);
        const float line = glyphs.y1 - glyphs.y0;
        if (pictured(glyphs, t.source)) continue;
        // The amount it adds to: a number ending just before it on its line, with its picture.
        for (const Shown& first : shown) {
            if (!first.text || first.source == t.source || !IsCount(ShownText(*first.source))) continue;
            const Area f = Union(first.boxes);
            const float sameLine = std::min(f.y1, glyphs.y1) - std::max(f.y0, glyphs.y0);
            if (sameLine < line / 2 || f.x1 > glyphs.x0 + kSlack || glyphs.x0 - f.x1 > line * 6) continue;
            if (!pictured(f, first.source)) continue;
            add("no-currency", *t.source,
                "\"" + ShownText(*t.source) + "\" beside \"" + ShownText(*first.source) +
                    "\" and its picture, with no picture of its own");
            break;
        }
    }
}

// A frame or a card: a picture whose object is named for it ("UnitFrame", "HeroCard").
bool IsFrameOrCard(const Engine::SceneObject& o) {
    const std::string& n = o.name();
    return n.find("Frame") != std::string::npos || n.find("Card") != std::string::npos;
}

bool LaysOut(const Engine::SceneObject& o) {
    return o.GetComponent<Engine::GridLayoutGroup>() != nullptr ||
           o.GetComponent<Engine::HorizontalLayoutGroup>() != nullptr ||
           o.GetComponent<Engine::VerticalLayoutGroup>() != nullptr;
}

float Overlap(const Box& a, const Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

float SizeOf(const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }

// Frames and cards drawn outside every layout that holds them: the layout groups above one and
// the nearest panel it lies on (an object above it that draws a graphic at least half as large
// again) all leave three quarters of it or more outside (a frame jutting out of its popup); or,
// held by no layout group, one that lies on a layout group's place in the same layer as a
// loose card over the grid of its screen. A frame in a scrolled list is clipped, not outside.
template <class Add>
void StrayFrames(const std::vector<std::pair<const Engine::SceneObject*, Box>>& cards,
                 const std::vector<std::pair<const Engine::SceneObject*, Box>>& layouts, Engine::Vector2 screen,
                 const std::unordered_set<const Engine::SceneObject*>& drewGraphic,
                 const std::unordered_map<const Engine::SceneObject*, std::size_t>& firstDrawn,
                 const std::vector<std::pair<std::size_t, Area>>& layerAt, Add& add) {
    std::unordered_set<const Engine::SceneObject*> stray;
    auto inStray = [&](const Engine::SceneObject* o) {
        for (; o != nullptr; o = o->parent())
            if (stray.count(o)) return true;
        return false;
    };
    for (const auto& [card, box] : cards) {
        if (inStray(card->parent())) continue;
        const float size = SizeOf(box);
        bool grouped = false, held = false;
        const Engine::SceneObject* holder = nullptr;  // the first that does not hold it
        bool panelSeen = false;
        for (const Engine::SceneObject* up = card->parent(); up != nullptr && !held; up = up->parent()) {
            const bool group = LaysOut(*up);
            const bool panel = !panelSeen && drewGraphic.count(up);
            if (!group && !panel) continue;
            Box b;
            if (!BoxOf(*up, screen, b)) continue;
            if (panel && SizeOf(b) < size * 1.5f) continue;
            panelSeen = panelSeen || panel;
            grouped = grouped || group;
            if (Overlap(box, b) >= size * 0.75f) held = true;
            else if (holder == nullptr) holder = up;
        }
        if (held || UnderMask(*card)) continue;
        if (holder != nullptr) {
            stray.insert(card);
            add("stray-frame", *card, "outside " + holder->Path());
            continue;
        }
        if (grouped) continue;
        const auto cardAt = firstDrawn.find(card);
        for (const auto& [layout, b] : layouts) {
            if (IsAncestor(layout, card) || IsAncestor(card, layout) || Overlap(box, b) < size / 2) continue;
            const auto layoutAt = firstDrawn.find(layout);
            if (cardAt == firstDrawn.end() || layoutAt == firstDrawn.end()) continue;
            bool otherLayer = false;
            for (const auto& [at, area] : layerAt)
                if (at > std::min(cardAt->second, layoutAt->second) && at < std::max(cardAt->second, layoutAt->second))
                    otherLayer = true;
            if (otherLayer) continue;
            stray.insert(card);
            add("stray-frame", *card, "over " + layout->Path() + ", which does not hold it");
            break;
        }
    }
}

}  // namespace

std::string PlainText(std::string_view text, bool richText) {
    if (!richText) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (StartsWith(text, i, "<color=#")) {
                std::size_t j = i + 8;
                while (j < text.size() && IsHex(text[j])) ++j;
                const std::size_t digits = j - (i + 8);
                if (j < text.size() && text[j] == '>' && (digits == 6 || digits == 8)) {
                    i = j + 1;
                    continue;
                }
            }
            if (StartsWith(text, i, "</color>")) {
                i += 8;
                continue;
            }
            if (StartsWith(text, i, "<i>")) {
                i += 3;
                continue;
            }
            if (StartsWith(text, i, "</i>")) {
                i += 4;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

namespace {
// A text that counts down or up by itself: a time ("3d 4h", "01:20:33").
bool IsATime(std::string_view s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] >= '0' && s[i] <= '9' &&
            (s[i + 1] == ':' || s[i + 1] == 'd' || s[i + 1] == 'h' || s[i + 1] == 'm' || s[i + 1] == 's'))
            return true;
    return false;
}

}  // namespace

std::vector<std::string> ShownLines(const Screen& s) {
    std::vector<std::string> lines;
    if (s.list == nullptr) return lines;
    for (const Shown& t : Collect(*s.list)) {
        if (!t.text || OverTheField(t.source)) continue;
        const std::string text = ShownText(*t.source);
        if (text.empty() || IsATime(text)) continue;
        const Area a = Union(t.boxes);
        const auto grid = [](float v) { return std::to_string(static_cast<int>(std::lround(v / 8)) * 8); };
        lines.push_back(grid(a.x0) + "," + grid(a.y0) + ": " + text);
    }
    return lines;
}

std::vector<Finding> Check(const Screen& s) {
    std::vector<Finding> out;
    std::set<std::pair<std::string, std::string>> said;  // kind, object: one finding each
    auto add = [&](std::string kind, const Engine::SceneObject& o, std::string detail) {
        std::string path = o.Path();
        if (!said.insert({kind, path}).second) return;
        out.push_back({std::move(kind), std::move(path), std::move(detail)});
    };
    // What the frame draws: the objects that drew something and every object above them.
    std::unordered_set<const Engine::SceneObject*> shown;
    if (s.list != nullptr) {
        for (const Engine::DrawCommand& c : s.list->commands) {
            for (const Engine::SceneObject* o = c.source; o != nullptr && shown.insert(o).second; o = o->parent()) {
            }
        }
        for (const Engine::DrawCommand& c : s.list->commands) {
            if (c.source == nullptr) continue;
            const Engine::SceneObject& o = *c.source;
            if (c.kind == Engine::DrawKind::Image && c.sprite && !c.sprite->name.empty() && s.spriteExists &&
                !s.spriteExists(c.sprite->name))
                add("no-sprite", o, c.sprite->name);
            if (c.kind != Engine::DrawKind::Text || c.textIndex < 0 ||
                static_cast<std::size_t>(c.textIndex) >= s.list->texts.size())
                continue;
            const auto* text = o.GetComponent<Engine::Text>();
            if (text == nullptr) continue;
            const Engine::DrawText& drawn = s.list->texts[static_cast<std::size_t>(c.textIndex)];
            const std::string plain = PlainText(text->text, text->richText);
            const std::string_view shownText = Trim(plain);
            // A key or an id, shown whole or as a word of the text.
            bool named = false;
            if (s.missedKey && LooksLikeAKey(shownText) && s.missedKey(shownText)) {
                add("missed-text", o, std::string(shownText));
                named = true;
            }
            if (!named && s.isId && !shownText.empty() && s.isId(shownText)) {
                add("id-as-name", o, std::string(shownText));
                named = true;
            }
            for (std::string_view token : KeyTokens(shownText)) {
                if (named) break;
                if (s.missedKey && s.missedKey(token)) {
                    add("missed-text", o, std::string(token) + " in \"" + std::string(shownText) + "\"");
                    named = true;
                } else if (s.isId && s.isId(token)) {
                    add("id-as-name", o, std::string(token) + " in \"" + std::string(shownText) + "\"");
                    named = true;
                }
            }
            if (!named && ShowsAName(o) && IsBareNumber(shownText))
                add("number-as-name", o, "\"" + std::string(shownText) + "\"");
            if (const auto twice = NameSaidTwice(shownText))
                add("name-twice", o, *twice + " in \"" + std::string(shownText) + "\"");
            const Engine::TextLayout& layout = drawn.layout;
            const float scale = drawn.scale;
            if (layout.truncated) {
                add("text-cut", o, "lines dropped: \"" + std::string(shownText) + "\"");
            } else if (text->verticalOverflow == Engine::VerticalWrapMode::Overflow &&
                       layout.height * scale > std::fabs(c.rect.height) + kSlack) {
                add("text-cut", o,
                    "taller than its rect (" + Num(layout.height * scale) + " > " + Num(std::fabs(c.rect.height)) + "): \"" +
                        std::string(shownText) + "\"");
            }
            if (layout.width * scale > std::fabs(c.rect.width) + kSlack)
                add("text-cut", o,
                    "wider than its rect (" + Num(layout.width * scale) + " > " + Num(std::fabs(c.rect.width)) + "): \"" +
                        std::string(shownText) + "\"");
            if (text->horizontalOverflow == Engine::HorizontalWrapMode::Wrap && WrapsInsideAWord(layout, plain))
                add("word-wrap", o, "\"" + std::string(shownText) + "\"");
        }
    }
    // The objects that drew a graphic of their own, where each (itself or below it) drew first,
    // and the layers drawn
    // (a graphic of a quarter of the screen or more, shade or not).
    std::unordered_set<const Engine::SceneObject*> drewGraphic;
    std::unordered_map<const Engine::SceneObject*, std::size_t> firstDrawn;
    std::vector<std::pair<std::size_t, Area>> layerAt;
    if (s.list != nullptr)
        for (std::size_t i = 0; i < s.list->commands.size(); ++i) {
            const Engine::DrawCommand& c = s.list->commands[i];
            if (c.source == nullptr) continue;
            for (const Engine::SceneObject* o = c.source; o != nullptr && firstDrawn.emplace(o, i).second;
                 o = o->parent()) {
            }
            if (c.kind != Engine::DrawKind::Fill && c.kind != Engine::DrawKind::Image) continue;
            drewGraphic.insert(c.source);
            if (AreaOf(c.rect).Size() >= s.screenSize.x * s.screenSize.y / 4 && c.color.a >= kShadeAlpha)
                layerAt.emplace_back(i, AreaOf(c.rect));
        }
    const auto isControl = s.isControl ? s.isControl : std::function<bool(const Engine::SceneObject&)>(DefaultControl);
    if (s.list != nullptr) {
        const std::vector<Shown> drawn = Collect(*s.list);
        CoveredTexts(drawn, s.screenSize, add);
        LabelsCovered(drawn, s.screenSize, isControl, add);
        FramesCovered(drawn, s.screenSize, isControl, add);
        EmptyPanels(drawn, s.screenSize, isControl, add);
        NumbersTwice(drawn, add);
        SmallTexts(drawn, *s.list, s.pixels, s.screenSize, add);
        PopupsWithoutClose(drawn, s.screenSize, isControl, add);
        AmountsWithoutPicture(drawn, s.screenSize, add);
        if (s.fieldPart) {
            const std::vector<FieldItem> field = FieldItems(drawn, s.fieldPart);
            NumbersCovered(drawn, field, add);
            SpawnsOverUnits(drawn, field, add);
        }
    }
    // Pictures shown blank, and the interactive controls shown.
    struct Control {
        const Engine::SceneObject* object;
        Box box;
        bool reachable;
    };
    std::vector<Control> controls;
    std::vector<std::pair<const Engine::SceneObject*, Box>> cards, layouts;
    for (const Engine::SceneObject* root : s.roots) {
        if (root == nullptr) continue;
        Walk(*root, [&](const Engine::SceneObject& o) {
            if (!shown.count(&o)) return;
            if (s.pictureMissing)
                if (auto missing = s.pictureMissing(o)) add("no-icon", o, std::move(*missing));
            if (Box b; BoxOf(o, s.screenSize, b)) {
                if (IsFrameOrCard(o) && drewGraphic.count(&o)) cards.emplace_back(&o, b);
                if (LaysOut(o)) layouts.emplace_back(&o, b);
            }
            if (!isControl(o)) return;
            Box b;
            if (!BoxOf(o, s.screenSize, b)) return;
            bool reachable = true;
            if (s.hitAt) {
                reachable = false;
                for (const Engine::SceneObject* h = s.hitAt({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}); h != nullptr; h = h->parent())
                    if (h == &o) reachable = true;
            }
            controls.push_back({&o, b, reachable});
        });
    }
    StrayFrames(cards, layouts, s.screenSize, drewGraphic, firstDrawn, layerAt, add);
    for (const Control& c : controls) {
        if (UnderMask(*c.object)) continue;
        const Box& b = c.box;
        if (b.x0 < -kSlack || b.y0 < -kSlack || b.x1 > s.screenSize.x + kSlack || b.y1 > s.screenSize.y + kSlack)
            add("off-screen", *c.object,
                "at " + Num(b.x0) + "," + Num(b.y0) + " to " + Num(b.x1) + "," + Num(b.y1) + " on a " + Num(s.screenSize.x) +
                    "x" + Num(s.screenSize.y) + " screen");
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i].reachable) continue;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (!controls[j].reachable) continue;
            const Engine::SceneObject* a = controls[i].object;
            const Engine::SceneObject* b = controls[j].object;
            if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
            const Box& p = controls[i].box;
            const Box& q = controls[j].box;
            const float w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
            const float h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
            if (w > kSlack && h > kSlack) add("overlap", *a, b->Path() + " (" + Num(w) + "x" + Num(h) + " px)");
        }
    }
    return out;
}

bool Report::LoadAllowList(const std::string& json, std::string* error) {
    try {
        const nlohmann::json doc = nlohmann::json::parse(json);
        if (!doc.is_array()) throw std::runtime_error("the allow list is not an array");
        std::vector<AllowEntry> entries;
        for (const auto& e : doc) {
            if (!e.is_object()) throw std::runtime_error("an entry is not an object");
            AllowEntry a;
            a.kind = e.value("kind", "");
            a.screen = e.value("screen", "");
            a.object = e.value("object", "");
            a.detail = e.value("detail", "");
            a.reason = e.value("reason", "");
            if (a.kind.empty() || a.reason.empty()) throw std::runtime_error("an entry needs its kind and its reason");
            entries.push_back(std::move(a));
        }
        allow_ = std::move(entries);
        return true;
    } catch (const std::exception& e) {
        if (error != nullptr) *error = e.what();
        return false;
    }
}

bool Report::LoadAllowListFile(const std::string& path, std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error != nullptr) *error = why;
        return false;
    };
    // Opened without waiting (a pipe with no writer would hold the open), then looked at through
    // the descriptor itself, so the file read is the one checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    std::string bytes;
    char chunk[65536];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxAllowListBytes)
            return fail("larger than " + std::to_string(kMaxAllowListBytes) + " bytes");
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return LoadAllowList(bytes, error);
}

int Report::AllowedBy(const std::string& screen, const Finding& f) const {
    for (std::size_t i = 0; i < allow_.size(); ++i) {
        const AllowEntry& a = allow_[i];
        if (a.kind == f.kind && screen.find(a.screen) != std::string::npos && f.object.find(a.object) != std::string::npos &&
            f.detail.find(a.detail) != std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}

void Report::Add(const std::string& screen, const std::vector<Finding>& findings) {
    for (const Finding& f : findings) entries_.push_back({screen, f, AllowedBy(screen, f)});
}

std::optional<Finding> Report::Record(const std::string& screen, const std::string& thing, const std::string& value) {
    for (const auto& [name, first] : recorded_) {
        if (name != thing) continue;
        if (first.value == value) return std::nullopt;
        Finding f{"contradiction", thing, "\"" + value + "\" here, \"" + first.value + "\" on " + first.screen};
        Add(screen, {f});
        return f;
    }
    recorded_.push_back({thing, {screen, value}});
    return std::nullopt;
}

void Report::Shown(const std::string& screen, std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    for (auto& [name, was] : shown_)
        if (name == screen) {
            was = std::move(lines);
            return;
        }
    shown_.emplace_back(screen, std::move(lines));
}

std::optional<Finding> Report::Again(const std::string& screen, const std::string& first) {
    const std::vector<std::string>* a = nullptr;
    const std::vector<std::string>* b = nullptr;
    for (const auto& [name, lines] : shown_) {
        if (name == first) a = &lines;
        if (name == screen) b = &lines;
    }
    if (a == nullptr || b == nullptr) return std::nullopt;
    std::vector<std::string> gone, come;
    std::set_difference(a->begin(), a->end(), b->begin(), b->end(), std::back_inserter(gone));
    std::set_difference(b->begin(), b->end(), a->begin(), a->end(), std::back_inserter(come));
    if (gone.empty() && come.empty()) return std::nullopt;
    std::string detail = "against " + first + ":";
    if (!come.empty()) detail += " shows \"" + come.front() + "\"";
    if (!gone.empty()) detail += std::string(come.empty() ? "" : ",") + " lacks \"" + gone.front() + "\"";
    if (gone.size() + come.size() > 1) detail += " (" + std::to_string(gone.size() + come.size()) + " lines differ)";
    Finding f{"redrawn", screen, detail};
    Add(screen, {f});
    return f;
}

namespace {
std::string LineOf(const std::string& screen, const Finding& f) {
    return screen + ": " + f.kind + ": " + f.object + (f.detail.empty() ? "" : ": " + f.detail);
}
}  // namespace

std::vector<std::string> Report::Lines() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(LineOf(e.screen, e.finding) + (e.allowedBy >= 0 ? " (allowed)" : ""));
    return out;
}

std::vector<std::string> Report::Unallowed() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.allowedBy < 0) out.push_back(LineOf(e.screen, e.finding));
    return out;
}

std::string Report::Json() const {
    nlohmann::json findings = nlohmann::json::array();
    std::size_t unallowed = 0;
    for (const Entry& e : entries_) {
        nlohmann::json j = {{"screen", e.screen}, {"kind", e.finding.kind}, {"object", e.finding.object}, {"detail", e.finding.detail}};
        if (e.allowedBy >= 0) j["allowed"] = allow_[static_cast<std::size_t>(e.allowedBy)].reason;
        else ++unallowed;
        findings.push_back(std::move(j));
    }
    nlohmann::json doc = {{"findings", std::move(findings)}, {"unallowed", unallowed}};
    return doc.dump(1) + "\n";
}

}  // namespace App::ScreenCheck
