#!/usr/bin/env bash
# Test: the Debian package made from a build folder installs into an empty root and the installed game
# runs from outside the source tree: it finds its own content, validates it and plays a short battle,
# and keeps the player's data in the XDG folder, never beside the program.
# Usage: scripts/check-installed.sh BUILD_DIR [EMULATOR...]  (a cross build's game runs through its emulator)
set -euo pipefail
build="$(realpath "$1")"
shift
emulator=("$@")
for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "check-installed: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "check-installed: cpack failed"; exit 1; }
deb="$(ls "$work"/pkg/wallward_*.deb)"
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2" || { echo "check-installed: no SDL2 runtime dependency"; exit 1; }
if dpkg-deb -f "$deb" Depends | grep -q -- "-dev"; then echo "check-installed: depends on a -dev package"; exit 1; fi

bin="$work/root/usr/games/wallward"
[ -x "$bin" ] || { echo "check-installed: no usr/games/wallward in the package"; exit 1; }
for f in usr/share/applications/net.wallward.Wallward.desktop usr/share/metainfo/net.wallward.Wallward.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/net.wallward.Wallward.svg usr/share/man/man6/wallward.6.gz \
         usr/share/doc/wallward/copyright usr/share/wallward/content/project.json; do
  [ -e "$work/root/$f" ] || { echo "check-installed: $f is missing"; exit 1; }
done

# Run as a player would: no source tree hints, a home of its own, from another folder.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
unset WALLWARD_CONTENT WALLWARD_STORE WALLWARD_ART_DIR
mkdir -p "$HOME"
cd "$work"
before="$(find "$work/root" | sort)"
version="$("${emulator[@]}" "$bin" --version)"
echo "$version"
echo "$version" | grep -q "content: $work/root/usr/share/wallward/content (installed)" ||
  { echo "check-installed: the installed game does not use its installed content"; exit 1; }
echo "$version" | grep -q "art: $work/root/usr/share/wallward/art" ||
  { echo "check-installed: the installed game does not use its installed art"; exit 1; }
"${emulator[@]}" "$bin" --validate-data
"${emulator[@]}" "$bin" --headless --level 1 --seconds 3 --screenshot "$work/shot.png" >/dev/null
[ -s "$work/shot.png" ] || { echo "check-installed: no screenshot"; exit 1; }
[ -f "$XDG_DATA_HOME/wallward/preferences.db" ] ||
  { echo "check-installed: the player's store is not in the XDG data folder"; exit 1; }
[ "$before" = "$(find "$work/root" | sort)" ] || { echo "check-installed: the game wrote beside its program"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/net.wallward.Wallward.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$work/root/usr/share/metainfo/net.wallward.Wallward.metainfo.xml"
fi
echo "check-installed: ok"
