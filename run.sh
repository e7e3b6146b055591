#!/usr/bin/env bash
# Builds what is stale, then plays. Options go to the game: see ./run.sh --help.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/build.sh" >/dev/null
exec "$here/build/longarm" "$@"
