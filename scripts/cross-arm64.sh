#!/usr/bin/env bash
# Builds the game and its tests for arm64 (phones run arm64) with Debian's cross compiler and arm64
# libraries, then runs the whole test suite and --validate-data under qemu-aarch64 user emulation.
# Slow (emulation); CI does not run it. Usage: scripts/cross-arm64.sh [--install-only]
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

bash scripts/setup.sh

# Host tools: the cross compiler and the emulator. The rest are arm64 libraries, installed beside the
# amd64 ones (multiarch). SDL2_mixer's arm64 -dev needs JACK's named with it or apt cannot choose.
# libsecret's -dev is left out: it pulls libgcrypt's, which exists for one architecture at a time and
# would take the amd64 build's away (the arm64 build keeps the cloud password for the session only).
HOST_PACKAGES=(g++-aarch64-linux-gnu qemu-user)
ARM64_PACKAGES=(
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libjack-jackd2-dev libsdl2-image-dev
  libbox2d-dev libsqlite3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev
)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "cross-arm64: adding the arm64 architecture"
  $SUDO dpkg --add-architecture arm64
  $SUDO apt-get update -q
fi
missing=()
for p in "${HOST_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
for p in "${ARM64_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p:arm64" 2>/dev/null | grep -q "install ok installed" || missing+=("$p:arm64")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "cross-arm64: installing ${missing[*]}"
  $SUDO apt-get update -q
  # Only JACK 2's -dev exists beside its arm64 twin; it replaces JACK 1's (the same API) on amd64.
  if dpkg-query -W -f='${Status}' libjack-dev:amd64 2>/dev/null | grep -q "install ok installed"; then
    $SUDO apt-get install -y -q --no-install-recommends libjack-jackd2-dev:amd64
  fi
  # Never at the cost of an amd64 package the native build needs.
  $SUDO apt-get install -y -q --no-install-recommends --no-remove "${missing[@]}"
fi
if [ "${1:-}" = "--install-only" ]; then exit 0; fi

build=build/arm64
native="${NATIVE_BUILD:-build/debug}"
# RelWithDebInfo with line tables only: the full debug info of every test program would not fit the disk.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DWALLWARD_WERROR=ON -DWALLWARD_BENCH=OFF -DWALLWARD_TEST_TIMEOUT=3000 \
  -DCMAKE_JOB_POOLS=link=2 -DCMAKE_JOB_POOL_LINK=link
cmake --build "$build" -j "${JOBS:-4}"
qemu="$(sed -n 's/^WALLWARD_QEMU_AARCH64:FILEPATH=//p' "$build/CMakeCache.txt")"
game="$build/src/wallward"
file "$game" | grep -q "ARM aarch64" || { echo "cross-arm64: $game is not an arm64 program"; exit 1; }

echo "cross-arm64: --validate-data under $qemu"
"$qemu" "$game" --validate-data

echo "cross-arm64: the test suite under emulation"
ctest --test-dir "$build" --output-on-failure -j "${TEST_JOBS:-8}"

# The same battle on both machines: the native build plays it too and the two must agree, to the
# end state's hash and to every balance figure (char signedness and floating point differ on arm64).
if [ ! -x "$native/src/wallward" ]; then
  [ "$native" = build/debug ] || { echo "cross-arm64: no game in NATIVE_BUILD=$native"; exit 1; }
  echo "cross-arm64: building the native game in $native to compare with"
  cmake --preset debug
  cmake --build --preset debug --target wallward
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 scripts/compare-arm64.py --native "$native/src/wallward" --arm64 "$game" --emulator "$qemu" --work "$work"
echo "cross-arm64: ok"
