"""The pacing figures of a sweep, read from its output folder: how long the first wave after the tutorial takes,
when waves 10 and 30 are reached, the worst growth of the median minutes from one wave to the next, the stalls,
and when the top rank first stands on the board.

    python3 tools/balance/pacing.py build/balance/FOLDER [--top-rank 11]
"""

import argparse
import os
import sys

import numpy as np
import pandas as pd

from summary import STALL_MINUTES, top_rank, wave_durations

# The tutorial plays the first wave; the player's own game starts with the next.
FIRST_WAVE_AFTER_TUTORIAL = 2
# A wave's median is compared with the one before it only while most games still reach it, so the few fastest
# games of a sweep do not speak for all at the end of the run.
MOST_GAMES = 0.5


def _quantiles(values, games=None):
    """Median and 10-90 % of the values, one per game. With games, the games that have no value (they never got
    there) count as beyond the run rather than being left out, which would report only the quicker games."""
    values = pd.Series(values, dtype=float).dropna()
    if values.empty:
        return "never"
    reached = len(values)
    games = max(games or reached, reached)
    padded = np.concatenate([np.sort(values.to_numpy(dtype=float)), np.full(games - reached, np.inf)])
    low, median, high = (_percentile(padded, q) for q in (10, 50, 90))
    return f"{median} (10-90 %: {low}-{high}, reached by {reached}{f' of {games}' if games > reached else ''})"


def _percentile(sorted_values, q):
    """The q-th percentile of sorted values, interpolated as numpy does; beyond the run when it needs a game that
    never got there."""
    position = (len(sorted_values) - 1) * q / 100
    below, above = sorted_values[int(np.floor(position))], sorted_values[int(np.ceil(position))]
    if np.isinf(above):
        return "beyond the run"
    return f"{below + (above - below) * (position - np.floor(position)):.1f}"


def minutes_to_reach(durations, wave):
    """Per game, the minutes of play at which the wave starts (the one before it completes)."""
    reached = durations[durations["wave"] == wave - 1]
    return reached.set_index(["settings", "seed"])["completedAt"] / 60


def worst_median_ratio(durations, games):
    """The largest median minutes of a wave over the median of the wave before it, and that wave. The tutorial's
    wave takes no play time, so the comparison starts with the wave after it."""
    played = durations[durations["wave"] >= FIRST_WAVE_AFTER_TUTORIAL]
    per_wave = played.groupby("wave")["minutes"]
    medians = per_wave.median()[per_wave.count() >= MOST_GAMES * games]
    ratios = (medians / medians.shift(1)).dropna()
    if ratios.empty:
        return np.nan, None
    return float(ratios.max()), int(ratios.idxmax())


def top_rank_minutes(traces, rank):
    """Per game, the minutes of play at which a shape of the rank first stands on the board."""
    on_board = traces[traces["board"].map(top_rank) >= rank]
    return on_board.groupby(["settings", "seed"])["gameTime"].min() / 60


def report(traces, seconds, highest_rank):
    lines = []
    for settings, games in traces.groupby("settings", sort=True):
        durations = wave_durations(games)
        count = games["seed"].nunique()
        first = durations[durations["wave"] == FIRST_WAVE_AFTER_TUTORIAL]["minutes"] * 60
        ratio, at_wave = worst_median_ratio(durations, count)
        long_waves = durations[durations["minutes"] > STALL_MINUTES]
        last_starts = durations.groupby("seed")["completedAt"].max().reindex(games["seed"].unique()).fillna(0)
        unfinished = int((seconds - last_starts > STALL_MINUTES * 60).sum())
        lines += [
            f"{settings}: {count} games of {seconds / 3600:g} h",
            f"  wave {FIRST_WAVE_AFTER_TUTORIAL} (first after the tutorial), seconds: {_quantiles(first)}",
            f"  minutes to wave 10: {_quantiles(minutes_to_reach(durations, 10), count)}",
            f"  minutes to wave 30: {_quantiles(minutes_to_reach(durations, 30), count)}",
            f"  worst median ratio: {ratio:.2f} (wave {at_wave} over the one before)",
            f"  stalls (a wave over {STALL_MINUTES} min): {len(long_waves) + unfinished}",
            f"  minutes to rank {highest_rank}: {_quantiles(top_rank_minutes(games, highest_rank), count)}",
            f"  final wave: {_quantiles(games.groupby('seed')['wave'].max())}",
        ]
        medians = durations.groupby("wave")["minutes"].median()
        lines.append("  median minutes per wave: " + " ".join(f"{wave}:{minutes:.2f}"
                                                             for wave, minutes in medians.items()))
    return "\n".join(lines)


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", help="a sweep's output folder (the one ./dev balance prints)")
    parser.add_argument("--top-rank", type=int, default=11, help="the highest rank of the settings")
    options = parser.parse_args(arguments)
    traces = pd.read_csv(os.path.join(options.folder, "traces.csv"), dtype={"board": str, "balanceText": str})
    traces["board"] = traces["board"].fillna("")
    seconds = pd.read_csv(os.path.join(options.folder, "summary.csv"))["minutes"].max() * 60
    print(report(traces, seconds, options.top_rank))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
