#!/usr/bin/env bash
# The Xvfb smoke test: the window tests under a virtual X server, then the windowed client booted
# against the local game server, fighting a few seconds and writing a screenshot from its window;
# then the scripted player plays a zone in the window and once more headless (offscreen), and
# the lobby screenshots of the two runs must match within the window test's tolerance.
#   xvfb_smoke.sh TEST_PROGRAM ZR_CLIENT ZR_FAKESERVER PACKAGES_DIR SOURCE_DIR
# Exit 77 (skipped) where xvfb-run is missing.
set -euo pipefail
test_program=$1 client=$2 fakeserver=$3 packages=$4 root=$5
if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is missing (apt-get install xvfb xauth): the Xvfb smoke test is skipped"
  exit 77
fi
# Sanitizer builds: the system libraries SDL opens for a display leak a little at exit.
export LSAN_OPTIONS="suppressions=$root/tests/platform/window/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
"${xvfb[@]}" "$test_program" --gtest_filter='WindowSmoke*'

. "$root/tests/platform/window/local_server.sh"
"${xvfb[@]}" "$client" --resources "$work/resources" --data "$work/data" --window --autoplay --idle-seconds 20 --game-speed 5 \
  --no-main-battle --screenshot-after 2 "$work/shot.png" | tee "$work/client.log"
grep -q "^screenshot: $work/shot.png" "$work/client.log" || { echo "the client wrote no screenshot"; exit 1; }
[ -s "$work/shot.png" ] || { echo "the screenshot is empty"; exit 1; }
echo "the windowed client booted, fought and wrote its screenshot"

play=(--resources "$work/resources" --zones 1 --idle-seconds 0 --game-speed 20 --timeout 560)
"${xvfb[@]}" "$client" "${play[@]}" --data "$work/data-window" --window --autoplay --screenshots "$work/window" \
  | tee "$work/window.log"
"$client" "${play[@]}" --data "$work/data-offscreen" --headless --screenshots "$work/offscreen" | tee "$work/offscreen.log"
for face in window offscreen; do
  grep -q "^step: zone 1: progress map" "$work/$face.log" || { echo "the $face play did not reach the progress map"; exit 1; }
done
ZR_SMOKE_WINDOW_SHOT="$work/window/01-zone1-lobby.png" ZR_SMOKE_OFFSCREEN_SHOT="$work/offscreen/01-zone1-lobby.png" \
  "$test_program" --gtest_filter='WindowSmokeTest.TheWindowedLobbyMatchesItsOffscreenRender' || {
  cp "$work/window/01-zone1-lobby.png"* "$work/offscreen/01-zone1-lobby.png" "$root/tests/" 2>/dev/null || true
  echo "the windowed lobby does not match its offscreen render (the screenshots are in tests/)"
  exit 1
}
echo "the scripted player played a zone in the window and headless; their lobbies match"
