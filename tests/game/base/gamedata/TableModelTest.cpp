/*
 * Checks the keyed table template and the JSON field reader with small record classes declared on
 * the spot. TableOf wraps literal rows as a table file and reads them with ReadTableFile; the
 * tests then look at lookups, sub-lists, the removal of test rows and the parsed fields. Sub-lists
 * come from the record's hook, so a test that reads them calls SetupDataTableCache first. The hook
 * counter is static and shared by every table of that record. Several failures are compared by
 * their full ZRException text, so rewording a message breaks them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/LazyEnum.h"
#include "game/base/json/RecordFields.h"

namespace GameData::JsonObject {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A string-id record with a sub-list hook grouping rows by `group`.
class Row : public BaseGenWithStringID<Row> {
public:
    std::string group;
    std::int32_t n = 7;
    float f = 0.5f;
    ZR_RECORD(Row, group, n, f)

    static inline int hookRuns = 0;
    // Called on one row but fills the lists for the whole table, which is why it walks
    // dt.GetRows() itself and why three rows still give a single run. Groups g, h, g leave two
    // rows under g and one under h. The lists hold plain pointers to the table's rows and do not
    // own them.
    void StaticSetupTableCache(DataTable<Row>& dt) const override {
        ++hookRuns;
        for (const Row* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->group)).push_back(row);
    }
};
ZR_JSON_DEFINE(Row)

class IntKeyed : public Base {
public:
    // The key is built from this integer, so the table is keyed by number, in contrast to the text
    // ids of Row.
    std::int32_t num = 0;
    ZR_RECORD(IntKeyed, num)
    TableKey GetTableKey() const override { return TableKey(num); }
};
ZR_JSON_DEFINE(IntKeyed)

class NoKey : public Base {
public:
    // There is no GetTableKey override here, so rows can be loaded and listed, but a lookup that
    // needs a key throws.
    std::string name;
    ZR_RECORD(NoKey, name)
};
ZR_JSON_DEFINE(NoKey)

template <class T>
std::unique_ptr<DataTable<T>> TableOf(const std::string& rowsJson) {
    // The text is spliced in as it stands, so rowsJson must be a complete JSON array: "[]" gives
    // {"table":"t","rows":[]}.
    auto table = ReadTableFile<T>(nullptr, Json::parse(R"({"table":"t","rows":)" + rowsJson + "}"));
    // Ownership moves from the general table pointer to one of the concrete type. The cast is
    // unchecked and holds only because the same T was used to read the table. Nothing can throw
    // between the release and the new owner.
    return std::unique_ptr<DataTable<T>>(static_cast<DataTable<T>*>(table.release()));
}

// Writes each row as id:group, so one string shows both the key and which of several duplicate
// rows was returned. A row without a group ends in the bare colon, as in "plain:".
std::vector<std::string> Ids(const std::vector<const Row*>& rows) {
    std::vector<std::string> ids;
    for (const Row* row : rows) ids.push_back(row->id + ":" + row->group);
    return ids;
}

TEST(DataTable, DuplicateKeysLaterRowWinsGetAndPredicatesSeeFirstSeenKeys) {
    auto table = TableOf<Row>(R"([{"id":"a","group":"1"},{"id":"a","group":"2"},{"id":"b","group":"3"}])");
    EXPECT_EQ(table->Get("a")->group, "2");
    EXPECT_EQ(table->Get("a")->group, "2");  // the re-walk gives the same answer
    // Key a keeps the place of its first row but shows the content of its last one, so a:2 comes
    // before b:3.
    EXPECT_THAT(Ids(table->GetListMatch([](const Row&) { return true; })), ElementsAre("a:2", "b:3"));
    // The row with group 1 is hidden by the later row with the same key, so the predicate is never
    // offered it.
    EXPECT_EQ(table->GetMatch([](const Row& r) { return r.group == "1"; }), nullptr);
    // The raw row list still holds the hidden duplicate: three rows for two keys.
    EXPECT_EQ(table->GetRows().size(), 3u);
}

TEST(DataTable, KeysCompareByKindAndValue) {
    auto strings = TableOf<Row>(R"([{"id":"5"}])");
    EXPECT_EQ(strings->Get(5), nullptr);
    EXPECT_NE(strings->Get("5"), nullptr);

    auto ints = TableOf<IntKeyed>(R"([{"num":5}])");
    EXPECT_EQ(ints->Get("5"), nullptr);
    EXPECT_NE(ints->Get(5), nullptr);
    // The width of the integer is not part of the key: a 64-bit 5 finds the row keyed from a
    // 32-bit field.
    EXPECT_NE(ints->Get(std::int64_t{5}), nullptr);

    // Both enumerators have the underlying value 5, so only the enum type can tell these keys
    // apart from each other and from the plain integer.
    enum class E1 { A = 5 };
    enum class E2 { B = 5 };
    EXPECT_FALSE(TableKey(E1::A) == TableKey(5));
    EXPECT_FALSE(TableKey(E1::A) == TableKey(E2::B));
    EXPECT_TRUE(TableKey(E1::A) == TableKey(E1::A));
}

TEST(DataTable, EmptyTableAndSubLists) {
    // The counter outlives each test, so it is reset before the exact counts of 0 and 1 are
    // checked.
    Row::hookRuns = 0;
    auto empty = TableOf<Row>("[]");
    empty->SetupDataTableCache();
    // A table without rows has no record to call the hook on, so the count stays at 0.
    EXPECT_EQ(Row::hookRuns, 0);
    EXPECT_EQ(empty->Get("x"), nullptr);
    EXPECT_EQ(empty->GetMatch([](const Row&) { return true; }), nullptr);
    EXPECT_TRUE(empty->GetListMatch([](const Row&) { return true; }).empty());
    EXPECT_TRUE(empty->GetSubList("x").empty());

    auto table = TableOf<Row>(R"([{"id":"a","group":"g"},{"id":"b","group":"h"},{"id":"c","group":"g"}])");
    table->SetupDataTableCache();
    EXPECT_EQ(Row::hookRuns, 1);
    EXPECT_THAT(Ids(table->GetSubList("g")), ElementsAre("a:g", "c:g"));
    // The result is bound by reference and its address compared below: both misses must refer to
    // the same empty list, not to a temporary.
    const auto& missing = table->GetSubList("none");
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(&missing, &table->GetSubList("none"));
    EXPECT_EQ(table->SubListCount(), 2u) << "a missed key stores no list";
}

TEST(DataTable, RecordWithoutKeyFailsOnKeyedLookups) {
    auto table = TableOf<NoKey>(R"([{"name":"x"}])");
    // Loading and listing need no key, so the missing override shows up only at the first keyed
    // lookup.
    EXPECT_EQ(table->GetRows().size(), 1u);
    try {
        table->Get("x");
        FAIL();
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "GetTableKey for GameData.JsonObject.NoKey not defined");
    }
    // GetMatch takes no key from the caller but walks the table by key, as the duplicate test
    // shows, so it throws as well.
    EXPECT_THROW(table->GetMatch([](const NoKey&) { return true; }), ZRException);
}

TEST(DataTable, TestRowsByServerMode) {
    const std::string rows =
        R"([{"id":"TestA"},{"id":"clibot1"},{"id":"CLIBOT2"},{"id":"mytest"},{"id":"plain"},{"id":"tEsT"}])";
    auto live = TableOf<Row>(rows);
    live->ClearTestData(false);
    // With false both kinds go: ids that start with test and ids that start with clibot, in upper
    // or lower case. The word inside mytest does not count, because only the start of the id is
    // compared.
    EXPECT_THAT(Ids(live->GetRows()), ElementsAre("mytest:", "plain:"));
    auto test = TableOf<Row>(rows);
    test->ClearTestData(true);
    // With true only the two clibot rows go, so four of the six remain in their order.
    EXPECT_THAT(Ids(test->GetRows()), ElementsAre("TestA:", "mytest:", "plain:", "tEsT:"));
    // Rows looked up before the clean-up are not found after it.
    auto looked = TableOf<Row>(rows);
    // The lookup has to come before the clean-up: whatever the table remembers from it must not
    // bring the removed row back.
    ASSERT_NE(looked->Get("TestA"), nullptr);
    looked->ClearTestData(false);
    EXPECT_EQ(looked->Get("TestA"), nullptr);
    EXPECT_EQ(looked->Get("plain")->id, "plain");
    EXPECT_EQ(looked->GetMatch([](const Row& r) { return r.id == "clibot1"; }), nullptr);
    EXPECT_TRUE(Base::IsTestPrefixed("Testing"));
    // Three letters are shorter than the prefix, and a partial match is not enough.
    EXPECT_FALSE(Base::IsTestPrefixed("tes"));
}

// ---- JSON reading ----

struct Inner {
    std::int32_t count = 1;
    std::vector<std::string> tags;
    ZR_JSON_FIELDS(Inner, count, tags)
};
ZR_JSON_DEFINE(Inner)

class Wide : public BaseWithStringID {
public:
    // The scalar defaults and the list differ from zero, false and empty, so a field left alone
    // can be told from one that was cleared.
    std::int32_t i = -1;
    std::int64_t l = -1;
    float f = -1;
    double d = -1;
    bool b = true;
    std::string s = "default";
    std::vector<std::int32_t> list{9};
    Inner inner;
    std::vector<Inner> inners;
    ZR_RECORD(Wide, i, l, f, d, b, s, list, inner, inners)
};
ZR_JSON_DEFINE(Wide)

TEST(JsonFields, AbsentKeysKeepDefaultsUnknownKeysIgnoredNumbersFillAnyNumericField) {
    auto table = TableOf<Wide>(R"([
        {"id":"x"},
        {"id":"y","i":3.0,"l":9007199254740993,"f":2,"d":1,"b":false,"s":"t","list":[1,2],
         "inner":{"count":4,"tags":["p"]},"inners":[{},{"count":2}],"unknown":{"deep":[1]}}])");
    const Wide& x = *table->GetRows()[0];
    EXPECT_EQ(x.id, "x");
    EXPECT_EQ(x.i, -1);
    EXPECT_EQ(x.s, "default");
    EXPECT_THAT(x.list, ElementsAre(9));
    EXPECT_EQ(x.inner.count, 1);

    const Wide& y = *table->GetRows()[1];
    // 3.0 is accepted because it is a whole number; the next test shows 1.5 refused for the same
    // field.
    EXPECT_EQ(y.i, 3);
    // This is 2^53 + 1, which a double cannot hold. Reading it by way of a double would give
    // 9007199254740992.
    EXPECT_EQ(y.l, 9007199254740993LL);
    EXPECT_EQ(y.f, 2.0f);
    EXPECT_EQ(y.d, 1.0);
    EXPECT_FALSE(y.b);
    EXPECT_EQ(y.s, "t");
    // The array replaces the default list and is not added to it, so the 9 is gone.
    EXPECT_THAT(y.list, ElementsAre(1, 2));
    EXPECT_EQ(y.inner.count, 4);
    EXPECT_THAT(y.inner.tags, ElementsAre("p"));
    ASSERT_EQ(y.inners.size(), 2u);
    // An empty object in the array still makes an element, with the defaults of Inner.
    EXPECT_EQ(y.inners[0].count, 1);
    EXPECT_EQ(y.inners[1].count, 2);
}

TEST(JsonFields, WrongTypesNameTableRowAndField) {
    struct Case {
        const char* row;
        const char* message;
    };
    // Rows count from 0 and each case is placed after a valid {}, hence row 1. The table is named
    // by its record class, not by the "t" in the file. 2147483648 is one more than a 32-bit
    // integer can hold.
    const Case cases[] = {
        {R"({"i":"5"})", "Table Wide: row 1: field i: expected a number, got string"},
        {R"({"i":1.5})", "Table Wide: row 1: field i: expected an integer, got 1.5"},
        {R"({"i":2147483648})", "Table Wide: row 1: field i: integer 2147483648 out of range"},
        {R"({"b":1})", "Table Wide: row 1: field b: expected a boolean, got number"},
        {R"({"s":5})", "Table Wide: row 1: field s: expected a string, got number"},
        {R"({"list":[1,"x"]})", "Table Wide: row 1: field list[1]: expected a number, got string"},
        {R"({"inners":[{},{"tags":[3]}]})", "Table Wide: row 1: field inners[1].tags[0]: expected a string, got number"},
        {R"({"inner":[]})", "Table Wide: row 1: field inner: expected an object, got array"},
        {R"(7)", "Table Wide: row 1: expected an object, got number"},
    };
    for (const Case& c : cases) {
        try {
            TableOf<Wide>(std::string("[{},") + c.row + "]");
            // ADD_FAILURE lets the loop go on, so one case that fails to throw does not hide the
            // others.
            ADD_FAILURE() << c.row;
        } catch (const ZRException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.row;
        }
    }
}

// The file's own members: its name, null members taken as absent, and the errors that name the
// table without a row.
TEST(ReadTableFile, FileMembersAndTheirErrors) {
    // Rows without an id load and count, since the key matters only for lookups.
    auto named = ReadTableFile<Wide>(nullptr, Json::parse(R"({"table":"Named","rows":[{},{}]})"));
    EXPECT_EQ(static_cast<DataTable<Wide>&>(*named).TableName(), "Named");
    EXPECT_EQ(named->RowCount(), 2u);
    auto nulls = ReadTableFile<Wide>(nullptr, Json::parse(R"({"table":null,"rows":null})"));
    EXPECT_EQ(static_cast<DataTable<Wide>&>(*nulls).TableName(), "");
    EXPECT_EQ(nulls->RowCount(), 0u);

    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {R"([])", "Table Wide: expected a JSON object, got array"},
        {R"({"table":3,"rows":[]})", "Table Wide: field table: expected a string, got number"},
        {R"({"table":"t","rows":{}})", "Table Wide: field rows: expected an array, got object"},
    };
    for (const Case& c : cases) {
        try {
            ReadTableFile<Wide>(nullptr, Json::parse(c.file));
            ADD_FAILURE() << c.file;
        } catch (const ZRException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.file;
        }
    }
}

// A JSON key that is no C++ name, and enumerated values parsed on first read.
class Odd : public Base {
public:
    // A member cannot be called class, a C++ keyword, so the JSON key and the member name differ
    // and the field list is written by hand.
    std::string klass;
    std::string region;
    ZR_RECORD_NAME(Odd)
    ZR_JSON_DECLARE(Odd)
    template <class D>
    static void ZrCollectFields(FieldMap<D>& m) {
        // The inherited fields are collected here explicitly, because this function takes the
        // place of the generated list.
        detail::InheritedFields<Odd>::Collect(m);
        m.template Add<&Odd::klass>("class");
        m.template Add<&Odd::region>("region");
    }
    GameEnums::Region Strict() const { return strict_.Get(region); }
    GameEnums::Region Tolerant() const { return tolerant_.GetOr(region, GameEnums::Region::NONE); }

private:
    // Each reader has its own cell, so a fallback taken by Tolerant cannot stand in for the error
    // that Strict has to raise.
    LazyEnum<GameEnums::Region> strict_, tolerant_;
};
ZR_JSON_DEFINE(Odd)

TEST(JsonFields, HandWrittenFieldsAndLazyEnums) {
    // The second region differs from the enumerator only in case. The row still loads; the text is
    // refused when Strict reads it, while Tolerant gives NONE.
    auto table = TableOf<Odd>(R"([{"class":"c","region":"PORT"},{"region":"port"}])");
    const Odd& good = *table->GetRows()[0];
    EXPECT_EQ(good.klass, "c");
    EXPECT_EQ(good.Strict(), GameEnums::Region::PORT);
    const Odd& bad = *table->GetRows()[1];
    EXPECT_EQ(bad.Tolerant(), GameEnums::Region::NONE);
    EXPECT_THAT([&] { bad.Strict(); }, testing::ThrowsMessage<ZRException>("Requested value 'port' was not found."));
}

}  // namespace
}  // namespace GameData::JsonObject
