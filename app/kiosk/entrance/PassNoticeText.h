#pragma once

#include "kiosk/QuarnPass.h"

#include <QString>

#include <optional>

class AppLocalizations;

// The message that tells why a pass ended or a code was refused; none without a notice.
std::optional<QString> noticeText(const AppLocalizations& texts, std::optional<PassEndNotice> notice);

// The entrance's shared texts for failed calls.
QString kioskOfflineText(const AppLocalizations& texts);
QString kioskNotSecureText(const AppLocalizations& texts);
QString kioskErrorText(const AppLocalizations& texts);
QString kioskRetryLaterText(const AppLocalizations& texts);
QString kioskProgramOffText(const AppLocalizations& texts);
