#!/usr/bin/env python3
"""Runs a test that can hang, and ends it when it has run longer than its limit. The limit counts
the seconds of a machine with a core for every task: a second of wall time counts less when the
load is higher (testload.load_factor, the measure the display tests' waits grow with), so a busy
machine never stops a test that is only slow, while a hung test still ends.

Usage: bounded.py <limit in seconds> <command> [argument ...]
The exit status is the command's (128 + the signal's number when a signal ended it); a test ended
at its limit exits with 124, after the command's process group was asked to end (SIGTERM) and,
ten seconds later, made to (SIGKILL).
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from testload import load_factor  # noqa: E402

TICK_S = 1.0
GRACE_S = 10.0
TIMED_OUT = 124


def end_group(process):
    """Asks the command and everything it started to end, then makes them."""
    for sig, wait_s in ((signal.SIGTERM, GRACE_S), (signal.SIGKILL, None)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=wait_s)
            return
        except subprocess.TimeoutExpired:
            continue


def exit_status(returncode):
    return 128 - returncode if returncode < 0 else returncode


def main():
    limit_s, command = float(sys.argv[1]), sys.argv[2:]
    process = subprocess.Popen(command, start_new_session=True)
    # ctest or a user ending this runner ends the command too.
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, lambda number, _: (end_group(process), sys.exit(128 + number)))
    started = last = time.monotonic()
    counted_s = 0.0
    while True:
        try:
            return exit_status(process.wait(timeout=TICK_S))
        except subprocess.TimeoutExpired:
            pass
        now = time.monotonic()
        counted_s += (now - last) / load_factor()
        last = now
        if counted_s > limit_s:
            wall_s = now - started
            print("bounded: %s ended after %d s (%d s counted at the load's rate, limit %d s)"
                  % (os.path.basename(command[0]), wall_s, counted_s, limit_s), flush=True)
            end_group(process)
            return TIMED_OUT


if __name__ == "__main__":
    sys.exit(main())
