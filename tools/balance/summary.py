"""Reads a sweep's traces: per-game summaries, minutes per wave and the stalls."""

import numpy as np
import pandas as pd

# A wave that takes longer than this (minutes of play) is a stall.
STALL_MINUTES = 10

SUMMARY_COLUMNS = ["settings", "seed", "minutes", "finalWave", "finalBalance", "finalBalanceText", "topRank",
                   "minutesToWave10", "minutesToWave30", "longestWaveMinutes", "stalls", "ballsFired",
                   "purchases", "merges", "adsWatched"]


def wave_durations(traces):
    """One row per completed wave of every game: settings, seed, wave, completedAt and minutes it took."""
    waves = traces[traces["event"] == "wave"].sort_values(["settings", "seed", "gameTime"])
    rows = []
    for (settings, seed), game in waves.groupby(["settings", "seed"], sort=True):
        started = 0.0
        for wave, completed in zip(game["wave"], game["gameTime"]):
            rows.append({"settings": settings, "seed": seed, "wave": int(wave), "completedAt": completed,
                         "minutes": (completed - started) / 60})
            started = completed
    return pd.DataFrame(rows, columns=["settings", "seed", "wave", "completedAt", "minutes"])


def stalls(traces, seconds):
    """Waves that took more than STALL_MINUTES, including the one still running at the end of a game."""
    durations = wave_durations(traces)
    finished = durations[durations["minutes"] > STALL_MINUTES]
    rows = [finished.assign(completed=True)]
    for (settings, seed), game in traces.groupby(["settings", "seed"], sort=True):
        last = durations[(durations["settings"] == settings) & (durations["seed"] == seed)]
        started = last["completedAt"].max() if len(last) else 0.0
        running = (seconds - started) / 60
        if running > STALL_MINUTES:
            rows.append(pd.DataFrame([{"settings": settings, "seed": seed, "wave": int(game["wave"].max()),
                                       "completedAt": np.nan, "minutes": running, "completed": False}]))
    return pd.concat(rows, ignore_index=True)[["settings", "seed", "wave", "minutes", "completed"]]


def minutes_to(durations, wave):
    reached = durations[durations["wave"] == wave - 1]
    return reached["completedAt"].iloc[0] / 60 if len(reached) else np.nan


def top_rank(board):
    return max((int(rank) for rank in str(board).split()), default=-1)


def summarize(traces, seconds):
    """One row per game, with SUMMARY_COLUMNS."""
    durations = wave_durations(traces)
    stalled = stalls(traces, seconds)
    rows = []
    for (settings, seed), game in traces.groupby(["settings", "seed"], sort=True):
        game = game.sort_values("gameTime")
        last = game.iloc[-1]
        own = durations[(durations["settings"] == settings) & (durations["seed"] == seed)]
        rows.append({
            "settings": settings, "seed": int(seed), "minutes": seconds / 60, "finalWave": int(last["wave"]),
            "finalBalance": float(last["balance"]), "finalBalanceText": last["balanceText"],
            "topRank": max(top_rank(board) for board in game["board"]),
            "minutesToWave10": minutes_to(own, 10), "minutesToWave30": minutes_to(own, 30),
            "longestWaveMinutes": own["minutes"].max() if len(own) else np.nan,
            "stalls": int(((stalled["settings"] == settings) & (stalled["seed"] == seed)).sum()),
            "ballsFired": int(last["ballsFired"]), "purchases": int(last["purchases"]),
            "merges": int(last["merges"]), "adsWatched": int(last["adsWatched"]),
        })
    return pd.DataFrame(rows, columns=SUMMARY_COLUMNS)
