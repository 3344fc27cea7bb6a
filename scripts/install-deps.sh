#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing kerbside need.
# Idempotent: when every package is present it returns at once without touching apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libgif-dev fonts-dejavu-core
  libgl-dev libglm-dev libbullet-dev
  libpugixml-dev libcurl4-openssl-dev ca-certificates libsqlite3-dev
  nlohmann-json3-dev libspdlog-dev libcli11-dev libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth python3 dbus-daemon
  help2man desktop-file-utils appstream gzip dpkg-dev lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
