#!/usr/bin/env bash
# The server's alerts answered by a person in a real window: the client test program's
# window cases under a virtual X server (they are skipped where no display is set).
#   xvfb_alerts.sh TEST_APP SOURCE_DIR
# Exit 77 (skipped) where xvfb-run is missing.
set -euo pipefail
test_app=$1 root=$2
if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is missing (apt-get install xvfb xauth): the window alert runs are skipped"
  exit 77
fi
# Sanitizer builds: the system libraries SDL opens for a display leak a little at exit.
export LSAN_OPTIONS="suppressions=$root/tests/platform/window/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec xvfb-run -a -s "-screen 0 1280x720x24" "$test_app" --gtest_filter='Cases/WindowAlertRun.*'
