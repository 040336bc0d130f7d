#pragma once

#include <QString>

// The support e-mail address that the texts name; a setting of the build.
QString supportAddress();
