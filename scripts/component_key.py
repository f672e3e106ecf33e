#!/usr/bin/env python3
"""Moves the kind of every component entry from "type" to "component".

A component entry used to name its kind with "type" ({"type": "MeshRenderer", ...}); it now
names it with "component", which frees "type" for a component's own field. Fields that had been
named round the clash take their own names back ("selectable_type" becomes "type").

Rewritten in place, keeping formatting and comments (the files are edited as text, never
re-parsed and dumped):
  - every .json file of the repository (data, test fixtures, fuzz corpora...): entries of a
    "components" array, and the bodies of "overrides" for the field renames;
  - C++ sources of tests/, bench/ and fuzz/: raw JSON strings (R"(...)") the same way, and
    nlohmann initializer lists ({"type", "Selectable"} naming a registered component, the first
    entry of a {"components", ...} list, json["type"] = "Plant");
  - Markdown files: {"type": "Name"} where Name is a registered component.

Running it again changes nothing: an entry that already has "component" keeps its "type" (a
field). A JSON file holding "component_key: keep" is left alone, and so is a C++ line holding it
or following a line that does (fixtures that show the old key on purpose).

Usage: scripts/component_key.py [--check] [ROOT]   (ROOT defaults to the repository)
  --check  changes nothing; lists the files that would change and exits 1 if there are any.
"""

import os
import re
import sys

KEEP = "component_key: keep"

# Per component kind: old field name -> the field's own name.
RENAMES = {
    "Selectable": {"selectable_type": "type"},
    "Buildable": {"buildable_type": "type"},
}

SKIP_DIRS = {".git", "node_modules", "__pycache__"}
CPP_DIRS = ("tests", "bench", "fuzz")
CPP_SUFFIXES = (".cpp", ".cc", ".h", ".hpp", ".inc")


# ---- JSON with comments ------------------------------------------------------------------

def json_tokens(text, start=0, end=None):
    """(kind, begin, end) over JSON with // and /* */ comments; tolerant of broken input."""
    end = len(text) if end is None else end
    i = start
    while i < end:
        c = text[i]
        if c in " \t\r\n":
            i += 1
        elif text.startswith("//", i):
            nl = text.find("\n", i, end)
            i = end if nl < 0 else nl + 1
        elif text.startswith("/*", i):
            close = text.find("*/", i + 2, end)
            i = end if close < 0 else close + 2
        elif c == '"':
            j = i + 1
            while j < end and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, end)
            yield ("str", i, j)
            i = j
        elif c in "{}[]:,":
            yield (c, i, i + 1)
            i += 1
        else:
            j = i
            while j < end and text[j] not in " \t\r\n{}[]:,\"/":
                j += 1
            j = max(j, i + 1)
            yield ("lit", i, j)
            i = j


def string_value(text, begin, end):
    """The contents of a string token without handling escapes (keys and names have none)."""
    return text[begin + 1:end - 1] if end - begin >= 2 and text[end - 1] == '"' else None


class Frame:
    def __init__(self, kind, key):
        self.kind = kind      # "{" or "["
        self.key = key        # key of this container in its parent object, or None
        self.parent = None
        self.members = []     # objects: (key, key_begin, key_end, value string or None)
        self.pending = None   # objects: (key, begin, end) waiting for its value
        self.expect_key = True


def json_edits(text, start=0, end=None):
    """Replacements (begin, end, new text) that convert one JSON text."""
    edits = []
    stack = []

    def parent_key():
        if not stack:
            return None
        top = stack[-1]
        if top.kind == "{":
            return top.pending[0] if top.pending else None
        return None

    def finish(frame):
        parent = frame.parent
        kind = None
        keys = {m[0] for m in frame.members}
        if parent is not None and parent.kind == "[" and parent.key == "components":
            by_key = {m[0]: m for m in frame.members}
            if "component" in by_key:
                kind = by_key["component"][3]
            elif "type" in by_key and by_key["type"][3] is not None:
                _, b, e, kind = by_key["type"]
                edits.append((b, e, '"component"'))
                keys = (keys - {"type"}) | {"component"}
        elif parent is not None and parent.kind == "{" and parent.key == "overrides" and frame.key is not None:
            kind = frame.key.rsplit("/", 1)[-1]
        for old, new in RENAMES.get(kind, {}).items():
            if new in keys:
                continue
            for key, b, e, _ in frame.members:
                if key == old:
                    edits.append((b, e, '"%s"' % new))
                    break

    def value_seen(value):
        if stack and stack[-1].kind == "{" and stack[-1].pending:
            key, b, e = stack[-1].pending
            stack[-1].members.append((key, b, e, value))
            stack[-1].pending = None

    for kind, b, e in json_tokens(text, start, end):
        top = stack[-1] if stack else None
        if kind in "{[":
            frame = Frame(kind, parent_key())
            frame.parent = top
            value_seen(None)
            stack.append(frame)
        elif kind in "}]":
            if top is not None and top.kind == ("{" if kind == "}" else "["):
                stack.pop()
                if top.kind == "{":
                    finish(top)
        elif kind == ",":
            if top is not None and top.kind == "{":
                top.expect_key = True
                top.pending = None
        elif kind == ":":
            if top is not None and top.kind == "{":
                top.expect_key = False
        elif kind == "str" and top is not None and top.kind == "{" and top.expect_key:
            top.pending = (string_value(text, b, e), b, e)
        else:
            value_seen(string_value(text, b, e) if kind == "str" else None)
    while stack:  # a fragment or a broken file: convert what is there
        top = stack.pop()
        if top.kind == "{":
            finish(top)
    return edits


def apply(text, edits):
    for b, e, new in sorted(set(edits), reverse=True):
        text = text[:b] + new + text[e:]
    return text


# ---- C++ ---------------------------------------------------------------------------------

RAW_STRING = re.compile(r'(?<![\w])(?:u8|u|U|L)?R"([^ ()\\\t\n]{0,16})\(')


def cpp_spans(text):
    """(kind, begin, end) of comments, raw strings (their contents) and string literals."""
    i, n = 0, len(text)
    while i < n:
        m = RAW_STRING.match(text, i) if text[i] in "RuUL" else None
        if text.startswith("//", i):
            nl = text.find("\n", i)
            j = n if nl < 0 else nl
            yield ("comment", i, j)
            i = j
        elif text.startswith("/*", i):
            close = text.find("*/", i + 2)
            j = n if close < 0 else close + 2
            yield ("comment", i, j)
            i = j
        elif m:
            close = text.find(")" + m.group(1) + '"', m.end())
            j = n if close < 0 else close
            yield ("raw", m.end(), j)
            i = n if close < 0 else close + len(m.group(1)) + 2
        elif text[i] in "\"'":
            q = text[i]
            j = i + 1
            while j < n and text[j] != q and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield ("string", i, j + 1)
            i = j + 1
        elif text[i].isalnum() or text[i] == "_":
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            i = j  # a whole word, so an identifier ending in R or u is no raw-string prefix
        else:
            i += 1


def lines_at(text, pos):
    """The line holding pos and the line above it (where a marker comment may stand)."""
    b = text.rfind("\n", 0, pos) + 1
    above = text.rfind("\n", 0, max(b - 1, 0)) + 1 if b > 0 else b
    e = text.find("\n", pos)
    return text[above:len(text) if e < 0 else e]


def cpp_edits(text, components):
    edits = []
    names = "|".join(re.escape(c) for c in sorted(components, key=len, reverse=True)) or "(?!)"
    kind_pair = re.compile(r'(\{\s*)"type"(\s*,\s*"(?:%s)"\s*\})' % names)
    first_entry = re.compile(r'("components"\s*,\s*(?:[\w:]+\s*\(\s*)?\{\s*\{\s*\{\s*)"type"(\s*,)')
    assignment = re.compile(r'(\[\s*)"type"(\s*\]\s*=\s*"(?:%s)")' % names)
    renamed = {old: new for fields in RENAMES.values() for old, new in fields.items()}
    old_field = re.compile(r'(\{\s*)"(%s)"(\s*,)' % "|".join(re.escape(o) for o in renamed))

    literals = set()  # where string literals of the code begin
    for kind, b, e in cpp_spans(text):
        if kind == "raw" and KEEP not in lines_at(text, b):
            edits.extend(json_edits(text, b, e))
        elif kind == "string":
            literals.add(b)

    # Initializer lists mix code and literals, so the patterns run over the whole text; a match
    # counts only where its key is a literal of the code (not in a comment or a raw string).
    def replace(pattern, new):
        for m in pattern.finditer(text):
            b = m.end(1)
            if b in literals and KEEP not in lines_at(text, b):
                edits.append((b, text.index('"', b + 1) + 1, new(m)))

    replace(kind_pair, lambda m: '"component"')
    replace(first_entry, lambda m: '"component"')
    replace(assignment, lambda m: '"component"')
    replace(old_field, lambda m: '"%s"' % renamed[m.group(2)])
    return edits


# ---- Markdown ----------------------------------------------------------------------------

def markdown_edits(text, components):
    names = "|".join(re.escape(c) for c in sorted(components, key=len, reverse=True)) or "(?!)"
    pattern = re.compile(r'\{\s*("type")\s*:\s*"(?:%s)"' % names)
    return [(m.start(1), m.end(1), '"component"') for m in pattern.finditer(text)]


# ---- the repository ----------------------------------------------------------------------

def registered_components(root):
    """Names registered as components anywhere in the sources, less names of enum members (a
    "type" naming one of those is a field, not a kind)."""
    components, members = set(), set()
    reg = re.compile(r'TW_REGISTER_COMPONENT\(\s*(\w+)|RegisterComponent<[^>]*>\(\s*"(\w+)"')
    enum = re.compile(r"TW_ENUM\(\s*\w+\s*,([^)]*)\)")
    for path in walk(root, CPP_SUFFIXES):
        text = read(path)
        for m in reg.finditer(text):
            components.add(m.group(1) or m.group(2))
        for m in enum.finditer(text):
            members.update(x.strip() for x in m.group(1).split(","))
    components.discard("T")
    return components - members


def walk(root, suffixes, below=None):
    tops = [os.path.join(root, d) for d in below] if below else [root]
    for top in tops:
        for dirpath, dirnames, filenames in os.walk(top):
            at_root = os.path.samefile(dirpath, root)
            dirnames[:] = sorted(d for d in dirnames if d not in SKIP_DIRS and not d.startswith(".")
                                 and not (at_root and d.startswith("build")))  # build trees
            for f in sorted(filenames):
                if f.endswith(suffixes):
                    yield os.path.join(dirpath, f)


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def convert(root, check):
    components = registered_components(root)
    changed = []
    jobs = [(p, lambda t: [] if KEEP in t else json_edits(t)) for p in walk(root, (".json",))]
    jobs += [(p, lambda t: cpp_edits(t, components)) for p in walk(root, CPP_SUFFIXES, CPP_DIRS)]
    jobs += [(p, lambda t: markdown_edits(t, components)) for p in walk(root, (".md",))]
    for path, edits_of in jobs:
        text = read(path)
        new = apply(text, edits_of(text))
        if new != text:
            changed.append(os.path.relpath(path, root))
            if not check:
                with open(path, "w", encoding="utf-8", newline="") as f:
                    f.write(new)
    return changed


def main(argv):
    args = [a for a in argv if a != "--check"]
    check = len(args) != len(argv)
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    changed = convert(root, check)
    for path in changed:
        print(("would convert " if check else "converted ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
