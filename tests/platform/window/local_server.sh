# Sourced by the window scripts: starts the local game server on the fixtures in the background,
# writing the client's resources into a fresh folder `$work` (removed, with the server stopped, at
# exit), and waits until it listens. Needs $fakeserver, $packages and $root.
work=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
"$fakeserver" --gamedata "$root/tests/fixtures/gamedata" --replies "$root/tests/fixtures/server" \
  --packages "$packages" --client-resources "$work/resources" > "$work/server.log" 2>&1 &
server=$!
for _ in $(seq 1 200); do
  grep -q '^listening on' "$work/server.log" 2>/dev/null && break
  sleep 0.05
done
grep -q '^listening on' "$work/server.log" || { cat "$work/server.log"; exit 1; }
