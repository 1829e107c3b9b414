#!/usr/bin/python3
"""Tests for check-asset-names on a small made-up repository."""

import contextlib
import importlib.machinery
import importlib.util
import io
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
_loader = importlib.machinery.SourceFileLoader("check_asset_names",
                                               os.path.join(HERE, "check-asset-names"))
_spec = importlib.util.spec_from_loader("check_asset_names", _loader)
checker = importlib.util.module_from_spec(_spec)
_loader.exec_module(checker)

FAMILIES = {"Language_%d.png": [(0,), (1,)], "Hair_Design%d_%d.png": [(1, 1), (1, 2), (3, 9)]}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


class ExpandTest(unittest.TestCase):
    def test_patterns(self):
        cases = [
            ("plain.png", ["plain.png"]),
            ("Language_%d.png", ["Language_0.png", "Language_1.png"]),
            ("Hair_Design%d_%d.png", ["Hair_Design1_1.png", "Hair_Design1_2.png",
                                      "Hair_Design3_9.png"]),
            ("Unknown_%d.png", None),
        ]
        for pattern, expected in cases:
            with self.subTest(pattern=pattern):
                self.assertEqual(checker.expand(pattern, FAMILIES), expected)

    def test_number_lists(self):
        self.assertEqual(checker.parse_numbers("1-3,7,9-10"), [1, 2, 3, 7, 9, 10])

    def test_family_lines_add_up_per_pattern(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "families.txt")
            write(path, "# comment\nHair_Design%d_%d.png\t1\t1-2\nHair_Design%d_%d.png\t3\t9\n")
            self.assertEqual(checker.read_families(path),
                             {"Hair_Design%d_%d.png": [(1, 1), (1, 2), (3, 9)]})

    def test_family_line_with_wrong_list_count_is_rejected(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "families.txt")
            write(path, "Hair_Design%d_%d.png\t1-5\n")
            with self.assertRaises(ValueError):
                checker.read_families(path)


class RepositoryTest(unittest.TestCase):
    """One small repository; each case names a problem the check must (or must not) report."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.repo = self.tmp.name
        assets = os.path.join(self.repo, "assets")
        for name in ("tap.ogg", "Language_0.png", "star.png", "MyFont.png"):
            write(os.path.join(assets, name), "")
        write(os.path.join(assets, "fonts", "Sans.ttf"), "")
        write(os.path.join(assets, "fonts", "fonts.txt"),
              "# comment\nBabycakes\tSans.ttf\nCars\tGone.ttf\n")
        write(os.path.join(assets, "Good.plist"),
              "<dict><key>textureFileName</key><string>star.png</string></dict>")
        write(os.path.join(assets, "Bad.plist"),
              "<dict><key>textureFileName</key><string>nothere.png</string></dict>")
        write(os.path.join(assets, "MyFont.fnt"), 'page id=0 file="MyFont.png"\n')
        write(os.path.join(assets, "Other.fnt"), 'page id=0 file="Other.png"\n')
        write(os.path.join(self.repo, "Classes", "a", "Game.cpp"), "\n".join([
            'play("tap.ogg");',
            'sprite(fmt("Language_%d.png", i));',
            'sprite(fmt("Unknown_%d.png", i));',
            'save("Image_Save.png");',
            'label("Babycakes.ttf");',
            'play("say \\"hi\\".ogg");',
            '// play("commented.ogg");',
            'play("missing.mp3");',
        ]))
        write(os.path.join(self.repo, "engine", "tests", "Fixture.cpp"), 'load("fixture.png");')
        self.expected = os.path.join(self.repo, "expected.txt")
        write(self.expected, "# list\ntap.ogg\ngone.ogg\nfont:Babycakes\nfont:Cars\nfont:Nope\n")

    def tearDown(self):
        self.tmp.cleanup()

    def problems(self, check):
        assets = os.path.join(self.repo, "assets")
        font_map = checker.read_font_map(assets)
        if check == "code":
            families = {"Language_%d.png": [(0,)]}
            return list(checker.check_code(self.repo, assets, families, font_map))
        if check == "expected":
            return list(checker.check_expected(assets, self.expected, font_map))
        return list(checker.check_references(assets, font_map))

    def test_reported_problems(self):
        cases = [
            ("code", "Game.cpp:3: no numbers known for the pattern 'Unknown_%d.png'", True),
            ("code", "missing asset 'say \"hi\".ogg'", True),
            ("code", "Game.cpp:8: missing asset 'missing.mp3'", True),
            ("code", "tap.ogg", False),
            ("code", "Language_0.png", False),
            ("code", "Image_Save.png", False),
            ("code", "Babycakes.ttf", False),
            ("code", "commented.ogg", False),
            ("code", "fixture.png", False),
            ("expected", "missing asset 'gone.ogg'", True),
            ("expected", "font 'Cars' maps to missing file 'Gone.ttf'", True),
            ("expected", "font 'Nope' is not mapped", True),
            ("expected", "tap.ogg", False),
            ("expected", "'Babycakes'", False),
            ("references", "Bad.plist: texture 'nothere.png' is missing", True),
            ("references", "Other.fnt: page image 'Other.png' is missing", True),
            ("references", "'Cars' maps to missing file 'Gone.ttf'", True),
            ("references", "Good.plist", False),
            ("references", "MyFont.fnt", False),
        ]
        for check, text, reported in cases:
            with self.subTest(check=check, text=text):
                found = any(text in problem for problem in self.problems(check))
                self.assertEqual(found, reported, self.problems(check))

    def test_exit_code_reflects_problems(self):
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(checker.main([self.repo, "--mode=references"]), 1)
            os.remove(os.path.join(self.repo, "assets", "Bad.plist"))
            os.remove(os.path.join(self.repo, "assets", "Other.fnt"))
            write(os.path.join(self.repo, "assets", "fonts", "fonts.txt"), "Babycakes\tSans.ttf\n")
            self.assertEqual(checker.main([self.repo, "--mode=references"]), 0)


if __name__ == "__main__":
    unittest.main()
