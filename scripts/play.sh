#!/usr/bin/env bash
# Plays the game with its local services, each started for as long as the
# game runs unless its address is configured (in the environment, or in the
# data folder's settings.json):
#   - the cloud service (cloudBaseUrl), on SQLite in the game's data folder;
#   - the stand-in social service (socialBaseUrl), over the sample players of
#     server/social/standin-players.json, logging in as its first player.
# The game plays on without a service that cannot start or stops.
#   scripts/play.sh BUILD_DIR [game arguments...]
set -euo pipefail
build="$1"
shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/wicketwheel"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  if [ "${args[$i]}" = "--data-dir" ] && [ $((i + 1)) -lt ${#args[@]} ]; then data_dir="${args[$((i + 1))]}"; fi
done

# Where the setting KEY is configured (its environment variable NAME or the settings file), or nothing.
configured() {
  local key="$1" name="$2"
  if [ -n "${!name:-}" ]; then
    echo "${!name}"
  elif [ -f "$data_dir/settings.json" ] && grep -q "\"$key\"[[:space:]]*:[[:space:]]*\"[^\"]" "$data_dir/settings.json"; then
    echo "(from $data_dir/settings.json)"
  fi
}

service_pids=()
stop_services() {
  for pid in "${service_pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
}
trap stop_services EXIT

# Starts a service writing to LOG and prints the address it listens on (any
# free port; it prints the one it took), or nothing when it did not start.
start_service() {
  local log="$1"
  shift
  "$@" > "$log" 2>&1 &
  local pid=$!
  local url=""
  for _ in $(seq 100); do
    url="$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$log" 2>/dev/null | head -n 1 || true)"
    if [ -n "$url" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.05
  done
  if [ -n "$url" ]; then
    service_pids+=("$pid")
    echo "$url"
  fi
}

cloud="$(configured cloudBaseUrl WICKETWHEEL_CLOUDBASEURL)"
if [ -n "$cloud" ]; then
  echo "Wicket Wheel: using the cloud service at $cloud" >&2
else
  mkdir -p "$data_dir/cloud"
  log="$data_dir/cloud/service.log"
  start_service "$log" "$build/wicketwheel-cloud" --data-dir "$data_dir/cloud" --port "${WICKETWHEEL_CLOUD_PORT:-0}" > "$data_dir/cloud/url"
  url="$(cat "$data_dir/cloud/url")"
  if [ -n "$url" ]; then
    export WICKETWHEEL_CLOUDBASEURL="$url"
    echo "Wicket Wheel: local cloud service on $url (log: $log)" >&2
  else
    echo "Wicket Wheel: the local cloud service did not start (see $log); playing offline" >&2
  fi
fi

social="$(configured socialBaseUrl WICKETWHEEL_SOCIALBASEURL)"
if [ -n "$social" ]; then
  echo "Wicket Wheel: using the social service at $social" >&2
else
  mkdir -p "$data_dir/social"
  log="$data_dir/social/standin.log"
  start_service "$log" "$build/wicketwheel-social-standin" --data "$here/../server/social/standin-players.json" --port 0 > "$data_dir/social/url"
  url="$(cat "$data_dir/social/url")"
  if [ -n "$url" ]; then
    export WICKETWHEEL_SOCIALBASEURL="$url"
    export WICKETWHEEL_SOCIALAPPID="${WICKETWHEEL_SOCIALAPPID:-wicketwheel-local}"
    export WICKETWHEEL_SOCIALTOKEN="${WICKETWHEEL_SOCIALTOKEN:-local-player}"
    echo "Wicket Wheel: stand-in social service on $url (log: $log)" >&2
  else
    echo "Wicket Wheel: the stand-in social service did not start (see $log); no login" >&2
  fi
fi

"$build/wicketwheel" "$@"
