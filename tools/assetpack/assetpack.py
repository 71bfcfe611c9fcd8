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
The byte layout is the one the client reads (README, "Asset package files").
"""
import json
import os
import struct
import sys

MAGIC = b"ZRAP"
VERSION = 1
KINDS = {"template": 0, "data": 1, "bytes": 2}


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
        payload = json.dumps(entry["json"], separators=(",", ":")).encode("utf-8")
    if not name or len(name) > 0xFFFF or len(type_name) > 0xFFFF or len(payload) > 0xFFFFFFFF:
        raise ValueError("entry name, type or payload out of range: %r" % entry["name"])
    return (struct.pack("<BH", kind, len(name)) + name + struct.pack("<H", len(type_name)) + type_name
            + struct.pack("<I", len(payload)) + payload)


def package_bytes(manifest_path):
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    base = os.path.dirname(os.path.abspath(manifest_path))
    entries = manifest["entries"]
    names = [e["name"] for e in entries]
    if len(set(names)) != len(names):
        raise ValueError("an asset name is listed twice")
    data = MAGIC + struct.pack("<HI", VERSION, len(entries))
    data += b"".join(entry_bytes(e, base) for e in entries)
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
