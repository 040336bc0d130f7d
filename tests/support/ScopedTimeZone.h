#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Sets the process's local time zone (a POSIX TZ text, so no zone database is needed) for the
// lifetime of the object and restores the previous setting afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
        : hadPrevious_(qEnvironmentVariableIsSet("TZ"))
        , previous_(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }

    ~ScopedTimeZone()
    {
        if (hadPrevious_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }

    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool hadPrevious_;
    QByteArray previous_;
};
