"""tools/layer-check: includes against the declared layers, loops of layers and of folders, and
unused dependencies."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = pathlib.Path(__file__).resolve().parents[3] / "tools" / "layer-check"

LAYERS = """zr_layer(low   lib/low)
zr_layer(mid   lib/mid   DEPS zr::low)
zr_layer(top   game/top  DEPS zr::mid)
"""


def run(files, layers=LAYERS):
    with tempfile.TemporaryDirectory() as d:
        src = pathlib.Path(d)
        (src / "CMakeLists.txt").write_text(layers)
        for rel, text in files.items():
            path = src / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        out = subprocess.run([sys.executable, str(TOOL), "--src", str(src)], capture_output=True, text=True)
        return out.returncode, out.stdout


class LayerCheck(unittest.TestCase):
    def test_includes_within_the_dependencies_pass(self):
        code, out = run({
            "lib/low/A.h": "#pragma once\n#include <vector>\n",
            "lib/mid/B.cpp": '#include "lib/mid/B.h"\n#include "lib/low/A.h"\n#include "third/party.h"\n',
            "lib/mid/B.h": "#pragma once\n",
            "game/top/C.cpp": '#include "lib/mid/B.h"\n#include "lib/low/A.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_an_include_of_a_higher_or_unrelated_layer_is_named_with_its_line(self):
        code, out = run({
            "lib/low/A.cpp": '#include <string>\n\n#include "game/top/C.h"\n',
            "lib/mid/B.cpp": '#include "lib/low/A.h"\n',
            "game/top/C.h": '#pragma once\n#include "lib/mid/B.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("lib/low/A.cpp:3: the low layer includes game/top/C.h of the top layer", out)
        self.assertNotIn("C.h:", out)

    def test_a_loop_and_a_dependency_no_file_uses_are_faults(self):
        loop = "zr_layer(low lib/low DEPS zr::mid)\nzr_layer(mid lib/mid DEPS zr::low)\n"
        code, out = run({"lib/low/A.h": '#include "lib/mid/B.h"\n', "lib/mid/B.h": '#include "lib/low/A.h"\n'}, loop)
        self.assertEqual(code, 1)
        self.assertIn("layers: low may use itself", out)
        unused = LAYERS + "zr_layer(side  game/side  DEPS zr::top zr::low)\n"
        code, out = run({
            "lib/mid/B.h": '#include "lib/low/A.h"\n',
            "game/top/C.h": '#include "lib/mid/B.h"\n',
            # uses low directly, and top through nothing: top is declared but unused
            "game/side/D.cpp": '#include "lib/low/A.h"\n',
        }, unused)
        self.assertEqual(code, 1)
        self.assertIn("layers: side declares a dependency on top that none of its files uses", out)
        self.assertNotIn("dependency on low", out)

    def test_sub_folders_of_a_layer_include_one_way_around_the_folders_own_files(self):
        code, out = run({
            # the layer's own files include every sub-folder and every sub-folder includes them
            "lib/mid/folders.txt": "# lowest first\norder: step rules\n",
            "lib/mid/Hub.h": '#include "lib/mid/rules/Rule.h"\n#include "lib/mid/step/Step.h"\n',
            "lib/mid/rules/Rule.h": '#include "lib/mid/Hub.h"\n#include "lib/mid/step/Step.h"\n',
            "lib/mid/step/Step.h": '#include "lib/mid/Hub.h"\n#include "lib/mid/step/inner/Part.h"\n',
            "lib/mid/step/inner/Part.h": '#include "lib/mid/step/Step.h"\n#include "lib/low/A.h"\n',
            "lib/low/A.h": "#pragma once\n",
            "game/top/C.h": '#include "lib/mid/Hub.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_a_loop_of_sub_folders_is_named_with_each_include_at_any_depth(self):
        code, out = run({
            "lib/mid/rules/Rule.h": '#include "lib/mid/step/Step.h"\n',
            "lib/mid/step/Step.cpp": '#include "lib/mid/kits/Kit.h"\n',
            "lib/mid/kits/Kit.cpp": '#include <vector>\n#include "lib/mid/rules/Rule.h"\n',
            "lib/mid/kits/Kit.h": '#include "lib/low/A.h"\n',
            "lib/mid/views/a/A.h": '#include "lib/mid/views/b/B.h"\n',
            "lib/mid/views/b/B.cpp": '#include "lib/mid/views/a/A.h"\n',
            "game/top/C.h": '#include "lib/mid/rules/Rule.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("lib/mid: the sub-folders kits -> rules -> step -> kits include each other: "
                      "lib/mid/kits/Kit.cpp:2 includes lib/mid/rules/Rule.h; "
                      "lib/mid/rules/Rule.h:1 includes lib/mid/step/Step.h; "
                      "lib/mid/step/Step.cpp:1 includes lib/mid/kits/Kit.h", out)
        self.assertIn("lib/mid/views: the sub-folders a -> b -> a include each other", out)
        # neither folder says in which order its sub-folders stand: one fault each
        self.assertIn("lib/mid: its sub-folders include one another (lib/mid/kits/Kit.cpp:2 includes "
                      "lib/mid/rules/Rule.h), and no lib/mid/folders.txt says which may include which", out)
        self.assertIn("lib/mid/views: its sub-folders include one another", out)
        self.assertIn("layer-check: 4 fault(s)", out)

    def test_sub_folders_include_only_those_their_list_puts_before_them(self):
        tree = {
            "lib/mid/folders.txt": "order: step kits units\n",
            "lib/mid/kits/Kit.h": '#include "lib/mid/step/Step.h"\n',
            "lib/mid/units/Unit.cpp": '#include "lib/mid/kits/Kit.h"\n#include "lib/mid/step/Step.h"\n',
            "lib/mid/step/Step.h": '#pragma once\n#include "lib/low/A.h"\n',
            "lib/low/A.h": "#pragma once\n",
            "game/top/C.h": '#include "lib/mid/units/Unit.h"\n',
        }
        code, out = run(tree)
        self.assertEqual(code, 0, out)
        # one include upwards that closes no loop (units includes no other sub-folder): the order names it
        code, out = run({**tree, "lib/mid/units/Unit.cpp": '#include "lib/low/A.h"\n',
                         "lib/mid/kits/Kit.cpp": '#include <map>\n#include "lib/mid/units/Unit.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("lib/mid/kits/Kit.cpp:2: the sub-folder kits includes lib/mid/units/Unit.h of units, which "
                      "lib/mid/folders.txt lists above it", out)
        self.assertIn("layer-check: 1 fault(s)", out)

    def test_a_list_that_misses_a_folder_names_none_or_does_not_read_is_a_fault(self):
        code, out = run({
            "lib/mid/folders.txt": "order: step kits gone\nkits: step\n",
            "lib/mid/kits/Kit.h": '#include "lib/mid/step/Step.h"\n',
            "lib/mid/step/Step.h": "#pragma once\n",
            "lib/mid/units/Unit.h": "#pragma once\n",
            "lib/low/A.h": "#pragma once\n",
            "game/top/C.h": '#include "lib/mid/kits/Kit.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("lib/mid/units: a sub-folder lib/mid/folders.txt does not list", out)
        self.assertIn("lib/mid/folders.txt: gone names no sub-folder of lib/mid", out)
        self.assertIn("lib/mid/folders.txt:2: the list is one line", out)


UI_LAYERS = "zr_layer(ui game/ui)\n"
UI_FOLDERS = """# kinds
kit: framework cards
family: lobby scene
assembly: assembly
"""


class InterfaceFolders(unittest.TestCase):
    def tree(self, **extra):
        files = {
            "game/ui/folders.txt": UI_FOLDERS,
            "game/ui/framework/Ports.h": "#pragma once\n",
            "game/ui/cards/Card.h": '#include "game/ui/framework/Ports.h"\n',
            "game/ui/lobby/Lobby.cpp": '#include "game/ui/lobby/Lobby.h"\n#include "game/ui/cards/Card.h"\n',
            "game/ui/lobby/Lobby.h": "#pragma once\n",
            "game/ui/scene/Scene.h": '#include "game/ui/framework/Ports.h"\n',
            "game/ui/assembly/Bind.cpp": '#include "game/ui/lobby/Lobby.h"\n#include "game/ui/scene/Scene.h"\n',
            "game/ui/Types.cpp": '#include "game/ui/lobby/Lobby.h"\n',
        }
        files.update(extra)
        return run(files, UI_LAYERS)

    def test_families_over_kit_folders_and_the_assembly_over_all_pass(self):
        code, out = self.tree()
        self.assertEqual(code, 0, out)

    def test_a_family_or_kit_folder_including_a_family_is_named_with_its_line(self):
        code, out = self.tree(**{
            "game/ui/lobby/Lobby.cpp": '#include "game/ui/cards/Card.h"\n#include "game/ui/scene/Scene.h"\n',
            "game/ui/cards/Card.h": '#include "game/ui/lobby/Lobby.h"\n',
            "game/ui/framework/Ports.h": '#include "game/ui/assembly/Bind.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("game/ui/lobby/Lobby.cpp:2: the family folder lobby includes game/ui/scene/Scene.h", out)
        self.assertIn("game/ui/cards/Card.h:1: the kit folder cards includes game/ui/lobby/Lobby.h", out)
        self.assertIn("game/ui/framework/Ports.h:1: the kit folder framework includes game/ui/assembly/Bind.h", out)
        # the assembly and the layer's own files may include any folder (the kit folder's include
        # of the assembly also closes a loop, reported as such)
        self.assertNotRegex(out, r"Bind.cpp:\d+: the")
        self.assertNotIn("Types.cpp", out)

    def test_a_loop_of_kit_folders_is_a_fault(self):
        code, out = self.tree(**{"game/ui/framework/Ports.h": '#pragma once\n#include "game/ui/cards/Card.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("game/ui: the kit folders cards -> framework -> cards include each other: "
                      "game/ui/cards/Card.h:1 includes game/ui/framework/Ports.h; "
                      "game/ui/framework/Ports.h:2 includes game/ui/cards/Card.h", out)

    def test_a_kit_folder_includes_only_kit_folders_listed_before_it(self):
        code, out = self.tree(**{"game/ui/framework/Ports.cpp": '#include "game/ui/cards/Card.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("game/ui/framework/Ports.cpp:1: the kit folder framework includes game/ui/cards/Card.h of "
                      "cards, which the kit line of game/ui/folders.txt lists above it", out)

    def test_an_unlisted_folder_a_stale_name_and_a_bad_line_are_faults(self):
        code, out = self.tree(**{
            "game/ui/shop/Shop.h": "#pragma once\n",
            "game/ui/folders.txt": UI_FOLDERS + "kit: gone\nwidgets framework\n",
        })
        self.assertEqual(code, 1)
        self.assertIn("game/ui/shop: a folder game/ui/folders.txt does not list", out)
        self.assertIn("gone names no folder", out)
        self.assertIn("folders.txt:6: a line is", out)


NAMED_FOLDERS = UI_FOLDERS + """namespaces lobby: Lobby Notice
namespaces cards: Cards
"""

NAMED_FILES = {
    "game/ui/folders.txt": NAMED_FOLDERS,
    "game/ui/framework/Ports.h": "#pragma once\n",
    "game/ui/scene/Scene.h": "#pragma once\n",
    "game/ui/assembly/Bind.cpp": "#pragma once\n",
    "game/ui/lobby/Lobby.h": """#pragma once
// namespace Views { class Commented {}; }
#include "game/ui/cards/Card.h"
namespace Engine {
class SceneObject;
template <class T>
class Ref;
enum class Kind : int;
enum class Mode;
namespace Inner {
struct Deep;
}
}  // namespace Engine
namespace UI::Cards {
class Card;
}
class WorldEntity;
namespace UI::Lobby {
const char* const kName = "namespace Views { class InAString {}; }";
class Lobby {};
}  // namespace UI::Lobby
namespace UI::Lobby::Rules {
inline int Next(int n) { return n + 1; }
}
namespace UI {
namespace Notice {
struct Board {};
}
namespace {
struct Local {};
}
}  // namespace UI
ZR_ENUM_NAMES(UI::Lobby::Lobby, A, B)
""",
    "game/ui/lobby/Lobby.cpp": """#include "game/ui/lobby/Lobby.h"
namespace {
struct Helper {};
namespace Views { struct AlsoLocal {}; }
}  // namespace
""",
    "game/ui/cards/Card.h": "#pragma once\nnamespace UI {\nnamespace Cards {\nclass Card {};\n}\n}\n",
    "game/ui/Types.cpp": "namespace UI {\nvoid RegisterTemplateTypes() {}\n}\n",
}


class InterfaceNamespaces(unittest.TestCase):
    """Each folder's code in UI or the names below UI its list gives it; other namespaces only
    declare types forward; nothing at global scope."""

    def tree(self, **extra):
        files = dict(NAMED_FILES)
        files.update(extra)
        return run(files, UI_LAYERS)

    def test_code_in_its_folders_names_forward_declarations_and_anonymous_namespaces_pass(self):
        code, out = self.tree()
        self.assertEqual(code, 0, out)

    def test_code_outside_its_folders_namespaces_is_named_with_its_line(self):
        cases = [
            # another folder's name below UI
            ("game/ui/lobby/Bad.h", "#pragma once\n\nnamespace UI::Cards {\nclass Extra {};\n}\n",
             "game/ui/lobby/Bad.h:3: namespace UI::Cards has code; the code of the folder lobby is in UI, UI::Lobby, UI::Notice"),
            # another layer's namespace, also nested in a forward-only looking block
            ("game/ui/lobby/Bad.h", "namespace Views {\nclass Player;\nnamespace Story {\nvoid Play();\n}\n}\n",
             "game/ui/lobby/Bad.h:3: namespace Views::Story has code"),
            ("game/ui/cards/Bad.cpp", "namespace ui {\nstruct GridLayout {};\n}\n", "game/ui/cards/Bad.cpp:1: namespace ui has code"),
            ("game/ui/Bad.cpp", "namespace UI::Lobby {\nvoid F() {}\n}\n",
             "game/ui/Bad.cpp:1: namespace UI::Lobby has code; the code of the files directly in game/ui is in UI,"),
            # code at global scope: a class, a member function, a using-declaration
            ("game/ui/lobby/Bad.h", "#pragma once\nclass Hub : public Base {\n};\n",
             "game/ui/lobby/Bad.h:2: code at global scope (class Hub : public Base)"),
            ("game/ui/lobby/Bad.cpp", "namespace UI::Lobby {\n}\n\nvoid UI::Lobby::Lobby::Open() {}\n",
             "game/ui/lobby/Bad.cpp:4: code at global scope (void UI::Lobby::Lobby::Open())"),
            ("game/ui/lobby/Bad.cpp", "using Engine::Kind;\n", "game/ui/lobby/Bad.cpp:1: code at global scope (using Engine::Kind)"),
            # a definition whose head reads like a forward declaration, named at its own line
            ("game/ui/lobby/Bad.h", "#pragma once\nstruct Plain {\n  int n;\n};\nenum class Kind : int { A };\n",
             "game/ui/lobby/Bad.h:2: code at global scope (struct Plain)"),
            ("game/ui/lobby/Bad.h", "#pragma once\nstruct Plain {\n  int n;\n};\nenum class Kind : int { A };\n",
             "game/ui/lobby/Bad.h:5: code at global scope (enum class Kind : int)"),
            ("game/ui/lobby/Bad.cpp", "void A() {}\nvoid B() {}\n", "game/ui/lobby/Bad.cpp:2: code at global scope (void B())"),
            # a name below UI that no folder owns, even for a forward declaration
            ("game/ui/lobby/Bad.h", "namespace UI::Ghost {\nclass G;\n}\n",
             "game/ui/lobby/Bad.h:1: namespace UI::Ghost belongs to no folder"),
        ]
        for path, text, fault in cases:
            with self.subTest(fault=fault):
                code, out = self.tree(**{path: text})
                self.assertEqual(code, 1)
                self.assertIn(fault, out)
                self.assertNotIn("Lobby.h", out)

    def test_a_name_two_folders_claim_a_name_no_file_uses_and_an_unknown_folder_are_faults(self):
        code, out = self.tree(**{"game/ui/folders.txt": NAMED_FOLDERS + "namespaces scene: Lobby Scene\nnamespaces gone: Gone\n"})
        self.assertEqual(code, 1)
        self.assertIn("folders.txt:7: UI::Lobby is the namespace of lobby and of scene", out)
        self.assertIn("folders.txt: no file of game/ui/scene is in namespace UI::Scene the list gives it", out)
        self.assertIn("folders.txt:8: the namespaces of gone, a folder the list does not name", out)


if __name__ == "__main__":
    unittest.main()
