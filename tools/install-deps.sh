#!/usr/bin/env bash
# The Debian packages that build and test the client, and fuzz it with clang's libFuzzer
# (run as root).
set -euo pipefail
build_packages=(
  build-essential cmake pkg-config dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libgumbo-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  clang libclang-rt-14-dev
)
# The real desktop: Qt 6 widgets, web engine and tray, a font for the Chinese texts, and a
# private X server for its tests (window manager, tray host, input, screenshots), a
# private session bus for the desktop notifications', the D-Bus tray's and the second
# start's tests, a session manager of the tests' own (libSM, libICE), curl for the demo
# service's admin interface, a private loopback for the desktop benchmark, and Debian's
# checks of the package, its AppStream metadata and its desktop entry. Their
# recommendations would bring a whole desktop, which nothing here needs.
desktop_packages=(
  qt6-base-dev qt6-base-private-dev qt6-webengine-dev libgl-dev fonts-wqy-microhei
  xvfb xauth x11-utils openbox trayer xdotool imagemagick dbus-daemon iproute2 curl
  libsm-dev libice-dev lintian appstream desktop-file-utils
)

missing_of() {
  local package
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || echo "$package"
  done
}
mapfile -t missing_build < <(missing_of "${build_packages[@]}")
mapfile -t missing_desktop < <(missing_of "${desktop_packages[@]}")
if [ ${#missing_build[@]} -gt 0 ] || [ ${#missing_desktop[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  [ ${#missing_build[@]} -eq 0 ] || apt-get install -y -qq "${missing_build[@]}"
  [ ${#missing_desktop[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing_desktop[@]}"
fi
