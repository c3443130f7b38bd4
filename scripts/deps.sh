#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache python3 clang libclang-rt-14-dev
  qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qtmultimedia qml6-module-qttest
  qcoro-qt6-dev qtkeychain-qt6-dev libicu-dev libsecret-1-0 gnome-keyring dbus dbus-x11 libglib2.0-bin
  libmpv-dev mpv libsimdjson-dev ffmpeg
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav libgstreamer1.0-dev
  libgl1-mesa-dri xvfb xauth x11-utils fonts-dejavu-core fonts-noto-core fonts-inter fonts-noto-color-emoji
  qt6-svg-dev qt6-shadertools-dev
  openssl
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
