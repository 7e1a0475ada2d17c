#!/bin/sh
# Installs the Debian packages the build and the tests need, only those that are missing.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev zlib1g-dev
libphysfs-dev libgtest-dev libbenchmark-dev"
missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
