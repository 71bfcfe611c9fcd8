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
key is an error, and so is a file that includes itself.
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


def expand_includes(node, base, stack=()):
    """The object tree with every "$include" node replaced by the tree of its file."""
    if not isinstance(node, dict):
        raise ValueError("a template node is not an object: %r" % (node,))
    if INCLUDE in node:
        path = os.path.normpath(os.path.join(base, node[INCLUDE]))
        if path in stack:
            raise ValueError("template include cycle: %s" % " -> ".join(list(stack) + [path]))
        extra = set(node) - {INCLUDE} - set(INCLUDE_OVERRIDES) - set(INCLUDE_APPENDS)
        if extra:
            raise ValueError("%s: an including node may only set %s, not %s"
                             % (node[INCLUDE], ", ".join(INCLUDE_OVERRIDES + INCLUDE_APPENDS), ", ".join(sorted(extra))))
        with open(path, encoding="utf-8") as f:
            included = json.load(f)
        result = expand_includes(included, os.path.dirname(path), stack + (path,))
        for key in INCLUDE_OVERRIDES:
            if key in node:
                result[key] = node[key]
        for key in INCLUDE_APPENDS:
            if key in node:
                own = [expand_includes(c, base, stack) for c in node[key]] if key == "children" else list(node[key])
                result[key] = result.get(key, []) + own
        return result
    result = dict(node)
    if "children" in node:
        result["children"] = [expand_includes(c, base, stack) for c in node["children"]]
    return result


def entry_bytes(entry, base):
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
        document = expand_includes(entry["json"], base) if kind == 0 else entry["json"]
        payload = json.dumps(document, separators=(",", ":")).encode("utf-8")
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
    data += b"".join(entry_bytes(e, b) for e, b in entries)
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
