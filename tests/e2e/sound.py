# SPDX-License-Identifier: MIT
"""The two sounds through a real sound server: a PulseAudio daemon of the
test's own with a null sink, recorded from the sink's monitor while a move
is played. With sound on, the placing and the turning sound are heard; with
sound 0, nothing is. Skipped where no sound server can start."""

import math
import operator
import os
import re
import signal
import struct
import subprocess
import sys
import time
import wave

from harness import (NEW_GAME_TITLE, SKIP, Failure, Session, legal_moves, play, run,
                     settings_with, start_position, stones, wait_for)

RATE = 22050  # the rate of the program's own sounds
WINDOW = RATE // 100  # 10 ms


def sox_stat(path):
    result = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True)
    stats = dict(re.findall(r"^([A-Za-z ()]+?):\s+(\S+)$", result.stderr, re.M))
    if "Maximum amplitude" not in stats:
        raise Failure("sox could not measure %s: %s" % (path, result.stderr.strip()))
    return stats


def samples(path):
    with wave.open(path) as recording:
        data = recording.readframes(recording.getnframes())
    return [value / 32768.0 for value in struct.unpack("<%dh" % (len(data) // 2), data)]


def loudness(recording):
    """RMS of each 10 ms window."""
    return [math.sqrt(sum(map(operator.mul, part, part)) / WINDOW)
            for part in (recording[i:i + WINDOW]
                         for i in range(0, len(recording) - WINDOW, WINDOW))]


def matches(recording, template, threshold=0.9):
    """Where (in seconds) a stretch of the recording has the template's shape
    (normalised correlation at least threshold), searched only near loud
    windows; matches closer than 150 ms count once."""
    level = loudness(recording)
    norm = math.sqrt(sum(map(operator.mul, template, template)))
    length = len(template)
    found = []
    for index, value in enumerate(level):
        if value < 0.05:
            continue
        for start in range(max(0, (index - 2) * WINDOW), (index + 1) * WINDOW, 2):
            if found and start - found[-1] < RATE * 15 // 100:
                continue
            part = recording[start:start + length]
            if len(part) < length:
                break
            energy = math.sqrt(sum(map(operator.mul, part, part)))
            if energy > 1e-6 and sum(map(operator.mul, part, template)) / (norm * energy) >= threshold:
                found.append(start)
    return [start / RATE for start in found]


def record_a_move(session, sound_setting, label, record=True):
    """Plays one move in a new run with the given sound setting; returns the
    path of what the sink played meanwhile (None without recording)."""
    work = session.make_dir("work-sound-%s" % sound_setting)
    session.start(work, settings_with(sound=sound_setting))
    window = session.main_window()
    dialog = session.wait_window(NEW_GAME_TITLE)
    session.focus(dialog)
    session.key("Return")  # black, as offered
    wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
    session.park_pointer()
    session.locate_board(window)
    start = start_position()
    session.wait_board("%s-start" % label, lambda c: stones(c) == start, what="the start position")

    if record:
        # parec writes raw samples as they come (parecord's WAV writer buffers
        # and shifts the time line); the WAV file is made from them afterwards.
        raw_path = os.path.join(session.artefacts, "%s.raw" % label)
        raw = open(raw_path, "wb")
        recorder = session.spawn(
            ["parec", "--server=" + session.pulse_server, "--device=test_sink.monitor",
             "--rate=%d" % RATE, "--channels=1", "--format=s16le", "--latency-msec=20"],
            env=session.env(), stdout=raw, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.getsize(raw_path) > 0, 10, "the recorder to start")
        time.sleep(0.3)
    move = legal_moves(start, 1)[0]
    after = play(start, 1, *move)
    session.click(*session.board.cell_centre(*move))
    session.park_pointer()
    replies = {tuple(play(after, 2, x, y)) for x, y in legal_moves(after, 2)}
    session.wait_board("%s-reply" % label, lambda c: tuple(stones(c)) in replies, timeout=30,
                       what="the move and the computer's reply")
    time.sleep(0.8)  # the last sound ends
    path = None
    if record:
        recorder.send_signal(signal.SIGINT)
        recorder.wait(timeout=10)
        raw.close()
        path = os.path.join(session.artefacts, "%s.wav" % label)
        with open(raw_path, "rb") as data, wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(data.read())
        os.remove(raw_path)

    session.focus(window)
    session.key("alt+g", "x")
    session.wait_exit()
    return path


def main():
    with Session("sound", with_sound=True) as session:
        if session.pulse_server is None:
            # Without a sound server the game must still play, only silently.
            record_a_move(session, "1", "no-sound-server", record=False)
            print("SKIP: no PulseAudio sound server could start here; the program ran silently")
            sys.exit(SKIP)
        resources = os.path.join(session.source, "app", "resources")
        templates = {}
        for name, file in (("placing", "stone_placed.wav"), ("turning", "stone_turning.wav")):
            sound = samples(os.path.join(resources, file))
            # 20 to 80 ms into the sound: the very start is left out, so that
            # a sound that began a little early or late still matches.
            templates[name] = sound[RATE * 2 // 100:RATE * 8 // 100]

        loud = record_a_move(session, "1", "sound-on")
        stats = sox_stat(loud)
        print("sound on: maximum amplitude %s" % stats["Maximum amplitude"])
        if float(stats["Maximum amplitude"]) < 0.05:
            raise Failure("with sound on the recording is silent (maximum amplitude %s)"
                          % stats["Maximum amplitude"])
        recording = samples(loud)
        # Two moves were played, each turning one stone: each sound is found
        # by its shape, once per move.
        for name, template in templates.items():
            heard = matches(recording, template)
            print("%s sound heard at %s s" % (name, ["%.2f" % at for at in heard]))
            if len(heard) < 2:
                raise Failure("the %s sound was heard %d times, expected once per move"
                              % (name, len(heard)))

        quiet = record_a_move(session, "0", "sound-off")
        stats = sox_stat(quiet)
        print("sound 0: maximum amplitude %s" % stats["Maximum amplitude"])
        if float(stats["Maximum amplitude"]) > 0.001:
            raise Failure("with sound 0 something was heard (maximum amplitude %s)"
                          % stats["Maximum amplitude"])


run(main)
