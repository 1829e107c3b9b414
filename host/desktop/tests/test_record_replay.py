"""A window session recorded with --record replays headless to the same state. The window runs under a
virtual X server (Xvfb) and gets its input from outside, as a person's, through xdotool: taps, a drag,
a right-button pinch, the back key and a trip to the background. The replay of the recording must
reach the scene, game state and store the window had when it closed (the recording's closing
expectations, checked by the scenario runner) and save the same store file; the recording cut off in
the middle of a line replays up to the line before.

    test_record_replay.py CURLWICK ASSET_DIR RUN_SCENARIO
"""

import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CURLWICK, ASSETS, RUN_SCENARIO = sys.argv[1:4]


def start_xvfb():
    """A virtual X server on a free display; its process and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x1000x24", "-nolisten",
                               "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        sys.exit("test_record_replay: Xvfb did not start (scripts/setup installs it)")
    return server, f":{number}"


INPUTS = ("down", "move", "up", "down2", "move2", "up2", "back", "foreground")


def frames_recorded(recording):
    """The frames the window has run so far, as its recording tells (idle stretches are written at
    least once a second of game time; each input but a trip to the background takes one frame)."""
    total = 0
    for line in recording.read_text().splitlines():
        words = line.split()
        if words and words[0] == "frames":
            total += int(words[1])
        elif words and words[0] in INPUTS:
            total += 1
    return total


class Window:
    """The game's window on the virtual display, driven with xdotool in window pixels. Pauses are
    counted in the game's own frames, read from the recording, so a slow machine only takes longer."""

    def __init__(self, display, recording):
        self.recording = recording
        self.env = dict(os.environ, DISPLAY=display)
        self.id = self.xdotool("search", "--sync", "--onlyvisible", "--name", "Curlwick").split()[0]
        self.xdotool("windowfocus", "--sync", self.id)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True, text=True,
                              timeout=30).stdout

    def wait_game(self, seconds):
        """Until the game has run `seconds` more of its time."""
        target = frames_recorded(self.recording) + round(seconds * 60)
        deadline = time.monotonic() + 120
        while frames_recorded(self.recording) < target:
            if time.monotonic() > deadline:
                sys.exit("test_record_replay: the window stopped running frames")
            time.sleep(0.1)

    def tap(self, x, y, pause=0.3):
        self.xdotool("mousemove", "--window", self.id, str(x), str(y), "click", "1")
        self.wait_game(pause)

    def drag(self, button, start, end, steps=8):
        self.xdotool("mousemove", "--window", self.id, str(start[0]), str(start[1]), "mousedown", str(button))
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool("mousemove", "--window", self.id, str(x), str(y))
            time.sleep(0.02)
        self.xdotool("mouseup", str(button))
        self.wait_game(0.3)

    def key(self, name):
        self.xdotool("key", name)
        self.wait_game(0.5)

    def away_and_back(self):
        """Focus goes to the root window (the app goes to the background) and comes back."""
        root = self.xdotool("search", "--maxdepth", "0", "--name", "").split()[0]
        self.xdotool("windowfocus", root)
        time.sleep(1)
        self.xdotool("windowfocus", "--sync", self.id)
        self.wait_game(0.5)


def play(window):
    """Splash, home with the day's reward (closed by the back key), a drag and a pinch on the home
    screen, a trip to the background, then character selection and the spa."""
    window.wait_game(1.5)
    window.tap(332, 813, pause=3)        # the splash's play button
    window.key("Escape")                  # the day's reward popup closes
    window.drag(1, (300, 700), (420, 560))
    window.drag(3, (260, 420), (200, 360))
    window.away_and_back()
    window.tap(361, 647, pause=2.5)      # home's play button: character selection
    window.tap(135, 365, pause=2.5)      # the first girl: the spa
    window.tap(100, 762, pause=1)        # the shampoo button


def window_env(display):
    """The window's environment: the virtual display, no sound device, and in a sanitizer build no leak
    check at exit for this process only: SDL's X11 and D-Bus libraries keep allocations to the end (the
    headless replays keep the check)."""
    sanitizer = os.environ.get("ASAN_OPTIONS")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    if sanitizer is not None:
        env["ASAN_OPTIONS"] = f"{sanitizer}:detect_leaks=0" if sanitizer else "detect_leaks=0"
    return env


def main():
    folder = pathlib.Path(tempfile.mkdtemp(prefix="curlwick-record-"))
    server, display = start_xvfb()
    try:
        recording = folder / "session" / "recording.script"
        window_data = folder / "window-data"
        game = subprocess.Popen([CURLWICK, "--record", str(recording), "--data", str(window_data), "--assets", ASSETS,
                                 "--renderer", "cpu", "--seed", "11", "--date", "2024-03-10"],
                                env=window_env(display),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            play(Window(display, recording))
        finally:
            game.send_signal(signal.SIGTERM)  # SDL turns it into the window's close
            out, err = game.communicate(timeout=30)
        if game.returncode != 0:
            sys.exit(f"test_record_replay: the window exited {game.returncode}:\n{err[-3000:]}")
        text = recording.read_text()
        for needed in ("\nlaunch\n", "\ndown ", "\nmove ", "\nup ", "\ndown2 ", "\nup2 ", "\nback\n",
                       "\nbackground\n", "\nforeground\n", "\n# expect {\"scene\": "):
            if needed not in text:
                sys.exit(f"test_record_replay: the recording has no {needed.strip()!r}:\n{text[:3000]}")

        # The replay reaches the window's closing state (the runner checks the recording's expectations
        # on a fresh data folder) and saves the same store file.
        checked = subprocess.run([sys.executable, "-B", RUN_SCENARIO, "--curlwick", CURLWICK, "--assets", ASSETS,
                                  str(recording)], capture_output=True, text=True)
        if checked.returncode != 0:
            sys.exit(f"test_record_replay: the replay differs:\n{checked.stdout[-4000:]}\n{checked.stderr[-2000:]}")
        replay_data = folder / "replay-data"
        replay = subprocess.run([CURLWICK, "--headless", "--data", str(replay_data), "--assets", ASSETS, "--script",
                                 str(recording)], capture_output=True, text=True)
        if replay.returncode != 0:
            sys.exit(f"test_record_replay: the replay failed:\n{replay.stdout[-2000:]}")
        window_store = (window_data / "UserDefault.xml").read_text()
        if (replay_data / "UserDefault.xml").read_text() != window_store:
            sys.exit("test_record_replay: the replay saved another store than the window")

        # Cut in the middle of a line (as a kill while writing leaves it): the replay runs the lines
        # before it and says so.
        lines = text.splitlines(keepends=True)
        cut_at = next(i for i, line in enumerate(lines) if line.startswith("move "))
        cut = folder / "cut.script"
        cut.write_text("".join(lines[:cut_at]) + lines[cut_at][:len(lines[cut_at]) // 2])
        shutil.rmtree(replay_data)
        replay = subprocess.run([CURLWICK, "--headless", "--data", str(replay_data), "--assets", ASSETS, "--script",
                                 str(cut)], capture_output=True, text=True)
        if replay.returncode != 0 or f"last line ({cut_at + 1}) is cut off" not in replay.stderr:
            sys.exit(f"test_record_replay: the cut recording did not replay to its last whole line:\n"
                     f"{replay.stdout[-2000:]}\n{replay.stderr[-2000:]}")
        print(f"test_record_replay: {len(lines)} lines recorded and replayed to the same state")
    finally:
        server.terminate()
        server.wait(timeout=10)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
