#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed
# on to the game (try --help). With --web, builds the browser page instead
# and serves it on this machine at the address it prints.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
if [ "${1:-}" = "--web" ]; then
  tt_build_web "$TT_ROOT/build-web"
  port=${TT_WEB_PORT:-8642}
  echo "Turnip Trek 2 in the browser: http://127.0.0.1:$port/ (Ctrl+C stops it)"
  exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$TT_ROOT/build-web/web"
fi
tt_build "$TT_ROOT/build"
exec "$TT_ROOT/build/turnip-trek" "$@"
