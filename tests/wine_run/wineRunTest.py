#!/usr/bin/env python3
"""Tests of the Wine runner (tools/wine-run) through a build folder's wrapper.

    wineRunTest.py WINE_RUN EXIT_CODE_PROGRAM OCCUPIER SCRATCH_FOLDER [unittest arguments]

OCCUPIER is the Linux library that, preloaded, takes the address of Windows'
shared user data from every Wine process (occupySharedUserData.c).

Every case prepares a Wine prefix of its own in SCRATCH_FOLDER, with no
display given, so that wine-run starts an Xvfb display for it too, and ends
and removes both when it is done. The runner's callers never wait for ever, so
every call here has a deadline.
"""
import os
import platform
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REFUSE_PERSONALITY = os.path.join(HERE, "refusePersonality.py")

# What the exit-code program is asked to end with: not 0, so that a call that
# ends without running it cannot pass for one that ran it.
EXIT_CODE = 3
# Preparing a prefix takes seconds here, a few minutes at worst on a loaded
# machine; a call that takes longer waits for something that never comes.
DEADLINE_S = 300
# The one line wine-run prints where randomisation cannot be switched off.
RANDOMISATION_NOTE = "address-space randomisation stays on"
# What a stand-in for a failing preparation step prints before it fails.
REFUSAL = "refused by the test"
# What Wine says when it cannot map a program's shared user data.
SHARED_USER_DATA_FAILURE = "failed to map the shared user data"


def others_output(errors):
    """The lines of a call's standard error that wine-run did not write."""
    return [line for line in errors.splitlines() if not line.startswith("wine-run: ")]


def randomisation_can_be_switched_off():
    return subprocess.run(["setarch", platform.machine(), "-R", "true"],
                          stderr=subprocess.DEVNULL).returncode == 0


class ScratchPrefix:
    """A Wine prefix of the test's own and the wine-run calls on it."""

    def __init__(self, wine_run, exit_code_program, root):
        self.wine_run = wine_run
        self.exit_code_program = exit_code_program
        self.folder = tempfile.mkdtemp(prefix="prefix-", dir=root)
        self.prefix = os.path.join(self.folder, "wine")
        self.lock = self.prefix + ".state/lock"
        self.environment = dict(os.environ, WINEPREFIX=self.prefix)
        self.environment.pop("DISPLAY", None)

    def start_program(self, wrapper=(), path_first=None, environment_changes=None):
        """Starts the exit-code program through wine-run, the call wrapped in
        `wrapper`, with the folder `path_first` first on PATH and with
        `environment_changes`. The call gets a session of its own, so that it
        can be ended whole; the daemons wine-run starts leave it themselves."""
        environment = dict(self.environment, **(environment_changes or {}))
        if path_first:
            environment["PATH"] = path_first + os.pathsep + environment["PATH"]
        return subprocess.Popen([*wrapper, self.wine_run, self.exit_code_program, str(EXIT_CODE)],
                                env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True, start_new_session=True)

    def run_program(self, wrapper=(), path_first=None, environment_changes=None):
        """As start_program, and waits for the call: returns its exit code
        and standard error."""
        call = self.start_program(wrapper, path_first, environment_changes)
        try:
            _, errors = call.communicate(timeout=DEADLINE_S)
        except subprocess.TimeoutExpired:
            end_session(call)
            raise AssertionError(f"wine-run did not end within {DEADLINE_S} s")
        return call.returncode, errors

    def lock_is_free(self):
        return subprocess.run(["flock", "--nonblock", self.lock, "true"]).returncode == 0

    def stop(self):
        subprocess.run([self.wine_run, "--stop"], env=self.environment, timeout=DEADLINE_S,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def remove(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)


def end_session(process):
    os.killpg(process.pid, signal.SIGKILL)
    process.communicate()


def stand_in(folder, name, behaviour):
    """Puts into `folder` a stand-in for the program `name` that, with
    behaviour "fail", prints REFUSAL and fails, or with "hang" marks that it
    runs and never ends. Returns the folder and the mark's path."""
    os.makedirs(folder, exist_ok=True)
    mark = os.path.join(folder, f"{name}.running")
    body = {
        "fail": f'echo "{name}: {REFUSAL}" >&2\nexit 1\n',
        "hang": f'touch "{mark}"\nexec sleep 3600\n',
    }[behaviour]
    path = os.path.join(folder, name)
    with open(path, "w") as script:
        script.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)
    return folder, mark


def wait_until(condition, what, deadline_s=DEADLINE_S):
    end = time.monotonic() + deadline_s
    while not condition():
        if time.monotonic() > end:
            raise AssertionError(f"gave up waiting: {what}")
        time.sleep(0.05)


class WineRun(unittest.TestCase):
    wine_run = exit_code_program = occupier = scratch = None

    def setUp(self):
        self.prefixes = []

    def tearDown(self):
        for prefix in self.prefixes:
            prefix.remove()

    def new_prefix(self, prepared=False):
        """A scratch prefix; a prepared one has run a program and was stopped
        since, so that the next call starts its display and services again."""
        prefix = ScratchPrefix(self.wine_run, self.exit_code_program, self.scratch)
        self.prefixes.append(prefix)
        if prepared:
            self.assert_call_runs_the_program(prefix, "preparing the scratch prefix")
            prefix.stop()
        return prefix

    def assert_call_runs_the_program(self, prefix, call):
        code, errors = prefix.run_program()
        self.assertEqual(code, EXIT_CODE, f"{call}: {errors}")
        return errors

    def assert_next_call_runs_the_program(self, prefix):
        self.assertTrue(prefix.lock_is_free(), "the prefix's lock is still held")
        self.assert_call_runs_the_program(prefix, "the next call")

    def test_where_randomisation_cannot_be_switched_off_the_program_runs_and_the_note_says_so(self):
        prefix = self.new_prefix()
        rule = (sys.executable, REFUSE_PERSONALITY)
        # Under the rule, once to prepare the prefix and once on a prepared
        # one; each call waits for the one before, so the first failure ends the case.
        for call in ("preparing the prefix", "on a prepared prefix"):
            code, errors = prefix.run_program(wrapper=rule)
            self.assertEqual(code, EXIT_CODE, f"under the rule, {call}: {errors}")
            self.assertEqual(errors.count(RANDOMISATION_NOTE), 1, f"under the rule, {call}: {errors}")
        errors = self.assert_call_runs_the_program(prefix, "without the rule")
        self.assertEqual(RANDOMISATION_NOTE in errors, not randomisation_can_be_switched_off(),
                         f"without the rule: {errors}")

    def test_a_program_that_wine_cannot_give_its_shared_user_data_ends_saying_so(self):
        prefix = self.new_prefix()
        # Prepared first: the preparation's own Wine programs would fail alike.
        self.assert_call_runs_the_program(prefix, "preparing the prefix")
        errors = self.assert_call_runs_the_program(prefix, "on the prepared prefix")
        self.assertEqual(others_output(errors), [], "Wine's debug output is on")

        code, errors = prefix.run_program(environment_changes={"LD_PRELOAD": self.occupier})
        self.assertNotIn(code, (0, EXIT_CODE), errors)
        wine_says = others_output(errors)
        self.assertEqual(len(wine_says), 1, errors)
        self.assertIn(SHARED_USER_DATA_FAILURE, wine_says[0])

    def test_a_failed_preparation_says_what_failed_and_leaves_the_prefix_to_the_next_call(self):
        # (the step that fails, whether the prefix was prepared before, the
        # program that fails there, what wine-run's message names)
        failures = [
            ("preparing the prefix", False, "wineboot", "wineboot --init failed"),
            ("starting the display", False, "Xvfb", "Xvfb did not start"),
            ("starting the prefix's services", True, "wineboot", "wineboot failed"),
        ]
        for step, prepared, program, message in failures:
            with self.subTest(step):
                prefix = self.new_prefix(prepared)
                failing, _ = stand_in(os.path.join(prefix.folder, "failing"), program, "fail")
                code, errors = prefix.run_program(path_first=failing)
                self.assertNotEqual(code, 0, errors)
                self.assertIn(message, errors)
                self.assertIn(f"{program}: {REFUSAL}", errors)
                self.assert_next_call_runs_the_program(prefix)

    def test_a_call_killed_while_preparing_leaves_the_prefix_to_the_next_call(self):
        # (the step the call is killed in, whether the prefix was prepared before)
        for step, prepared in [("preparing the prefix", False), ("starting the prefix's services", True)]:
            with self.subTest(step):
                prefix = self.new_prefix(prepared)
                hanging, running = stand_in(os.path.join(prefix.folder, "hanging"), "wineboot", "hang")
                call = prefix.start_program(path_first=hanging)
                try:
                    wait_until(lambda: os.path.exists(running), f"the call to reach wineboot ({step})")
                finally:
                    end_session(call)
                self.assert_next_call_runs_the_program(prefix)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    WineRun.wine_run, WineRun.exit_code_program, WineRun.occupier, WineRun.scratch = sys.argv[1:5]
    os.makedirs(WineRun.scratch, exist_ok=True)
    unittest.main(argv=[sys.argv[0], *sys.argv[5:]], verbosity=2)
