#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

# No display, no sound card and no real settings folder are needed by the tests.
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
XDG_CONFIG_HOME=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"' EXIT

ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300 | tee build/ctest.log

# A short run of the benchmarks and of the start-up comparison with a bare Qt window, for the
# record only: their figures are never checked, and neither their failure nor their absence
# fails the tests.
for bench in build/benchmarks build/qt_benchmarks build/sound_bench; do
    if [ -x "$bench" ]; then
        timeout 300 "$bench" --benchmark_min_time=0.01 || echo "$bench did not finish (not a test failure)"
    fi
done
if [ -x build/startup_bench ]; then
    timeout 300 build/startup_bench --runs 10 || echo "build/startup_bench did not finish (not a test failure)"
fi
# The tests' own summary once more, last, where a reader of the log looks.
grep -E '^[0-9]+% tests passed' build/ctest.log || true
