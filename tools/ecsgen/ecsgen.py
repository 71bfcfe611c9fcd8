#!/usr/bin/env python3
"""ecsgen: turns the component table of one context into C++ sources.

Usage:
  ecsgen.py --schema-dir DIR --out-dir DIR --context NAME   generate one context
  ecsgen.py --schema-dir DIR --out-dir DIR --shared          generate the shared components
  ecsgen.py --schema-dir DIR --list-outputs --context NAME   print the files that would be written
  ecsgen.py --list-outputs --shared

The table format is described in README.md next to this file. Standard library only.
"""

import argparse
import os
import re
import sys

# The bodies of one context are split over a number of sources that follows its size: one
# entity source per ENTITY_ROWS_PER_CHUNK rows (at most MAX_ENTITY_CHUNKS), one event-system
# source per EVENTS_PER_CHUNK events (at most MAX_EVENT_CHUNKS, none without events). The build
# reads the list with --list-outputs while configuring, so a table is a configure input.
ENTITY_ROWS_PER_CHUNK = 60
MAX_ENTITY_CHUNKS = 8
EVENTS_PER_CHUNK = 32
MAX_EVENT_CHUNKS = 4


def ceil_div(a, b):
    return (a + b - 1) // b


def entity_chunk_count(model):
    return max(1, min(MAX_ENTITY_CHUNKS, ceil_div(len(model.components), ENTITY_ROWS_PER_CHUNK)))


def event_chunk_count(model):
    return min(MAX_EVENT_CHUNKS, ceil_div(len(model.events), EVENTS_PER_CHUNK))

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
}

BY_VALUE_TYPES = {
    "bool", "char", "signed char", "unsigned char", "short", "unsigned short", "int", "unsigned",
    "unsigned int", "long", "unsigned long", "float", "double", "size_t", "std::size_t",
    "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t", "uint64_t",
    "std::int8_t", "std::int16_t", "std::int32_t", "std::int64_t", "std::uint8_t",
    "std::uint16_t", "std::uint32_t", "std::uint64_t",
}

# Containers are compared by identity when they key an entity index.
IDENTITY_KEY_PREFIXES = (
    "std::vector<", "std::set<", "std::unordered_set<", "std::map<", "std::unordered_map<",
    "std::list<", "std::deque<",
)

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
DOTTED = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$")
SCOPED = re.compile(r"^(::)?[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$")

EVENT_KINDS = ("self", "self-removed", "any", "any-removed")


class TableError(Exception):
    pass


def fail(path, line, message):
    raise TableError(f"{path}:{line}: {message}")


def lower_first(s):
    return s[:1].lower() + s[1:]


def upper_first(s):
    return s[:1].upper() + s[1:]


def param_name(field):
    """Parameter name of a listener callback: the field with a lower-case first letter."""
    name = lower_first(field)
    return name + "_" if name in CPP_KEYWORDS else name


def by_value(cpp_type):
    t = cpp_type.strip()
    return t in BY_VALUE_TYPES or t.endswith("*")


def in_param(cpp_type):
    """How a value of the type is passed to a callback or a query."""
    return cpp_type if by_value(cpp_type) else f"const {cpp_type}&"


def identity_key(cpp_type):
    return cpp_type.strip().startswith(IDENTITY_KEY_PREFIXES)


class Field:
    def __init__(self, name, cpp_type):
        self.name = name
        self.type = cpp_type


class Component:
    """One row of a context's table (or of the shared table)."""

    def __init__(self, kind, full_name, fields, path, line):
        self.kind = kind  # "data", "flag" or "listener"
        self.full_name = full_name  # dotted, as written
        self.fields = fields
        self.path = path
        self.line = line
        self.unique = False
        self.events = []  # kinds in the order written
        self.indices = []  # (kind, field name)
        self.shared = False
        self.event_name = None  # listener rows: the event they serve
        parts = full_name.split(".")
        self.namespace = parts[:-1]
        self.class_name = parts[-1]
        short = self.class_name[:-len("Component")] if self.class_name.endswith("Component") and \
            self.class_name != "Component" else self.class_name
        self.short = short
        self.stem = "".join(self.namespace) + short
        self.cpp_class = "::".join(parts)

    @property
    def read(self):
        return lower_first(self.stem)

    @property
    def flag_instance(self):
        return lower_first(self.stem) + "Component"


class Event:
    def __init__(self, name, kind, component):
        self.name = name
        self.kind = kind
        self.component = component
        self.listener = None  # the listener Component

    @property
    def interface(self):
        return f"I{self.name}Listener"

    @property
    def system(self):
        return f"{self.name}EventSystem"

    @property
    def removed(self):
        return self.kind in ("self-removed", "any-removed")

    @property
    def is_any(self):
        return self.kind in ("any", "any-removed")


def event_name(component, kind):
    if kind == "self":
        return component.stem
    if kind == "self-removed":
        return component.stem + "Removed"
    # Any events: every occurrence of the short class name in the stem gets "Any" before it.
    name = component.stem.replace(component.short, "Any" + component.short)
    if kind == "any-removed":
        name += "Removed"
    return name


def strip_comment(text):
    out = []
    quoted = False
    for ch in text:
        if ch == '"':
            quoted = not quoted
        if ch == "#" and not quoted:
            break
        out.append(ch)
    return "".join(out).strip()


def check_ident(path, line, name, what):
    if not IDENT.match(name):
        fail(path, line, f"{what} '{name}' is not a valid identifier")


def parse_quoted(path, line, rest, statement):
    m = re.match(r'^"([^"]+)"$', rest.strip())
    if not m:
        fail(path, line, f"{statement} needs a quoted path, as in {statement} \"game/base/Types.h\"")
    return m.group(1)


FIELD_START = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*):(?!:)(.*)$")


def parse_fields(path, line, words):
    """Fields are <Field>:<Type>; a word that does not start a new field continues the type
    before it, so `Unit:const GameData::JsonObject::Unit*` is one field."""
    fields = []
    seen = set()
    for w in words:
        m = FIELD_START.match(w)
        if not m:
            if not fields:
                fail(path, line, f"field '{w}' must be written <Field>:<Type>")
            fields[-1].type = (fields[-1].type + " " + w).strip()
            continue
        name, cpp_type = m.group(1), m.group(2)
        if name in CPP_KEYWORDS:
            fail(path, line, f"field name '{name}' is a C++ keyword")
        if name in seen:
            fail(path, line, f"field '{name}' appears twice")
        seen.add(name)
        fields.append(Field(name, cpp_type))
    for f in fields:
        if not f.type:
            fail(path, line, f"field '{f.name}' has no type")
    return fields


def parse_attributes(path, line, component, words):
    for w in words:
        if w == "unique":
            component.unique = True
        elif w.startswith("event="):
            kind = w[len("event="):]
            if kind not in EVENT_KINDS:
                fail(path, line, f"unknown event kind '{kind}' (use one of {', '.join(EVENT_KINDS)})")
            if kind in component.events:
                fail(path, line, f"event={kind} is given twice")
            component.events.append(kind)
        elif w.startswith("index="):
            m = re.match(r"^index=(primary|multi):([A-Za-z_][A-Za-z0-9_]*)$", w)
            if not m:
                fail(path, line, f"'{w}' must be index=primary:<Field> or index=multi:<Field>")
            component.indices.append((m.group(1), m.group(2)))
        else:
            fail(path, line, f"unknown attribute '{w}'")


class Table:
    def __init__(self, path):
        self.path = path
        self.context = None
        self.includes = []
        self.forwards = []  # (keyword, scoped name)
        self.entity_includes = []
        self.context_includes = []
        self.components = []
        self.uses = []  # (stem, Component placeholder index, attribute words, line)
        self.feature = None  # (name, [system names], line)


def parse(path, shared=False):
    table = Table(path)
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise TableError(f"{path}: cannot read the table: {e.strerror}")
    in_feature = None
    for number, raw in enumerate(lines, start=1):
        text = strip_comment(raw)
        if not text:
            continue
        if in_feature is not None:
            if text == "end":
                table.feature = in_feature
                in_feature = None
                continue
            words = text.split()
            if len(words) != 1:
                fail(path, number, "a feature lists one event system per line")
            check_ident(path, number, words[0], "event system")
            in_feature[1].append((words[0], number))
            continue
        head, rest = (text.split(None, 1) + [""])[:2]
        rest = rest.strip()
        if head == "context":
            if shared:
                fail(path, number, "the shared table has no context statement")
            if table.context is not None:
                fail(path, number, "the context is named twice")
            check_ident(path, number, rest, "context name")
            table.context = rest
        elif head == "include":
            table.includes.append(parse_quoted(path, number, rest, "include"))
        elif head == "entity-include":
            table.entity_includes.append(parse_quoted(path, number, rest, "entity-include"))
        elif head == "context-include":
            table.context_includes.append(parse_quoted(path, number, rest, "context-include"))
        elif head == "forward":
            words = rest.split()
            if len(words) != 2 or words[0] not in ("class", "struct") or not SCOPED.match(words[1]):
                fail(path, number, "write forward class <Ns>::<Type>")
            table.forwards.append((words[0], words[1].lstrip(":")))
        elif head == "feature":
            if shared:
                fail(path, number, "the shared table has no feature")
            if table.feature is not None:
                fail(path, number, "a context has one feature")
            check_ident(path, number, rest, "feature name")
            in_feature = (rest, [], number)
        elif head == "shared" or head in ("data", "flag", "listener", "use"):
            if shared != (head == "shared"):
                if shared:
                    fail(path, number, "rows of the shared table are written 'shared data ...' or 'shared flag ...'")
                fail(path, number, "'shared' rows belong in Shared.table")
            if shared:
                head, rest = (rest.split(None, 1) + [""])[:2]
                rest = rest.strip()
                if head not in ("data", "flag"):
                    fail(path, number, "a shared row is 'shared data ...' or 'shared flag ...'")
            parse_row(table, path, number, head, rest, shared)
        else:
            fail(path, number, f"unknown statement '{head}'")
    if in_feature is not None:
        fail(path, in_feature[2], f"feature {in_feature[0]} has no 'end'")
    if not shared and table.context is None:
        fail(path, 1, "the table must name its context: context <Name>")
    return table


def parse_row(table, path, number, kind, rest, shared):
    body, bar, attrs = rest.partition("|")
    words = body.split()
    attr_words = attrs.split() if bar else []
    if not words:
        fail(path, number, f"{kind} needs a name")
    name = words[0]
    if kind == "listener":
        if len(words) != 1 or attr_words:
            fail(path, number, "write listener <EventName>")
        check_ident(path, number, name, "event name")
        c = Component("listener", name + "ListenerComponent", [], path, number)
        c.event_name = name
        c.fields = [Field("value", f"std::vector<I{name}Listener*>")]
        table.components.append(c)
        return
    if kind == "use":
        if len(words) != 1:
            fail(path, number, "write use <SharedStem> [| attributes]")
        check_ident(path, number, name, "shared stem")
        table.components.append(("use", name, attr_words, number))
        return
    if not DOTTED.match(name):
        fail(path, number, f"'{name}' is not a dotted class name")
    fields = parse_fields(path, number, words[1:])
    if kind == "data" and not fields:
        fail(path, number, f"data component {name} has no fields (write it as a flag)")
    if kind == "flag" and fields:
        fail(path, number, f"flag {name} cannot have fields")
    c = Component(kind, name, fields, path, number)
    c.shared = shared
    parse_attributes(path, number, c, attr_words)
    table.components.append(c)


class Model:
    """A context's table resolved: shared rows placed, events paired with listeners."""

    def __init__(self, table, shared_table):
        self.table = table
        self.name = table.context
        self.components = []
        self.shared_used = []
        self.events = []
        self.feature = None
        self.resolve(shared_table)

    def resolve(self, shared_table):
        t = self.table
        shared_by_stem = {}
        if shared_table is not None:
            for c in shared_table.components:
                shared_by_stem[c.stem] = c
        for row in t.components:
            if isinstance(row, tuple):
                _, stem, attrs, number = row
                if shared_table is None:
                    fail(t.path, number, f"use {stem}: there is no Shared.table next to this table")
                base = shared_by_stem.get(stem)
                if base is None:
                    fail(t.path, number, f"use {stem}: no shared component with that stem in {shared_table.path}")
                c = Component(base.kind, base.full_name, base.fields, t.path, number)
                c.shared = True
                c.unique = base.unique
                c.events = list(base.events)
                c.indices = list(base.indices)
                parse_attributes(t.path, number, c, attrs)
                self.shared_used.append(c)
                self.components.append(c)
            else:
                self.components.append(row)
        seen = {}
        for i, c in enumerate(self.components):
            c.index = i
            if c.stem in seen:
                fail(t.path, c.line, f"component {c.stem} is already at index {seen[c.stem]}")
            seen[c.stem] = i
            for name in (c.read, "has" + c.stem, "is" + c.stem):
                if name in CPP_KEYWORDS:
                    fail(t.path, c.line, f"accessor '{name}' of {c.stem} is a C++ keyword")
            field_names = {f.name for f in c.fields}
            for kind, field in c.indices:
                if field not in field_names:
                    fail(t.path, c.line, f"index on {c.stem}: no field named {field}")
            if len(c.indices) != len({f for _, f in c.indices}):
                fail(t.path, c.line, f"{c.stem} indexes one field twice")
            if c.unique and c.kind == "listener":
                fail(t.path, c.line, "a listener component cannot be unique")
        # Events and their listener components.
        events = {}
        for c in self.components:
            if c.kind == "listener":
                continue
            for kind in c.events:
                e = Event(event_name(c, kind), kind, c)
                if e.name in events:
                    fail(t.path, c.line, f"event {e.name} is declared twice")
                events[e.name] = e
                self.events.append(e)
        for c in self.components:
            if c.kind != "listener":
                continue
            e = events.get(c.event_name)
            if e is None:
                fail(t.path, c.line, f"listener {c.event_name}: no component declares that event "
                                     f"(declared: {', '.join(sorted(events)) or 'none'})")
            if e.listener is not None:
                fail(t.path, c.line, f"listener {c.event_name} appears twice")
            e.listener = c
            c.event = e
        for e in self.events:
            if e.listener is None:
                fail(t.path, e.component.line, f"event {e.name} has no 'listener {e.name}' row")
        if t.feature is not None:
            name, systems, number = t.feature
            by_system = {e.system: e for e in self.events}
            order = []
            listed = set()
            for system, line in systems:
                if system not in by_system:
                    fail(t.path, line, f"{system} is not an event system of this table")
                if system in listed:
                    fail(t.path, line, f"{system} is listed twice")
                listed.add(system)
                order.append(by_system[system])
            missing = [e.system for e in self.events if e.system not in listed]
            if missing:
                fail(t.path, number, f"feature {name} lacks {', '.join(missing)}")
            self.feature = (name, order)
        elif self.events:
            fail(t.path, 1, "the table declares events but no 'feature <Name> ... end' block")
        # Entity indices, in table order.
        self.indices = []
        for c in self.components:
            for kind, field in c.indices:
                name = c.stem + (field if len(c.indices) > 1 else "")
                f = next(x for x in c.fields if x.name == field)
                self.indices.append((name, kind, c, f))

    def counts(self):
        return {k: sum(1 for c in self.components if c.kind == k) for k in ("data", "flag", "listener")}


# ---------------------------------------------------------------------------------------
# Writing

HEADER_NOTE = "// Generated by tools/ecsgen from {src}. Do not edit.\n"


def namespaced(names, body):
    """Wraps body lines in `namespace a::b { ... }` (nothing for the global namespace)."""
    if not names:
        return body
    return [f"namespace {'::'.join(names)} {{"] + body + [f"}}  // namespace {'::'.join(names)}"]


# Standard class templates whose default constructor already gives a defined, empty value.
# Fields of these types are written without `{}`: the value is the same, and the braces would
# make every file that includes the record instantiate the constructor of each such type.
SELF_INITIALISING_TEMPLATES = (
    "std::string", "std::vector<", "std::unordered_set<", "std::unordered_map<", "std::map<",
    "std::set<", "std::multimap<", "std::multiset<", "std::list<", "std::deque<",
    "std::shared_ptr<", "std::weak_ptr<", "std::unique_ptr<", "std::optional<", "std::any",
    "std::function<",
)


def self_initialising(cpp_type):
    t = cpp_type.strip()
    if t in ("std::string", "std::any"):
        return True
    return t.startswith(SELF_INITIALISING_TEMPLATES) and t.endswith(">")


def record_lines(c):
    lines = [f"struct {c.class_name} final : Ecs::IComponent {{"]
    for f in c.fields:
        init = "" if self_initialising(f.type) else "{}"
        lines.append(f"    {f.type} {f.name}{init};")
    lines.append("};")
    return lines


def forward_lines(forwards):
    out = []
    for keyword, scoped in forwards:
        parts = scoped.split("::")
        out += namespaced(parts[:-1], [f"{keyword} {parts[-1]};"])
    return out


def chunks(items, n):
    size = (len(items) + n - 1) // n if items else 0
    return [items[i * size:(i + 1) * size] if size else [] for i in range(n)]


def text_field(cpp_type):
    return cpp_type.strip() == "std::string"


def add_type(cpp_type):
    """How Add and Replace take a field: text as a view (copied into the record's own string,
    whose storage a pooled record keeps), everything else by value (moved into the record)."""
    return "std::string_view" if text_field(cpp_type) else cpp_type


def add_params(c):
    return ", ".join(f"{add_type(f.type)} new{upper_first(f.name)}" for f in c.fields)


def assign_lines(c):
    lines = []
    for f in c.fields:
        arg = f"new{upper_first(f.name)}"
        if text_field(f.type):
            lines.append(f"    c->{f.name}.assign({arg});")
        else:
            lines.append(f"    c->{f.name} = std::move({arg});")
    return lines


def overwrites_on_replace(c):
    """Whether Replace may write into the held record (see Ecs::Entity::RecordToOverwrite).
    Not for a record of two or more text fields: a view argument may show another of its
    fields, which an earlier assignment would already have changed."""
    return sum(1 for f in c.fields if text_field(f.type)) < 2


def add_args(c):
    return ", ".join(f"std::move(new{upper_first(f.name)})" for f in c.fields)


def interface_name(c):
    return f"I{c.stem}Entity"


def shared_interface_decl(c, entity_ref_type="void"):
    lines = [f"class {interface_name(c)} {{", "public:", f"    virtual ~{interface_name(c)}() = default;"]
    if c.kind == "data":
        lines += [
            f"    virtual {c.cpp_class}& {c.read}() const = 0;",
            f"    virtual bool has{c.stem}() const = 0;",
            f"    virtual void Add{c.stem}({add_params(c)}) = 0;",
            f"    virtual void Replace{c.stem}({add_params(c)}) = 0;",
            f"    virtual void Remove{c.stem}() = 0;",
        ]
    else:
        lines += [
            f"    virtual bool is{c.stem}() const = 0;",
            f"    virtual void is{c.stem}(bool value) = 0;",
        ]
    lines.append("};")
    return lines


class Writer:
    def __init__(self, out_dir, source_name):
        self.out_dir = os.path.join(out_dir, "contexts")
        self.note = HEADER_NOTE.format(src=source_name)
        self.written = []

    def write(self, name, lines):
        os.makedirs(self.out_dir, exist_ok=True)
        path = os.path.join(self.out_dir, name)
        text = self.note + "\n".join(lines) + "\n"
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    self.written.append(path)
                    return
        except OSError:
            pass
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        self.written.append(path)


def shared_outputs():
    return ["SharedComponents.h"]


def context_outputs(model):
    ctx = model.name
    names = [
        f"{ctx}ComponentsLookup.h", f"{ctx}ComponentsLookup.cpp", f"{ctx}Components.h",
        f"{ctx}Listeners.h", f"{ctx}Matcher.h", f"{ctx}Matcher.cpp", f"{ctx}Entity.h", f"{ctx}Fwd.h",
    ]
    names += [f"{ctx}Entity_{i}.cpp" for i in range(entity_chunk_count(model))]
    names += [f"{ctx}Context.h", f"{ctx}Context.cpp", f"{ctx}EntityIndices.h", f"{ctx}EntityIndices.cpp",
              f"{ctx}EventSystems.h"]
    # The feature's constructor; a context without events has no feature and no source for it.
    if model.feature is not None:
        names.append(f"{ctx}EventSystems.cpp")
    names += [f"{ctx}EventSystems_{i}.cpp" for i in range(event_chunk_count(model))]
    return names


def generate_shared(shared_table, out_dir):
    w = Writer(out_dir, os.path.basename(shared_table.path))
    lines = ["#pragma once", "// Components that several contexts hold, and the entity interface of each.",
             "#include <cstdint>", "#include <string>", "#include <string_view>", "#include <vector>", "",
             '#include "platform/ecs/Component.h"']
    lines += [f'#include "{inc}"' for inc in shared_table.includes]
    lines.append("")
    lines += forward_lines(shared_table.forwards)
    for c in shared_table.components:
        lines.append("")
        lines += namespaced(c.namespace, record_lines(c))
    for c in shared_table.components:
        lines.append("")
        lines += shared_interface_decl(c)
    w.write("SharedComponents.h", lines)
    return w.written


def generate_context(model, out_dir):
    ctx = model.name
    t = model.table
    w = Writer(out_dir, os.path.basename(t.path))
    comps = model.components
    entity = f"{ctx}Entity"
    context = f"{ctx}Context"
    lookup = f"{ctx}ComponentsLookup"
    matcher = f"{ctx}Matcher"
    uniques = [c for c in comps if c.unique]

    # --- forward declarations
    w.write(f"{ctx}Fwd.h", ["#pragma once", f"// The classes of the {ctx} context, declared only.", "",
                            f"class {entity};", f"class {context};"])

    # --- components lookup
    lines = ["#pragma once", f"// Component indices of the {ctx} context, in table order.",
             "#include <string>", "#include <typeinfo>", "#include <vector>", "",
             f"struct {lookup} {{"]
    for c in comps:
        lines.append(f"    static constexpr int {c.stem} = {c.index};")
    lines += [f"    static constexpr int TotalComponents = {len(comps)};", "",
              "    // Entry i is the name (stem) of component i.",
              "    static const std::vector<std::string> componentNames;",
              "    // Entry i is the record class of component i.",
              "    static const std::vector<const std::type_info*> componentTypes;", "};"]
    w.write(f"{lookup}.h", lines)
    lines = [f'#include "contexts/{lookup}.h"', "", f'#include "contexts/{ctx}Components.h"',
             f'#include "contexts/{ctx}Listeners.h"', "",
             f"const std::vector<std::string> {lookup}::componentNames = {{"]
    lines += [f'    "{c.stem}",' for c in comps]
    lines += ["};", "", f"const std::vector<const std::type_info*> {lookup}::componentTypes = {{"]
    lines += [f"    &typeid({c.cpp_class})," for c in comps]
    lines.append("};")
    w.write(f"{lookup}.cpp", lines)

    # --- component records and listener interfaces
    lines = ["#pragma once", f"// Component records and listener interfaces of the {ctx} context.",
             "#include <cstdint>", "#include <string>", "#include <string_view>", "#include <vector>", "",
             '#include "platform/ecs/Component.h"']
    if model.shared_used:
        lines.append('#include "contexts/SharedComponents.h"')
    lines += [f'#include "{inc}"' for inc in t.includes]
    lines += ["", f"class {entity};"]
    lines += forward_lines(t.forwards)
    for e in model.events:
        params = [f"{entity}* entity"]
        if not e.removed:
            params += [f"{in_param(f.type)} {param_name(f.name)}" for f in e.component.fields]
        lines += ["", f"class {e.interface} {{", "public:", f"    virtual ~{e.interface}() = default;",
                  f"    virtual void On{e.name}({', '.join(params)}) = 0;", "};"]
    listeners = [c for c in comps if c.kind == "listener"]
    for c in comps:
        if c.shared or c.kind == "listener":
            continue
        lines.append("")
        lines += namespaced(c.namespace, record_lines(c))
    if listeners:
        lines += ["", f"// The listener components, defined in contexts/{ctx}Listeners.h."]
        for c in listeners:
            lines += namespaced(c.namespace, [f"struct {c.class_name};"])
    lines += ["", f"// The index of each record class in the {ctx} context: {ctx}ComponentIndex<T>::value.",
              "template <class T>", f"struct {ctx}ComponentIndex;"]
    for c in comps:
        lines.append(f"template <> struct {ctx}ComponentIndex<{c.cpp_class}> {{ static constexpr int value = {c.index}; }};")
    w.write(f"{ctx}Components.h", lines)
    lines = ["#pragma once", f"// The listener components of the {ctx} context: each holds the listeners of one event.",
             "#include <vector>", "", f'#include "contexts/{ctx}Components.h"']
    for c in listeners:
        lines.append("")
        lines += namespaced(c.namespace, record_lines(c))
    w.write(f"{ctx}Listeners.h", lines)

    # --- matchers
    lines = ["#pragma once", f"// The cached matcher of each {ctx} component: built on first use, the same object after.",
             "#include <initializer_list>", "", '#include "platform/ecs/Matcher.h"', "",
             f"struct {matcher} {{",
             "    static Ecs::Matcher AllOf(std::initializer_list<int> indices);",
             "    static Ecs::Matcher AllOf(std::initializer_list<const Ecs::Matcher*> matchers);",
             "    static Ecs::Matcher AnyOf(std::initializer_list<int> indices);",
             "    static Ecs::Matcher AnyOf(std::initializer_list<const Ecs::Matcher*> matchers);", ""]
    lines += [f"    static const Ecs::Matcher& {c.stem}();" for c in comps]
    lines.append("};")
    w.write(f"{matcher}.h", lines)
    lines = [f'#include "contexts/{matcher}.h"', "", f'#include "contexts/{lookup}.h"', "", "namespace {", "",
             "Ecs::Matcher Named(Ecs::Matcher m) {",
             f"    m.componentNames = &{lookup}::componentNames;", "    return m;", "}", "",
             "}  // namespace", "",
             f"Ecs::Matcher {matcher}::AllOf(std::initializer_list<int> indices) {{ return Named(Ecs::Matcher::AllOf(indices)); }}",
             f"Ecs::Matcher {matcher}::AllOf(std::initializer_list<const Ecs::Matcher*> matchers) {{ return Named(Ecs::Matcher::AllOf(matchers)); }}",
             f"Ecs::Matcher {matcher}::AnyOf(std::initializer_list<int> indices) {{ return Named(Ecs::Matcher::AnyOf(indices)); }}",
             f"Ecs::Matcher {matcher}::AnyOf(std::initializer_list<const Ecs::Matcher*> matchers) {{ return Named(Ecs::Matcher::AnyOf(matchers)); }}",
             ""]
    for c in comps:
        lines += [f"const Ecs::Matcher& {matcher}::{c.stem}() {{",
                  f"    static const Ecs::Matcher m = Named(Ecs::Matcher::AllOf({{{lookup}::{c.stem}}}));",
                  "    return m;", "}"]
    w.write(f"{matcher}.cpp", lines)

    # --- entity class
    bases = ["public Ecs::Entity"] + [f"public {interface_name(c)}" for c in model.shared_used]
    lines = ["#pragma once", f"// The entity class of the {ctx} context: typed accessors of every component.",
             "#include <vector>", "", '#include "platform/ecs/Entity.h"', f'#include "contexts/{ctx}Components.h"', "",
             f"class {entity} : {', '.join(bases)} {{", "public:"]
    # The bitset words above the first live in the entity object (see Ecs::Entity).
    upper_words = max(0, (len(comps) + 63) // 64 - 1)
    if upper_words:
        lines += [f"    {entity}() : Ecs::Entity(upperWords_, {upper_words}) {{}}", ""]
    lines += ["    // The component of record class T (see " + f"{ctx}ComponentIndex" + ").",
              "    template <class T>",
              f"    bool Has() const {{ return HoldsIndex({ctx}ComponentIndex<T>::value); }}",
              "    template <class T>",
              f"    T& Get() const {{ return *static_cast<T*>(RecordOf({ctx}ComponentIndex<T>::value)); }}", ""]
    for c in comps:
        ov = " override" if c.shared else ""
        lines.append(f"    // {c.index}: {c.full_name}")
        if c.kind == "flag":
            lines += [f"    bool is{c.stem}() const{ov} {{ return HoldsIndex({c.index}); }}",
                      f"    void is{c.stem}(bool value){ov};",
                      f"    static {c.cpp_class} {c.flag_instance};"]
            continue
        if c.kind == "listener":
            lines.append(f"    {c.cpp_class}& {c.read}() const;  // see contexts/{ctx}Listeners.h")
        else:
            lines.append(f"    {c.cpp_class}& {c.read}() const{ov} {{ return *static_cast<{c.cpp_class}*>(RecordOf({c.index})); }}")
        lines += [f"    bool has{c.stem}() const{ov} {{ return HoldsIndex({c.index}); }}",
                  f"    void Add{c.stem}({add_params(c)}){ov};", f"    void Replace{c.stem}({add_params(c)}){ov};"]
        if c.kind == "data":
            lines.append(f"    template <class F> void Edit{c.stem}(F&& edit) {{ EditRecord<{c.cpp_class}>({c.index}, edit); }}")
        lines.append(f"    void Remove{c.stem}(){ov};")
        if c.kind == "listener":
            iface = c.event.interface
            lines += [f"    void Add{c.stem}({iface}* value);",
                      f"    void Remove{c.stem}({iface}* value, bool removeComponentWhenEmpty = true);"]
    lines += ["", "    // For each index, the record that entities share (a flag's instance) or null.",
              "    static std::vector<Ecs::IComponent*> SharedComponents();"]
    if t.entity_includes:
        lines.append("")
        lines += [f'#include "{inc}"' for inc in t.entity_includes]
    lines += ["", "private:"]
    if any(c.kind == "data" for c in comps):
        lines += [
            "    // The replace of an Edit accessor: `edit` changes the held record when the replace may",
            "    // overwrite it, else a pooled record given the held one's fields (assigned, so its lists",
            "    // keep their room); either way the replace is raised as Replace raises it.",
            "    template <class T, class F>",
            "    void EditRecord(unsigned index, F& edit) {",
            "        T& held = *static_cast<T*>(RecordOf(index));",
            "        if (auto* c = static_cast<T*>(RecordToOverwrite(static_cast<int>(index)))) {",
            "            edit(*c);",
            "            ReplacedInPlace(static_cast<int>(index), c);",
            "            return;",
            "        }",
            "        T* c = CreateComponent<T>(static_cast<int>(index));",
            "        *c = held;",
            "        edit(*c);",
            "        ReplaceComponent(static_cast<int>(index), c);",
            "    }"]
    if upper_words:
        lines += [f"    Ecs::Entity::UpperWord upperWords_[{upper_words}];"]
    if lines[-1] == "private:":
        lines = lines[:-2]
    lines.append("};")
    w.write(f"{entity}.h", lines)
    for k, part in enumerate(chunks(comps, entity_chunk_count(model))):
        lines = [f'#include "contexts/{entity}.h"', "", "#include <algorithm>", "#include <utility>", "",
                 f'#include "contexts/{lookup}.h"']
        if any(c.kind == "listener" for c in part):
            lines.append(f'#include "contexts/{ctx}Listeners.h"')
        lines.append("")
        if k == 0:
            lines += [f"std::vector<Ecs::IComponent*> {entity}::SharedComponents() {{",
                      f"    std::vector<Ecs::IComponent*> shared({lookup}::TotalComponents, nullptr);"]
            for c in comps:
                if c.kind == "flag":
                    lines.append(f"    shared[{lookup}::{c.stem}] = &{c.flag_instance};")
            lines += ["    return shared;", "}", ""]
        for c in part:
            idx = f"{lookup}::{c.stem}"
            if c.kind == "flag":
                lines += [
                    f"{c.cpp_class} {entity}::{c.flag_instance};", "",
                    f"void {entity}::is{c.stem}(bool value) {{",
                    f"    if (value == HasComponent({idx})) return;",
                    "    if (!value) {", f"        RemoveComponent({idx});", "        return;", "    }",
                    f"    std::vector<Ecs::IComponent*>& pool = GetComponentPool({idx});",
                    f"    Ecs::IComponent* c = &{c.flag_instance};",
                    "    if (!pool.empty()) {", "        c = pool.back();", "        pool.pop_back();", "    }",
                    f"    AddComponent({idx}, c);", "}", ""]
                continue
            assign = assign_lines(c)
            lines += [
                f"void {entity}::Add{c.stem}({add_params(c)}) {{",
                f"    auto* c = CreateComponent<{c.cpp_class}>({idx});"] + assign + [
                f"    AddComponent({idx}, c);", "}", "",
                f"void {entity}::Replace{c.stem}({add_params(c)}) {{"]
            if overwrites_on_replace(c):
                lines += [f"    if (auto* c = static_cast<{c.cpp_class}*>(RecordToOverwrite({idx}))) {{"]
                lines += ["    " + a for a in assign]
                lines += [f"        ReplacedInPlace({idx}, c);", "        return;", "    }"]
            lines += [
                f"    auto* c = CreateComponent<{c.cpp_class}>({idx});"] + assign + [
                f"    ReplaceComponent({idx}, c);", "}", "",
                f"void {entity}::Remove{c.stem}() {{ RemoveComponent({idx}); }}", ""]
            if c.kind == "listener":
                iface = c.event.interface
                def replace_held(appended):
                    """The end of a listener add or remove: the held list replaced, `appended`
                    pushed onto it, in place when the entity may overwrite its record, else into a
                    record of the pool whose buffer the outgoing record keeps."""
                    push = [f"push_back({a})" for a in appended]
                    return ([f"    std::vector<{c.event.interface}*>& held = {c.read}().value;",
                             f"    if (auto* c = static_cast<{c.cpp_class}*>(RecordToOverwrite({idx}))) {{"] +
                            [f"        c->value.{p};" for p in push] +
                            [f"        ReplacedInPlace({idx}, c);", "        return;", "    }",
                             f"    auto* c = CreateComponent<{c.cpp_class}>({idx});",
                             "    c->value.swap(held);", "    held.clear();"] +
                            [f"    c->value.{p};" for p in push] +
                            [f"    ReplaceComponent({idx}, c);", "}", ""])

                lines += [
                    f"{c.cpp_class}& {entity}::{c.read}() const {{ return *static_cast<{c.cpp_class}*>(RecordOf({c.index})); }}", "",
                    # The lists keep their buffers: a record from the pool is emptied and
                    # filled again, and a replace that swaps records gives the outgoing one
                    # the incoming one's buffer (emptied, as a moved-from list), so an entity
                    # made again after a destroy (a unit's view on each spawn) adds its
                    # listeners without allocating.
                    f"void {entity}::Add{c.stem}({iface}* value) {{",
                    f"    if (!has{c.stem}()) {{",
                    f"        auto* c = CreateComponent<{c.cpp_class}>({idx});",
                    "        c->value.clear();",
                    "        c->value.push_back(value);",
                    f"        AddComponent({idx}, c);", "        return;", "    }"]
                lines += replace_held(["value"])
                lines += [
                    f"void {entity}::Remove{c.stem}({iface}* value, bool removeComponentWhenEmpty) {{",
                    f"    std::vector<{iface}*>& list = {c.read}().value;",
                    "    auto it = std::find(list.begin(), list.end(), value);",
                    "    if (it != list.end()) list.erase(it);",
                    "    if (removeComponentWhenEmpty && list.empty()) {",
                    f"        Remove{c.stem}();", "        return;", "    }"]
                lines += replace_held([])
        w.write(f"{entity}_{k}.cpp", lines)

    # --- context class
    lines = ["#pragma once", f"// The {ctx} context: its entities and the accessors of its unique components.",
             "#include <string>", "", '#include "platform/ecs/Context.h"', f'#include "contexts/{entity}.h"', "",
             f"class {context} : public Ecs::Context<{entity}> {{", "public:",
             f'    // A context named "{ctx}".', f"    {context}();", f"    explicit {context}(std::string name);"]
    # The reads are inline: a step reads unique components often, and after the first call
    # the holder is the cached group's one member.
    for c in uniques:
        group = f"{lower_first(c.stem)}Group_"
        lines.append("")
        lines.append(f"    {entity}* {c.read}Entity() {{ return {group} != nullptr ? {group}->GetSingleEntity() : {c.read}EntityFirst(); }}")
        if c.kind == "flag":
            lines += [f"    bool is{c.stem}() {{ return {c.read}Entity() != nullptr; }}", f"    void is{c.stem}(bool value);"]
        else:
            lines += [f"    {c.cpp_class}& {c.read}() {{",
                      f"        {entity}* e = {c.read}Entity();",
                      f'        if (e == nullptr) [[unlikely]] FailNoUnique("{c.stem}");',
                      f"        return e->{c.read}();", "    }",
                      f"    bool has{c.stem}() {{ return {c.read}Entity() != nullptr; }}",
                      f"    {entity}* Set{c.stem}({add_params(c)});", f"    void Replace{c.stem}({add_params(c)});",
                      f"    void Remove{c.stem}();"]
    if t.context_includes:
        lines.append("")
        lines += [f'#include "{inc}"' for inc in t.context_includes]
    if uniques:
        lines += ["", "private:"]
        if any(c.kind != "flag" for c in uniques):
            lines += ["    // Fails: the context has no entity with the unique component `stem`.",
                      "    [[noreturn]] void FailNoUnique(const char* stem) const;"]
        lines += [f"    {entity}* {c.read}EntityFirst();" for c in uniques]
        lines += [f"    Ecs::Group<{entity}>* {lower_first(c.stem)}Group_ = nullptr;" for c in uniques]
    lines.append("};")
    w.write(f"{context}.h", lines)
    lines = [f'#include "contexts/{context}.h"', "", "#include <utility>", "", '#include "platform/ecs/Exceptions.h"',
             f'#include "contexts/{lookup}.h"', f'#include "contexts/{matcher}.h"', "",
             f'{context}::{context}() : {context}("{ctx}") {{}}', "",
             f"{context}::{context}(std::string name)",
             f"    : Ecs::Context<{entity}>({lookup}::TotalComponents, 0,",
             f"                              Ecs::ContextInfo{{std::move(name), &{lookup}::componentNames, &{lookup}::componentTypes}},",
             f"                              {entity}::SharedComponents()) {{}}"]
    if any(c.kind != "flag" for c in uniques):
        lines += ["", f"void {context}::FailNoUnique(const char* stem) const {{",
                  '    throw Ecs::EcsException("Context " + name() + " has no entity with " + stem + "!",',
                  '                            std::string("You should check the has accessor of ") + stem + " first.");',
                  "}", "", "namespace {", "",
                  f"{entity}* Existing({entity}* e, const {context}& context, const char* stem) {{",
                  "    if (e == nullptr) {",
                  '        throw Ecs::EcsException("Context " + context.name() + " has no entity with " + stem + "!",',
                  '                                std::string("You should check the has accessor of ") + stem + " first.");',
                  "    }", "    return e;", "}", "", "}  // namespace"]
    for c in uniques:
        group = f"{lower_first(c.stem)}Group_"
        lines += ["", f"{entity}* {context}::{c.read}EntityFirst() {{",
                  f"    {group} = &GetGroup({matcher}::{c.stem}());",
                  f"    return {group}->GetSingleEntity();", "}"]
        if c.kind == "flag":
            lines += ["",
                      f"void {context}::is{c.stem}(bool value) {{",
                      f"    {entity}* e = {c.read}Entity();",
                      "    if ((e != nullptr) == value) return;",
                      "    if (value) {", f"        CreateEntity()->is{c.stem}(true);", "    } else {",
                      "        e->Destroy();", "    }", "}"]
            continue
        class_text = c.full_name
        lines += [
            "", f"{entity}* {context}::Set{c.stem}({add_params(c)}) {{",
            f"    if (has{c.stem}()) {{",
            f'        throw Ecs::UniqueComponentException("Could not set {c.stem}!\\n" + name() + " already has an entity with {class_text}!",',
            f'                                            "You should check if the context already has a {c.read}Entity before setting it or use context.Replace{c.stem}().");',
            "    }",
            f"    {entity}* e = CreateEntity();",
            f"    e->Add{c.stem}({add_args(c)});", "    return e;", "}",
            "", f"void {context}::Replace{c.stem}({add_params(c)}) {{",
            f"    {entity}* e = {c.read}Entity();",
            "    if (e == nullptr) {",
            f"        Set{c.stem}({add_args(c)});", "    } else {",
            f"        e->Replace{c.stem}({add_args(c)});", "    }", "}",
            "", f"void {context}::Remove{c.stem}() {{ Existing({c.read}Entity(), *this, \"{c.stem}\")->Destroy(); }}"]
    w.write(f"{context}.cpp", lines)

    # --- entity indices
    lines = ["#pragma once", f"// Entity indices of the {ctx} context and their queries.", "#include <cstdint>",
             "#include <string>", "#include <vector>", "", f'#include "contexts/{context}.h"', "",
             f"// Registers every index of the {ctx} context, in table order.",
             f"void Register{ctx}EntityIndices({context}& context);"]
    if model.indices:
        lines += ["", "namespace ContextsExtensions {", ""]
        for name, kind, c, f in model.indices:
            key = f"const {f.type}&" if identity_key(f.type) else in_param(f.type)
            pname = f.name + "_" if f.name in CPP_KEYWORDS else f.name
            if kind == "primary":
                lines.append(f"{entity}* GetEntityWith{name}({context}& context, {key} {pname});")
            else:
                lines.append(f"const std::vector<{entity}*>& GetEntitiesWith{name}({context}& context, {key} {pname});")
        lines += ["", "}  // namespace ContextsExtensions"]
    w.write(f"{ctx}EntityIndices.h", lines)
    lines = [f'#include "contexts/{ctx}EntityIndices.h"', "", "#include <memory>", "",
             '#include "platform/ecs/EntityIndex.h"', f'#include "contexts/{matcher}.h"', ""]

    def key_type(f):
        return f"const {f.type}*" if identity_key(f.type) else f.type

    def index_type(kind, f):
        cls = "PrimaryEntityIndex" if kind == "primary" else "EntityIndex"
        return f"Ecs::{cls}<{entity}, {key_type(f)}>"

    lines.append(f"void Register{ctx}EntityIndices({context}& context) {{")
    if not model.indices:
        lines.append("    (void)context;")
    for name, kind, c, f in model.indices:
        take = f"&r.{f.name}" if identity_key(f.type) else f"r.{f.name}"
        lines += [
            f"    context.AddEntityIndex(std::make_unique<{index_type(kind, f)}>(",
            f'        "{name}", context.GetGroup({matcher}::{c.stem}()), [](Ecs::Entity* e, Ecs::IComponent* c) {{',
            f"            const auto& r = c != nullptr ? *static_cast<const {c.cpp_class}*>(c)",
            f"                                         : static_cast<{entity}*>(e)->{c.read}();",
            f"            return {take};", "        }));"]
    lines.append("}")
    if model.indices:
        lines += ["", "namespace ContextsExtensions {"]
        for slot, (name, kind, c, f) in enumerate(model.indices):
            key = f"const {f.type}&" if identity_key(f.type) else in_param(f.type)
            pname = f.name + "_" if f.name in CPP_KEYWORDS else f.name
            arg = f"&{pname}" if identity_key(f.type) else pname
            cast = f'static_cast<{index_type(kind, f)}&>(context.CachedEntityIndex({slot}, "{name}"))'
            if kind == "primary":
                lines += ["", f"{entity}* GetEntityWith{name}({context}& context, {key} {pname}) {{",
                          f"    return {cast}.GetEntity({arg});", "}"]
            else:
                lines += ["", f"const std::vector<{entity}*>& GetEntitiesWith{name}({context}& context, {key} {pname}) {{",
                          f"    return {cast}.GetEntities({arg});", "}"]
        lines += ["", "}  // namespace ContextsExtensions"]
    w.write(f"{ctx}EntityIndices.cpp", lines)

    # --- event systems: one instance of Ecs::EventSystem per event
    kinds = {"self": "Self", "self-removed": "SelfRemoved", "any": "Any", "any-removed": "AnyRemoved"}
    delivery = f"{ctx}EventDelivery"

    def instance(e):
        c, lst = e.component, e.listener
        return (f"Ecs::EventSystem<{context}, {lst.cpp_class}, Ecs::EventKind::{kinds[e.kind]}, {c.index}, {lst.index}, "
                f"&{matcher}::{c.stem}, &{matcher}::{lst.stem}, &{delivery}::{e.name}>")

    lines = ["#pragma once", f"// The event systems of the {ctx} context and the feature that runs them in order.",
             "", '#include "platform/ecs/EventSystem.h"', '#include "game/contexts/Feature.h"',
             f'#include "contexts/{context}.h"', f'#include "contexts/{ctx}Listeners.h"', f'#include "contexts/{matcher}.h"']
    if model.events:
        lines += ["", f"// Calls the listener with the changed entity and, but for removals, the component's fields.",
                  f"namespace {delivery} {{"]
        for e in model.events:
            lines.append(f"void {e.name}({e.interface}* listener, {entity}* entity, const Ecs::IComponent* record);")
        lines += [f"}}  // namespace {delivery}", ""]
        for e in model.events:
            lines += [f"using {e.system} = {instance(e)};", f"extern template class {instance(e)};"]
    if model.feature is not None:
        fname = model.feature[0]
        lines += ["", f"class {fname} : public Feature {{", "public:", f"    explicit {fname}({context}& context);", "};"]
    w.write(f"{ctx}EventSystems.h", lines)
    lines = [f'#include "contexts/{ctx}EventSystems.h"', ""]
    if model.feature is not None:
        fname, order = model.feature
        lines += [f'{fname}::{fname}({context}& context) : Feature("{fname}") {{']
        lines += [f"    Add<{e.system}>(context);" for e in order]
        lines.append("}")
    if model.feature is not None:
        w.write(f"{ctx}EventSystems.cpp", lines)
    for k, part in enumerate(chunks(model.events, event_chunk_count(model))):
        lines = [f'#include "contexts/{ctx}EventSystems.h"', ""]
        for e in part:
            c = e.component
            args = ["entity"]
            body = [f"void {delivery}::{e.name}({e.interface}* listener, {entity}* entity, const Ecs::IComponent* record) {{"]
            if c.kind == "data" and not e.removed:
                body.append(f"    const auto& component = *static_cast<const {c.cpp_class}*>(record);")
                args += [f"component.{f.name}" for f in c.fields]
            else:
                body.append("    (void)record;")
            body += [f"    listener->On{e.name}({', '.join(args)});", "}", "", f"template class {instance(e)};", ""]
            lines += body
        w.write(f"{ctx}EventSystems_{k}.cpp", lines)
    return w.written


STALE_SOURCE = re.compile(r"^(?:Entity_\d+|EventSystems(?:_\d+)?)\.cpp$")


def remove_stale_sources(model, out_dir, written):
    """Deletes the chunk sources of this context that an earlier, larger table left behind."""
    folder = os.path.join(out_dir, "contexts")
    keep = {os.path.basename(p) for p in written}
    prefix = model.name
    for name in os.listdir(folder):
        if name.startswith(prefix) and name not in keep and STALE_SOURCE.match(name[len(prefix):]):
            os.remove(os.path.join(folder, name))


def main(argv):
    ap = argparse.ArgumentParser(description="Generate C++ from a context's component table.")
    ap.add_argument("--schema-dir", help="folder holding <Context>.table and Shared.table")
    ap.add_argument("--out-dir", help="folder that receives contexts/...")
    ap.add_argument("--context", help="the context to generate")
    ap.add_argument("--shared", action="store_true", help="generate the shared components")
    ap.add_argument("--list-outputs", action="store_true", help="print the output file names and stop")
    args = ap.parse_args(argv)
    if bool(args.context) == args.shared:
        ap.error("give either --context NAME or --shared")
    if args.list_outputs and args.shared:
        print(";".join("contexts/" + n for n in shared_outputs()))
        return 0
    if not args.schema_dir or not (args.out_dir or args.list_outputs):
        ap.error("--schema-dir and --out-dir are needed" if not args.list_outputs
                 else "--list-outputs --context needs --schema-dir (the file count follows the table)")
    shared_path = os.path.join(args.schema_dir, "Shared.table")
    try:
        if args.shared:
            generate_shared(parse(shared_path, shared=True), args.out_dir)
            return 0
        table = parse(os.path.join(args.schema_dir, f"{args.context}.table"))
        if table.context != args.context:
            raise TableError(f"{table.path}:1: the table names context {table.context}, expected {args.context}")
        shared_table = parse(shared_path, shared=True) if os.path.exists(shared_path) else None
        model = Model(table, shared_table)
        if args.list_outputs:
            print(";".join("contexts/" + n for n in context_outputs(model)))
            return 0
        written = generate_context(model, args.out_dir)
        remove_stale_sources(model, args.out_dir, written)
    except TableError as e:
        print(f"ecsgen: error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
