#pragma once
// The screen check: what a player would call a fault on a screen, read from the scene and the
// frame's draw list (never from the pixels):
//   - missed-text: a text shows a key the text service could not find;
//   - no-sprite:   an image names a sprite no package holds;
//   - no-icon:     a picture shows blank: an icon, card or row whose place for its picture is
//                  empty;
//   - text-cut:    a text drops lines its rect has no room for, or is wider than its rect;
//   - word-wrap:   a text wraps inside a word;
//   - overlap:     two visible interactive controls, both reachable, overlap; or a text is
//                  partly covered by a graphic drawn above it (an image, a fill or a text);
//   - off-screen:  a visible control lies partly or wholly outside the screen;
//   - id-as-name:  a text shows a valuable's, hero's or quest's id where its name belongs;
//   - number-as-name: a name or title text shows a bare number;
//   - name-twice:  a short line of names says one name twice ("Incident Room Incident Gold");
//   - label-covered: a control's label or a count partly under a toast, or under a small graphic
//                  laid straight onto a shade above it (a marker on a control that is not lifted);
//   - empty-panel: a titled panel with nothing in it but its title (and empty inner frames),
//                  titled across its top, just above it or at its left side;
//   - number-twice: the same number printed twice side by side ("300 300");
//   - stray-frame: a frame or card outside every layout that holds it;
//   - small-text:  a name, a count or a price whose glyphs are drawn less than 9 px high, or in
//                  a colour too close to what lies under them to read (measured on the frame's
//                  pixels; without them, a font smaller than 10 px);
//   - no-close:    a popup on the screen's shade with no OK, close or back control and no prompt
//                  to tap;
//   - no-currency: an amount added to a priced amount ("+ 50") with no picture of its own;
//   - contradiction: two screens show one thing differently (a hero's power on a list and in
//                  its popup; a hero in a locked slot and fighting), `Report::Record`;
//   - redrawn:     a screen shot again where nothing changed shows other texts than its first
//                  shot (`Report::Again`);
//   - number-covered: a battle's damage or heal number half or more under a hit marker, or all
//                  but under another number drawn above it on the same place;
//   - spawn-over-unit: a spawn effect drawn over the body of a unit standing on the field.
// label-covered also takes a marker on an undimmed screen over a label or a count that is not
// its target.
// The scripted player's screenshots go through it (the screen tour and the new-account road);
// `Report` gathers the findings of a run, writes them as JSON and says which an allow list
// (committed with the fixtures, each entry with its reason) does not take.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DrawList.h"

namespace App::ScreenCheck {

struct Finding {
    std::string kind;    // "missed-text", "no-icon", ... (above)
    std::string object;  // the object's path in the scene
    std::string detail;  // what it shows, or the other control
    bool operator==(const Finding&) const = default;
};

// What an object of the battle field is, for the rules on the field's numbers and effects.
enum class FieldPart { None, Number, HitMarker, SpawnEffect, UnitBody };

// The pixels the frame drew: RGBA, four bytes a pixel, the top row first.
struct Pixels {
    const std::uint8_t* rgba = nullptr;
    int width = 0, height = 0;
};

// What one screen is checked against.
struct Screen {
    const Engine::DrawList* list = nullptr;  // the frame's screen pass
    std::vector<const Engine::SceneObject*> roots;  // the interface's roots (controls, icons)
    Engine::Vector2 screenSize{1280, 720};
    // The text service was asked for this key and had no such text.
    std::function<bool(std::string_view)> missedKey;
    // A valuable's, hero's or quest's id.
    std::function<bool(std::string_view)> isId;
    // A package holds the sprite of that name; none: every sprite is there.
    std::function<bool(const std::string&)> spriteExists;
    // A picture shown blank (the check asks each drawn object): what is missing, as the
    // finding's detail, or none. An empty detail that is set counts too.
    std::function<std::optional<std::string>(const Engine::SceneObject&)> pictureMissing;
    // An interactive control (none: an interactable Engine::Selectable).
    std::function<bool(const Engine::SceneObject&)> isControl;
    // What a raycast at a screen point reaches (bottom-left origin, as the rects' world
    // corners); none: every control is reachable.
    std::function<const Engine::SceneObject*(Engine::Vector2)> hitAt;
    // The frame's pixels (none: the rules that read them fall back on the draw list).
    Pixels pixels;
    // What a field object is, asked of each drawn object and the objects above it, nearest first
    // (none: the field's rules do not run).
    std::function<FieldPart(const Engine::SceneObject&)> fieldPart;
};

std::vector<Finding> Check(const Screen& screen);

// The texts a screen shows, each with its place ("640,360: Mailbox", to 8 px), for
// `Report::Shown`: those that change by themselves are left out (a countdown, a battle's numbers
// over the field).
std::vector<std::string> ShownLines(const Screen& screen);

// The plain text of a rich text (colour and italic tags dropped).
std::string PlainText(std::string_view text, bool richText);

// One entry of the allow list: a finding of that kind whose screen and object contain the
// given parts (an empty part takes any), with the reason it stays.
struct AllowEntry {
    std::string kind, screen, object, detail, reason;
};

class Report {
public:
    // The largest allow list file read: a few hundred entries take a few dozen KiB.
    static constexpr std::size_t kMaxAllowListBytes = 1u << 20;

    // Reads the allow list (a JSON array of entries); false with the reason in `error`.
    bool LoadAllowList(const std::string& json, std::string* error);
    // Reads the allow list from a file: a regular file of at most kMaxAllowListBytes (a
    // device, a pipe or a folder is refused without reading it).
    bool LoadAllowListFile(const std::string& path, std::string* error);
    void Add(const std::string& screen, const std::vector<Finding>& findings);
    // What a screen shows of a thing another screen may show too ("power of Cleo" is "20K"): a
    // later screen that shows another value of it is a contradiction, found on that screen.
    // Returns the finding it added.
    std::optional<Finding> Record(const std::string& screen, const std::string& thing, const std::string& value);
    // What a screen shows, as lines of text with their places ("12,40: Mailbox"): a screen shot
    // again under its own name, where nothing changed since `first` was shot, that shows lines
    // the first did not (or lacks some it had) was drawn again wrongly, found on the second.
    void Shown(const std::string& screen, std::vector<std::string> lines);
    std::optional<Finding> Again(const std::string& screen, const std::string& first);
    // Whether an entry of the allow list takes the finding.
    bool Allows(const std::string& screen, const Finding& f) const { return AllowedBy(screen, f) >= 0; }
    // Every finding, as "screen: kind: object: detail", with " (allowed)" after those the list takes.
    std::vector<std::string> Lines() const;
    // The findings the allow list does not take.
    std::vector<std::string> Unallowed() const;
    std::size_t Count() const { return entries_.size(); }
    std::string Json() const;

private:
    struct Entry {
        std::string screen;
        Finding finding;
        int allowedBy = -1;
    };
    int AllowedBy(const std::string& screen, const Finding& f) const;
    std::vector<AllowEntry> allow_;
    std::vector<Entry> entries_;
    struct Value {
        std::string screen, value;
    };
    std::vector<std::pair<std::string, Value>> recorded_;                  // thing, its first value
    std::vector<std::pair<std::string, std::vector<std::string>>> shown_;  // screen, its lines
};

}  // namespace App::ScreenCheck
