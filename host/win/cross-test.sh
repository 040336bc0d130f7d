#!/usr/bin/env bash
# Cross-builds the Win32 units of the Windows host (warnings are errors), compiles its resources,
# links the self-test and the Qt-free Windows program, and runs both under Wine, headless.
# Usage: cross-test.sh <output folder>. Exit 77 (a skip) only when the cross compiler is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:?output folder}"
cxx=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres
if ! command -v "$cxx" >/dev/null || ! command -v "$windres" >/dev/null; then
    echo "SKIPPED: the Windows host is not cross-built here: $cxx is missing (Debian package mingw-w64)"
    exit 77
fi
wine="$(command -v wine64 || true)"
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
if [ -z "$wine" ]; then
    echo "FAILED: wine64 is missing (Debian package wine64); the cross-built host cannot be run" >&2
    exit 1
fi
rm -rf "$out/pkg"
mkdir -p "$out/pkg"
flags=(-std=c++20 -O1 -Wall -Wextra -Werror -static -static-libgcc -static-libstdc++ -I"$here")
"$windres" -I"$here" -O coff "$here/quarn.rc" -o "$out/quarn.res.o"
"$cxx" "${flags[@]}" "$here/SelfTest.cpp" "$here/TextConversion.cpp" "$here/WindowGeometry.cpp" \
    "$here/TitleBarTheme.cpp" "$here/Console.cpp" -o "$out/selftest.exe" -lshell32 -ldwmapi -ladvapi32 -lversion \
    -Wl,--subsystem,console
"$cxx" "${flags[@]}" -municode -mwindows "$here/WinMain.cpp" "$here/TextConversion.cpp" "$here/Console.cpp" \
    "$here/ComApartment.cpp" "$out/quarn.res.o" -o "$out/pkg/quarn.exe" -lshell32 -lole32

# A Wine prefix of its own, thrown away afterwards; no display is needed for these programs.
export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
trap '"$(dirname "$wine")/wineserver" -k 2>/dev/null || wineserver -k 2>/dev/null || true' EXIT
"$wine" "$out/selftest.exe"
# The resources as the built program carries them.
"$wine" "$out/selftest.exe" resources "Z:$(printf '%s' "$out/pkg/quarn.exe" | tr / '\\')"
# The console unit attaches to the console of the process that started it: cmd, on a terminal of
# its own (script gives it one, so cmd has a console).
if ! script -qec "\"$wine\" cmd /c \"Z:$(printf '%s' "$out/selftest.exe" | tr / '\\')\" console" /dev/null </dev/null >"$out/console.out" 2>&1; then
    echo "FAILED: the console unit did not attach to its parent's console" >&2
    cat "$out/console.out" >&2
    exit 1
fi

# Without its library the program says so in one line and ends with 1.
set +e
"$wine" "$out/pkg/quarn.exe" >"$out/quarn.out" 2>"$out/quarn.err"
code=$?
set -e
if [ "$code" -ne 1 ] || [ "$(grep -c . "$out/quarn.err")" -ne 1 ] \
    || ! grep -q '^quarn: cannot load the application library' "$out/quarn.err"; then
    echo "FAILED: quarn.exe without its library: exit $code, stderr:" >&2
    cat "$out/quarn.err" >&2
    exit 1
fi
echo "quarn.exe without its library: $(cat "$out/quarn.err")"

# With a library in place: the arguments arrive in UTF-8 without the program name, the entry's
# exit code is the program's, and an entry without its window is one line and exit code 1.
mkdir -p "$out/pkg/data"
"$cxx" "${flags[@]}" -shared "$here/FakeApp.cpp" -o "$out/pkg/data/app.dll" -lole32
export QUARN_FAKE_ARGS="Z:$(printf '%s' "$out/args.txt" | tr / '\\')"
export QUARN_FAKE_SETUP="Z:$(printf '%s' "$out/setup.txt" | tr / '\\')"
"$wine" "$out/pkg/quarn.exe" "Łódź" "two words"
printf 'Łódź\ntwo words\n' | cmp -s - "$out/args.txt" || { echo "FAILED: arguments arrived as:" >&2; cat "$out/args.txt" >&2; exit 1; }
# The library is called on a thread that is a single-threaded COM apartment.
grep -qx 'apartment single-threaded' "$out/setup.txt" || { echo "FAILED: the library was called in:" >&2; cat "$out/setup.txt" >&2; exit 1; }
unset QUARN_FAKE_SETUP
set +e
QUARN_FAKE_RESULT=2 "$wine" "$out/pkg/quarn.exe" 2>"$out/quarn.err"
code=$?
set -e
if [ "$code" -ne 1 ] || [ "$(grep -c . "$out/quarn.err")" -ne 1 ] \
    || ! grep -q '^quarn: the application could not open its window' "$out/quarn.err"; then
    echo "FAILED: an entry without its window: exit $code, stderr:" >&2
    cat "$out/quarn.err" >&2
    exit 1
fi
echo "Windows host: self-test and program ran under Wine"
