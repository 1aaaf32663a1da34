#!/usr/bin/env python3
"""deploy/slurm/watermark.sbatch run as a plain script, a stand-in for pictor-cli: what it
hands pictor-cli from its settings and the environment, and what it refuses."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None  # from the command line

# A pictor-cli that writes down how it was started.
FAKE_CLI = """#!/bin/sh
python3 - "$@" <<'EOF'
import json, os, sys
with open(os.environ["CALLS"], "w") as f:
    json.dump({"argv": sys.argv[1:], "pid": os.getppid(),
               "state": os.environ.get("XDG_STATE_HOME")}, f)
EOF
"""


class WatermarkSbatchTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = self.scratch.name
        self.home = self.path("home")
        os.makedirs(self.home)
        self.cli = self.path("pictor-cli")
        with open(self.cli, "w") as f:
            f.write(FAKE_CLI)
        os.chmod(self.cli, 0o755)
        self.calls = self.path("calls.json")
        for name in ("p.json", "list.txt", "home/watermark.json", "home/videos.txt"):
            with open(self.path(name), "w") as f:
                f.write("{}\n")

    def tearDown(self):
        self.scratch.cleanup()

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def run_script(self, **settings):
        env = {
            "PATH": os.environ["PATH"],
            "HOME": self.home,
            "CALLS": self.calls,
            "PICTOR_CLI": self.cli,
        }
        env.update(settings)
        env = {k: v for k, v in env.items() if v is not None}
        process = subprocess.Popen(
            ["bash", SCRIPT], env=env, stderr=subprocess.PIPE, text=True, cwd=self.folder
        )
        _, errors = process.communicate(timeout=60)
        call = None
        if os.path.exists(self.calls):
            with open(self.calls) as f:
                call = json.load(f)
        return process, errors, call

    def test_hands_pictor_cli_its_settings(self):
        out = self.path("out")
        rows = [
            ("from the environment", {}, out, ["--jobs", "auto"], out + ".pictor-state", []),
            ("shards", {"SHARDS": "10"}, out, ["--jobs", "auto"], out + ".pictor-state",
             ["--shards", "10"]),
            ("jobs and state", {"JOBS": "2", "STATE_FOLDER": self.path("st")}, out,
             ["--jobs", "2"], self.path("st"), []),
            ("folder with a slash", {}, out + "/", ["--jobs", "auto"], out + ".pictor-state", []),
        ]
        for name, extra, folder, jobs, state, shard in rows:
            with self.subTest(name):
                if os.path.exists(self.calls):
                    os.remove(self.calls)
                settings = dict(
                    PROJECT=self.path("p.json"), FILE_LIST=self.path("list.txt"),
                    OUTPUT_FOLDER=folder, **extra,
                )
                process, errors, call = self.run_script(**settings)
                self.assertEqual(process.returncode, 0, errors)
                self.assertIsNotNone(call, errors)
                self.assertEqual(
                    call["argv"],
                    ["run", "--project", self.path("p.json"), "--to-folder", folder, "--resume"]
                    + jobs + ["--files-from", self.path("list.txt")] + shard,
                )
                self.assertEqual(call["state"], state)
                # pictor-cli took the shell's place, so Slurm's SIGTERM reaches it alone.
                self.assertEqual(call["pid"], process.pid)
                self.assertTrue(os.path.isdir(folder) and os.path.isdir(state))
        self.assertNotIn(".pictor-state", os.listdir(out))

    def test_settings_line_defaults_to_the_home_folder(self):
        process, errors, call = self.run_script()
        self.assertEqual(process.returncode, 0, errors)
        home = self.home
        self.assertEqual(call["argv"][:5], ["run", "--project", home + "/watermark.json",
                                            "--to-folder", home + "/watermarked"])
        self.assertEqual(call["argv"][-2:], ["--files-from", home + "/videos.txt"])
        self.assertEqual(call["state"], home + "/watermarked.pictor-state")

    def test_refuses_what_it_can_not_run(self):
        rows = [
            ("no project", {"PROJECT": self.path("none.json")},
             'cannot read "%s"' % self.path("none.json")),
            ("no file list", {"FILE_LIST": self.path("none.txt")},
             'cannot read "%s"' % self.path("none.txt")),
            ("no pictor-cli", {"PICTOR_CLI": self.path("no-cli")},
             'no pictor-cli ("%s")' % self.path("no-cli")),
        ]
        for name, wrong, says in rows:
            with self.subTest(name):
                settings = dict(
                    PROJECT=self.path("p.json"), FILE_LIST=self.path("list.txt"),
                    OUTPUT_FOLDER=self.path("out_" + name.replace(" ", "_")),
                )
                settings.update(wrong)
                process, errors, call = self.run_script(**settings)
                self.assertEqual(process.returncode, 2)
                self.assertIn(says, errors)
                self.assertIsNone(call)
                self.assertFalse(os.path.exists(settings["OUTPUT_FOLDER"]))

    def test_has_one_settings_line(self):
        with open(SCRIPT) as f:
            lines = [line for line in f if "PROJECT:=" in line or "OUTPUT_FOLDER:=" in line
                     or "FILE_LIST:=" in line]
        self.assertEqual(len(lines), 1, lines)


if __name__ == "__main__":
    SCRIPT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
