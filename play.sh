#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed
# on to the game (try --help). With --web, builds the browser page instead
# and serves it, with rooms for playing together, through the room server on
# this machine at the address it prints.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
if [ "${1:-}" = "--web" ]; then
  tt_build_web "$TT_ROOT/build-web"
  tt_build "$TT_ROOT/build" --target turnip-trek-server
  port=${TT_WEB_PORT:-8642}
  echo "Turnip Trek 2 in the browser (Ctrl+C stops it):"
  exec "$TT_ROOT/build/turnip-trek-server" --listen "127.0.0.1:$port" --web "$TT_ROOT/build-web/web"
fi
tt_build "$TT_ROOT/build"
exec "$TT_ROOT/build/turnip-trek" "$@"
