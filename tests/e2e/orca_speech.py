# SPDX-License-Identifier: MIT
"""A whole game with a real screen reader, the program's settings and
Orca's as they come: Orca runs on the test's own X server and accessibility
bus and speaks through speech-dispatcher, whose speech goes to a file
instead of a sound card. The player plays only by keys, as Orca's user does
(a column letter, a row digit and Return on a cell described as 打てます;
Return closes a pass or result box), and the file must hold, once each, the
sentence about every move and its reply, passes of both sides among them,
the refusal of a cell that cannot be taken, of a key while the computer
thinks, and the game over with the score that the cells show. Then a few moves in English (the program under an English locale)
with the cursor following the computer's stone (表示 menu, followreply):
the sentence still comes once."""

import fcntl
import os
import re
import shutil
import sys
import time

from accessibility_bus import find, start_accessibility_bus
from harness import MAIN_TITLE, SKIP, Failure, Session, run, settings_with, wait_for

SPEECH_MODULES = "/usr/lib/speech-dispatcher-modules/sd_generic"
SYSTEM_PYTHON = "/usr/bin/python3"
# Orca ends any other Orca of the same user when it starts: runs of this
# test on one machine (several work trees, several builds) take turns.
MACHINE_LOCK = "/tmp/valdora-e2e-orca.lock"
COLUMNS = "abcdefgh"
ENGLISH = {"LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"}


class Language:
    """What the program says in one interface language."""

    def __init__(self, name, new_game, env, you, move, passed, counts, turn, end, refusal,
                 thinking, playable, black, white):
        self.name = name
        self.new_game = new_game  # the new-game dialog's title
        self.env = env
        self.move = re.compile(you + r"([A-H][1-8])" + move)  # the player's move, first
        part = r"(?:[^:]+: (?:[A-H][1-8]" + move + r"\d+[^.。]*|" + passed + r")[.。] ?)*"
        self.turn = re.compile(part + counts + turn)
        self.end = re.compile(part + end)
        self.refusal = refusal
        self.thinking = thinking
        self.playable = playable
        self.black = black
        self.white = white


JAPANESE = Language("Japanese", "ゲームの開始設定", {}, "あなた: ", "、", "パス",
                    r"黒 \d+、白 \d+。", "あなたの番です。",
                    r"ゲーム終了。黒 (\d+)、白 (\d+)。(?:あなたの勝ちです|あなたの負けです|引き分けです)。",
                    "そこには置けません", "相手は思考中です", "打てます", " 黒", " 白")
ENGLISH_TEXTS = Language("English", "New Game Settings", ENGLISH, "You: ", ", ", "pass",
                         r"Black \d+, white \d+\. ", r"Your turn\.",
                         r"Game over\. Black (\d+), white (\d+)\. (?:You win|You lose|A draw)\.",
                         "You cannot play there", "The computer is thinking", "playable",
                         " black", " white")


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
        # sd_generic puts the text, quotes escaped, in place of $DATA; it
        # would cut English at every ". ": one sentence stays one line.
        out.write('GenericDelimiters "|"\nGenericMaxChunkLength 4000\n')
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


def play(session, pyatspi, heard, language, settings, most_moves=None):
    """Plays a game by keys with Orca listening, to its end or `most_moves`
    moves; returns the number of moves and what Orca said."""
    work = session.make_dir("work-" + language.name)
    # No switch of the program's own: Orca announces itself on the bus.
    session.start(work, settings, env=dict(session.desktop, **language.env))
    window = session.main_window()
    dialog = session.wait_window(language.new_game)
    began = len(heard())
    session.focus(dialog)
    session.key("Return")  # black, 普通
    wait_for(lambda: not session.windows(language.new_game), 10, "the new-game dialog to close")

    def application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == "valdora":
                return app
        return None

    app = wait_for(application, 20, "Valdora on the accessibility bus")
    board = wait_for(lambda: find(app, lambda n: n.getRoleName() == "table"), 20, "the board")
    table = board.queryTable()

    def cell(index):
        return table.getAccessibleAt(index // 8, index % 8)

    def sentences(since):
        return [line for line in heard()[since:]
                if language.turn.search(line) or language.end.search(line)]

    wait_for(lambda: sentences(began), 20, "Orca speaking the first turn")
    session.focus(window)
    # A1 closes no line: refused, and said.
    mark = len(heard())
    session.x("xdotool", "key", "--delay", "40", "a", "1", "Return")
    wait_for(lambda: any(language.refusal in line for line in heard()[mark:]), 15,
             "Orca speaking %r; it said %r" % (language.refusal, heard()[mark:]))

    moves = []
    mark = len(heard())
    deadline = time.monotonic() + 60
    while True:
        session.check_running()
        if time.monotonic() > deadline:
            raise Failure("no end after %d moves; Orca said %r" % (len(moves), heard()[-10:]))
        boxes = [w for w in session.windows(MAIN_TITLE) if w[3] != 512]
        if boxes:
            # A pass or the result: Return presses its button.
            session.focus(boxes[0])
            session.x("xdotool", "key", "Return")
            time.sleep(0.2)
            continue
        said = sentences(mark)
        if moves and not said:
            time.sleep(0.05)
            continue
        if moves:
            if len(said) != 1:
                raise Failure("after %s Orca said %d sentences: %r" % (moves[-1], len(said), said))
            found = language.move.search(said[0])
            if found is None or found.group(1) != moves[-1]:
                raise Failure("after %s Orca said %r" % (moves[-1], said[0]))
            end = language.end.search(said[0])
            if end:
                names = [cell(i).name for i in range(64)]
                shown = (sum(1 for n in names if n.endswith(language.black)),
                         sum(1 for n in names if n.endswith(language.white)))
                if (int(end.group(1)), int(end.group(2))) != shown:
                    raise Failure("Orca said %r but the cells hold black %d, white %d"
                                  % (said[0], shown[0], shown[1]))
                return len(moves), said[0], heard()[began:]
        if most_moves is not None and len(moves) == most_moves:
            return len(moves), None, heard()[began:]
        playable = [i for i in range(64) if cell(i).description == language.playable]
        if not playable:
            time.sleep(0.05)  # a pass box is on its way
            continue
        # Always the first: against basemind at 普通 the game then has
        # passes of both sides (and stays the same game run after run).
        index = playable[0]
        square = "ABCDEFGH"[index % 8] + str(index // 8 + 1)
        mark = len(heard())
        session.log("play %s" % square)
        keys = [COLUMNS[index % 8], square[1], "Return"]
        if not moves:
            keys.append("Return")  # again at once, while the computer thinks: refused, and said
        session.x("xdotool", "key", "--delay", "40", *keys)
        moves.append(square)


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
        session.desktop = {"DBUS_SESSION_BUS_ADDRESS": address,
                           "SPEECHD_ADDRESS": "unix_socket:" + socket}
        prefs = session.make_dir("orca")
        orca_log = open(os.path.join(session.artefacts, "orca.log"), "w")
        # Orca is a Python program of the system's: its modules are there.
        session.spawn([SYSTEM_PYTHON, shutil.which("orca"), "--replace", "--user-prefs", prefs,
                       "--debug-file", os.path.join(session.artefacts, "orca-debug.txt")],
                      env=session.env(session.desktop), stdout=orca_log, stderr=orca_log)
        for key, value in session.env(session.desktop).items():
            os.environ[key] = value
        import pyatspi  # noqa: E402 (needs the buses above)

        def heard():
            with open(spoken, encoding="utf-8", errors="replace") as lines:
                return [line.rstrip("\n") for line in lines]

        wait_for(lambda: heard(), 40, "Orca's first words")
        settings = settings_with(gamespeed="1", flipspeed="1", animation="0", sound="0")
        try:
            moves, end, said = play(session, pyatspi, heard, JAPANESE, settings)
        finally:
            session.log("Orca said: %r" % heard())
        session.log("%d moves, the end: %r, %d lines said" % (moves, end, len(said)))
        # The Return while the computer thought: Orca speaks the refusal,
        # which the reply's sentence may cut short before speech-dispatcher
        # writes it down (a busy machine is slow to start the writer), so
        # Orca's own record of what it said counts too.
        with open(os.path.join(session.artefacts, "orca-debug.txt"), encoding="utf-8",
                  errors="replace") as log:
            told = "SPEECH OUTPUT: '%s" % JAPANESE.thinking in log.read()
        if not told and not any(JAPANESE.thinking in line for line in said):
            raise Failure("Orca did not say %r for the Return while the computer thought"
                          % JAPANESE.thinking)
        for passed in ("あなた: パス。", "相手: パス。"):
            if not any(passed in line and JAPANESE.move.search(line) for line in said):
                raise Failure("Orca never said %r in a sentence: %r" % (passed, said))
        print("Japanese: %d moves by keys, Orca said %r" % (moves, end))
        # The first program goes; the next speaks English.
        session.program.kill()
        session.program.wait()
        moves, _, said = play(session, pyatspi, heard, ENGLISH_TEXTS,
                              settings + [("followreply", "1")], most_moves=3)
        print("English: %d moves by keys, Orca said %r" % (
            moves, [line for line in said if ENGLISH_TEXTS.turn.search(line)][-1]))
        # The program, Orca and the buses end with the session: with Orca
        # listening to the keys, the menu's exit took over 20 s in one run of
        # several under load, and how the program ends is not what this
        # test is about.
        session.log("the program, Orca and the buses end with the session")


run(main)
