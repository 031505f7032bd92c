# SPDX-License-Identifier: MIT
"""What a real screen reader says during a move, with the program's default
settings and Orca's: Orca runs on the test's own X server and accessibility
bus and speaks through speech-dispatcher, whose speech goes to a file
instead of a sound card. The player's part is played the way Orca's user
plays it (the focus on a cell, its action 打つ): the file must then hold the
cell as Orca read it on focus ("D3 空き") and, once, the sentence about the
move and the reply, as the program said it."""

import fcntl
import os
import re
import shutil
import sys

from accessibility_bus import find, start_accessibility_bus
from harness import SKIP, Failure, Session, run, settings_with, wait_for

SPEECH_MODULES = "/usr/lib/speech-dispatcher-modules/sd_generic"
SYSTEM_PYTHON = "/usr/bin/python3"
# Orca ends any other Orca of the same user when it starts: runs of this
# test on one machine (several work trees, several builds) take turns.
MACHINE_LOCK = "/tmp/valdora-e2e-orca.lock"
EXCHANGE = re.compile(r"あなた: ([A-H][1-8])、\d+個返しました。相手: [A-H][1-8]、\d+個返しました。"
                      r"黒 \d+、白 \d+。あなたの番です。")


def speech_to_file(session, spoken):
    """A speech-dispatcher of the test's own whose one output module writes
    every text it is given as a line of `spoken`; returns its socket."""
    config = session.make_dir("speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w") as out:
        out.write('AddModule "record" "sd_generic" "record.conf"\n'
                  'DefaultModule record\n'
                  'LanguageDefaultModule "ja" "record"\n'
                  'LanguageDefaultModule "en" "record"\n'
                  'AudioOutputMethod "alsa"\n')
    with open(os.path.join(config, "modules", "record.conf"), "w") as out:
        # sd_generic puts the text, quotes escaped, in place of $DATA.
        out.write("GenericExecuteSynth \"printf '%%s\\\\n' \\'$DATA\\' >> %s\"\n" % spoken)
        for language in ("ja", "en"):
            out.write('AddVoice "%s" "MALE1" "default"\n' % language)
            out.write('GenericLanguage "%s" "%s" "utf-8"\n' % (language, language))
    # No sound card: the module's audio goes nowhere.
    with open(os.path.join(session.home, ".asoundrc"), "w") as out:
        out.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    socket = os.path.join(session.runtime, "speechd.sock")
    log = open(os.path.join(session.artefacts, "speech-dispatcher.log"), "w")
    session.spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                   "--socket-path", socket, "--log-dir", session.artefacts],
                  env=session.env(), stdout=log, stderr=log)
    wait_for(lambda: os.path.exists(socket), 10, "speech-dispatcher's socket")
    return socket


def main():
    missing = [what for what, there in (
        ("orca", shutil.which("orca")), ("speech-dispatcher", shutil.which("speech-dispatcher")),
        ("sd_generic", os.path.exists(SPEECH_MODULES)),
        ("at-spi2-core", os.path.exists("/usr/libexec/at-spi-bus-launcher"))) if not there]
    if missing:
        print("SKIP: no %s (scripts/setup installs orca, speech-dispatcher and at-spi2-core)"
              % ", ".join(missing))
        sys.exit(SKIP)
    turn = open(MACHINE_LOCK, "a")
    fcntl.flock(turn, fcntl.LOCK_EX)
    with Session("orca_speech") as session:
        address = start_accessibility_bus(session)
        spoken = os.path.join(session.artefacts, "spoken.txt")
        open(spoken, "w").close()
        socket = speech_to_file(session, spoken)
        desktop = {"DBUS_SESSION_BUS_ADDRESS": address,
                   "SPEECHD_ADDRESS": "unix_socket:" + socket}
        prefs = session.make_dir("orca")
        orca_log = open(os.path.join(session.artefacts, "orca.log"), "w")
        # Orca is a Python program of the system's: its modules are there.
        session.spawn([SYSTEM_PYTHON, shutil.which("orca"), "--replace", "--user-prefs", prefs,
                       "--debug-file", os.path.join(session.artefacts, "orca-debug.txt")],
                      env=session.env(desktop), stdout=orca_log, stderr=orca_log)
        for key, value in session.env(desktop).items():
            os.environ[key] = value
        import pyatspi  # noqa: E402 (needs the buses above)

        def heard():
            with open(spoken, encoding="utf-8", errors="replace") as lines:
                return [line.rstrip("\n") for line in lines]

        wait_for(lambda: heard(), 40, "Orca's first words")
        work = session.make_dir("work")
        settings = settings_with(gamespeed="1", flipspeed="1", animation="0", sound="0")
        session.start(work, settings, env=dict(desktop, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        session.main_window()

        def application():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name.lower() == "valdora":
                    return app
            return None

        app = wait_for(application, 20, "Valdora on the accessibility bus")
        dialog = wait_for(lambda: find(app, lambda n: n.getRoleName() == "dialog"
                                       and n.name == "ゲームの開始設定"), 20, "the new-game dialog")
        ok = find(dialog, lambda n: n.getRoleName() == "push button"
                  and n.name.replace("&", "") == "OK")
        ok.queryAction().doAction(0)
        board = wait_for(lambda: find(app, lambda n: n.getRoleName() == "table"
                                      and n.name == "盤面"), 20, "the board table")
        table = board.queryTable()
        d3 = table.getAccessibleAt(2, 3)
        wait_for(lambda: d3.description == "打てます", 10, "D3 playable")
        before = len(heard())
        if not d3.queryComponent().grabFocus():
            raise Failure("grabFocus on D3 failed")
        wait_for(lambda: any("D3" in line for line in heard()[before:]), 30,
                 "Orca reading D3 on its focus; it said %r" % heard()[before:])
        d3.queryAction().doAction(0)
        try:
            wait_for(lambda: any(EXCHANGE.search(line) for line in heard()[before:]), 30,
                     "Orca speaking the move and the reply")
        finally:
            session.log("Orca said: %r" % heard()[before:])
        said = heard()[before:]
        sentence = next(line for line in said if EXCHANGE.search(line))
        if EXCHANGE.search(sentence).group(1) != "D3":
            raise Failure("the sentence Orca spoke is about another move: %r" % sentence)
        if len([line for line in said if EXCHANGE.search(line)]) != 1:
            raise Failure("Orca did not speak the sentence exactly once: %r" % said)
        print("Orca said %d lines for the move, among them %r" % (len(said), sentence))
        # The program is ended with the session: with Orca listening to the
        # keys, the menu's exit took over 20 s in one run of several under
        # load, and how the program ends is not what this test is about.
        session.log("the program, Orca and the buses end with the session")


run(main)
