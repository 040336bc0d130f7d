/*
 * Makes Qt load its TLS backend on the first call.
 */
#include "core/backend/TlsBackend.h"

#include <QDebug>
#include <QSslSocket>

#include <mutex>

void chooseTlsBackendOnce()
{
    static std::once_flag chosen;
    std::call_once(chosen, [] {
        // The query itself does the loading; a missing backend only logs a warning.
        if (!QSslSocket::supportsSsl())
            qWarning().noquote() << "No TLS backend: secure connections will fail";
    });
}
