#pragma once

#include "core/scope/AppScope.h"

#include <QObject>

#include <functional>
#include <memory>

// Whether this computer is a station, for the cashier lock. The station session knows; the shell
// hands it over. Without it the computer is no station.
class StationComputerFlag : public QObject {
    Q_OBJECT
public:
    explicit StationComputerFlag(std::function<bool()> isStation = {})
        : m_isStation(std::move(isStation))
    {
    }
    bool isStationComputer() const { return m_isStation && m_isStation(); }

Q_SIGNALS:
    // The answer may have turned.
    void changed();

private:
    std::function<bool()> m_isStation;
};

extern const Provider<std::shared_ptr<StationComputerFlag>> stationComputerFlagProvider;
