# SPDX-License-Identifier: MIT
"""The buses a desktop session gives a screen reader, started by a test for
its own X server: a session bus and the accessibility bus (AT-SPI) on it."""

import atexit
import os
import signal
import subprocess

from harness import read_reported_line


def start_accessibility_bus(session):
    """A session bus of the test's own and the accessibility bus on it, as a
    desktop session starts them; returns the session bus address."""
    read_end, write_end = os.pipe()
    session.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
                  pass_fds=(write_end,), env=session.env(), stdout=subprocess.DEVNULL,
                  stderr=subprocess.DEVNULL)
    os.close(write_end)
    address = read_reported_line(read_end, "the session bus", "address")
    env = session.env({"DBUS_SESSION_BUS_ADDRESS": address})
    log = open(os.path.join(session.artefacts, "at-spi.log"), "w")
    launcher = session.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                             env=env, stdout=log, stderr=subprocess.STDOUT,
                             start_new_session=True)
    # The launcher's own bus daemon outlives the launcher: the whole group
    # goes when the test ends.
    atexit.register(_end_group, launcher.pid)
    return address


def find(root, predicate, depth=0):
    """The first accessible object under `root` (itself included, at most 12
    levels down) for which `predicate` holds; None when there is none or
    the tree changes while it is searched (a box closing)."""
    if root is None or depth > 12:
        return None
    try:
        if predicate(root):
            return root
        for child in root:
            found = find(child, predicate, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def _end_group(group):
    try:
        os.killpg(group, signal.SIGKILL)
    except ProcessLookupError:
        pass
