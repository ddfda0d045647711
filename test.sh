#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test: the whole
# suite, the WebAssembly build against the native one, then the game
# without Qt again under AddressSanitizer and UBSan.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"

# The browser page first: the Debian package carries it for the room server.
tt_build_web "$TT_ROOT/build-web"
tt_build "$TT_ROOT/build" -DTT_INSTALL_PAGE_FROM="$TT_ROOT/build-web/web"
# Two at a time: the tests under Xvfb take turns among themselves.
(cd "$TT_ROOT/build" && ctest --output-on-failure --timeout 600 -j2)

# The same game compiled to WebAssembly: its driver against the native one,
# and the page in a real browser.
tt_build_web "$TT_ROOT/build-web" "$TT_ROOT/build/turnip-trek"
(cd "$TT_ROOT/build-web" && ctest --output-on-failure --timeout 900 -j2)

# In Debug, so that the core's assertions run here too. The sanitizer build
# is the game without Qt (the core, the rooms, the page's game and its
# headless driver), so LeakSanitizer watches every test there, the driver
# scripts and the fuzzer included: whatever leaks is the game's.
tt_build "$TT_ROOT/build-sanitize" -DTT_SANITIZE=ON -DTT_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
(cd "$TT_ROOT/build-sanitize" &&
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --timeout 600 -j2 -L core)
