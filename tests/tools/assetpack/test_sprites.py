"""Every sprite a fixture template names is a PNG of the "ui_image" package, where the window
finds it ("UIImage/Sprite/<name>.png"): a named sprite without one draws as a marked outline."""
import glob
import json
import os
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "..")
SRC = os.path.join(ROOT, "tests", "fixtures", "assetpacks", "src")
PREFIX = "Assets/Editor/Resources/TypeB/UIImage/Sprite/"


def named_sprites(node, out):
    if isinstance(node, dict):
        sprite = node.get("sprite")
        if isinstance(sprite, str) and sprite:
            out.add(sprite)
        for value in node.values():
            named_sprites(value, out)
    elif isinstance(node, list):
        for value in node:
            named_sprites(value, out)


class SpriteTest(unittest.TestCase):
    def test_every_named_sprite_is_a_png_of_the_ui_image_package(self):
        named = set()
        for path in glob.glob(os.path.join(SRC, "**", "*.json"), recursive=True):
            with open(path, encoding="utf-8") as f:
                named_sprites(json.load(f), named)
        self.assertIn("ui_slot", named)
        packed = {}
        for path in [os.path.join(SRC, "ui_image.json")] + sorted(glob.glob(os.path.join(SRC, "ui_image", "*.json"))):
            with open(path, encoding="utf-8") as f:
                for entry in json.load(f).get("entries", []):
                    if entry["name"].startswith(PREFIX) and entry["name"].endswith(".png"):
                        packed[entry["name"][len(PREFIX):-4]] = os.path.join(os.path.dirname(path), entry["file"])
        self.assertEqual(sorted(named - set(packed)), [])
        for name, file in packed.items():
            with open(file, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", name)


if __name__ == "__main__":
    unittest.main()
