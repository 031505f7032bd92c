# SPDX-License-Identifier: MIT
"""A whole game played only the way a screen reader plays it: on the real
accessibility bus (AT-SPI, started here with a session bus of its own), the
new-game dialog is answered by pressing its button, every move is made by
putting the focus on a cell (grabFocus) and running its action 打つ, and every
pass or result box is closed by its button. What the program tells the
screen reader is recorded from the bus: the table and its headers, the name
change of each cell that changes, the focus on the cell, and one sentence
after each move and reply ("あなた: D3、1個返しました。相手: ..."), said as
a notification that appears with the sentence as its name, ending with the
game over and the score."""

import os
import re
import shutil
import sys
import time

from accessibility_bus import find, start_accessibility_bus
from harness import SKIP, Failure, Session, run, settings_with, wait_for

BOARD_NAME = "盤面"
TURN_SENTENCE = re.compile(r"^(?:(?:あなた|相手): (?:[A-H][1-8]、\d+個返しました|パス)。)*"
                           r"黒 (\d+)、白 (\d+)。あなたの番です。$")
END_SENTENCE = re.compile(r"^(?:(?:あなた|相手): (?:[A-H][1-8]、\d+個返しました|パス)。)*"
                          r"ゲーム終了。黒 (\d+)、白 (\d+)。(?:あなたの勝ちです|あなたの負けです|"
                          r"引き分けです)。$")
MOVE = re.compile(r"あなた: ([A-H][1-8])、")


def main():
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher") or not shutil.which("dbus-daemon"):
        print("SKIP: no AT-SPI bus (scripts/setup installs at-spi2-core)")
        sys.exit(SKIP)
    with Session("screen_reader_game") as session:
        address = start_accessibility_bus(session)
        # This process is the screen reader: it reaches the same buses.
        for key, value in session.env({"DBUS_SESSION_BUS_ADDRESS": address}).items():
            os.environ[key] = value
        import pyatspi  # noqa: E402 (needs the buses above)
        from gi.repository import GLib

        class Heard:
            """One event as the screen reader took it in when it came."""

            def __init__(self, event):
                self.type = event.type
                self.detail1 = event.detail1
                self.role = self.name = self.description = ""
                try:
                    source = event.source
                    self.role = source.getRoleName()
                    self.name = source.name
                    self.description = source.description
                except Exception:  # a box that has closed meanwhile
                    pass

        events = []

        def heard(event):
            events.append(Heard(event))

        for kind in ("object:state-changed:showing",
                     "object:property-change:accessible-name", "object:state-changed:focused",
                     "focus:"):
            pyatspi.Registry.registerEventListener(heard, kind)

        def pump(seconds=0.0):
            end = time.monotonic() + seconds
            context = GLib.MainContext.default()
            while True:
                while context.iteration(False):
                    pass
                if time.monotonic() >= end:
                    return
                time.sleep(0.02)

        work = session.make_dir("work")
        settings = settings_with(gamespeed="1", flipspeed="1", animation="0", sound="0")
        session.start(work, settings, env={"DBUS_SESSION_BUS_ADDRESS": address,
                                           "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        session.main_window()

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name.lower() == "valdora":
                    return app
            return None

        app = wait_for(application, 20, "Valdora on the accessibility bus")

        def dump(node, depth=0, out=None):
            out = [] if out is None else out
            if node is None or depth > 6:
                return out
            out.append("  " * depth + "%s %r %r" % (node.getRoleName(), node.name,
                                                    node.description))
            if node.getRoleName() != "table":
                for child in node:
                    dump(child, depth + 1, out)
            return out

        pump(1.0)
        with open(os.path.join(session.artefacts, "tree.txt"), "w") as out:
            out.write("\n".join(dump(app)))
        board = wait_for(lambda: find(app, lambda n: n.getRoleName() == "table"
                                      and n.name == BOARD_NAME), 20, "the board table")
        table = board.queryTable()
        if (table.nRows, table.nColumns) != (8, 8):
            raise Failure("the board is a table of %d x %d" % (table.nRows, table.nColumns))
        headers = ([table.getRowDescription(i) for i in range(8)],
                   [table.getColumnDescription(i) for i in range(8)])
        if headers != (list("12345678"), list("ABCDEFGH")):
            raise Failure("the table's headers are %r" % (headers,))

        def boxes():
            """The program's open boxes and dialogs, as the screen reader
            finds them."""
            found = []
            for window in app:
                if window is None or window.getRoleName() not in ("alert", "dialog"):
                    continue
                if window.getState().contains(pyatspi.STATE_SHOWING):
                    found.append(window)
            return found

        def press_button(window, name=None):
            button = find(window, lambda n: n.getRoleName() == "push button"
                          and (name is None or n.name.replace("&", "") == name))
            if button is None:
                raise Failure("no button in %r" % window.name)
            session.log("press %r in %r" % (button.name, window.name))
            button.queryAction().doAction(0)

        # The new-game dialog, as it comes: black, 普通.
        dialog = wait_for(lambda: next((b for b in boxes() if b.name == "ゲームの開始設定"), None),
                          20, "the new-game dialog")
        press_button(dialog, "OK")
        wait_for(lambda: not boxes(), 10, "the new-game dialog to close")

        def cell(index):
            return table.getAccessibleAt(index // 8, index % 8)

        def board_sentences():
            """What the program said: a notification appearing with the
            sentence as its name."""
            return [e.name for e in events
                    if e.type.startswith("object:state-changed:showing") and e.detail1 == 1
                    and e.role == "notification"]

        def focused_cells():
            return [e.name for e in events
                    if e.type.startswith("object:state-changed:focused") and e.detail1 == 1
                    and e.role == "table cell"]

        def renamed_cells():
            return [e.name[:2] for e in events
                    if e.type == "object:property-change:accessible-name"
                    and e.role == "table cell"]

        moves = []
        first_move_at = 0
        last_press_at = 0
        began = time.monotonic()
        sentences_seen = 0
        box_texts = []
        while True:
            pump(0.05)
            session.check_running()
            for box in boxes():
                texts = [n.name for n in [find(box, lambda n: n.getRoleName() == "label")] if n]
                box_texts.append(texts)
                last_press_at = len(events)
                press_button(box)
                pump(0.2)
            sentences = board_sentences()
            if sentences and END_SENTENCE.match(sentences[-1]):
                break
            if len(sentences) == sentences_seen or not TURN_SENTENCE.match(sentences[-1] or ""):
                if len(moves) > 64 or time.monotonic() - began > 40:
                    raise Failure("no end after %d moves; heard %r" % (
                        len(moves), [(e.type, e.role, e.name, e.description)
                                     for e in events][-12:]))
                continue
            sentences_seen = len(sentences)
            playable = [i for i in range(64) if cell(i).description == "打てます"]
            if not playable:
                raise Failure("the human's turn with no playable cell: %r" % sentences[-1])
            target = cell(playable[0])
            name = target.name
            if not target.queryComponent().grabFocus():
                raise Failure("grabFocus on %s failed" % name)
            wait_for(lambda: (pump(), focused_cells() and focused_cells()[-1] == name)[1], 10,
                     "the focus on %s" % name)
            actions = target.queryAction()
            if actions.getName(0) != "打つ":
                raise Failure("the cell's first action is %r" % actions.getName(0))
            session.log("play %s" % name)
            if not moves:
                first_move_at = len(board_sentences())
            actions.doAction(0)
            moves.append(name.split()[0])

        # The result box closed: the focus is back on a cell of the board.
        wait_for(lambda: (pump(), any(e.type.startswith("object:state-changed:focused")
                                      and e.detail1 == 1 and e.role == "table cell"
                                      for e in events[last_press_at:]))[1], 10,
                 "the focus back on the board after the result box")
        pump(0.3)
        sentences = board_sentences()
        with open(os.path.join(session.artefacts, "announcements.txt"), "w") as out:
            out.write("\n".join(sentences) + "\n")
        session.log("%d moves, %d sentences, boxes %r" % (len(moves), len(sentences), box_texts))
        # One sentence for each move of the human and the replies to it.
        after = sentences[first_move_at:]
        spoken = [MOVE.match(s).group(1) for s in after if MOVE.match(s)]
        if spoken != moves:
            raise Failure("moves %r but sentences for %r" % (moves, spoken))
        if len(after) != len(moves):
            raise Failure("%d sentences for %d moves:\n%s" % (len(sentences), len(moves),
                                                              "\n".join(sentences)))
        black = sum(1 for i in range(64) if cell(i).name.endswith(" 黒"))
        white = sum(1 for i in range(64) if cell(i).name.endswith(" 白"))
        last = END_SENTENCE.match(sentences[-1])
        if (int(last.group(1)), int(last.group(2))) != (black, white):
            raise Failure("the end says %s but the cells hold black %d, white %d" % (
                sentences[-1], black, white))
        missing = [m for m in moves if m not in renamed_cells()]
        if missing:
            raise Failure("no name change was heard for %r" % missing)
        if not box_texts or not box_texts[-1] or not box_texts[-1][0].startswith("ゲーム終了\n"):
            raise Failure("the last box was %r, not the result" % (box_texts[-1:],))
        print("%d moves by AT-SPI, black %d, white %d" % (len(moves), black, white))
        session.exit_through_menu(session.main_window(), work)


run(main)
