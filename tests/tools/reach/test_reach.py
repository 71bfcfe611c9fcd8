"""The reach check's judgement and its readers of the sources, over planted cases."""
import os
import sys
import tempfile
import textwrap
import unittest
import io

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "reach-check"))
import reach  # noqa: E402


def judge(items, allow_text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(allow_text)
    out = io.StringIO()
    try:
        status = reach.judge(items, f.name, out)
    finally:
        os.unlink(f.name)
    return status, out.getvalue()


class Judge(unittest.TestCase):
    items = [("function", "UI::Foo::Bar(int)", "src/game/ui/Foo.cpp"),
             ("function", "UI::Foo::Baz()", "src/game/ui/Foo.cpp"),
             ("port", "HallEnv::playSfx", "src/game/ui/hall/HallEnv.h"),
             ("component", "unplaced:UI.Old", "Old")]

    def test_cases(self):
        cases = [
            ("every item listed, by name, glob and file", "function UI::Foo::Bar(*) | offered with no caller\n"
             "function src/game/ui/Foo.cpp | not yet reached\nport HallEnv::* | a fallback by design: none plays\n"
             "component unplaced:UI.Old | test tools only\n", 0, []),
            ("an unlisted item fails", "function UI::Foo::* | offered with no caller\n"
             "component unplaced:UI.Old | test tools only\n", 1, ["not listed: port HallEnv::playSfx"]),
            ("a stale entry fails", "function UI::Foo::* | offered with no caller\nport HallEnv::playSfx | a fallback\n"
             "component unplaced:UI.Old | test tools only\nclass UI::Gone | offered with no caller\n", 1,
             [":4: stale: class UI::Gone"]),
            ("an entry of another kind does not take an item", "class UI::Foo::* | x\nport HallEnv::playSfx | x\n"
             "component unplaced:UI.Old | x\n", 1, ["not listed: function UI::Foo::Baz()", "stale: class UI::Foo::*"]),
            ("an entry without a reason fails", "function UI::Foo::*\nport HallEnv::playSfx | x\n"
             "component unplaced:UI.Old | x\n", 1, ['is "KIND PATTERN | REASON"']),
        ]
        for what, allow, status, lines in cases:
            with self.subTest(what):
                got, out = judge(self.items, allow)
                self.assertEqual(got, status, out)
                for line in lines:
                    self.assertIn(line, out)

    def test_only_star_and_question_mark_are_wildcards(self):
        items = [("function", "UI::Foo::Text[abi:cxx11]", "src/game/ui/Foo.cpp"), ("function", "UI::Fox", "src/x.cpp")]
        status, out = judge(items, "function UI::Foo::Text[abi:cxx11] | x\nfunction UI::Fo? | x\n")
        self.assertEqual(status, 0, out)
        status, out = judge(items, "function UI::Foo::Text[abc] | x\nfunction UI::Fo? | x\n")
        self.assertEqual(status, 1, out)

    def test_counts(self):
        _status, out = judge(self.items, "function UI::Foo::* | x\n")
        self.assertIn("functions      2 unreached, 2 of them listed, 0 not listed", out)
        self.assertIn("ports          1 unreached, 0 of them listed, 1 not listed", out)


def tree(files):
    root = tempfile.mkdtemp()
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(textwrap.dedent(text))
    return reach.Sources(root)


class Readers(unittest.TestCase):
    def test_ports(self):
        sources = tree({
            "src/game/ui/ShopEnv.h": """
                struct ShopEnv {
                    World& world;                                  // bound where it is made
                    std::function<void(int, std::string)> buy;     // assigned below
                    std::function<bool()> open = [] { return false; };  // never assigned
                    Inner inner;
                    int Count() const;                             // a function
                };
                struct InnerHooks { std::function<void()> ping; };
                class Shop { public: struct Env { int a = 0; int b = 0; }; };
                """,
            "src/app/Assembly.cpp": """
                #include "ShopEnv.h"
                void Make(ShopEnv& env) { env.buy = [](int, std::string) {}; env.inner.ping = {}; }
                Shop::Env e{1};  // a only
                // env.open = nothing: a comment is no assignment
                """,
            "src/game/debug/Tools.cpp": """
                #include "ShopEnv.h"
                void T(ShopEnv& env) { env.open = [] { return true; }; }
                """,
        })
        items = {name for _k, name, _w in reach.port_items(sources, tools=False)}
        self.assertEqual(items, {"ShopEnv::open", "ShopEnv::inner", "Shop::Env::b"})

    def test_components(self):
        sources = tree({
            "src/game/views/Views.cpp": """
                namespace Engine { struct Component {}; struct Behaviour : Component {}; }
                struct IHitView {};
                struct TintShader : Engine::Behaviour {};
                struct HitFlash : Engine::Behaviour, IHitView {};
                struct ShadowSprite : Engine::Component {};
                struct MissileArt : Engine::Component {};
                struct UnitView : Engine::Behaviour {
                    std::unique_ptr<Engine::Component> Clone() const { return std::make_unique<UnitView>(*this); }
                };
                struct JumpView : UnitView {};
                struct Ward : Engine::Behaviour {
                    std::unique_ptr<Engine::Component> Clone() const { return std::make_unique<Ward>(*this); }
                };
                constexpr auto kViews = {&Make<JumpView>};  // a table's factory
                template <class T> void Any(Engine::SceneObject& o) { o.GetComponent<T>(); }
                void F(Engine::SceneObject& o) {
                    o.GetComponent<TintShader>();           // nothing makes one
                    o.GetComponentInChildren<IHitView>(true);  // a registered class derives from it
                    o.AddComponent<ShadowSprite>();
                    o.GetComponent<Views::ShadowSprite>();
                    o.GetComponent<MissileArt>();
                    o.GetComponent<UnitView>();             // a table makes a class deriving from it
                    o.GetComponent<Ward>();                 // only copies of one are ever made
                }
                """,
        })
        registered = {"Views.HitFlash": "HitFlash", "Views.MissileArt": "MissileArt"}
        items = {name for _k, name, _w in reach.component_items(sources, registered, {"Views.MissileArt"}, tools=False)}
        self.assertEqual(items, {"lookup:TintShader", "lookup:Ward", "unplaced:Views.HitFlash"})


class Links(unittest.TestCase):
    def test_a_base_made_through_a_construction_vtable_is_made(self):
        link = reach.Link.__new__(reach.Link)
        obj = "src/libzr_battle.a(CMakeFiles/zr_battle.dir/manager/Pause.cpp.o)"
        link.dropped = [(".data.rel.ro._ZTVN6Battle7Manager18PauseRequestSystemE", obj),
                        (".data.rel.ro._ZTVN6Battle7Manager9LoneClassE", obj)]
        link.read_kept("0000000004cf55f8 d construction vtable for Battle::Manager::PauseRequestSystem-in-"
                       "Battle::Manager::PauseBySkillSystem\n"
                       "0000000003970daa T Battle::Manager::PauseBySkillSystem::PauseBySkillSystem("
                       "Battle::Manager::ManagerEnv&)\n")
        link._constructed = None
        link.sources_of = lambda _obj: ["src/game/battle/manager/Pause.cpp"]
        sources = type("Sources", (), {"files": {"src/game/battle/manager/Pause.cpp": ""}})()
        items = reach.link_items(link, sources, tools=False)
        self.assertEqual(items, [("class", "Battle::Manager::LoneClass", "src/game/battle/manager/Pause.cpp")])

    def test_a_dropped_copy_of_an_inline_functions_string_literals_is_not_the_function(self):
        link = reach.Link.__new__(reach.Link)
        obj = "src/libzr_ui.a(CMakeFiles/zr_ui.dir/shop/Shop.cpp.o)"
        link.dropped = [(".rodata._ZN2UI4Shop4NameEv.str1.1", obj), (".text._ZN2UI4Shop4GoneEv", obj)]
        link.read_kept("")
        link._constructed = None
        link.sources_of = lambda _obj: ["src/game/ui/shop/Shop.cpp"]
        sources = type("Sources", (), {"files": {"src/game/ui/shop/Shop.cpp": "void Shop::Gone() {}"}})()
        items = reach.link_items(link, sources, tools=False)
        self.assertEqual([name for _, name, _ in items], ["UI::Shop::Gone"])

    def test_a_template_kept_with_a_library_return_type_is_reached(self):
        link = reach.Link.__new__(reach.Link)
        obj = "src/libzr_ui.a(CMakeFiles/zr_ui.dir/shop/Table.cpp.o)"
        # Rows<char> dropped, Rows<int> kept: the template is reached.
        link.dropped = [(".text._ZN2UI5Table4RowsIcEESt6vectorIT_SaIS3_EEv", obj)]
        link.read_kept("0000000000000000 W std::vector<int, std::allocator<int> > UI::Table::Rows<int>()\n")
        link._constructed = None
        link.sources_of = lambda _obj: ["src/game/ui/shop/Table.cpp"]
        sources = type("Sources", (), {"files": {"src/game/ui/shop/Table.cpp": ""}})()
        self.assertEqual(reach.link_items(link, sources, tools=False), [])


class Names(unittest.TestCase):
    def test_cases(self):
        for demangled, name, owner in [
            ("void UI::Foo::Bar<int>(int) const", "UI::Foo::Bar<int>(int) const", "UI::Foo"),
            ("UI::Foo::operator()(int)", "UI::Foo::operator()(int)", "UI::Foo"),
            ("(anonymous namespace)::Helper(std::vector<int, std::allocator<int> > const&)",
             "(anonymous namespace)::Helper(std::vector<int, std::allocator<int> > const&)", "(anonymous namespace)"),
            ("std::function<void ()> UI::Make(int)", "UI::Make(int)", "UI"),
        ]:
            with self.subTest(demangled):
                self.assertEqual(reach.without_return_type(demangled), name)
                self.assertEqual(reach.owner_of(name), owner)


if __name__ == "__main__":
    unittest.main()
