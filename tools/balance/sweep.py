"""Runs headless autoplay games, one per seed and settings file, on a Dask cluster, and collects their traces."""

import io
import os
import subprocess
import tempfile

import pandas as pd


def play_one(binary, settings, seed, seconds):
    """Plays one game and returns its trace as a table (the trace's columns, plus settings and seed)."""
    with tempfile.TemporaryDirectory(prefix="gloopfall-balance-") as folder:
        trace = os.path.join(folder, "trace.csv")
        command = [binary, "--headless", "--autoplay", "--seconds", str(seconds), "--seed", str(seed),
                   "--trace", trace, "--save-dir", os.path.join(folder, "save")]
        if settings:
            command += ["--settings", settings]
        os.makedirs(os.path.join(folder, "save"))
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                              env=dict(os.environ, SDL_AUDIODRIVER="dummy"), check=False)
        if done.returncode != 0:
            raise RuntimeError(f"seed {seed}, settings {settings or 'built in'}: the game failed "
                               f"(exit {done.returncode}): {done.stderr.strip().splitlines()[-1:]}")
        with open(trace, encoding="utf-8") as file:
            table = pd.read_csv(io.StringIO(file.read()), dtype={"board": str, "balanceText": str})
    table["board"] = table["board"].fillna("")
    table.insert(0, "seed", seed)
    table.insert(0, "settings", settings_name(settings))
    return table


def settings_name(settings):
    return os.path.basename(settings) if settings else "built-in"


def run_sweep(client, binary, settings_files, seeds, seconds):
    """Every game of the sweep on the client's cluster; one table of all their trace rows."""
    futures = [client.submit(play_one, binary, settings, seed, seconds, pure=False)
               for settings in settings_files for seed in seeds]
    return pd.concat(client.gather(futures), ignore_index=True)
