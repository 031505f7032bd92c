# SPDX-License-Identifier: MIT
"""Drives the installed Valdora from outside, as a person would.

Each run gets its own temporary folder with an installed copy of the build
(cmake --install), its own X server (Xvfb, display chosen by the server
itself), optionally its own PulseAudio daemon with a null sink, and an empty
working directory. Every helper process dies with the harness (parent-death
signal), so nothing is left behind, whatever way the run ends.

Screenshots are kept under the artefact folder given on the command line.
Python standard library only.
"""

import argparse
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

SKIP = 77  # the exit status CTest is told to read as "skipped"

MAIN_TITLE = "Valdora"
NEW_GAME_TITLE = "ゲームの開始設定"
SAVE_TITLE = "棋譜を保存"
SETTINGS_TITLE = "環境設定"
ABOUT_TITLE = "バージョン情報"

DEFAULT_SETTINGS = [
    ("username", "YOU"),
    ("cursor", "1"),
    ("animation", "1"),
    ("sound", "1"),
    ("cpupoint", "0"),
    ("gamespeed", "3"),
    ("flipspeed", "3"),
    ("thinkdll", "basemind.so"),
]


class Failure(Exception):
    """A check of the run did not hold."""


def _die_with_parent():
    # PR_SET_PDEATHSIG: the child is killed when the harness goes away, even
    # by SIGKILL from a CTest timeout.
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)


def read_reported_line(read_end, who, what):
    """The line a program started with `--print-address=FD`-like options
    writes to the pipe's other end (Xvfb's display, dbus-daemon's address);
    closes `read_end`."""
    line = b""
    deadline = time.monotonic() + 20
    while not line.endswith(b"\n"):
        if time.monotonic() > deadline:
            raise Failure("%s did not report its %s" % (who, what))
        chunk = os.read(read_end, 256)
        if not chunk:
            raise Failure("%s ended before it reported its %s" % (who, what))
        line += chunk
    os.close(read_end)
    return line.decode().strip()


def wait_for(predicate, timeout, what, interval=0.1):
    """Polls predicate until it returns a true value; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


# ---------------------------------------------------------------- images


class Image:
    """An RGB image read through ImageMagick as a binary PPM."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    @staticmethod
    def load(path):
        ppm = subprocess.run(
            ["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True
        ).stdout
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if not match:
            raise Failure("cannot read %s as an image" % path)
        width, height = int(match.group(1)), int(match.group(2))
        return Image(width, height, ppm[match.end():])

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def mismatches(self, x, y, other, ox, oy, width, height, tolerance=8):
        """Pixels of the width x height block at (x, y) that differ from the
        block of `other` at (ox, oy) by more than `tolerance` in a channel."""
        count = 0
        for row in range(height):
            a = 3 * ((y + row) * self.width + x)
            b = 3 * ((oy + row) * other.width + ox)
            line_a = self.data[a:a + 3 * width]
            line_b = other.data[b:b + 3 * width]
            if line_a == line_b:
                continue
            for i in range(0, 3 * width, 3):
                if (abs(line_a[i] - line_b[i]) > tolerance
                        or abs(line_a[i + 1] - line_b[i + 1]) > tolerance
                        or abs(line_a[i + 2] - line_b[i + 2]) > tolerance):
                    count += 1
        return count


# ---------------------------------------------------------------- board


# Tiles of the board sheet by their role: (left, top) of a 32 x 32 tile.
TILES = {
    "empty": (0, 0),
    "black": (32, 0),
    "white": (64, 0),
    "cursor": (96, 0),
    "dark": (128, 0),
}
FRAME_TOP_LEFT = (0, 64)
# Only the middle of a cell is compared: the four dots of the board lie
# over the cells' corners.
INNER = 4


class Board:
    """Reads the 64 cells of a screenshot by comparing them with the tiles
    of the board sheet."""

    def __init__(self, sheet_path):
        self.sheet = Image.load(sheet_path)
        self.origin = None

    def find_origin(self, shot, window_x, window_y):
        """The board lies at the window's client origin below the menu bar
        and the toolbar; find the exact row by the frame's corner tile."""
        for dy in range(0, 120):
            x, y = window_x, window_y + dy
            if y + 32 > shot.height:
                break
            if shot.mismatches(x, y, self.sheet, FRAME_TOP_LEFT[0], FRAME_TOP_LEFT[1], 32, 32) == 0:
                self.origin = (x, y)
                return self.origin
        return None

    def cell_rect(self, x, y):
        ox, oy = self.origin
        return ox + 32 + 32 * x, oy + 32 + 32 * y

    def cell_centre(self, x, y):
        left, top = self.cell_rect(x, y)
        return left + 16, top + 16

    def classify(self, shot, x, y):
        left, top = self.cell_rect(x, y)
        size = 32 - 2 * INNER
        best, best_count = None, None
        for role, (tx, ty) in TILES.items():
            count = shot.mismatches(left + INNER, top + INNER, self.sheet, tx + INNER, ty + INNER,
                                    size, size)
            if best_count is None or count < best_count:
                best, best_count = role, count
        # A few pixels may differ (a pointer, anti-aliasing); more is not a tile.
        return best if best_count <= size * size // 50 else None

    def read(self, shot):
        return [self.classify(shot, x, y) for y in range(8) for x in range(8)]


class FineBoard:
    """The board of a screenshot read against the tiles of a finer sheet."""

    def __init__(self, sheet, scale):
        self.sheet = sheet
        self.scale = scale
        self.tile = 32 * scale
        self.origin = None

    def find_origin(self, shot, left, top):
        for dy in range(0, 120 * self.scale):
            if top + dy + self.tile > shot.height:
                break
            if shot.mismatches(left, top + dy, self.sheet, 0, 2 * self.tile, self.tile,
                               self.tile, tolerance=0) == 0:
                self.origin = (left, top + dy)
                return self.origin
        return None

    def cell(self, x, y):
        ox, oy = self.origin
        return ox + self.tile * (x + 1), oy + self.tile * (y + 1)

    def mismatches(self, shot, x, y, tile_left, tolerance=0):
        """Differing pixels of cell (x, y) against the row-0 tile at tile_left
        (in 1x pixels), leaving out the corners where the dots lie."""
        inner = 4 * self.scale
        left, top = self.cell(x, y)
        size = self.tile - 2 * inner
        return shot.mismatches(left + inner, top + inner, self.sheet,
                               tile_left * self.scale + inner, inner, size, size,
                               tolerance=tolerance)


def stones(cells):
    """Cell roles to codes 0/1/2 (a cursor or dark tile is an empty cell)."""
    codes = []
    for role in cells:
        if role is None:
            return None
        codes.append({"black": 1, "white": 2}.get(role, 0))
    return codes


def start_position():
    codes = [0] * 64
    codes[8 * 3 + 3] = codes[8 * 4 + 4] = 2
    codes[8 * 3 + 4] = codes[8 * 4 + 3] = 1
    return codes


DIRECTIONS = [(-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)]


def play(codes, colour, x, y):
    """The position after colour plays (x, y), or None if the move is illegal."""
    if codes[8 * y + x] != 0:
        return None
    result = list(codes)
    flipped = 0
    for dx, dy in DIRECTIONS:
        run = []
        cx, cy = x + dx, y + dy
        while 0 <= cx < 8 and 0 <= cy < 8 and codes[8 * cy + cx] == 3 - colour:
            run.append(8 * cy + cx)
            cx, cy = cx + dx, cy + dy
        if run and 0 <= cx < 8 and 0 <= cy < 8 and codes[8 * cy + cx] == colour:
            for i in run:
                result[i] = colour
            flipped += len(run)
    if flipped == 0:
        return None
    result[8 * y + x] = colour
    return result


def legal_moves(codes, colour):
    return [(x, y) for y in range(8) for x in range(8) if play(codes, colour, x, y)]


def diagram(codes):
    rows = ["  A B C D E F G H"]
    for y in range(8):
        rows.append("%d %s" % (y + 1, " ".join(".XO?"[c if c in (0, 1, 2) else 3]
                                                for c in codes[8 * y:8 * y + 8])))
    return "\n".join(rows)


# ---------------------------------------------------------------- session


class Session:
    """One run of the installed program on its own X server."""

    def __init__(self, name, with_sound=False, screen="1024x768x24"):
        parser = argparse.ArgumentParser()
        parser.add_argument("--build", required=True)
        parser.add_argument("--source", required=True)
        parser.add_argument("--artefacts", required=True)
        parser.add_argument("--reference-box")
        parser.add_argument("--version-text")
        args = parser.parse_args()
        self.reference_box = args.reference_box
        self.version_text = args.version_text
        self.name = name
        self.build = args.build
        self.source = args.source
        self.artefacts = args.artefacts
        self.with_sound = with_sound
        self.screen = screen  # the X server's screen, WIDTHxHEIGHTxDEPTH
        self.processes = []
        self.shots = 0
        self.program = None
        self.pulse_server = None
        self.began = time.monotonic()
        self.steps = None

    # -- setting up and tearing down

    def __enter__(self):
        shutil.rmtree(self.artefacts, ignore_errors=True)
        os.makedirs(self.artefacts)
        self.steps = open(os.path.join(self.artefacts, "steps.log"), "w")
        self.tmp = tempfile.mkdtemp(prefix="valdora-e2e-")
        try:
            self._install()
            self._start_x()
            if self.with_sound:
                self._start_pulse()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        self.board = Board(os.path.join(self.source, "app", "resources", "boardsheet.png"))
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None and kind is not SystemExit and getattr(self, "display", None):
            try:
                self.screenshot("failure")
            except Exception:  # the X server may be what failed
                pass
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _install(self):
        self.prefix = os.path.join(self.tmp, "prefix")
        log = os.path.join(self.artefacts, "install.log")
        with open(log, "w") as out:
            subprocess.run(["cmake", "--install", self.build, "--prefix", self.prefix],
                           check=True, stdout=out, stderr=subprocess.STDOUT)
        self.valdora = os.path.join(self.prefix, "bin", "valdora")
        if not os.access(self.valdora, os.X_OK):
            raise Failure("the install holds no bin/valdora")
        self.home = os.path.join(self.tmp, "home")
        self.runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)

    def log(self, text):
        """Notes a step with its time in steps.log beside the screenshots."""
        if self.steps:
            self.steps.write("%7.2f s  %s\n" % (time.monotonic() - self.began, text))
            self.steps.flush()

    def spawn(self, command, **kwargs):
        self.log("start " + " ".join(command))
        process = subprocess.Popen(command, preexec_fn=_die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def _start_x(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.artefacts, "xvfb.log"), "w")
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                    "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT)
        os.close(write_end)
        self.display = ":" + read_reported_line(read_end, "Xvfb", "display")

    def _start_pulse(self):
        """A PulseAudio daemon of our own with a null sink; None when no
        sound server can start here."""
        if not shutil.which("pulseaudio") or not shutil.which("parec"):
            return
        if os.environ.get("VALDORA_E2E_NO_SOUND_SERVER"):  # to try the silent path
            return
        env = self.env()
        command = ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                   "--disallow-exit", "--use-pid-file=no", "--log-target=stderr",
                   "--load=module-native-protocol-unix",
                   "--load=module-null-sink sink_name=test_sink"]
        if os.geteuid() == 0:
            command.insert(1, "--system=false")
        log = open(os.path.join(self.artefacts, "pulseaudio.log"), "w")
        self.spawn(command, env=env, stdout=log, stderr=subprocess.STDOUT)
        socket = os.path.join(self.runtime, "pulse", "native")
        try:
            wait_for(lambda: os.path.exists(socket) and subprocess.run(
                ["pactl", "--server=unix:" + socket, "info"], env=env,
                capture_output=True).returncode == 0, 15, "the sound server")
        except Failure:
            return
        self.pulse_server = "unix:" + socket

    def env(self, extra=None):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "PULSE_", "XDG_"))}
        env.update({"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                    "DISPLAY": getattr(self, "display", ""), "LC_ALL": "C.UTF-8"})
        if self.pulse_server:
            env["PULSE_SERVER"] = self.pulse_server
        env.update(extra or {})
        return env

    def make_dir(self, name):
        path = os.path.join(self.tmp, name)
        os.makedirs(path)
        return path

    # -- the program

    def start(self, working_dir, settings=None, env=None):
        """Starts the installed program in working_dir, after writing
        valdora.xml there when settings (a list of key, text) are given;
        env holds variables to set beyond the harness's own (a locale, a
        scale factor)."""
        if settings is not None:
            write_settings(os.path.join(working_dir, "valdora.xml"), settings)
        log = open(os.path.join(self.artefacts, "valdora-%d.log" % len(self.processes)), "w")
        self.program = self.spawn([self.valdora], cwd=working_dir, env=self.env(env),
                                  stdout=log, stderr=subprocess.STDOUT)
        return self.program

    def wait_exit(self, timeout=20):
        try:
            status = self.program.wait(timeout=timeout)
            self.log("the program ended with status %d" % status)
            self.program = None  # ended as asked: no longer watched
            return status
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %d s" % timeout)

    def save_game(self, window, path):
        """棋譜を保存 (Ctrl+S) through the file dialog, the path typed in; waits
        for the file."""
        self.focus(window)
        self.key("ctrl+s")
        save = self.wait_window(SAVE_TITLE)
        self.focus(save)
        self.type(path)
        self.key("Return")
        wait_for(lambda: os.path.exists(path), 10, "the saved game %s" % path)

    def exit_through_menu(self, window, work):
        """Leaves as the player does, ゲーム(&G) > 終了(&X), checks that the
        program ended cleanly and returns the settings it saved in `work`."""
        # On a loaded machine the menu can open after the "x" was sent, which
        # then goes to the board; the player would see the menu and press it
        # again, so the menu is closed and asked for once more.
        for attempt in range(3):
            self.focus(window)
            self.key("alt+g", "x")
            try:
                status = self.wait_exit(timeout=20 if attempt == 2 else 8)
                break
            except Failure:
                if attempt == 2:
                    raise
                if self.program.poll() is not None:  # it was ending after all
                    status = self.wait_exit()
                    break
                self.log("the program is still running: the menu once more")
                self.key("Escape")
        if status != 0:
            raise Failure("the program ended with status %d" % status)
        return read_settings(os.path.join(work, "valdora.xml"))

    def check_running(self):
        if self.program is not None and self.program.poll() is not None:
            raise Failure("the program ended unexpectedly with status %d" % self.program.returncode)

    # -- X helpers

    def x(self, *command, check=True):
        began = time.monotonic()
        try:
            result = subprocess.run(list(command), env=self.env(), capture_output=True, text=True,
                                    timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("%s did not finish within 20 s" % " ".join(command))
        if time.monotonic() - began > 1:
            self.log("slow: %s took %.1f s" % (" ".join(command), time.monotonic() - began))
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(command), result.stderr.strip()))
        return result.stdout

    def windows(self, title, check=True):
        """Visible windows whose title is exactly `title`, as (id, x, y, w, h).
        With check, a program that has ended fails the run."""
        if check:
            self.check_running()
        out = self.x("xdotool", "search", "--onlyvisible", "--name",
                     "^" + re.escape(title) + "$", check=False)
        found = []
        for wid in out.split():
            info = self.x("xwininfo", "-id", wid, check=False)
            values = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|"
                                     r"Height|Map State):\s*(\S+)", info, re.M))
            if values.get("Map State") != "IsViewable":
                continue
            found.append((wid, int(values["Absolute upper-left X"]),
                          int(values["Absolute upper-left Y"]), int(values["Width"]),
                          int(values["Height"])))
        return found

    def wait_window(self, title, timeout=20, where=None):
        """The first visible window of that title (and matching `where`)."""
        def find():
            for window in self.windows(title):
                if where is None or where(window):
                    return window
            return None
        window = wait_for(find, timeout, "a window titled %r" % title)
        self.log("window %r at %s" % (title, window[1:]))
        return window

    def main_window(self, timeout=20):
        # The board picture is 512 pixels wide; a message box titled
        # "Valdora" is not.
        return self.wait_window(MAIN_TITLE, timeout, where=lambda w: w[3] == 512 and w[4] > 320)

    def focus(self, window):
        self.x("xdotool", "windowfocus", "--sync", window[0])

    def key(self, *keys):
        for key in keys:
            self.log("key " + key)
            self.x("xdotool", "key", "--delay", "30", key)
            time.sleep(0.15)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "40", text)

    def move_pointer(self, x, y):
        # "mousemove --sync" waits for the pointer to move: not when it is
        # already there.
        where = self.x("xdotool", "getmouselocation", "--shell")
        if "X=%d\n" % x in where and "Y=%d\n" % y in where:
            return
        self.x("xdotool", "mousemove", "--sync", str(x), str(y))

    def click(self, x, y):
        self.log("click %d, %d" % (x, y))
        self.move_pointer(x, y)
        self.x("xdotool", "click", "1")

    def park_pointer(self):
        """Moves the pointer off the window, so no cursor tile follows it."""
        self.move_pointer(1000, 750)

    def crop(self, shot, window):
        """The pixels of a window in a screenshot."""
        _, x, y, w, h = window
        return (w, h, b"".join(shot.data[3 * ((y + row) * shot.width + x):
                                         3 * ((y + row) * shot.width + x + w)]
                               for row in range(h)))

    def screenshot(self, label):
        self.shots += 1
        path = os.path.join(self.artefacts, "%02d-%s.png" % (self.shots, label))
        self.x("import", "-display", self.display, "-window", "root", path)
        self.log("screenshot " + os.path.basename(path))
        return Image.load(path)

    # -- board helpers

    def locate_board(self, window, timeout=10):
        """Finds the board's frame; on a loaded machine the window may be
        mapped a moment before its first paint, so look again until then."""
        deadline = time.time() + timeout
        while True:
            shot = self.screenshot("board-origin")
            if self.board.find_origin(shot, window[1], window[2]):
                return self.board.origin
            if time.time() > deadline:
                raise Failure("the board's frame is not at the window's client origin")
            time.sleep(0.3)

    def wait_board(self, label, predicate, timeout=20, what="the board"):
        """Screenshots until the board reads the same twice in a row and the
        predicate holds for it; returns the cell roles."""
        last = [None]

        def settled():
            shot = self.screenshot(label)
            cells = self.board.read(shot)
            stable = cells == last[0] and None not in cells
            last[0] = cells
            return cells if stable and predicate(cells) else None

        try:
            return wait_for(settled, timeout, what, interval=0.3)
        except Failure:
            codes = stones(last[0]) if last[0] else None
            raise Failure("%s; the board last read:\n%s\n%s" % (
                what, diagram(codes) if codes else "(unreadable)", last[0]))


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


def write_settings(path, settings):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<config>"]
    lines += ["  <%s>%s</%s>" % (key, text, key) for key, text in settings]
    lines.append("</config>")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def read_settings(path):
    """The settings file as a list of (element name, text) in file order."""
    root = ElementTree.parse(path).getroot()
    if root.tag != "config":
        raise Failure("the settings file's root is %r, expected config" % root.tag)
    return [(child.tag, (child.text or "").strip()) for child in root]


def choose_in_dialogs(session, window, name):
    """Types `name` as the player's name in the first new-game dialog, then
    sets cursor mode 0 in the settings dialog; both with OK."""
    dialog = session.wait_window(NEW_GAME_TITLE)
    session.focus(dialog)
    session.key("ctrl+a")
    session.type(name)
    session.key("Return")
    wait_for(lambda: not session.windows(NEW_GAME_TITLE), 10, "the new-game dialog to close")
    session.focus(window)
    session.key("alt+g", "e")
    settings = session.wait_window(SETTINGS_TITLE)
    session.focus(settings)
    session.key("alt+n", "Return")  # 表示しない(&N)
    wait_for(lambda: not session.windows(SETTINGS_TITLE), 10, "the settings dialog to close")


def answer_routine_question(session, yes):
    """Answers the question a routine from outside the routine folders asks
    before it is loaded: はい (Alt+Y) or いいえ (Esc). Returns the box."""
    box = session.wait_window(MAIN_TITLE, where=lambda w: w[3] != 512)
    session.screenshot("routine-question")
    session.focus(box)
    session.key("alt+y" if yes else "Escape")
    wait_for(lambda: box[0] not in [w[0] for w in session.windows(MAIN_TITLE)], 10,
             "the routine question to close")
    return box


def in_players_folder(session, path):
    """A copy of the routine at `path` in the player's routine folder, where
    the game loads it without asking; its path there."""
    folder = os.path.join(session.home, ".local", "share", "valdora", "routines")
    os.makedirs(folder, exist_ok=True)
    placed = os.path.join(folder, os.path.basename(path))
    shutil.copy(path, placed)
    return placed


def settings_with(**changes):
    return [(key, changes.get(key, text)) for key, text in DEFAULT_SETTINGS]


def run(main):
    """Runs a test body and turns its outcome into the exit status."""
    try:
        main()
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
    print("PASS")
