// The JSON record layer: the three reading policies side by side, the nesting limit on every
// parse, and number conversions that never go out of range.
#include "game/base/json/ParseNlohmann.h"
#include "game/base/json/Record.h"
#include "game/base/json/RecordFields.h"
#include "support/ReadAlike.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ZR::JsonLayer;

struct Inner {
    std::int32_t n = 7;
    ZR_JSON_FIELDS(Inner, n)
};
ZR_JSON_DEFINE(Inner)

struct Probe {
    std::int32_t i = -1;
    std::int64_t l = -1;
    float f = -1;
    std::string s = "d";
    bool b = true;
    std::vector<std::int32_t> list{9};
    Inner inner;
    std::optional<std::string> opt;
    ZR_JSON_FIELDS(Probe, i, l, f, s, b, list, inner, opt)
};
ZR_JSON_DEFINE(Probe)

std::string Show(const Probe& p) {
    std::string list;
    for (auto v : p.list) list += (list.empty() ? "" : ",") + std::to_string(v);
    char f[32];
    std::snprintf(f, sizeof f, "%g", static_cast<double>(p.f));
    return "i=" + std::to_string(p.i) + " l=" + std::to_string(p.l) + " f=" + f + " s=" + p.s + " b=" + (p.b ? "1" : "0") +
           " list=[" + list + "] n=" + std::to_string(p.inner.n) + " opt=" + (p.opt ? *p.opt : "none");
}

// The outcome of reading `text` under `policy`: the record's fields, or "error at <path>".
std::string Outcome(const std::string& text, const Policy& policy) {
    Document doc;
    if (!doc.Parse(text)) return "parse: " + doc.Error();
    Probe p;
    try {
        ReadRecord(doc.Root(), p, policy);
    } catch (const ReadError& e) {
        return "error at " + e.Path();
    }
    return Show(p);
}

TEST(JsonPolicies, SameInputStrictNullAsValueAndLenientSideBySide) {
    const std::string base = Show(Probe{});
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = base;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const auto edit = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each plain field type at the edge of its range, and a string too long to be short.
    const std::string limits =
        edit(edit(edit(with("i=-1", "i=2147483647"), "l=-1", "l=-5"), "f=-1", "f=-2"), "b=1", "b=0");
    const std::string longText = edit(with("f=-1", "f=0.5"), "s=d", "s=a text longer than a short string");
    struct Case {
        const char* json;
        std::string strict, nullAsValue, lenient;
    };
    const std::string err = "error at ";
    const Case cases[] = {
        {R"({"i":5,"unknown":[1]})", with("i=-1", "i=5"), with("i=-1", "i=5"), with("i=-1", "i=5")},
        {R"({"i":"5"})", err + "i", err + "i", base},
        {R"({"i":1.5})", err + "i", err + "i", with("i=-1", "i=1")},
        {R"({"i":3.0})", with("i=-1", "i=3"), with("i=-1", "i=3"), with("i=-1", "i=3")},
        {R"({"i":2147483648})", err + "i", err + "i", base},
        {R"({"i":-2147483649})", err + "i", err + "i", base},
        {R"({"i":2147483647,"l":-5,"f":-2,"b":false})", limits, limits, limits},
        {R"({"l":9223372036854775808})", err + "l", err + "l", base},
        {R"({"f":0.5,"s":"a text longer than a short string"})", longText, longText, longText},
        {R"({"i":1e308})", err + "i", err + "i", base},
        {R"({"l":-1e308})", err + "l", err + "l", base},
        {R"({"l":18446744073709551615})", err + "l", err + "l", base},
        {R"({"f":1e308})", err + "f", err + "f", base},
        {R"({"i":null})", base, err + "i", base},
        {R"({"s":null})", base, with("s=d", "s="), base},
        {R"({"s":5})", err + "s", err + "s", base},
        {R"({"b":1})", err + "b", err + "b", base},
        {R"({"list":null})", base, with("list=[9]", "list=[]"), base},
        {R"({"list":[1,null]})", with("list=[9]", "list=[1,0]"), err + "list[1]", with("list=[9]", "list=[1,0]")},
        {R"({"list":[1,"x"]})", err + "list[1]", err + "list[1]", with("list=[9]", "list=[1,0]")},
        {R"({"list":{}})", err + "list", err + "list", base},
        {R"({"inner":[]})", err + "inner", err + "inner", base},
        {R"({"inner":{"n":"x"}})", err + "inner.n", err + "inner.n", base},
        {R"({"inner":null})", base, base, base},
        {R"({"opt":"v"})", with("opt=none", "opt=v"), with("opt=none", "opt=v"), with("opt=none", "opt=v")},
        {R"({"opt":3})", err + "opt", err + "opt", base},
        {R"([1])", err, err, base},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(c.json, Policy::Strict()), c.strict) << c.json;
        EXPECT_EQ(Outcome(c.json, Policy::StrictNullAsValue()), c.nullAsValue) << c.json;
        EXPECT_EQ(Outcome(c.json, Policy::Lenient()), c.lenient) << c.json;
    }
}

TEST(JsonPolicies, EveryDocumentTypeReadsAlike) {
    const char* text = R"({"i":4,"s":"x","list":[1,2],"inner":{"n":3},"opt":null})";
    Document doc;
    ASSERT_TRUE(doc.Parse(std::string_view(text)));
    Probe a, b, c;
    ReadRecord(doc.Root(), a, Policy::Strict());
    ReadRecord(Value(nlohmann::json::parse(text)), b, Policy::Strict());
    ReadRecord(Value(nlohmann::ordered_json::parse(text)), c, Policy::Strict());
    EXPECT_EQ(Show(a), Show(b));
    EXPECT_EQ(Show(a), Show(c));

    // Written back in field order, with every field present.
    OJson out;
    WriteRecord(out, a);
    EXPECT_EQ(out.dump(), R"({"i":4,"l":-1,"f":-1.0,"s":"x","b":true,"list":[1,2],"inner":{"n":3},"opt":null})");
}

// Nested records, shared records and lists of them, which a simdjson tape reads without the
// general reader: the same values and the same errors as from an nlohmann document, under every
// policy, inside a block's scope and outside one. A record that reads null as a value keeps
// that rule below a strict record.
struct NullInner {
    std::string s = "d";
    ZR_JSON_FIELDS(NullInner, s)
    static constexpr bool ZrNullIsValue = true;
};
ZR_JSON_DEFINE(NullInner)

struct Nest {
    std::optional<Inner> opt;
    std::shared_ptr<Inner> shared;
    std::vector<Inner> list{Inner{}};
    std::vector<std::shared_ptr<NullInner>> shares;
    std::optional<std::vector<Inner>> optList;
    std::vector<std::string> names{"old"};
    std::optional<std::string> name;
    Inner inner;
    std::shared_ptr<NullInner> nullInner;
    ZR_JSON_FIELDS(Nest, opt, shared, list, shares, optList, names, name, inner, nullInner)
};
ZR_JSON_DEFINE(Nest)

TEST(JsonNesting, TapeAndNlohmannReadNestedValuesAlike) {
    const char* cases[] = {
        R"({"opt":{"n":1},"shared":{"n":2},"list":[{"n":3},null,{"n":4}],"shares":[{"s":"a"},null,{"s":null}],)"
        R"("optList":[{"n":6}],"names":["a",null,"a name longer than a short string"],"name":"x","inner":{"n":8},)"
        R"("nullInner":{"s":null}})",
        R"({"list":[],"names":[],"shares":[],"optList":[]})",
        R"({"list":[{"n":1}],"list":[{"n":2},{"n":3}],"opt":{"n":1},"opt":{},"name":"a","name":"b"})",
        R"({"opt":null,"shared":null,"list":null,"shares":null,"optList":null,"names":null,"name":null})",
        R"({"list":[{"n":1},"x"]})",
        R"({"list":[{"n":1},{"n":"x"}]})",
        R"({"shares":[{"s":3}]})",
        R"({"opt":{"n":1.5}})",
        R"({"opt":[],"shared":5})",
        R"({"names":["a",3]})",
        R"({"optList":[[1]]})",
        R"({"inner":{"n":2147483648}})",
    };
    for (const char* text : cases) Testing::ExpectTapeAndTreeReadAlike<Nest>(text);
    Document doc;
    ASSERT_TRUE(doc.Parse(std::string_view(cases[0])));
    EXPECT_EQ(Testing::ReadOutcome<Nest>(doc.Root(), Policy::Strict(), true),
              R"({"opt":{"n":1},"shared":{"n":2},"list":[{"n":3},{"n":7},{"n":4}],"shares":[{"s":"a"},null,{"s":""}],)"
              R"("optList":[{"n":6}],"names":["a","","a name longer than a short string"],"name":"x","inner":{"n":8},)"
              R"("nullInner":{"s":""}})");
}

// A record below a base with a virtual function (its fields sit after the table pointer) and
// with more fields than a row names: rows in any order, with fields left out, and with keys
// that are no field though they have a field's length and its first, middle and last bytes.
struct WideBase {
    virtual ~WideBase() = default;
    std::string id;
    ZR_JSON_FIELDS(WideBase, id)
};
struct Wide : WideBase {
    std::int32_t count = 0;
    std::string name, icon, grade, kind;
    std::vector<std::int32_t> levels;
    std::int32_t price = 0, limit = 0;
    ZR_JSON_FIELDS_WITH_BASE(Wide, WideBase, count, name, icon, grade, kind, levels, price, limit)
};
ZR_JSON_DEFINE(Wide)

TEST(JsonRecordFields, RowsInAnyOrderAndLookalikeKeysReadTheirOwnFields) {
    const auto read = [](const char* text) {
        Document doc;
        if (!doc.Parse(std::string_view(text))) return std::string("parse");
        Wide w;
        ReadRecord(doc.Root(), w, Policy::StrictNullAsValue());
        std::string levels;
        for (auto v : w.levels) levels += std::to_string(v) + ";";
        return w.id + "|" + std::to_string(w.count) + "|" + w.name + "|" + w.icon + "|" + w.grade + "|" + w.kind + "|" +
               levels + "|" + std::to_string(w.price) + "|" + std::to_string(w.limit);
    };
    const std::pair<const char*, const char*> cases[] = {
        {R"({"id":"a","count":1,"name":"n","icon":"i","grade":"g","kind":"k","levels":[1,2],"price":3,"limit":4})",
         "a|1|n|i|g|k|1;2;|3|4"},
        {R"({"limit":4,"price":3,"levels":[1,2],"kind":"k","grade":"g","icon":"i","name":"n","count":1,"id":"a"})",
         "a|1|n|i|g|k|1;2;|3|4"},
        {R"({"id":"a","limit":9})", "a|0||||||0|9"},
        {R"({"kind":"k","id":"a","price":5,"name":"n"})", "a|0|n|||k||5|0"},
        // Lookalikes of "count", "price" and "id", and a key longer than any field: all ignored.
        {R"({"count":2,"cXuYt":7,"pQiRe":8,"iX":"z","idid":"q","a_very_long_key_of_no_field":1})", "|2||||||0|0"},
        {R"({"id":null,"name":null,"levels":null})", "|0||||||0|0"},
        // Rows of one order after another, one that leaves a key out, a key twice (the last
        // one holds), then the order of the row before once more.
        {R"({"price":1,"id":"b","name":"m"})", "b|0|m|||||1|0"},
        {R"({"price":2,"id":"c","name":"o"})", "c|0|o|||||2|0"},
        {R"({"price":3,"name":"p"})", "|0|p|||||3|0"},
        {R"({"price":4,"price":5,"id":"d","name":"q"})", "d|0|q|||||5|0"},
        {R"({"price":6,"id":"e","name":"r"})", "e|0|r|||||6|0"},
        // A string key twice, a long text after a short one and a short one after a long one.
        {R"({"name":"a name longer than a short string","name":"s"})", "|0|s|||||0|0"},
        {R"({"name":"s","name":"a name longer than a short string"})", "|0|a name longer than a short string|||||0|0"},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(read(text), want) << text;
}

struct Named {
    ArenaString name;
    std::vector<ArenaString> tags;
    ZR_JSON_FIELDS(Named, name, tags)
};
ZR_JSON_DEFINE(Named)

// A string field read inside a block's scope lives in the block, outside one on the heap; either
// way it reads, compares and writes as a std::string field would, and a copy owns its bytes
// (the strings are longer than a short string, so a copy left pointing into the freed block
// is a use after free).
TEST(JsonArenaStrings, ReadInABlockOrOnTheHeapAlike) {
    const std::string longName = "a name longer than any short string";
    const std::string longTag = "a tag longer than sixteen bytes";
    const std::string text = R"({"name":")" + longName + R"(","tags":["x",")" + longTag + R"("]})";
    Document doc;
    ASSERT_TRUE(doc.Parse(text));
    Named heap;
    ReadRecord(doc.Root(), heap, Policy::StrictNullAsValue());
    Named copy;
    {
        std::shared_ptr<const void> block;
        std::optional<Named> inBlock;
        {
            SharedRecordBlock::Scope scope;
            EXPECT_EQ(scope.Block(), nullptr);  // nothing placed yet
            inBlock.emplace();
            ReadRecord(doc.Root(), *inBlock, Policy::StrictNullAsValue());
            block = scope.Block();
        }
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(inBlock->name, heap.name);
        EXPECT_EQ(inBlock->tags, heap.tags);
        copy = *inBlock;
        Named moved = std::move(*inBlock);
        EXPECT_EQ(moved.name, longName);
        EXPECT_TRUE(inBlock->name.empty());
    }
    EXPECT_EQ(copy.name, longName);
    EXPECT_EQ(copy.tags[1], longTag);
    EXPECT_EQ(std::string_view(copy.tags[1]).size(), longTag.size());
    EXPECT_STREQ(copy.tags[0].c_str(), "x");
    EXPECT_EQ("<" + copy.tags[0] + ">", "<x>");
    EXPECT_TRUE(copy.name < copy.tags[0]);
    EXPECT_EQ(std::hash<ArenaString>{}(copy.name), std::hash<std::string_view>{}(longName));
    copy.name = copy.name.View().substr(2, 4);  // a part of itself
    EXPECT_EQ(copy.name, "name");

    // Null clears under the game-data policy; another type is refused by the strict policies,
    // skipped by the lenient one.
    const auto read = [&](const char* json, const Policy& policy) {
        Document d;
        if (!d.Parse(std::string_view(json))) return std::string("parse");
        Named n = heap;
        try {
            ReadRecord(d.Root(), n, policy);
        } catch (const ReadError& e) {
            return "error at " + e.Path();
        }
        return n.name.str() + "|" + std::to_string(n.tags.size());
    };
    EXPECT_EQ(read(R"({"name":null})", Policy::StrictNullAsValue()), "|2");
    EXPECT_EQ(read(R"({"name":null})", Policy::Strict()), longName + "|2");
    EXPECT_EQ(read(R"({"name":5})", Policy::Strict()), "error at name");
    EXPECT_EQ(read(R"({"tags":["y",5]})", Policy::StrictNullAsValue()), "error at tags[1]");
    EXPECT_EQ(read(R"({"name":5})", Policy::Lenient()), longName + "|2");

    OJson out;
    WriteRecord(out, heap);
    EXPECT_EQ(out.dump(), R"({"name":")" + longName + R"(","tags":["x",")" + longTag + R"("]})");
}

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonNesting, EveryParseRefusesTextBeyondTheLimitWithoutCrashing) {
    for (std::size_t depth : {std::size_t{1}, kMaxDepth}) {
        Document doc;
        EXPECT_TRUE(doc.Parse(Nested(depth))) << depth;
        EXPECT_FALSE(ParseNlohmann(Nested(depth)).is_discarded()) << depth;
    }
    for (std::size_t depth : {kMaxDepth + 1, std::size_t{100000}, std::size_t{300000}}) {
        const std::string text = Nested(depth);
        Document doc;
        EXPECT_FALSE(doc.Parse(text)) << depth;
        EXPECT_NE(doc.Error().find("nested more than 256 levels"), std::string::npos) << doc.Error();
        EXPECT_TRUE(ParseNlohmann(text).is_discarded()) << depth;
        EXPECT_THROW(ParseNlohmann(text, true), nlohmann::json::parse_error) << depth;
    }
    // Brackets inside strings do not count.
    EXPECT_EQ(NestingDepth(R"({"a":"[[[[\"[[[","b":[1]})"), 2u);
    // A deep value in a member the record does not know is refused at the parse too.
    Document doc;
    EXPECT_FALSE(doc.Parse(R"({"i":1,"unknown":)" + Nested(1000) + "}"));
}

}  // namespace
