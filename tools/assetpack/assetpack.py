#!/usr/bin/env python3
"""Writes an asset package file from a JSON manifest (standard library only).

Usage: assetpack.py MANIFEST.json OUTPUT
       assetpack.py --check MANIFEST.json PACKAGE   (exit 1 when PACKAGE is not what MANIFEST gives)

The manifest is {"entries": [ENTRY, ...]}; each entry has
  "name"  the asset name inside the package ("Assets/Editor/Resources/TypeB/UI/Common/Popup.prefab")
  "kind"  "template" (an object tree), "data" (a typed data asset) or "bytes"
  "type"  data assets only: the asset type name ("ResInfo.GradeColorList")
  "json"  templates and data assets: the document
  "text" or "file"  bytes only: the content, or a file relative to the manifest
  "parts" (optional, beside "entries") a list of glob patterns relative to the manifest; every
          matching file (sorted by path) is {"entries": [...]} and its entries follow the
          manifest's own, their "$include" and "file" paths relative to the part file. Screens
          keep their templates in part files of their own, so one package has many authors.
The byte layout is the one the client reads (README, "Asset package files").

Templates may bring in shared widget templates: any object node {"$include": "widgets/Button.json", ...}
is replaced by the object tree of that file (a path relative to the file that names it, which may
include further files). The including node's "name", "active" and "position" replace the
included root's; its "components" and "children" are appended to the included root's; any other
key is an error, and so is a file that includes itself. An include names a file inside the
source tree (the manifest's folder; for expand_includes, the folder of its first call): an
absolute path, one that leads out of the tree (by ".." or a link) or anything but a plain file is
an error. A template may expand to at most MAX_NODES objects and a template or data document to
at most MAX_BYTES bytes, the limits the client's loader holds them to.
"""
import glob
import json
import os
import struct
import sys

MAGIC = b"ZRAP"
VERSION = 1
KINDS = {"template": 0, "data": 1, "bytes": 2}


INCLUDE = "$include"
INCLUDE_OVERRIDES = ("name", "active", "position")
INCLUDE_APPENDS = ("components", "children")


# The limits of the client's template loader: objects of one template and bytes of one
# template or data document.
MAX_NODES = 20000
MAX_BYTES = 2 * 1024 * 1024


class _Budget:
    """The object nodes one template has expanded to so far."""

    def __init__(self):
        self.nodes = 0

    def count(self):
        self.nodes += 1
        if self.nodes > MAX_NODES:
            raise ValueError("a template expands to more than %d objects" % MAX_NODES)


def _include_path(reference, base, root):
    """The real path of an included file, inside the source tree."""
    if not isinstance(reference, str) or not reference:
        raise ValueError("an include names no file: %r" % (reference,))
    if os.path.isabs(reference):
        raise ValueError("%s: an include names a path inside the source tree, not an absolute one" % reference)
    path = os.path.realpath(os.path.join(base, reference))
    if os.path.commonpath([root, path]) != root:
        raise ValueError("%s: the included file is outside the source tree %s" % (reference, root))
    if not os.path.isfile(path):
        raise ValueError("%s: the included path is no plain file" % reference)
    return path


def _read_include(path):
    with open(path, encoding="utf-8") as f:
        text = f.read(MAX_BYTES + 1)
    if len(text) > MAX_BYTES:
        raise ValueError("%s: an included file is larger than %d bytes" % (path, MAX_BYTES))
    return json.loads(text)


def expand_includes(node, base, stack=(), root=None, budget=None):
    """The object tree with every "$include" node replaced by the tree of its file."""
    root = os.path.realpath(base if root is None else root)
    budget = _Budget() if budget is None else budget
    if not isinstance(node, dict):
        raise ValueError("a template node is not an object: %r" % (node,))
    if INCLUDE in node:
        path = _include_path(node[INCLUDE], base, root)
        if path in stack:
            raise ValueError("template include cycle: %s" % " -> ".join(list(stack) + [path]))
        extra = set(node) - {INCLUDE} - set(INCLUDE_OVERRIDES) - set(INCLUDE_APPENDS)
        if extra:
            raise ValueError("%s: an including node may only set %s, not %s"
                             % (node[INCLUDE], ", ".join(INCLUDE_OVERRIDES + INCLUDE_APPENDS), ", ".join(sorted(extra))))
        result = expand_includes(_read_include(path), os.path.dirname(path), stack + (path,), root, budget)
        for key in INCLUDE_OVERRIDES:
            if key in node:
                result[key] = node[key]
        for key in INCLUDE_APPENDS:
            if key in node:
                own = ([expand_includes(c, base, stack, root, budget) for c in node[key]] if key == "children"
                       else list(node[key]))
                result[key] = result.get(key, []) + own
        return result
    budget.count()
    result = dict(node)
    if "children" in node:
        result["children"] = [expand_includes(c, base, stack, root, budget) for c in node["children"]]
    return result


def entry_bytes(entry, base, root=None):
    name = entry["name"].encode("utf-8")
    kind = KINDS[entry["kind"]]
    type_name = entry.get("type", "").encode("utf-8")
    if kind == 2:
        if "file" in entry:
            with open(os.path.join(base, entry["file"]), "rb") as f:
                payload = f.read()
        else:
            payload = entry.get("text", "").encode("utf-8")
    else:
        document = expand_includes(entry["json"], base, root=base if root is None else root) if kind == 0 else entry["json"]
        payload = json.dumps(document, separators=(",", ":")).encode("utf-8")
        if len(payload) > MAX_BYTES:
            raise ValueError("%s: the document is larger than %d bytes" % (entry["name"], MAX_BYTES))
    if not name or len(name) > 0xFFFF or len(type_name) > 0xFFFF or len(payload) > 0xFFFFFFFF:
        raise ValueError("entry name, type or payload out of range: %r" % entry["name"])
    return (struct.pack("<BH", kind, len(name)) + name + struct.pack("<H", len(type_name)) + type_name
            + struct.pack("<I", len(payload)) + payload)


def package_bytes(manifest_path):
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    base = os.path.dirname(os.path.abspath(manifest_path))
    entries = [(e, base) for e in manifest["entries"]]
    for pattern in manifest.get("parts", []):
        for part in sorted(glob.glob(os.path.join(base, pattern))):
            with open(part, encoding="utf-8") as f:
                part_base = os.path.dirname(part)
                entries += [(e, part_base) for e in json.load(f)["entries"]]
    names = [e["name"] for e, _ in entries]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        raise ValueError("an asset name is listed twice: %s" % ", ".join(twice))
    data = MAGIC + struct.pack("<HI", VERSION, len(entries))
    data += b"".join(entry_bytes(e, b, base) for e, b in entries)
    return data


def write_package(manifest_path, output_path):
    data = package_bytes(manifest_path)
    with open(output_path, "wb") as f:
        f.write(data)


def check_package(manifest_path, package_path):
    with open(package_path, "rb") as f:
        if f.read() == package_bytes(manifest_path):
            return 0
    print("%s is not what %s gives; rewrite it with tools/assetpack/assetpack.py" % (package_path, manifest_path))
    return 1


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--check":
        sys.exit(check_package(sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_package(sys.argv[1], sys.argv[2])
