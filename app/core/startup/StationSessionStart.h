#pragma once

#include <QCoroTask>

#include <memory>

class SecureKeyStore;
class StationBackendConfig;

inline constexpr const char* kStationSessionKey = "zelmor_quarn_station_session";

// Whether this computer keeps a station session: a non-empty text under the station session's key.
// A failure to read is reported and counts as none.
QCoro::Task<bool> startupHasStoredStationSession(std::shared_ptr<SecureKeyStore> keyStore);

// Gives the station its own backend client with the stored session recovered. Never fails: a failure
// to read ends the step, a refused session is reported and the client stays signed out.
QCoro::Task<void> startupRecoverStationSession(
    std::shared_ptr<SecureKeyStore> keyStore, StationBackendConfig& config);
