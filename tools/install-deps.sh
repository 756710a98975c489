#!/usr/bin/env bash
# The Debian packages that build and test the client (run as root).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libgumbo-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  # The real desktop (Qt widgets, web engine, tray) and the fonts of its Chinese texts.
  qt6-base-dev qt6-webengine-dev fonts-wqy-microhei
  # Its smoke test: an X server, a window manager, a tray host and a hand on the keys.
  xvfb xauth x11-utils openbox trayer xdotool
)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
