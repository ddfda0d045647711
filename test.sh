#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test: the whole
# suite, the WebAssembly build against the native one, then the game
# without Qt again under AddressSanitizer and UBSan.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"

# The browser page first: the Debian package carries it for the room server.
tt_build_web "$TT_ROOT/build-web"
tt_build "$TT_ROOT/build" -DTT_INSTALL_PAGE_FROM="$TT_ROOT/build-web/web"

# The sanitizer build compiles at the lowest priority while the native tests
# and the page's run, which spend most of their time waiting on real time
# (the program under Xvfb, the room server, the browser). In Debug, so that
# the core's assertions run there too. It is the game without Qt (the core,
# the rooms, the page's game and its headless driver), so LeakSanitizer
# watches every test there, the driver scripts and the fuzzer included:
# whatever leaks is the game's.
sanitizer_log=$(mktemp)
(renice -n 19 -p "$BASHPID" >/dev/null
  tt_build "$TT_ROOT/build-sanitize" -DTT_SANITIZE=ON -DTT_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
) >"$sanitizer_log" 2>&1 &
sanitizer_build=$!
# Whatever fails first, nothing is left building behind.
trap 'wait "$sanitizer_build" 2>/dev/null; rm -f "$sanitizer_log"' EXIT

# Two at a time: the tests under Xvfb take turns among themselves.
(cd "$TT_ROOT/build" && ctest --output-on-failure --timeout 600 -j2)

# The same game compiled to WebAssembly: its driver against the native one,
# and the page in a real browser.
tt_build_web "$TT_ROOT/build-web" "$TT_ROOT/build/turnip-trek"
(cd "$TT_ROOT/build-web" && ctest --output-on-failure --timeout 900 -j2)

status=0
wait "$sanitizer_build" || status=$?
cat "$sanitizer_log"
[ "$status" -eq 0 ] || { echo "the sanitizer build failed" >&2; exit "$status"; }
(cd "$TT_ROOT/build-sanitize" &&
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --timeout 600 -j2 -L core)
