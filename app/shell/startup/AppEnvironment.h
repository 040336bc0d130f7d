#pragma once

#include "core/scope/AppScope.h"

#include <QString>

#include <optional>

// The environment of the crash reports: "testlab" for a test run, else the build's environment text
// when it is not blank, else "prod".
QString crashReportEnvironment(bool testFlag, const QString& buildEnvironment);

// The version, then "+" and the build number when there is one.
QString appVersionText(const QString& version, const QString& buildNumber);

// The application's version as the platform reports it (set at start from the build); none when the
// platform knows no version. Computed once.
extern const Provider<std::optional<QString>> appVersionProvider;

// The release that crash reports name: "quarn@" and the version.
QString crashReportRelease();
