#pragma once

// Everything the program keeps on this computer, in one place: each key, where it lives and what
// counts when nothing is stored under it. Code names a key through these constants only.

#include <array>
#include <string_view>

// The operating system's secure key store (the key ring), filed under the service "zelmor_quarn".
inline constexpr auto kQuarnPassKey = "zelmor_quarn_pass";
inline constexpr auto kQuarnDeviceIdKey = "zelmor_quarn_device_id";
inline constexpr auto kStationSessionKey = "zelmor_quarn_station_session";
inline constexpr auto kKeyStoreProbeKey = "zelmor_quarn_keyring_probe";
// The main client's user session sits under "sb-<first label of the project host>-quarn-auth"
// (authStorageKey in core/config).

// The preferences file.
inline constexpr auto kThemeModeKey = "theme_mode";
inline constexpr auto kSyncedLanguageKey = "zelmor_synced_lang";
// The firing line's data: its own file beside the preferences ("<name>-axis-outbox.jsonl", written
// by the outbox alone). An earlier version kept it in the preferences under these keys; they are
// read once, carried over into the file and then removed.
inline constexpr auto kShotQueueKey = "quarn_axis_queue";
inline constexpr auto kRecentAmmoKey = "quarn_axis_recent_ammo";
inline constexpr auto kMyLaneKey = "quarn_axis_my_lane";
// A stored firing-line queue in the preferences that could not be read whole is kept there under
// this prefix and the time it was found; an unreadable outbox file is renamed to
// "<file>.unreadable-<time>".
inline constexpr auto kUnreadableQueuePrefix = "quarn_axis_queue_unreadable_";
// The key-value store's entries are mirrored into the preferences under this prefix.
inline constexpr auto kKvPreferencePrefix = "lodan_kv:";

// The key-value store: the cash desk's lock (JSON {"user_id", "at"}; only its presence counts) and
// the time of the last activity (UTC, ISO 8601).
inline constexpr auto kCashierLockKey = "zelmor_quarn_cashier_lock";
inline constexpr auto kLastActiveKey = "zelmor_lodan_last_active";

enum class StoredIn { keyStore, preferences, kvStore, axisOutboxFile };

struct StoredKey {
    std::string_view key;
    StoredIn place;
    // What holds when the key holds nothing.
    std::string_view whenAbsent;
};

inline constexpr std::array kStoredKeys {
    StoredKey { kQuarnPassKey, StoredIn::keyStore, "no kiosk pass: the start screen" },
    StoredKey { kQuarnDeviceIdKey, StoredIn::keyStore, "a new identifier, made and stored on first use" },
    StoredKey { kStationSessionKey, StoredIn::keyStore, "this computer is no station" },
    StoredKey {
        kKeyStoreProbeKey, StoredIn::keyStore, "nothing: written, read back and deleted by the check" },
    StoredKey { "sb-<project>-quarn-auth", StoredIn::keyStore, "signed out" },
    StoredKey {
        kThemeModeKey, StoredIn::preferences, "dark (also for any text but system, light, dark, sun)" },
    StoredKey { kSyncedLanguageKey, StoredIn::preferences, "no language sent yet: the next change is sent" },
    StoredKey { kShotQueueKey, StoredIn::axisOutboxFile, "no unsent firing-line entries" },
    StoredKey { kCashierLockKey, StoredIn::kvStore, "the cash desk is not locked" },
    StoredKey { kLastActiveKey, StoredIn::kvStore, "no activity known: now is written at start" },
    StoredKey { kRecentAmmoKey, StoredIn::axisOutboxFile, "no ammunition used recently" },
    StoredKey { kMyLaneKey, StoredIn::axisOutboxFile, "this device stands at no lane" },
    StoredKey { "quarn_axis_queue_unreadable_<time>", StoredIn::preferences,
        "nothing kept aside: every stored queue was read whole" },
};
