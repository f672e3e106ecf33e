#!/usr/bin/env python3
"""scripts/component_key.py on small texts: what it converts, what it leaves, and that a second
run changes nothing."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import component_key as ck  # noqa: E402 (found through the path above)

COMPONENTS = {"MeshRenderer", "Selectable", "Buildable", "UniqueID", "Plant"}


def json_once(text):
    return ck.apply(text, ck.json_edits(text))


def cpp_once(text):
    return ck.apply(text, ck.cpp_edits(text, COMPONENTS))


class JsonFiles(unittest.TestCase):
    CASES = [
        # (what, before, after)
        ("kind key, comments and layout kept",
         '{\n  // a "type": "X" in a comment\n  "components": [\n    {"type": "MeshRenderer",  /* box */ "mesh": "cube"}\n  ]\n}',
         '{\n  // a "type": "X" in a comment\n  "components": [\n    {"component": "MeshRenderer",  /* box */ "mesh": "cube"}\n  ]\n}'),
        ("renamed field follows its kind",
         '{"components": [{"type": "Selectable", "selectable_type": "CantSelect"}, {"type": "Buildable", "buildable_type": "Grid"}]}',
         '{"components": [{"component": "Selectable", "type": "CantSelect"}, {"component": "Buildable", "type": "Grid"}]}'),
        ("a field of another kind keeps its name",
         '{"components": [{"type": "Plant", "selectable_type": "x"}]}',
         '{"components": [{"component": "Plant", "selectable_type": "x"}]}'),
        ("overrides rename fields by the component of their key",
         '{"template": "Chest", "overrides": {"Lid/Selectable": {"selectable_type": "CantInteract"}, "MeshRenderer": {"type": 1}}}',
         '{"template": "Chest", "overrides": {"Lid/Selectable": {"type": "CantInteract"}, "MeshRenderer": {"type": 1}}}'),
        ("nested children and scene objects",
         '{"objects": [{"children": [{"components": [{"type": "UniqueID"}]}]}]}',
         '{"objects": [{"children": [{"components": [{"component": "UniqueID"}]}]}]}'),
        ("an entry that has its kind keeps its type field",
         '{"components": [{"component": "Selectable", "type": "Selectable"}]}',
         '{"components": [{"component": "Selectable", "type": "Selectable"}]}'),
        ("content records are no component entries",
         '{"kind": "ItemData", "type": "Equipment", "durability_type": "UsageCount"}',
         '{"kind": "ItemData", "type": "Equipment", "durability_type": "UsageCount"}'),
        ("a broken file is converted as far as it goes",
         '{"components": [{"type": "MeshRenderer", "mesh": "cube",}\n',
         '{"components": [{"component": "MeshRenderer", "mesh": "cube",}\n'),
        ("strings with escapes and brackets do not confuse it",
         '{"name": "a \\"}]\\" b", "components": [{"type": "UniqueID", "note": "[{"}]}',
         '{"name": "a \\"}]\\" b", "components": [{"component": "UniqueID", "note": "[{"}]}'),
    ]

    def test_cases(self):
        for what, before, after in self.CASES:
            with self.subTest(what):
                once = json_once(before)
                self.assertEqual(once, after)
                self.assertEqual(json_once(once), once, "a second run changes nothing")


class CppSources(unittest.TestCase):
    CASES = [
        ("initializer lists naming a component",
         'Json t = {{"components", {{{"type", "Selectable"}, {"selectable_type", "CantInteract"}}, {{"type", "UniqueID"}}}}};',
         'Json t = {{"components", {{{"component", "Selectable"}, {"type", "CantInteract"}}, {{"component", "UniqueID"}}}}};'),
        ("the first entry of a components list, whatever names it",
         'Add(name, {{"components", {{{"type", component}}}}});',
         'Add(name, {{"components", {{{"component", component}}}}});'),
        ("an entry built by assignment",
         'plant["type"] = "Plant";',
         'plant["component"] = "Plant";'),
        ("a type that names no component is a field",
         'Json i = {{"type", "Bag"}, {"uid", "bag1"}}; EXPECT_EQ(j["type"], "Bag");',
         'Json i = {{"type", "Bag"}, {"uid", "bag1"}}; EXPECT_EQ(j["type"], "Bag");'),
        ("raw JSON strings",
         'auto j = Json::parse(R"({"components": [{"type": "MeshRenderer"}]})");\nauto k = u8R"x({"components": [{"type": "Plant"}]})x";',
         'auto j = Json::parse(R"({"components": [{"component": "MeshRenderer"}]})");\nauto k = u8R"x({"components": [{"component": "Plant"}]})x";'),
        ("comments and plain strings are left",
         '// {"type", "Selectable"}\nconst char* s = "{\\"type\\", \\"Selectable\\"}";\n/* {"type": "UniqueID"} */',
         '// {"type", "Selectable"}\nconst char* s = "{\\"type\\", \\"Selectable\\"}";\n/* {"type": "UniqueID"} */'),
        ("a marked line and the line after a marker keep the old key",
         'a = {{"type", "UniqueID"}};  // component_key: keep\n// component_key: keep\nb = R"({"components": [{"type": "Plant"}]})";\nc = {{"type", "UniqueID"}};',
         'a = {{"type", "UniqueID"}};  // component_key: keep\n// component_key: keep\nb = R"({"components": [{"type": "Plant"}]})";\nc = {{"component", "UniqueID"}};'),
    ]

    def test_cases(self):
        for what, before, after in self.CASES:
            with self.subTest(what):
                once = cpp_once(before)
                self.assertEqual(once, after)
                self.assertEqual(cpp_once(once), once, "a second run changes nothing")


class Repository(unittest.TestCase):
    def test_converts_a_tree_and_keeps_marked_files(self):
        with tempfile.TemporaryDirectory() as root:
            def write(rel, text):
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
                return path

            def read(path):
                with open(path) as f:
                    return f.read()

            write("engine/Lamp.cpp", "TW_REGISTER_COMPONENT(Lamp, 0)\n")
            # An enum member that shares a component's name never counts as a kind in C++.
            write("engine/Kinds.h", "TW_REGISTER_COMPONENT(Grid, 0)\nTW_ENUM(BuildableType, Default, Grid)\n")
            scene = write("data/scenes/A.json", '{"objects": [{"components": [{"type": "Lamp"}]}]}')
            kept = write("tests/fixtures/Old.json", '// component_key: keep\n{"components": [{"type": "Lamp"}]}')
            test = write("tests/LampTest.cpp", 'Json a = {{"type", "Lamp"}}, b = {{"type", "Grid"}};\n')
            doc = write("docs/lamp.md", '```json\n{"type": "Lamp", "brightness": 2}\n```\n')
            build = write("build/test/copy.json", '{"components": [{"type": "Lamp"}]}')
            nested = write("data/templates/buildings/Shed.json", '{"components": [{"type": "Lamp"}]}')

            self.assertEqual(len(ck.convert(root, check=True)), 4)
            self.assertIn('"type"', read(scene), "--check writes nothing")
            ck.convert(root, check=False)
            self.assertEqual(read(scene), '{"objects": [{"components": [{"component": "Lamp"}]}]}')
            self.assertEqual(read(test), 'Json a = {{"component", "Lamp"}}, b = {{"type", "Grid"}};\n')
            self.assertEqual(read(doc), '```json\n{"component": "Lamp", "brightness": 2}\n```\n')
            self.assertIn('"component"', read(nested))
            self.assertIn('"type"', read(kept))
            self.assertIn('"type"', read(build), "build folders are not the repository's files")
            self.assertEqual(ck.convert(root, check=True), [])


if __name__ == "__main__":
    unittest.main()
