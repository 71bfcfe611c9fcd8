#!/usr/bin/env bash
# The play loop in a real window: under a virtual X server the scripted player plays the whole
# loop of the local run (the title, then three zones with the main story after the first) in the
# window, writing a screenshot of every screen; its lobby must match the offscreen render of a
# headless run within the window test's tolerance.
#   xvfb_loop.sh TEST_PROGRAM ZR_CLIENT ZR_FAKESERVER PACKAGES_DIR SOURCE_DIR
# Exit 77 (skipped) where xvfb-run is missing.
set -euo pipefail
test_program=$1 client=$2 fakeserver=$3 packages=$4 root=$5
if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is missing (apt-get install xvfb xauth): the windowed loop is skipped"
  exit 77
fi
export LSAN_OPTIONS="suppressions=$root/tests/platform/window/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
. "$root/tests/platform/window/local_server.sh"

play=(--resources "$work/resources" --idle-seconds 0 --game-speed 50 --timeout 560)
xvfb-run -a -s "-screen 0 1280x720x24" "$client" "${play[@]}" --zones 3 --data "$work/data-window" --window --autoplay \
  --screenshots "$work/window" | tee "$work/window.log"
for line in "step: title: touch to start" "step: zone 1: story StoryCh01_03 read to its end" "step: zone 3: progress map"; do
  grep -qx "$line" "$work/window.log" || { echo "the windowed loop did not print \"$line\""; exit 1; }
done
for shot in 00-title 01-zone1-lobby 04-zone1-story; do
  [ -s "$work/window/$shot.png" ] || { echo "the windowed loop wrote no $shot.png"; ls "$work/window"; exit 1; }
done
echo "the scripted player played the title and three zones in the window"

"$client" "${play[@]}" --zones 1 --data "$work/data-offscreen" --headless --screenshots "$work/offscreen" > "$work/offscreen.log"
ZR_SMOKE_WINDOW_SHOT="$work/window/01-zone1-lobby.png" ZR_SMOKE_OFFSCREEN_SHOT="$work/offscreen/01-zone1-lobby.png" \
  "$test_program" --gtest_filter='WindowSmokeTest.TheWindowedLobbyMatchesItsOffscreenRender' || {
  echo "the windowed loop's lobby does not match its offscreen render"
  exit 1
}
echo "the windowed loop's lobby matches its offscreen render"
