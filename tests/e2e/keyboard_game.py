# SPDX-License-Identifier: MIT
"""A game played by keyboard only, checked on screen: the arrow keys show
the cursor tile although the cursor aid is off, a letter and a digit move it,
Return on a cell where black cannot play is refused and changes nothing, and
Return and Space play moves that the computer answers, until the game ends
or eight moves are played; the menu's exit by its keys."""

import time

from harness import (NEW_GAME_TITLE, Failure, Session, diagram, legal_moves, play, run,
                     settings_with, start_position, stones, wait_for)

COLUMNS = "abcdefgh"


def status_panes(shot, window):
    """The pixels of the status bar's turn and message panes."""
    _, x, y, w, h = window
    return b"".join(shot.data[3 * (row * shot.width + x):3 * (row * shot.width + x + w * 3 // 5)]
                    for row in range(y + h - 18, y + h - 3))


def replies(position, colour):
    """Every position after `colour` plays, or `position` itself when it cannot."""
    moves = legal_moves(position, colour)
    return [play(position, colour, x, y) for x, y in moves] or [position]


def main():
    with Session("keyboard_game") as session:
        work = session.make_dir("work")
        # The cursor aid off: only the keys can show the cursor tile.
        settings = settings_with(cursor="0", gamespeed="1", flipspeed="1", animation="0",
                                 sound="0")
        session.start(work, settings)
        window = session.main_window()
        dialog = session.wait_window(NEW_GAME_TITLE)
        session.locate_board(window)
        session.focus(dialog)
        session.key("Return")  # black, 普通
        wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
        session.park_pointer()

        position = start_position()
        plain = [{0: "empty", 1: "black", 2: "white"}[c] for c in position]
        session.wait_board("untouched", lambda c: c == plain,
                           what="the start position with no cursor before any key")

        # The current cell of a new game is A1: Right shows the cursor on B1.
        session.focus(window)
        session.key("Right")
        expected = list(plain)
        expected[1] = "cursor"
        session.wait_board("arrow-right", lambda c: c == expected,
                           what="the cursor tile on B1 after the Right key")

        # A1 is empty but closes no line: Return is refused as a click is.
        before = status_panes(session.screenshot("before-refusal"), window)
        session.key("a", "1", "Return")
        time.sleep(1.0)  # long enough for a wrongly accepted move to show
        expected = list(plain)
        expected[0] = "cursor"
        session.wait_board("refused", lambda c: c == expected,
                           what="the cursor on A1 and no stone placed")
        if status_panes(session.screenshot("refusal-status"), window) == before:
            raise Failure("the status bar did not change after Return on A1")

        moves = 0
        while moves < 8:
            choices = legal_moves(position, 1)
            if not choices:
                break
            # Alternate the two ways to reach a cell and the two keys to play it.
            x, y = choices[moves % len(choices)]
            if moves % 2 == 0:
                session.key(COLUMNS[x], str(y + 1))
            else:
                session.key("Home")  # not a board key: it moves nothing
                session.key(COLUMNS[0], "1")
                session.key(*(["Right"] * x + ["Down"] * y))
            cells = session.wait_board("move-%02d-cursor" % moves,
                                       lambda c: c[8 * y + x] == "cursor",
                                       what="the cursor on %s%d" % ("ABCDEFGH"[x], y + 1))
            if stones(cells) != position:
                raise Failure("moving the cursor changed the board:\n%s" % diagram(stones(cells)))
            session.key("Return" if moves % 4 < 2 else "space")
            after = play(position, 1, x, y)
            wanted = {tuple(p) for p in replies(after, 2)}
            cells = session.wait_board("move-%02d" % moves,
                                       lambda c: tuple(stones(c)) in wanted, timeout=30,
                                       what="black at %s%d by key and white's reply:\n%s"
                                       % ("ABCDEFGH"[x], y + 1, diagram(after)))
            position = stones(cells)
            moves += 1
            if not legal_moves(position, 1) and legal_moves(position, 2):
                break  # black would pass: the pass box belongs to another test
        if moves < 5:
            raise Failure("only %d moves were played by keyboard" % moves)
        session.log("%d moves played by keyboard" % moves)

        saved = session.exit_through_menu(window, work)
        if saved[:8] != settings:
            raise Failure("valdora.xml holds %s, expected %s" % (saved, settings))


run(main)
