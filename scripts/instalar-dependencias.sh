#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need. Idempotent:
# when everything is already installed it changes nothing.
set -euo pipefail
pacotes=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libsqlcipher-dev zlib1g-dev libsodium-dev
  qt6-charts-dev libqt6opengl6-dev  # the charts; their CMake files need the OpenGL ones
  fonts-dejavu-core
  sqlite3 xvfb xauth zip unzip p7zip-full libxml2-utils zbar-tools python3
  libxcb1-dev
  fonts-urw-base35  # the fonts of a usual desktop: the tests check the fallbacks against them
  openssl desktop-file-utils dpkg-dev file
  ofx
  clang-14 libclang-rt-14-dev  # scripts/fuzz.sh: libFuzzer and the sanitizers
)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
if ((${#faltam[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltam[@]}"
fi
