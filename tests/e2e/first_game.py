# SPDX-License-Identifier: MIT
"""A first game in an empty working directory: the new-game dialog over the
main window, a name typed and white chosen, the computer's opening, an
illegal and a legal click, the cursor mode changed in the settings dialog,
the menu's exit, and the settings file written at exit."""

import time

from harness import (NEW_GAME_TITLE, SETTINGS_TITLE, Failure, Session, diagram, legal_moves,
                     play, run, settings_with, start_position, stones, wait_for)


def inside(inner, outer):
    _, x, y, w, h = inner
    _, ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def status_panes(shot, window):
    """The pixels of the status bar's text panes, along the window's bottom
    (the last pane, the game's conditions, left out)."""
    _, x, y, w, h = window
    return b"".join(shot.data[3 * (row * shot.width + x):3 * (row * shot.width + x + w * 3 // 5)]
                    for row in range(y + h - 18, y + h - 3))


def positions_after(position, colour):
    return {tuple(play(position, colour, x, y)): (x, y) for x, y in legal_moves(position, colour)}


def main():
    with Session("first_game") as session:
        work = session.make_dir("work")
        session.start(work)
        window = session.main_window()
        dialog = session.wait_window(NEW_GAME_TITLE)
        if not inside(dialog, window):
            raise Failure("the new-game dialog %s is not over the main window %s" % (dialog, window))
        session.locate_board(window)
        # Every cell beside the dialog shows the start position.
        shot = session.screenshot("new-game-dialog")
        start = start_position()
        _, dx, dy, dw, dh = dialog
        beside = 0
        for y in range(8):
            for x in range(8):
                left, top = session.board.cell_rect(x, y)
                if left + 32 > dx and left < dx + dw and top + 32 > dy and top < dy + dh:
                    continue
                beside += 1
                role = session.board.classify(shot, x, y)
                wanted = ["empty", "black", "white"][start[8 * y + x]]
                if role != wanted:
                    raise Failure("cell %s%d beside the dialog shows %s, expected %s"
                                  % ("ABCDEFGH"[x], y + 1, role, wanted))
        if beside < 8:
            raise Failure("the dialog hides all but %d cells of the board" % beside)

        session.focus(dialog)
        session.key("ctrl+a")
        session.type("Tester")
        session.key("alt+w")  # 白(&W)
        session.key("Return")  # OK is the default button
        wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
        session.park_pointer()

        # The computer plays black and opens with one of the four moves.
        openings = positions_after(start, 1)
        cells = session.wait_board("computer-opened", lambda c: tuple(stones(c)) in openings,
                                   what="the computer's opening move")
        position = stones(cells)

        # A cell where white turns nothing over is refused: nothing changes.
        refused = next((x, y) for y in range(8) for x in range(8)
                       if position[8 * y + x] == 0 and not play(position, 2, x, y))
        before = status_panes(session.screenshot("before-illegal-click"), window)
        session.click(*session.board.cell_centre(*refused))
        session.park_pointer()
        time.sleep(1.5)  # long enough for a wrongly accepted move to show
        cells = session.wait_board("illegal-click", lambda c: True)
        if stones(cells) != position:
            raise Failure("a click on the illegal cell %s changed the board:\n%s"
                          % (refused, diagram(stones(cells))))
        # "そこには置けません" appears in the status bar.
        if status_panes(session.screenshot("illegal-click-status"), window) == before:
            raise Failure("the status bar did not change after a click on the illegal cell")

        # A legal move for white, then the computer's reply.
        move = legal_moves(position, 2)[0]
        after_move = play(position, 2, *move)
        session.click(*session.board.cell_centre(*move))
        session.park_pointer()
        replies = positions_after(after_move, 1)
        cells = session.wait_board("computer-replied", lambda c: tuple(stones(c)) in replies,
                                   timeout=30, what="white's move at %s and black's reply" % (move,))
        position = stones(cells)

        # The settings dialog through the menu's mnemonics; cursor mode 3
        # darkens every empty cell where white cannot play.
        session.focus(window)
        session.key("alt+g", "e")  # ゲーム(&G) > 環境設定(&E)
        settings = session.wait_window(SETTINGS_TITLE)
        session.screenshot("settings-dialog")
        session.focus(settings)
        session.key("alt+d")  # 打てる場所のみカーソル、それ以外を暗く表示(&D)
        session.key("Return")
        wait_for(lambda: not session.windows(SETTINGS_TITLE), 10, "the settings dialog to close")
        legal = set(legal_moves(position, 2))
        expected = [{1: "black", 2: "white"}.get(code) or
                    ("empty" if (i % 8, i // 8) in legal else "dark")
                    for i, code in enumerate(position)]
        session.wait_board("cursor-mode-3", lambda c: c == expected,
                           what="the dark cells of cursor mode 3 (white can play %s)"
                           % sorted(legal))

        # 終了 through the menu; the settings file is written at exit.
        saved = session.exit_through_menu(window, work)
        wanted = settings_with(username="Tester", cursor="3")
        if saved != wanted:
            raise Failure("valdora.xml holds %s, expected %s" % (saved, wanted))


run(main)
