# SPDX-License-Identifier: MIT
"""The menu 棋譜 by its keys, checked on screen: two moves, take back
(Ctrl+Z) and replay (Ctrl+Y), the record window beside the main one
(Ctrl+L), the transcript on the clipboard (Ctrl+C, read with xclip), the
game saved as GGF (Ctrl+S), one more move, and the saved game opened again
(Ctrl+O) at its position."""

import os
import re
import shutil

from harness import (NEW_GAME_TITLE, SKIP, Failure, Session, diagram, legal_moves, play, run,
                     settings_with, start_position, stones, wait_for)

OPEN_TITLE = "棋譜を開く"
# The record window names the routine that plays and its level.
RECORD_TITLE = "棋譜 — basemind.so — 普通"


def replies(position, colour):
    """Every position after `colour` plays, or `position` itself when it cannot."""
    moves = legal_moves(position, colour)
    return [play(position, colour, x, y) for x, y in moves] or [position]


def transcript_position(text):
    """The position a transcript leads to from the start, passes filled in."""
    position, colour = start_position(), 1
    for x, y in [("abcdefgh".index(m[0]), int(m[1]) - 1) for m in re.findall("..", text)]:
        if not legal_moves(position, colour):
            colour = 3 - colour
        after = play(position, colour, x, y)
        if after is None:
            raise Failure("the copied transcript %r holds an illegal move %s%d" % (text, x, y))
        position, colour = after, 3 - colour
    return position


def main():
    if not shutil.which("xclip"):
        print("xclip is not installed (scripts/setup installs it)")
        raise SystemExit(SKIP)
    with Session("record_menu") as session:
        work = session.make_dir("work")
        settings = settings_with(gamespeed="1", flipspeed="1", animation="0", sound="0")
        session.start(work, settings)
        window = session.main_window()
        dialog = session.wait_window(NEW_GAME_TITLE)
        session.locate_board(window)
        session.focus(dialog)
        session.key("Return")  # black, 普通
        wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
        session.park_pointer()

        def move_and_reply(position, label):
            x, y = legal_moves(position, 1)[0]
            after = play(position, 1, x, y)
            session.click(*session.board.cell_centre(x, y))
            session.park_pointer()
            wanted = [tuple(p) for p in replies(after, 2)]
            cells = session.wait_board(label, lambda c: tuple(stones(c)) in wanted, timeout=30,
                                       what="black at %s%d and white's reply"
                                       % ("ABCDEFGH"[x], y + 1))
            return stones(cells)

        def board_shows(label, position, what):
            session.wait_board(label, lambda c: stones(c) == position,
                               what="%s:\n%s" % (what, diagram(position)))

        first = move_and_reply(start_position(), "first-move")
        second = move_and_reply(first, "second-move")

        session.focus(window)
        session.key("ctrl+z")
        board_shows("taken-back", first, "the position before the second move after Ctrl+Z")
        session.key("ctrl+y")
        board_shows("replayed", second, "the second move and its reply again after Ctrl+Y")

        # The record window opens beside the main window.
        session.key("ctrl+l")
        record = session.wait_window(RECORD_TITLE)
        if record[1] < window[1] + window[3] - 1:
            raise Failure("the record window %s is not beside the main window %s"
                          % (record[1:], window[1:]))
        session.screenshot("record-window")
        session.focus(window)
        session.key("ctrl+l")
        wait_for(lambda: not session.windows(RECORD_TITLE), 10, "the record window to close")

        # The transcript on the clipboard: four moves that lead to the board.
        session.focus(window)
        session.key("ctrl+c")
        copied = wait_for(lambda: session.x("xclip", "-o", "-selection", "clipboard",
                                            check=False).strip(), 10, "the clipboard's text")
        if not re.fullmatch("([a-h][1-8]){4}", copied):
            raise Failure("the clipboard holds %r, expected four moves such as f5d6c3d3" % copied)
        if transcript_position(copied) != second:
            raise Failure("the copied transcript %r does not lead to the board:\n%s"
                          % (copied, diagram(second)))

        # Saved as GGF through the file dialog.
        path = os.path.join(work, "game.ggf")
        session.save_game(window, path)
        with open(path, encoding="utf-8") as saved:
            text = saved.read()
        moves = "".join(m.lower() for m in re.findall(r"[BW]\[([a-hA-H][1-8])\]", text))
        if not text.startswith("(;GM[Othello]") or moves != copied:
            raise Failure("the saved file holds %r, expected a GGF game of %s" % (text, copied))

        # One more move, then the saved game opened again.
        third = move_and_reply(second, "third-move")
        if third == second:
            raise Failure("the third move did not change the board")
        session.focus(window)
        session.key("ctrl+o")
        dialog = session.wait_window(OPEN_TITLE)
        session.focus(dialog)
        session.type(path)
        session.key("Return")
        board_shows("opened", second, "the saved position after Ctrl+O")

        saved_settings = session.exit_through_menu(window, work)
        if saved_settings != settings:
            raise Failure("valdora.xml holds %s, expected %s" % (saved_settings, settings))


run(main)
