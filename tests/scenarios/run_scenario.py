#!/usr/bin/python3
"""Runs one scenario script headless in a fresh data folder and checks the expectations written in it.

    run_scenario.py --curlwick PATH [--assets DIR] [--renderer gles|cpu] [--both-ways] [--keep] SCRIPT

The expectation lines are described in README.md next to this file. With --both-ways the first run
redraws each frame it draws whole (--full-redraw) and the script runs a second time drawing every frame
with only what changed redrawn (--draw-every-frame), and both runs must print the same lines and write
the same screenshots. Exit status 0 when the run met every expectation, 1 otherwise (with a report on standard
error).
"""

import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

PRINTING_COMMANDS = ("dump", "screenshot", "pixel")
TIMEOUT_SECONDS = 300


class ScenarioError(Exception):
    """The script's own expectation lines are malformed."""


def matches(expected, actual, contains, tolerance=None):
    """Whether `actual` holds `expected`: objects by subset of keys, arrays element by element
    (`contains`: in order with extra elements allowed; else the same length), scalars equal with
    bools kept apart from numbers. Numbers match within 1e-6 relative, or within `tolerance` when
    one is given."""
    if isinstance(expected, dict):
        return isinstance(actual, dict) and all(
            key in actual and matches(value, actual[key], contains, tolerance) for key, value in expected.items())
    if isinstance(expected, list):
        if not isinstance(actual, list):
            return False
        if not contains:
            return len(expected) == len(actual) and all(
                matches(e, a, contains, tolerance) for e, a in zip(expected, actual))
        remaining = iter(actual)
        return all(any(matches(e, a, contains, tolerance) for a in remaining) for e in expected)
    if isinstance(expected, bool) or isinstance(actual, bool):
        return type(expected) is type(actual) and expected == actual
    if isinstance(expected, (int, float)) and isinstance(actual, (int, float)):
        allowed = 1e-6 * max(1.0, abs(expected)) if tolerance is None else tolerance
        return abs(expected - actual) <= allowed
    return expected == actual


class Expectation:
    def __init__(self, line_number, kind, value, tolerance=None):
        self.line_number = line_number
        self.kind = kind  # "expect", "expect-contains", "expect-near" or "expect-error"
        self.value = value
        self.tolerance = tolerance  # expect-near: how far numbers may be off

    def describe(self):
        shown = self.value if self.kind == "expect-error" else json.dumps(self.value)
        if self.tolerance is not None:
            shown = f"{self.tolerance:g} {shown}"
        return f"line {self.line_number}: # {self.kind} {shown}"

    def holds_for(self, printed):
        return matches(self.value, printed, self.kind == "expect-contains", self.tolerance)


class Scenario:
    """What a script asks for: extra flags, files to put in the data folder, and the expectations of
    each printing command in order."""

    def __init__(self, lines):
        self.flags = []
        self.data_files = []  # (name in the data folder, asset file copied there)
        self.checks = []  # one list of expectations per printing command
        self.error = None  # the expect-error expectation, if any
        pending = []
        for number, raw in enumerate(lines, start=1):
            line = raw.strip()
            if line.startswith("# flags "):
                self.flags += shlex.split(line[len("# flags "):])
            elif line.startswith("# data-file "):
                words = shlex.split(line[len("# data-file "):])
                if len(words) != 2:
                    raise ScenarioError(f"line {number}: # data-file needs NAME and ASSET")
                self.data_files.append((words[0], words[1]))
            elif line.startswith("# expect"):
                expectation = self._expectation(number, line)
                if expectation.kind != "expect-error":
                    pending.append(expectation)
                elif self.error:
                    raise ScenarioError(f"line {number}: a second # expect-error; a run stops at its first error")
                else:
                    self.error = expectation
            elif line and not line.startswith("#"):
                if line.split()[0] in PRINTING_COMMANDS:
                    self.checks.append(pending)
                    pending = []
        if pending:
            raise ScenarioError(f"{pending[0].describe()}: no dump or screenshot follows it")

    @staticmethod
    def _expectation(number, line):
        kind, _, text = line[2:].partition(" ")
        if kind == "expect-error":
            if not text.strip():
                raise ScenarioError(f"line {number}: # expect-error needs the text the error must contain")
            return Expectation(number, kind, text.strip())
        if kind not in ("expect", "expect-contains", "expect-near"):
            raise ScenarioError(f"line {number}: unknown expectation '# {kind}'")
        tolerance = None
        if kind == "expect-near":
            first, _, text = text.partition(" ")
            try:
                tolerance = float(first)
            except ValueError:
                tolerance = -1.0
            if not tolerance >= 0:
                raise ScenarioError(f"line {number}: # expect-near needs a tolerance >= 0 before the JSON")
        try:
            value = json.loads(text)
        except json.JSONDecodeError as error:
            raise ScenarioError(f"line {number}: the expectation is not JSON: {error}") from None
        return Expectation(number, kind, value, tolerance)


def check_run(scenario, stdout, status):
    """The failures of one run, as readable lines (empty when everything held)."""
    failures = []
    printed = []
    for number, line in enumerate(stdout.splitlines(), start=1):
        try:
            printed.append(json.loads(line))
        except json.JSONDecodeError:
            failures.append(f"output line {number} is not JSON: {line!r}")
    if failures:
        return failures

    stopped = printed and isinstance(printed[-1], dict) and "error" in printed[-1]
    script_error = printed.pop()["error"] if stopped else None
    for index, expectations in enumerate(scenario.checks):
        if index >= len(printed):
            failures += [f"{e.describe()}: the run printed nothing for it" for e in expectations]
            continue
        for e in expectations:
            if not e.holds_for(printed[index]):
                failures.append(f"{e.describe()}\n    got: {json.dumps(printed[index])}")

    if scenario.error:
        if script_error is None or scenario.error.value not in script_error:
            failures.append(f"{scenario.error.describe()}: the run ended with "
                            f"{'error ' + repr(script_error) if script_error else 'no error'}")
        elif status != 3:
            failures.append(f"exit status {status} after a script error; expected 3")
    elif script_error is not None:
        failures.append(f"the script stopped: {script_error}")
    elif status != 0:
        failures.append(f"exit status {status}; expected 0")
    return failures


def launch_parts(lines):
    """The script split at its "# relaunch" lines. Every part keeps the script's length, with the other
    parts' lines blanked, so the game's error messages name the script's own line numbers."""
    part_of = []  # the part each line belongs to; None for the "# relaunch" lines themselves
    part = 0
    for line in lines:
        if line.strip() == "# relaunch":
            part += 1
            part_of.append(None)
        else:
            part_of.append(part)
    return [[line if part_of[i] == n else "" for i, line in enumerate(lines)] for n in range(part + 1)]


def run_part(args, data, flags, part, cwd):
    """Runs one launch of curlwick on `part` of the script in the working folder `cwd`; (command, completed
    run or None on timeout)."""
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False, encoding="utf-8") as file:
        file.write("\n".join(part) + "\n")
        script = file.name
    command = [args.curlwick, "--headless", "--data", data, "--script", script]
    if args.assets:
        command += ["--assets", args.assets]
    command += flags
    try:
        return command, subprocess.run(command, capture_output=True, text=True, errors="replace",
                                       timeout=TIMEOUT_SECONDS, cwd=cwd)
    except subprocess.TimeoutExpired:
        print(f"{args.script}: no end after {TIMEOUT_SECONDS} s: {shlex.join(command)}", file=sys.stderr)
        return command, None
    finally:
        os.unlink(script)


class Run:
    """What one run of the whole script printed, its exit status and the last launch's log."""

    def __init__(self, data=""):
        self.stdout, self.status, self.stderr, self.command = "", 0, "", []
        self.data = data  # the data folder, named in some dumps

    def lines(self):
        """The printed lines with the data folder's name in common form, so two runs compare."""
        return self.stdout.replace(self.data, "DATA").splitlines() if self.data else self.stdout.splitlines()

    def screenshots(self, cwd):
        """The bytes of every screenshot the run reported, by the path it printed."""
        shots = {}
        for line in self.stdout.splitlines():
            try:
                printed = json.loads(line)
            except json.JSONDecodeError:
                continue
            if isinstance(printed, dict) and isinstance(printed.get("screenshot"), str):
                path = printed["screenshot"]
                try:
                    with open(os.path.join(cwd, path), "rb") as file:
                        shots[path] = file.read()
                except OSError as error:
                    shots[path] = f"unreadable: {error}".encode()
        return shots


def run_script(args, scenario, lines, flags, cwd):
    """Runs every launch of the script on a fresh data folder; the Run, or None after a timeout or when a
    data file cannot be copied (reported on standard error)."""
    data = tempfile.mkdtemp(prefix="curlwick-scenario-")
    assets = args.assets or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    try:
        for name, asset in scenario.data_files:
            try:
                shutil.copyfile(os.path.join(assets, asset), os.path.join(data, name))
            except OSError as error:
                print(f"{args.script}: # data-file {name} {asset}: {error}", file=sys.stderr)
                return None
        run = Run(data)
        # Each part between "# relaunch" lines is one launch of the game on the same data folder.
        for part in launch_parts(lines):
            run.command, result = run_part(args, data, flags, part, cwd)
            if result is None:
                return None
            run.stdout += result.stdout
            run.stderr = result.stderr
            run.status = run.status or result.returncode
            if result.returncode != 0:
                break
        return run
    finally:
        if args.keep:
            print(f"data folder kept: {data}", file=sys.stderr)
        else:
            shutil.rmtree(data, ignore_errors=True)


# The HTTP library's error text says how long a refused connection took; that varies run to run.
ELAPSED_MS = re.compile(r"after \d+ ms")


def without_timings(line):
    return ELAPSED_MS.sub("after N ms", line)


def differences(skipping, skipping_shots, every_frame, every_frame_shots):
    """How a run that draws every frame differs from one that draws only what is looked at."""
    found = []
    for number, (a, b) in enumerate(zip(skipping.lines(), every_frame.lines()), 1):
        if without_timings(a) != without_timings(b):
            found.append(f"output line {number} differs with --draw-every-frame:\n    {a}\n    {b}")
    if len(skipping.lines()) != len(every_frame.lines()):
        found.append("--draw-every-frame printed a different number of lines")
    if skipping.status != every_frame.status:
        found.append(f"exit status {skipping.status}, with --draw-every-frame {every_frame.status}")
    for path, picture in skipping_shots.items():
        if every_frame_shots.get(path) != picture:
            found.append(f"the screenshot {path} differs with --draw-every-frame")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--curlwick", required=True, help="the curlwick program")
    parser.add_argument("--assets", help="asset folder passed on to curlwick")
    parser.add_argument("--renderer", choices=("gles", "cpu"), help="the renderer curlwick draws with")
    parser.add_argument("--both-ways", action="store_true",
                        help="run whole redraws, then again with --draw-every-frame redrawing only changes, "
                             "and compare the two runs")
    parser.add_argument("--keep", action="store_true", help="keep the data folder and print where it is")
    parser.add_argument("script")
    args = parser.parse_args()
    # The second run of --both-ways works in another folder.
    args.curlwick = os.path.abspath(args.curlwick)
    args.assets = args.assets and os.path.abspath(args.assets)

    try:
        with open(args.script, encoding="utf-8") as file:
            lines = file.read().splitlines()
        scenario = Scenario(lines)
    except (OSError, ScenarioError) as error:
        print(f"{args.script}: {error}", file=sys.stderr)
        return 1

    flags = scenario.flags + (["--renderer", args.renderer] if args.renderer else [])
    if args.both_ways and "--seed" not in flags:
        flags += ["--seed", "1"]  # the two runs compare only when they draw the same random numbers
    first_flags = flags + (["--full-redraw"] if args.both_ways else [])
    run = run_script(args, scenario, lines, first_flags, os.getcwd())
    if run is None:
        return 1
    failures = check_run(scenario, run.stdout, run.status)
    if args.both_ways and not failures:
        shots = run.screenshots(os.getcwd())
        with tempfile.TemporaryDirectory(prefix="curlwick-every-frame-") as cwd:
            every_frame = run_script(args, scenario, lines, flags + ["--draw-every-frame"], cwd)
            if every_frame is None:
                return 1
            failures = differences(run, shots, every_frame, every_frame.screenshots(cwd))
            if failures:
                run = every_frame
    if failures:
        print(f"{args.script}: FAILED ({shlex.join(run.command)})", file=sys.stderr)
        for failure in failures:
            print(f"  {failure}", file=sys.stderr)
        tail = run.stderr.strip().splitlines()[-20:]
        if tail:
            print("  last log lines:\n    " + "\n    ".join(tail), file=sys.stderr)
        return 1
    print(f"{args.script}: ok ({sum(len(c) for c in scenario.checks)} expectations"
          f"{', the same with --draw-every-frame' if args.both_ways else ''})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
