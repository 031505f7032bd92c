# SPDX-License-Identifier: MIT
"""The program under an English locale and on a screen of twice the pixel
density.

English (LC_ALL=en_US.UTF-8): the new-game dialog, the settings dialog, the
help window and the menus are in English, the board plays as usual, and
the settings file written at the end holds the same defaults as under a
Japanese locale.

Scale 2 (QT_SCALE_FACTOR=2, Japanese): the window is twice as large, the
board in it is the 2x board sheet's tiles pixel for pixel (drawn finely, not
the 1x picture enlarged), and a click in the middle of a cell, in screen
pixels, plays that cell.

Screenshots of both stay in the artefacts."""

import os

from harness import (DEFAULT_SETTINGS, MAIN_TITLE, NEW_GAME_TITLE, Failure, FineBoard, Image,
                     Session, run, start_position, stones, wait_for)

ENGLISH = {"LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"}
ENGLISH_NEW_GAME = "New Game Settings"
ENGLISH_SETTINGS = "Settings"
ENGLISH_HELP = "Valdora Help"
SCALE = 2


def english(session):
    work = session.make_dir("english")
    session.start(work, env=ENGLISH)
    window = session.main_window()
    dialog = session.wait_window(ENGLISH_NEW_GAME)
    session.screenshot("english-new-game")
    if session.windows(NEW_GAME_TITLE, check=False):
        raise Failure("the Japanese new-game dialog opened under an English locale")
    session.focus(dialog)
    session.key("Return")  # OK: YOU, black, normal
    wait_for(lambda: not session.windows(ENGLISH_NEW_GAME), 10, "the new-game dialog to close")
    session.park_pointer()
    session.locate_board(window)
    session.wait_board("english-start", lambda cells: stones(cells) == start_position(),
                       what="the start position")

    session.focus(window)
    session.key("alt+g", "e")  # &Game > S&ettings
    settings = session.wait_window(ENGLISH_SETTINGS)
    session.screenshot("english-settings")
    session.focus(settings)
    session.key("Escape")
    wait_for(lambda: not session.windows(ENGLISH_SETTINGS), 10, "the settings dialog to close")

    session.focus(window)
    session.key("alt+h", "t")  # &Help > Help &Topics
    session.wait_window(ENGLISH_HELP)
    session.screenshot("english-help")

    saved = session.exit_through_menu(window, work)  # &Game > E&xit
    if saved != DEFAULT_SETTINGS:
        raise Failure("under English valdora.xml holds %s, expected the defaults %s"
                      % (saved, DEFAULT_SETTINGS))


def scaled(session):
    work = session.make_dir("scaled")
    session.start(work, settings=None, env={"QT_SCALE_FACTOR": str(SCALE)})
    window = session.wait_window(MAIN_TITLE, where=lambda w: w[3] == 512 * SCALE)
    dialog = session.wait_window(NEW_GAME_TITLE)
    session.screenshot("scale2-new-game")
    session.focus(dialog)
    session.key("Return")
    wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
    session.park_pointer()

    sheet = Image.load(os.path.join(session.source, "app", "resources", "boardsheet@2x.png"))
    board = FineBoard(sheet, SCALE)
    shot = session.screenshot("scale2-board")
    if not board.find_origin(shot, window[1], window[2]):
        raise Failure("the 2x frame corner tile is not at the window's client origin: the board "
                      "is not drawn from the 2x sheet")
    tiles = {"empty": 0, "black": 32, "white": 64}
    start = start_position()

    def reads(shot, codes):
        for y in range(8):
            for x in range(8):
                role = ("empty", "black", "white")[codes[8 * y + x]]
                if board.mismatches(shot, x, y, tiles[role]) != 0:
                    return "cell %s%d is not the 2x %s tile" % ("ABCDEFGH"[x], y + 1, role)
        return None

    problem = reads(shot, start)
    if problem:
        raise Failure("the start position at scale 2: " + problem)

    # D3 (x 3, y 2) is legal for black at the start; click its middle in
    # screen pixels. The computer answers at once and may turn D4 back, but
    # no reply of white can take D3.
    left, top = board.cell(3, 2)
    session.click(left + board.tile // 2, top + board.tile // 2)
    session.park_pointer()

    def played():
        shot = session.screenshot("scale2-after-click")
        return shot if board.mismatches(shot, 3, 2, tiles["black"]) == 0 else None

    wait_for(played, 15, "a black stone on D3 after a click on D3 at scale 2",
             interval=0.3)
    session.focus(window)
    session.key("alt+g", "x")
    if session.wait_exit() != 0:
        raise Failure("the program at scale 2 did not end cleanly")


def main():
    with Session("english_and_scale", screen="1280x1024x24") as session:
        english(session)
        scaled(session)


run(main)
