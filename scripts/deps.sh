#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the benchmarks need; with the
# argument "fuzz" also Debian's clang 16 and its libFuzzer and sanitizer run-time (`make fuzz`).
# Idempotent: it asks apt only when a package is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache make pkg-config clang-format lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev fonts-liberation
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev
  libssl-dev libarchive-dev
  libboost-dev
  tzdata python3 python3-dropbox unzip zip
  libeccodes-tools gpsbabel geographiclib-tools poppler-utils proj-bin
  libeccodes-dev libexpat1-dev
  libsdl2-dev xvfb xdotool x11-apps
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
