#!/usr/bin/env python3
"""The whole main flow as a player goes through it, twice: splash, home, character selection, a
whole shampoo cycle in the spa, the character's whole hair style (the style script writer plays it
from the step tables), colouring the portrait, the game complete screen, replay, and a second
round whose new picture is the one the game complete screen shows.

The spa and hair parts reuse the commands of their own scenarios (the spa's shampoo scenario, the
style writer's output) with their expectations dropped, since those pin states that only hold when
they start the run; this script checks where each part hands over to the next and what the pictures
hold.

    play_through.py STYLE_WRITER RUN_SCENARIO CURLWICK ASSETS
"""

import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "scenarios"))
from script_parts import commands_of  # noqa: E402
SPA_SHAMPOO = HERE.parent / "scenarios" / "spa_shampoo_cycle.script"


def round_trip(style, first, stroke_y, pencil_colour, expected_rgb):
    """One visit from character selection to the game complete screen; `first` opens it from the
    splash and closes the day's reward popup on the way."""
    out = []
    if first:
        out += ["frames 2", '# expect {"scene": "SplashActivity"}', "dump scene",
                "tapnode play_portrait.png", "wait 3",
                '# expect {"scene": "HelloWorld"}', "dump scene",
                "# The day's reward popup: closed by the back key, unpaid.",
                '# expect-contains {"game": {"isOpenReward": 1}}', "dump game",
                "back", "frames 2",
                "tapnode mainscreen_play.png", "wait 2"]
    out += ['# expect {"scene": "LevelScreen"}', "dump scene",
            "tapnode level_hair1.png", "wait 1.5",
            '# expect {"scene": "Spaview"}', "dump scene",
            '# expect-contains {"game": {"Level_Selected": 1, "Which_Phase": 3}}', "dump game"]
    out += commands_of(SPA_SHAMPOO.read_text(), after_first="wait 2")
    out += ['# expect-contains {"game": {"towelState": 0, "shampooApplied": false}}', "dump game",
            "tapnode Setting_next.png", "frames 2",
            '# expect {"scene": "HairDesign1"}', "dump scene"]
    out += commands_of(style)
    out += ['# expect-contains {"game": {"clipCount": 2}}', "dump game",
            "tapnode Setting_paint.png", "frames 2",
            '# expect {"scene": "Design_Portrait"}', "dump scene",
            "tapnode Paint.png", "wait 1.1",
            f"tapnode Pencil_Color_{pencil_colour}.png", "wait 1.1",
            f"drag 60 {stroke_y} 260 {stroke_y} 20",
            "tapnode Setting_next.png", "frames 2",
            '# expect {"scene": "GameCompliteScreen"}', "dump scene",
            f"# expect-near 12 {{\"pixel\": [{expected_rgb}, 255]}}",
            f"pixel 160 {stroke_y} Image_Save.png",
            f"screenshot play_through/complete_{'first' if first else 'second'}.png",
            "tapnode replay.png", "wait 2"]
    return out


def main():
    writer, run_scenario, curlwick, assets = sys.argv[1:5]
    style = subprocess.run([writer, "1"], check=True, capture_output=True, text=True).stdout
    lines = ["# The whole main flow twice (composed by tests/playthrough/play_through.py).",
             "# flags --date 2024-03-10 --lang en --seed 7"]
    lines += round_trip(style, True, 300, 4, "206, 0, 0")
    # The second round strokes the same place in violet: the snapshot the game complete screen reads
    # is the new picture, not the first one.
    lines += round_trip(style, False, 300, 10, "148, 0, 255")
    with tempfile.TemporaryDirectory() as folder:
        script = pathlib.Path(folder) / "play_through.script"
        script.write_text("\n".join(lines) + "\n")
        result = subprocess.run([sys.executable, "-B", run_scenario, "--curlwick", curlwick, "--assets", assets,
                                 str(script)])
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
