// A failed server call: the reply's status and body become the program's error, and every reader
// of errors (codes, the venue's error table and texts, connection problems, kiosk and station
// kinds) reads it. The first two bytes are the status, the rest the body.

#include "FuzzSupport.h"
#include "core/backend/BackendErrors.h"
#include "core/backend/BackendReplies.h"
#include "core/errors/ErrorReporter.h"
#include "core/errors/KnownErrorCodes.h"
#include "core/errors/NetworkErrors.h"
#include "core/errors/ServerErrorCode.h"
#include "core/errors/VenueErrorTable.h"
#include "core/log/ReportScrubbing.h"
#include "core/rpc/KioskErrors.h"
#include "core/rpc/StationErrorKind.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/VenueErrorText.h"

#include <QLocale>

namespace {

void readError(const std::exception& error)
{
    (void)splitServerErrorCode(error);
    (void)isBadReferenceCode(error);
    (void)describeServerError(error);
    (void)authErrorCode(error);
    (void)matchVenueErrorTable(error);
    (void)venueErrorFallback(error);
    (void)connectionProblemOf(error);
    (void)looksLikeNetworkError(error);
    (void)isRetryLaterCode(error);
    (void)summarizeError(error);
    (void)scrubReportText(QString::fromUtf8(error.what()));
    for (const char* language : { "en", "pl", "uk" })
        (void)venueErrorText(*lookupVenueLocalizations(QLocale(QLatin1StringView(language))), error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int status = 100 + (data[0] << 8 | data[1]) % 500;
    const QByteArray body = bytesOf(data + 2, size - 2);
    try {
        throwReplyFailure(HttpReply { status, {}, body });
    } catch (const std::exception& error) {
        readError(error);
    }
    readError(authReplyFailure(HttpReply { status, {}, body }));
    // The code of a kiosk's or a station's refusal is the text of the reply's "error".
    const QString code = QString::fromUtf8(body);
    (void)findKnownErrorCode(code);
    (void)otpErrorCode(code);
    (void)passRefusalReasonFromCode(code);
    (void)stationErrorKindFromCode(code);
    readError(KioskServerError(code));
    readError(KioskRequestRefusedError(code));
    readError(BackendDatabaseError(code, code, code, code, status));
    return 0;
}
