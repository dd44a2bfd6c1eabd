#!/usr/bin/env bash
# Sets up the machine, builds, and runs the back office against a local stand-in server
# with a demo business. Extra arguments go to the program (for example --kasiyer).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tarvelo needs a display and none is set; run it on a virtual one: xvfb-run -a -s '-screen 0 1920x1080x24' bash scripts/calistir.sh" >&2
  exit 1
fi

bash scripts/kurulum.sh
bash scripts/derle.sh build

argumanlar=("$@")
[ ${#argumanlar[@]} -eq 0 ] && argumanlar=(--ana)

# --- the local stand-in server (started here, stopped with the program) ---
# (filled in by the stand-in server; until it exists the program starts on its own)

exec build/main/tarvelo "${argumanlar[@]}"
