#!/usr/bin/env bash
# The screen tour against the local servers, headless, with the screen check: every screen a
# player reaches from the lobby and one zone, each screenshot checked (report.json beside them);
# a screen that does not open, or a finding off the allow list, fails.
#   tour_check.sh ZR_CLIENT ZR_FAKESERVER ZR_CHATSERVER PACKAGES_DIR SOURCE_DIR [CLIENT_ARGS...]
set -euo pipefail
client=$1 fakeserver_bin=$2 chatserver_bin=$3 packages=$4 root=$5
shift 5
export LSAN_OPTIONS="suppressions=$root/tests/platform/window/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
patch="$root/tests/fixtures/server/demo_login_patch.json"
for a in "$@"; do if [ "$a" = --new-account ]; then patch="$root/tests/fixtures/server/new_account_login_patch.json"; fi; done
run=$(mktemp -d)
. "$root/scripts/local_servers.sh"
trap 'kill "$server" "$chatserver" 2>/dev/null || true; wait "$server" "$chatserver" 2>/dev/null || true; rm -rf "$run"' EXIT
status=0
"$client" --resources "$run/resources" --data "$run/data" --headless --tour "$run/tour" \
  --screen-allow "$root/tests/fixtures/tour/screen_allow.json" --timeout 2000 "$@" > "$run/client.log" 2>&1 || status=$?
grep '^screen check:\|^zr_client:\|the player stopped' "$run/client.log" || true
if [ "$status" -ne 0 ]; then
  echo "the tour ended with status $status"
  tail -n 40 "$run/client.log"
  exit 1
fi
echo "the tour went through with no finding off the allow list"
