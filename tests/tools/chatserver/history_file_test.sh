#!/bin/sh
# The chat server program over a damaged history file: it names the file and the entry it cannot
# read, starts with the rest, and leaves the file as it was.
# Usage: history_file_test.sh ZR_CHATSERVER
set -eu
chatserver=$1
dir=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi; rm -rf "$dir"' EXIT
printf '%s' '[{"channel":"c","userID":"gu-a","msg":"kept"},{"channel":"c","userID":"gu-a","msg":5}]' > "$dir/history.json"
cp "$dir/history.json" "$dir/before.json"
"$chatserver" --history "$dir/history.json" > "$dir/out.log" 2> "$dir/err.log" &
server=$!
i=0
until grep -q '^listening on 127.0.0.1:' "$dir/out.log"; do
  if ! kill -0 "$server" 2>/dev/null || [ $i -ge 3000 ]; then
    echo "the server did not start:" >&2
    cat "$dir/err.log" >&2
    exit 1
  fi
  i=$((i + 1))
  sleep 0.02
done
grep -qF "zr_chatserver: $dir/history.json: entry 1: \"msg\" is not a string" "$dir/err.log" || {
  echo "the damaged entry was not reported:" >&2
  cat "$dir/err.log" >&2
  exit 1
}
cmp -s "$dir/history.json" "$dir/before.json" || { echo "the history file was changed" >&2; exit 1; }
echo "ok"
