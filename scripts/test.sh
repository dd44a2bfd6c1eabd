#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test. Ends with ctest's summary; fails on
# any failing test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/kurulum.sh
bash scripts/derle.sh build
# Thread-safety checks of the core run under ThreadSanitizer in a build of their own.
tsan_hedefleri=$(ls tests/cekirdek/tst_*.cpp | xargs -n1 basename | sed 's/\.cpp$//' | tr '\n' ' ')
DERLE_HEDEFLERI="$tsan_hedefleri" bash scripts/derle.sh build-tsan -DTARVELO_SANITIZE=thread -DTARVELO_BENCHMARK=OFF
export QT_QPA_PLATFORM=offscreen
durum=0
echo "[test] ThreadSanitizer: core tests"
# die_after_fork=0: starting the stand-in server through QProcess looks to TSan like a fork
# of the test itself, after which it would refuse every new thread of the test.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan -L cekirdek -j"$(nproc)" --output-on-failure --timeout 900 || durum=1
echo "[test] all tests"
ctest --test-dir build -j"$(nproc)" --output-on-failure || durum=1
exit $durum
