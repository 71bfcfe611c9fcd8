"""tools/layer-check: includes against the declared layers, loops and unused dependencies."""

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


if __name__ == "__main__":
    unittest.main()
