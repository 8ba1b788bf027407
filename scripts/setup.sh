#!/usr/bin/env bash
# Installs what the suite needs to build and test. Idempotent; quiet when all is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config binutils
  clang-14 libclang-rt-14-dev lld-14
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins qt6-svg-dev libqt6svg6 breeze-icon-theme
  xvfb xdotool x11-apps
  zlib1g-dev libjpeg62-turbo-dev libpugixml-dev libcurl4-openssl-dev libzip-dev
  fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei
  python3-ezdxf
  gerbv
  qpdf poppler-utils
  pcb-rnd-core pcb-rnd-io-alien
  python3-aiosmtpd qtkeychain-qt6-dev
  desktop-file-utils xdg-utils shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
