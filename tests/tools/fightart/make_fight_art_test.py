#!/usr/bin/env python3
"""Tests of tools/fightart/make_fight_art.py, run as the script a user runs.

Usage: make_fight_art_test.py SCRIPT CONTENT_ROOT  (ctest passes both)
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
CONTENT = None


def run(*args, cwd=None):
    return subprocess.run([sys.executable, SCRIPT, *args], cwd=cwd, capture_output=True, text=True,
                          timeout=120)


class MakeFightArt(unittest.TestCase):
    def test_help_prints_usage_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as cwd:
            r = run("--help", cwd=cwd)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("usage: make_fight_art.py", r.stdout)
            self.assertEqual(os.listdir(cwd), [])

    def test_an_unknown_option_is_refused_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as cwd:
            r = run("--bogus", cwd=cwd)
            self.assertEqual(r.returncode, 2)
            self.assertIn("unrecognized arguments: --bogus", r.stderr)
            self.assertEqual(os.listdir(cwd), [])

    def test_check_names_the_files_that_differ_from_their_description(self):
        with tempfile.TemporaryDirectory() as root:
            self.assertEqual(run(root).returncode, 0)
            self.assertEqual(run("--check", root).returncode, 0)
            changed = os.path.join(root, "armature", "fight", "yanshan", "yanshan.ExportJson")
            with open(changed, "a", encoding="utf-8") as f:
                f.write(" ")
            gone = os.path.join(root, "armature", "dh_jnsfax", "dh_jnsfax.ExportJson")
            os.remove(gone)
            r = run("--check", root)
            self.assertEqual(r.returncode, 1)
            self.assertIn(changed + " differs", r.stdout)
            self.assertIn(gone + " differs", r.stdout)
            self.assertIn("2 file(s) out of date", r.stdout)

    def test_the_committed_content_matches_the_descriptions(self):
        r = run("--check", CONTENT)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)


if __name__ == "__main__":
    SCRIPT, CONTENT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
