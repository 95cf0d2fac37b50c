#!/usr/bin/env bash
# Builds the page and serves it on 127.0.0.1 until stopped (Ctrl+C); prints the address.
#
#   scripts/play-web.sh [PORT]      (default 8023; 0 takes any free port)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build-web.sh" -q
echo "play-web: open this address in a browser (?seed=N and ?size=WxH are taken):"
exec node "$here/web/serve.mjs" "$here/build-web/site" "${1:-8023}"
