# Sourced by scripts/run and the tour's test: starts the local chat server and the local game
# server of the fixtures in the background (the game server with the run's tables and the login
# patch `$patch`), writing their logs and the client's resources into `$run`, and waits until both
# listen; they are stopped at exit. Needs $root, $run, $packages, $patch, $chatserver_bin and
# $fakeserver_bin; the game server's further options may be in the array $server_extra (after the run's tables).
# The local chat server first: the game server names its port to the client, whose lobby chat
# opens its channels there.
"$chatserver_bin" --history "$root/tests/fixtures/localchat/history.json" > "$run/chat.log" 2>&1 &
chatserver=$!
trap 'kill "$chatserver" 2>/dev/null || true; wait "$chatserver" 2>/dev/null || true' EXIT
for _ in $(seq 1 500); do
  grep -q '^listening on' "$run/chat.log" 2>/dev/null && break
  sleep 0.01
done
grep -q '^listening on' "$run/chat.log" || { cat "$run/chat.log" >&2; exit 1; }
chatport=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$run/chat.log")
# The fixture's assault and clash gate stays open to the year 2100, which its entry popup would
# count down as tens of thousands of days; the run's copy of the openings ends it with the week
# that begins on the server's day, as a live gate's weekly window does.
python3 - "$root/tests/fixtures/contopen/ContOpen.json" "$run/ContOpen.json" <<'PY'
import json, sys, time
doc = json.load(open(sys.argv[1]))
day = int(time.time()) // 86400 * 86400
for row in doc["rows"]:
    if row.get("feature") == "GDTimedDgn" and row.get("tdType") == "ASSAULTCLASH" and "schFixEdT" in row:
        row["schFixEdT"] = day + 7 * 86400
json.dump(doc, open(sys.argv[2], "w"), indent=1)
PY
"$fakeserver_bin" --gamedata "$root/tests/fixtures/gamedata" \
  --replies "$root/tests/fixtures/server" --packages "$packages" \
  --login-patch "$patch" \
  --table "$run/ContOpen.json" --table "$root/tests/fixtures/contopen/ShopPageRefresh.json" \
  --table "$root/tests/fixtures/localchat/ChatUnlock.json" --table "$root/tests/fixtures/expedition/RoomGatesUnlock.json" \
  --table "$root/tests/fixtures/incident/CrystalEssenceRooms.json" --table "$root/tests/fixtures/tutorial/StandbyDeckUnlock.json" --table "$root/tests/fixtures/tutorial/FifthZone.json" \
  --table "$root/tests/fixtures/expedition/AbyssStrongFloor.json" --table "$root/tests/fixtures/expedition/NightmareSecondGroup.json" \
  --table "$root/tests/fixtures/field/LaterAreas.json" --chat-port "$chatport" --client-resources "$run/resources" \
  ${server_extra[@]+"${server_extra[@]}"} > "$run/server.log" 2>&1 &
server=$!
trap 'kill "$server" "$chatserver" 2>/dev/null || true; wait "$server" "$chatserver" 2>/dev/null || true' EXIT
for _ in $(seq 1 500); do
  grep -q '^listening on' "$run/server.log" 2>/dev/null && break
  sleep 0.01
done
grep -q '^listening on' "$run/server.log" || { cat "$run/server.log" >&2; exit 1; }
