#!/usr/bin/env bash
# Takes the README's screenshots: every scene by build index, in the window build
# under Xvfb. A scene plays docs/screenshots/NN.script when there is one (through
# its loading gate, say), else it waits a few seconds. Then the home scene's own
# screens, each from a first launch (00-<what>.script), and the idle hints:
# hint-<stage>.script plays scene HINT_SCENE[<stage>] up to the hand's gesture.
# Usage: docs/screenshots/take.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build}/motogarage
out=docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'seconds 3\n' > "$tmp/wait.script"
for n in 0 1 2 3 4 5 6 7 8 9; do
  script=$out/0$n.script
  [ -f "$script" ] || script=$tmp/wait.script
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --scene "$n" --script "$script" --settings "$tmp/settings.json" --ads nofill \
    --screenshot "$out/0$n.png" >/dev/null 2>&1
  echo "$out/0$n.png"
done
# More of the home scene: 00-<what>.script gives 00-<what>.png, from the
# settings in 00-<what>.settings.json where there is one, else a first launch.
for script in "$out"/00-*.script; do
  shot=${script%.script}.png
  rm -f "$tmp/settings.json"
  [ -f "${script%.script}.settings.json" ] && cp "${script%.script}.settings.json" "$tmp/settings.json"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --scene 0 --script "$script" --settings "$tmp/settings.json" --ads nofill \
    --screenshot "$shot" >/dev/null 2>&1
  echo "$shot"
done
declare -A HINT_SCENE=([backtyre]=5 [selection]=1)
for stage in "${!HINT_SCENE[@]}"; do
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --scene "${HINT_SCENE[$stage]}" --script "$out/hint-$stage.script" --settings "$tmp/settings.json" \
    --ads nofill --screenshot "$out/hint-$stage.png" >/dev/null 2>&1
  echo "$out/hint-$stage.png"
done
