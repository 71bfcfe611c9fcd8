#!/usr/bin/env python3
"""Writes a stand-in music track for each relic set of the fixture game data into the "bgm"
package's manifest part assetpacks/src/bgm/relic_tracks.json (standard library only).

Usage: relic_tracks.py [FIXTURES_DIR]   (default: tests/fixtures of this checkout)

The concert hall plays the active set's track: the set id without its "RLS_" prefix, as the
soundtrack "Bgm/DEFAULT/<track>" (a sound record naming the clip "Bgm/tracks/relic_<track>").
Each track is a short loop of four notes picked from the track's name (8 kHz, 8-bit mono, like
the package's other tones, assetpacks/src/tones/relic_<track>.wav), so that sets sound apart.
Run it again after adding relic set rows, then re-pack the package with assetpack.py.
"""
import hashlib
import json
import math
import os
import sys
import wave

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIXTURES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests", "fixtures")
RATE = 8000
NOTE_SECONDS = 0.25
# A major pentatonic scale from A3 (Hz): any four of its notes sound together.
SCALE = [220.0, 246.94, 277.18, 329.63, 369.99, 440.0, 493.88, 554.37]


def notes(name):
    d = hashlib.sha1(name.encode()).digest()
    return [SCALE[b % len(SCALE)] for b in d[:4]]


def tone_bytes(name):
    out = bytearray()
    per_note = int(RATE * NOTE_SECONDS)
    for freq in notes(name):
        for i in range(per_note):
            # A short fade at each note's ends keeps the joins free of clicks.
            fade = min(1.0, i / 80.0, (per_note - i) / 80.0)
            out.append(128 + int(round(60 * fade * math.sin(2 * math.pi * freq * i / RATE))))
    return bytes(out)


def main():
    with open(os.path.join(FIXTURES, "gamedata", "tables", "RelicSet.json"), encoding="utf-8") as f:
        sets = json.load(f)["rows"]
    src = os.path.join(FIXTURES, "assetpacks", "src")
    entries = []
    for row in sets:
        set_id = row["id"]
        if len(set_id) <= 4:
            continue
        track = set_id[4:]
        wav = os.path.join(src, "tones", "relic_%s.wav" % track)
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(1)
            w.setframerate(RATE)
            w.writeframes(tone_bytes(track))
        entries.append({"name": "Assets/Editor/Resources/TypeB/Bgm/DEFAULT/%s.asset" % track, "kind": "data",
                        "type": "Sound.SO.SoundDataSO",
                        "json": {"groupID": "SFX", "path": "tracks/relic_" + track, "volume": 1, "pitch": 1}})
        entries.append({"name": "Assets/Editor/Resources/TypeB/Bgm/tracks/relic_%s.ogg" % track, "kind": "bytes",
                        "file": "../tones/relic_%s.wav" % track})
    out_path = os.path.join(src, "bgm", "relic_tracks.json")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with open(out_path, "w", encoding="utf-8") as f:
        json.dump({"entries": entries}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("%s: %d tracks" % (out_path, len(entries) // 2))


if __name__ == "__main__":
    main()
