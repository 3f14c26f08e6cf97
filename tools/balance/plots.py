"""The sweep's pictures: one colour per settings file."""

import warnings

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

from summary import STALL_MINUTES, wave_durations  # noqa: E402


def _grid(traces, column, seconds):
    """For every settings file: times (minutes) and the column's value per seed at each time."""
    times = np.linspace(0, seconds, 200)
    for settings, games in traces.groupby("settings", sort=True):
        values = []
        for _, game in games.groupby("seed"):
            game = game.sort_values("gameTime")
            index = np.searchsorted(game["gameTime"].to_numpy(), times, side="right") - 1
            start = 1 if column == "wave" else np.nan
            column_values = game[column].to_numpy(dtype=float)
            values.append(np.where(index >= 0, column_values[np.clip(index, 0, None)], start))
        yield settings, times / 60, np.array(values)


def _bands(axes, traces, column, seconds):
    for colour, (settings, minutes, values) in enumerate(_grid(traces, column, seconds)):
        # Before a game's first sample there is no value to take the median of.
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", RuntimeWarning)
            median = np.nanmedian(values, axis=0)
            low, high = np.nanpercentile(values, [10, 90], axis=0)
        axes.plot(minutes, median, color=f"C{colour}", label=f"{settings} (median)")
        axes.fill_between(minutes, low, high, color=f"C{colour}", alpha=0.25, label=f"{settings} (10-90 %)")
    axes.set_xlabel("minutes of play")
    axes.legend()
    axes.grid(alpha=0.3)


def plot_waves(traces, seconds, path):
    figure, axes = plt.subplots(figsize=(8, 5))
    _bands(axes, traces, "wave", seconds)
    axes.set_ylabel("wave reached")
    axes.set_title("Wave reached against play time")
    figure.savefig(path, dpi=100, bbox_inches="tight")
    plt.close(figure)


def plot_balance(traces, seconds, path):
    figure, axes = plt.subplots(figsize=(8, 5))
    _bands(axes, traces, "balance", seconds)
    axes.set_yscale("log")
    axes.set_ylabel("balance")
    axes.set_title("Balance against play time")
    figure.savefig(path, dpi=100, bbox_inches="tight")
    plt.close(figure)


def plot_wave_minutes(traces, path):
    # A log scale cannot show a wave of no play time (the tutorial's, whose clock stands still).
    durations = wave_durations(traces)
    durations = durations[durations["minutes"] > 0]
    figure, axes = plt.subplots(figsize=(8, 5))
    for colour, (settings, waves) in enumerate(durations.groupby("settings", sort=True)):
        per_wave = waves.groupby("wave")["minutes"]
        median = per_wave.median()
        axes.plot(median.index, median.to_numpy(), color=f"C{colour}", marker=".", label=f"{settings} (median)")
        axes.fill_between(median.index, per_wave.quantile(0.1).to_numpy(), per_wave.quantile(0.9).to_numpy(),
                          color=f"C{colour}", alpha=0.25, label=f"{settings} (10-90 %)")
    axes.axhline(STALL_MINUTES, color="grey", linestyle="--", linewidth=1, label=f"stall ({STALL_MINUTES} min)")
    axes.set_yscale("log")
    axes.set_xlabel("wave")
    axes.set_ylabel("minutes to complete")
    axes.set_title("Minutes spent per wave")
    axes.legend()
    axes.grid(alpha=0.3)
    figure.savefig(path, dpi=100, bbox_inches="tight")
    plt.close(figure)
