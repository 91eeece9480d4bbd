#!/usr/bin/env python3
"""Writes the staffs of the game's 24 lessons into data/lessons/ (licao_N.musicxml).

Lessons 1 to 19 have two parts, one staff for each pass of the arrow: P1 with the key marked
on the keyboard, P2 without help. Lessons 20 to 24 have one part that scrolls past the arrow,
with the words inicio_timer (before its first note), fim_timer2 (after its last note) and fim
(the end of the staff). The notation is the levels' (see README.md); running the script again
rewrites every file byte for byte the same.

    python3 tools/scores/make_lessons.py            # write data/lessons/
    python3 tools/scores/make_lessons.py --check    # only check them and print the table
    python3 tools/scores/make_lessons.py --out DIR  # write somewhere else

Standard library only.
"""

import argparse
import math
import os
import sys

import scores_lib as lib
from scores_lib import DIVISIONS, MusicError

# The game's lesson layout (src/content/lesson_table.cpp): a pass's notes stand one step apart
# from the start x, and the rightmost may stand at x 1260 of the 1280-unit screen.
RIGHTMOST_NOTE = 1260
# Scoring of the scrolling lessons: one point per fixed step (60 a second) while the held key's
# note overlaps the 6-unit head; a note spans its length at 180 units a quarter less 16.
UNITS_PER_QUARTER, NOTE_GAP, HEAD_WIDTH, STEPS_PER_SECOND = 180, 16, 6, 60
A4, F4 = 69, 65

# Reading lessons: (start x, step) and the two passes, each (music, key signature in fifths).
READING = {
    1: ("dó, ré, mi e fá", 200, 150,
        ("C4q D4q E4q F4q | F4q E4q D4q C4q", 0), ("C4q E4q D4q F4q | E4q C4q F4q D4q", 0)),
    2: ("sol", 200, 150,
        ("C4q D4q E4q F4q | G4q F4q E4q G4q", 0), ("G4q E4q C4q G4q | D4q F4q G4q C4q", 0)),
    3: ("lá e si", 200, 150,
        ("E4q F4q G4q A4q | B4q A4q G4q B4q", 0), ("A4q C4q B4q E4q | G4q B4q A4q D4q", 0)),
    4: ("o dó agudo", 200, 150,
        ("C4q C5q G4q C5q | A4q B4q C5q C4q", 0), ("C5q E4q C4q C5q | B4q C5q F4q C5q", 0)),
    5: ("ré e mi agudos", 200, 150,
        ("G4q B4q C5q D5q | E5q D5q C5q E5q", 0), ("D5q A4q E5q G4q | C5q E5q B4q D5q", 0)),
    6: ("fá e sol agudos", 200, 150,
        ("C5q D5q E5q F5q | G5q F5q E5q G5q", 0), ("F5q C5q G5q D5q | E5q G5q F5q C5q", 0)),
    7: ("si, lá e sol graves", 200, 150,
        ("C4q B3q A3q G3q | A3q B3q C4q G3q", 0), ("B3q D4q G3q E4q | A3q C4q G3q B3q", 0)),
    8: ("revisão: linhas e espaços", 200, 150,
        ("E4q G4q B4q D5q | F5q D5q B4q G4q", 0), ("F4q A4q C5q E5q | G3q C4q A3q G5q", 0)),
    9: ("fá sustenido", 250, 150,
        ("G4q A4q B4q C5q | D5q E5q F#5q rq", 1), ("F#4q G4q F#5q D5q | B4q F#4q G4q rq", 1)),
    10: ("dó sustenido e sol sustenido", 300, 140,
         ("D4q C#4q D4q F#4q | A4q C#5q D5q rq", 2), ("A3q G#3q A3q C#4q | E4q G#4q A4q rq", 3)),
    11: ("ré sustenido e lá sustenido", 300, 140,
         ("E4q D#4q E4q A#4q | B4q A#4q D#5q rq", 0), ("B3q A#3q B3q D#4q | A#4q D#5q E5q rq", 0)),
    12: ("o bequadro", 200, 150,
         ("F4q F#4q F4q G4q | C5q C#5q C5q D5q", 0), ("G4q G#4q G4q A#4q | A4q D5q D#5q D5q", 0)),
    13: ("si bemol", 250, 150,
         ("F4q G4q A4q Bb4q | C5q D5q E5q rq", -1), ("Bb3q C4q D4q F4q | Bb4q A4q Bb3q rq", -1)),
    14: ("mi bemol e lá bemol", 300, 140,
         ("Bb3q D4q Eb4q F4q | Bb4q D5q Eb5q rq", -2), ("Ab3q Bb3q Eb4q G4q | Ab4q Bb4q Eb5q rq", -3)),
    15: ("ré bemol e sol bemol", 300, 140,
         ("C4q Db4q C4q Gb4q | F4q Gb4q Db5q rq", 0), ("Db5q C5q Gb5q F5q | Gb4q Db4q Db5q rq", 0)),
    16: ("revisão: sustenidos e bemóis", 200, 150,
         # Opens on a plain note: at the lessons' start x a first accidental would push the time
        # signature into the clef.
        ("A4q A#4q Bb4q C#4q | Db4q F#4q Gb4q G#4q", 0),
         ("G3q B3q D#5q Eb5q | C#5q Db5q E4q G5q", 0)),
}
# The notes each reading lesson brings in, as written: a lesson uses only notes brought in by
# then, and uses all of its own.
NEW_NOTES = {
    1: "C4 D4 E4 F4", 2: "G4", 3: "A4 B4", 4: "C5", 5: "D5 E5", 6: "F5 G5", 7: "B3 A3 G3",
    8: "", 9: "F#4 F#5", 10: "C#4 C#5 G#4 G#3", 11: "D#4 D#5 A#3 A#4", 12: "", 13: "Bb3 Bb4",
    14: "Eb4 Eb5 Ab3 Ab4", 15: "Db4 Db5 Gb4 Gb5", 16: "",
}
LESSON_ONE_KEYS = {60, 62, 64, 65}

# Held lessons: (step, note value, notes a bar, release keys) and the two passes.
HELD = {
    17: ("a semibreve", 600, "w", 1, "A4 F4 B4 G4", "A4w | F4w", "G4w | B4w"),
    18: ("a mínima", 300, "h", 2, "A4 F4 B4 G4 D4 D5 C5 F5",
         "F4h A4h | G4h B4h", "C5h C5h | F5h D4h"),
    19: ("a semínima", 150, "q", 4, "A4 F4 B4 G4 D4 D5 C5 F5 E5 G5 E4",
         "E4q F4q G4q A4q | B4q A4q G4q F4q", "C5q D5q D5q E5q | F5q G5q D4q A4q"),
}

# Scrolling lessons: tempo factor, threshold, the staff.
SCROLLING = {
    20: ("semibreves", 20, 1000, "A4w | F4w | A4w"),
    21: ("mínimas", 20, 1000, "A4h F4h | A4h A4h | F4h A4h"),
    22: ("semínimas", 20, 800, "A4q F4q A4q F4q | A4q A4q F4q F4q"),
    23: ("colcheias", 20, 600, "A4e F4e A4e F4e rq F4e A4e | F4e A4e F4e A4e rq A4e F4e"),
    24: ("revisão dos tempos", 40, 1500,
         "A4w | F4h A4h | A4q F4q A4q F4q | F4h. A4q | A4e F4e A4e F4e A4h | F4w | "
         "A4q A4q F4h | A4h. F4q"),
}
# Held perfectly, a scrolling staff scores this many times its threshold.
RATIO_LOW, RATIO_HIGH = 1.6, 2.2

BAR = 4 * DIVISIONS  # 4/4


def slots(start_x, step):
    return int(math.floor((RIGHTMOST_NOTE - start_x) / step)) + 1


def notes_of(bars):
    return [ev for bar in bars for ev in bar if not ev.rest]


def perfect_score(bars, bpm):
    units_per_step = 3 * bpm / STEPS_PER_SECOND
    total = 0
    for ev in notes_of(bars):
        if ev.pitches[0].midi in (A4, F4):
            units = ev.duration / DIVISIONS * UNITS_PER_QUARTER - NOTE_GAP + HEAD_WIDTH
            total += units / units_per_step
    return total


def parse(music, where):
    return lib.parse_part(music, BAR, lib.beat_of((4, 4)), {}, where)


def lessons():
    """Every lesson as a dict: number, kind, title, the parts' (music, fifths) and its rules."""
    out = []
    for n, (title, start, step, p1, p2) in READING.items():
        out.append(dict(number=n, kind="reading", title=title, start=start, step=step,
                        passes=[p1, p2]))
    for n, (title, step, value, per_bar, keys, p1, p2) in HELD.items():
        out.append(dict(number=n, kind="held", title=title, start=200, step=step, value=value,
                        per_bar=per_bar, keys={lib.parse_pitch(k).midi for k in keys.split()},
                        passes=[(p1, 0), (p2, 0)]))
    for n, (title, bpm, threshold, music) in SCROLLING.items():
        out.append(dict(number=n, kind="scrolling", title=title, bpm=bpm, threshold=threshold,
                        passes=[(music, 0)]))
    return sorted(out, key=lambda lesson: lesson["number"])


def check(lesson, parsed, introduced):
    """What is wrong with a lesson's staffs, as a list of lines; `introduced` collects the notes
    the reading lessons have brought in so far."""
    problems = []
    n = lesson["number"]
    if len({len(bars) for bars in parsed}) != 1:
        problems.append("the passes have different numbers of bars")
    for i, bars in enumerate(parsed, start=1):
        notes = notes_of(bars)
        if not notes:
            problems.append("pass %d has no notes" % i)
        if lesson["kind"] != "scrolling" and len(notes) > slots(lesson["start"], lesson["step"]):
            problems.append("pass %d has %d notes; %d fit" % (i, len(notes),
                                                              slots(lesson["start"], lesson["step"])))
        for ev in notes:
            p = ev.pitches[0]
            if len(ev.pitches) > 1:
                problems.append("pass %d: a chord" % i)
            if not lib.KEY_LOW <= p.midi <= lib.KEY_HIGH:
                problems.append("pass %d: %s is off the keyboard" % (i, p))
            if n == 1 and p.midi not in LESSON_ONE_KEYS:
                problems.append("pass %d: %s; lesson 1 takes C4 D4 E4 F4 only" % (i, p))
            if lesson["kind"] == "held":
                if ev.dur_code != lesson["value"] or ev.dots:
                    problems.append("pass %d: %s is not a %s note" % (i, p, lesson["value"]))
                if p.midi not in lesson["keys"]:
                    problems.append("pass %d: %s, whose release stops no hold" % (i, p))
            if lesson["kind"] == "scrolling" and p.midi not in (A4, F4):
                problems.append("pass %d: %s; only A4 and F4 score here" % (i, p))
        if lesson["kind"] == "held" and len(notes) % lesson["per_bar"]:
            problems.append("pass %d: the hold needs whole bars" % i)
    if lesson["kind"] == "reading":
        used = {str(ev.pitches[0]) for bars in parsed for ev in notes_of(bars)}
        new = set(NEW_NOTES[n].split())
        introduced |= new
        for name in sorted(new - used):
            problems.append("%s is new here and never used" % name)
        for name in sorted(used - introduced):
            problems.append("%s is used before the lesson that brings it in" % name)
    if lesson["kind"] == "scrolling":
        ratio = perfect_score(parsed[0], lesson["bpm"]) / lesson["threshold"]
        if not RATIO_LOW - 0.005 <= ratio <= RATIO_HIGH + 0.005:
            problems.append("held perfectly it scores %.2f x its threshold, not %.1f to %.1f"
                            % (ratio, RATIO_LOW, RATIO_HIGH))
    return problems


def part_xml(lesson, index, bars, fifths):
    """One pass's staff: 4/4, the treble clef, its key signature; a scrolling staff carries its
    tempo and its markers."""
    key = lib.key_alters(fifths)
    middle = lib.CLEFS["G"][2]
    scrolling = lesson["kind"] == "scrolling"
    out = ['  <part id="P%d">' % (index + 1)]
    ind = "      "
    i2 = ind + "  "
    last_note = max(b for b, bar in enumerate(bars) if any(not ev.rest for ev in bar))
    for number, events in enumerate(bars, start=1):
        out.append('    <measure number="%d">' % number)
        if number == 1:
            out += [ind + "<attributes>",
                    i2 + "<divisions>%d</divisions>" % DIVISIONS,
                    i2 + "<key><fifths>%d</fifths><mode>major</mode></key>" % fifths,
                    i2 + "<time><beats>4</beats><beat-type>4</beat-type></time>",
                    i2 + "<clef><sign>G</sign><line>2</line></clef>",
                    ind + "</attributes>"]
            if scrolling:
                out += lib.tempo_direction(lesson["bpm"], ind)
                out += lib.words_direction("inicio_timer", ind)
        if scrolling and number - 1 == last_note:
            # The timed stretch ends with the last note: its words go right after it.
            k = max(i for i, ev in enumerate(events) if not ev.rest) + 1
            out += lib.measure_notes_xml(events[:k], key, middle, 0, ind)
            out += lib.words_direction("fim_timer2", ind)
            out += lib.measure_notes_xml(events[k:], key, middle, 0, ind)
        else:
            out += lib.measure_notes_xml(events, key, middle, 0, ind)
        if number == len(bars):
            if scrolling:
                out += lib.words_direction("fim", ind)
            out.append(ind + '<barline location="right"><bar-style>light-heavy</bar-style>'
                       "</barline>")
        out.append("    </measure>")
    out.append("  </part>")
    return out


PASS_NAMES = ["Primeira passada", "Segunda passada"]


def lesson_xml(lesson, parsed):
    n = lesson["number"]
    head = dict(title="Lição %d: %s" % (n, lesson["title"]), composer="Pauta",
                rights="Exercício original do Pauta, livre para ensinar e modificar",
                source="Lição %d do Pauta" % n)
    parts = []
    for i in range(len(parsed)):
        name = "Pauta" if lesson["kind"] == "scrolling" else PASS_NAMES[i]
        parts.append(dict(id="P%d" % (i + 1), name=name, instrument="Piano", channel=i + 1,
                          program=1))
    out = lib.score_head_xml(head) + lib.part_list_xml(parts)
    for i, bars in enumerate(parsed):
        out += part_xml(lesson, i, bars, lesson["passes"][i][1])
    out.append("</score-partwise>")
    return "\n".join(out) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(repo, "data", "lessons"),
                    help="folder for the .musicxml files (default: data/lessons)")
    ap.add_argument("--check", action="store_true", help="check only; write nothing")
    args = ap.parse_args()

    failed = False
    introduced = set()
    rows = []
    for lesson in lessons():
        n = lesson["number"]
        try:
            parsed = [parse(music, "lesson %d, pass %d" % (n, i + 1))
                      for i, (music, _) in enumerate(lesson["passes"])]
        except MusicError as e:
            print("error:", e, file=sys.stderr)
            failed = True
            continue
        problems = check(lesson, parsed, introduced)
        for p in problems:
            print("lesson %d: %s" % (n, p), file=sys.stderr)
        failed |= bool(problems)
        counts = "/".join(str(len(notes_of(bars))) for bars in parsed)
        extra = ""
        if lesson["kind"] == "scrolling":
            points = perfect_score(parsed[0], lesson["bpm"])
            extra = "perfect %4.0f = %.2f x %d" % (points, points / lesson["threshold"],
                                                   lesson["threshold"])
        rows.append("%2d  %-9s %-30s notes %-5s %s" % (n, lesson["kind"], lesson["title"][:30],
                                                       counts, extra))
        if not args.check and not problems:
            os.makedirs(args.out, exist_ok=True)
            with open(os.path.join(args.out, "licao_%d.musicxml" % n), "w", encoding="utf-8",
                      newline="\n") as f:
                f.write(lesson_xml(lesson, parsed))
    print("\n".join(rows))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
