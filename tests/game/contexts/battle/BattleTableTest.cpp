// Consistency of the Battle component table as written in its schema file: the numbers
// of each kind, the unique components, the entity indices and the event declarations that
// every battle subsystem relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string kind;  // data, flag, listener (use rows resolved through the shared table)
    std::string name;  // class name, listener event name or shared stem
    std::vector<std::string> attributes;
};

std::string SchemaPath(const std::string& file) {
    return std::string(ZR_FIXTURES_DIR) + "/../../src/game/contexts/schema/" + file;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string StripComment(const std::string& line) {
    const auto hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

struct Table {
    std::vector<Row> rows;
    std::vector<std::string> feature;
};

// Kinds of the shared components, from their `shared data|flag <Class>` rows.
std::map<std::string, std::string> SharedKinds() {
    std::map<std::string, std::string> kinds;
    // A file that fails to open yields an empty map without an error here; the `use` rows then
    // turn into unknown kinds and the check on the number of kinds fails.
    std::ifstream in(SchemaPath("Shared.table"));
    for (std::string line; std::getline(in, line);) {
        const auto w = Words(StripComment(line));
        if (w.size() >= 3 && w[0] == "shared") {
            std::string stem = w[2];
            const std::string suffix = "Component";
            // The suffix is dropped only from a longer name, and then the dots go:
            // `Unit.FooComponent` is filed under `UnitFoo`, the form in which a `use` row looks it
            // up.
            if (stem.size() > suffix.size() && stem.ends_with(suffix)) stem.resize(stem.size() - suffix.size());
            std::string flat;
            for (char c : stem)
                if (c != '.') flat += c;
            kinds[flat] = w[1];
        }
    }
    return kinds;
}

Table ReadBattleTable() {
    Table t;
    const auto shared = SharedKinds();
    std::ifstream in(SchemaPath("Battle.table"));
    // EXPECT, since ASSERT returns without a value and cannot be used in a function that returns a
    // Table. A missing file leads to an empty table, which the size checks of the tests stop on.
    EXPECT_TRUE(in.good()) << SchemaPath("Battle.table");
    bool inFeature = false;
    for (std::string line; std::getline(in, line);) {
        const auto w = Words(StripComment(line));
        if (w.empty()) continue;
        // Inside the feature block the first word of a line is taken as a system name until `end`.
        // The list keeps the order of the file, which the position checks depend on.
        if (inFeature) {
            if (w[0] == "end") inFeature = false;
            else t.feature.push_back(w[0]);
            continue;
        }
        if (w[0] == "feature") {
            inFeature = true;
            continue;
        }
        // Rows of other sorts are skipped without notice, so a misspelt keyword shows up only as a
        // wrong row count.
        if (w[0] != "data" && w[0] != "flag" && w[0] != "listener" && w[0] != "use") continue;
        Row r{w[0], w.size() > 1 ? w[1] : "", {}};
        bool attrs = false;
        // Words between the name and the bar are ignored; only those after it count as attributes.
        for (std::size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "|") attrs = true;
            else if (attrs) r.attributes.push_back(w[i]);
        }
        if (r.kind == "use") {
            const auto it = shared.find(r.name);
            // An unresolved stem becomes a kind of its own, which raises the number of distinct
            // kinds above three.
            r.kind = it == shared.end() ? "unknown shared " + r.name : it->second;
        }
        t.rows.push_back(r);
    }
    return t;
}

bool Has(const Row& r, const std::string& attribute) {
    for (const auto& a : r.attributes)
        if (a == attribute) return true;
    return false;
}

// The totals check each other: 407 + 159 + 131 makes the 697 rows, and 71 + 17 + 43 events make
// the 131 listeners. A new component has to change the matching numbers together.
TEST(BattleTable, KindsUniquesIndicesAndEventsAddUpToTheTable) {
    const Table t = ReadBattleTable();
    ASSERT_EQ(t.rows.size(), 697u);

    std::map<std::string, int> kinds, uniqueKinds, events;
    int indexFields = 0;
    for (const Row& r : t.rows) {
        ++kinds[r.kind];
        if (Has(r, "unique")) ++uniqueKinds[r.kind];
        for (const auto& a : r.attributes) {
            if (a.starts_with("index=")) ++indexFields;
            // Cuts the six characters of `event=`, so `event=self-removed` counts under
            // `self-removed`.
            if (a.starts_with("event=")) ++events[a.substr(6)];
        }
    }
    EXPECT_EQ(kinds["data"], 407);
    EXPECT_EQ(kinds["flag"], 159);
    EXPECT_EQ(kinds["listener"], 131);
    EXPECT_EQ(kinds.size(), 3u) << "a row of an unknown kind (a shared stem missing from Shared.table?)";
    EXPECT_EQ(uniqueKinds["data"], 7);
    EXPECT_EQ(uniqueKinds["flag"], 9);
    EXPECT_EQ(indexFields, 41);
    EXPECT_EQ(events["self"], 71);
    EXPECT_EQ(events["self-removed"], 17);
    EXPECT_EQ(events["any"], 43);
}

TEST(BattleTable, ListenersSitWhereTheirBlockIsAndTheFeatureRunsEveryEventOnce) {
    const Table t = ReadBattleTable();
    ASSERT_EQ(t.rows.size(), 697u);
    std::set<std::string> listenerEvents;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        if (t.rows[i].kind == "listener") {
            // Positions count from 0 over the kept rows, so removing a row ahead of the listeners
            // can push the first of them below the bound.
            EXPECT_GE(i, 553u) << t.rows[i].name;
            listenerEvents.insert(t.rows[i].name);
        }
    }
    ASSERT_EQ(t.feature.size(), 131u);
    std::set<std::string> featureEvents;
    for (const auto& s : t.feature) {
        ASSERT_TRUE(s.ends_with("EventSystem")) << s;
        featureEvents.insert(s.substr(0, s.size() - std::string("EventSystem").size()));
    }
    // Sets hide repeats, so the length check above matters: a system listed twice among 131
    // entries leaves 130 names, one short of 131 distinct listeners.
    EXPECT_EQ(featureEvents, listenerEvents);
    // The destroyed event goes last; the list, not name order, decides the rest.
    EXPECT_EQ(t.feature.back(), "BattleDestroyedEventSystem");
    EXPECT_EQ(t.feature[14], "BattleDADIDUZAAnchorAttackEventSystem");
    EXPECT_EQ(t.feature[17], "BattleCurHPEventSystem");
    EXPECT_EQ(t.feature[127], "PositionEventSystem");
}

}  // namespace
