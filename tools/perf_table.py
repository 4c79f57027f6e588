#!/usr/bin/env python3
"""Writes the README's Performance table from one run of the benchmarks, the campaign and the balance report.

    python3 tools/perf_table.py BUILD [--repetitions N] [--campaign-runs N] [--skip PARTS] [--dry-run]

BUILD is a release build folder (build/release, with its bench/ programs). In one session it
  - plays the campaign, `--autoplay 1-170 --profile full --jobs 1`, --campaign-runs times: its overall speed,
    its slowest level, levels 1-20 and 150-170, and how many levels fall below 300x real time;
  - runs the benchmark programs with --repetitions repetitions each (the stress battle, the workload W(N), aim
    search, rays, drawing, the frame loop);
  - starts the game with --stats: start-up to the first frame, the splash-to-menu switch and a battle opened at
    start-up, headless and, where xvfb-run is installed, in a virtual window, with the peak resident memory of
    the menu and of a late battle (scripts/measure-window.sh, when the tree has it, measures the window instead);
  - times the balance report (the story report, three runs of the three profiles, and the special battles'
    report, as docs/battle_balance.md writes them, side by side with --jobs one per core).
Each figure is the median of its runs with the lowest and highest in brackets. The table replaces what stands
between the perf-table marks in the README and says when, where and from which commit it was made.
  --skip PARTS   leave out some of campaign, bench, startup, window, balance (comma separated); their rows
                 say "not measured"
  --levels L     the campaign's levels (default 1-170), for a quick look
  --dry-run      print the table, leave the README as it is
"""
import argparse
import datetime
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN, END = "<!-- perf-table begin -->", "<!-- perf-table end -->"
PARTS = ("campaign", "bench", "startup", "window", "balance")
NOT_MEASURED = "not measured"
# The special battles' report as docs/battle_balance.md plays it.
SPECIAL_LEVELS = ("700,701,703,899,903,907,1-61,705,707,709,711,713,715,905,62-95,501,503,505,507,509,511,96-141,"
                  "513,515,517,519,521")


def log(text):
    print(f"perf_table: {text}", file=sys.stderr, flush=True)


class Run:
    """A finished child process: its output, exit status, wall seconds and resource use (wait4)."""

    def __init__(self, args, cwd=None, env=None, stdin=None):
        with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
            start = time.monotonic()
            p = subprocess.Popen(args, cwd=cwd, env=env, stdout=out, stderr=err,
                                 stdin=subprocess.PIPE if stdin is not None else subprocess.DEVNULL, text=True)
            if stdin is not None:
                p.stdin.write(stdin)
                p.stdin.close()
            _, status, self.usage = os.wait4(p.pid, 0)
            p.returncode = os.waitstatus_to_exitcode(status)
            self.seconds = time.monotonic() - start
            self.code = p.returncode
            out.seek(0)
            err.seek(0)
            self.out, self.err = out.read(), err.read()

    @property
    def cpu_seconds(self):
        return self.usage.ru_utime + self.usage.ru_stime

    @property
    def peak_mb(self):
        return self.usage.ru_maxrss / 1024

    def check(self, what):
        if self.code != 0:
            sys.exit(f"perf_table: {what} failed (exit code {self.code}):\n{self.err[-2000:]}")
        return self


def num(v, digits):
    return f"{v:.{digits}f}"


def fig(values, digits=2, unit=""):
    """The median of the values with the lowest and highest in brackets: "2.10 ms (1.95-2.30)"."""
    values = [v for v in values if v is not None]
    if not values:
        return NOT_MEASURED
    med = num(statistics.median(values), digits)
    lo, hi = num(min(values), digits), num(max(values), digits)
    return med + unit + ("" if lo == hi else f" ({lo}-{hi})")


def yes_no(flags):
    if not flags:
        return NOT_MEASURED
    held = sum(1 for f in flags if f)
    return "yes" if held == len(flags) else "no" if held == 0 else f"in {held} of {len(flags)} runs"


# --- benchmarks ---------------------------------------------------------------------------------------------


def bench(build, program, reps, filt=None):
    """{benchmark name without its iteration suffixes: [one dict per repetition]}"""
    exe = os.path.join(build, "bench", "bench_" + program)
    if not os.path.exists(exe):
        log(f"no {exe}; its rows say {NOT_MEASURED}")
        return {}
    args = [exe, "--benchmark_format=json", f"--benchmark_repetitions={reps}"]
    if filt:
        args.append("--benchmark_filter=" + filt)
    log(f"bench_{program} x{reps}")
    r = Run(args).check("bench_" + program)
    runs = {}
    for b in json.loads(r.out)["benchmarks"]:
        if b.get("run_type") == "aggregate" or b.get("error_occurred"):
            continue
        runs.setdefault(bench_name(b["run_name"]), []).append(b)
    return runs


def bench_name(run_name):
    """A benchmark's name without the run settings Google Benchmark appends ("/min_time:2.0", "/real_time")."""
    return re.sub(r"(/(iterations|min_time|manual_time|real_time|repeats|threads)(:[^/]*)?)+$", "", run_name)


def values(runs, name, key):
    return [r[key] for r in runs.get(name, []) if key in r]


def time_ms(runs, name):
    """Each repetition's real time per iteration in milliseconds."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    return [r["real_time"] * scale[r["time_unit"]] for r in runs.get(name, [])]


# --- the campaign -------------------------------------------------------------------------------------------


def campaign(build, levels, runs):
    """One dict per campaign run: its summary, its per-level lines and the process's resource use."""
    exe = os.path.join(build, "src", "wallward")
    out = []
    for k in range(runs):
        log(f"campaign {levels} --profile full, run {k + 1} of {runs}")
        r = Run([exe, "--headless", "--autoplay", levels, "--profile", "full", "--jobs", "1"]).check("the campaign")
        lines = [json.loads(l) for l in r.out.splitlines() if l.startswith("{")]
        summary = next(l for l in lines if l.get("summary"))
        per_level = [l for l in lines if "level" in l and not l.get("summary")]
        bad = [l for l in per_level if "error" in l]
        if bad:
            sys.exit(f"perf_table: the campaign could not play level {bad[0]['level']}: {bad[0]['error']}")
        out.append({"summary": summary, "levels": per_level, "run": r})
    return out


def part_speed(levels, lo, hi):
    """Game seconds per wall second over levels lo-hi, when the campaign played all of them."""
    part = [l for l in levels if lo <= l["level"] <= hi]
    if len({l["level"] for l in part}) != hi - lo + 1:
        return None
    wall = sum(l["wall_seconds"] for l in part)
    return sum(l["game_seconds"] for l in part) / wall if part and wall > 0 else None


def campaign_rows(runs, levels):
    if not runs:
        return [("the campaign headless, levels " + levels + ", fully upgraded, full automatic, one process",
                 NOT_MEASURED)]
    speeds = [c["summary"]["speed"] for c in runs]
    slowest = [min(c["levels"], key=lambda l: l["speed"]) for c in runs]
    names = sorted({s["level"] for s in slowest})
    game_h = statistics.median(c["summary"]["game_seconds"] for c in runs) / 3600
    below = [sum(1 for l in c["levels"] if l["speed"] < 300) for c in runs]
    rows = [
        (f"the campaign headless: levels {levels} once, fully upgraded, full automatic, one process "
         f"({game_h:.1f} h of play)",
         f"{fig(speeds, 0, 'x real time')} overall, {fig([c['summary']['wall_seconds'] for c in runs], 0, ' s')}"),
        ("its slowest level", f"level {' / '.join(map(str, names))} at {fig([s['speed'] for s in slowest], 0, 'x')}"),
        ("levels under 300x real time", fig(below, 0)),
    ]
    for lo, hi in ((1, 20), (150, 170)):
        part = [part_speed(c["levels"], lo, hi) for c in runs]
        if any(p is not None for p in part):
            rows.append((f"the same, levels {lo}-{hi}", fig(part, 0, "x real time")))
    rows.append(("targets: every story level at least 300x / the campaign at least 500x",
                 f"{yes_no([b == 0 for b in below])} / {yes_no([s >= 500 for s in speeds])}"))
    rows.append(("peak resident memory of the campaign process", fig([c["run"].peak_mb for c in runs], 0, " MB")))
    return rows


# --- start-up and scene switches ----------------------------------------------------------------------------


def stat_ms(out, pattern):
    for l in out.splitlines():
        m = re.match(r"stats: " + pattern + r": ([0-9.]+) ms$", l)
        if m:
            return float(m.group(1))
    return None


def game_runs(build, reps, window, store_dir):
    """Start-up, the splash-to-menu switch and a late battle opened at start-up, `reps` times each.
    In a window (under xvfb-run) /usr/bin/time measures the game's own peak memory."""
    exe = os.path.join(build, "src", "wallward")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    got = {"startup": [], "menu_switch": [], "battle_open": [], "battle_switch": [], "menu_mb": [], "battle_mb": []}
    for k in range(reps):
        if not window:
            # The menu's switch to a battle, as a level button asks for it, through the driver.
            r = Run([exe, "--headless", "--drive", "--scene", "Menu", "--stats", "--store",
                     os.path.join(store_dir, f"store-drive-{k}.db")], env=env, stdin="load 163\nrun 2\nquit\n")
            if r.code == 0:
                got["battle_switch"].append(stat_ms(r.out, 'scene switch "Menu" to "163"'))
            else:
                log(f"the menu's switch to level 163 failed: {r.err[-500:]}")
        for scene_args, seconds, key in ((["--scene", "Logo"], 8, "menu"), (["--level", "163"], 20, "battle")):
            store = os.path.join(store_dir, f"store-{key}-{k}-{int(window)}.db")
            args = [exe, *scene_args, "--seconds", str(seconds), "--stats", "--store", store]
            timing = os.path.join(store_dir, "time.txt")
            if window:
                args = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "/usr/bin/time", "-o", timing, "-f", "%M",
                        *args]
            else:
                args.insert(1, "--headless")
            r = Run(args, env=env)
            if r.code != 0:
                log(f"{' '.join(scene_args)} {'in a window' if window else 'headless'} failed: {r.err[-500:]}")
                continue
            if window:
                with open(timing) as f:
                    peak = int(f.read().strip().splitlines()[-1]) / 1024
            else:
                peak = r.peak_mb
            got[key + "_mb"].append(peak)
            if key == "menu":
                got["startup"].append(stat_ms(r.out, "start-up to the first frame"))
                got["menu_switch"].append(stat_ms(r.out, 'scene switch "Logo" to "Menu"'))
            else:
                got["battle_open"].append(stat_ms(r.out, 'first scene "163"'))
    return got


def window_script(build, audio):
    """scripts/measure-window.sh's JSON (with a sound device when `audio`), when the tree has the script and it
    runs."""
    script = os.path.join(ROOT, "scripts", "measure-window.sh")
    if not os.path.exists(script):
        return None
    log("scripts/measure-window.sh" + (" --audio" if audio else ""))
    r = Run(["bash", script, build] + (["--audio"] if audio else []), cwd=ROOT)
    if r.code != 0:
        log(f"measure-window.sh failed: {r.err[-500:]}")
        return None
    try:
        return json.loads(r.out)
    except ValueError:
        log("measure-window.sh printed no JSON")
        return None


def startup_rows(head, win, script_runs):
    where = lambda w: "in a window (Xvfb)" if w else "headless"
    rows = []
    for got, w in ((head, False), (win, True)):
        if got is None:
            rows.append((f"start-up to the first drawn frame, {where(w)}", NOT_MEASURED))
            continue
        rows.append((f"start-up to the first frame, {where(w)}", fig(got["startup"], 0, " ms")))
        rows.append((f"scene switch splash to menu, request to the menu's first frame, {where(w)}",
                     fig(got["menu_switch"], 0, " ms")))
        if got["battle_switch"]:
            rows.append((f"scene switch menu to level 163, request to the battle's first frame, {where(w)}",
                         fig(got["battle_switch"], 0, " ms")))
        rows.append((f"opening level 163 at start-up, request to its first frame, {where(w)}",
                     fig(got["battle_open"], 0, " ms")))
        rows.append((f"peak resident memory {where(w)}: the game started at the logo for 8 s (logo, splash, "
                     f"menu) / level 163 opened at start-up for 20 s",
                     f"{fig(got['menu_mb'], 0, ' MB')} / {fig(got['battle_mb'], 0, ' MB')}"))
    for j in script_runs or []:
        rows += window_script_rows(j)
    return rows


def window_script_rows(j):
    """scripts/measure-window.sh's figures: the player's way from the menu into a battle and back."""
    sound = "with a sound device" if j.get("audio") else "no sound device"
    where = f"in a window (Xvfb, {sound}, scripts/measure-window.sh)"
    ms = lambda v: f"{v:.0f}"
    rows = []
    for key, what in (("menuToBattleMs", "menu to level 163 the player's way (loading panel, then the battle; target 100 ms)"),
                      ("battleToMenuMs", "level 163 back to the menu")):
        rounds = j.get(key) or []
        if rounds:
            later = ", ".join(ms(v) for v in rounds[1:]) or "-"
            rows.append((f"scene switch {what}, request to the first frame, {where}: first (nothing decoded yet) "
                         f"/ later rounds", f"{ms(rounds[0])} ms / {later} ms"))
    loads = j.get("menuToBattleLoadMs") or []
    if loads:
        rows.append((f"menu to level 163 from the level button to the battle's first frame, loading bar included, "
                     f"{where}: first / later rounds",
                     f"{ms(loads[0])} ms / {', '.join(ms(v) for v in loads[1:]) or '-'} ms"))
    if "startupMs" in j:
        rows.append((f"start-up to the first frame of level 163, {where}", f"{ms(j['startupMs'])} ms"))
    peak = j.get("peakResidentMb") or {}
    if peak:
        rows.append((f"peak resident memory {where}: the menu for 10 s / level 163 for 20 s",
                     f"{peak.get('menu', 0):.0f} MB / {peak.get('battle', 0):.0f} MB"))
    return rows


# --- the balance report -------------------------------------------------------------------------------------


def balance(build, jobs, tmp):
    """The story report and the special battles' report side by side: wall and CPU seconds, and the slowest
    pass (one profile's run through its list, which one worker plays)."""
    exe = os.path.join(build, "src", "wallward")
    story = [exe, "--headless", "--autoplay", "1-170", "--profile", "all", "--runs", "3", "--jobs", str(jobs),
             "--report", os.path.join(tmp, "balance")]
    special = [exe, "--headless", "--autoplay", SPECIAL_LEVELS, "--profile", "affordable", "--runs", "3", "--jobs",
               str(jobs), "--report", os.path.join(tmp, "balance-special")]
    log(f"the balance report, --jobs {jobs}")
    start = time.monotonic()
    procs = []
    for name, args in (("story", story), ("special", special)):
        out = open(os.path.join(tmp, f"balance-{name}.out"), "w+")
        err = open(os.path.join(tmp, f"balance-{name}.err"), "w+")
        procs.append((name, subprocess.Popen(args, stdout=out, stderr=err, text=True), out, err))
    got = {"cpu": 0.0, "passes": []}
    by_pid = {p.pid: name for name, p, _, _ in procs}
    for _ in procs:  # in the order they end
        pid, status, usage = os.wait4(-1, 0)
        got[by_pid[pid]] = time.monotonic() - start
        got["cpu"] += usage.ru_utime + usage.ru_stime
        got["status_" + by_pid[pid]] = os.waitstatus_to_exitcode(status)
    for name, p, out, err in procs:
        out.seek(0)
        err.seek(0)
        if got["status_" + name] != 0:
            sys.exit(f"perf_table: the balance report failed:\n{err.read()[-2000:]}")
        walls = {}
        for line in out:
            if line.startswith("{"):
                l = json.loads(line)
                if "seed" in l and "wall_seconds" in l:
                    key = (name, l["profile"], l["seed"])
                    walls[key] = walls.get(key, 0) + l["wall_seconds"]
        got["passes"] += [(w, k) for k, w in walls.items()]
        out.close()
        err.close()
    got["wall"] = time.monotonic() - start
    return got


# --- the table ----------------------------------------------------------------------------------------------


def bench_rows(build, reps):
    rows = []
    battle = bench(build, "battle_bench", reps)
    for arg, what, target in ((0, "headless", 1.2), (1, "with software drawing at 1280 x 720", 2.5)):
        name = f"BM_StressBattle/{arg}"
        ms = values(battle, name, "frame_ms")
        extra = f" (physics {fig(values(battle, name, 'physics_ms'), 2, ' ms')})" if arg == 0 else ""
        rows.append((f"stress battle, 300 enemies alive, 5 archers, 3 cannons, 4 weapons, {what}: frame time "
                     f"(target {target} ms)",
                     f"{fig(ms, 2, ' ms')}{extra}; target held: {yes_no([v <= target for v in ms])}"))
    rows.append(("peak resident memory of the stress battle process",
                 fig(values(battle, "BM_StressBattle/1", "peak_mb"), 0, " MB")))
    speeds = " / ".join(fig(values(battle, f"BM_LevelSpeed/{n}", "speed"), 0) for n in (1, 50, 100, 170))
    rows.append(("benchmark battles, levels 1 / 50 / 100 / 170, headless: x real time", speeds))

    work = bench(build, "workload_bench", reps)
    w300 = values(work, "BM_WorkloadW/300", "ms_per_frame")
    rows.append(("workload W(100) / W(300) / W(1000): ms a frame (target for W(300): 0.3 ms)",
                 " / ".join(fig(values(work, f"BM_WorkloadW/{n}", "ms_per_frame"), 3) for n in (100, 300, 1000)) +
                 f"; target held: {yes_no([v <= 0.3 for v in w300])}"))
    growth = values(work, "BM_WorkloadGrowth", "growth")
    rows.append(("growth W(1000) / W(300), played back to back (3.33 is linear)",
                 f"{fig(growth, 2)}; within a quarter of linear: {yes_no([g <= 4.2 for g in growth])}"))

    aim = bench(build, "aim_bench", reps)
    rows.append(("one aim search (stepCheck 0.1, 25 targets), mean / slowest target",
                 f"{fig([v * 1000 for v in time_ms(aim, 'BM_AimSearchPerShot/25')], 1)} / "
                 f"{fig([v * 1000 for v in time_ms(aim, 'BM_AimSearchWorstShot/25')], 0)} us"))
    phys = bench(build, "physics_bench", reps, "BM_ShortRays")
    rows.append(("short ray in a 500-collider level", fig([v * 1e6 for v in time_ms(phys, "BM_ShortRays")], 0, " ns")))
    render = bench(build, "render_bench", reps, "BM_Frame500Sprites200Texts$")
    rows.append(("500 sprites + 200 texts, software renderer, 1280 x 720",
                 fig(time_ms(render, "BM_Frame500Sprites200Texts"), 1, " ms")))
    anim = bench(build, "animation_bench", reps, "BM_Figures300AndParticles5000")
    rows.append(("300 animated figures + 5 000 particles, headless / with drawing",
                 f"{fig(time_ms(anim, 'BM_Figures300AndParticles5000/draw:0'), 2)} / "
                 f"{fig(time_ms(anim, 'BM_Figures300AndParticles5000/draw:1'), 2)} ms"))
    engine = bench(build, "engine_bench", reps, "BM_FrameWithUpdatingObjects|BM_ResumeWaitingRoutines")
    rows.append(("one frame with 10 000 active objects with an `Update`",
                 fig(time_ms(engine, "BM_FrameWithUpdatingObjects/10000"), 3, " ms")))
    rows.append(("resuming 10 000 waiting routines in one frame",
                 fig(time_ms(engine, "BM_ResumeWaitingRoutines/10000"), 3, " ms")))
    return rows


def machine():
    model = ""
    try:
        with open("/proc/cpuinfo") as f:
            model = next((l.split(":", 1)[1].strip() for l in f if l.startswith("model name")), "")
    except OSError:
        pass
    return f"{os.cpu_count()} cores" + (f", {model}" if model else "")


def commit():
    run = lambda *a: subprocess.run(["git", "-C", ROOT, *a], capture_output=True, text=True).stdout.strip()
    head = run("log", "-1", "--format=%h")
    return head + (" with local changes" if run("status", "--porcelain", "--untracked-files=no") else "")


def replace_table(readme_text, table):
    if readme_text.count(BEGIN) != 1 or readme_text.count(END) != 1 or readme_text.index(BEGIN) > readme_text.index(END):
        raise ValueError(f"the README needs one {BEGIN} followed by one {END}")
    start, end = readme_text.index(BEGIN), readme_text.index(END) + len(END)
    return readme_text[:start] + table + readme_text[end:]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build")
    ap.add_argument("--readme", default=os.path.join(ROOT, "README.md"))
    ap.add_argument("--repetitions", type=int, default=5)
    ap.add_argument("--campaign-runs", type=int, default=3)
    ap.add_argument("--levels", default="1-170")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    ap.add_argument("--skip", default="")
    ap.add_argument("--dry-run", action="store_true")
    a = ap.parse_args()
    skip = {s for s in a.skip.split(",") if s}
    if skip - set(PARTS):
        ap.error(f"--skip takes {', '.join(PARTS)}")
    if a.repetitions < 1 or a.campaign_runs < 1 or a.jobs < 1:
        ap.error("--repetitions, --campaign-runs and --jobs are whole numbers from 1")
    build = os.path.abspath(a.build)
    if not os.path.exists(os.path.join(build, "src", "wallward")):
        ap.error(f"{build} holds no src/wallward: give a release build folder")
    with open(a.readme) as f:
        readme_text = f.read()
    try:
        replace_table(readme_text, "")
    except ValueError as e:
        sys.exit(f"perf_table: {a.readme}: {e}")

    rows = []
    load_before = os.getloadavg()
    started = datetime.datetime.now(datetime.timezone.utc)
    with tempfile.TemporaryDirectory() as tmp:
        rows += campaign_rows([] if "campaign" in skip else campaign(build, a.levels, a.campaign_runs), a.levels)
        if "bench" in skip:
            rows.append(("benchmarks (bench/)", NOT_MEASURED))
        else:
            rows += bench_rows(build, a.repetitions)
        head = None if "startup" in skip else game_runs(build, a.repetitions, False, tmp)
        win = None
        script_runs = []
        if "window" not in skip:
            # The switch to a battle without and with a sound device (with one, its tune is made).
            script_runs = [j for j in (window_script(build, False), window_script(build, True)) if j]
            if shutil.which("xvfb-run") and os.path.exists("/usr/bin/time"):
                win = game_runs(build, min(a.repetitions, 3), True, tmp)
            else:
                log("no xvfb-run or /usr/bin/time: nothing measured in a window")
        rows += startup_rows(head, win, script_runs)
        if "balance" in skip:
            rows.append(("the balance report of all battles, --jobs " + str(a.jobs), NOT_MEASURED))
        else:
            b = balance(build, a.jobs, tmp)
            rows.append((f"the balance report of all battles (story: 170 levels x 3 profiles x 3 runs; special "
                         f"battles: 3 runs), both at once, --jobs {a.jobs} (target: under 2 minutes)",
                         f"{b['wall']:.0f} s ({b['cpu']:.0f} s of CPU; the story report {b['story']:.0f} s, the "
                         f"special one {b['special']:.0f} s)"))
            if b["passes"]:
                w, (report, profile, seed) = max(b["passes"])
                rows.append(("its slowest pass (one worker: a profile's run through its list)",
                             f"{w:.0f} s ({report}, {profile}, seed {seed}; {len(b['passes'])} passes)"))
    load_after = os.getloadavg()

    minutes = (datetime.datetime.now(datetime.timezone.utc) - started).total_seconds() / 60
    text = [BEGIN,
            f"Made by `python3 tools/perf_table.py build/release` on {started:%Y-%m-%d %H:%M} UTC from commit "
            f"{commit()}, release build, on {machine()}; load average {load_before[0]:.1f} before and "
            f"{load_after[0]:.1f} after ({minutes:.0f} minutes). Each figure is the median of {a.repetitions} "
            f"repetitions ({a.campaign_runs} for the campaign) with the lowest and highest in brackets.",
            "",
            "| Measure | Figure |",
            "|---|---|"]
    text += [f"| {m} | {f} |" for m, f in rows]
    text.append(END)
    table = "\n".join(text)
    print(table)
    if not a.dry_run:
        with open(a.readme, "w") as f:
            f.write(replace_table(readme_text, table))
        log(f"wrote the table into {a.readme}")


if __name__ == "__main__":
    main()
