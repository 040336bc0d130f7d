#pragma once

// The real key ring of the test command: a throwaway one in the command's own D-Bus session.
// Inside the test command (QUARN_KEYRING_REQUIRED is set) a missing key ring fails the test;
// anywhere else a test that needs it is skipped.

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

inline bool secretServiceAnswers()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

#define REQUIRE_REAL_KEY_RING()                                                                              \
    do {                                                                                                     \
        if (!secretServiceAnswers()) {                                                                       \
            if (qEnvironmentVariableIsSet("QUARN_KEYRING_REQUIRED"))                                         \
                FAIL() << "the test command's key ring is not on the session bus";                           \
            GTEST_SKIP() << "no Secret Service on the session bus (run the suite through scripts/test.sh)";  \
        }                                                                                                    \
    } while (false)
