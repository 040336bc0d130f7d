#!/usr/bin/env bash
# Runs inside dbus-run-session: starts a key ring in a temporary home, then ctest.
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The key-store tests need this run's own key ring: without it the command fails, it does not
# quietly skip them. The password is thrown away with the folder.
if ! command -v gnome-keyring-daemon >/dev/null; then
    echo "ctest-in-session: gnome-keyring-daemon is missing (install the packages in scripts/packages.txt)" >&2
    exit 1
fi
eval "$(printf 'quarn-test\n' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
eval "$(gnome-keyring-daemon --start --components=secrets 2>/dev/null)"
if ! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
    echo "ctest-in-session: the key ring did not start on the session bus" >&2
    exit 1
fi
export QUARN_KEYRING_REQUIRED=1
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
