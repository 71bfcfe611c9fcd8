/*
 * Tests the game-data holder and the bundle loader that fills it. Small local record types are
 * registered beside the table model's own, and helpers turn JSON row texts into a bundle, build a
 * holder and run its set-up. The first half checks look-ups, caches, passive effects and text
 * resolution on such holders. The second half sends packed bytes through the whole load, comparing
 * rows or error texts for odd layouts, broken input and several thread counts. The last test fills
 * the table index with hundreds of types.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "game/base/gamedata/Bundle.h"
#include "game/base/encoding/Zlib.h"
#include "game/base/json/RecordFields.h"

namespace GameData::JsonObject {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Stand-ins for the record types the holder's caches read.
class Asmt : public BaseWithStringID {
public:
    std::string type;
    std::string achiGroup;
    ZR_RECORD(Asmt, type, achiGroup)
    GameEnums::AsmtType Type() const {
        // Text that names no member becomes NULL_VAL instead of failing the load.
        return ZR::TryParseEnum<GameEnums::AsmtType>(type).value_or(GameEnums::AsmtType::NULL_VAL);
    }
};
ZR_JSON_DEFINE(Asmt)

class TestUnlock : public UnlockBase {
public:
    // Identifies a row when the test lists the unlocks. The fixed answers below are enough because
    // the tests read just this name.
    std::string name;
    bool IsStateLocked(const IUnlockState&) const override { return false; }
    std::string GetLockAlertMessage() const override { return {}; }
};
// Defines one record type per unlock table. Each derives from TestUnlock, so a pointer from
// GetUnlocks can be cast back to it to read the name.
#define ZR_TEST_UNLOCK(Name)                              \
    class Name : public TestUnlock {                      \
    public:                                               \
        ZR_RECORD_WITH_BASE(Name, UnlockBase, name)       \
    };                                                    \
    ZR_JSON_DEFINE(Name)
// The holder's set-up collects unlocks from all five of these tables, so each needs a registered
// type even where a test gives it no rows.
ZR_TEST_UNLOCK(StageUnlock)
ZR_TEST_UNLOCK(UnitGradeUnlock)
ZR_TEST_UNLOCK(EmbRegTotalLvUnlock)
ZR_TEST_UNLOCK(EmbReg1stLvUnlock)
ZR_TEST_UNLOCK(VipLevel)

class PERoot : public BaseGen<PERoot> {
public:
    using PassiveEffectRoot = PERoot;
    // Serves as the id for GetPE and, through GetTestKey, as the text that marks a test row:
    // "testA" is dropped outside test mode.
    std::string effectID;
    ZR_RECORD(PERoot, effectID)
    std::string_view GetTestKey() const override { return effectID; }
};
ZR_JSON_DEFINE(PERoot)
class PE_A : public PERoot {
public:
    ZR_RECORD_WITH_BASE(PE_A, PERoot)
};
ZR_JSON_DEFINE(PE_A)
class PE_B : public PERoot {
public:
    // A field of this kind alone: reading it through GetPE<PE_B> shows that the index hands out
    // the derived row.
    std::int32_t level = 0;
    ZR_RECORD_WITH_BASE(PE_B, PERoot, level)
};
ZR_JSON_DEFINE(PE_B)

// Counts how many ValuPerNumber rows it saw when customised (the sub-lists are built by then).
class Probe : public BaseWithStringID {
public:
    // Filled by Customize, not by the table: the record macro below does not list it.
    std::size_t seen = 0;
    ZR_RECORD(Probe)
    void Customize(IGameData& gameData) override {
        // The row's own id is the sub-list key, so the row "up" counts the ValuPerNumber rows
        // whose tableID is "up". Customising before the sub-lists exist would give a different
        // count.
        seen = gameData.GetList<ValuPerNumber>(TableKey(id)).size();
    }
};
ZR_JSON_DEFINE(Probe)

const RecordRegistry& Registry() {
    // Made on the first call and kept until the program ends, so a LoadOptions can hold its
    // address throughout a load.
    static const RecordRegistry registry = [] {
        RecordRegistry r;
        // Brings in the shared types such as Constant, ConstValu and ValuPerNumber; the calls
        // after it add the local ones.
        RegisterTableModelRecords(r);
        r.Register<Asmt>();
        r.Register<StageUnlock>();
        r.Register<UnitGradeUnlock>();
        r.Register<EmbRegTotalLvUnlock>();
        r.Register<EmbReg1stLvUnlock>();
        r.Register<VipLevel>();
        r.Register<PE_A>();
        r.Register<PE_B>();
        r.Register<Probe>();
        return r;
    }();
    return registry;
}

// The rows text is pasted in unchanged, so it must be a JSON array already: "[]" gives
// {"table":"t","rows":[]}.
FileObj File(std::string name, const std::string& rows) {
    return {std::move(name), R"({"table":"t","rows":)" + rows + "}"};
}

// Every table the set-up needs, empty, then the given files.
FileBundle Bundle(std::vector<FileObj> extra) {
    FileBundle bundle;
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                             "VipLevel", "ValuPerNumber"}) {
        bundle.files.push_back(File(name, "[]"));
    }
    // The extra files come after the empty ones. An extra file with one of those seven names
    // therefore replaces the empty table, which is how a test gives Asmt or VipLevel rows.
    for (auto& file : extra) bundle.files.push_back(std::move(file));
    return bundle;
}

TextData Texts(std::vector<std::pair<std::string, std::string>> pairs) {
    TextData texts;
    for (auto& [k, v] : pairs) {
        auto& text = texts.Text.emplace_back();
        text.key = k;
        text.value = v;
    }
    return texts;
}

// Builds a holder ready for use from the extra files. An exception from building or set-up passes
// through to the test, which the duplicate-id check relies on.
std::unique_ptr<GameDataSO> Build(std::vector<FileObj> extra, bool testMode = false, TextData texts = {}) {
    LoadOptions options;
    options.registry = &Registry();
    options.isServerModeTest = testMode;
    auto gameData = BuildGameData(Bundle(std::move(extra)), std::move(texts), options);
    // This has to run before the customising step, because records such as Probe read the
    // sub-lists it builds.
    gameData->SetupTableCache();
    gameData->CustomizeTable();
    return gameData;
}

TEST(GameDataSO, MissingTableFailsWithFullName) {
    GameDataSO gameData;
    try {
        gameData.GetTable<Constant>();
        // Reached when nothing was thrown, and then fails the test.
        FAIL();
    } catch (const ZRException& e) {
        // The name in the message is the full one, with dots where C++ writes "::".
        EXPECT_STREQ(e.what(), "DataTable for GameData.JsonObject.Constant not found.");
    }
    // Without the table, even a look-up by key throws; null is kept for a key that an existing
    // table does not hold.
    EXPECT_THROW(gameData.Get<Constant>("k"), ZRException);
    EXPECT_THROW(gameData.GetList<Constant>(), ZRException);
    // The set-up needs its tables too.
    EXPECT_THAT([&] { gameData.SetupTableCache(); },
                testing::ThrowsMessage<ZRException>(HasSubstr("DataTable for GameData.JsonObject.Asmt not found.")));
}

TEST(GameDataSO, SecondFileOfATypeReplacesTheFirstInPlace) {
    // Formula stands between the two Constant files to tell a replacement in place from a removal
    // followed by an append.
    auto gameData = Build({File("Constant", R"([{"key":"a","value":"1"}])"), File("Formula", "[]"),
                           File("Constant", R"([{"key":"b","value":"2"}])")});
    EXPECT_EQ(gameData->Get<Constant>("a"), nullptr);
    EXPECT_EQ(gameData->Get<Constant>("b")->value, "2");
    std::vector<std::string> order;
    for (auto* table : gameData->Tables()) order.emplace_back(table->RecordClassName());
    // The seven empty tables come first, and Constant keeps the place of its first file. Text
    // closes the list although no file names it, since it is made from the separate text data.
    EXPECT_THAT(order, ElementsAre("Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock",
                                   "EmbReg1stLvUnlock", "VipLevel", "ValuPerNumber", "Constant", "Formula", "Text"));
}

// A table file whose "rows" member comes twice keeps the later rows alone, in file order, also
// when the later list is longer than the room the earlier one took; a null "rows" empties it.
TEST(GameDataSO, ALaterRowsMemberReplacesTheRowsBefore) {
    std::string many = "[";
    // A braced list of pairs that start with strings becomes a JSON object, so dump writes one row
    // with a key and a value.
    for (int i = 0; i < 300; ++i) many += (i > 0 ? "," : "") + Json{{"key", "k" + std::to_string(i)}, {"value", std::to_string(i)}}.dump();
    many += "]";
    // These two files are written out by hand because File() makes a single "rows" member.
    auto gameData = Build({{"Constant", R"({"rows":[{"key":"a","value":"1"},{"key":"b","value":"2"}],"rows":)" + many + "}"},
                           {"Formula", R"({"rows":[{"id":"f"}],"rows":null})"}});
    const auto& rows = gameData->GetList<Constant>();
    ASSERT_EQ(rows.size(), 300u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->key, "k" + std::to_string(i));
        EXPECT_EQ(rows[i]->value, std::to_string(i));
        // Pointers are compared, not contents: the key index must lead to the very row in the
        // list, not to one from before the list grew.
        EXPECT_EQ(gameData->Get<Constant>(rows[i]->key), rows[i]);
    }
    EXPECT_EQ(gameData->Get<Constant>("a"), nullptr);
    EXPECT_TRUE(gameData->GetList<Formula>().empty());
}

// Typed look-ups keep the table they found: a table stored later, or stored over it, is the one
// they find from then on.
TEST(GameDataSO, LookUpsFindTheTableStoredLast) {
    GameDataSO gameData;
    // Runs before any table is stored. If this miss were remembered, the look-ups after AddTable
    // would fail as well.
    EXPECT_THROW(gameData.Get<Constant>("a"), ZRException);
    const auto rows = [](std::string key, std::string value) {
        std::deque<Constant> r(1);
        r[0].key = std::move(key);
        r[0].value = std::move(value);
        return r;
    };
    gameData.AddTable<Constant>("Constant", rows("a", "1"));
    ASSERT_NE(gameData.Get<Constant>("a"), nullptr);
    EXPECT_EQ(gameData.Get<Constant>("a")->value, "1");
    // Same record type, new rows: "a" must be gone and "b" found, although the previous look-up
    // had already found the older table.
    gameData.AddTable<Constant>("Constant", rows("b", "2"));
    EXPECT_EQ(gameData.Get<Constant>("a"), nullptr);
    ASSERT_NE(gameData.Get<Constant>("b"), nullptr);
    EXPECT_EQ(gameData.Get<Constant>("b")->value, "2");
    // Both ways of asking must give the same table object, not equal copies.
    EXPECT_EQ(&gameData.GetTable<Constant>(), gameData.FindTable(typeid(Constant)));
}

TEST(GameDataSO, CrossTableCaches) {
    auto gameData = Build({
        File("ValuPerNumber", R"([{"id":"1","tableID":"up","num":3},{"id":"2","tableID":"up","num":5},
                                  {"id":"3","tableID":"down","num":5},{"id":"4","tableID":"down","num":3}])"),
        File("Asmt", R"([{"id":"1","type":"achieve","achiGroup":"G1"},{"id":"2","type":"featachi","achiGroup":"G1"},
                         {"id":"3","type":"single","achiGroup":"G2"},{"id":"4","type":"nbachi","achiGroup":"G3"},
                         {"id":"5","type":"evtachi","achiGroup":"G4"}])"),
        File("StageUnlock", R"([{"name":"s1"},{"name":"s2"}])"),
        File("VipLevel", R"([{"name":"v1"}])"),
        File("Probe", R"([{"id":"up"}])"),
    });
    // The largest num stands last for "up" and first for "down", so taking simply the first or the
    // last row would fail one of the two checks.
    EXPECT_EQ(gameData->GetValuPerNumberMaxNum("up"), 5);
    EXPECT_EQ(gameData->GetValuPerNumberMaxNum("down"), 5);
    // An unknown id gives 0 and does not throw.
    EXPECT_EQ(gameData->GetValuPerNumberMaxNum("none"), 0);

    const auto& groups = gameData->GetAsmtHelper().AchieveGroups;
    // Five rows give two groups. G1 appears once although two rows name it, with the type of its
    // first row, while the "single" and "evtachi" rows make no group.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].groupID, "G1");
    EXPECT_EQ(groups[0].type, GameEnums::AsmtType::achieve);
    EXPECT_EQ(groups[1].groupID, "G3");
    EXPECT_EQ(groups[1].type, GameEnums::AsmtType::nbachi);

    std::vector<std::string> unlocks;
    // The cast holds because each unlock type registered here derives from TestUnlock.
    for (const UnlockBase* u : gameData->GetUnlocks()) unlocks.push_back(static_cast<const TestUnlock*>(u)->name);
    // The order is by table, then by row within the table.
    EXPECT_THAT(unlocks, ElementsAre("s1", "s2", "v1"));

    EXPECT_EQ(gameData->Get<Probe>("up")->seen, 2u);  // customised after the sub-lists were built
}

TEST(GameDataSO, PassiveEffectIndexAcrossKinds) {
    auto gameData = Build({File("PE_A", R"([{"effectID":"a1"},{"effectID":"testA"}])"),
                           File("PE_B", R"([{"effectID":"b1","level":4}])")});
    // Asking for the root type accepts a row of any kind; asking for one kind filters by it.
    EXPECT_NE(gameData->GetPE<PERoot>("a1"), nullptr);
    EXPECT_EQ(gameData->GetPE<PE_B>("b1")->level, 4);
    // The id exists, but its row is a PE_A, so the answer is null rather than a pointer of the
    // wrong type.
    EXPECT_EQ(gameData->GetPE<PE_B>("a1"), nullptr);  // another kind
    EXPECT_EQ(gameData->GetPE<PERoot>("testA"), nullptr);  // test row removed on a live server
    EXPECT_EQ(gameData->GetPE<PERoot>("none"), nullptr);

    // The true turns on test mode, which keeps the row. The temporary holder lives until the end
    // of the expression, long enough for the comparison with null.
    EXPECT_NE(Build({File("PE_A", R"([{"effectID":"testA"}])")}, true)->GetPE<PERoot>("testA"), nullptr);

    // Ids must be unique across all kinds: each of these tables is fine alone, and the clash
    // appears when the common index is built.
    EXPECT_THAT([] { Build({File("PE_A", R"([{"effectID":"x"}])"), File("PE_B", R"([{"effectID":"x"}])")}); },
                testing::ThrowsMessage<ZRException>(HasSubstr("Duplicate passive effect id x")));
}

TEST(GameDataSO, TextResolution) {
    auto gameData = Build({}, false,
                          Texts({{"A", "B"}, {"B", "final"}, {"C1", "C2"}, {"C2", "C3"}, {"C3", "C4"}, {"C4", "end"},
                                 {"X", "Y"}, {"Y", "X"}}));
    // "A" leads to "B" and "B" to "final", which is no key, so resolving stops there. Spaces
    // around the id are trimmed first.
    EXPECT_EQ(gameData->GetTextResolve("A"), "final");
    EXPECT_EQ(gameData->GetTextResolve(" A "), "final");
    // C1 to C2, C2 to C3 and C3 to C4 use up the three steps; a fourth would have given "end".
    EXPECT_EQ(gameData->GetTextResolve("C1"), "C4");  // three steps at most
    // Three blind steps round this pair would end on "Y", so the stop at the start is a rule of
    // its own.
    EXPECT_EQ(gameData->GetTextResolve("X"), "X");    // back at the start
    // An id without a text comes back itself, trimmed.
    EXPECT_EQ(gameData->GetTextResolve(" none "), "none");
    EXPECT_EQ(gameData->GetTextResolve(""), "");
    EXPECT_TRUE(gameData->HasText("A"));
    // GetText makes a single look-up and does not follow the value as another key.
    EXPECT_EQ(gameData->GetText("A"), "B");
}

// ---- the bundle files ----

std::vector<std::uint8_t> Zip(std::string_view text) {
    return Q407::Util::ZlibNetUtil::Compress({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Returns the message of a failed load or "no error", so a test can compare plain strings. Just
// ZRException is caught; an exception of another type would escape and fail the test.
std::string LoadError(const std::vector<std::uint8_t>& cli, const std::vector<std::uint8_t>& txt,
                      bool strict = false, unsigned threads = 0) {
    LoadOptions options;
    options.registry = &Registry();
    options.rejectUnknownRecordTypes = strict;
    options.threads = threads;
    try {
        LoadGameDataFiles(cli, txt, options);
    } catch (const ZRException& e) {
        return e.what();
    }
    return "no error";
}

// Game data packed as a zlib bomb is refused once it inflates past the game data's own cap,
// before the rest of it is inflated.
TEST(Bundle, AZlibBombIsRefusedAtTheGameDataCap) {
    // One byte over the cap is the smallest size that must be refused.
    const std::vector<std::uint8_t> zeros(kMaxInflatedGameDataBytes + 1, ' ');
    const auto bomb = Q407::Util::ZlibNetUtil::Compress(zeros, 9);
    const auto txt = Zip(WriteTextData(Texts({{"T", "text"}})));
    const std::string cap = std::to_string(kMaxInflatedGameDataBytes);
    // The prefix tells which of the two inputs failed. The next check pairs a good bundle with the
    // oversized data as the texts.
    EXPECT_EQ(LoadError(bomb, txt), "Game-data bundle: zlib: the inflated data is larger than " + cap + " bytes");
    const auto cli = Zip(WriteFileBundle(Bundle({File("Constant", R"([{"key":"k","value":"3"}])")})));
    EXPECT_EQ(LoadError(cli, bomb), "Text data: zlib: the inflated data is larger than " + cap + " bytes");
}

TEST(Bundle, RoundTripsThroughTheZlibFiles) {
    // No record type is registered under "Unknown". Without strict mode such a file is skipped and
    // the rest still loads.
    FileBundle bundle = Bundle({File("Constant", R"([{"key":"k","value":"3"}])"), File("Unknown", "[]")});
    const auto cli = Zip(WriteFileBundle(bundle));
    const auto txt = Zip(WriteTextData(Texts({{"T", "text"}})));
    LoadOptions options;
    options.registry = &Registry();
    auto gameData = LoadGameDataFiles(cli, txt, options);
    EXPECT_EQ(gameData->Get<Constant>("k")->IntValue(), 3);
    EXPECT_EQ(gameData->GetText("T"), "text");
    EXPECT_EQ(gameData->FindTableByName("Unknown"), nullptr);  // skipped
}

// The Constant rows of a loaded bundle, key -> value.
std::map<std::string, std::string> ConstantsOf(const GameDataSO& gameData) {
    std::map<std::string, std::string> out;
    // This check comes first because GetList throws when the table is absent; a bundle without
    // constants gives an empty map instead.
    if (!gameData.FindTableByName("Constant")) return out;
    for (const Constant* row : gameData.GetList<Constant>()) out[row->key] = row->value;
    return out;
}

// Sends hand-written bundle text through the whole path of packing, inflating and reading, with an
// empty list of texts beside it.
std::map<std::string, std::string> LoadedConstants(const std::string& bundleText) {
    LoadOptions options;
    options.registry = &Registry();
    return ConstantsOf(*LoadGameDataFiles(Zip(bundleText), Zip(R"({"Text":[]})"), options));
}

// Whether the bundle written from `bundle` reads in place into the same names and table
// texts: "same", "refused", or where the first one differs.
std::string InPlaceOutcome(const FileBundle& bundle) {
    // The written text is kept apart from the buffer, since the reader works inside the buffer it
    // is given.
    const std::string text = WriteFileBundle(bundle);
    std::string buffer = text;
    // The reader needs this many extra bytes behind the text. They are not part of it, so the call
    // below passes text.size(), not the size of the buffer.
    buffer.append(ZR::JsonLayer::Document::kPadding, '\0');
    std::vector<FileBundleView::File> files;
    // A refusal is reported under its own word because a load would hide it by turning to the full
    // reader.
    if (!ReadFileBundleInPlace(buffer.data(), text.size(), files)) return "refused";
    if (files.size() != bundle.files.size()) return std::to_string(files.size()) + " files";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string_view want = bundle.files[i].jsonstr;
        if (files[i].name != bundle.files[i].name) return "file " + std::to_string(i) + ": its name";
        if (files[i].jsonstr == want) continue;
        // With both ends given, the comparison stops at the shorter text, so a text cut short
        // reports the offset where it ends.
        const auto at = std::mismatch(want.begin(), want.end(), files[i].jsonstr.begin(), files[i].jsonstr.end());
        return "file " + std::to_string(i) + ": byte " + std::to_string(at.first - want.begin());
    }
    return "same";
}

TEST(Bundle, EscapesInTheTableTextsReadAsWritten) {
    // Every escape the writer makes, at every offset of a long text, with runs of escapes long
    // and short: the table text is JSON inside a JSON string, so quotes come escaped twice.
    std::string rows = "[";
    std::map<std::string, std::string> expected;
    for (int i = 0; i < 140; ++i) {
        // Each row has one more "x" in front, which moves the escapes after it along by one byte
        // from row to row.
        std::string value(static_cast<std::size_t>(i), 'x');
        // The space after \x01 is needed: c, a and f are hex digits and would otherwise be read as
        // part of the escape.
        value += "\"\\/\b\f\n\r\t\x01 caf\xc3\xa9 \xf0\x9f\x98\x80";
        // Adds zero to six quotes, so runs of escapes of different lengths end the value.
        value += std::string(static_cast<std::size_t>(i % 7), '"');
        const std::string key = "k" + std::to_string(i);
        expected[key] = value;
        if (i > 0) rows += ',';
        rows += Json{{"key", key}, {"value", value}}.dump();
    }
    rows += "]";
    FileBundle bundle;
    bundle.files.push_back(File("Constant", rows));
    EXPECT_EQ(LoadedConstants(WriteFileBundle(bundle)), expected);
    // Equal constants alone would not prove the in-place reading, because the load can fall back
    // to the full reader; this checks it directly.
    EXPECT_EQ(InPlaceOutcome(bundle), "same");

    // Escapes the writer never makes: \u forms (a pair for a character above the BMP), "\/".
    const std::string byHand =
        R"({"files":[{"name":"Constant","jsonstr":"{\"rows\":[{\"key\":\"\u006b\",\"value\":\"\u00e9\ud83d\ude00\/\\\"\"}]}"}]})";
    EXPECT_EQ(LoadedConstants(byHand), (std::map<std::string, std::string>{{"k", "\xc3\xa9\xf0\x9f\x98\x80/\""}}));
}

// A table text of plain bytes and quotes is unescaped many bytes at a time: with values of
// every length its quotes fall at every offset of a block (a backslash in a block's last byte
// escapes the next block's first), and now and then an escape of another kind ends a run of
// such blocks anywhere in one.
TEST(Bundle, RunsOfEscapedQuotesReadAtEveryOffset) {
    std::string rows = "[";
    std::map<std::string, std::string> expected;
    for (int i = 0; i < 300; ++i) {
        std::string value;
        // Lengths run from 0 to 96 and then start again; the letters shift with the row, so text
        // copied from a wrong place would differ.
        for (int j = 0; j < i % 97; ++j) value += static_cast<char>('a' + (i + j) % 26);
        // Every eleventh row gets an escape of another kind in its middle: row 5 a backslash at
        // position 2 of its 5 letters, row 16 a newline at position 8 of 16.
        if (i % 11 == 5) value.insert(value.size() / 2, i % 2 == 0 ? "\n" : "\\");
        const std::string key = "k" + std::to_string(i);
        expected[key] = value;
        if (i > 0) rows += ',';
        rows += Json{{"key", key}, {"value", value}}.dump();
    }
    rows += "]";
    FileBundle bundle;
    bundle.files.push_back(File("Constant", rows));
    EXPECT_EQ(LoadedConstants(WriteFileBundle(bundle)), expected);
    // The load's own reading takes it in place (any fault there would fall back to the full
    // reader, which hides it from the load).
    EXPECT_EQ(InPlaceOutcome(bundle), "same");
}

TEST(Bundle, BundlesOfAnyLayoutLoadAlike) {
    // Already escaped as the inside of a JSON string, so that the cases can paste it between
    // quotes.
    const std::string table = R"({\"rows\":[{\"key\":\"a\",\"value\":\"1\"}]})";
    const std::map<std::string, std::string> one{{"a", "1"}};
    struct Case {
        const char* what;
        std::string text;
        std::map<std::string, std::string> constants;
    };
    // The last three cases expect no constants: a null name matches no record type and is skipped,
    // and a null list counts as an empty one.
    const Case cases[] = {
        {"spaces everywhere", " \n{ \"files\" : [ { \"name\" : \"Constant\" , \"jsonstr\" : \"" + table + "\" } ] }\t", one},
        {"members swapped", R"({"files":[{"jsonstr":")" + table + R"(","name":"Constant"}]})", one},
        {"a member of its own", R"({"version":2,"files":[{"name":"Constant","jsonstr":")" + table + R"(","hash":[1]}]})",
         one},
        {"a name written with escapes", R"({"files":[{"name":"Cons\u0074ant","jsonstr":")" + table + R"("}]})", one},
        {"a null name", R"({"files":[{"name":null,"jsonstr":")" + table + R"("}]})", {}},
        {"a null list", R"({"files":null})", {}},
        {"no files", R"({"files":[]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadedConstants(c.text), c.constants);
        // The full reader agrees.
        LoadOptions options;
        options.registry = &Registry();
        // Goes from the text to the holder without zlib or the in-place reading, so a difference
        // between the two readers would show here.
        EXPECT_EQ(ConstantsOf(*BuildGameData(ParseFileBundle(c.text), {}, options)), c.constants);
    }
}

TEST(Bundle, BadInputEndsInAnErrorNamingTheTable) {
    const auto txt = Zip(R"({"Text":[]})");
    // Takes the table text unchecked, so a case can pack broken JSON inside a well-formed bundle.
    auto bundleWith = [](const std::string& name, const std::string& jsonstr) {
        FileBundle bundle;
        bundle.files.push_back({name, jsonstr});
        return Zip(WriteFileBundle(bundle));
    };
    const auto good = bundleWith("Constant", R"({"rows":[]})");
    auto truncated = good;
    // Half of a good stream still begins with a correct header, so the fault is met later, while
    // inflating.
    truncated.resize(truncated.size() / 2);

    struct Case {
        std::string what;
        std::vector<std::uint8_t> cli;
        std::vector<std::uint8_t> txt;
        std::string message;
        bool strict = false;
    };
    // Each message leads from the outside in: the input or table, then the row, then the field
    // path, as in "row 0: field valuObj.CRN.amount". Cases that leave out the last member are not
    // strict.
    const Case cases[] = {
        {"not zlib", {'{', '}'}, txt, "Game-data bundle: zlib: incorrect header check"},
        {"truncated", truncated, txt, "Game-data bundle: zlib: the stream is truncated"},
        {"empty", {}, txt, "Game-data bundle: zlib: the stream is truncated"},
        {"not JSON", Zip("{files"), txt, "Game-data bundle: not valid JSON"},
        {"a string that never ends", Zip(R"({"files":[{"name":"Constant","jsonstr":"{\"rows)"), txt,
         "Game-data bundle: not valid JSON"},
        {"a bad escape", Zip(R"({"files":[{"name":"Constant","jsonstr":"\x"}]})"), txt,
         "Game-data bundle: not valid JSON"},
        {"a lone low surrogate", Zip(R"({"files":[{"name":"Constant","jsonstr":"\udc00"}]})"), txt,
         "Game-data bundle: not valid JSON"},
        {"a control byte in a string", Zip("{\"files\":[{\"name\":\"Con\nstant\"}]}"), txt,
         "Game-data bundle: not valid JSON"},
        {"bytes after the bundle", Zip(R"({"files":[]} x)"), txt, "Game-data bundle: not valid JSON"},
        {"not an object", Zip("[]"), txt, "Game-data bundle: the bundle is not a JSON object"},
        {"files not an array", Zip(R"({"files":{}})"), txt, "Game-data bundle: files: expected an array, got an object"},
        {"name not a string", Zip(R"({"files":[{"name":3}]})"), txt,
         "Game-data bundle: files[0].name: expected a string, got a number"},
        {"bad jsonstr", bundleWith("Constant", "{rows"), txt, "Table Constant: the table file is not valid JSON"},
        {"wrong field type", bundleWith("Constant", R"({"rows":[{"key":1}]})"), txt,
         "Table Constant: row 0: field key: expected a string, got number"},
        {"nested wrong type", bundleWith("ConstValu", R"({"rows":[{"key":"k","valuObj":{"CRN":{"amount":"x"}}}]})"),
         txt, "Table ConstValu: row 0: field valuObj.CRN.amount: expected a number, got string"},
        {"rows not an array", bundleWith("Constant", R"({"rows":{}})"), txt,
         "Table Constant: field rows: expected an array, got object"},
        {"unknown type when strict", bundleWith("Nope", "{}"), txt, "Table Nope: no record type of that name", true},
        {"texts not zlib", good, {1, 2, 3}, "Text data: zlib: incorrect header check"},
        {"texts not JSON", good, Zip("nope"), "Text data: not valid JSON"},
        {"text wrong type", good, Zip(R"({"Text":[{"key":[]}]})"), "Table Text: row 0: field key: expected a string, got array"},
    };
    for (const Case& c : cases) {
        // Both the sequential and the parallel reading must give the same message.
        for (unsigned threads : {1u, 4u}) {
            EXPECT_THAT(LoadError(c.cli, c.txt, c.strict, threads), HasSubstr(c.message))
                << c.what << " on " << threads << " threads";
        }
    }
}

TEST(Bundle, TheFirstFaultInFileOrderIsReportedOnAnyNumberOfThreads) {
    // Tables are read side by side; whichever finishes first, the load reports what a reading
    // one by one would meet first: the texts, then the files in order.
    const auto bundleOf = [](std::vector<FileObj> files) {
        // Leaves out the empty tables that Bundle() adds; each of these loads ends in an error, so
        // the set-up that needs them does not matter.
        FileBundle bundle;
        bundle.files = std::move(files);
        return Zip(WriteFileBundle(bundle));
    };
    const auto goodTexts = Zip(R"({"Text":[]})");
    const auto badTexts = Zip(R"({"Text":[{"key":1}]})");
    std::string many = "[";
    // Three thousand rows take far longer to read than the one-row tables, so on several threads a
    // later faulty table can well finish before this one.
    for (int i = 0; i < 3000; ++i) many += std::string(i ? "," : "") + R"({"key":"k)" + std::to_string(i) + R"(","value":"v"})";
    many += "]";
    const FileObj bigGood = File("Constant", many);
    const FileObj badKey = File("Constant", R"([{"key":1}])");
    const FileObj badValu = File("ConstValu", R"([{"key":"k","valuObj":{"CRN":{"amount":"x"}}}])");
    const FileObj notJson = {"Constant", "{rows"};
    const FileObj unknown = File("Nope", "[]");
    struct Case {
        const char* what;
        std::vector<FileObj> files;
        // Points at one of the two text blobs above, which outlive the cases.
        const std::vector<std::uint8_t>* texts;
        bool strict;
        std::string message;
    };
    const Case cases[] = {
        {"a fault after a large table", {bigGood, bigGood, badValu, badKey}, &goodTexts, false,
         "Table ConstValu: row 0: field valuObj.CRN.amount"},
        {"two faults, the later one quick to find", {bigGood, badKey, notJson}, &goodTexts, false,
         "Table Constant: row 0: field key"},
        {"a table that is no JSON first", {notJson, badValu}, &goodTexts, false,
         "Table Constant: the table file is not valid JSON"},
        {"an unknown type before a fault, strict", {bigGood, unknown, badKey}, &goodTexts, true,
         "Table Nope: no record type of that name"},
        {"an unknown type before a fault, skipped", {unknown, badKey}, &goodTexts, false,
         "Table Constant: row 0: field key"},
        {"the texts before every table", {badKey, bigGood}, &badTexts, false, "Table Text: row 0: field key"},
    };
    for (const Case& c : cases) {
        // One thread gives the plain file order; two and four must report the same fault however
        // the work is split.
        for (unsigned threads : {1u, 2u, 4u}) {
            EXPECT_THAT(LoadError(bundleOf(c.files), *c.texts, c.strict, threads), HasSubstr(c.message))
                << c.what << " on " << threads << " threads";
        }
    }
}

TEST(Bundle, AValuableKeptPastItsHolderStaysValid) {
    // A table's valuables are made together and freed with the last pointer to any of them.
    FileBundle bundle = Bundle({File("ConstValu", R"([{"key":"a","valuObj":{"category":"CRN","CRN":{"type":"gold","amount":5}}},)"
                                                  R"({"key":"b","valuObj":{"category":"ITM","ITM":{"itemID":"x","count":2}}}])")});
    LoadOptions options;
    options.registry = &Registry();
    auto gameData = LoadGameDataFiles(Zip(WriteFileBundle(bundle)), Zip(R"({"Text":[]})"), options);
    // Copies of the pointers share ownership of the valuables, so both stay usable after the
    // holder is gone.
    ZR::Types::Valu::ValuPtr kept = gameData->Get<ConstValu>("b")->valuObj;
    ZR::Types::Valu::ValuPtr other = gameData->Get<ConstValu>("a")->valuObj;
    ASSERT_NE(kept, nullptr);
    gameData.reset();
    EXPECT_EQ(kept->ToString(), "ITM/x/2");
    // Drops the other pointer into the same storage. The storage must survive this, because kept
    // still refers to it.
    other.reset();
    kept->SetCount(7);  // still the caller's to change
    EXPECT_EQ(kept->ToString(), "ITM/x/7");
}

TEST(Bundle, TextsReadWithTheGameDataAreFoundAndOutliveTheirHolderInCopies) {
    // Texts longer than a short string: a copy left pointing into the freed table is a use
    // after free.
    const std::string longValue = "a text much longer than any short string";
    // The three rows cover a short value, a long key with a long value, and an empty value.
    const auto txt = Zip(WriteTextData(Texts({{"SHORT", "v"}, {"A_LONG_TEXT_KEY_OF_MANY_BYTES", longValue}, {"EMPTY", ""}})));
    const auto cli = Zip(WriteFileBundle(Bundle({})));
    for (unsigned threads : {1u, 2u}) {
        LoadOptions options;
        options.registry = &Registry();
        options.threads = threads;
        auto gameData = LoadGameDataFiles(cli, txt, options);
        EXPECT_EQ(gameData->GetText("A_LONG_TEXT_KEY_OF_MANY_BYTES"), longValue);
        EXPECT_EQ(gameData->GetText("SHORT"), "v");
        // A text with an empty value still counts as present.
        EXPECT_TRUE(gameData->HasText("EMPTY"));
        EXPECT_FALSE(gameData->HasText("NONE"));
        const Text* row = gameData->GetTable<Text>().Get("A_LONG_TEXT_KEY_OF_MANY_BYTES");
        ASSERT_NE(row, nullptr);
        // Copy construction here and copy assignment in the loop below are separate operations,
        // and both must leave the copy with characters of its own.
        Text copy = *row;
        std::vector<Text> copies(gameData->GetTable<Text>().GetRows().size());
        for (std::size_t i = 0; i < copies.size(); ++i) copies[i] = *gameData->GetTable<Text>().GetRows()[i];
        // From here on row is dangling, so just the copies are read.
        gameData.reset();
        EXPECT_EQ(copy.key, "A_LONG_TEXT_KEY_OF_MANY_BYTES");
        EXPECT_EQ(copy.value, longValue);
        ASSERT_EQ(copies.size(), 3u);
        // Index 1 is the long text, since rows keep the order in which they were written.
        EXPECT_EQ(copies[1].value, longValue);
        EXPECT_EQ(copies[2].value, "");
    }
    // The text file read on its own owns its strings.
    const TextData texts = ParseTextData(WriteTextData(Texts({{"K", longValue}})));
    // The string that WriteTextData returned was a temporary and is already destroyed, so a value
    // pointing into it would show up here.
    ASSERT_EQ(texts.Text.size(), 1u);
    EXPECT_EQ(texts.Text[0].value, longValue);
}

// Text rows of every shape read with the game data as the record reader reads them from any
// document (here nlohmann's): the same key and value, or the same error.
TEST(Bundle, TextRowsOfAnyShapeReadAsTheRecordReaderReadsThem) {
    // The shapes include swapped, repeated, absent and null members, wrong types and unknown extra
    // members.
    const char* rows[] = {
        R"({"key":"K","value":"V"})",
        R"({"value":"V","key":"K"})",
        R"({"key":"K","key":"K2","value":"V"})",
        R"({"key":"K","value":"a value longer than a short string's buffer","other":3})",
        R"({"key":"K","value":null})",
        R"({"key":"","value":""})",
        R"({"key":"K\"q\u00e9"})",
        R"({"value":"only"})",
        R"({})",
        R"({"key":"K","value":7})",
        R"({"key":"K","value":{"a":1}})",
        R"({"extra":[1,2],"key":"K"})",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        std::string expected;
        Text read;
        try {
            // Reads the same row from another document type under the table policy, which sets the
            // result the load must match.
            Text::ZrReadJson(read, Json::parse(row), kTablePolicy);
            expected = read.key.str() + "=" + read.value.str();
        } catch (const FieldError& e) {
            // The reader's error knows just the field, so the table and row that the load puts in
            // front are added here.
            expected = "Table Text: row 0: field " + e.Path() + ": " + e.Message();
        }
        std::string got;
        try {
            LoadOptions options;
            options.registry = &Registry();
            auto gameData = LoadGameDataFiles(Zip(R"({"files":[]})"), Zip(std::string(R"({"Text":[)") + row + "]}"), options);
            const auto& texts = gameData->GetTable<Text>().GetRows();
            ASSERT_EQ(texts.size(), 1u);
            // Both sides are written as "key=value" on success and as the message on failure, so
            // one string comparison covers either outcome.
            got = texts[0]->key.str() + "=" + texts[0]->value.str();
        } catch (const ZRException& e) {
            got = e.what();
        }
        EXPECT_EQ(got, expected);
    }
}

// Many record types: the holder finds each table by its type, and by a class name the first
// table of that name. Only the types' identities matter to the index, so the tables are stand-ins
// that report a type and a row count (a typed table for each of hundreds of types costs the
// compiler gigabytes).
template <int N>
class ManyRecord : public Base {};

// Reports the type and row count it was given and answers the other calls with nothing, so just
// the holder's index is put to the test.
class StandInTable : public IDataTableBase {
public:
    StandInTable(const std::type_info& type, std::size_t rows) : type_(type), rows_(rows) {}
    const std::type_info& RecordType() const override { return type_; }
    std::string_view RecordClassName() const override { return "Base"; }
    std::vector<const Base*> GetBaseRows() const override { return {}; }
    std::size_t RowCount() const override { return rows_; }
    const Base* GetBaseRow(const TableKey&) const override { return nullptr; }
    void SetupDataTableCache() override {}
    void CustomizeDataTable(IGameData&) override {}
    void ClearTestData(bool) override {}
    bool LoadFromTableSO(ITableSOLoader&, GameDataSO&) override { return false; }
    bool IsPassiveEffectKind() const override { return false; }
    void ForEachPassiveEffect(const PassiveEffectVisitor&) const override {}
    void ForEachUnlock(const UnlockVisitor&) const override {}
    void ForEachAchievement(const AchievementVisitor&) const override {}

private:
    // A reference is enough because the objects typeid yields last until the program ends.
    const std::type_info& type_;
    std::size_t rows_;
};

template <std::size_t... N>
std::vector<const std::type_info*> ManyTypes(std::index_sequence<N...>) {
    // Expands to one typeid per number; each ManyRecord<N> is a distinct type, so the type_info
    // objects all differ.
    return {&typeid(ManyRecord<static_cast<int>(N)>)...};
}

TEST(GameDataSO, FindsEachOfManyTables) {
    GameDataSO gameData;
    // Stored first, so it takes place 0 and the table of ManyRecord<N> ends up at place N + 1.
    gameData.AddTable<Constant>("Constant", std::deque<Constant>(2));
    const std::vector<const std::type_info*> types =
        ManyTypes(std::make_index_sequence<300>());  // more than the first index holds
    // Row counts cycle through 0, 1 and 2, so a table mixed up with its neighbour also shows a
    // wrong count.
    for (std::size_t i = 0; i < types.size(); ++i) gameData.AddTable(std::make_unique<StandInTable>(*types[i], i % 3));
    for (std::size_t i = 0; i < types.size(); ++i) {
        const IDataTableBase* table = gameData.FindTable(*types[i]);
        ASSERT_NE(table, nullptr) << i;
        EXPECT_EQ(table->RecordType(), *types[i]) << i;
        EXPECT_EQ(table->RowCount(), i % 3) << i;
    }
    EXPECT_EQ(gameData.Tables().size(), types.size() + 1);
    EXPECT_EQ(gameData.FindTableByName("Constant"), gameData.FindTable(typeid(Constant)));
    // Record types without a class name of their own all go by "Base": the first is found.
    EXPECT_EQ(gameData.FindTableByName("Base"), gameData.FindTable(typeid(ManyRecord<0>)));
    // A class name or a type that was not stored gives null; these look-ups do not throw as the
    // typed GetTable does.
    EXPECT_EQ(gameData.FindTableByName("Unit"), nullptr);
    EXPECT_EQ(gameData.FindTable(typeid(Formula)), nullptr);
    // A table stored over one of them keeps its place.
    gameData.AddTable(std::make_unique<StandInTable>(typeid(ManyRecord<5>), 4));
    // The count is unchanged, so the table was replaced, not appended. Place 6 is 5 + 1 because
    // Constant stands in front, and the row count of 4, which the loop could not give, proves it
    // is the later table.
    EXPECT_EQ(gameData.Tables().size(), types.size() + 1);
    EXPECT_EQ(gameData.Tables()[6], gameData.FindTable(typeid(ManyRecord<5>)));
    EXPECT_EQ(gameData.FindTable(typeid(ManyRecord<5>))->RowCount(), 4u);
}

}  // namespace
}  // namespace GameData::JsonObject
