#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Vorquel.
# Idempotent: packages already present are not fetched again.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6opengl6-dev
  libjpeg62-turbo
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra libfontconfig-dev
  xvfb xserver-xephyr xauth openbox xdotool x11-utils x11-xserver-utils libxcb1-dev libxdamage-dev
  x11-session-utils
  dbus at-spi2-core python3-pyatspi libglib2.0-bin
  desktop-file-utils appstream dpkg-dev file lintian qt6-svg-dev
  libx11-dev libfaketime python3-dbus
  kwin-x11 kwin-style-breeze mutter xfwm4 icewm
  qt6-wayland qt6-base-private-dev libwayland-dev wayland-protocols
  sway wtype grim jq xwayland
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Other installs on the same machine hold dpkg's lock for a while: wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=900)
"${sudo[@]}" "${apt[@]}" update -q
"${sudo[@]}" "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
