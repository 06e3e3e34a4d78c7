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

ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300

# Start-up time and memory against a bare Qt window, for the log only: never a pass or fail
# on the figures.
build/startup_bench --runs 3
