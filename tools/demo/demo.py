#!/usr/bin/env python3
"""The headless demo: plays the whole game as a child would from a first launch and shows it.

It composes one automation script from the scenario scripts that already drive each station (the
demo's opening, the spa's three treatments and its dryer, the style script writer's whole style, the
portrait's pens and stickers, Sum On from its chooser), runs it headless with a picture of every
station and every few frames of the run, then makes a labelled contact sheet of the stations and a
film of the frames with ffmpeg. What it leaves in OUT:

    NN-station.png        a screenshot of every station, in the order played
    contact-sheet.png     all of them, labelled (contact-sheet-small.png: the same in 128 colours,
                          the copy README shows as docs/demo-contact-sheet.png)
    play-through.webm     the film (VP9), from a frame every FRAME_EVERY frames of game time
    demo.script           the script it played; data/ the game's data folder (a first launch)

    demo.py --curlwick CURLWICK --style-writer WRITER [--out out/demo] [-- curlwick flags...]
"""

import argparse
import json
import pathlib
import re
import shutil
import subprocess
import sys
import time

REPO = pathlib.Path(__file__).resolve().parents[2]
SCENARIOS = REPO / "tests" / "scenarios"
sys.path.insert(0, str(SCENARIOS))
from script_parts import commands_of  # noqa: E402

# One picture every 6 frames is 10 a second of game time; the film plays them at 30 a second, three
# times the game's speed, which keeps a play-through of a few minutes of game time short.
FRAME_EVERY = 6
FILM_RATE = 30
THUMB_WIDTH, THUMB_HEIGHT, LABEL_HEIGHT, SHEET_COLUMNS = 160, 240, 22, 6
LABEL_FONT = REPO / "assets" / "fonts" / "DejaVuSans.ttf"


def part(name):
    return (SCENARIOS / name).read_text()


def renamed(commands, stations):
    """The commands with the screenshots named in `stations` (their scenario's path -> station name)
    turned into station screenshots and every other screenshot left out; dumps other than the scene's
    go too, as the demo prints only where it is."""
    out = []
    for line in commands:
        word = line.split()[0]
        if word == "screenshot":
            path = line.split(maxsplit=1)[1]
            if path in stations:
                out += ["dump scene", f"screenshot {{STATION}}{stations[path]}"]
        elif word in ("dump", "pixel"):
            if line == "dump scene":
                out.append(line)
        else:
            out.append(line)
    return out


def compose(style_writer):
    """The demo's commands, with `screenshot {STATION}name` placeholders for its station pictures."""
    lines = renamed(commands_of(part("demo.script")), {
        "out/demo/01-splash.png": "splash", "out/demo/02-home-daily-reward.png": "home-daily-reward",
        "out/demo/03-reward-collected.png": "reward-collected",
        "out/demo/04-character-selection.png": "character-selection"})

    # The spa: shampoo, then conditioner and serum, then the dryer, each a whole cycle.
    lines += ["tapnode level_hair1.png", "wait 1.5"]
    lines += renamed(commands_of(part("spa_shampoo_cycle.script"), after_first="wait 2",
                                 stop_before="# A second round can start: the bottle goes into the hand again."),
                     {"spa/foam.png": "spa-shampoo", "spa/rinse.png": "spa-shower", "spa/towel.png": "spa-towel"})
    lines += ["tapnode Setting_close.png", "wait 1.8"]
    lines += renamed(commands_of(part("spa_conditioner_and_serum.script"), after_first="wait 2"),
                     {"spa/conditioner.png": "spa-conditioner", "spa/serum_clock.png": "spa-serum"})
    lines += ["tapnode Setting_close.png", "wait 1.8"]
    lines += renamed(commands_of(part("spa_dryer.script"), after_first="wait 2",
                                 stop_before="# Left of the centre: the left-hand images and air."),
                     {"spa/dryer_right.png": "spa-dryer"})
    lines += ["up 230 300", "wait 0.5"]

    # Styling: the style writer plays character 1's whole style from the step tables.
    lines += ["tapnode Setting_next.png", "frames 2"]
    style = subprocess.run([style_writer, "1", "--screenshots", "style"], check=True, capture_output=True,
                           text=True).stdout
    lines += renamed(commands_of(style), {"style/5_Hair_Comb7.png": "styling-guided-strokes",
                                          "style/16_Hair_Comb18.png": "styling-tools",
                                          "style/18_clips.png": "styling-clips"})

    # The portrait: every pen across the picture, then a sticker.
    lines += ["tapnode Setting_paint.png", "frames 2"]
    lines += commands_of(part("portrait_pens.script"), stop_before="tapnode Setting_next.png", looks=False)
    lines += commands_of(part("portrait_stamps.script"), start_at="tapnode Sticker.png",
                         stop_before="# A sticker at the very corner is cut off by the paint surface's edge.",
                         looks=False)
    lines += ["wait 0.5", "dump scene", "screenshot {STATION}portrait"]
    lines += ["tapnode Setting_next.png", "wait 1.5", "dump scene", "screenshot {STATION}game-complete"]

    # Round again to character selection, its mini-game chooser, and the bicycle ride to its end: the
    # ride's lane changes go by button, whatever the hurdles; the watches she collects may lengthen it
    # past the scenario's, so the game-over picture waits a little longer.
    lines += ["tapnode replay.png", "wait 2", "dump scene", "tapnode MiniGame_Button.png", "wait 1",
              "dump scene", "screenshot {STATION}chooser"]
    lines += renamed(commands_of(part("bicycle_from_home.script"), start_at="tapnode MiniGameLevel_cycle.png",
                                 stop_before="# The watches lengthened the ride past 60 s; every hurdle that passed scored."),
                     {"bicycle_from_home/play.png": "bicycle"})
    lines += ["wait 15", "dump scene", "screenshot {STATION}bicycle-over"]
    return [line for i, line in enumerate(lines) if line != "dump scene" or lines[i - 1] != "dump scene"]


def numbered(lines, out):
    """The script text with the station placeholders numbered in order, and the station names."""
    stations, text = [], []
    for line in lines:
        if line.startswith("screenshot {STATION}"):
            name = line[len("screenshot {STATION}"):]
            stations.append(name)
            line = f"screenshot {out / f'{len(stations):02d}-{name}.png'}"
        text.append(line)
    return "# The headless demo, composed by tools/demo/demo.py.\n" + "\n".join(text) + "\n", stations


def run_game(curlwick, script, out, frames, flags):
    """Plays the script headless, printing its lines; the screenshots it wrote, in order."""
    command = [curlwick, "--headless", "--data", str(out / "data"), "--frames-to", str(frames), str(FRAME_EVERY),
               "--script", str(script)] + flags
    result = subprocess.run(command, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    shots = []
    for line in result.stdout.splitlines():
        print(line, flush=True)
        if line.startswith('{"screenshot"'):
            shots.append(json.loads(line)["screenshot"])
    if result.returncode != 0:
        sys.exit(f"demo: the game stopped with status {result.returncode}")
    return shots


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", *args], check=True,
                   stdin=subprocess.DEVNULL)


def contact_sheet(shots, stations, sheet):
    """The station screenshots side by side, SHEET_COLUMNS a row, each with its number and name."""
    font = str(LABEL_FONT).replace("\\", "/").replace(":", "\\:")
    inputs, chains, layout = [], [], []
    for i, (shot, name) in enumerate(zip(shots, stations)):
        inputs += ["-i", shot]
        label = f"{i + 1} {name.replace('-', ' ')}"
        chains.append(f"[{i}:v]scale={THUMB_WIDTH}:{THUMB_HEIGHT},"
                      f"pad={THUMB_WIDTH + 4}:{THUMB_HEIGHT + LABEL_HEIGHT}:2:0:white,"
                      f"drawtext=fontfile='{font}':text='{label}':fontsize=13:fontcolor=0x333333:"
                      f"x=(w-text_w)/2:y={THUMB_HEIGHT + 5}[t{i}]")
        column, row = i % SHEET_COLUMNS, i // SHEET_COLUMNS
        layout.append(f"{column * (THUMB_WIDTH + 4)}_{row * (THUMB_HEIGHT + LABEL_HEIGHT)}")
    stack = "".join(f"[t{i}]" for i in range(len(shots)))
    graph = ";".join(chains) + f";{stack}xstack=inputs={len(shots)}:layout={'|'.join(layout)}:fill=white"
    ffmpeg(*inputs, "-filter_complex", graph, "-frames:v", "1", str(sheet))
    ffmpeg("-i", str(sheet), "-vf", "split[a][b];[a]palettegen=max_colors=128[p];[b][p]paletteuse=dither=none",
           str(sheet.with_name(sheet.stem + "-small.png")))


def film(frames, movie):
    """The frames as a VP9 film at FILM_RATE pictures a second, half the frames' size."""
    ffmpeg("-framerate", str(FILM_RATE), "-i", str(frames / "frame-%06d.png"), "-vf", "scale=iw/2:ih/2",
           "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1", "-b:v", "0",
           "-crf", "36", "-pix_fmt", "yuv420p", str(movie))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--curlwick", required=True)
    parser.add_argument("--style-writer", required=True)
    parser.add_argument("--out", default="out/demo")
    parser.add_argument("flags", nargs="*", help="more curlwick flags (after --)")
    args = parser.parse_args()
    if not shutil.which("ffmpeg"):
        sys.exit("demo: ffmpeg is missing (scripts/setup installs it)")

    started = time.monotonic()
    out = pathlib.Path(args.out)
    shutil.rmtree(out, ignore_errors=True)  # every run is the game's first launch
    frames = out / "frames"
    frames.mkdir(parents=True)
    text, stations = numbered(compose(args.style_writer), out)
    script = out / "demo.script"
    script.write_text(text)

    shots = run_game(args.curlwick, script, out, frames, args.flags)
    if len(shots) != len(stations):
        sys.exit(f"demo: {len(shots)} screenshots for {len(stations)} stations")
    contact_sheet(shots, stations, out / "contact-sheet.png")
    film(frames, out / "play-through.webm")
    frame_count = len(list(frames.glob("frame-*.png")))
    shutil.rmtree(frames)

    movie = out / "play-through.webm"
    print(f"demo: {len(shots)} screenshots in {out}/, the contact sheet {out / 'contact-sheet.png'}, "
          f"the film {movie} ({frame_count} frames, {frame_count / FILM_RATE:.0f} s, "
          f"{movie.stat().st_size / 1e6:.1f} MB); {time.monotonic() - started:.0f} s", file=sys.stderr)


if __name__ == "__main__":
    main()
