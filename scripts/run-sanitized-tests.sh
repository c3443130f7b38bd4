#!/usr/bin/env bash
# Runs the suite of a build made with ZLV_SANITIZE=ON (make test-sanitize): any
# finding of AddressSanitizer or UndefinedBehaviorSanitizer fails its test.
# The suppression files name only system libraries; see tests/sanitizers/.
set -euo pipefail
build=${1:-build-asan}
here=$(cd "$(dirname "$0")/.." && pwd)
supp=$here/tests/sanitizers
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:suppressions=$supp/asan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
# GLib 2.74 hands out GObjects from its slice allocator, where a use after
# free goes unseen; on malloc (GLib's own default from 2.76) ASan sees it.
export G_SLICE=always-malloc
exec bash "$here/scripts/run-tests.sh" "$build"
