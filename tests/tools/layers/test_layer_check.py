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


if __name__ == "__main__":
    unittest.main()
