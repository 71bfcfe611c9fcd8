"""Table parsing and validation of tools/ecsgen: naming rules and the errors of bad tables."""

import os
import re
import sys
import tempfile
import contextlib
import io
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "ecsgen"))
import ecsgen  # noqa: E402


def build(text, shared=None):
    """Parses and resolves a context table given as text; returns the model."""
    d = tempfile.mkdtemp()
    path = os.path.join(d, "T.table")
    with open(path, "w") as f:
        f.write(text)
    shared_table = None
    if shared is not None:
        spath = os.path.join(d, "Shared.table")
        with open(spath, "w") as f:
            f.write(shared)
        shared_table = ecsgen.parse(spath, shared=True)
    return ecsgen.Model(ecsgen.parse(path), shared_table)


class Naming(unittest.TestCase):
    def test_stems_and_event_names(self):
        m = build("""context World
data World.Nightmare.NightmareComponent Value:int32_t | event=any
data Battle.Deck.UnitHPComponent Value:int64_t | event=self event=any
flag Battle.Arena.Bazaar | event=self-removed
data PositionComponent X:float | event=any-removed
listener WorldAnyNightmareAnyNightmare
listener BattleDeckUnitHP
listener BattleDeckAnyUnitHP
listener BattleArenaBazaarRemoved
listener AnyPositionRemoved
feature E
  WorldAnyNightmareAnyNightmareEventSystem
  BattleDeckUnitHPEventSystem
  BattleDeckAnyUnitHPEventSystem
  BattleArenaBazaarRemovedEventSystem
  AnyPositionRemovedEventSystem
end
""")
        stems = [c.stem for c in m.components]
        self.assertEqual(stems[:4], ["WorldNightmareNightmare", "BattleDeckUnitHP", "BattleArenaBazaar", "Position"])
        self.assertEqual(stems[4], "WorldAnyNightmareAnyNightmareListener")
        self.assertEqual(m.components[2].cpp_class, "Battle::Arena::Bazaar")
        self.assertEqual(m.components[2].flag_instance, "battleArenaBazaarComponent")
        self.assertEqual([c.index for c in m.components], list(range(9)))

    def test_index_names_take_the_field_when_a_component_has_several(self):
        m = build("""context W
data World.PassiveEffect.InstComponent ParentType:int32_t OwnerEid:int32_t | index=multi:ParentType index=multi:OwnerEid
data World.Unit.GuidComponent Value:std::string | index=primary:Value
""")
        self.assertEqual([(n, k) for n, k, _, _ in m.indices],
                         [("WorldPassiveEffectInstParentType", "multi"), ("WorldPassiveEffectInstOwnerEid", "multi"),
                          ("WorldUnitGuid", "primary")])

    def test_types_may_contain_spaces(self):
        m = build("context W\ndata W.AComponent Unit:const GameData::JsonObject::Unit* Map:std::map<int32_t, int64_t> N:int32_t\n")
        self.assertEqual([(f.name, f.type) for f in m.components[0].fields],
                         [("Unit", "const GameData::JsonObject::Unit*"), ("Map", "std::map<int32_t, int64_t>"),
                          ("N", "int32_t")])

    def test_tabs_separate_words(self):
        m = build("context\tW\ndata\tW.AComponent\tN:int32_t\t|\tunique\n")
        self.assertTrue(m.components[0].unique)

    def test_use_places_a_shared_component_and_merges_attributes(self):
        m = build("context B\nflag B.AComponent\nuse Id | index=primary:Value\n",
                  shared="shared data IdComponent Value:int32_t\nshared flag KeepComponent | unique\n")
        self.assertEqual(m.components[1].stem, "Id")
        self.assertEqual(m.components[1].index, 1)
        self.assertTrue(m.components[1].shared)
        self.assertEqual(m.indices[0][0], "Id")


class Errors(unittest.TestCase):
    CASES = [
        ("data A.BComponent\n", "has no fields"),
        ("flag A.BComponent X:int\n", "cannot have fields"),
        ("data A.BComponent X\n", "must be written <Field>:<Type>"),
        ("data A.BComponent X:int X:int\n", "appears twice"),
        ("data A.BComponent X:\n", "has no type"),
        ("data A.BComponent default:int\n", "is a C++ keyword"),
        ("data A.BComponent X:int | shiny\n", "unknown attribute 'shiny'"),
        ("data A.BComponent X:int | event=sometimes\n", "unknown event kind"),
        ("data A.BComponent X:int | index=primary:Y\n", "no field named Y"),
        ("data A.BComponent X:int\ndata A.BComponent X:int\n", "already at index 0"),
        ("listener Nothing\n", "no component declares that event"),
        ("data A.BComponent X:int | event=self\n", "has no 'listener AB' row"),
        ("data A.BComponent X:int | event=self\nlisten AB\n", "unknown statement 'listen'"),
        ("data A.BComponent X:int | event=self\nlistener AB\n", "no 'feature <Name> ... end' block"),
        ("data A.BComponent X:int | event=self\nlistener AB\nfeature F\n  ABEventSystem\n", "has no 'end'"),
        ("data A.BComponent X:int | event=self\nlistener AB\nfeature F\nend\n", "lacks ABEventSystem"),
        ("data A.BComponent X:int | event=self\nlistener AB\nfeature F\n ABEventSystem\n Other\nend\n",
         "Other is not an event system"),
        ("use Id\n", "there is no Shared.table"),
        ("data Delete X:int\n", "is a C++ keyword"),
        ("shared data IdComponent Value:int\n", "belong in Shared.table"),
        ('include game/base/X.h\n', "needs a quoted path"),
    ]

    def test_bad_tables_fail_with_a_located_message(self):
        for body, expected in self.CASES:
            with self.subTest(body=body):
                with self.assertRaises(ecsgen.TableError) as cm:
                    build("context T\n" + body)
                self.assertIn(expected, str(cm.exception))
                self.assertRegex(str(cm.exception), r"T\.table:\d+: ")

    def test_missing_context_statement_and_unknown_shared_stem(self):
        with self.assertRaises(ecsgen.TableError) as cm:
            build("flag A.BComponent\n")
        self.assertIn("must name its context", str(cm.exception))
        with self.assertRaises(ecsgen.TableError) as cm:
            build("context T\nuse Timer\n", shared="shared data IdComponent Value:int32_t\n")
        self.assertIn("no shared component with that stem", str(cm.exception))

    def test_command_line_reports_errors_without_a_traceback(self):
        d = tempfile.mkdtemp()
        with open(os.path.join(d, "T.table"), "w") as f:
            f.write("context T\nflag A.BComponent | wat\n")
        self.assertEqual(ecsgen.main(["--schema-dir", d, "--out-dir", d, "--context", "T"]), 1)


class Records(unittest.TestCase):
    def test_fields_that_a_default_constructor_leaves_undefined_are_value_initialised(self):
        cases = [
            ("int32_t", True), ("float", True), ("bool", True), ("Sample::Team", True),
            ("const GameData::JsonObject::Unit*", True), ("std::array<int32_t,3>", True),
            ("std::pair<int32_t,float>", True), ("std::vector<int32_t>::size_type", True),
            ("std::map<int32_t,int64_t>*", True), ("std::string_view", True),
            ("std::string", False), ("std::vector<std::string>", False), ("std::unordered_map<int32_t,int64_t>", False),
            ("std::set<int32_t>", False), ("std::shared_ptr<ZR::Res::PlayerInfo>", False),
            ("std::optional<std::string>", False), ("std::any", False),
        ]
        for cpp_type, braces in cases:
            with self.subTest(cpp_type=cpp_type):
                c = ecsgen.Component("data", "T.AComponent", [ecsgen.Field("F", cpp_type)], "T.table", 2)
                self.assertEqual(ecsgen.record_lines(c)[1], f"    {cpp_type} F{'{}' if braces else ''};")


def table_of(rows, events):
    """A context T of `rows` rows, the first `events` of them with a self event and a listener."""
    lines = ["context T"]
    lines += [f"data T.C{i}Component X:int32_t" + (" | event=self" if i < events else "") for i in range(rows - events)]
    lines += [f"listener TC{i}" for i in range(events)]
    if events:
        lines += ["feature TEvents"] + [f"  TC{i}EventSystem" for i in range(events)] + ["end"]
    return "\n".join(lines) + "\n"


class Outputs(unittest.TestCase):
    def listed_and_written(self, d, text):
        with open(os.path.join(d, "T.table"), "w") as f:
            f.write(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            self.assertEqual(ecsgen.main(["--schema-dir", d, "--list-outputs", "--context", "T"]), 0)
        listed = out.getvalue().strip()
        self.assertEqual(ecsgen.main(["--schema-dir", d, "--out-dir", d, "--context", "T"]), 0)
        written = sorted("contexts/" + n for n in os.listdir(os.path.join(d, "contexts")))
        return sorted(listed.split(";")), written

    def test_written_files_are_the_listed_ones(self):
        d = tempfile.mkdtemp()
        listed, written = self.listed_and_written(d, "context T\ndata T.AComponent X:int32_t | unique\n")
        self.assertEqual(written, listed)

    def test_the_number_of_sources_follows_the_table(self):
        # (rows, events) -> (entity sources, event-system sources, feature source)
        cases = [((1, 0), (1, 0, 0)), ((60, 0), (1, 0, 0)), ((61, 1), (2, 1, 1)), ((130, 40), (3, 2, 1)),
                 ((700, 131), (8, 4, 1)), ((2000, 400), (8, 4, 1))]
        for (rows, events), (entity, event, feature) in cases:
            with self.subTest(rows=rows, events=events):
                d = tempfile.mkdtemp()
                listed, written = self.listed_and_written(d, table_of(rows, events))
                self.assertEqual(written, listed)
                sources = [n for n in listed if n.endswith(".cpp")]
                self.assertEqual(sum(n.startswith("contexts/TEntity_") for n in sources), entity)
                self.assertEqual(sum(n.startswith("contexts/TEventSystems_") for n in sources), event)
                self.assertEqual(sources.count("contexts/TEventSystems.cpp"), feature)
                # Every row's accessors are written once, whatever the split.
                bodies = ""
                for n in sources:
                    if "Entity_" in n:
                        with open(os.path.join(d, n)) as f:
                            bodies += f.read()
                self.assertEqual(len(re.findall(r"void TEntity::Remove\w+\(\)", bodies)), rows)

    def test_an_entity_keeps_the_bitset_words_above_the_first_in_its_object(self):
        for rows, words in [(64, 0), (65, 1), (130, 2), (935, 14)]:
            with self.subTest(rows=rows):
                d = tempfile.mkdtemp()
                self.listed_and_written(d, table_of(rows, 0))
                with open(os.path.join(d, "contexts", "TEntity.h")) as f:
                    header = f.read()
                if words == 0:
                    self.assertNotIn("upperWords_", header)
                else:
                    self.assertIn(f"TEntity() : Ecs::Entity(upperWords_, {words}) {{}}", header)
                    self.assertIn(f"Ecs::Entity::UpperWord upperWords_[{words}];", header)

    def test_a_smaller_table_leaves_no_stale_sources(self):
        d = tempfile.mkdtemp()
        self.listed_and_written(d, table_of(200, 70))
        listed, written = self.listed_and_written(d, table_of(2, 0))
        self.assertEqual(written, listed)

    def test_listing_a_context_needs_its_table(self):
        with self.assertRaises(SystemExit), contextlib.redirect_stderr(io.StringIO()):
            ecsgen.main(["--list-outputs", "--context", "T"])

if __name__ == "__main__":
    unittest.main()
