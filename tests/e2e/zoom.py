# SPDX-License-Identifier: MIT
"""The board enlarged to 200 % (表示 > 拡大表示) on an ordinary screen.

The window is twice as wide, and the board in it is drawn from the 2x board
sheet: the frame's corner and every cell of the start position equal the 2x
sheet's tiles pixel for pixel (tolerance 0). That comparison is shown to
tell a crisp board from an enlarged 1x one: the 1x sheet scaled up, smoothly
or pixel-doubled, differs from the screen in more than a third of each
cell's compared pixels. A click in the middle
of an enlarged cell plays that cell. The first new-game dialog opens
centred over the enlarged window.

The window at 200 % is kept in the artefacts in Japanese and in English
(zoom200-japanese.png, zoom200-english.png)."""

import os
import subprocess

from harness import (MAIN_TITLE, NEW_GAME_TITLE, Failure, FineBoard, Image, Session, read_settings,
                     run, save_window, settings_with, start_position, wait_for)

ZOOM = 2
ENGLISH = {"LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"}
ENGLISH_NEW_GAME = "New Game Settings"
TILES = {"empty": 0, "black": 32, "white": 64}


def zoomed_settings():
    return settings_with(cursor="0") + [("zoom", str(100 * ZOOM))]


def enlarged_window(session):
    return session.wait_window(MAIN_TITLE, where=lambda w: w[3] == 512 * ZOOM)


def check_centred(dialog, window):
    for axis, (start, length) in (("across", (1, 3)), ("down", (2, 4))):
        dialog_centre = dialog[start] + dialog[length] / 2
        window_centre = window[start] + window[length] / 2
        if abs(dialog_centre - window_centre) > 1:
            raise Failure("the new-game dialog %s is not centred %s over the window %s"
                          % (dialog[1:], axis, window[1:]))


def wrong_cells(board, shot, codes, tolerance=0):
    """The cells that do not show their stone's tile of the board's sheet."""
    wrong = []
    for y in range(8):
        for x in range(8):
            role = ("empty", "black", "white")[codes[8 * y + x]]
            if board.mismatches(shot, x, y, TILES[role], tolerance) != 0:
                wrong.append("ABCDEFGH"[x] + str(y + 1))
    return wrong


def enlarged_sheet(session, sheet, how):
    """The 1x sheet made twice as large by ImageMagick: -resize smooths,
    -scale doubles each pixel."""
    path = os.path.join(session.artefacts, "boardsheet-%s.png" % how.strip("-"))
    subprocess.run(["convert", sheet, how, "%d%%" % (100 * ZOOM), path], check=True)
    return Image.load(path)


def japanese(session):
    work = session.make_dir("japanese")
    session.start(work, settings=zoomed_settings())
    window = enlarged_window(session)
    dialog = session.wait_window(NEW_GAME_TITLE)
    check_centred(dialog, window)
    session.focus(dialog)
    session.key("Return")  # black, normal level
    wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
    session.park_pointer()

    resources = os.path.join(session.source, "app", "resources")
    board = FineBoard(Image.load(os.path.join(resources, "boardsheet@2x.png")), ZOOM)
    shot = wait_for(lambda: (lambda s: s if board.find_origin(s, window[1], window[2]) else None)(
        session.screenshot("zoom200-board")), 10, "the 2x frame corner at the window's origin")
    wrong = wrong_cells(board, shot, start_position())
    if wrong:
        raise Failure("at 200 %% these cells are not the 2x sheet's tiles: %s" % " ".join(wrong))

    # The same comparison refuses a 1x board enlarged: every cell differs in
    # more than a third of its compared pixels.
    inner = board.tile - 2 * 4 * ZOOM
    for how in ("-resize", "-scale"):
        blurred = FineBoard(enlarged_sheet(session, os.path.join(resources, "boardsheet.png"),
                                           how), ZOOM)
        blurred.origin = board.origin
        codes = start_position()
        for y in range(8):
            for x in range(8):
                role = ("empty", "black", "white")[codes[8 * y + x]]
                differing = blurred.mismatches(shot, x, y, TILES[role])
                if differing * 3 <= inner * inner:
                    raise Failure("the 1x sheet enlarged with %s matches cell %s%d too closely "
                                  "(%d of %d pixels differ): the check cannot tell it from the 2x "
                                  "board" % (how, "ABCDEFGH"[x], y + 1, differing, inner * inner))

    # D3 is legal for black at the start; no reply of white can take it.
    left, top = board.cell(3, 2)
    session.click(left + board.tile // 2, top + board.tile // 2)
    session.park_pointer()
    wait_for(lambda: board.mismatches(session.screenshot("zoom200-after-click"), 3, 2,
                                      TILES["black"]) == 0,
             15, "a black stone on D3 after a click on the enlarged D3", interval=0.3)
    session.focus(window)
    save_window(session, window, "zoom200-japanese")
    saved = session.exit_through_menu(window, work)
    if ("zoom", "200") not in saved:
        raise Failure("the zoom was not kept in valdora.xml: %s" % saved)


def english(session):
    work = session.make_dir("english")
    session.start(work, settings=zoomed_settings(), env=ENGLISH)
    window = enlarged_window(session)
    dialog = session.wait_window(ENGLISH_NEW_GAME)
    check_centred(dialog, window)
    session.focus(dialog)
    session.key("Return")
    wait_for(lambda: not session.windows(ENGLISH_NEW_GAME), 10, "the new-game dialog to close")
    session.park_pointer()
    resources = os.path.join(session.source, "app", "resources")
    board = FineBoard(Image.load(os.path.join(resources, "boardsheet@2x.png")), ZOOM)
    wait_for(lambda: board.find_origin(session.screenshot("english-board"), window[1], window[2]),
             10, "the 2x frame corner at the window's origin in English")
    save_window(session, window, "zoom200-english")
    session.exit_through_menu(window, work)
    if read_settings(os.path.join(work, "valdora.xml"))[-1] != ("zoom", "200"):
        raise Failure("under English the zoom was not kept")


def main():
    with Session("zoom", screen="1280x1024x24") as session:
        japanese(session)
        english(session)


run(main)
