# SPDX-License-Identifier: MIT
"""Makes the screenshots of the AppStream metainfo from the installed
program: the new-game dialog over the board at the first start, and a game
a few moves in with the cursor on a cell where a stone may be placed. They
are kept in the artefact folder; with VALDORA_UPDATE_SCREENSHOTS=1 they also
replace the committed ones under packaging/screenshots/."""

import os
import shutil
import subprocess

from harness import (NEW_GAME_TITLE, Failure, Session, legal_moves, play, run, settings_with,
                     start_position, stones, wait_for)


def save_window(session, window, name):
    """Crops the window out of a fresh screenshot into name.png."""
    shot_path = os.path.join(session.artefacts, "%02d-%s-screen.png" % (session.shots + 1, name))
    session.x("import", "-display", session.display, "-window", "root", shot_path)
    session.shots += 1
    _, x, y, w, h = window
    out = os.path.join(session.artefacts, name + ".png")
    subprocess.run(["convert", shot_path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                    "-strip", out], check=True)
    size = subprocess.run(["identify", "-format", "%wx%h", out], check=True, capture_output=True,
                          text=True).stdout
    if size != "%dx%d" % (w, h):
        raise Failure("%s.png is %s, expected the window's %dx%d" % (name, size, w, h))
    return out


def main():
    with Session("screenshots") as session:
        work = session.make_dir("work")
        session.start(work, settings_with(cursor="2"))
        window = session.main_window()
        dialog = session.wait_window(NEW_GAME_TITLE)
        session.locate_board(window)
        shots = [save_window(session, window, "new-game")]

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
        # The cursor on a cell where black may play.
        x, y = legal_moves(position, 1)[0]
        session.move_pointer(*session.board.cell_centre(x, y))
        session.wait_board("cursor", lambda c: "cursor" in c, what="the cursor on a legal cell")
        shots.append(save_window(session, window, "game"))
        session.exit_through_menu(window, work)

        if os.environ.get("VALDORA_UPDATE_SCREENSHOTS") == "1":
            target = os.path.join(session.source, "packaging", "screenshots")
            os.makedirs(target, exist_ok=True)
            for shot in shots:
                shutil.copy(shot, target)


run(main)
