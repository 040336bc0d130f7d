#!/usr/bin/env bash
# Installs what is missing, builds, runs each fuzz target briefly, and runs the whole suite
# headless. The suite runs inside its own D-Bus session with a throwaway, unlocked key ring, so the
# key-store tests reach a real Secret Service without touching the user's own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUARN_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
# A short run of every fuzz target, in a build of its own (clang, ASan, UBSan).
bash "$root/scripts/fuzz.sh"
exec dbus-run-session -- bash "$root/scripts/ctest-in-session.sh" "$build"
