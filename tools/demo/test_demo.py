#!/usr/bin/env python3
"""scripts/demo as a newcomer runs it, in a folder where an earlier demo left its pictures and a
played-on data folder: the run must start again from a first launch, print the scene of every station,
and leave a screenshot of each station (named in order, each a picture of the scene its name says and
unlike the one before), a contact sheet with a cell for each, and a film of the play-through.

    test_demo.py SCRIPTS_DEMO CURLWICK
"""

import hashlib
import json
import pathlib
import re
import struct
import subprocess
import sys
import tempfile

# The screen class each station's name stands for, by the first word of its name.
SCENE_OF_STATION = {
    "splash": "SplashActivity", "home": "HelloWorld", "reward": "HelloWorld", "character": "LevelScreen",
    "spa": "Spaview", "styling": "HairDesign1", "portrait": "Design_Portrait",
    "game": "GameCompliteScreen", "chooser": "LevelScreen", "bicycle": "Bicycle_Playarea",
}
STATION_NAME = re.compile(r"(\d\d)-([a-z-]+)\.png")


def png_size(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is not a PNG")
    return struct.unpack(">II", data[16:24])


def fail(message):
    print(f"test_demo: {message}")
    sys.exit(1)


def main():
    demo, curlwick = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder) / "out" / "demo"
        # What an earlier run leaves: a picture the new run does not make, and a data folder played on
        # (the day's reward taken), where the demo's first-launch taps would not fit.
        (out / "data").mkdir(parents=True)
        (out / "99-old.png").write_bytes(b"old")
        (out / "data" / "UserDefault.xml").write_text(
            "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
            '<int name="RewardDate" value="10" /><int name="RewardMonth" value="2" />'
            '<int name="RewardYear" value="2024" /><int name="LastDate" value="14" />'
            '<int name="NoofDay" value="1" /><int name="TotalCoinsInGame" value="990" />'
            '<boolean name="isGameLaunchFirstTime" value="true" />'
            '<boolean name="isRewardsOpenToday10" value="true" />\n</map>\n')
        done = subprocess.run([demo, curlwick], cwd=folder, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL)
        if done.returncode != 0:
            fail(f"scripts/demo exited {done.returncode}:\n{done.stdout[-3000:]}\n{done.stderr[-3000:]}")

        # Every screenshot follows the dump of its scene.
        lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
        shots, scene = [], None
        for line in lines:
            if "error" in line:
                fail(f"the script stopped: {line}")
            if "scene" in line:
                scene = line["scene"]
            elif "screenshot" in line:
                shots.append((pathlib.Path(folder) / line["screenshot"] if not pathlib.Path(
                    line["screenshot"]).is_absolute() else pathlib.Path(line["screenshot"]), scene))

        if (out / "99-old.png").exists():
            fail("the earlier run's picture is still there")
        pictures = sorted(p.name for p in out.glob("[0-9][0-9]-*.png"))
        if len(pictures) < 10 or pictures != [p.name for p, _ in shots]:
            fail(f"the station pictures {pictures} are not the screenshots taken {[p.name for p, _ in shots]}")
        previous_digest = None
        for number, (path, scene) in enumerate(shots, start=1):
            match = STATION_NAME.fullmatch(path.name)
            if not match or int(match.group(1)) != number:
                fail(f"{path.name} is not station {number:02d}")
            expected = SCENE_OF_STATION[match.group(2).split("-")[0]]
            if scene != expected:
                fail(f"{path.name} shows {scene}, not {expected}")
            if png_size(path) != (640, 960):
                fail(f"{path.name} is {png_size(path)}, not 640 x 960")
            digest = hashlib.sha256(path.read_bytes()).digest()
            if digest == previous_digest:
                fail(f"{path.name} is the same picture as the station before it")
            previous_digest = digest

        # The contact sheet: one labelled cell (164 x 262) per station, six to a row.
        rows = (len(shots) + 5) // 6
        if png_size(out / "contact-sheet.png") != (6 * 164, rows * 262):
            fail(f"the contact sheet is {png_size(out / 'contact-sheet.png')} for {len(shots)} stations")
        png_size(out / "contact-sheet-small.png")

        # The film: VP9, half the frame's size, a few minutes of game time at three times its speed.
        probe = json.loads(subprocess.run(
            ["ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height:format=duration", "-of",
             "json", str(out / "play-through.webm")], capture_output=True, text=True, check=True).stdout)
        stream, duration = probe["streams"][0], float(probe["format"]["duration"])
        if (stream["codec_name"], stream["width"], stream["height"]) != ("vp9", 320, 480) or duration < 30:
            fail(f"the film is {stream}, {duration} s")
        if (out / "frames").exists():
            fail("the film's frames were left behind")
        for where in ("out/demo/contact-sheet.png", "out/demo/play-through.webm"):
            if where not in done.stderr:
                fail(f"the demo does not say where {where} is:\n{done.stderr[-2000:]}")
    print(f"test_demo: {len(shots)} stations, a film of {duration:.0f} s")


if __name__ == "__main__":
    main()
