#!/usr/bin/env python3
"""The roads' coverage report from gcovr's JSON (scripts/coverage; standard library only).

  coverage-report.py ROOT OUT_DIR COVERAGE.json...
joins gcovr's JSON reports (a line or a function ran when it ran in any of them; a function is
known by its name, whatever line a report gives it) and writes OUT_DIR/summary.txt, the executed share of lines and functions per folder of src/ (each
folder counts the files below it) and in all, and OUT_DIR/unexecuted.txt, the src/ sources of
which no line ran, then per source the functions that never ran. Sources the build compiled
but no road's program holds counters for do not appear; headers count where their code was
compiled into a program.
"""
import json
import os
import sys


def main():
    root, out, data_paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    entries = []
    for data_path in data_paths:
        with open(data_path, encoding="utf-8") as f:
            entries.extend(json.load(f).get("files", []))
    files = {}
    for entry in entries:
        path = os.path.relpath(os.path.join(root, entry["file"]), root) if not os.path.isabs(entry["file"]) \
            else os.path.relpath(entry["file"], root)
        if not path.startswith("src/"):
            continue
        lines = {}
        for line in entry.get("lines", []):
            if line.get("gcovr/noncode"):
                continue
            n = line["line_number"]
            lines[n] = max(lines.get(n, 0), line.get("count", 0))
        functions = {}
        for fn in entry.get("functions", []):
            name = fn.get("name") or fn.get("demangled_name") or "?"
            functions[name] = max(functions.get(name, 0), fn.get("execution_count", 0))
        old = files.setdefault(path, ({}, {}))
        for n, c in lines.items():
            old[0][n] = max(old[0].get(n, 0), c)
        for n, c in functions.items():
            old[1][n] = max(old[1].get(n, 0), c)

    folders = {}
    for path, (lines, functions) in files.items():
        parts = path.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            key = "/".join(parts[:depth]) + "/"
            t = folders.setdefault(key, [0, 0, 0, 0])
            t[0] += sum(1 for c in lines.values() if c > 0)
            t[1] += len(lines)
            t[2] += sum(1 for c in functions.values() if c > 0)
            t[3] += len(functions)

    def share(done, total):
        return "%5.1f%%" % (100.0 * done / total) if total else "    - "

    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "summary.txt"), "w", encoding="utf-8") as f:
        f.write("%-48s %8s %15s %8s %15s\n" % ("folder", "lines", "(run/all)", "functions", "(run/all)"))
        for key in sorted(folders):
            t = folders[key]
            f.write("%-48s %8s %15s %8s %15s\n" % (key, share(t[0], t[1]), "%d/%d" % (t[0], t[1]),
                                                 share(t[2], t[3]), "%d/%d" % (t[2], t[3])))
    dead_files = sorted(p for p, (lines, _f) in files.items() if lines and not any(c > 0 for c in lines.values()))
    with open(os.path.join(out, "unexecuted.txt"), "w", encoding="utf-8") as f:
        f.write("# src/ files of which no road ran a line (%d)\n" % len(dead_files))
        for p in dead_files:
            f.write(p + "\n")
        total = 0
        f.write("\n# functions no road ran, per file (files above not repeated)\n")
        for p in sorted(files):
            if p in dead_files:
                continue
            never = sorted(n for n, c in files[p][1].items() if c == 0)
            total += len(never)
            if never:
                f.write(p + "\n")
                for n in never:
                    f.write("    " + n + "\n")
        f.write("# %d functions in files that ran\n" % total)
    top = folders.get("src/", [0, 0, 0, 0])
    print("coverage: src/ lines %s (%d/%d), functions %s (%d/%d); %d files not run at all" % (
        share(top[0], top[1]).strip(), top[0], top[1], share(top[2], top[3]).strip(), top[2], top[3], len(dead_files)))
    for key in sorted(k for k in folders if k.count("/") == 3 or k.count("/") == 2):
        t = folders[key]
        print("coverage: %-32s lines %s functions %s" % (key, share(t[0], t[1]), share(t[2], t[3])))


if __name__ == "__main__":
    main()
