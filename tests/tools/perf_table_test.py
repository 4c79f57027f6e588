"""Tests of tools/perf_table.py's figures and table: what it reads from the game's output and how it writes it."""
import os
import sys
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.join(ROOT, "tools"))  # the script is a module of that folder

import perf_table  # noqa: E402

NM = perf_table.NOT_MEASURED


def level(n, speed, game=100.0):
    return {"level": n, "speed": speed, "game_seconds": game, "wall_seconds": game / speed}


def campaign_run(levels, overall):
    game = sum(l["game_seconds"] for l in levels)
    return {"summary": {"summary": True, "speed": overall, "game_seconds": game, "wall_seconds": game / overall},
            "levels": levels, "run": types.SimpleNamespace(peak_mb=50.0)}


class Figures(unittest.TestCase):
    def test_median_with_lowest_and_highest(self):
        cases = [
            ([2.0, 1.0, 3.0], 2, " ms", "2.00 ms (1.00-3.00)"),
            ([5.0], 0, "x", "5x"),                       # one value: no brackets
            ([4.0, 4.0], 1, "", "4.0"),                  # equal values: no brackets
            ([None, 7.0, 9.0, None], 0, " MB", "8 MB (7-9)"),  # runs that measured nothing are left out
            ([], 2, " ms", NM),
            ([None], 2, " ms", NM),
        ]
        for values, digits, unit, want in cases:
            with self.subTest(values=values):
                self.assertEqual(perf_table.fig(values, digits, unit), want)

    def test_yes_no_over_runs(self):
        for flags, want in (([True, True], "yes"), ([False], "no"), ([True, False, True], "in 2 of 3 runs"),
                            ([], NM)):
            with self.subTest(flags=flags):
                self.assertEqual(perf_table.yes_no(flags), want)

    def test_benchmark_names_lose_their_run_settings(self):
        for run_name, want in (("BM_StressBattle/0", "BM_StressBattle/0"),
                               ("BM_StressBattle/1/min_time:2.000/real_time", "BM_StressBattle/1"),
                               ("BM_WorkloadGrowth/iterations:3/repeats:5", "BM_WorkloadGrowth"),
                               ("BM_Figures300AndParticles5000/draw:1/manual_time", "BM_Figures300AndParticles5000/draw:1"),
                               ("BM_ShortRays/threads:1", "BM_ShortRays")):
            with self.subTest(run_name=run_name):
                self.assertEqual(perf_table.bench_name(run_name), want)

    def test_stat_lines_are_read_by_their_label(self):
        out = ('stats: start-up to the first frame: 41.5 ms\n'
               'stats: scene switch "Logo" to "Menu": 12.0 ms\n'
               'stats: scene switch "Menu" to "163": 22.25 ms\n')
        self.assertEqual(perf_table.stat_ms(out, "start-up to the first frame"), 41.5)
        self.assertEqual(perf_table.stat_ms(out, 'scene switch "Menu" to "163"'), 22.25)
        self.assertIsNone(perf_table.stat_ms(out, 'scene switch "Menu" to "170"'))
        self.assertIsNone(perf_table.stat_ms("", "start-up to the first frame"))


class Campaign(unittest.TestCase):
    def test_a_part_counts_only_when_every_level_of_it_played(self):
        levels = [level(n, 400.0) for n in range(1, 21)]
        self.assertAlmostEqual(perf_table.part_speed(levels, 1, 20), 400.0)
        self.assertIsNone(perf_table.part_speed(levels[:-1], 1, 20))
        self.assertIsNone(perf_table.part_speed(levels, 150, 170))

    def test_a_part_is_game_time_over_wall_time_not_a_mean_of_speeds(self):
        levels = [level(1, 100.0, game=100.0), level(2, 1000.0, game=1000.0)]  # 1 s + 1 s of wall time
        self.assertAlmostEqual(perf_table.part_speed(levels, 1, 2), 550.0)

    def test_rows_name_the_slowest_level_of_each_run_and_the_levels_under_300x(self):
        run1 = campaign_run([level(1, 900.0), level(2, 250.0), level(3, 280.0)], 600.0)
        run2 = campaign_run([level(1, 290.0), level(2, 310.0), level(3, 800.0)], 480.0)
        rows = dict(perf_table.campaign_rows([run1, run2], "1-3"))
        self.assertEqual(rows["its slowest level"], "level 1 / 2 at 270x (250-290)")
        self.assertEqual(rows["levels under 300x real time"], "2 (1-2)")
        self.assertEqual(rows["targets: every story level at least 300x / the campaign at least 500x"],
                         "no / in 1 of 2 runs")
        self.assertFalse(any(m.startswith("the same, levels") for m in rows))  # neither part was played whole

    def test_targets_hold_when_every_level_is_fast(self):
        run = campaign_run([level(n, 350.0 + n) for n in range(1, 21)], 520.0)
        rows = dict(perf_table.campaign_rows([run, run], "1-20"))
        self.assertEqual(rows["targets: every story level at least 300x / the campaign at least 500x"], "yes / yes")
        self.assertIn("the same, levels 1-20", rows)

    def test_no_campaign_says_so(self):
        self.assertEqual(perf_table.campaign_rows([], "1-170")[0][1], NM)


class WindowFigures(unittest.TestCase):
    def test_first_and_later_switches_and_the_sound_device(self):
        j = {"audio": True, "menuToBattleMs": [83.4, 17.6, 18.2], "battleToMenuMs": [40.0],
             "menuToBattleLoadMs": [160.4, 150.2],
             "peakResidentMb": {"menu": 131.2, "battle": 145.0}}
        rows = perf_table.window_script_rows(j)
        self.assertTrue(all("with a sound device" in m for m, _ in rows))
        self.assertEqual(rows[0][1], "83 ms / 18, 18 ms")
        self.assertEqual(rows[1][1], "40 ms / - ms")  # one round: no later ones
        self.assertIn("loading bar included", rows[2][0])
        self.assertEqual(rows[2][1], "160 ms / 150 ms")
        self.assertEqual(rows[-1][1], "131 MB / 145 MB")

    def test_missing_figures_give_no_rows(self):
        self.assertEqual(perf_table.window_script_rows({}), [])
        rows = perf_table.window_script_rows({"startupMs": 160.0})
        self.assertEqual([f for _, f in rows], ["160 ms"])
        self.assertIn("no sound device", rows[0][0])

    def test_the_windowed_memory_row_says_where_the_game_started(self):
        got = {"startup": [30.0], "menu_switch": [10.0], "battle_switch": [], "battle_open": [160.0],
               "menu_mb": [157.0], "battle_mb": [158.0]}
        rows = dict(perf_table.startup_rows(None, got, [{"audio": False, "startupMs": 297.0},
                                                         {"audio": True, "startupMs": 200.0}]))
        self.assertEqual(rows["start-up to the first frame of level 163, in a window (Xvfb, no sound device, "
                              "scripts/measure-window.sh)"], "297 ms")
        self.assertEqual(rows["start-up to the first frame of level 163, in a window (Xvfb, with a sound device, "
                              "scripts/measure-window.sh)"], "200 ms")
        memory = [m for m in rows if m.startswith("peak resident memory in a window")]
        self.assertEqual(len(memory), 1)
        self.assertIn("logo", memory[0])
        self.assertEqual(rows[memory[0]], "157 MB / 158 MB")
        self.assertEqual(rows["start-up to the first drawn frame, headless"], NM)


class Readme(unittest.TestCase):
    def test_the_table_replaces_what_stands_between_the_marks(self):
        text = f"intro\n{perf_table.BEGIN}\nold table\n{perf_table.END}\nafter\n"
        self.assertEqual(perf_table.replace_table(text, "NEW"), "intro\nNEW\nafter\n")

    def test_marks_missing_doubled_or_reversed_are_refused(self):
        b, e = perf_table.BEGIN, perf_table.END
        for text in ("no marks", f"{b} only", f"{b}{e}{b}{e}", f"{e} reversed {b}"):
            with self.subTest(text=text), self.assertRaises(ValueError):
                perf_table.replace_table(text, "NEW")

    def test_the_shipped_readme_has_one_table_to_replace(self):
        with open(os.path.join(ROOT, "README.md")) as f:
            text = f.read()
        replaced = perf_table.replace_table(text, "NEW")
        self.assertIn("NEW", replaced)
        self.assertNotIn(perf_table.BEGIN, replaced)


class ChildProcess(unittest.TestCase):
    def test_output_status_and_failure(self):
        r = perf_table.Run(["sh", "-c", "read x; echo out $x; echo err >&2; exit 3"], stdin="in\n")
        self.assertEqual((r.code, r.out, r.err), (3, "out in\n", "err\n"))
        with self.assertRaises(SystemExit) as caught:
            r.check("the child")
        self.assertIn("the child failed (exit code 3)", str(caught.exception))
        ok = perf_table.Run(["true"])
        self.assertIs(ok.check("true"), ok)


if __name__ == "__main__":
    unittest.main()
