#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs, fetches the bundled fonts once and builds.
# Safe to run again: it installs only what is missing and rebuilds only what changed.
#   scripts/setup.sh                  builds everything (app, tests, benchmarks)
#   scripts/setup.sh TARGET...        builds only these CMake targets and what they need
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
PRESET=${QUILLFEN_PRESET:-release}

APT_PACKAGES=(
  cmake ninja-build g++ pkg-config git ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-httpserver-dev qt6-websockets-dev qt6-qpa-plugins
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qttest qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-shapes
  qml6-module-qt5compat-graphicaleffects
  qcoro-qt6-dev qtkeychain-qt6-dev libsecret-1-0 nlohmann-json3-dev
  libgtest-dev libbenchmark-dev libxcb1-dev xdotool
  xvfb xauth gnome-keyring dbus dbus-daemon libgl1-mesa-dri fonts-dejavu-core
  python3-html5lib
)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Fonts: Poppins (OFL) and the Material icon font (Apache 2.0), from the npm registry, kept in .cache.
FONTS=$ROOT/.cache/fonts
mkdir -p "$FONTS"
# Each file is "path in the package" or "path in the package=name to keep it under".
fetch_fonts() {
  local spec=$1; shift
  local tmp; tmp=$(mktemp -d)
  (cd "$tmp" && npm pack "$spec" --silent >/dev/null)
  local f src dst
  for f in "$@"; do
    src=${f%%=*}; dst=${f#*=}
    [ "$dst" != "$f" ] || dst=$(basename "$src")
    tar -xzf "$tmp"/*.tgz -C "$tmp" "package/$src"
    cp "$tmp/package/$src" "$FONTS/$dst"
  done
  rm -rf "$tmp"
}
# The licence texts come with the fonts: the app's licences page is built from them.
if [ ! -f "$FONTS/Poppins_700Bold.ttf" ] || [ ! -f "$FONTS/Poppins-OFL.txt" ]; then
  fetch_fonts @expo-google-fonts/poppins@0.4.1 \
    400Regular/Poppins_400Regular.ttf 500Medium/Poppins_500Medium.ttf \
    600SemiBold/Poppins_600SemiBold.ttf 700Bold/Poppins_700Bold.ttf LICENSE_FONT=Poppins-OFL.txt
fi
if [ ! -f "$FONTS/MaterialIcons-Regular.ttf" ] || [ ! -f "$FONTS/MaterialIcons-LICENSE.txt" ]; then
  fetch_fonts material-design-icons-iconfont@6.7.0 dist/fonts/MaterialIcons-Regular.ttf \
    dist/LICENSE=MaterialIcons-LICENSE.txt
fi

cmake --preset "$PRESET" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$PRESET" -j"$(nproc)" --target "$@"
else
  cmake --build --preset "$PRESET" -j"$(nproc)"
fi
