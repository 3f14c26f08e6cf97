"""A tiny sweep (2 seeds, 2 minutes of play) on a local cluster of two workers: the summary has its columns and
values that follow from the games played."""

import csv
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
BINARY = os.environ.get("GLOOPFALL_BINARY", "")
SETTINGS = os.path.join(HERE, "..", "..", "data", "settings.toml")

# The cheap, quick pacing this test was written against, in place of the built-in pacing a designer tunes:
# two minutes of it get well past the hand-set first waves.
PINNED_PACING = {
    "PredefinedWaveThresholds": "[10, 20, 30, 45, 60]",
    "BaseAverageScoreThreshold": "{ start = 0.6, min = 0.0, max = 10.0 }",
    "AverageScoreThresholdIncrement": "{ start = 0.15, min = 0.0, max = 5.0 }",
    "PriceMultiplier": "{ start = 1.15, min = 1.0, max = 3.0 }",
    "BasePrices": "[50, 200, 900, 4000, 18000, 80000, 360000, 1600000, 7200000, 32000000, 145000000, 650000000]",
}


def write_pinned_settings(path):
    """The built-in settings file with PINNED_PACING; a list spread over several lines gives way as a whole."""
    with open(SETTINGS, encoding="utf-8") as file:
        text = file.read()
    for key, value in PINNED_PACING.items():
        pattern = re.compile(rf"^{key} = (\[[^\]]*\]|[^\n]*)", re.M)
        text, count = pattern.subn(f"{key} = {value}", text)
        assert count == 1, key
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


class TinySweep(unittest.TestCase):
    def test_two_seeds_of_two_minutes_summarize_both_games(self):
        with tempfile.TemporaryDirectory() as out:
            settings = os.path.join(out, "pinned.toml")
            write_pinned_settings(settings)
            done = subprocess.run([sys.executable, os.path.join(HERE, "balance.py"), "--binary", BINARY,
                                   "--seeds", "2", "--hours", str(2 / 60), "--workers", "2", "--out", out,
                                   "--settings", settings],
                                  capture_output=True, text=True, check=False)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stdout.strip().splitlines()[-1], out, "the folder is the last line")
            with open(os.path.join(out, "summary.csv"), encoding="utf-8") as file:
                rows = list(csv.DictReader(file))
            sys.path.insert(0, HERE)
            from summary import SUMMARY_COLUMNS
            self.assertEqual(list(rows[0].keys()), SUMMARY_COLUMNS)
            self.assertEqual([(row["settings"], row["seed"]) for row in rows], [("pinned.toml", "1"), ("pinned.toml", "2")])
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


class PacingFigures(unittest.TestCase):
    def test_games_that_never_get_there_count_as_beyond_the_run(self):
        sys.path.insert(0, HERE)
        from pacing import _quantiles
        cases = [
            ([1, 2, 3, 4], None, "2.5 (10-90 %: 1.3-3.7, reached by 4)"),
            ([10, 20], 3, "20.0 (10-90 %: 12.0-beyond the run, reached by 2 of 3)"),
            ([10, 20, 30], 6, "beyond the run (10-90 %: 15.0-beyond the run, reached by 3 of 6)"),
            ([], 5, "never"),
        ]
        for values, games, expected in cases:
            with self.subTest(values=values, games=games):
                self.assertEqual(_quantiles(values, games), expected)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        BINARY = sys.argv.pop(1)
    unittest.main()
