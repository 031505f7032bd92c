# SPDX-License-Identifier: MIT
"""The menu 検討 on screen: five poor moves played, the game reviewed (Ctrl+R)
with the review in the record window and its mistakes marked, a past
position shown by a click on a row and the game continued from it, then the
values of the legal moves on the board (Ctrl+E): digits on exactly the cells
where black can play. The same digits under an English locale and with the
board at 200 %. Screenshots of all stay in the artefacts."""

import os
import re
import time

from harness import (MAIN_TITLE, NEW_GAME_TITLE, Failure, FineBoard, Image, Session, legal_moves,
                     play, run, settings_with, start_position, stones, wait_for)

REVIEW_TITLE = "棋譜 - 振り返り"
ENGLISH = {"LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"}
ENGLISH_NEW_GAME = "New Game Settings"
# The row colours of a mistake and of a blunder in the review.
MISTAKE_ROWS = [(255, 236, 200), (255, 205, 205)]
QUICK = dict(gamespeed="1", flipspeed="1", animation="0", sound="0")
ZOOM = 2


# basemind's square weights at 普通: black plays the poorest square it can,
# so the review has mistakes to mark.
WEIGHTS = [[60, -10, 10, 5, 5, 10, -10, 60], [-10, -20, -5, -5, -5, -5, -20, -10],
           [10, -5, 15, 3, 3, 15, -5, 10], [5, -5, 3, 3, 3, 3, -5, 5],
           [5, -5, 3, 3, 3, 3, -5, 5], [10, -5, 15, 3, 3, 15, -5, 10],
           [-10, -20, -5, -5, -5, -5, -20, -10], [60, -10, 10, 5, 5, 10, -10, 60]]


def poorest(position):
    return min(legal_moves(position, 1), key=lambda m: WEIGHTS[m[1]][m[0]])


def replies(position, colour):
    moves = legal_moves(position, colour)
    return [tuple(play(position, colour, x, y)) for x, y in moves] or [tuple(position)]


def start_game(session, name, env=None, new_game_title=NEW_GAME_TITLE, extra=()):
    work = session.make_dir(name)
    session.start(work, settings_with(**QUICK) + list(extra), env=env)
    window = session.main_window()
    dialog = session.wait_window(new_game_title)
    session.locate_board(window)
    session.focus(dialog)
    session.key("Return")  # black, 普通
    wait_for(lambda: not session.windows(new_game_title), 10, "the new-game dialog to close")
    session.park_pointer()
    return window, work


def digits_on_legal_cells(session, label, position):
    """Waits until every cell where black can play is covered by its value
    (no tile of the sheet there) and every other cell is a plain tile."""
    legal = set(legal_moves(position, 1))

    def shown():
        shot = session.screenshot(label)
        cells = session.board.read(shot)
        for y in range(8):
            for x in range(8):
                covered = cells[8 * y + x] is None
                if covered != ((x, y) in legal):
                    return None
        return shot

    return wait_for(shown, 30, "the values on the cells %s" % sorted(legal), interval=0.5)


def review(session):
    window, work = start_game(session, "review")
    session.wait_board("start", lambda c: stones(c) == start_position(), what="the start")
    position = start_position()
    earlier = []  # the position after every move but the last
    for turn in range(5):
        x, y = poorest(position)
        after = play(position, 1, x, y)
        session.click(*session.board.cell_centre(x, y))
        session.park_pointer()
        wanted = replies(after, 2)
        cells = session.wait_board("move-%d" % (turn + 1), lambda c: tuple(stones(c)) in wanted,
                                   timeout=30, what="black's move and white's reply")
        earlier += [tuple(after), tuple(position)] if turn else [tuple(after)]
        position = stones(cells)
    earlier = [p for p in earlier if p != tuple(position)]

    session.focus(window)
    session.key("ctrl+r")
    record = session.wait_window(REVIEW_TITLE, timeout=30)
    shot = session.screenshot("review")
    _, left, top, width, height = record
    marked = 0
    for yy in range(top, min(top + height, shot.height)):
        for xx in range(left, min(left + width, shot.width)):
            if shot.pixel(xx, yy)[:3] in MISTAKE_ROWS:
                marked += 1
    if marked == 0:
        raise Failure("the review window shows no move marked as a mistake")
    saved_with_values(session, window, work)
    position = past_position_and_play_from_here(session, window, record, earlier, position)

    session.focus(window)
    session.key("ctrl+e")
    digits_on_legal_cells(session, "digits-ja", position)
    saved = dict(session.exit_through_menu(window, work))
    if saved.get("analysis") != "1":
        raise Failure("valdora.xml keeps analysis as %r, expected 1" % saved.get("analysis"))


def saved_with_values(session, window, work):
    """Ctrl+S after the review: every move of the GGF file carries its value
    in GGF's evaluation field, B[f5/+2.00]."""
    path = os.path.join(work, "reviewed.ggf")
    session.save_game(window, path)
    with open(path, encoding="utf-8") as saved:
        text = saved.read()
    moves = re.findall(r"(?<![A-Z])[BW]\[([^\]]*)\]", text)
    valued = [m for m in moves if re.fullmatch(r"[a-h][1-8]/[+-]\d+\.\d\d", m)]
    if not moves or len(valued) != len(moves):
        raise Failure("the reviewed game was saved as %r, expected a value on each of its moves"
                      % text)


def past_position_and_play_from_here(session, window, record, earlier, live):
    """A click on a row of the review's table shows that past position on
    the board, ← in the record window steps back to one where black is to
    move, "play from here" (Ctrl+Enter) continues from it, and 一手進む
    (Ctrl+Y) plays the moves after it again, back to the game as it was."""
    _, left, top, _, _ = record
    session.click(left + 40, top + 50)  # a row near the top of the table
    session.park_pointer()
    past = session.wait_board("past-position", lambda c: tuple(stones(c)) in earlier,
                              timeout=20, what="a past position of the game")
    moves = sum(1 for code in stones(past) if code) - 4
    if moves % 2:  # white to move there: one move back
        before = [p for p in earlier if sum(1 for code in p if code) == moves + 3] or [
            tuple(start_position())]
        session.key("Left")
        past = session.wait_board("past-position-back", lambda c: tuple(stones(c)) in before,
                                  timeout=20, what="the position one move earlier")
    session.key("ctrl+Return")
    # The game now stands there: End (the game as it stands) stays on it.
    session.key("End")
    time.sleep(1)
    session.wait_board("played-from-here", lambda c: stones(c) == stones(past), timeout=20,
                       what="the game going on from the past position")
    session.focus(window)
    # Black is to move; 一手進む brings the rest back.
    for _ in range(5):
        session.key("ctrl+y")
    cells = session.wait_board("replayed", lambda c: stones(c) == list(live), timeout=30,
                               what="the game replayed to where it stood")
    return stones(cells)


def digits_at_start(session, name, env=None, title=NEW_GAME_TITLE):
    start_game(session, name, env=env, new_game_title=title, extra=[("analysis", "1")])
    digits_on_legal_cells(session, name, start_position())


def digits_at_zoom(session):
    """The values at 200 % (the zoom of the 表示 menu, kept as `zoom`): the
    board is drawn from the 2x sheet, every cell where black can play at the
    start covered by its digits, the others plain 2x tiles."""
    work = session.make_dir("digits-200")
    session.start(work, settings_with(**QUICK) + [("analysis", "1"), ("zoom", "200")])
    window = session.wait_window(MAIN_TITLE, where=lambda w: w[3] == 512 * ZOOM)
    dialog = session.wait_window(NEW_GAME_TITLE)
    session.focus(dialog)
    session.key("Return")  # black, 普通
    wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
    session.park_pointer()
    sheet = Image.load(os.path.join(session.source, "app", "resources", "boardsheet@2x.png"))
    board = FineBoard(sheet, ZOOM)
    legal = set(legal_moves(start_position(), 1))

    def covered():
        shot = session.screenshot("digits-200")
        if not board.origin and not board.find_origin(shot, window[1], window[2]):
            return None
        for y in range(8):
            for x in range(8):
                if (x, y) in legal:
                    if board.mismatches(shot, x, y, 0) == 0:
                        return None  # still the plain empty tile
                elif start_position()[8 * y + x] == 0 and board.mismatches(shot, x, y, 0) != 0:
                    return None
        return shot

    wait_for(covered, 30, "the values on the legal cells at 200 %", interval=0.5)


def main():
    with Session("analysis") as session:
        review(session)
        digits_at_start(session, "digits-en", env=ENGLISH, title=ENGLISH_NEW_GAME)
        digits_at_zoom(session)


if __name__ == "__main__":
    run(main)
