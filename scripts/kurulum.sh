#!/usr/bin/env bash
# Installs everything a fresh Debian 12 machine needs to build and test Tarvelo.
# Idempotent: packages already present are skipped, and nothing is printed then.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PAKETLERI=(
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev qt6-charts-dev libqt6sql6-sqlite
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  cmake g++ pkgconf ccache fonts-dejavu-core fonts-noto-color-emoji
  libcurl4-openssl-dev libxlsxwriter-dev libintelrdfpmath-dev libssl-dev
  libsqlite3-dev libsimdjson-dev libcpp-httplib-dev libcups2-dev cups cups-filters
  xvfb xauth poppler-utils qpdf libpoppler-qt6-dev python3-openpyxl locales
  # The workbook tests open what they write in Calc, as the users do.
  libreoffice-calc-nogui

)
# The machine's own Node.js may bring npm already (NodeSource); Debian's npm would clash with it.
command -v npm >/dev/null 2>&1 || APT_PAKETLERI+=(nodejs npm)

eksik=()
for p in "${APT_PAKETLERI[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || eksik+=("$p")
done
if [ ${#eksik[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "[kurulum] installing: ${eksik[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${eksik[@]}" >/dev/null
fi

# Icon font and flags come from npm, pinned by the committed lock file.
if [ ! -f node_modules/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf ] \
   || [ ! -d node_modules/flag-icons/flags/4x3 ]; then
  echo "[kurulum] npm ci"
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
fi
