#!/usr/bin/env bash
# The main job: builds a Release client and the reference servers, starts
# the account service, the content server (with one small update published)
# and the game server on loopback over a fresh data folder, then runs the
# headless host, which signs in through the desktop channel stand-in, enters
# the server the login screen chose, runs the update, logs in and stops in
# the main city, printing a summary of the login. The servers are stopped
# when the run ends, however it ends. With --window the same servers are
# started and the game opens in a window for a person to play.
#
# The servers accept the public development channel key (local play only;
# they listen on 127.0.0.1 alone). Environment: BUILD_DIR (build/release),
# RUN_DIR (the data folder, $BUILD_DIR/run: emptied at start and kept
# afterwards with the logs), TIMEOUT (seconds the headless run may take to
# reach the city, 60), FRAMES (frames to run instead, windowed too).
# Extra arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD_DIR=${BUILD_DIR:-build/release}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$PWD/$BUILD_DIR" ;; esac
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=OFF -DVELTO_BUILD_FUZZ=OFF
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}"

window=0
for arg in "$@"; do
  if [ "$arg" = "--window" ]; then window=1; fi
done

RUN_DIR=${RUN_DIR:-$BUILD_DIR/run}
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR"/{game,accounts,content,update/update,client}
package="$BUILD_DIR/package"

pids=()
host_pid=
stop_all() {
  if [ -n "$host_pid" ]; then kill -TERM "$host_pid" 2>/dev/null || true; fi
  # Newest first; each stops cleanly on SIGTERM.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill -TERM "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}" $host_pid; do wait "$pid" 2>/dev/null || true; done
  pids=()
  host_pid=
}
trap stop_all EXIT
trap 'echo "run: interrupted" >&2; exit 130' INT
trap 'exit 143' TERM

# Starts NAME (its output in $RUN_DIR/NAME.out, its log in NAME.log) and
# sets $port from its "listening on ADDRESS:PORT" line.
start() {
  local name=$1
  shift
  "$@" >"$RUN_DIR/$name.out" 2>"$RUN_DIR/$name.log" &
  pids+=($!)
  local line=
  for _ in $(seq 100); do
    line=$(grep -m1 'listening on' "$RUN_DIR/$name.out" || true)
    [ -n "$line" ] && break
    if ! kill -0 "${pids[-1]}" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -z "$line" ]; then
    echo "run: $name did not start; its log ($RUN_DIR/$name.log):" >&2
    tail -n 20 "$RUN_DIR/$name.log" >&2 || true
    exit 1
  fi
  port=$(sed -E 's/.*listening on [^ ]*:([0-9]+).*/\1/' <<<"$line")
  echo "run: $name on 127.0.0.1:$port"
}

start game-server "$BUILD_DIR/server/velto-server" --port 0 --data-dir "$RUN_DIR/game" \
  --config-db "$package/velto/common/velto" --insecure-dev-key
game_port=$port

cat >"$RUN_DIR/servers.json" <<EOF
[{"server_address": "127.0.0.1", "server_port": $game_port, "server_name": "本地服", "status": "流畅"}]
EOF
start account-service "$BUILD_DIR/server/account/velto-account" --port 0 --data-dir "$RUN_DIR/accounts" \
  --servers "$RUN_DIR/servers.json" --insecure-dev-key
account_port=$port

# One small update, so the update screen downloads and unpacks a package.
echo "本地服 $(date '+%F %T')" >"$RUN_DIR/update/update/build.txt"
"$BUILD_DIR/tools/make-package/velto-make-package" "$RUN_DIR/update" --publish "$RUN_DIR/content" \
  --version 1 >/dev/null
mkdir -p "$RUN_DIR/content/veltoNotice"
echo "欢迎来到本地服！这是参考服务器上的一局。" >"$RUN_DIR/content/veltoNotice/Notice.txt"
start content-server "$BUILD_DIR/server/content/velto-content" --port 0 --root "$RUN_DIR/content"
content_port=$port

export VELTO_PACKAGE_DIR="$package"
export VELTO_WRITABLE_PATH="$RUN_DIR/client"
host=("$BUILD_DIR/host/velto-host" --account-service "http://127.0.0.1:$account_port"
  --content-server "http://127.0.0.1:$content_port")
if [ "$window" = 1 ]; then
  if [ -n "${FRAMES:-}" ]; then host+=(--frames "$FRAMES"); fi
else
  frames=${FRAMES:-$((60 * ${TIMEOUT:-60}))}
  host+=(--auto-login --quit-in-city --realtime --frames "$frames")
fi

echo "run: the game's log goes to $RUN_DIR/host.log"
"${host[@]}" "$@" 2>"$RUN_DIR/host.log" &
host_pid=$!
code=0
wait "$host_pid" || code=$?
host_pid=
if [ "$code" != 0 ]; then
  echo "run: the game ended with exit code $code; the end of its log:" >&2
  tail -n 30 "$RUN_DIR/host.log" >&2 || true
fi
exit "$code"
