#!/usr/bin/env bash
# The firing line's kill test at full size: 1000 entries through the real controller, killed at
# random moments at least 20 times. The test command runs it with 100 entries.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUARN_BUILD_DIR:-$root/build}"
export HOME="$(mktemp -d)" QT_QPA_PLATFORM=offscreen
export QUARN_AXIS_KILL_ENTRIES="${1:-1000}" QUARN_AXIS_KILL_MIN_KILLS="${2:-20}"
exec "$build/tests/app_tests" --gtest_filter='AxisKillTest.*'
