#pragma once

#include <exception>

// The failure kept the call from reaching the server: the time-out, the transport errors of the
// backend client (socket, HTTP client, gateway), the authentication transport failure, the kiosk's
// offline error, and errors whose type name is one of the platform's transport types. Network
// failures are shown as "offline" and never reported.
bool isNetworkError(const std::exception& error);

// The connection was refused by its TLS check (a certificate that does not fit, a handshake that
// fails): the backend's transport errors of that kind, and the kiosk and station call failures
// made of them. It is not "offline": it is reported, and every screen that shows a connection
// failure says that the connection is not secure.
bool isInsecureConnectionError(const std::exception& error);

enum class ConnectionProblem { none, offline, notSecure };
// What a screen that shows a connection state makes of a failure.
ConnectionProblem connectionProblemOf(const std::exception& error);

// The looser test the venue texts use: the time-out, the backend's transport errors, the
// authentication transport failure, or a text form that names a transport failure.
bool looksLikeNetworkError(const std::exception& error);
