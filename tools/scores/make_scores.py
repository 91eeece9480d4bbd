#!/usr/bin/env python3
"""Writes the MusicXML scores of the game's levels 1 to 8 into data/levels/.

Each level's music is held below in a compact text notation (see README.md beside this file):
part P1 is the melody the player plays, the other parts are our own accompaniment. Running the
script again rewrites every file byte for byte the same.

    python3 tools/scores/make_scores.py            # write data/levels/nivel_1..8.musicxml
    python3 tools/scores/make_scores.py --check    # only check the music and print the table
    python3 tools/scores/make_scores.py --out DIR  # write somewhere else
    python3 tools/scores/make_scores.py --midi DIR [--with-melody]  # also MIDI previews

Standard library only.
"""

import argparse
import os
import re
import sys
from xml.sax.saxutils import escape

DIVISIONS = 4  # per quarter note: enough for sixteenths
ENCODING_DATE = "2026-12-30"  # fixed, so the output does not change from run to run
SOFTWARE = "Pauta tools"

# The game's scoring, used to print the perfect score of each level: the reading head scores one
# point per frame (60 per second) while it overlaps a held note; a note's shape is its length at
# 180 units per quarter less a 16-unit gap, the head is 6 units wide, and the staff moves at
# 3 x bpm units per second.
UNITS_PER_QUARTER = 180
NOTE_GAP = 16
HEAD_WIDTH = 6
FRAMES_PER_SECOND = 60
KEY_LOW, KEY_HIGH = 55, 79  # G3..G5

DURATIONS = {"w": 16, "h": 8, "q": 4, "e": 2, "s": 1}
TYPE_NAMES = {"w": "whole", "h": "half", "q": "quarter", "e": "eighth", "s": "16th"}
STEPS = "CDEFGAB"
PITCH_CLASS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
# Key signatures: the steps each one alters, in order.
SHARP_ORDER = "FCGDAEB"
FLAT_ORDER = "BEADGCF"


class MusicError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# The text notation
# ---------------------------------------------------------------------------------------------

class Pitch:
    def __init__(self, step, alter, octave):
        self.step, self.alter, self.octave = step, alter, octave

    @property
    def midi(self):
        return (self.octave + 1) * 12 + PITCH_CLASS[self.step] + self.alter

    @property
    def diatonic(self):  # staff steps from C0
        return self.octave * 7 + STEPS.index(self.step)

    def __str__(self):
        return self.step + {-1: "b", 0: "", 1: "#"}[self.alter] + str(self.octave)


class Event:
    """One note, chord or rest of a part."""

    def __init__(self, pitches, dur_code, dotted, tie, measure_rest=False):
        self.pitches = pitches          # [] for a rest
        self.dur_code = dur_code        # w h q e s
        self.dotted = dotted
        self.tie_start = tie
        self.tie_stop = False
        self.measure_rest = measure_rest
        self.duration = 0               # in divisions; set by the parser
        self.onset = 0                  # in divisions from the start of its bar
        self.beam = None                # begin / continue / end for eighths

    @property
    def rest(self):
        return not self.pitches

    def written(self, octaves):
        """A copy written `octaves` octaves above its sound."""
        copy = Event([Pitch(p.step, p.alter, p.octave + octaves) for p in self.pitches],
                     self.dur_code, self.dotted, self.tie_start, self.measure_rest)
        copy.tie_stop, copy.duration, copy.onset, copy.beam = (
            self.tie_stop, self.duration, self.onset, self.beam)
        return copy


PITCH_RE = re.compile(r"([A-G])([#b]?)(\d)$")
TOKEN_RE = re.compile(
    r"\s*(?:(?P<chord>\[[^\]]*\])|(?P<named>\{[^}]*\})|(?P<mrest>R)(?![A-Za-z0-9])|"
    r"(?P<rest>r)|(?P<note>[A-G][#b]?\d))"
    r"(?:(?P<dur>[whqes])(?P<dot>\.?)(?P<tie>~?))?")


def parse_pitch(text):
    m = PITCH_RE.match(text.strip())
    if not m:
        raise MusicError("not a pitch: %r" % text)
    return Pitch(m.group(1), {"": 0, "#": 1, "b": -1}[m.group(2)], int(m.group(3)))


def parse_part(text, bar_length, voicings, where):
    """Bars of Events from the text of one part; `voicings` maps chord names to pitches."""
    bars = []
    for number, bar_text in enumerate(text.split("|"), start=1):
        bar_text = bar_text.strip()
        if not bar_text:
            raise MusicError("%s: bar %d is empty" % (where, number))
        events = []
        pos = 0
        while pos < len(bar_text):
            m = TOKEN_RE.match(bar_text, pos)
            if not m or m.end() == pos:
                raise MusicError("%s, bar %d: cannot read %r" % (where, number, bar_text[pos:]))
            pos = m.end()
            if m.group("mrest"):
                ev = Event([], "w", False, False, measure_rest=True)
                ev.duration = bar_length
                events.append(ev)
                continue
            if not m.group("dur"):
                raise MusicError("%s, bar %d: %r has no duration" % (where, number, m.group(0)))
            if m.group("chord"):
                pitches = [parse_pitch(p) for p in m.group("chord")[1:-1].split()]
            elif m.group("named"):
                name = m.group("named")[1:-1].strip()
                if name not in voicings:
                    raise MusicError("%s, bar %d: no voicing named %r" % (where, number, name))
                pitches = [parse_pitch(p) for p in voicings[name].split()]
            elif m.group("rest"):
                pitches = []
            else:
                pitches = [parse_pitch(m.group("note"))]
            pitches.sort(key=lambda p: p.midi)
            ev = Event(pitches, m.group("dur"), m.group("dot") == ".", m.group("tie") == "~")
            ev.duration = DURATIONS[ev.dur_code] * (3 if ev.dotted else 2) // 2
            events.append(ev)
        onset = 0
        for ev in events:
            ev.onset = onset
            onset += ev.duration
        if onset != bar_length:
            raise MusicError("%s, bar %d: lasts %s quarters, the bar holds %s"
                             % (where, number, onset / DIVISIONS, bar_length / DIVISIONS))
        bars.append(events)
    # Ties join an event to the next one, which must carry the same pitches.
    flat = [ev for bar in bars for ev in bar]
    for a, b in zip(flat, flat[1:]):
        if a.tie_start:
            if [p.midi for p in a.pitches] != [p.midi for p in b.pitches] or a.rest:
                raise MusicError("%s: a tie joins different pitches" % where)
            b.tie_stop = True
    if flat and flat[-1].tie_start:
        raise MusicError("%s: the last note is tied to nothing" % where)
    for bar in bars:
        set_beams(bar)
    return bars


def set_beams(bar):
    """Beams eighth notes (and shorter) by quarter-note beat."""
    beat = DIVISIONS
    groups = []
    current = []
    for ev in bar:
        short = not ev.rest and ev.duration < beat and ev.dur_code in "es"
        same_beat = current and ev.onset // beat == current[0].onset // beat
        if short and (not current or same_beat):
            current.append(ev)
            continue
        if current:
            groups.append(current)
        current = [ev] if short else []
    if current:
        groups.append(current)
    for g in groups:
        if len(g) < 2:
            continue
        g[0].beam = "begin"
        for ev in g[1:-1]:
            ev.beam = "continue"
        g[-1].beam = "end"


# ---------------------------------------------------------------------------------------------
# MusicXML output
# ---------------------------------------------------------------------------------------------

CLEFS = {"G": ("G", 2, 4 * 7 + 6),  # treble: middle line B4
         "F": ("F", 4, 3 * 7 + 1)}  # bass: middle line D3


def key_alters(fifths):
    alters = {}
    if fifths > 0:
        for s in SHARP_ORDER[:fifths]:
            alters[s] = 1
    elif fifths < 0:
        for s in FLAT_ORDER[:-fifths]:
            alters[s] = -1
    return alters


def stem_of(ev, middle):
    if ev.rest or ev.dur_code == "w":
        return None
    low = min(p.diatonic for p in ev.pitches)
    high = max(p.diatonic for p in ev.pitches)
    # The note farthest from the middle line decides; ties go down, as engravers do.
    return "down" if (high - middle) >= (middle - low) else "up"


def note_xml(ev, pitch, in_chord, stem, shown_accidental, ind):
    out = [ind + "<note>"]
    i2 = ind + "  "
    if in_chord:
        out.append(i2 + "<chord/>")
    if pitch is None:
        out.append(i2 + ('<rest measure="yes"/>' if ev.measure_rest else "<rest/>"))
    else:
        alter = "<alter>%d</alter>" % pitch.alter if pitch.alter else ""
        out.append(i2 + "<pitch><step>%s</step>%s<octave>%d</octave></pitch>"
                   % (pitch.step, alter, pitch.octave))
    out.append(i2 + "<duration>%d</duration>" % ev.duration)
    if ev.tie_stop:
        out.append(i2 + '<tie type="stop"/>')
    if ev.tie_start:
        out.append(i2 + '<tie type="start"/>')
    out.append(i2 + "<voice>1</voice>")
    if not ev.measure_rest:
        out.append(i2 + "<type>%s</type>" % TYPE_NAMES[ev.dur_code])
        if ev.dotted:
            out.append(i2 + "<dot/>")
    if shown_accidental:
        out.append(i2 + "<accidental>%s</accidental>" % shown_accidental)
    if stem:
        out.append(i2 + "<stem>%s</stem>" % stem)
    if ev.beam and not in_chord:
        out.append(i2 + '<beam number="1">%s</beam>' % ev.beam)
    ties = []
    if ev.tie_stop:
        ties.append('<tied type="stop"/>')
    if ev.tie_start:
        ties.append('<tied type="start"/>')
    if ties:
        out.append(i2 + "<notations>" + "".join(ties) + "</notations>")
    out.append(ind + "</note>")
    return out


def words_direction(text, ind):
    return [ind + '<direction placement="above"><direction-type><words>%s</words>'
            "</direction-type></direction>" % escape(text)]


def tempo_direction(bpm, ind):
    b = fmt_number(bpm)
    return [ind + '<direction placement="above"><direction-type><metronome>'
            "<beat-unit>quarter</beat-unit><per-minute>%s</per-minute></metronome>"
            '</direction-type><sound tempo="%s"/></direction>' % (b, b)]


def dynamics_direction(mark, percent, ind):
    return [ind + '<direction placement="below"><direction-type><dynamics><%s/></dynamics>'
            '</direction-type><sound dynamics="%d"/></direction>' % (mark, percent)]


def fmt_number(x):
    return ("%.2f" % x).rstrip("0").rstrip(".")


def part_xml(level, part, bars, is_melody):
    clef_sign, clef_line, middle = CLEFS[part["clef"]]
    key = key_alters(level["fifths"])
    octave_up = part.get("written_octave_up", 0)
    out = ['  <part id="%s">' % part["id"]]
    ind = "      "
    last = len(bars)
    for number, events in enumerate(bars, start=1):
        out.append('    <measure number="%d">' % number)
        if number == 1:
            beats, beat_type = level["time"]
            i2 = ind + "  "
            out += [ind + "<attributes>",
                    i2 + "<divisions>%d</divisions>" % DIVISIONS,
                    i2 + "<key><fifths>%d</fifths><mode>%s</mode></key>"
                    % (level["fifths"], level["mode"]),
                    i2 + "<time><beats>%d</beats><beat-type>%d</beat-type></time>"
                    % (beats, beat_type),
                    i2 + "<clef><sign>%s</sign><line>%d</line></clef>" % (clef_sign, clef_line)]
            if octave_up:
                # Basses are written an octave above the sound, as bass players read them.
                out.append(i2 + "<transpose><diatonic>0</diatonic><chromatic>0</chromatic>"
                           "<octave-change>-%d</octave-change></transpose>" % octave_up)
            out.append(ind + "</attributes>")
            if is_melody:
                out += words_direction("start", ind)
                out += tempo_direction(level["bpm"], ind)
            else:
                out += dynamics_direction(part.get("mark", "mp"), part["dynamics"], ind)
        # Accidentals in force in this bar, by (step, octave); the key signature elsewhere.
        in_bar = {}
        for ev in events:
            if octave_up:
                ev = ev.written(octave_up)
            stem = stem_of(ev, middle)
            if ev.rest:
                out += note_xml(ev, None, False, None, None, ind)
                continue
            for i, p in enumerate(ev.pitches):
                expected = in_bar.get((p.step, p.octave), key.get(p.step, 0))
                shown = None
                if p.alter != expected and not ev.tie_stop:
                    shown = {-1: "flat", 0: "natural", 1: "sharp"}[p.alter]
                in_bar[(p.step, p.octave)] = p.alter
                out += note_xml(ev, p, i > 0, stem, shown, ind)
        if number == last:
            if is_melody:
                out += words_direction("stop", ind)
                out += words_direction("fim_jogo", ind)
            out.append(ind + '<barline location="right"><bar-style>light-heavy</bar-style>'
                       "</barline>")
        out.append("    </measure>")
    out.append("  </part>")
    return out


def score_xml(level, parsed):
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="no"?>',
           '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 4.0 Partwise//EN" '
           '"http://www.musicxml.org/dtds/partwise.dtd">',
           '<score-partwise version="4.0">',
           "  <work><work-title>%s</work-title></work>" % escape(level["title"]),
           "  <identification>",
           '    <creator type="composer">%s</creator>' % escape(level["composer"]),
           '    <creator type="arranger">%s</creator>' % escape(ARRANGER),
           "    <rights>%s</rights>" % escape(RIGHTS),
           "    <encoding>",
           "      <software>%s</software>" % SOFTWARE,
           "      <encoding-date>%s</encoding-date>" % ENCODING_DATE,
           "    </encoding>",
           "    <source>%s</source>" % escape(level["source"]),
           "  </identification>",
           "  <part-list>"]
    for part in level["parts"]:
        pid = part["id"]
        out += ['    <score-part id="%s">' % pid,
                "      <part-name>%s</part-name>" % escape(part["name"]),
                '      <score-instrument id="%s-I1"><instrument-name>%s</instrument-name>'
                "</score-instrument>" % (pid, escape(part["instrument"])),
                '      <midi-instrument id="%s-I1"><midi-channel>%d</midi-channel>'
                "<midi-program>%d</midi-program></midi-instrument>"
                % (pid, part["channel"], part["program"]),
                "    </score-part>"]
    out.append("  </part-list>")
    for i, part in enumerate(level["parts"]):
        out += part_xml(level, part, parsed[i], i == 0)
    out.append("</score-partwise>")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# Checks and the perfect score
# ---------------------------------------------------------------------------------------------

def perfect_score(melody_bars, bpm):
    """Frames a perfect player scores: the head overlaps each note's shape for
    (length x 180 - 16 + 6) units at 3 x bpm units per second."""
    total = 0.0
    for bar in melody_bars:
        for ev in bar:
            if ev.rest:
                continue
            units = ev.duration / DIVISIONS * UNITS_PER_QUARTER - NOTE_GAP + HEAD_WIDTH
            total += units / (3 * bpm) * FRAMES_PER_SECOND
    return total


def check_level(level, parsed):
    problems = []
    counts = {len(b) for b in parsed}
    if len(counts) != 1:
        problems.append("the parts have different numbers of bars: %s"
                        % [len(b) for b in parsed])
    melody = parsed[0]
    channels = [p["channel"] for p in level["parts"]]
    if len(set(channels)) != len(channels) or 10 in channels:
        problems.append("MIDI channels must differ and avoid 10: %s" % channels)
    if level["parts"][0]["name"] != "Melodia" or level["parts"][0]["channel"] != 1:
        problems.append("part P1 must be the melody on channel 1")
    if any(ev.pitches for ev in melody[0]) and not level.get("pickup"):
        problems.append("bar 1 is the intro: the melody must rest there")
    for n, bar in enumerate(melody, start=1):
        for ev in bar:
            for p in ev.pitches:
                if not KEY_LOW <= p.midi <= KEY_HIGH:
                    problems.append("melody bar %d: %s is off the keyboard" % (n, p))
                if level["white_keys_only"] and p.alter:
                    problems.append("melody bar %d: %s is a black key" % (n, p))
                if len(ev.pitches) > 1:
                    problems.append("melody bar %d: a chord in the melody" % n)
    last = [ev for ev in melody[-1] if not ev.rest]
    if not last or melody[-1][-1].rest:
        problems.append("the last bar must end on a melody note")
    return problems


def melody_range(melody_bars):
    pitches = [p for bar in melody_bars for ev in bar for p in ev.pitches]
    lo = min(pitches, key=lambda p: p.midi)
    hi = max(pitches, key=lambda p: p.midi)
    return "%s-%s" % (lo, hi)


# ---------------------------------------------------------------------------------------------
# The music
# ---------------------------------------------------------------------------------------------

ARRANGER = "Pauta (arranjo original)"
RIGHTS = "Melodia em domínio público; acompanhamento original de Pauta."

# Piano chords in the bass clef, kept under melodies that lie from C4 upwards.
PIANO_C = {
    "C": "C3 E3 G3", "F": "C3 F3 A3", "G": "D3 G3 B3", "G7": "D3 F3 B3",
    "Am": "C3 E3 A3", "Dm": "D3 F3 A3", "Em": "E3 G3 B3",
}
# Two-note string pad (thirds and sixths) in the same register.
PAD_C = {
    "C": "E3 G3", "F": "F3 A3", "G": "G3 B3", "G7": "F3 B3",
    "Am": "E3 A3", "Dm": "F3 A3", "Em": "G3 B3",
}
# For the A minor hymn, whose melody goes down to G3: chords and pad kept under G3.
PIANO_AM = {
    "Am": "A2 C3 E3", "C": "G2 C3 E3", "Dm": "A2 D3 F3", "Em": "G2 B2 E3",
    "F": "A2 C3 F3", "G": "G2 B2 D3",
}
PAD_AM = {
    "Am": "C3 E3", "C": "C3 G3", "Dm": "D3 F3", "Em": "B2 E3", "F": "C3 F3", "G": "B2 D3",
}


def melody_part(music):
    return dict(id="P1", name="Melodia", instrument="Melodia", channel=1, program=1,
                clef="G", music=music)


def piano(music, voicings=PIANO_C, dynamics=60):
    return dict(name="Piano", instrument="Acoustic Grand Piano", program=1, clef="F",
                dynamics=dynamics, voicings=voicings, music=music)


def bass(music, dynamics=60):
    return dict(name="Baixo", instrument="Acoustic Bass", program=33, clef="F",
                written_octave_up=1, dynamics=dynamics, music=music)


def cello(music, dynamics=60):
    return dict(name="Violoncelo", instrument="Cello", program=43, clef="F",
                dynamics=dynamics, music=music)


def contrabass(music, dynamics=60):
    return dict(name="Contrabaixo", instrument="Contrabass", program=44, clef="F",
                written_octave_up=1, dynamics=dynamics, music=music)


def strings(music, voicings=PAD_C, dynamics=45):
    return dict(name="Cordas", instrument="String Ensemble 1", program=49, clef="F",
                dynamics=dynamics, mark="p", voicings=voicings, music=music)


def organ(music, dynamics=45):
    return dict(name="Órgão", instrument="Church Organ", program=20, clef="F",
                dynamics=dynamics, mark="p", music=music)


LEVELS = []


def level(number, **kw):
    kw["number"] = number
    kw.setdefault("fifths", 0)
    kw.setdefault("mode", "major")
    kw.setdefault("time", (4, 4))
    kw.setdefault("white_keys_only", True)
    parts = [melody_part(kw.pop("melody"))] + kw.pop("accompaniment")
    for i, p in enumerate(parts):
        p["id"] = "P%d" % (i + 1)
        p["channel"] = i + 1
    kw["parts"] = parts
    LEVELS.append(kw)


# Level 1: Au clair de la lune, the A section twice (C D E only).
level(
    1, title="Ao luar", composer="Tradicional francesa", bpm=50,
    source="Au clair de la lune, canção tradicional francesa (séc. XVIII)",
    melody="""
        R |
        C4q C4q C4q D4q | E4h D4h | C4q E4q D4q D4q | C4w |
        C4q C4q C4q D4q | E4h D4h | C4q E4q D4q D4q | C4w""",
    accompaniment=[
        piano("""
            {C}q {C}q {C}q {G}q |
            {C}q {C}q {C}q {G}q | {C}q {C}q {G}q {G}q | {C}q {C}q {G7}q {G7}q |
            {C}q {C}q {F}q {C}q |
            {C}q {C}q {C}q {G}q | {Am}q {Am}q {G}q {G}q | {C}q {Am}q {Dm}q {G7}q |
            {C}w"""),
        bass("""
            C2h G2h |
            C2h E2q G2q | C2h G2h | C2h G2h | C2h F2q E2q |
            C2h E2q G2q | A2h G2h | C2q A1q D2q G2q | C2w"""),
    ])

# Level 2: Ode an die Freude, A A' (the dotted "E. D D" as E D D).
level(
    2, title="Hino à Alegria", composer="L. van Beethoven (1770–1827)", bpm=53,
    source="Sinfonia n.º 9, op. 125, finale (1824): tema",
    melody="""
        R |
        E4q E4q F4q G4q | G4q F4q E4q D4q | C4q C4q D4q E4q | E4q D4q D4h |
        E4q E4q F4q G4q | G4q F4q E4q D4q | C4q C4q D4q E4q | D4q C4q C4h""",
    accompaniment=[
        piano("""
            {C}q {C}q {G7}q {G7}q |
            {C}q {C}q {F}q {C}q | {G}q {G7}q {C}q {G}q | {C}q {C}q {G}q {C}q |
            {C}q {G}q {G}q {G7}q |
            {C}q {C}q {F}q {C}q | {G}q {G7}q {C}q {G}q | {C}q {Am}q {G}q {C}q |
            {G7}q {C}h."""),
        bass("""
            C2h G2h |
            C2h C2h | G2h E2q G2q | C2h B1q C2q | C2q G2h. |
            C2h C2h | G2h E2q G2q | C2q A1q B1q C2q | G2q C2h."""),
    ])

# Level 3: Ah ! vous dirai-je, maman, A B A.
level(
    3, title="Brilha, brilha, estrelinha", composer="Tradicional francesa (1761)", bpm=63,
    source="Ah ! vous dirai-je, maman, melodia francesa publicada em 1761",
    melody="""
        R |
        C4q C4q G4q G4q | A4q A4q G4h | F4q F4q E4q E4q | D4q D4q C4h |
        G4q G4q F4q F4q | E4q E4q D4h | G4q G4q F4q F4q | E4q E4q D4h |
        C4q C4q G4q G4q | A4q A4q G4h | F4q F4q E4q E4q | D4q D4q C4h""",
    accompaniment=[
        # Bass on beats 1 and 3, piano on 2 and 4: a rocking lullaby beat.
        piano("""
            rq {C}q rq {G}q |
            rq {C}q rq {C}q | rq {F}q rq {C}q | rq {G7}q rq {C}q | rq {G}q rq {C}q |
            rq {C}q rq {Dm}q | rq {C}q rq {G}q | rq {Em}q rq {F}q | rq {C}q rq {G}q |
            rq {C}q rq {C}q | rq {F}q rq {C}q | rq {Dm}q rq {C}q | rq {G7}q {C}h"""),
        bass("""
            C2h G2h |
            C2h E2h | F2h C2h | F2h E2h | G2h C2h |
            C2h D2h | E2h G2h | E2h F2h | G2w |
            C2h E2h | F2h C2h | D2h E2h | G2h C2h"""),
        strings("""
            {C}h {G}h |
            {C}w | {F}h {C}h | {G7}h {C}h | {G}h {C}h |
            {C}h {Dm}h | {C}h {G}h | {Em}h {F}h | {C}h {G}h |
            {C}w | {F}h {C}h | {Dm}h {C}h | {G7}h {C}h"""),
    ])

# Level 4: Mary Had a Little Lamb, two verses.
level(
    4, title="Maria tinha um carneirinho",
    composer="Tradicional norte-americana (c. 1830)", bpm=50,
    source="Mary Had a Little Lamb, melodia norte-americana (c. 1830)",
    melody="""
        R |
        E4q D4q C4q D4q | E4q E4q E4h | D4q D4q D4h | E4q G4q G4h |
        E4q D4q C4q D4q | E4q E4q E4q E4q | D4q D4q E4q D4q | C4w |
        E4q D4q C4q D4q | E4q E4q E4h | D4q D4q D4h | E4q G4q G4h |
        E4q D4q C4q D4q | E4q E4q E4q E4q | D4q D4q E4q D4q | C4w""",
    accompaniment=[
        # "Oom-pah": bass on 1 and 3, piano chords on 2 and 4.
        piano("""
            rq {C}q rq {G}q |
            rq {C}q rq {G}q | rq {C}q rq {C}q | rq {G}q rq {G7}q | rq {C}q rq {C}q |
            rq {C}q rq {G}q | rq {C}q rq {Am}q | rq {G}q rq {G7}q | rq {C}q rq {C}q |
            rq {C}q rq {G}q | rq {C}q rq {Am}q | rq {Dm}q rq {G7}q | rq {C}q rq {C}q |
            rq {C}q rq {G}q | rq {C}q rq {Am}q | rq {Dm}q rq {G7}q | {C}w"""),
        bass("""
            C2q rq G2q rq |
            C2q rq E2q rq | C2q rq G2q rq | G2q rq D2q rq | C2q rq G2q rq |
            C2q rq E2q rq | C2q rq A1q rq | G2q rq C2q rq | C2q rq G2q rq |
            C2q rq E2q rq | C2q rq A1q rq | D2q rq G2q rq | C2q rq E2q rq |
            C2q rq E2q rq | C2q rq A1q rq | D2q rq G2q rq | C2w"""),
    ])

# Level 5: Hänschen klein (Lightly Row).
level(
    5, title="Joãozinho", composer="Tradicional alemã", bpm=52.4,
    source="Hänschen klein, canção folclórica alemã (início do séc. XIX)",
    melody="""
        R |
        G4q E4q E4h | F4q D4q D4h | C4q D4q E4q F4q | G4q G4q G4h |
        G4q E4q E4h | F4q D4q D4h | C4q E4q G4q G4q | C4w |
        D4q D4q D4q D4q | D4q E4q F4h | E4q E4q E4q E4q | E4q F4q G4h |
        G4q E4q E4h | F4q D4q D4h | C4q E4q G4q G4q | C4w""",
    accompaniment=[
        piano("""
            {C}q {C}q {G7}q {G7}q |
            {C}q {C}q {C}q {C}q | {G7}q {G7}q {G7}q {G7}q | {C}q {C}q {C}q {G7}q |
            {C}q {C}q {C}q {C}q |
            {C}q {C}q {C}q {C}q | {G7}q {G7}q {G7}q {G7}q | {C}q {C}q {G7}q {G7}q |
            {C}q {C}q {C}q {C}q |
            {G}q {G}q {G7}q {G7}q | {G7}q {G7}q {G7}q {G7}q | {C}q {C}q {C}q {C}q |
            {C}q {C}q {C}q {C}q |
            {C}q {C}q {C}q {C}q | {G7}q {G7}q {G7}q {G7}q | {C}q {C}q {G7}q {G7}q |
            {C}w""", dynamics=55),
        bass("""
            C2h G2h |
            C2h G2h | G2h D2h | C2h E2q G2q | C2h E2h |
            C2h G2h | G2h D2h | C2h G2h | C2h G2h |
            G2h D2h | G2h F2h | E2h C2h | E2h C2h |
            C2h G2h | G2h D2h | C2h G2h | C2w"""),
    ])

# Level 6: Old Hundredth in C, four lines, each line's first and last notes long (the usual
# isometric hymnal form: 10 beats a line, two lines in five bars). Organ-and-piano hymn setting:
# the tenor and alto in the keyboards, the bass in the cello, walking through the long notes.
HYMN_6 = """
    [E3 G3]h [E3 A3]q [D3 G3]q | [C3 F3]q [C3 E3]q [C3 A3]q [D3 B3]q | [C3 G3]h [E3 G3]h |
    [C3 A3]q [E3 B3]q [D3 A3]q [C3 G3]q | [D3 A3]q [C3 G3]q [D3 B3]h |
    [E3 G3]h [D3 G3]q [E3 G3]q | [D3 B3]q [E3 A3]q [C3 F3]q [D3 G3]q | [E3 G3]h [E3 G3]h |
    [E3 G3]q [E3 A3]q [D3 B3]q [D3 A3]q | [C3 G3]q [B2 F3]q [C3 E3]h"""
level(
    6, title="Doxologia", composer="Louis Bourgeois (c. 1510–c. 1560)", bpm=39.1,
    source="Old Hundredth, Saltério de Genebra (1551), salmo 134",
    melody="""
        R |
        C4h C4q B3q | A3q G3q C4q D4q | E4h E4h |
        E4q E4q D4q C4q | F4q E4q D4h |
        C4h D4q E4q | D4q C4q A3q B3q | C4h G4h |
        E4q C4q D4q F4q | E4q D4q C4h""",
    accompaniment=[
        piano("[E3 G3]q [E3 G3]q [D3 B3]q [D3 B3]q |" + HYMN_6, dynamics=55),
        cello("""
            C3h G2h |
            C3q B2q A2q G2q | F2q E2q F2q G2q | C2q G2q C3q B2q |
            A2q G2q F2q E2q | D2q C2q G2q B2q |
            C3q A2q B2q C3q | G2q A2q F2q G2q | C3q G2q C3q C3q |
            B2q A2q G2q F2q | G2q G2q C2h"""),
        organ("[E3 G3]h [D3 B3]h |" + HYMN_6),
    ])

# Level 7: Jesus Loves Me (Bradbury), verse and refrain.
level(
    7, title="Cristo me ama", composer="William B. Bradbury (1816–1868)", bpm=50,
    source="Jesus Loves Me, hino de W. B. Bradbury (1862)",
    melody="""
        R |
        G4q E4q E4q D4q | E4q G4q G4h | A4q A4q C5q A4q | A4q G4q G4h |
        G4q E4q E4q D4q | E4q G4q G4h | A4q A4q G4q C4q | E4q D4q C4h |
        G4h E4q G4q | A4q C5h. | G4h E4q C4q | E4q D4h. |
        G4h E4q G4q | A4q C5h A4q | G4q C4q E4q D4q | C4w""",
    accompaniment=[
        piano("""
            {C}q {C}q {G7}q {G7}q |
            {C}q {C}q {C}q {G}q | {C}q {C}q {C}q {C}q | {F}q {F}q {F}q {F}q |
            {F}q {C}q {C}q {C}q |
            {C}q {C}q {C}q {G}q | {C}q {C}q {C}q {C}q | {F}q {F}q {C}q {C}q |
            {C}q {G7}q {C}h |
            {C}q {C}q {C}q {C}q | {F}q {F}q {F}q {F}q | {C}q {C}q {C}q {C}q |
            {C}q {G}q {G7}q {G7}q |
            {C}q {C}q {C}q {C}q | {F}q {F}q {F}q {Dm}q | {C}q {C}q {C}q {G7}q |
            {C}w""", dynamics=55),
        bass("""
            C2h G2h |
            C2h E2q G2q | C2h E2h | F2h A2h | F2q E2q C2h |
            C2h E2q G2q | C2h E2h | F2h E2h | G2q G2q C2h |
            C2h E2h | F2h A2h | E2h C2h | C2q G2h. |
            C2h E2h | F2h. D2q | C2q E2q G2q G2q | C2w"""),
        strings("""
            {C}h {G7}h |
            {C}h. {G}q | {C}w | {F}w | {F}q {C}h. |
            {C}h. {G}q | {C}w | {F}h {C}h | {C}q {G7}q {C}h |
            {C}w | {F}w | {C}w | {C}q {G7}h. |
            {C}w | {F}h. {Dm}q | {C}h. {G7}q | {C}w"""),
    ])

# Level 8: Veni, veni Emmanuel, verse and refrain, in A Aeolian (no G sharp anywhere).
# The upbeat falls on the last beat of the intro bar; the last note is lengthened to fill the bar.
level(
    8, title="Ó vem, Emanuel",
    composer="Processional francês do séc. XV (adapt. Thomas Helmore, 1851)", bpm=34.93,
    mode="minor", pickup=True,
    source="Veni, veni Emmanuel, processional francês do séc. XV, na forma de T. Helmore (1851)",
    melody="""
        rh rq A3q |
        C4q E4q E4q E4q | D4q F4q E4q D4q | C4h. D4q | E4q C4q A3q C4q |
        D4q B3q A3q G3q | A3h. D4q | D4q A3q A3q B3q | C4h B3q A3q |
        G3h. C4q | D4q E4q E4q E4q | D4q F4q E4q D4q | C4h. G4q |
        G4h. E4q | E4h. E4q | D4q F4q E4q D4q | C4h. D4q |
        E4q C4q A3q C4q | D4q B3q A3q G3q | A3w""",
    accompaniment=[
        piano("""
            {Am}q {Am}q {Am}q {Am}q |
            {Am}q {Am}q {C}q {C}q | {Dm}q {Dm}q {Am}q {G}q | {C}q {C}q {C}q {G}q |
            {Am}q {Am}q {Am}q {Am}q |
            {G}q {G}q {F}q {Em}q | {Am}q {Am}q {Am}q {Dm}q | {Dm}q {Dm}q {Dm}q {G}q |
            {C}q {C}q {G}q {Am}q |
            {Em}q {Em}q {Em}q {C}q | {G}q {C}q {C}q {Am}q | {Dm}q {Dm}q {Am}q {G}q |
            {C}q {C}q {C}q {C}q |
            {G}q {G}q {G}q {C}q | {Am}q {Am}q {Am}q {C}q | {Dm}q {Dm}q {Am}q {G}q |
            {C}q {C}q {C}q {G}q |
            {Am}q {Am}q {Am}q {Am}q | {G}q {G}q {F}q {Em}q | {Am}w""",
              voicings=PIANO_AM, dynamics=55),
        contrabass("""
            A1w |
            A1h C2h | D2h C2q B1q | C2h. B1q | A1h E2h |
            G2h F2q E2q | A2h. D2q | D2h. B1q | C2h B1q A1q |
            E2h. C2q | B1q C2h A1q | D2h C2q B1q | C2h. E2q |
            G2h. E2q | A1h. C2q | D2h C2q B1q | C2h. B1q |
            A1h E2h | G2h F2q E2q | A1w"""),
        strings("""
            {Am}w |
            {Am}h {C}h | {Dm}h {Am}q {G}q | {C}h. {G}q | {Am}w |
            {G}h {F}q {Em}q | {Am}h. {Dm}q | {Dm}h. {G}q | {C}h {G}q {Am}q |
            {Em}h. {C}q | {G}q {C}h {Am}q | {Dm}h {Am}q {G}q | {C}w |
            {G}h. {C}q | {Am}h. {C}q | {Dm}h {Am}q {G}q | {C}h. {G}q |
            {Am}w | {G}h {F}q {Em}q | {Am}w""", voicings=PAD_AM, dynamics=40),
    ])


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
    per_division = MIDI_TICKS // DIVISIONS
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

def build(level_def):
    beats, beat_type = level_def["time"]
    bar_length = beats * DIVISIONS * 4 // beat_type
    parsed = []
    for part in level_def["parts"]:
        where = "level %d, %s" % (level_def["number"], part["name"])
        parsed.append(parse_part(part["music"], bar_length, part.get("voicings", {}), where))
    return parsed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(repo, "data", "levels"),
                    help="folder for the .musicxml files (default: data/levels)")
    ap.add_argument("--check", action="store_true", help="check only; write nothing")
    ap.add_argument("--midi", metavar="DIR",
                    help="also write a General MIDI preview of each accompaniment to DIR")
    ap.add_argument("--with-melody", action="store_true",
                    help="put the melody in the MIDI previews too (channel 1, piano)")
    args = ap.parse_args()

    failed = False
    total = 0.0
    rows = []
    for lv in LEVELS:
        try:
            parsed = build(lv)
        except MusicError as e:
            print("error:", e, file=sys.stderr)
            failed = True
            continue
        problems = check_level(lv, parsed)
        for p in problems:
            print("level %d: %s" % (lv["number"], p), file=sys.stderr)
        failed |= bool(problems)
        points = perfect_score(parsed[0], lv["bpm"])
        total += points
        bars = len(parsed[0])
        seconds = bars * lv["time"][0] * 60 / lv["bpm"]
        rows.append("%2d  %-28s %5s bpm  %2d bars  %3.0f s  %-7s  %6.0f"
                    % (lv["number"], lv["title"], fmt_number(lv["bpm"]), bars, seconds,
                       melody_range(parsed[0]), points))
        if not args.check and not problems:
            os.makedirs(args.out, exist_ok=True)
            path = os.path.join(args.out, "nivel_%d.musicxml" % lv["number"])
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(score_xml(lv, parsed))
        if args.midi and not problems:
            os.makedirs(args.midi, exist_ok=True)
            path = os.path.join(args.midi, "nivel_%d.mid" % lv["number"])
            with open(path, "wb") as f:
                f.write(midi_file(lv, parsed, args.with_melody))
    print("lvl title                           tempo   bars  length  range   perfect")
    print("\n".join(rows))
    print("total perfect score, levels 1-8: %.0f" % total)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
