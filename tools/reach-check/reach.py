#!/usr/bin/env python3
"""What the client compiles but can never reach, against an allow list (standard library only).

Four kinds of item, each named by one line:
  component  a component type the sources look up (GetComponent<T> and the like) that no
             registration for templates, no AddComponent in the client's code and no template
             reader of the engine makes ("component lookup:T"), or a registered template type
             that no template of the fixture packages places and no code adds
             ("component unplaced:NAME")
  function   a function defined under src/ that the linker drops from the client
             (--gc-sections over a build with a section per function)
  class      a class under src/ whose vtable the linker drops, or whose constructors it drops
             every one of: nothing ever makes one (its members are not listed as functions);
             a class the program makes only as the base of another, through a construction
             vtable, counts as made
  port       a member of an *Env, *Ports or *Hooks struct that no code of the client assigns
The test tools' tree (--tools-tree) checks src/game/debug/ the same way (its items are those
only it has); their ports are checked without it.

The allow file (tools/reach-allow.txt) holds one entry a line, "KIND PATTERN | REASON"; the
pattern is an fnmatch glob over the item's name, or, when it starts with "src/", over the file
the item is defined in. The check fails on an item no entry takes, on an entry without a reason
and on an entry that takes no item (it is stale: what it listed is reached now).

  reach.py --root ROOT --tree DIR [--tools-tree DIR] [--allow FILE] [--list]
  reach.py --root ROOT --facts FILE [--allow FILE]     (the self-test: items from a JSON file)
--list prints every item with its file, listed or not; --draft FILE writes an entry for each
unlisted item (a file's functions in one) with a reason still to be judged.
"""
import argparse
import json
import os
import re
import struct
import subprocess
import sys

KINDS = ("component", "function", "class", "port")

# ---------------------------------------------------------------- the sources


def strip_comments(text):
    """The text with comments and string and character literals blanked (lines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif c == "/" and i + 1 < n and text[i + 1] == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * max(0, j - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Sources:
    def __init__(self, root):
        self.root = root
        self.files = {}  # path relative to root -> text without comments
        self.raw = {}
        for base, dirs, names in os.walk(os.path.join(root, "src")):
            dirs.sort()
            for name in sorted(names):
                if name.endswith((".h", ".cpp", ".hpp", ".inl", ".def")):
                    path = os.path.join(base, name)
                    rel = os.path.relpath(path, root)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        raw = f.read()
                    self.raw[rel] = raw
                    self.files[rel] = strip_comments(raw)
        self.tools_only = {p: without_branch(t, tools=False) for p, t in self.files.items()}

    def text(self, path, tools):
        """A source as the client (tools: the test tools' client) compiles it."""
        return self.files[path] if tools else self.tools_only[path]

    def items(self, tools):
        """(path, text) of the client's own sources: without the test tools' folder, or only it."""
        for path, text in self.files.items():
            if is_tools_path(path) == tools:
                yield path, text


def without_branch(text, tools):
    """The text with the lines of the other build's `#if ZR_TEST_TOOLS` branches blanked."""
    if "ZR_TEST_TOOLS" not in text:
        return text
    out, stack = [], []  # per #if: (this branch is kept, the condition is ours)
    for line in text.split("\n"):
        d = re.match(r"\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b(.*)", line)
        if d:
            kind, cond = d.group(1), d.group(2).strip()
            if kind in ("if", "ifdef", "ifndef"):
                ours = kind == "if" and cond in ("ZR_TEST_TOOLS", "!ZR_TEST_TOOLS")
                stack.append((not ours or (cond == "ZR_TEST_TOOLS") == tools, ours))
            elif kind in ("else", "elif") and stack and stack[-1][1]:
                stack[-1] = (not stack[-1][0], True)
            elif kind == "endif" and stack:
                stack.pop()
            out.append("")
            continue
        out.append(line if all(keep for keep, _ours in stack) else "")
    return "\n".join(out)


def is_tools_path(path):
    return path.startswith("src/game/debug/")


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


IDENT = r"[A-Za-z_]\w*"


def last_name(qualified):
    """The unqualified name of a type as written: `const ::Views::Foo<int>*` -> Foo."""
    t = re.sub(r"<.*>", "", qualified)
    names = re.findall(IDENT, t)
    names = [n for n in names if n not in ("const", "volatile", "typename", "struct", "class")]
    return names[-1] if names else ""


CLASS_HEAD = re.compile(r"\b(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(" + IDENT + r")\s*(?:final\s*)?(:[^;{()]*)?\{")


def split_top(text, sep=","):
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch in "<([{":
            depth += 1
        elif ch in ">)]}":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return parts


def class_graph(sources):
    """Every class or struct the sources define: name -> set of direct bases (unqualified)."""
    bases = {}
    for path, text in sources.files.items():
        for m in CLASS_HEAD.finditer(text):
            name = m.group(2)
            own = bases.setdefault(name, set())
            if m.group(3):
                for b in split_top(m.group(3)[1:]):
                    b = re.sub(r"\b(public|protected|private|virtual)\b", "", b).strip()
                    if b:
                        own.add(last_name(b))
    return bases


def subclasses(bases):
    """name -> every class deriving from it, itself included."""
    derived = {}
    for name, bs in bases.items():
        for b in bs:
            derived.setdefault(b, set()).add(name)
    out = {}

    def walk(name):
        if name in out:
            return out[name]
        out[name] = {name}
        for d in derived.get(name, ()):
            out[name] |= walk(d)
        return out[name]

    for name in list(bases):
        walk(name)
    return out


LOOKUP = re.compile(
    r"\b(?:GetComponent|TryGetComponent|GetComponentInChildren|GetComponentsInChildren|GetComponentInParent|"
    r"ComponentAs|FindObjectOfType|FindObjectsOfType)\s*<\s*([^<>;]+?(?:<[^<>]*>)?)\s*>")
ADD = re.compile(r"\bAddComponent\s*<\s*([^<>,;]+?(?:<[^<>]*>)?)\s*[,>]")
# (not a copy: every component's Clone makes one of its own class)
# or a factory of a table (&Make<UnitView>)
ADOPT = re.compile(r"(?:\bmake_unique\s*<\s*([\w:]+)\s*>\s*\((?!\s*\*\s*this\s*\))|&\s*Make\w*\s*<\s*([\w:]+)\s*>)")
# The engine's template reader: a type name of the template and the class it adds.
BUILTIN = re.compile(r'type\s*==\s*"([\w.]+)"')
READER_FILE = "src/game/meta/AssetPackage.cpp"


def component_facts(sources, tools):
    """Lookups (name -> first place), code adds (names) and the engine reader's types (template
    name -> class) of the client's sources (tools: of the test tools' folder as well)."""
    lookups, adds, builtin = {}, set(), {}
    components = subclasses(class_graph(sources)).get("Component", set())
    for path in sources.files:
        if is_tools_path(path) and not tools:
            continue
        text = sources.text(path, tools)
        if path == READER_FILE:
            # Each `type == "Name"` branch up to the next adds its classes.
            raw = sources.raw[path]
            marks = list(BUILTIN.finditer(raw))
            for m, after in zip(marks, marks[1:] + [None]):
                branch = raw[m.end():after.start() if after else len(raw)]
                builtin[m.group(1)] = {last_name(a.group(1)) for a in ADD.finditer(branch)}
        for m in LOOKUP.finditer(text):
            name = last_name(m.group(1))
            if name and (tools == is_tools_path(path) or not tools):
                lookups.setdefault(name, "%s:%d" % (path, line_of(text, m.start())))
        if path == READER_FILE:
            # What the reader adds counts only where a template places its type.
            continue
        for m in ADD.finditer(text):
            adds.add(last_name(m.group(1)))
        # A component made to be adopted (a view class a table chooses).
        for m in ADOPT.finditer(text):
            name = last_name(m.group(1) or m.group(2))
            if name in components:
                adds.add(name)
    return lookups, adds, builtin


def read_packages(folder):
    """Every component type name the object templates of the packages in a folder place."""
    placed = set()

    def walk(node):
        if isinstance(node, dict):
            for c in node.get("components", []) or []:
                if isinstance(c, dict) and isinstance(c.get("type"), str):
                    placed.add(c["type"])
            for ch in node.get("children", []) or []:
                walk(ch)

    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        if data[:4] != b"ZRAP":
            continue
        pos = 6
        (count,) = struct.unpack_from("<I", data, pos)
        pos += 4
        for _ in range(count):
            kind = data[pos]
            pos += 1
            for _field in range(2):
                (length,) = struct.unpack_from("<H", data, pos)
                pos += 2 + length
            (length,) = struct.unpack_from("<I", data, pos)
            payload = data[pos + 4:pos + 4 + length]
            pos += 4 + length
            if kind == 0:
                walk(json.loads(payload.decode("utf-8")))
    return placed


def component_items(sources, registered, placed, tools, exclude_registered=()):
    """registered: template name -> class (unqualified)."""
    bases = class_graph(sources)
    below = subclasses(bases)
    lookups, adds, builtin = component_facts(sources, tools)
    made = set(adds) | set(registered.values())
    for name, classes in builtin.items():
        if name in placed:
            made |= classes
    items = []
    for name, where in sorted(lookups.items()):
        if name not in bases:
            continue  # a template parameter, or a class of no source here
        if not (below.get(name, {name}) & made):
            items.append(("component", "lookup:" + name, where))
    for name, cls in sorted(registered.items()):
        if name in exclude_registered or name in placed or cls in adds:
            continue
        items.append(("component", "unplaced:" + name, cls))
    return items


def registered_types(program):
    out = subprocess.run([program, "component-types"], capture_output=True, text=True, check=True).stdout
    pairs = [line.split("\t") for line in out.splitlines() if "\t" in line]
    names = demangle([p[1] for p in pairs], types=True)
    return {p[0]: last_name(n) for p, n in zip(pairs, names)}


# ---------------------------------------------------------------- the ports

PORT_STRUCT = re.compile(r"\bstruct\s+(\w*(?:Env|Ports|Hooks))\s*(?:final\s*)?(?::[^;{]*)?\{")


def matching_brace(text, open_pos):
    depth = 0
    for i in range(open_pos, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def scopes_at(text, pos):
    """The names of the classes, structs and namespaces enclosing pos."""
    names = []
    for m in re.finditer(r"\b(namespace|class|struct)\s+((?:" + IDENT + r"::)*" + IDENT + r")[^;{()]*\{", text[:pos]):
        end = matching_brace(text, m.end() - 1)
        if end > pos:
            names.append(m.group(2))
    return names


def members(body):
    """The data members of a struct body (its own level only)."""
    out = []
    depth, start = 0, 0
    flat = []
    for i, ch in enumerate(body):
        if ch == "{":
            if depth == 0:
                flat.append(body[start:i])
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth == 0:
                start = i + 1
                flat.append(" {} ")
    flat.append(body[start:])
    text = "".join(flat)
    for stmt in text.split(";"):
        s = re.sub(r"^\s*(public|private|protected)\s*:", "", stmt.strip()).strip()
        if not s or re.match(r"(static|using|typedef|friend|template|struct|class|enum|union|virtual)\b", s):
            continue
        head = re.split(r"=|\{\}", s, maxsplit=1)[0]
        # Angle brackets (std::function<void(int)>) hold parentheses a member may have.
        plain = head
        while True:
            reduced = re.sub(r"<[^<>]*>", "", plain)
            if reduced == plain:
                break
            plain = reduced
        if "(" in plain or "operator" in plain:
            continue  # a function
        m = re.search(r"(" + IDENT + r")\s*(\[[^\]]*\])?\s*$", plain.strip())
        # A reference member is always bound where the struct is made.
        if m and len(re.findall(IDENT, plain)) >= 2 and not re.search(r"&\s*" + m.group(1) + r"\s*$", plain.strip()):
            out.append((m.group(1), plain[:m.start()]))
    return out


def port_items(sources, tools):
    structs = []
    for path, text in sources.files.items():
        if is_tools_path(path) != tools:
            continue
        for m in PORT_STRUCT.finditer(text):
            open_pos = m.end() - 1
            body = text[open_pos + 1:matching_brace(text, open_pos)]
            outer = [n for n in scopes_at(text, m.start())]
            structs.append((path, m.group(1), outer, members(body)))
    # The client's code: every source of the layers (the test tools' too for their tree).
    code = [(p, t, set(re.findall(IDENT, t))) for p, t in ((p, sources.text(p, tools)) for p in sources.files)
            if tools or not is_tools_path(p)]
    # A file that assigns a member names the struct (or the class it is nested in) or includes
    # its header, or is such a file of a port that holds the struct as a member (a.inner.b = x).
    near = {}
    for path, name, outer, fields in structs:
        header = os.path.basename(path)
        near[(path, name)] = {p for p, t, words in code
                              if name in words or header in t or (outer and outer[-1] in words)}
    for _round in range(3):
        for path, name, outer, fields in structs:
            for other_path, other, _o, other_fields in structs:
                if any(re.search(r"\b" + name + r"\b", type_text) for _f, type_text in other_fields):
                    near[(path, name)] |= near[(other_path, other)]
    texts = {p: t for p, t, _w in code}
    items = []
    for path, name, outer, fields in sorted(structs):
        files = [texts[p] for p in sorted(near[(path, name)])]
        # Members given in order ({a, b}) are assigned as far as the list goes.
        given = 0
        for t in files:
            for m in re.finditer(r"\b" + name + r"\s*(?:" + IDENT + r"\s*)?\{(?!\s*[.}])", t):
                close = matching_brace(t, m.end() - 1)
                given = max(given, len(split_top(t[m.end():close])))
        qualified = "::".join(outer[-1:] + [name]) if name in ("Env", "Hooks", "Ports") else name
        for index, (field, _type) in enumerate(fields):
            if index < given:
                continue
            pattern = re.compile(r"(?:\.|->)\s*" + field + r"\s*(?:=(?!=)|\{)")
            if not any(field in t and pattern.search(t) for t in files):
                items.append(("port", qualified + "::" + field, path))
    return items


# ---------------------------------------------------------------- the link

THIRD_PARTY = ("std::", "__gnu_cxx::", "__cxxabiv1", "nlohmann::", "fmt::", "httplib::", "asio::", "simdjson::",
               "testing::", "operator new", "operator delete", "__", "void std::", "bool std::", "SDL")


def demangle(symbols, types=False):
    if not symbols:
        return []
    args = ["c++filt"] + (["-t"] if types else [])
    out = subprocess.run(args, input="\n".join(symbols) + "\n", capture_output=True, text=True, check=True).stdout
    lines = out.split("\n")
    return lines[:len(symbols)]


ANON = "(anonymous namespace)"
ANON_MARK = "\x01anonymous\x01"


def without_return_type(name):
    """`void Foo::Bar<int>(int) const` -> `Foo::Bar<int>(int) const`."""
    head = name.replace(ANON, "").split("(", 1)[0]
    if " " not in head and "<" not in head:
        return name
    return _without_return_type(name.replace(ANON, ANON_MARK)).replace(ANON_MARK, ANON)


def _without_return_type(name):
    depth = 0
    for i, ch in enumerate(name):
        if ch in "<({":
            if ch == "(" and depth == 0:
                break
            depth += 1
        elif ch in ">)}":
            depth -= 1
        elif ch == " " and depth == 0 and not name[:i].endswith("operator") and not name[:i].endswith(","):
            rest = name[i + 1:]
            if not rest.startswith(("const", "&", "*")):
                return _without_return_type(rest)
    return name


def is_library_function(name):
    """A function of the standard library (or another) whose name carries a return type or
    arguments of ours: " std::" at the top level, outside every bracket."""
    depth = 0
    for i, ch in enumerate(name):
        if ch in "<({[":
            depth += 1
        elif ch in ">)}]":
            depth -= 1
        elif ch == " " and depth == 0 and name.startswith(("std::", "__gnu_cxx::"), i + 1):
            return True
    return False


def strip_args(name):
    """`A::B<int>::C<D<E>>` -> `A::B::C`."""
    out, depth = [], 0
    for ch in name:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def without_params(name):
    """`A::f(int) const` -> `A::f` (the items name functions without their overloads)."""
    marked = name.replace(ANON, ANON_MARK)
    depth = 0
    for i, ch in enumerate(marked):
        if ch in "<{":
            depth += 1
        elif ch in ">}":
            depth -= 1
        elif ch == "(" and depth == 0 and not marked[:i].endswith("operator"):
            return marked[:i].replace(ANON_MARK, ANON)
    return name


def template_of(name):
    """`A::f<int>(int)` -> `A::f`, `A<B>::g()` -> `A::g`: the name without its template
    arguments, for an instantiation of a template; empty for a plain function."""
    head = without_lambda(name).replace(ANON, ANON_MARK)
    depth, out, i = 0, [], 0
    for i, ch in enumerate(head):
        if ch == "(" and depth == 0:
            break
        if ch == "<" and not head[:i].endswith("operator") and not head[:i].endswith("operator<"):
            depth += 1
        elif ch == ">" and depth > 0:
            depth -= 1
        elif depth == 0:
            out.append(ch)
    plain = "".join(out)
    return plain.replace(ANON_MARK, ANON) if len(plain) < i else ""


def without_lambda(name):
    """A lambda's name as its enclosing function's."""
    cut = name.find("::{lambda(")
    return name[:cut] if cut > 0 else name


def owner_of(name):
    """The class of a member function `A::B::f(int)` -> `A::B`; empty for none."""
    name = name.replace(ANON, ANON_MARK)
    head = name.split("(", 1)[0]
    if "<" not in head and "{" not in head:
        cut = head.rfind("::")
        return name[:cut].replace(ANON_MARK, ANON) if cut > 0 else ""
    depth, cut = 0, -1
    for i, ch in enumerate(name):
        if ch in "<({":
            if ch == "(" and depth == 0:
                break
            depth += 1
        elif ch in ">)}":
            depth -= 1
        elif ch == ":" and depth == 0 and name[i:i + 2] == "::":
            cut = i
    return name[:cut].replace(ANON_MARK, ANON) if cut > 0 else ""


SECTION = re.compile(r"removing unused section (.+):\((\.[^)]*)\)\s*$")


class Link:
    """The sections a link of the client dropped, by source, and what the program keeps."""

    def __init__(self, tree, root):
        self.tree, self.root = tree, root
        self.dropped = []  # (section, object)
        with open(os.path.join(tree, "reach-build.log"), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = SECTION.search(line)
                if m:
                    self.dropped.append((m.group(2), m.group(1)))
        program = os.path.join(tree, "src/app/zr_client")
        out = subprocess.run(["nm", "-C", "--defined-only", program], capture_output=True, text=True, check=True).stdout
        self.read_kept(out)
        self.batches = {}
        self._constructed = None

    def templates(self):
        """The templates the program keeps an instantiation of."""
        if getattr(self, "_templates", None) is None:
            self._templates = {t for t in (template_of(k) for k in self.kept) if t}
        return self._templates

    def class_templates(self):
        """The class templates the program keeps a member of an instantiation of."""
        if getattr(self, "_class_templates", None) is None:
            self._class_templates = set()
            for k in self.kept:
                owner = owner_of(k)
                if "<" in owner:
                    self._class_templates.add(strip_args(owner))
        return self._class_templates

    def constructed(self):
        """The classes the program keeps a constructor of."""
        if self._constructed is None:
            self._constructed = set()
            for k in self.kept:
                owner = owner_of(k)
                if owner and k[len(owner):].startswith("::" + last_name(owner) + "("):
                    self._constructed.add(owner)
        return self._constructed

    def read_kept(self, nm_output):
        """What the program keeps, from `nm -C --defined-only`. A class with a virtual base is
        built inside a derived one through a construction vtable ("construction vtable for
        B-in-D", kept with D's constructor), while its own vtable serves only an object of its
        very class: such a class is made, as a base (`made_as_base`)."""
        self.kept, self.made_as_base = set(), set()
        prefix = "construction vtable for "
        for line in nm_output.splitlines():
            parts = line.split(" ", 2)
            if len(parts) != 3:
                continue
            # A function that returns a library type is listed after its return type
            # ("std::vector<int> UI::Table::Rows<int>()"): it is ours when its name is.
            name = without_return_type(parts[2])
            if not name.startswith(THIRD_PARTY):
                self.kept.add(name)
                if parts[2].startswith(prefix):
                    self.made_as_base.add(parts[2][len(prefix):].split("-in-", 1)[0])

    def sources_of(self, obj):
        """The sources under src/ an object was compiled from (a unity batch's several)."""
        obj = obj.strip()
        m = re.match(r"(.*)\((.*)\)$", obj)
        if m:  # an archive member
            obj = os.path.join(os.path.dirname(m.group(1)), m.group(2))
        rel = os.path.relpath(os.path.join(self.tree, obj), self.tree)
        m = re.search(r"CMakeFiles/[^/]+\.dir/(.*)\.o$", rel)
        if not m:
            return []
        src = m.group(1)
        if "unity/" in src:
            batch = os.path.join(self.tree, "unity", src.split("unity/", 1)[1])
            if batch not in self.batches:
                found = []
                try:
                    with open(batch, encoding="utf-8") as f:
                        found = ["src/" + i for i in re.findall(r'#include\s+"([^"]+)"', f.read())]
                except OSError:
                    pass
                self.batches[batch] = found
            return self.batches[batch]
        # src/game/ui/Foo.cpp: the object path mirrors the source's below the target's folder,
        # with ".." written "__" (generated sources, outside src/, are left out).
        parts = ".." if src == "__" else src.replace("__/", "../")
        cand = os.path.normpath(os.path.join(rel.split("CMakeFiles/")[0], parts))
        return [cand] if cand.startswith("src/") else []


def source_for(name, candidates, sources):
    """Which of a batch's sources defines a function (by its last two names)."""
    if len(candidates) == 1:
        return candidates[0]
    plain = re.sub(r"\(.*", "", name)
    parts = [p for p in re.sub(r"<[^<>]*>", "", plain).split("::") if p]
    key = "::".join(parts[-2:]) if len(parts) >= 2 else (parts[-1] if parts else "")
    for c in candidates:
        if key and key in sources.files.get(c, ""):
            return c
    last = parts[-1] if parts else ""
    # A class (its vtable): the source that defines its members.
    for c in candidates:
        if name.endswith("::") and last and re.search(r"\b" + re.escape(last) + r"::", sources.files.get(c, "")):
            return c
    for c in candidates:
        if last and re.search(r"\b" + re.escape(last) + r"\s*\(", sources.files.get(c, "")):
            return c
    return candidates[0] if candidates else ""


def link_items(link, sources, tools):
    """(functions, classes) the link dropped from src/ (the test tools' folder only, or without it)."""
    syms, objs = [], []
    for section, obj in link.dropped:
        m = re.match(r"\.(?:text|data|rodata|bss|data\.rel\.ro|data\.rel)(?:\.(?:unlikely|hot|startup|exit|local))?\.(_Z.*)$",
                     section)
        # An inline function's string literals sit in a section of their own named after it
        # (".rodata.<symbol>.str1.1"); one object's copy dropped says nothing of the function.
        if m and not re.search(r"\.str\d+\.\d+$", m.group(1)):
            syms.append(m.group(1))
            objs.append(obj)
    names = demangle(syms)
    functions, vtables, ctors = {}, {}, {}
    for sym, obj, name in zip(syms, objs, names):
        cands = [c for c in link.sources_of(obj) if is_tools_path(c) == tools]
        if not cands:
            continue
        if name.startswith("vtable for "):
            cls = name[len("vtable for "):]
            if cls not in link.made_as_base:
                vtables[cls] = source_for(cls + "::", cands, sources)
            continue
        if name.startswith(("typeinfo", "VTT for", "construction vtable", "guard variable", "non-virtual thunk",
                            "virtual thunk")) or sym.startswith(("_ZTI", "_ZTS", "_ZGV", "_ZTh", "_ZTv", "_ZTT", "_ZTC")):
            continue
        name = re.sub(r" \[clone [^\]]*\]", "", name)
        if "(" not in name.replace(ANON, "") or re.search(r"\)(?: const)?::[\w$]+$", name) or name.startswith("(::new"):
            continue  # data, a function's own static
        if is_library_function(name):
            continue
        if name.startswith("(") and not name.startswith(ANON):
            continue  # a library's expression-named instantiation
        full = without_return_type(name)
        if full.startswith(THIRD_PARTY) or full in link.kept:
            continue
        full = without_lambda(full)
        fn = without_params(full)
        owner = owner_of(full)
        if owner and full[len(owner):].startswith("::" + last_name(owner) + "("):
            ctors.setdefault(owner, source_for(fn, cands, sources))
        template = template_of(fn)
        if template:
            # An instantiation: the template is reached when the program keeps another; else one
            # item for all of them.
            if template in link.templates():
                continue
            fn = template + "<...>"
        functions[fn] = source_for(fn, cands, sources)
    classes = dict(vtables)
    for cls, src in ctors.items():
        if cls in classes or cls.startswith(THIRD_PARTY):
            continue
        if cls not in link.constructed():
            classes[cls] = src
    classes = {c: s for c, s in classes.items() if not c.startswith(THIRD_PARTY) and "{lambda" not in c}
    # An instantiation of a class template: the template is reached where another is made.
    for c in [c for c in classes if "<" in c]:
        src = classes.pop(c)
        plain = strip_args(c)
        if plain not in link.class_templates():
            classes[plain + "<...>"] = src
    items = [("class", c, s) for c, s in sorted(classes.items())]
    for fn, src in sorted(functions.items()):
        owner = owner_of(fn)
        if any(owner == c or owner.startswith(c + "::") for c in classes if owner):
            continue
        items.append(("function", fn, src))
    return items


# ---------------------------------------------------------------- the allow list


def read_allow(path):
    entries, faults = [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            head, sep, reason = text.partition(" | ")
            parts = head.split(None, 1)
            if not sep or not reason.strip() or len(parts) != 2 or parts[0] not in KINDS:
                faults.append("%s:%d: an entry is \"KIND PATTERN | REASON\" with a kind of %s: %s"
                              % (path, number, ", ".join(KINDS), text))
                continue
            entries.append({"kind": parts[0], "pattern": parts[1].strip(), "reason": reason.strip(),
                            "line": number, "hits": 0})
    return entries, faults


def matches(entry, item):
    kind, name, where = item
    if entry["kind"] != kind:
        return False
    pattern = entry.get("regex")
    if pattern is None:
        # Only * and ? are wildcards: names hold brackets ("[abi:cxx11]").
        text = "".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in entry["pattern"])
        pattern = entry["regex"] = re.compile(text + r"\Z", re.S)
    if entry["pattern"].startswith("src/"):
        return bool(pattern.match(where.split(":")[0]))
    return bool(pattern.match(name))


def draft(unlisted, out):
    """Entries for the unlisted items, a file's functions in one, to be given their reasons."""
    seen = set()
    for kind, name, where in unlisted:
        if kind == "function" and where.startswith("src/"):
            line = "function %s | not yet reached by the client" % where.split(":")[0]
        else:
            line = "%s %s | not yet reached by the client" % (kind, name)
        if line not in seen:
            seen.add(line)
            print(line, file=out)


def judge(items, allow_path, out=sys.stdout, draft_out=None, with_tools=True):
    """Without the test tools' tree, an entry whose reason starts "test tools only" may list what
    only that tree finds: it is not held stale."""
    entries, faults = read_allow(allow_path)
    unlisted = []
    for item in items:
        hit = False
        for e in entries:
            if matches(e, item):
                e["hits"] += 1
                hit = True
        if not hit:
            unlisted.append(item)
    for kind in KINDS:
        found = [i for i in items if i[0] == kind]
        new = [i for i in unlisted if i[0] == kind]
        print("reach: %-10s %5d unreached, %d of them listed, %d not listed"
              % (kind + ("es" if kind.endswith("s") else "s"), len(found), len(found) - len(new), len(new)), file=out)
    for kind, name, where in unlisted:
        print("reach: not listed: %s %s (%s)" % (kind, name, where), file=out)
    if draft_out:
        with open(draft_out, "w", encoding="utf-8") as f:
            draft(unlisted, f)
    for e in entries:
        if e["hits"] == 0 and (with_tools or not e["reason"].startswith("test tools only")):
            faults.append("%s:%d: stale: %s %s is reached now (no unreached item matches it)"
                          % (allow_path, e["line"], e["kind"], e["pattern"]))
    for f in faults:
        print("reach: " + f, file=out)
    ok = not unlisted and not faults
    print("reach: " + ("every unreached item is listed, and every entry still lists one" if ok else
                       "%d item(s) not listed, %d fault(s) of the allow file" % (len(unlisted), len(faults))), file=out)
    return 0 if ok else 1


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--tree")
    ap.add_argument("--tools-tree")
    ap.add_argument("--allow")
    ap.add_argument("--facts", help="a JSON list of [kind, name, where] items instead of the trees")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--dump", help="write the items as JSON here")
    ap.add_argument("--draft", help="write entries for the unlisted items here (their reasons to be judged)")
    a = ap.parse_args()
    allow = a.allow or os.path.join(a.root, "tools/reach-allow.txt")
    if a.facts:
        with open(a.facts, encoding="utf-8") as f:
            items = [tuple(i) for i in json.load(f)]
        return judge(items, allow, draft_out=a.draft)
    sources = Sources(a.root)
    placed = read_packages(os.path.join(a.root, "tests/fixtures/assetpacks/BuiltInAB"))
    items = []
    prod_types = registered_types(os.path.join(a.tree, "src/app/zr_client"))
    items += component_items(sources, prod_types, placed, tools=False)
    items += link_items(Link(a.tree, a.root), sources, tools=False)
    items += port_items(sources, tools=False)
    # The test tools' ports need no tree; their components and link, the test tools' client.
    items += port_items(sources, tools=True)
    if a.tools_tree:
        tool_types = registered_types(os.path.join(a.tools_tree, "src/app/zr_client"))
        items += component_items(sources, tool_types, placed, tools=True, exclude_registered=set(prod_types))
        items += link_items(Link(a.tools_tree, a.root), sources, tools=True)
    items = sorted(set(items))
    if a.dump:
        with open(a.dump, "w", encoding="utf-8") as f:
            json.dump(items, f, indent=0)
    if a.list:
        for kind, name, where in items:
            print("%s %s (%s)" % (kind, name, where))
    return judge(items, allow, draft_out=a.draft, with_tools=bool(a.tools_tree))


if __name__ == "__main__":
    sys.exit(main())
