#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the committed tree (so nothing local leaks into it) and
# checks it with lintian where installed. Usage: scripts/package.sh [OUTPUT_DIR] (default: dist/)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
out="$(realpath -m "${1:-dist}")"
bash scripts/setup.sh
mkdir -p build
work="$(mktemp -d "$root/build/package.XXXXXX")"  # inside the tree, so the compiler cache serves it
trap 'rm -rf "$work"' EXIT
git archive --format=tar HEAD | tar -x -C "$work"
# Debian's hardening flags (stack protector, fortified functions, full RELRO, PIE), as its own packages get.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWALLWARD_TESTS=OFF -DWALLWARD_BENCH=OFF
cmake --build "$work/build"
cpack --config "$work/build/CPackConfig.cmake" -G DEB -B "$work/build/package"
mkdir -p "$out"
cp "$work"/build/package/*.deb "$out/"
deb="$(ls "$out"/wallward_*.deb | tail -n 1)"
echo "package: $deb"
if command -v lintian >/dev/null; then
  # lintian refuses to run as root without this; it only reads the package.
  lintian --allow-root --tag-display-limit 0 "$deb" || { echo "package: lintian found errors" >&2; exit 1; }
fi
cd "$root"
