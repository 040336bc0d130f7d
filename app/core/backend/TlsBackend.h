#pragma once

// Chooses Qt's TLS backend, once per process, before a request goes out: a backend first asked for as
// the program ends (a reply torn down with its connection) is no longer found, and Qt says so. Not
// chosen at start: choosing it loads and starts OpenSSL, which nothing before the first request needs.
void chooseTlsBackendOnce();
