"""./dev balance: plays headless autoplay games over seeds and settings files on a Dask cluster, and writes a
summary CSV, the stalls table and PNG plots of the progression to an output folder (printed last)."""

import argparse
import datetime
import os
import sys

from distributed import Client, LocalCluster

import plots
import summary
from sweep import run_sweep


def positive_hours(text):
    hours = float(text)
    if not hours > 0:
        raise argparse.ArgumentTypeError(f"expected a positive number of hours, got {text}")
    return hours


def parse(arguments):
    parser = argparse.ArgumentParser(prog="./dev balance", description=__doc__)
    parser.add_argument("--binary", required=True, help="the gloopfall binary to play")
    parser.add_argument("--seeds", type=int, default=10, help="games per settings file (seeds 1 to N)")
    parser.add_argument("--hours", type=positive_hours, default=1.0, help="hours of play per game (0.05 is 3 minutes)")
    parser.add_argument("--settings", nargs="+", default=[], metavar="FILE",
                        help="settings files to compare (default: the built-in settings)")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="an existing Dask scheduler; the binary and settings files must be at the same paths "
                             "on its workers (default: a local cluster)")
    parser.add_argument("--workers", type=int, default=max(1, (os.cpu_count() or 2) // 2),
                        help="workers of the local cluster")
    parser.add_argument("--out", metavar="DIR", help="output folder (default: a new folder under build/balance/)")
    options = parser.parse_args(arguments)
    if options.seeds < 1:
        parser.error(f"--seeds: expected at least 1, got {options.seeds}")
    for settings in options.settings:
        if not os.path.isfile(settings):
            parser.error(f"--settings: no file {settings}")
    if not os.access(options.binary, os.X_OK):
        parser.error(f"--binary: {options.binary} is not an executable")
    return options


def output_folder(options):
    if options.out:
        return options.out
    stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    return os.path.join("build", "balance", stamp)


def connect(options):
    if options.scheduler:
        return Client(options.scheduler), None
    cluster = LocalCluster(n_workers=options.workers, threads_per_worker=1, processes=True,
                           dashboard_address=None)
    return Client(cluster), cluster


def main(arguments):
    options = parse(arguments)
    folder = output_folder(options)
    os.makedirs(folder, exist_ok=True)
    seconds = round(options.hours * 3600)
    settings_files = [os.path.abspath(path) for path in options.settings] or [None]
    client, cluster = connect(options)
    try:
        traces = run_sweep(client, os.path.abspath(options.binary), settings_files,
                           range(1, options.seeds + 1), seconds)
    finally:
        client.close()
        if cluster:
            cluster.close()
    traces.to_csv(os.path.join(folder, "traces.csv"), index=False)
    summary.summarize(traces, seconds).to_csv(os.path.join(folder, "summary.csv"), index=False)
    summary.stalls(traces, seconds).to_csv(os.path.join(folder, "stalls.csv"), index=False)
    summary.wave_durations(traces).to_csv(os.path.join(folder, "waves.csv"), index=False)
    plots.plot_waves(traces, seconds, os.path.join(folder, "waves.png"))
    plots.plot_wave_minutes(traces, os.path.join(folder, "wave_minutes.png"))
    plots.plot_balance(traces, seconds, os.path.join(folder, "balance.png"))
    print(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
