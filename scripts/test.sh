#!/usr/bin/env bash
# Installs what is missing, builds, builds once more without the test suite (as a delivery does),
# runs each fuzz target briefly, and runs the whole suite headless; then builds the suite again with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan and runs it there too. Each run of the suite is inside its own D-Bus session with a
# throwaway, unlocked key ring, so the key-store tests reach a real Secret Service without touching
# the user's own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUARN_BUILD_DIR:-$root/build}"
sanitized="${QUARN_SANITIZED_BUILD_DIR:-$root/build-asan}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
# Every step goes ahead when one before it has failures, so one pass shows what each finds.
status=0
# Without the test suite, with the benchmarks: the one setting the other builds never take. Its
# objects are those just compiled, so they come from the compiler cache; only the links are new.
QUARN_BUILD_DIR="${QUARN_NO_TESTS_BUILD_DIR:-$root/build-notests}" bash "$root/scripts/build.sh" \
    -DQUARN_BUILD_TESTS=OFF || status=$?
# A short run of every fuzz target, in a build of its own (clang, ASan, UBSan).
bash "$root/scripts/fuzz.sh" || status=$?
dbus-run-session -- bash "$root/scripts/ctest-in-session.sh" "$build" || status=$?
# The benchmarks are not run by this command, so the sanitized build leaves them out.
QUARN_BUILD_DIR="$sanitized" bash "$root/scripts/build.sh" -DQUARN_SANITIZE=ON -DQUARN_BUILD_BENCH=OFF
dbus-run-session -- bash "$root/scripts/ctest-in-session.sh" "$sanitized" || status=$?
exit "$status"
