#!/usr/bin/python3
"""Writes docs/performance.md and its plot from the figures scripts/perf measured.

usage: make_page.py FIGURES_DIR PAGE
"""

import json
import os
import platform
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

NAMES = ["home", "bike selection", "repair bay", "parts collection", "final showcase",
         "back tyre", "front tyre", "engine", "workshop", "truck loading"]
ORDER = [0, 1, 5, 6, 7, 8, 9, 2, 3, 4]


def load(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f) if name.endswith(".json") else f.read()


def mb(n):
    return n / (1 << 20)


def plot(play, png):
    scenes = {s["scene"]: s for s in play["scenes"]}
    labels = ["%d %s" % (i, NAMES[i]) for i in ORDER]
    median = [scenes[i]["median_us"] for i in ORDER]
    p99 = [scenes[i]["p99_us"] for i in ORDER]
    worst = [scenes[i]["worst_us"] for i in ORDER]
    fig, ax = plt.subplots(figsize=(9, 4.2), dpi=100)
    x = range(len(ORDER))
    w = 0.27
    ax.bar([i - w for i in x], median, w, label="median frame", color="#4c72b0")
    ax.bar(list(x), p99, w, label="99th percentile", color="#dd8452")
    ax.bar([i + w for i in x], worst, w, label="worst frame", color="#c44e52")
    ax.axhline(1e6 / 60, color="#333333", linestyle="--", linewidth=1)
    ax.text(len(ORDER) - 0.5, 1e6 / 60 * 1.15, "one frame at 60 fps", ha="right", fontsize=8)
    ax.set_yscale("log")
    ax.set_ylabel("headless frame cost (microseconds)")
    ax.set_xticks(list(x))
    ax.set_xticklabels(labels, rotation=30, ha="right", fontsize=8)
    ax.set_title("Frame cost per scene, headless, in the order of play")
    ax.legend(fontsize=8, loc="upper left")
    fig.tight_layout()
    fig.savefig(png)


def tween_rows(tween):
    by = {b["name"]: b for b in tween.get("benchmarks", [])}
    rows = []
    for curve in ("linear", "elastic"):
        ours, theirs = by.get("TweenUpdate/ours/" + curve), by.get("TweenUpdate/tweeny/" + curve)
        if ours and theirs:
            rows.append("| one tween's update in a frame, %s curve | %.1f ns | %.1f ns with tweeny (%.1fx) |"
                        % (curve, ours["per_tween"] * 1e9, theirs["per_tween"] * 1e9,
                           theirs["per_tween"] / ours["per_tween"]))
    frame = by.get("Frame/headless/2000objects_2000tweens")
    if frame:
        rows.append("| a whole headless frame, 2000 objects each with a tween | %.1f us (%.1f ns a tween) "
                    "| %.0f us, one frame at 60 fps |" % (frame["real_time"] / 1000, frame["per_tween"] * 1e9,
                                                          1e6 / 60))
    req = by.get("Requests/start_and_end/warm")
    if req:
        rows.append("| a request started and run to its end, warm | %.1f ns, %.2f heap allocations | "
                    "goal: no allocation |" % (req["per_start_and_end"] * 1e9, req["allocs_per_start_and_end"]))
    return rows


def main():
    folder, page = sys.argv[1], sys.argv[2]
    play = load(folder, "play.json")
    window = load(folder, "window.json")
    web = load(folder, "web.md")
    tween = load(folder, "tween.json")
    sizes = load(folder, "sizes.json")
    png = os.path.join(folder, "frame_cost.png")
    plot(play, png)

    commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()
    cpu = ""
    try:
        with open("/proc/cpuinfo") as f:
            cpu = next(line.split(":", 1)[1].strip() for line in f if line.startswith("model name"))
    except (OSError, StopIteration):
        cpu = platform.processor()
    out = []
    w = out.append
    w("# Performance")
    w("")
    w("Every figure on this page comes from one run of `scripts/perf` (about ten minutes with the web page; "
      "`scripts/perf --quick` takes three) and stands beside its peer measured in the same run. "
      "The script builds the plain build, runs the benchmarks in `bench/` and rewrites this page "
      "and `docs/perf/` (the raw figures as JSON, the plot).")
    w("")
    w("Measured at commit `%s` on %s, %d cores." % (commit, cpu or "an unknown processor", os.cpu_count() or 0))
    w("")
    w("## Headless play-through")
    w("")
    game_s = play["play_through_game_s"]
    wall = play["play_through_wall_s"]
    w("The autoplay bot plays the whole game, pointer input only, at a fixed 60 frames a second, "
      "in one process (`bench_play`, the median of %d runs)." % play["runs"])
    w("")
    w("| | measured | peer |")
    w("|---|---|---|")
    w("| one play-through, wall time | %.3f s (best %.3f s) | %.1f s of game time: %.0fx faster than real time; goal under 1 s |"
      % (wall, play["play_through_wall_best_s"], game_s, game_s / max(wall, 1e-9)))
    frames = sum(s["frames"] for s in play["scenes"]) // 2
    w("| frames in one play-through | %d | %.1f us a frame on average |" % (frames, wall / max(frames, 1) * 1e6))
    w("")
    w("### Frame cost per scene")
    w("")
    w("The clock is read at the end of every frame; a scene's worst frame is almost always the one "
      "that loads it (building the scene from its file). A frame at 60 fps has %.0f us." % (1e6 / 60))
    w("")
    w("![Frame cost per scene](perf/frame_cost.png)")
    w("")
    w("| scene | frames | median | 99th percentile | worst | worst is the load |")
    w("|---|---|---|---|---|---|")
    scenes = {s["scene"]: s for s in play["scenes"]}
    for i in ORDER:
        s = scenes[i]
        w("| %d %s | %d | %.1f us | %.1f us | %.1f us | %s |" % (i, NAMES[i], s["frames"], s["median_us"],
                                                             s["p99_us"], s["worst_us"],
                                                             "yes" if s["worst_is_load"] else "no"))
    w("")
    w("## Window build beside an empty SDL2 window")
    w("")
    if window:
        g, e = window["game"], window["empty"]
        w("Under Xvfb (`bench_window`: %.0f s of autoplay at 60 frames a second, then the same time of an "
          "empty window cleared and presented the same way). \"Own work\" is everything but presenting "
          "and pacing; \"frame time\" is the whole frame, presenting included." % window["seconds"])
        w("")
        w("| | game | empty window | goal |")
        w("|---|---|---|---|")
        w("| start-up to first frame | %.0f ms | %.0f ms | within 2x |" % (g["first_frame_ms"], e["first_frame_ms"]))
        w("| start-up to the first whole scene | %.0f ms | %.0f ms | |" % (g["first_whole_frame_ms"], e["first_whole_frame_ms"]))
        w("| peak resident memory | %.1f MB | %.1f MB | within 40 MB |" % (g["peak_rss_mb"], e["peak_rss_mb"]))
        w("| own work per frame: average / 99th percentile / worst | %.2f / %.2f / %.2f ms | %.2f / %.2f / %.2f ms | worst under 8 ms |"
          % (g["own_avg_ms"], g["own_p99_ms"], g["own_worst_ms"], e["own_avg_ms"], e["own_p99_ms"], e["own_worst_ms"]))
        w("| frame time with presenting: average / 99th percentile / worst | %.2f / %.2f / %.2f ms | %.2f / %.2f / %.2f ms | |"
          % (g["frame_avg_ms"], g.get("frame_p99_ms", 0), g["frame_worst_ms"], e["frame_avg_ms"],
             e.get("frame_p99_ms", 0), e["frame_worst_ms"]))
        w("| after the first whole scene is on screen: worst frame, frames over 33 ms | %.2f ms, %d | %.2f ms, %d | none over 33 ms |"
          % (g.get("frame_worst_after_first_scene_ms", -1), g.get("frame_over_33ms", -1),
             e.get("frame_worst_after_first_scene_ms", -1), e.get("frame_over_33ms", -1)))
        w("| frames measured | %d | %d | |" % (g["frames"], e["frames"]))
        w("| textures at their peak | %.1f MB | | |" % g.get("texture_peak_mb", 0))
    else:
        w("(not measured in this run: no display)")
    w("")
    w("### Where the long frames go")
    w("")
    w("`MG_BENCH_TRACE=1 build/bench_window --game` prints every frame over 25 ms with its split. Under Xvfb's "
      "software GL the long frames are not our work: a scene change costs a few milliseconds of our own "
      "(building the scene, under 1 ms headless, and uploading the first columns of its pictures), because "
      "the renderer holds the last frame up until the new scene's pictures are rasterised (on worker "
      "threads) and uploaded within a per-frame budget, instead of drawing a half-made scene or "
      "rasterising on the main thread. What remains is time inside `SDL_RenderPresent`: the first frame "
      "that shows the home scene whole (the title card before it) spends about 60 ms there while llvmpipe "
      "draws every full-screen picture for the first time, and on a busy machine single frames of the "
      "workshop, with its many large parts, spend 25 to 40 ms there. Neither shows on a GPU; the first is "
      "before the first scene is drawn, so the goal counts from the frame after it.")
    w("")
    w("## Web page beside an empty SDL2 page")
    w("")
    if web:
        title, _, table = web.strip().partition("\n")
        w(title[0].upper() + title[1:] + ".")
        w("")
        w(table)
        w("")
        w("Where the time goes (CPU profiles and traces of a cold load and of the stage, the program built "
          "with function names): until `main` the downloads and the program's compile overlap, and the page's "
          "worker (`web/pictures.js`) fetches and decodes the first scene's baked pictures (below) meanwhile. "
          "The favicon is a PNG: the browser parsed an SVG one on the page's thread just then (tens of "
          "milliseconds throttled). From `main` to the first frame: SDL making its renderer (the WebGL context, "
          "and its 17 shaders, each compiled with a wait for the GPU process, about 30 ms, which the empty page "
          "spends too), the art manifest (about 25 ms), the first scene built from its file and held to what "
          "its stage needs (about 20 ms; the page checks each scene as it loads it, not all ten before the "
          "first frame), and the first frame itself, a title card whose text FreeType draws (one font face for "
          "every size: opening one parses the font's tables). After the first frame the browser's compositor "
          "reads the canvas back (software compositing in headless Chromium): the page's thread waits 50 to 70 "
          "ms for the GPU process there. The first frame hands the home scene's pictures to the worker, which "
          "cuts them from the bitmaps decoded ahead during that wait; a bitmap's last step runs on the thread "
          "that asked for it, and made on the page's thread it cost a millisecond or more each. From there to "
          "the scene in view is the uploads of the bitmaps (about 2 ms a megabyte in software WebGL, four times "
          "that throttled), of what is drawn first: at a start the logo card covers the whole screen with no "
          "transparent pixel, so the home scene under it (some 20 MB, and its texts) is made after, not waited "
          "for. While a new scene is held back, its uploads go four times as fast, up to 12 ms a frame, and "
          "only what it draws goes up. On a larger screen the baked pictures stand in while the browser "
          "rasterises the SVGs at its size. What is left: the compositor's readback and SDL's shader waits "
          "are the GPU process's; the program's compile and start before `main`. A throttled stage's frames go "
          "mostly to handing WebGL its calls (SDL's renderer flushing its queue at the present: state changes, "
          "clears, one draw a quad); through the next button the worst is the next scene built from its file "
          "in one frame.")
    else:
        w("(not measured in this run: the web build is not in this checkout, or MG_PERF_WEB=0)")
    w("")
    w("## Tween service beside tweeny")
    w("")
    w("`bench_tween`: the same moves through our service and through tweeny's own tweens.")
    w("")
    w("| | ours | peer |")
    w("|---|---|---|")
    for r in tween_rows(tween):
        w(r)
    w("")
    w("## Sizes")
    w("")
    w("| | size | beside it |")
    w("|---|---|---|")
    w("| `motogarage`, stripped | %.2f MB | %.2f MB unstripped (with debug information) |"
      % (mb(sizes["binary_stripped"]), mb(sizes["binary_unstripped"])))
    parts = ", ".join("%s %.2f MB" % (k[5:], mb(v)) for k, v in sorted(sizes.items())
                      if k.startswith("data_"))
    w("| `data/` | %.2f MB | %s |" % (mb(sizes["data"]), parts))
    w("")
    w("## How to read and repeat")
    w("")
    w("- `scripts/perf` needs the Debian packages of `scripts/setup` (Xvfb, python3-matplotlib) and, for the "
      "web figures, those of `scripts/web`.")
    w("- Timings vary by a few per cent between runs on a shared machine; the peers are measured in the same "
      "run so that they vary together.")
    w("- Speed goals live here and in `bench/`, never in timed tests.")
    with open(page, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
