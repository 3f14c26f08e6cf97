"""A tiny sweep (2 seeds, 2 minutes of play) on a local cluster of two workers: the summary has its columns and
values that follow from the games played."""

import csv
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
BINARY = os.environ.get("GLOOPFALL_BINARY", "")


class TinySweep(unittest.TestCase):
    def test_two_seeds_of_two_minutes_summarize_both_games(self):
        with tempfile.TemporaryDirectory() as out:
            done = subprocess.run([sys.executable, os.path.join(HERE, "balance.py"), "--binary", BINARY,
                                   "--seeds", "2", "--hours", str(2 / 60), "--workers", "2", "--out", out],
                                  capture_output=True, text=True, check=False)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stdout.strip().splitlines()[-1], out, "the folder is the last line")
            with open(os.path.join(out, "summary.csv"), encoding="utf-8") as file:
                rows = list(csv.DictReader(file))
            sys.path.insert(0, HERE)
            from summary import SUMMARY_COLUMNS
            self.assertEqual(list(rows[0].keys()), SUMMARY_COLUMNS)
            self.assertEqual([(row["settings"], row["seed"]) for row in rows], [("built-in", "1"), ("built-in", "2")])
            for row in rows:
                self.assertEqual(float(row["minutes"]), 2.0)
                # Two minutes of a sensible player get well past the hand-set first waves.
                self.assertGreater(int(row["finalWave"]), 5, row)
                self.assertGreater(int(row["ballsFired"]), 0, row)
                self.assertGreater(int(row["purchases"]), int(row["merges"]), "every merge takes two shapes bought")
                self.assertEqual(int(row["adsWatched"]), 0, "no ads without --autoplay ads")
                self.assertGreaterEqual(int(row["topRank"]), 1, row)
            for picture in ("waves.png", "wave_minutes.png", "balance.png"):
                self.assertGreater(os.path.getsize(os.path.join(out, picture)), 1000, picture)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        BINARY = sys.argv.pop(1)
    unittest.main()
