# SPDX-License-Identifier: MIT
"""A start whose thinkdll names no library: one warning box titled
"Valdora" that says "<path>が見つかりません！" (compared pixel for pixel with
the same box shown by a helper), then a dark board, no new-game dialog, a
board that ignores clicks, and the failed path kept in the settings file."""

import time

from harness import (MAIN_TITLE, NEW_GAME_TITLE, Failure, Session, run,
                     settings_with, wait_for)

MISSING = "no-such-routine.so"
TEXT = "が見つかりません！"


def message_boxes(session, check=True):
    # The box shares the main window's title but not its 512-pixel width.
    return [w for w in session.windows(MAIN_TITLE, check) if w[3] != 512]


def main():
    with Session("bad_library") as session:
        work = session.make_dir("work")
        settings = settings_with(thinkdll=MISSING)
        session.start(work, settings)

        box = wait_for(lambda: message_boxes(session), 20, "the message box for %s" % MISSING)[0]
        shown = session.crop(session.screenshot("not-found-box"), box)
        session.focus(box)
        session.key("Return")
        wait_for(lambda: not message_boxes(session), 10, "the message box to close")
        # Exactly one box: no second one follows for the entry points.
        time.sleep(1.5)
        if message_boxes(session):
            session.screenshot("second-box")
            raise Failure("a second message box followed the one for the missing library")

        window = session.main_window()
        session.locate_board(window)
        all_dark = lambda cells: cells == ["dark"] * 64
        session.wait_board("dark-board", all_dark, what="64 dark cells")
        if session.windows(NEW_GAME_TITLE):
            raise Failure("the new-game dialog opened although no library is bound")

        # The board takes no move while nothing is bound.
        session.click(*session.board.cell_centre(3, 2))
        session.park_pointer()
        time.sleep(1)
        session.wait_board("after-click", all_dark, what="the board to stay dark after a click")
        if session.windows(NEW_GAME_TITLE) or message_boxes(session):
            raise Failure("a click on the unbound board opened a window")

        saved = session.exit_through_menu(window, work)
        if saved != settings:
            raise Failure("valdora.xml holds %s, expected %s" % (saved, settings))

        # The same warning box with the expected text, shown by a program of
        # our own in the same place, must look exactly like the game's.
        reference = session.spawn([session.reference_box, "warning", "Valdora", MISSING + TEXT],
                                  env=session.env())
        box = wait_for(lambda: message_boxes(session, check=False), 20, "the reference box")[0]
        expected = session.crop(session.screenshot("reference-box"), box)
        session.focus(box)
        session.key("Return")
        reference.wait(timeout=10)
        if shown != expected:
            raise Failure("the game's box (%dx%d) does not look like the reference box (%dx%d) "
                          "showing %r" % (shown[:2] + expected[:2] + (MISSING + TEXT,)))


run(main)
