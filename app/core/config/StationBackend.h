#pragma once

#include <memory>

class BackendClient;

// Where the station's own backend client lives. The default holds none; start-up replaces it with
// the StationBackendConfig.
class StationBackend {
public:
    virtual ~StationBackend() = default;
    // The station's own client, or none before the station signs in and after it signs out.
    virtual std::shared_ptr<BackendClient> stationClient() const = 0;
};

class InertStationBackend : public StationBackend {
public:
    std::shared_ptr<BackendClient> stationClient() const override { return nullptr; }
};
