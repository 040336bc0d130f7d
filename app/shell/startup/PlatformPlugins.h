#pragma once

#include <QList>
#include <QString>

#include <functional>

// One platform facility that the application sets up before anything uses it.
struct PlatformPluginRegistration {
    QString facility;
    std::function<void()> registerFacility;
};

// Runs every registration in order, each on its own: a failure is printed with the facility's name and
// the rest still run. Answers the number that failed.
int registerPlatformPlugins(const QList<PlatformPluginRegistration>& registrations);

// The application's registrations (the version, the folders). The TLS backend is chosen by the first
// request (chooseTlsBackendOnce). The key store, fingerprint, sharing, preferences and URL launching
// need none here: Qt and the key-ring library bring them without a registration step.
QList<PlatformPluginRegistration> appPlatformPlugins();
