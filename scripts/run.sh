#!/usr/bin/env bash
# The main job: builds a Release client and the reference servers, starts
# the account service, the content server (with one small update published)
# and the game server on loopback over a fresh data folder, then runs the
# player bot in the headless host: it signs in through the desktop channel
# stand-in, enters the server the login screen chose, runs the update, logs
# in, plays the new-player guide and a tour of the city through the screens,
# printing each step and a summary. The servers are stopped when the run
# ends, however it ends. With --window the same servers are started and the
# game opens in a window for a person to play. With --players N, N bots play
# at once as separate processes against the same servers, and the run
# reports the tours completed, actions per second and the servers' errors.
# With --screenshots DIR the bot saves one PNG per screen it visits.
#
# The servers accept the public development channel key (local play only;
# they listen on 127.0.0.1 alone). Environment: BUILD_DIR (build/release),
# RUN_DIR (the data folder, $BUILD_DIR/run: emptied at start and kept
# afterwards with the logs), FRAMES (frames to run, windowed too: the bot
# gives up after them), PREBUILT=1 (no set-up and no build: the programs
# already built in BUILD_DIR, as the tests run it). Other arguments go to
# the host.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build/release}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$PWD/$BUILD_DIR" ;; esac
if [ "${PREBUILT:-0}" != 1 ]; then
  bash scripts/setup.sh
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=OFF -DVELTO_BUILD_FUZZ=OFF
  cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}"
fi

window=0
players=1
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --window) window=1; args+=("$1") ;;
    --players)
      [ $# -ge 2 ] || { echo "run: --players needs a number" >&2; exit 2; }
      players=$2
      shift
      ;;
    --players=*) players=${1#--players=} ;;
    *) args+=("$1") ;;
  esac
  shift
done
if ! [[ "$players" =~ ^[1-9][0-9]*$ ]] || [ "$players" -gt 64 ]; then
  echo "run: --players must be 1 to 64: $players" >&2
  exit 2
fi
if [ "$window" = 1 ] && [ "$players" != 1 ]; then
  echo "run: --window plays alone; --players is for the headless bots" >&2
  exit 2
fi

RUN_DIR=${RUN_DIR:-$BUILD_DIR/run}
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR"/{game,accounts,content,update/update,client}
package="$BUILD_DIR/package"

pids=()
host_pids=()
stop_all() {
  for pid in "${host_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  # Newest first; each stops cleanly on SIGTERM.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill -TERM "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}" "${host_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
  host_pids=()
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
host=("$BUILD_DIR/host/velto-host" --account-service "http://127.0.0.1:$account_port"
  --content-server "http://127.0.0.1:$content_port")
if [ -n "${FRAMES:-}" ]; then host+=(--frames "$FRAMES"); fi

if [ "$window" = 1 ]; then
  echo "run: the game's log goes to $RUN_DIR/host.log"
  VELTO_WRITABLE_PATH="$RUN_DIR/client" "${host[@]}" "${args[@]}" 2>"$RUN_DIR/host.log" &
  host_pids=($!)
  code=0
  wait "${host_pids[0]}" || code=$?
  host_pids=()
  exit "$code"
fi

if [ "$players" = 1 ]; then
  echo "run: the game's log goes to $RUN_DIR/host.log"
  VELTO_WRITABLE_PATH="$RUN_DIR/client" "${host[@]}" --autoplay "${args[@]}" 2>"$RUN_DIR/host.log" &
  host_pids=($!)
  code=0
  wait "${host_pids[0]}" || code=$?
  host_pids=()
  if [ "$code" != 0 ]; then
    echo "run: the game ended with exit code $code; the end of its log:" >&2
    tail -n 30 "$RUN_DIR/host.log" >&2 || true
  fi
  exit "$code"
fi

# Load: every bot its own client folder and account, one set of servers.
echo "run: $players players; their logs go to $RUN_DIR/player-N.log"
started=$(date +%s.%N)
for n in $(seq "$players"); do
  mkdir -p "$RUN_DIR/client-$n"
  VELTO_WRITABLE_PATH="$RUN_DIR/client-$n" "${host[@]}" --autoplay "${args[@]}" \
    >"$RUN_DIR/player-$n.out" 2>"$RUN_DIR/player-$n.log" &
  host_pids+=($!)
done
done_tours=0
failed=0
for n in $(seq "$players"); do
  if wait "${host_pids[n - 1]}"; then done_tours=$((done_tours + 1)); else failed=$((failed + 1)); fi
done
host_pids=()
ended=$(date +%s.%N)
actions=$(cat "$RUN_DIR"/player-*.out | grep -c '^autoplay: .*s  stage' || true)
# The servers' errors: the replies with a non-zero status the bots met,
# but the nicknames refused (players who start in the same second draw the
# same names; the city and the bots draw again), counted apart.
total() {
  grep -h '^autoplay: summary' "$RUN_DIR"/player-*.out | sed -nE "s/.*$1 ([0-9]+).*/\\1/p" |
    awk '{ n += $1 } END { print n + 0 }'
}
errors=$(total 'server errors')
refused=$(total 'nicknames refused')
awk -v p="$players" -v d="$done_tours" -v f="$failed" -v a="$actions" -v e="$errors" -v r="$refused" \
  -v s="$started" -v t="$ended" 'BEGIN {
    w = t - s; if (w <= 0) w = 1e-9
    printf "run: %d players: %d tours completed, %d failed, %d actions in %.1f s (%.1f actions/s), %d server errors, %d nicknames refused\n", p, d, f, a, w, a / w, e, r
  }'
for n in $(seq "$players"); do
  grep -h '^autoplay: summary' "$RUN_DIR/player-$n.out" | sed "s/^/run: player $n: /" || true
done
[ "$failed" = 0 ]
