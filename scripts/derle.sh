#!/usr/bin/env bash
# Configures and builds into a build folder: derle.sh [folder] [extra cmake options...]
# DERLE_HEDEFLERI limits the build to the given targets.
# Quiet when all is well; on a failure it prints the compiler's messages.
set -euo pipefail
cd "$(dirname "$0")/.."
klasor=${1:-build}
shift || true
mkdir -p "$klasor"
if [ ! -f "$klasor/CMakeCache.txt" ]; then
  cmake -S . -B "$klasor" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$klasor/cmake.log" 2>&1 \
    || { cat "$klasor/cmake.log"; exit 1; }
fi
echo "[derle] building in $klasor with $(nproc) jobs"
hedefler=()
for h in ${DERLE_HEDEFLERI:-}; do hedefler+=(--target "$h"); done
if ! cmake --build "$klasor" -j"$(nproc)" "${hedefler[@]}" >"$klasor/derleme.log" 2>&1; then
  grep -E -A5 'error|Error' "$klasor/derleme.log" | head -n 80
  exit 1
fi
