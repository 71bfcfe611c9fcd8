"""tools/unity-batches: which sources may share a unity batch, and the build-time check."""

import importlib.machinery
import os
import pathlib
import subprocess
import sys
import tempfile
import types
import unittest

TOOL = pathlib.Path(__file__).resolve().parents[3] / "tools" / "unity-batches"


def load_tool():
    loader = importlib.machinery.SourceFileLoader("unity_batches", str(TOOL))
    module = types.ModuleType("unity_batches")
    module.__file__ = str(TOOL)
    loader.exec_module(module)
    return module


ub = load_tool()


class Sources:
    def __init__(self, files):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        for rel, text in files.items():
            path = self.root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)

    def run(self, *args):
        return subprocess.run([sys.executable, str(TOOL), "--root", str(self.root), *args],
                              capture_output=True, text=True)

    def batches(self, size, rels):
        out = self.run("--batch", str(size), *rels)
        assert out.returncode == 0, out.stderr
        result = []
        for line in out.stdout.splitlines():
            kind, *members = line.split()
            result.append((kind, members))
        return result

    def close(self):
        self.dir.cleanup()


def clash(a, b):
    s = Sources({"a.cpp": a, "b.cpp": b})
    try:
        return ub.clashes(ub.scan_source(str(s.root / "a.cpp")), ub.scan_source(str(s.root / "b.cpp")))
    finally:
        s.close()


class ClashTest(unittest.TestCase):
    def test_pairs(self):
        cases = [
            # same helper name, other signature: it would become an overload of the other source
            ("namespace UI { namespace { void SetText(int) {} } }",
             "namespace UI { namespace { void SetText(const char*, bool) {} } }", True),
            ("namespace UI { static int Count() { return 1; } }",
             "namespace UI { namespace { int Count = 2; } }", True),
            ("namespace { struct Frame { int a; }; }", "namespace { class Frame; }", True),
            ("namespace { constexpr const char* kCmd = \"x\"; }", "namespace { constexpr int kCmd = 1; }", True),
            # a const at namespace scope is file-local without an anonymous namespace
            ("namespace Kits { constexpr int kAll = 3; }", "namespace Kits { namespace { constexpr int kAll = 3; } }", True),
            ("namespace Kits { const char* const kName = \"a\"; }", "namespace Kits { static const char* kName = \"a\"; }", True),
            ("namespace Kits { inline constexpr int kAll = 3; }", "namespace Kits { extern const int kAll; }", False),
            # an inner namespace's helper hides the outer one's from the other source
            ("namespace UI { namespace { void Put(int) {} } }",
             "namespace UI::Party { namespace { void Put(int) {} } }", True),
            # sibling namespaces never meet
            ("namespace UI { namespace { void Bind() {} } }",
             "namespace ZRScene { namespace { void Bind() {} } }", False),
            # external functions and members are not file-local
            ("namespace UI { void Draw() {} }", "namespace UI { void Draw(int) {} }", False),
            ("namespace UI { namespace { struct A { void Go(); }; } }",
             "namespace UI { namespace { struct B { void Go(); }; } }", False),
            ("namespace UI { namespace { void Go() { int local = 1; } } }",
             "namespace UI { namespace { void Run() { int local = 2; } } }", False),
            # names inside comments or strings are no definitions
            ("namespace { void Go() {} }", "// namespace { void Go() {} }\nconst char* s = \"namespace { void Go() {} }\";", False),
            # aliases agree when they name the same thing
            ("namespace UI { using json = nlohmann::json; namespace GD = Game::Data; using Meta::PutRef; }",
             "namespace UI { using json = nlohmann::json; namespace GD = Game::Data; using Meta::PutRef; }", False),
            ("namespace UI { namespace { using Id = int; } }", "namespace UI { namespace { using Id = long; } }", True),
            ("namespace UI { using Meta::PutRef; }", "namespace UI { namespace { void PutRef() {} } }", True),
            # macros left defined clash; undefined ones do not
            ("#define ZR_ROW(x) x\n", "#define ZR_ROW(x) (x)\n", True),
            ("#define ZR_ROW(x) x\n#undef ZR_ROW\n", "#define ZR_ROW(x) (x)\n#undef ZR_ROW\n", False),
        ]
        for a, b, expected in cases:
            with self.subTest(a=a, b=b):
                self.assertEqual(clash(a, b), expected)
                self.assertEqual(clash(b, a), expected)


class BatchTest(unittest.TestCase):
    def test_clashing_sources_go_to_other_batches_and_directives_stay_alone(self):
        files = {f"ui/S{i}.cpp": f"namespace UI {{ namespace {{ void Own{i}() {{}} }} }}" for i in range(5)}
        files["ui/S1.cpp"] = "namespace UI { namespace { void SetText(int) {} } }"
        files["ui/S3.cpp"] = "namespace UI { namespace { void SetText(bool) {} } }"
        files["ui/Dir.cpp"] = "namespace UI { using namespace Engine; void F() {} }"
        files["ui/Local.cpp"] = "namespace UI { void F() { using namespace std::chrono; } }"
        s = Sources(files)
        try:
            result = s.batches(4, sorted(files))
        finally:
            s.close()
        batches = [m for kind, m in result if kind == "batch"]
        alone = [m[0] for kind, m in result if kind == "alone"]
        self.assertIn("ui/Dir.cpp", alone)
        self.assertTrue(all(len(b) <= 4 for b in batches))
        self.assertFalse(any("ui/S1.cpp" in b and "ui/S3.cpp" in b for b in batches))
        placed = sorted(sum(batches, []) + alone)
        self.assertEqual(placed, sorted(files))  # every source exactly once
        self.assertTrue(any("ui/Local.cpp" in b for b in batches))

    def test_small_folders_share_batches_and_big_ones_keep_their_own(self):
        files = {f"big/B{i}.cpp": f"void B{i}();" for i in range(6)}
        files.update({"a/A.cpp": "void A();", "c/C.cpp": "void C();"})
        s = Sources(files)
        try:
            result = s.batches(4, sorted(files))
        finally:
            s.close()
        batches = [m for kind, m in result if kind == "batch"]
        for b in batches:
            folders = {os.path.dirname(rel) for rel in b}
            self.assertTrue(folders == {"big"} or "big" not in folders, b)
        self.assertIn(["a/A.cpp", "c/C.cpp"], batches)


class CheckTest(unittest.TestCase):
    def test_a_batch_that_no_longer_holds_fails_and_marks_the_list(self):
        s = Sources({"x/A.cpp": "namespace { void Go() {} }", "x/B.cpp": "namespace { void Run() {} }"})
        try:
            listing = s.root / "batches.txt"
            listing.write_text("batch x/A.cpp x/B.cpp\n")
            os.utime(listing, (1, 1))
            ok = s.run("--check", str(listing))
            self.assertEqual(ok.returncode, 0, ok.stderr)
            self.assertEqual(listing.stat().st_mtime, 1)

            (s.root / "x/B.cpp").write_text("namespace { void Go(int) {} }")
            bad = s.run("--check", str(listing))
            self.assertEqual(bad.returncode, 1)
            self.assertIn("x/B.cpp and x/A.cpp", bad.stderr)
            self.assertGreater(listing.stat().st_mtime, 1)
        finally:
            s.close()


if __name__ == "__main__":
    unittest.main()
