# SPDX-License-Identifier: MIT
"""Starts from a working directory that is not the program's folder: no
version warning, the start position on the board once the new-game dialog
is cancelled, the about box through the help menu, and a fresh settings
file with the defaults in that directory. The about box must look the same,
pixel for pixel, as when the program is started in its own folder (the
version comes from the program, not from the working directory) and as the
about box of the project's version shown by a helper."""

import os

from harness import (ABOUT_TITLE, MAIN_TITLE, NEW_GAME_TITLE, DEFAULT_SETTINGS, Failure, Session,
                     run, start_position, stones, wait_for)


def about_box(session, work, label):
    """Runs the program in `work` up to its about box; returns the box's
    pixels. Checks the start-up on the way."""
    session.start(work)
    window = session.main_window()
    dialog = session.wait_window(NEW_GAME_TITLE)
    # A version that could not be read would have shown a box titled
    # "Valdora" before the main window.
    if [w for w in session.windows(MAIN_TITLE) if w[3] != 512]:
        session.screenshot("%s-unexpected-box" % label)
        raise Failure("a message box titled Valdora appeared at start-up in %s" % work)

    session.focus(dialog)
    session.key("Escape")  # cancel: the game set up at start-up stays
    wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
    session.park_pointer()
    session.locate_board(window)
    start = start_position()
    cells = session.wait_board("%s-start-position" % label, lambda c: stones(c) == start,
                               what="the start position")
    if "dark" in cells or "cursor" in cells:
        raise Failure("the start position shows dark or cursor tiles: %s" % cells)

    session.focus(window)
    session.key("alt+h", "a")  # ヘルプ(&H) > バージョン情報(&A)
    about = session.wait_window(ABOUT_TITLE)
    shot = session.screenshot("%s-about-box" % label)
    pixels = session.crop(shot, about)
    session.focus(about)
    session.key("Return")
    wait_for(lambda: not session.windows(ABOUT_TITLE), 10, "the about box to close")

    saved = session.exit_through_menu(window, work)
    if saved != DEFAULT_SETTINGS:
        raise Failure("valdora.xml in %s holds %s, expected the defaults %s"
                      % (work, saved, DEFAULT_SETTINGS))
    return pixels


def main():
    with Session("about_elsewhere") as session:
        elsewhere = about_box(session, session.make_dir("somewhere-else"), "elsewhere")
        own_folder = about_box(session, os.path.dirname(session.valdora), "own-folder")
        if elsewhere != own_folder:
            raise Failure("the about box differs between a start elsewhere (%dx%d) and one in the "
                          "program's folder (%dx%d)" % (elsewhere[:2] + own_folder[:2]))
        # The about box of the program's own version, shown by a helper.
        reference = session.spawn([session.reference_box, "about", session.version_text],
                                  env=session.env())
        about = session.wait_window(ABOUT_TITLE, where=lambda w: True)
        expected = session.crop(session.screenshot("reference-about-box"), about)
        session.focus(about)
        session.key("Return")
        reference.wait(timeout=10)
        if elsewhere != expected:
            raise Failure("the about box (%dx%d) does not look like the reference about box "
                          "(%dx%d) of version %s" % (elsewhere[:2] + expected[:2]
                                                     + (session.version_text,)))


run(main)
