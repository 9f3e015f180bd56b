#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests, benchmarks and fuzz
# targets (clang with libFuzzer) need,
# through sudo when not root. Does nothing when everything is present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libpugixml-dev libssl-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libgles-dev libegl-dev libfreetype-dev fonts-dejavu-core
  libbullet-dev libstb-dev
  libegl-mesa0 libgl1-mesa-dri
  clang libclang-rt-14-dev
  # the cloud service and the game's client of it; postgresql for the tests of its PostgreSQL store
  libcpp-httplib-dev libsqlite3-dev libpq-dev libcurl4-openssl-dev postgresql
  # desktop reminders
  libnotify-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
