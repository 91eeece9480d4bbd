#!/usr/bin/env python3
"""Writes the MusicXML scores of the game's levels into data/levels/, and their CREDITS.md.

The music of each level page lives in levels/page_N.py in a compact text notation (see
README.md beside this file): part P1 is the melody the player plays, the other parts are our own
accompaniment. Running the script again rewrites every file byte for byte the same.

    python3 tools/scores/make_scores.py            # write data/levels/nivel_N.musicxml, CREDITS.md
    python3 tools/scores/make_scores.py --check    # only check the music and print the table
    python3 tools/scores/make_scores.py --out DIR  # write somewhere else
    python3 tools/scores/make_scores.py --midi DIR [--with-melody]  # also MIDI previews
    python3 tools/scores/make_scores.py --levels 9-16  # only these levels

The perfect score of each level comes from the game's own rules (its pauta_rules command, built
with the game); the level table and the page thresholds from rules.json, which pauta_rules
writes.

Standard library only.
"""

import argparse
import glob
import json
import os
import runpy
import subprocess
import sys
import tempfile

import scores_lib as lib
from scores_lib import DIVISIONS, MusicError, fmt_number

def rules_command(repo):
    """The game's pauta_rules, which works out perfect scores by the game's own rules: $PAUTA_RULES,
    else the newest one built under build/."""
    if os.environ.get("PAUTA_RULES"):
        return os.environ["PAUTA_RULES"]
    found = glob.glob(os.path.join(repo, "build", "*", "tools", "rules", "pauta_rules"))
    return max(found, key=os.path.getmtime) if found else None


def perfect_scores(command, paths):
    """Level number -> points of a perfect run, for the score files at `paths`."""
    if not command or not paths:
        return {}
    out = subprocess.run([command, "--perfect"] + paths, capture_output=True, text=True)
    if out.returncode != 0:
        print(out.stderr, file=sys.stderr, end="")
    return {row["level"]: row["perfect"]
            for row in (json.loads(line) for line in out.stdout.splitlines() if line)}


def page_lines(levels, points):
    """Per complete level page: its perfect sum against the threshold that unlocks the next."""
    lines = []
    for page, need in enumerate(lib.RULES["pages"], start=1):
        numbers = range(8 * page - 7, 8 * page + 1)
        if not all(n in points for n in numbers):
            continue
        total = sum(points[n] for n in numbers)
        lines.append("page %d: perfect %d, threshold %d stars and %d points (%.0f %% of perfect)"
                     % (page, total, need["stars"], need["score"], 100.0 * need["score"] / total))
    return lines


# ---------------------------------------------------------------------------------------------
# A General MIDI preview, to listen to an arrangement (not used by the game)
# ---------------------------------------------------------------------------------------------

MIDI_TICKS = 480  # per quarter note


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def midi_track(events):
    """Bytes of an MTrk chunk from (tick, order, message bytes) triples."""
    data = b""
    now = 0
    for tick, _, msg in sorted(events, key=lambda e: (e[0], e[1])):
        data += varlen(tick - now) + msg
        now = tick
    data += varlen(0) + b"\xff\x2f\x00"
    return b"MTrk" + len(data).to_bytes(4, "big") + data


def midi_file(level_def, parsed, with_melody):
    per_division = MIDI_TICKS // DIVISIONS  # 20 ticks
    tempo = round(60_000_000 / level_def["bpm"])
    tracks = [midi_track([(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big"))])]
    for i, (part, bars) in enumerate(zip(level_def["parts"], parsed)):
        if i == 0 and not with_melody:
            continue
        ch = part["channel"] - 1
        velocity = max(1, min(127, round(part.get("dynamics", 80) * 90 / 100)))
        ev = [(0, 0, bytes([0xC0 | ch, part["program"] - 1]))]
        start = 0
        sounding = {}  # midi pitch -> tick it started, for ties
        for bar in bars:
            for e in bar:
                t0 = (start + e.onset) * per_division
                t1 = t0 + e.duration * per_division
                for p in e.pitches:
                    if not e.tie_stop:
                        ev.append((t0, 2, bytes([0x90 | ch, p.midi, velocity])))
                    if not e.tie_start:
                        ev.append((t1, 1, bytes([0x80 | ch, p.midi, 0])))
            start += sum(e.duration for e in bar)
        tracks.append(midi_track(ev))
    header = b"MThd" + (6).to_bytes(4, "big") + (1).to_bytes(2, "big") + \
        len(tracks).to_bytes(2, "big") + MIDI_TICKS.to_bytes(2, "big")
    return header + b"".join(tracks)


# ---------------------------------------------------------------------------------------------

def load_pages(here):
    for path in sorted(glob.glob(os.path.join(here, "levels", "page_*.py"))):
        runpy.run_path(path, run_name=os.path.basename(path)[:-3])
    return sorted(lib.LEVELS, key=lambda lv: lv["number"])


def credits_md(levels):
    out = ["# Créditos das partituras", "",
           "Melodias em domínio público; todos os acompanhamentos são arranjos originais do "
           "Pauta. Este arquivo é escrito por `tools/scores/make_scores.py`.", "",
           "| Nível | Título | Melodia | Compositor | Fonte | Conferida com | Por que é domínio público |",
           "|---|---|---|---|---|---|---|"]
    for lv in levels:
        cells = [str(lv["number"]), lv["title"], lv["source"], lv["composer"],
                 lv.get("source_kind", "transcrição própria"), lv["checked"], lv["rights"]]
        out.append("| " + " | ".join(c.replace("|", "/") for c in cells) + " |")
    return "\n".join(out) + "\n"


def level_range(text):
    lo, _, hi = text.partition("-")
    return int(lo), int(hi or lo)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(repo, "data", "levels"),
                    help="folder for the .musicxml files and CREDITS.md (default: data/levels)")
    ap.add_argument("--check", action="store_true", help="check only; write nothing")
    ap.add_argument("--levels", type=level_range, metavar="A-B",
                    help="only the levels A to B (CREDITS.md is then not written)")
    ap.add_argument("--midi", metavar="DIR",
                    help="also write a General MIDI preview of each accompaniment to DIR")
    ap.add_argument("--with-melody", action="store_true",
                    help="put the melody in the MIDI previews too (channel 1, piano)")
    args = ap.parse_args()

    try:
        levels = load_pages(here)
    except MusicError as e:
        print("error:", e, file=sys.stderr)
        return 1
    numbers = [lv["number"] for lv in levels]
    if len(set(numbers)) != len(numbers):
        print("error: a level is defined twice: %s" % numbers, file=sys.stderr)
        return 1
    if args.levels:
        levels = [lv for lv in levels if args.levels[0] <= lv["number"] <= args.levels[1]]

    failed = False
    written = {}
    rows = []
    scratch = tempfile.mkdtemp(prefix="pauta-scores-")
    for lv in levels:
        try:
            parsed = lib.build(lv)
        except MusicError as e:
            print("error:", e, file=sys.stderr)
            failed = True
            continue
        problems = lib.check_level(lv, parsed)
        for p in problems:
            print("level %d: %s" % (lv["number"], p), file=sys.stderr)
        failed |= bool(problems)
        bars = len(parsed[0])
        seconds = bars * lv["time"][0] * 4 / lv["time"][1] * 60 / lv["bpm"]
        rows.append((lv["number"], "%2d  %-28s %5s bpm  %5s  %2d bars  %3.0f s  %-7s"
                     % (lv["number"], lv["title"][:28], fmt_number(lv["bpm"]),
                        "%d/%d" % lv["time"], bars, seconds, lib.melody_range(parsed[0]))))
        if problems:
            continue
        folder = scratch if args.check else args.out
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "nivel_%d.musicxml" % lv["number"])
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(lib.score_xml(lv, parsed))
        written[lv["number"]] = path
        if args.midi:
            os.makedirs(args.midi, exist_ok=True)
            with open(os.path.join(args.midi, "nivel_%d.mid" % lv["number"]), "wb") as f:
                f.write(midi_file(lv, parsed, args.with_melody))
    if not args.check and not args.levels and not failed:
        with open(os.path.join(args.out, "CREDITS.md"), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(credits_md(levels))
    command = rules_command(repo)
    points = perfect_scores(command, [written[n] for n in sorted(written)])
    print("lvl title                           tempo   time   bars  length  range    perfect")
    for number, row in rows:
        print(row + ("  %6d" % points[number] if number in points else "       -"))
    if points:
        print("\n".join(page_lines(levels, points)))
    else:
        print("(perfect scores: build the game first; they come from its pauta_rules)")
    for path in glob.glob(os.path.join(scratch, "*")):
        os.remove(path)
    os.rmdir(scratch)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
