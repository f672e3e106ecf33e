#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run and test.
# Idempotent: only what is missing is installed; nothing is ever downloaded at build time.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3
  clang libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev libopenal-dev
  libasound2-dev
  libstb-dev fonts-dejavu-core nlohmann-json3-dev libfmt-dev libspdlog-dev
  libcli11-dev libtinyobjloader-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  mono-mcs mono-runtime
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "deps: cannot install ${missing[*]}: not root and no sudo. Install them with apt-get as root." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >/tmp/tillwork-deps.log 2>&1; then
  $SUDO apt-get update >>/tmp/tillwork-deps.log 2>&1 || true
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >>/tmp/tillwork-deps.log 2>&1; then
    echo "deps: apt-get could not install: ${missing[*]} (see /tmp/tillwork-deps.log)" >&2
    tail -n 20 /tmp/tillwork-deps.log >&2
    exit 1
  fi
fi
echo "deps: done"
