"""What curlwick and scripts/run do with odd command lines and folders: an unusable flag gets one clear
message and exit status 2, a folder without the game's assets is refused naming what it lacks, a data
folder that cannot be written still lets the game run and says once that progress will not be saved,
an unknown language is logged and shown in English, and scripts/run --help only prints the help.

    test_command_line.py CURLWICK ASSET_DIR REPO_DIR
"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

CURLWICK, ASSETS, REPO = sys.argv[1:4]
SAVE_WARNING = "progress will not be saved"


def run(args, script="frames 2\ndump scene\ndump game\n", cwd=None, env=None):
    return subprocess.run([CURLWICK, "--headless", "--script", "-", *args], input=script, text=True,
                          capture_output=True, timeout=120, cwd=cwd, env=env)


def dumps(stdout):
    return [json.loads(line) for line in stdout.splitlines() if line.startswith("{")]


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.data = os.path.join(self.scratch.name, "data")

    def tearDown(self):
        self.scratch.cleanup()

    def test_an_unusable_value_gets_one_message(self):
        for flags in (["--date", "2024-02-30"], ["--date", "tomorrow"], ["--lang", "english"]):
            with self.subTest(flags=flags):
                done = run(["--data", self.data, "--assets", ASSETS, *flags])
                self.assertEqual(done.returncode, 2)
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(flags[1], lines[0])

    def test_a_folder_without_the_games_assets_is_refused_naming_what_it_lacks(self):
        empty = os.path.join(self.scratch.name, "empty")
        os.mkdir(empty)
        for folder in (empty, os.path.join(REPO, "tools")):
            with self.subTest(folder=folder):
                done = run(["--data", self.data, "--assets", folder])
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(f"'{folder}'", done.stderr)
                self.assertIn("MultiLanguage.plist", done.stderr)
                self.assertIn("splash_plumvex_portarit.png", done.stderr)
                self.assertEqual(done.stdout, "", "the game started anyway")

    def test_a_data_folder_that_cannot_be_written_runs_the_game_and_says_so_once(self):
        # /proc exists but takes no files even for root; below /dev/null no folder can be made.
        for folder in ("/proc", "/dev/null/curlwick"):
            with self.subTest(folder=folder):
                done = run(["--data", folder, "--assets", ASSETS, "--date", "2024-03-10"],
                           script="frames 2\ntapnode play_portrait.png\nwait 2\ndump scene\ndump store\n")
                self.assertEqual(done.returncode, 0, done.stderr)
                warnings = [line for line in done.stderr.splitlines() if SAVE_WARNING in line]
                self.assertEqual(len(warnings), 1, done.stderr)
                self.assertIn(folder, warnings[0])
                self.assertNotIn("flush of", done.stderr)
                scene, store = dumps(done.stdout)
                self.assertEqual(scene["scene"], "HelloWorld")
                self.assertEqual(store["store"]["NoofDay"]["value"], 1, "the game kept its progress in memory")

    def test_frames_go_to_a_folder_at_a_steady_rate_and_an_unwritable_one_is_refused(self):
        frames = os.path.join(self.scratch.name, "frames", "of the run")
        done = run(["--data", self.data, "--assets", ASSETS, "--frames-to", frames, "4"], script="frames 2\nwait 0.5\n")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(sorted(os.listdir(frames)), [f"frame-{n:06d}.png" for n in range(1, 9)])
        for folder in ("/proc", "/dev/null/frames"):
            with self.subTest(folder=folder):
                done = run(["--data", self.data, "--assets", ASSETS, "--frames-to", folder, "4"])
                self.assertEqual(done.returncode, 2)
                self.assertIn(f"cannot write frames into '{folder}'", done.stderr)
                self.assertEqual(done.stdout, "", "the game started anyway")

    def test_a_recording_that_cannot_be_written_is_refused_before_the_window_opens(self):
        # Without a display a window would fail with status 1: status 2 says the check came first.
        env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        for path in ("/proc/session.script", "/dev/null/records/session.script", self.scratch.name):
            with self.subTest(path=path):
                done = subprocess.run([CURLWICK, "--record", path, "--data", self.data, "--assets", ASSETS],
                                      capture_output=True, text=True, timeout=60, env=env)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(f"cannot write the recording '{path}'", done.stderr)

    def test_a_writable_data_folder_saves_without_a_warning(self):
        done = run(["--data", self.data, "--assets", ASSETS])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertNotIn(SAVE_WARNING, done.stderr)
        self.assertTrue(os.path.isfile(os.path.join(self.data, "UserDefault.xml")))
        self.assertEqual(os.listdir(self.data), ["UserDefault.xml"], "the write check left a file behind")

    def test_an_unknown_language_is_logged_and_shown_in_english(self):
        done = run(["--data", self.data, "--assets", ASSETS, "--lang", "xx"])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn('the device language "xx" is not one the game knows; using English', done.stderr)
        self.assertEqual(dumps(done.stdout)[1]["game"]["LanguageID"], 10)

    def test_a_script_that_fails_or_a_stop_signal_still_saves_the_store(self):
        saved = "store set ReliabilityMark int 7\nframes 1\n"
        cases = [  # (what, script, exit status, part of the last stdout or stderr line)
            ("an unknown command", saved + "fly away\n", 3, "unknown command 'fly'"),
            ("pixel on a name too long", saved + "pixel 0 0 " + "n" * 300 + "\n", 3, "File name too long"),
            ("pixel on a symlink loop", saved + "pixel 0 0 loop.png\n", 3, "Too many levels of symbolic links"),
            ("SIGTERM while waiting", saved + "wait 600\n", -signal.SIGTERM, None),
        ]
        for what, script, status, message in cases:
            with self.subTest(what):
                data = tempfile.mkdtemp(dir=self.scratch.name)
                os.symlink(os.path.join(data, "loop.png"), os.path.join(data, "loop.png"))
                process = subprocess.Popen([CURLWICK, "--headless", "--script", "-", "--data", data, "--assets",
                                            ASSETS], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, text=True)
                if status == -signal.SIGTERM:
                    process.stdin.write(script)
                    process.stdin.flush()
                    time.sleep(3)
                    process.send_signal(signal.SIGTERM)
                out, err = process.communicate(None if status == -signal.SIGTERM else script, timeout=120)
                self.assertEqual(process.returncode, status, err)
                if message:
                    self.assertIn(message, out.splitlines()[-1])
                with open(os.path.join(data, "UserDefault.xml")) as store:
                    self.assertIn('<int name="ReliabilityMark" value="7" />', store.read())

    def test_a_script_that_cannot_be_read_is_not_a_success(self):
        for path, status, message in (("/proc/self/mem", 2, "the script cannot be read (Input/output error)"),
                                      ("/dev/zero", 3, "the line is longer than 1048576 bytes")):
            with self.subTest(path):
                done = subprocess.run([CURLWICK, "--headless", "--script", path, "--data", self.data, "--assets",
                                       ASSETS], text=True, capture_output=True, timeout=120)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertIn(message, done.stdout)
                if status == 2:
                    self.assertIn(f"curlwick: reading the script '{path}' failed part-way", done.stderr)

    def test_scripts_run_help_prints_the_help_and_starts_nothing(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        done = subprocess.run([os.path.join(REPO, "scripts", "run"), "--help"], text=True, capture_output=True,
                              timeout=1800, cwd=self.scratch.name, env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("scripts/run", done.stdout)
        self.assertIn("--headless", done.stdout)
        self.assertNotIn("running the headless demo", done.stdout)
        self.assertNotIn('{"screenshot"', done.stdout, "the demo ran")

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
