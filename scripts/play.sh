#!/usr/bin/env bash
# Plays the game with its cloud service: unless a cloud address is configured
# (WICKETWHEEL_CLOUDBASEURL, or cloudBaseUrl in the data folder's
# settings.json), the local service is started on SQLite in the game's data
# folder for as long as the game runs. The game plays on offline if the
# service cannot start or stops.
#   scripts/play.sh BUILD_DIR [game arguments...]
set -euo pipefail
build="$1"
shift

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/wicketwheel"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  if [ "${args[$i]}" = "--data-dir" ] && [ $((i + 1)) -lt ${#args[@]} ]; then data_dir="${args[$((i + 1))]}"; fi
done

configured=""
if [ -n "${WICKETWHEEL_CLOUDBASEURL:-}" ]; then
  configured="$WICKETWHEEL_CLOUDBASEURL"
elif [ -f "$data_dir/settings.json" ] && grep -q '"cloudBaseUrl"[[:space:]]*:[[:space:]]*"[^"]' "$data_dir/settings.json"; then
  configured="(from $data_dir/settings.json)"
fi

service_pid=""
stop_service() { if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; fi; }
trap stop_service EXIT

if [ -n "$configured" ]; then
  echo "Wicket Wheel: using the cloud service at $configured" >&2
else
  mkdir -p "$data_dir/cloud"
  log="$data_dir/cloud/service.log"
  # Any free port unless one is asked for; the service prints the one it took.
  "$build/wicketwheel-cloud" --data-dir "$data_dir/cloud" --port "${WICKETWHEEL_CLOUD_PORT:-0}" > "$log" 2>&1 &
  service_pid=$!
  url=""
  for _ in $(seq 100); do
    url="$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$log" 2>/dev/null | head -n 1 || true)"
    if [ -n "$url" ] || ! kill -0 "$service_pid" 2>/dev/null; then break; fi
    sleep 0.05
  done
  if [ -n "$url" ]; then
    export WICKETWHEEL_CLOUDBASEURL="$url"
    echo "Wicket Wheel: local cloud service on $url (log: $log)" >&2
  else
    echo "Wicket Wheel: the local cloud service did not start (see $log); playing offline" >&2
    service_pid=""
  fi
fi

"$build/wicketwheel" "$@"
