#include "ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/engine/Controls.h"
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
    // Icons without their picture, and the interactive controls shown.
    struct Control {
        const Engine::SceneObject* object;
        Box box;
        bool reachable;
    };
    std::vector<Control> controls;
    const auto isControl = s.isControl ? s.isControl : std::function<bool(const Engine::SceneObject&)>(DefaultControl);
    for (const Engine::SceneObject* root : s.roots) {
        if (root == nullptr) continue;
        Walk(*root, [&](const Engine::SceneObject& o) {
            if (!shown.count(&o)) return;
            if (s.iconWithoutPicture && s.iconWithoutPicture(o)) add("no-icon", o, "");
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
