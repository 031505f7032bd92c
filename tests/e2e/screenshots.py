# SPDX-License-Identifier: MIT
"""Makes the screenshots of the AppStream metainfo from the installed
program, drawn at twice the size (QT_SCALE_FACTOR=2, as on a screen of
double density): software centres want them at least 620 pixels wide, and
the window is 512. First, at the normal size where the board can be read,
a game is played a few moves in and saved; then, at twice the size, the
new-game dialog over the board at the first start, and that game opened
again with the cursor on a cell where a stone may be placed. They are kept
in the artefact folder; with VALDORA_UPDATE_SCREENSHOTS=1 they also replace
the committed ones under packaging/screenshots/."""

import os
import shutil
import subprocess

from harness import (MAIN_TITLE, NEW_GAME_TITLE, Session, legal_moves, play, run, save_window,
                     settings_with, start_position, stones, wait_for)

SCALE = 2
OPEN_TITLE = "棋譜を開く"


def differs(first, second):
    """Whether two pictures of one size differ in any pixel."""
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                            capture_output=True, text=True)
    return result.stderr.strip() not in ("0", "")


def settled_window(session, window, name):
    """name.png once the window looks the same in two screenshots in a row:
    painted, and no stone turning any more."""
    last = [save_window(session, window, name + "-settling")]

    def same():
        shot = save_window(session, window, name)
        if differs(last[0], shot):
            last[0] = shutil.copy(shot, shot.replace(".png", "-settling.png"))
            return None
        return shot

    return wait_for(same, 15, "%s to settle" % name, interval=0.5)


def played_game(session):
    """A game a few moves in at the normal size, saved as GGF: the file and
    the cell (relative to the window) where black may play next."""
    work = session.make_dir("normal")
    session.start(work, settings_with(cursor="2"))
    window = session.main_window()
    dialog = session.wait_window(NEW_GAME_TITLE)
    session.locate_board(window)
    session.focus(dialog)
    session.key("Return")  # black, normal level
    wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
    position = start_position()
    for _ in range(3):
        x, y = legal_moves(position, 1)[0]
        session.click(*session.board.cell_centre(x, y))
        mine = play(position, 1, x, y)
        cells = session.wait_board("reply", lambda c: stones(c) != mine and stones(c) != position
                                   and sum(1 for s in stones(c) if s) > sum(1 for s in mine if s),
                                   what="the computer's reply")
        position = stones(cells)
        if not legal_moves(position, 1):
            break
    x, y = legal_moves(position, 1)[0]
    cx, cy = session.board.cell_centre(x, y)
    path = os.path.join(session.make_dir("games"), "game.ggf")
    session.save_game(window, path)
    session.exit_through_menu(window, work)
    return path, (cx - window[1], cy - window[2])


def main():
    with Session("screenshots", screen="1280x1024x24") as session:
        game, (cell_x, cell_y) = played_game(session)

        work = session.make_dir("scaled")
        session.start(work, settings_with(cursor="2"), env={"QT_SCALE_FACTOR": str(SCALE)})
        window = session.wait_window(MAIN_TITLE, where=lambda w: w[3] == 512 * SCALE)
        dialog = session.wait_window(NEW_GAME_TITLE)
        shots = [settled_window(session, window, "new-game")]

        session.focus(dialog)
        session.key("Return")
        wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
        session.move_pointer(1279, 1023)  # off the window
        session.focus(window)
        session.key("ctrl+o")
        opened = session.wait_window(OPEN_TITLE)
        session.focus(opened)
        session.type(game)
        session.key("Return")
        wait_for(lambda: not session.windows(OPEN_TITLE), 10, "the open dialog to close")
        # Everything is drawn at twice the size from the window's corner on.
        before = settled_window(session, window, "game-without-cursor")
        session.move_pointer(window[1] + SCALE * cell_x, window[2] + SCALE * cell_y)
        shot = wait_for(lambda: (lambda s: s if differs(before, s) else None)(
            save_window(session, window, "game")), 10, "the cursor on a legal cell")
        shots.append(shot)
        session.exit_through_menu(window, work)

        if os.environ.get("VALDORA_UPDATE_SCREENSHOTS") == "1":
            target = os.path.join(session.source, "packaging", "screenshots")
            os.makedirs(target, exist_ok=True)
            for shot in shots:
                shutil.copy(shot, target)


run(main)
