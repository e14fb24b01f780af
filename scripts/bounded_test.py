#!/usr/bin/env python3
"""The runner of tests that can hang (bounded.py): a command that ends keeps its exit status, a
hung one ends at its limit with everything it started, and the limit grows with the load."""
import os
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bounded  # noqa: E402
import testload  # noqa: E402

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bounded.py")


def run(limit_s, *command):
    # The runner's one counted second lasts as many wall seconds as the machine's load factor; the
    # outer bound is for a runner that never ends its command.
    return subprocess.run([sys.executable, RUNNER, str(limit_s), *command], capture_output=True,
                          text=True, timeout=600)


class BoundedTest(unittest.TestCase):
    def test_a_command_that_ends_keeps_its_status(self):
        for script, status in (("exit 0", 0), ("exit 3", 3), ("exit 77", 77), ("kill -9 $$", 137)):
            with self.subTest(script):
                self.assertEqual(run(30, "sh", "-c", script).returncode, status)

    def test_a_hung_command_ends_at_its_limit_with_what_it_started(self):
        with tempfile.TemporaryDirectory() as folder:
            pid_file = os.path.join(folder, "child")
            result = run(1, "sh", "-c", "sleep 300 & echo $! > %s; wait" % pid_file)
            self.assertEqual(result.returncode, bounded.TIMED_OUT)
            self.assertIn("ended after", result.stdout)
            with open(pid_file, encoding="utf-8") as text:
                child = int(text.read())
            self.assertFalse(os.path.exists("/proc/%d" % child) and
                             open("/proc/%d/stat" % child).read().split()[2] != "Z")

    def test_the_load_slows_the_count(self):
        cores = len(os.sched_getaffinity(0))
        for load, factor in ((0.0, 1.0), (cores * 0.5, 1.0), (cores * 3.0, 3.0)):
            with self.subTest(load=load), mock.patch("os.getloadavg", return_value=(load, 0.0, 0.0)):
                self.assertAlmostEqual(testload.load_factor(), factor)


if __name__ == "__main__":
    unittest.main()
