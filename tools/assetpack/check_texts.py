#!/usr/bin/env python3
"""Checks that every text a template shows through its localised-text component has an entry in
the game data's text table, so that no screen shows a raw text id to the player.

    check_texts.py TEXTS_JSON TEMPLATES...   (template files, or folders of them)

Ids that are prefixes or symbols are not looked up. Prints each missing id with the templates
that name it and exits 1 when one is missing.
"""
import glob
import json
import os
import re
import sys

# A text id: upper-case words joined by underscores. A template may hold a prefix that the screen
# completes ("UNIT_REGION_") or a symbol shown as it is ("+"): neither is looked up as it stands.
TEXT_ID = re.compile(r"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$")


def localized_ids(node, found):
    if isinstance(node, dict):
        if node.get("type") == "UI.LocalizedText" and TEXT_ID.match(str(node.get("TextID", ""))):
            found.add(node["TextID"])
        for value in node.values():
            localized_ids(value, found)
    elif isinstance(node, list):
        for value in node:
            localized_ids(value, found)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        table = json.load(f)
    known = {row["key"] for row in table.get("Text", []) if isinstance(row, dict) and "key" in row}
    missing = {}
    paths = []
    for arg in argv[2:]:
        paths += sorted(glob.glob(os.path.join(arg, "*.json"))) if os.path.isdir(arg) else [arg]
    for path in paths:
        with open(path, encoding="utf-8") as f:
            ids = set()
            localized_ids(json.load(f), ids)
        for text_id in ids - known:
            missing.setdefault(text_id, []).append(os.path.basename(path))
    for text_id in sorted(missing):
        print(f"{text_id}: no text (shown by {', '.join(sorted(missing[text_id]))})")
    if missing:
        print(f"texts: {len(missing)} missing")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
