#!/usr/bin/env bash
# Builds what is stale and runs every test. With --sanitize, under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
preset=release
[ "${1:-}" = "--sanitize" ] && preset=sanitize
./build.sh ${1:+"$1"}
# The unit tests turn the leak check off for themselves (tests/CMakeLists.txt says why).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset "$preset"
