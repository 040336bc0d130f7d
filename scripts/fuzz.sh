#!/usr/bin/env bash
# The fuzz targets of the readers of outside data (fuzz/), built with clang 16 under ASan and UBSan
# into ./build-fuzz (or $QUARN_FUZZ_BUILD_DIR), each run over its seeds in fuzz/corpus/<target>.
#
#   bash scripts/fuzz.sh                 a short run: a fixed number of executions per target
#                                        (QUARN_FUZZ_RUNS, 2000); the corpus stays as it is
#   bash scripts/fuzz.sh --long [secs]   every target for secs (600) in turn; the inputs that reach
#                                        new code are merged into the corpus (the smallest set that
#                                        covers it all), findings land in build-fuzz/findings and end
#                                        the run with an error
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUARN_FUZZ_BUILD_DIR:-$root/build-fuzz}"
mode="${1:-short}"
seconds="${2:-600}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
if ! command -v clang++-16 >/dev/null; then
    echo "fuzz: clang++-16 is missing (install the packages in scripts/packages.txt)" >&2
    exit 1
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 \
    -DQUARN_BUILD_FUZZ=ON -DQUARN_BUILD_TESTS=OFF -DQUARN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_all --parallel "${QUARN_FUZZ_JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen
# Qt keeps caches for the whole process; they are not leaks of one input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
findings="$build/findings"
mkdir -p "$findings"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
for program in "$build"/fuzz/fuzz_*; do
    [[ -x "$program" && -f "$program" ]] || continue
    name="${program##*/fuzz_}"
    corpus="$root/fuzz/corpus/$name"
    mkdir -p "$corpus" "$scratch/$name"
    if [[ "$mode" == "--long" ]]; then
        # New inputs gather beside the kept corpus and are merged into it, smallest set first.
        args=(-max_total_time="$seconds" -print_final_stats=1 "$scratch/$name" "$corpus")
    else
        args=(-runs="${QUARN_FUZZ_RUNS:-2000}" -seed=1 -print_final_stats=1 "$scratch/$name" "$corpus")
    fi
    log="$scratch/$name.log"
    if "$program" -artifact_prefix="$findings/$name-" -max_len=65536 -timeout=20 "${args[@]}" >"$log" 2>&1; then
        executed="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
        echo "fuzz: $name passed${executed:+ ($executed executions)}"
        if [[ "$mode" == "--long" ]]; then
            mkdir -p "$scratch/$name.merged"
            "$program" -merge=1 "$scratch/$name.merged" "$corpus" "$scratch/$name" >/dev/null 2>&1
            rm -rf "$corpus" && mv "$scratch/$name.merged" "$corpus"
        fi
    else
        echo "fuzz: $name FOUND A FAULT (input in $findings):" >&2
        tail -40 "$log" >&2
        failed=1
    fi
done
exit "$failed"
