"""Shared widget templates come into templates through "$include"."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "assetpack"))
import assetpack  # noqa: E402


class IncludeTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.base = self.dir.name
        os.makedirs(os.path.join(self.base, "widgets"))

    def tearDown(self):
        self.dir.cleanup()

    def write(self, path, document):
        with open(os.path.join(self.base, path), "w", encoding="utf-8") as f:
            json.dump(document, f)

    def test_included_trees_take_the_including_nodes_name_and_additions(self):
        self.write("widgets/Label.json", {"name": "Label", "components": [{"type": "Renderer"}]})
        # Includes inside included files are relative to that file.
        self.write("widgets/Button.json", {"name": "Button", "position": [1, 2, 0],
                                            "children": [{"$include": "Label.json", "name": "Text"}]})
        tree = assetpack.expand_includes({"name": "Screen", "children": [
            {"$include": "widgets/Button.json", "name": "OkButton", "active": False,
             "components": [{"type": "WorldRendererComp"}],
             "children": [{"$include": "widgets/Label.json"}]},
        ]}, self.base)
        ok = tree["children"][0]
        self.assertEqual(ok["name"], "OkButton")
        self.assertFalse(ok["active"])
        self.assertEqual(ok["position"], [1, 2, 0])
        self.assertEqual(ok["components"], [{"type": "WorldRendererComp"}])
        self.assertEqual([c["name"] for c in ok["children"]], ["Text", "Label"])
        self.assertEqual(ok["children"][0]["components"], [{"type": "Renderer"}])

    def test_cycles_and_stray_keys_are_refused(self):
        self.write("widgets/A.json", {"name": "A", "children": [{"$include": "B.json"}]})
        self.write("widgets/B.json", {"name": "B", "children": [{"$include": "A.json"}]})
        with self.assertRaisesRegex(ValueError, "include cycle"):
            assetpack.expand_includes({"$include": "widgets/A.json"}, self.base)
        with self.assertRaisesRegex(ValueError, "not sizeDelta"):
            assetpack.expand_includes({"$include": "widgets/A.json", "sizeDelta": [1, 1]}, self.base)

    def test_a_manifest_packs_the_expanded_tree(self):
        self.write("widgets/Label.json", {"name": "Label"})
        self.write("m.json", {"entries": [
            {"name": "S.prefab", "kind": "template", "json": {"name": "S", "children": [{"$include": "widgets/Label.json"}]}},
            {"name": "D.asset", "kind": "data", "type": "T", "json": {"$include": "kept as data"}},
        ]})
        data = assetpack.package_bytes(os.path.join(self.base, "m.json"))
        self.assertIn(b'{"name":"S","children":[{"name":"Label"}]}', data)
        self.assertIn(b'{"$include":"kept as data"}', data)



    def test_includes_stay_inside_the_source_tree(self):
        outside = tempfile.TemporaryDirectory()
        self.addCleanup(outside.cleanup)
        secret = os.path.join(outside.name, "secret.json")
        with open(secret, "w", encoding="utf-8") as f:
            json.dump({"name": "Secret"}, f)
        os.symlink(secret, os.path.join(self.base, "widgets", "link.json"))
        os.symlink("/dev/zero", os.path.join(self.base, "widgets", "zero.json"))
        cases = [
            (os.path.relpath(secret, self.base), "outside the source tree"),
            (secret, "not an absolute one"),
            ("/dev/zero", "not an absolute one"),
            ("widgets/link.json", "outside the source tree"),
            ("widgets/zero.json", "outside the source tree"),
            ("widgets", "no plain file"),
            ("", "names no file"),
        ]
        for reference, message in cases:
            with self.subTest(reference=reference):
                with self.assertRaisesRegex(ValueError, message):
                    assetpack.expand_includes({"name": "S", "children": [{"$include": reference}]}, self.base)
        # A file in a subfolder may include one beside it by "..", inside the tree.
        self.write("widgets/Label.json", {"name": "Label"})
        os.makedirs(os.path.join(self.base, "screens"))
        self.write("screens/S.json", {"name": "S", "children": [{"$include": "../widgets/Label.json"}]})
        tree = assetpack.expand_includes({"$include": "screens/S.json"}, self.base)
        self.assertEqual(tree["children"], [{"name": "Label"}])

    def test_expansion_is_capped_in_objects_and_bytes(self):
        # A diamond: each level includes the one below twice, 2^20 leaves in all.
        self.write("widgets/L0.json", {"name": "Leaf"})
        for level in range(1, 21):
            below = "L%d.json" % (level - 1)
            self.write("widgets/L%d.json" % level, {"name": "N", "children": [{"$include": below}, {"$include": below}]})
        with self.assertRaisesRegex(ValueError, "more than %d objects" % assetpack.MAX_NODES):
            assetpack.expand_includes({"$include": "widgets/L20.json"}, self.base)
        # Within the object cap, but past the byte cap of one document.
        self.write("m.json", {"entries": [{"name": "Big.prefab", "kind": "template",
                                           "json": {"name": "x" * (assetpack.MAX_BYTES + 1)}}]})
        with self.assertRaisesRegex(ValueError, "Big.prefab: the document is larger than"):
            assetpack.package_bytes(os.path.join(self.base, "m.json"))
        with open(os.path.join(self.base, "widgets", "huge.json"), "w", encoding="utf-8") as f:
            f.write('{"name": "%s"}' % ("y" * assetpack.MAX_BYTES))
        with self.assertRaisesRegex(ValueError, "an included file is larger than"):
            assetpack.expand_includes({"$include": "widgets/huge.json"}, self.base)

    def test_part_files_follow_the_manifest_in_path_order_and_names_stay_unique(self):
        os.makedirs(os.path.join(self.base, "ui", "w"))
        self.write("ui/w/Label.json", {"name": "Label"})
        # A part's includes are relative to the part file.
        self.write("ui/b.json", {"entries": [{"name": "B.prefab", "kind": "template",
                                              "json": {"name": "B", "children": [{"$include": "w/Label.json"}]}}]})
        self.write("ui/a.json", {"entries": [{"name": "A.prefab", "kind": "template", "json": {"name": "A"}}]})
        self.write("m.json", {"entries": [{"name": "M.prefab", "kind": "template", "json": {"name": "M"}}],
                              "parts": ["ui/*.json"]})
        data = assetpack.package_bytes(os.path.join(self.base, "m.json"))
        self.assertLess(data.index(b"M.prefab"), data.index(b"A.prefab"))
        self.assertLess(data.index(b"A.prefab"), data.index(b"B.prefab"))
        self.assertIn(b'{"name":"B","children":[{"name":"Label"}]}', data)
        self.write("ui/c.json", {"entries": [{"name": "A.prefab", "kind": "template", "json": {"name": "A"}}]})
        with self.assertRaisesRegex(ValueError, "listed twice: A.prefab"):
            assetpack.package_bytes(os.path.join(self.base, "m.json"))


if __name__ == "__main__":
    unittest.main()
