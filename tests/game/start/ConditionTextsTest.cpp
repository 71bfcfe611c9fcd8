/*
 * Checks how a condition's key and number become display text. A key such as "crn#GOLD" is looked
 * up through a text source, the names found and the formatted number become arguments, and
 * FormatComposite puts these into the format's numbered placeholders. FakeSource answers from a
 * small table and marks its numbers, so an expected string shows which lookup and which format
 * type were used. GameConverters instead leaves the number and the enumeration names to
 * CondTextSourceBase. The last two tests call FormatComposite directly, for braces, missing
 * arguments and padding.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/start/ConditionTexts.h"

namespace {
using namespace Start;

// Texts "T(<id>)" for every id the table holds; other ids come back as they are. Numbers
// show their format type, so a test sees which one was chosen.
class FakeSource final : public ICondTextSource {
public:
    std::map<std::string, std::string> texts{
        {"CRN_NAME_GOLD", "Gold"}, {"ITEM_CAT_gem", "Gems"}, {"GRADE_EPIC", "Epic!"}, {"GRADE_RARE", "Rare!"},
        {"PROPENSITY_TYPE_A_NAME", "Type A"}, {"PROPENSITY_CLASSIC_NAME", "Classic"}, {"UNIT_SPECIALTY_NONE", "-"},
        {"FAMN_DRAGON", "Dragons"}, {"SKIN_7", "Red Skin"}, {"RELIC_crown_1", "Crown"}, {"MAIL_CAT_NAME_SYSTEM", "System"},
        {"fam_x", "Family X"}, {"ASFE_a9", "Feat a9"}};

    std::string Text(const std::string& id) const override {
        auto it = texts.find(id);
        return it == texts.end() ? id : it->second;
    }
    // Text echoes an unknown id, so this is how a caller tells a missing text from a found one.
    // The "itemcat#ore#x" row expects plain "ore" where Text would give a prefixed id.
    bool HasText(const std::string& id) const override { return texts.count(id) != 0; }
    std::string FormatNumber(int64_t v, bool partyPower) const override {
        return (partyPower ? "P" : "D") + std::to_string(v);
    }
    // The name is compared before it is upper-cased, so case matters: "Epic" gives "GRADE_EPIC",
    // while "epic" or "Bogus" gives "GRADE_NULL_VAL".
    std::string GradeTextID(const std::string& n) const override {
        std::string up = n == "Epic" || n == "Rare" ? n : "NULL_VAL";
        // std::toupper is undefined for negative values other than EOF and char may be signed,
        // hence the cast.
        for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return "GRADE_" + up;
    }
    std::string SpecialtyTextID(const std::string& n) const override {
        return "UNIT_SPECIALTY_" + (n == "TNK" ? n : std::string("NONE"));
    }
    std::string FactionTextID(const std::string& n) const override {
        return "PROPENSITY_" + (n == "TYPE_A" ? n : std::string("CLASSIC")) + "_NAME";
    }
    std::optional<std::string> RegionName(const std::string& id) const override {
        if (id == "north") return "The North";
        return std::nullopt;
    }
    // Gives ids, not texts. For "u7" the family DRAGON is shown through the text "FAMN_DRAGON",
    // while "SKIN_7" is already a whole text id, which makes "[Dragons|Red Skin|D1|{3}]".
    std::optional<UnitNames> Unit(const std::string& id) const override {
        if (id == "u7") return UnitNames{"DRAGON", "SKIN_7"};
        return std::nullopt;
    }
    std::optional<std::string> RelicNameTextID(const std::string& id) const override {
        if (id == "r1") return "RELIC_crown_1";
        return std::nullopt;
    }
    std::optional<std::string> FieldAreaName(int32_t key) const override {
        if (key == 3) return "Area Three";
        return std::nullopt;
    }
    // The zone row expects "2-5" for this {2, 4}: the second number is shown one higher than it is
    // held.
    std::optional<ZonePlace> FieldZone(int32_t key) const override {
        if (key == 24) return ZonePlace{2, 4};
        return std::nullopt;
    }
    std::optional<std::string> MessageFromTypeText(const std::string& id) const override {
        if (id == "GM") return "Game Master";
        return std::nullopt;
    }
};

// A placeholder without an argument stays as written, so the result also tells how many arguments
// a key made: "[Gold|D10|{2}|{3}]" means two. The string is no id in the table, so a lookup hands
// it back unchanged.
const char* kFormat = "[{0}|{1}|{2}|{3}]";

TEST(ConditionTexts, KeyTable) {
    FakeSource source;
    ConditionTexts texts(source);
    struct Case {
        const char* lv;
        int64_t rv;
        const char* sentence;
    };
    // The number mostly follows the names, at {1} after one name, {2} after two and {3} after
    // three. The field and high rows differ: zone unlock and area clear put the number first, zone
    // clear shows the place without it, and high shows the number alone. The facfam row keeps its
    // "@" pair as one name.
    const std::vector<Case> cases{
        {"crn#GOLD", 10, "[Gold|D10|{2}|{3}]"},
        {"itemcat#gem", 2, "[Gems|D2|{2}|{3}]"},
        {"itemcat#ore#x", 2, "[ore|D2|{2}|{3}]"},  // no text: the category key as written
        {"region#north", 1, "[The North|D1|{2}|{3}]"},
        {"regionfam#north", 1, "[The North|D1|{2}|{3}]"},
        {"grade#Epic", 3, "[Epic!|D3|{2}|{3}]"},
        {"gradeset#Bogus", 3, "[GRADE_NULL_VAL|D3|{2}|{3}]"},
        {"specialty#Bogus", 1, "[-|D1|{2}|{3}]"},
        {"faction#Bogus", 1, "[Classic|D1|{2}|{3}]"},
        {"unit#u7", 1, "[Dragons|Red Skin|D1|{3}]"},
        {"unitlv#40", 5, "[40|D5|{2}|{3}]"},
        {"family#fam_x", 5, "[Family X|D5|{2}|{3}]"},
        {"famgr#DRAGON_Epic", 4, "[Dragons|Epic!|D4|{3}]"},
        {"famgr#BIG_DRAGON_Rare", 4, "[FAMN_BIG_DRAGON|Rare!|D4|{3}]"},  // cut at the last "_"
        {"famgrfac#DRAGON@Epic@TYPE_A", 6, "[Dragons|Epic!|Type A|D6]"},
        {"relic#r1", 1, "[Crown|D1|{2}|{3}]"},
        {"regiongr#north_Rare", 2, "[The North|Rare!|D2|{3}]"},
        {"facfam#TYPE_A@DRAGON", 2, "[TYPE_A@DRAGON|D2|{2}|{3}]"},
        {"field#zone#unlock", 3, "[D3|Area Three|{2}|{3}]"},
        {"field#zone#clear", 24, "[2-5|{1}|{2}|{3}]"},
        {"field#area#clear", 3, "[D3|Area Three|{2}|{3}]"},
        {"abyssNo#12", 9, "[12|D9|{2}|{3}]"},
        {"high#party#power", 1234567, "[P1234567|{1}|{2}|{3}]"},
        {"high#unit#level", 7, "[D7|{1}|{2}|{3}]"},
    };
    for (const auto& c : cases) {
        // "i" marks an integer condition, the kind whose arguments are filled in. The key is
        // printed to name the failing row.
        EXPECT_EQ(c.sentence, texts.GetWSCondText(kFormat, WSCondView{c.lv, "i", c.rv})) << c.lv;
    }
}

TEST(ConditionTexts, FormatLookupAndNonIntegerConditions) {
    FakeSource source;
    // Arguments go in by number, not by order of appearance: with Gold as {0} and D500 as {1},
    // this text reads "Collect D500 Gold".
    source.texts["QUEST_GOLD"] = "Collect {1} {0}";
    ConditionTexts texts(source);
    EXPECT_EQ("Collect D500 Gold", texts.GetWSCondText({"QUEST_GOLD", WSCondView{"crn#GOLD", "i", 500}}));
    // A condition that is not an integer one leaves the looked-up text untouched.
    EXPECT_EQ("Collect {1} {0}", texts.GetWSCondText("QUEST_GOLD", WSCondView{"crn#GOLD", "b", 500}));
    EXPECT_EQ("Collect {1} {0}", texts.GetWSCondText("QUEST_GOLD", std::nullopt));
}

TEST(ConditionTexts, AssessmentAndSenderTexts) {
    FakeSource source;
    ConditionTexts texts(source);
    AsmtTextView asmt;
    asmt.mission = {"{0} gold", WSCondView{"crn#GOLD", "i", 1}};
    asmt.featFirstMission = {"first {0}", WSCondView{"unitlv#9", "i", 1}};
    asmt.featDescTextID = "ASFE_a9";
    EXPECT_EQ("Gold gold", texts.GetAsmtDescText(asmt));
    // The flags add up from here: the feat flag alone picks the feat's description, and both flags
    // together pick the first mission's text instead.
    asmt.isFeatAchi = true;
    EXPECT_EQ("Feat a9", texts.GetAsmtDescText(asmt));
    asmt.isFeatSingleMission = true;
    EXPECT_EQ("first 9", texts.GetAsmtDescText(asmt));

    EXPECT_EQ("Game Master", texts.GetMessageFromTypeText("GM"));
    EXPECT_EQ("System", texts.GetMessageFromTypeText("SYSTEM"));
}

// The game's own converters behind the number and the enumeration names.
struct GameConverters final : CondTextSourceBase {
    std::string Text(const std::string& id) const override { return id; }
    bool HasText(const std::string&) const override { return false; }
    std::optional<std::string> RegionName(const std::string&) const override { return std::nullopt; }
    std::optional<UnitNames> Unit(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> RelicNameTextID(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> FieldAreaName(int32_t) const override { return std::nullopt; }
    std::optional<ZonePlace> FieldZone(int32_t) const override { return std::nullopt; }
    std::optional<std::string> MessageFromTypeText(const std::string&) const override { return std::nullopt; }
};

TEST(ConditionTexts, GameConvertersNameTheKeyParts) {
    GameConverters source;
    ConditionTexts texts(source);
    const auto say = [&](const char* lv, int64_t rv) { return texts.GetWSCondText(kFormat, WSCondView{lv, "i", rv}); };
    EXPECT_EQ("[GRADE_RAREPLUS|9|{2}|{3}]", say("grade#RarePlus", 9));
    EXPECT_EQ("[GRADE_NULL_VAL|9|{2}|{3}]", say("grade#rareplus", 9));  // names are case-sensitive
    EXPECT_EQ("[FAMN_DRAGON|GRADE_EPIC|PROPENSITY_TYPE_A_NAME|6]", say("famgrfac#DRAGON@Epic@TYPE_A", 6));
    EXPECT_EQ("[UNIT_SPECIALTY_NONE|1|{2}|{3}]", say("specialty#Bogus", 1));
    EXPECT_EQ("[PROPENSITY_CLASSIC_NAME|1|{2}|{3}]", say("faction#Bogus", 1));
    // Party power and any other key use the formatter's own types.
    EXPECT_EQ(source.FormatNumber(1234567, true), texts.GetWSCondText("{0}", WSCondView{"high#party#power", "i", 1234567}));
    EXPECT_EQ(source.FormatNumber(1234567, false), texts.GetWSCondText("{0}", WSCondView{"high#unit#level", "i", 1234567}));
}

TEST(CompositeFormat, PlaceholdersAndBraces) {
    const std::vector<std::string> args{"a", "{1}", "%s"};
    EXPECT_EQ("a {1} %s", FormatComposite("{0} {1} {2}", args));  // arguments are never formats
    EXPECT_EQ("{0} a", FormatComposite("{{0}} {0}", args));
    EXPECT_EQ("a|a", FormatComposite("{0:N0}|{0,x}", args));  // an alignment that reads as none pads nothing
    EXPECT_EQ("[%s]", FormatComposite("[{2,1}]", args));      // a text at least as wide stays as it is
    // None of these names an argument: 3 is past the last index, 2, and neither x nor a blank is a
    // number, so the text stays as written.
    EXPECT_EQ("{3} {x} { }", FormatComposite("{3} {x} { }", args));
    EXPECT_EQ("open { end", FormatComposite("open { end", args));
}

TEST(CompositeFormat, AlignmentPadsTheArgument) {
    // In UTF-8 the second argument takes two bytes but is one UTF-16 unit; the third takes four
    // bytes and is two units. At width 3 they therefore get two spaces and one space.
    const std::vector<std::string> args{"a", "\xC3\xA9", "\xF0\x9F\x98\x80"};
    const std::pair<const char*, const char*> cases[] = {
        {"[{0,5}]", "[    a]"},
        {"[{0,-5}]", "[a    ]"},
        {"[{0 , -3 :N0}]", "[a  ]"},
        {"[{0:N0}|{0,3}]", "[a|  a]"},
        {"[{1,3}]", "[  \xC3\xA9]"},          // widths count UTF-16 units, not bytes
        {"[{2,3}]", "[ \xF0\x9F\x98\x80]"},  // a character beyond the basic plane counts two
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(expected, FormatComposite(format, args)) << format;
}

}  // namespace
