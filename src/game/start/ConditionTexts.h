#pragma once
// The sentences the quest, achievement, story-book, pass and mail screens show: the mission
// text of a world-state condition, the description of an assessment and the name of a mail
// sender type. A mission's text (from the text service) is a composite format whose
// placeholders {0}, {1}, ... are filled with the names and the number that the condition's
// key and value give.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Start {

// What of a world-state condition the sentence reads.
struct WSCondView {
    std::string lv;    // the world-state key, parts joined by "#"
    std::string rvT;   // type of the right value; "i" for an integer
    int64_t rvInt = 0;
};

struct MissionTextView {
    std::string text;  // a text id, or a text
    std::optional<WSCondView> cond;
};

// An assessment as its description needs it.
struct AsmtTextView {
    bool isFeatAchi = false;           // type featachi
    bool isFeatSingleMission = false;  // exactly one mission
    MissionTextView mission;           // the assessment's mission
    MissionTextView featFirstMission;  // the first mission, for feat achievements
    std::string featDescTextID;        // mistxt when not empty, else "ASFE_" + id
};

// The text service and the game data, as the sentences look them up.
class ICondTextSource {
public:
    virtual ~ICondTextSource() = default;
    // The text of an id, or the id itself when there is none.
    virtual std::string Text(const std::string& id) const = 0;
    virtual bool HasText(const std::string& id) const = 0;
    // The big-number text of a value; partyPower selects the party-power format type.
    virtual std::string FormatNumber(int64_t value, bool partyPower) const = 0;
    // Text ids of the enumeration values named by a key part: "GRADE_<NAME>" (the NULL_VAL
    // grade for an unknown name), "UNIT_SPECIALTY_<name>" (NONE), "PROPENSITY_<name>_NAME"
    // (CLASSIC).
    virtual std::string GradeTextID(const std::string& gradeName) const = 0;
    virtual std::string SpecialtyTextID(const std::string& specialtyName) const = 0;
    virtual std::string FactionTextID(const std::string& factionName) const = 0;
    // Game-data lookups; none when the data holds no such record.
    virtual std::optional<std::string> RegionName(const std::string& regionID) const = 0;
    struct UnitNames {
        std::string family;
        std::string skinNameTextID;
    };
    virtual std::optional<UnitNames> Unit(const std::string& unitID) const = 0;
    virtual std::optional<std::string> RelicNameTextID(const std::string& relicID) const = 0;
    virtual std::optional<std::string> FieldAreaName(int32_t areaKey) const = 0;
    struct ZonePlace {
        int32_t area = 0;
        int32_t order = 0;  // from 0 within the area
    };
    virtual std::optional<ZonePlace> FieldZone(int32_t zoneKey) const = 0;
    virtual std::optional<std::string> MessageFromTypeText(const std::string& fromType) const = 0;
};

// The number format and the enumeration text ids of the game's own converters; the text
// service and the game-data lookups are left to the subclass.
class CondTextSourceBase : public ICondTextSource {
public:
    std::string FormatNumber(int64_t value, bool partyPower) const override;
    std::string GradeTextID(const std::string& gradeName) const override;
    std::string SpecialtyTextID(const std::string& specialtyName) const override;
    std::string FactionTextID(const std::string& factionName) const override;
};

class ConditionTexts {
public:
    explicit ConditionTexts(const ICondTextSource& source) : source_(source) {}

    std::string GetWSCondText(const MissionTextView& mission) const { return GetWSCondText(mission.text, mission.cond); }
    std::string GetWSCondText(const std::string& textOrID, const std::optional<WSCondView>& cond) const;
    std::string GetAsmtDescText(const AsmtTextView& asmt) const;
    std::string GetMessageFromTypeText(const std::string& fromType) const;

private:
    const ICondTextSource& source_;
};

// Composite formatting: "{n}" becomes argument n, padded with spaces to an optional
// ",alignment" (in front for a positive one, behind for a negative one); a ":format" does not
// apply to texts. "{{" and "}}" become single braces. A placeholder without an argument, or a
// brace that opens none, stays as written. The arguments are never read as formats themselves.
std::string FormatComposite(const std::string& format, const std::vector<std::string>& args);

}  // namespace Start
