#!/usr/bin/env bash
# release_check_test.sh CHECK CLIENT OTHER
# The release check against a client built with the test tools: the check fails on it naming
# the tools, and with --all-present finds every listed name; against a program that holds no
# tool (OTHER) it passes; a missing program or an empty list is a usage error, not a pass.
set -uo pipefail
check=$1 client=$2 other=$3
faults=0
expect() {  # expect STATUS DESCRIPTION COMMAND...
  local want=$1 what=$2 got
  shift 2
  "$@" > "$out" 2>&1
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: exit $got, expected $want"
    cat "$out"
    faults=$((faults + 1))
  else
    echo "ok: $what"
  fi
}
out=$(mktemp)
empty=$(mktemp)
trap 'rm -f "$out" "$empty"' EXIT
expect 1 "a client with the test tools fails the check" "$check" "$client"
grep -q 'holds the test tool name "Views::Battle::DebugUnitDragger"' "$out" || {
  echo "FAIL: the failure names the tool it found"; cat "$out"; faults=$((faults + 1)); }
expect 0 "a client with the test tools holds every listed name" "$check" --all-present "$client"
expect 0 "a program without the test tools passes" "$check" "$other"
expect 1 "a program without the test tools holds none of the listed names" "$check" --all-present "$other"
expect 2 "a missing program is a usage error" "$check" "$client.missing"
echo "# only comments" > "$empty"
expect 2 "a list that names nothing is a usage error" "$check" --names "$empty" "$client"
[ "$faults" -eq 0 ]
