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
# The real desktop: Qt 6 widgets, web engine, tray and vector pictures, Qt's own
# translations and a Chinese locale for the texts Qt draws itself, a font for the Chinese
# texts, and a private X server for its tests (window manager, tray host, input,
# screenshots), a private session bus for the desktop notifications', the D-Bus tray's and
# the second start's tests, a session manager of the tests' own (libSM, libICE), curl for
# the demo service's admin interface, a private loopback for the desktop benchmark, Qt's
# Wayland platform with a compositor that honours activation tokens (sway) and one that
# runs nested on Xvfb with real pointer input (weston), Python for reading its screen
# grabs, the accessibility bus and its Python client for the screen reader's view of the
# login window, the XFCE desktop's window manager, panel and notification service, dunst and
# mako, sway's screen grabber grim, and Debian's checks of the package, its AppStream
# metadata and its desktop entry.
# Their recommendations would bring a whole desktop, which nothing here needs.
desktop_packages=(
  qt6-base-dev qt6-base-private-dev qt6-webengine-dev qt6-svg-dev libgl-dev
  qt6-translations-l10n locales fonts-wqy-microhei
  xvfb xauth x11-utils openbox trayer xdotool imagemagick dbus-daemon iproute2 curl
  libsm-dev libice-dev qt6-wayland sway weston python3 lintian appstream desktop-file-utils
  at-spi2-core python3-pyatspi
  xfwm4 xfce4-panel xfce4-notifyd dunst mako-notifier grim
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

# The boxes' buttons are tested in Chinese under a Chinese locale.
if ! locale -a | grep -qix 'zh_CN.utf8'; then
  # locale-gen builds what /etc/locale.gen lists, where the line may be commented out.
  sed -i '/^# *zh_CN.UTF-8 UTF-8/d' /etc/locale.gen 2>/dev/null || true
  echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen
fi
