#!/usr/bin/python3
"""Tests of the scenario runner's matching and of how it ties expectations to printed lines."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_scenario import Run, Scenario, ScenarioError, check_run, differences, launch_parts, matches  # noqa: E402


class Matching(unittest.TestCase):
    def test_cases(self):
        cases = [
            # expected, actual, contains, result
            ({"scene": "HelloWorld"}, {"scene": "HelloWorld", "stack": ["HelloWorld"]}, False, True),
            ({"scene": "HelloWorld"}, {"scene": "LevelScreen"}, False, False),
            ({"missing": 1}, {}, False, False),
            ({"a": {"b": 1}}, {"a": {"b": 1, "c": 2}}, False, True),
            ({"stack": ["A"]}, {"stack": ["A", "B"]}, False, False),
            ({"stack": ["A", "B"]}, {"stack": ["A", "B"]}, False, True),
            ({"host": ["showMore"]}, {"host": ["hideMore", "showMore"]}, True, True),
            ({"host": ["b", "a"]}, {"host": ["a", "b"]}, True, False),
            ({"host": ["a", "a"]}, {"host": ["a"]}, True, False),
            ({"nodes": [{"image": "x.png"}]}, {"nodes": [{"image": "y.png"}, {"image": "x.png", "z": 1}]}, True, True),
            ({"v": 0.9}, {"v": 0.9000000001}, False, True),
            ({"v": 1}, {"v": 1.0}, False, True),
            ({"v": 1}, {"v": True}, False, False),
            ({"v": False}, {"v": 0}, False, False),
            ({"v": None}, {"v": None}, False, True),
            ({"v": "1"}, {"v": 1}, False, False),
        ]
        for expected, actual, contains, result in cases:
            with self.subTest(expected=expected, actual=actual, contains=contains):
                self.assertEqual(matches(expected, actual, contains), result)

    def test_near_matching_allows_the_tolerance_on_numbers_only(self):
        cases = [
            # expected, actual, tolerance, result
            ({"pixel": [206, 0, 0, 255]}, {"pixel": [203, 2, 0, 255], "width": 320}, 3, True),
            ({"pixel": [206, 0, 0, 255]}, {"pixel": [202, 0, 0, 255]}, 3, False),
            ({"pixel": [1, 2]}, {"pixel": [1, 2, 3]}, 3, False),
            ({"pixel": None}, {"pixel": [0, 0, 0, 0]}, 3, False),
            ({"v": True}, {"v": 1}, 3, False),
            ({"v": "a"}, {"v": "a"}, 0, True),
        ]
        for expected, actual, tolerance, result in cases:
            with self.subTest(expected=expected, actual=actual):
                self.assertEqual(matches(expected, actual, False, tolerance), result)


def lines(*objects):
    return "".join(json.dumps(o) + "\n" for o in objects)


class Runs(unittest.TestCase):
    SCRIPT = [
        "# flags --date 2024-04-29 --lang 'fr'",
        "frames 2",
        '# expect {"scene": "A"}',
        "tap 1 2",
        "dump scene",
        "dump log",
        '# expect-contains {"host": ["x"]}',
        "dump host",
    ]

    def test_flags_and_expectations_attach_to_the_next_printing_command(self):
        scenario = Scenario(self.SCRIPT)
        self.assertEqual(scenario.flags, ["--date", "2024-04-29", "--lang", "fr"])
        self.assertEqual([len(c) for c in scenario.checks], [1, 0, 1])

    def test_a_run_that_meets_every_expectation_passes(self):
        out = lines({"scene": "A"}, {"log": ["anything"]}, {"host": ["w", "x"]})
        self.assertEqual(check_run(Scenario(self.SCRIPT), out, 0), [])

    def test_failures_are_reported(self):
        scenario = Scenario(self.SCRIPT)
        cases = [
            (lines({"scene": "B"}, {"log": []}, {"host": ["x"]}), 0, "line 3"),
            (lines({"scene": "A"}, {"log": []}), 0, "printed nothing"),
            (lines({"scene": "A"}, {"error": "line 6: boom"}), 3, "the script stopped: line 6: boom"),
            (lines({"scene": "A"}, {"log": []}, {"host": ["x"]}), 1, "exit status 1"),
            ("not json\n", 0, "not JSON"),
        ]
        for out, status, complaint in cases:
            with self.subTest(complaint=complaint):
                failures = check_run(scenario, out, status)
                self.assertTrue(any(complaint in f for f in failures), failures)

    def test_an_expected_error_must_happen_with_status_3(self):
        scenario = Scenario(["frames 1", "# expect-error no visible node", "tapnode x.png", "dump scene"])
        error = lines({"error": "line 3: tapnode: no visible node on screen draws 'x.png'"})
        self.assertEqual(check_run(scenario, error, 3), [])
        self.assertTrue(check_run(scenario, lines({"scene": "A"}), 0))
        self.assertTrue(check_run(scenario, error, 0))

    def test_near_expectations_attach_to_pixel_probes(self):
        scenario = Scenario(["tap 1 2", '# expect-near 3 {"pixel": [10, 20, 30, 255]}', "pixel 1 2 Image_Save.png"])
        self.assertEqual(check_run(scenario, lines({"pixel": [12, 18, 30, 255]}), 0), [])
        failures = check_run(scenario, lines({"pixel": [14, 20, 30, 255]}), 0)
        self.assertTrue(any("expect-near 3" in f for f in failures), failures)

    def test_malformed_expectations_are_refused(self):
        for script in (['# expect {"a": }', "dump scene"], ['# expect {"a": 1}'], ["# expectation x", "dump log"],
                       ['# expect-near {"a": 1}', "dump log"], ['# expect-near -1 {"a": 1}', "dump log"],
                       ["# expect-error", "tap 1 2"], ["# expect-error a", "# expect-error b", "tap 1 2"]):
            with self.subTest(script=script):
                with self.assertRaises(ScenarioError):
                    Scenario(script)


class Relaunch(unittest.TestCase):
    def test_parts_keep_the_script_line_numbers(self):
        lines = ["frames 2", "dump store", "# relaunch", "frames 1", "dump game"]
        self.assertEqual(launch_parts(lines), [["frames 2", "dump store", "", "", ""],
                                               ["", "", "", "frames 1", "dump game"]])
        self.assertEqual(launch_parts(["dump scene"]), [["dump scene"]])


class BothWays(unittest.TestCase):
    @staticmethod
    def run_of(*objects, status=0, data="/tmp/one"):
        run = Run(data)
        run.stdout, run.status = lines(*objects), status
        return run

    def test_runs_agree_only_with_the_same_lines_status_and_screenshots(self):
        shot = {"screenshot": "out/a.png"}
        base = self.run_of({"scene": "A"}, shot)
        # Each run has its own data folder, which dumps may name.
        saved = self.run_of({"image": "/tmp/one/Image_Save.png"})
        self.assertEqual(differences(saved, {}, self.run_of({"image": "/tmp/two/Image_Save.png"}, data="/tmp/two"),
                                     {}), [])
        cases = [
            # the run with --draw-every-frame, its screenshots, the complaint (None: they agree)
            (self.run_of({"scene": "A"}, shot), {"out/a.png": b"png"}, None),
            (self.run_of({"scene": "B"}, shot), {"out/a.png": b"png"}, "output line 1 differs"),
            (self.run_of({"scene": "A"}), {}, "a different number of lines"),
            (self.run_of({"scene": "A"}, shot, status=3), {"out/a.png": b"png"}, "exit status 0"),
            (self.run_of({"scene": "A"}, shot), {"out/a.png": b"other"}, "the screenshot out/a.png differs"),
        ]
        for every_frame, shots, complaint in cases:
            with self.subTest(complaint=complaint):
                found = differences(base, {"out/a.png": b"png"}, every_frame, shots)
                if complaint is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(complaint in f for f in found), found)


if __name__ == "__main__":
    unittest.main(verbosity=1)
