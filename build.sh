#!/usr/bin/env bash
# Installs missing packages and builds what is stale: build/longarm, build/longarm-drive, build/longarm-bench.
# With --sanitize, builds the same under the address and undefined-behaviour sanitizers in build/sanitize.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
preset=release
[ "${1:-}" = "--sanitize" ] && preset=sanitize
tools/ensure-packages.sh
binary_dir=build
[ "$preset" = sanitize ] && binary_dir=build/sanitize
[ -f "$binary_dir/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
