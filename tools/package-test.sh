#!/usr/bin/env bash
# Builds vor's Debian package and has Debian's own checks look at it (lintian on the
# package, appstreamcli on its metadata, desktop-file-validate on its desktop entry), each
# failing on any error or warning; then installs it into this machine as a user would,
# starts the installed /usr/bin/vor on a private X server and closes it through its
# question box, and removes the package. The package is removed and the work folder deleted on every
# way out. Run as root, after the build in build/ (tools/test.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "package-test: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "must run as root to install the package"
# A vor that was here before is not ours to remove afterwards.
if dpkg -s vor >/dev/null 2>&1; then fail "a vor package is already installed"; fi

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    apt-get remove -y -qq -o DPkg::Lock::Timeout=120 vor >/dev/null || echo "package-test: could not remove vor" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# cpack installs from the build first, which builds every target.
cmake --build build -j"$(nproc)"
(cd build && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
package=$(find "$work" -maxdepth 1 -name 'vor_*.deb' | head -1)
[ -n "$package" ] || fail "cpack made no vor_*.deb"

# The package says what it needs: the libraries found by dpkg-shlibdeps, the web engine's
# helper process and the font; and nothing that only the simulated desktop and the tools
# use, such as the built-in page engine's parser.
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6webenginewidgets6 libqt6webenginecore6-bin fonts-wqy-microhei libc6; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
for unused in libgumbo libcurl; do
  [[ "$depends" != *"$unused"* ]] || fail "the package depends on $unused, which vor does not use: $depends"
done

# Debian's checks, everything they say shown; informational and pedantic notes are shown
# but do not fail.
lintian --tag-display-limit 0 --display-info --pedantic --fail-on error,warning "$package" ||
  fail "lintian finds errors or warnings in $(basename "$package")"
root="$work/root"
dpkg-deb -x "$package" "$root"
metainfo="$root/usr/share/metainfo/com.example.vor.metainfo.xml"
[ -f "$metainfo" ] || fail "the package has no AppStream metadata"
# The screenshot is a web address, where software centres fetch it; this machine reaches no
# web site, so its address is checked for form only.
appstreamcli validate-tree --no-net --pedantic --strict "$root" || fail "appstreamcli rejects the installed tree"
# The picture that address names is kept in docs/, for the web site to publish.
screenshot=$(sed -n 's#.*<image>\(.*\)</image>.*#\1#p' "$metainfo")
[ -n "$screenshot" ] && [ -f "docs/$(basename "$screenshot")" ] ||
  fail "the AppStream screenshot '$screenshot' is not among the pictures in docs/"
desktop_entry="$root/usr/share/applications/vor.desktop"
desktop_report=$(desktop-file-validate "$desktop_entry" 2>&1) || true
[ -z "$desktop_report" ] || fail "desktop-file-validate: $desktop_report"
for key in 'Name[zh_CN]' 'Comment[zh_CN]'; do
  cut -d= -f1 "$desktop_entry" | grep -qxF "$key" || fail "the desktop entry has no $key"
done

export DEBIAN_FRONTEND=noninteractive
installed=1
apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$package" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get could not install $package"; }

for file in /usr/bin/vor /usr/share/applications/vor.desktop /usr/share/icons/hicolor/48x48/apps/vor.png; do
  [ -f "$file" ] || fail "the package installed no $file"
done
[ -x /usr/bin/vor ] || fail "/usr/bin/vor is not executable"

bash tests/desktops/qt/x_smoke.sh /usr/bin/vor

apt-get remove -y -qq -o DPkg::Lock::Timeout=120 vor >/dev/null
installed=0
[ ! -e /usr/bin/vor ] || fail "/usr/bin/vor is still there after the package was removed"
echo "package-test: $(basename "$package") installed, ran from /usr/bin/vor and was removed"
