# SPDX-License-Identifier: MIT
"""Many rounds of: start the game, change one setting in a dialog, OK, and
SIGKILL at a random moment right after the OK, when the save on OK may be
anywhere from not begun to done. However the kill falls, valdora.xml is never
empty or half-written: it always holds every key, with the changed one at its
old or its new value. What a save cut short leaves behind (its temporary
file) is gone after the next start."""

import glob
import os
import random
import re
import signal
import subprocess
import time

from harness import (DEFAULT_SETTINGS, NEW_GAME_TITLE, SETTINGS_TITLE, Failure, Session,
                     read_settings, run, wait_for)

ROUNDS = 30
# Seconds from sending the OK key to the kill. Sending takes xdotool a few
# milliseconds and the save a few more, so the kill falls before, during and
# after the save.
LATEST_KILL = 0.07
KEYS = [key for key, _ in DEFAULT_SETTINGS]


def leftovers(work):
    return [path for path in glob.glob(os.path.join(work, "valdora.xml.*"))
            if re.fullmatch(r"valdora\.xml\.[A-Za-z0-9]{6}", os.path.basename(path))]


def press(session, key):
    """Starts sending one key and returns at once, so the kill can fall
    while the key is still on its way."""
    session.log("key " + key)
    return subprocess.Popen(["xdotool", "key", key], env=session.env())


def main():
    chance = random.Random(int(os.environ.get("VALDORA_E2E_SEED", "0")) or None)
    with Session("kill_loop") as session:
        work = session.make_dir("work")
        path = os.path.join(work, "valdora.xml")
        state = dict(DEFAULT_SETTINGS)
        outcomes = {"old": 0, "new": 0}
        left_behind = 0
        for round_number in range(ROUNDS):
            session.start(work)
            session.main_window()
            dialog = session.wait_window(NEW_GAME_TITLE)
            stale = leftovers(work)
            if stale:
                raise Failure("round %d: the start did not remove %s" % (round_number, stale))
            session.focus(dialog)
            if round_number % 2 == 0:
                key, new = "username", "R%d" % round_number
                session.key("ctrl+a")
                session.type(new)
                finish = "Return"
            else:
                session.key("Escape")
                wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10,
                         "the new-game dialog to close")
                session.key("alt+g", "e")
                settings = session.wait_window(SETTINGS_TITLE)
                session.focus(settings)
                key = "cursor"
                new = "0" if state["cursor"] != "0" else "1"
                session.key("alt+n" if new == "0" else "alt+e")  # 表示しない / 空のマス
                finish = "Return"
            delay = chance.uniform(0, LATEST_KILL)
            sender = press(session, finish)
            time.sleep(delay)
            session.program.send_signal(signal.SIGKILL)
            sender.wait(timeout=10)
            status = session.wait_exit(timeout=10)
            if status != -signal.SIGKILL:
                raise Failure("round %d: the program ended with status %d before the kill"
                              % (round_number, status))

            with open(path, "rb") as settings_file:
                raw = settings_file.read()
            if not raw.strip():
                raise Failure("round %d: valdora.xml is empty after a kill %.3f s after OK"
                              % (round_number, delay))
            try:
                saved = read_settings(path)
            except Exception as error:
                raise Failure("round %d: valdora.xml is not whole after a kill %.3f s after OK "
                              "(%s):\n%r" % (round_number, delay, error, raw))
            if [k for k, _ in saved] != KEYS:
                raise Failure("round %d: valdora.xml holds the keys %s" % (round_number, saved))
            values = dict(saved)
            for other in KEYS:
                if other != key and values[other] != state[other]:
                    raise Failure("round %d: %s became %r, only %s was changed"
                                  % (round_number, other, values[other], key))
            if values[key] == new and new != state[key]:
                outcomes["new"] += 1
            elif values[key] == state[key]:
                outcomes["old"] += 1
            else:
                raise Failure("round %d: %s holds %r, neither the old %r nor the new %r"
                              % (round_number, key, values[key], state[key], new))
            state = values
            left_behind += bool(leftovers(work))
            session.log("round %d: kill %.3f s after OK, %s %s" % (
                round_number, delay, key, "new" if values[key] == new else "old"))

        # One more start and a proper end: nothing left behind, nothing lost.
        session.start(work)
        window = session.main_window()
        dialog = session.wait_window(NEW_GAME_TITLE)
        if leftovers(work):
            raise Failure("the last start did not remove %s" % leftovers(work))
        session.focus(dialog)
        session.key("Escape")
        wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
        saved = session.exit_through_menu(window, work)
        if saved != [(k, state[k]) for k in KEYS]:
            raise Failure("at the end valdora.xml holds %s, expected %s" % (saved, state))
        print("%d rounds: the new value kept %d times, the old one %d times; a save cut short "
              "left its temporary file %d times" % (ROUNDS, outcomes["new"], outcomes["old"],
                                                     left_behind))


run(main)
