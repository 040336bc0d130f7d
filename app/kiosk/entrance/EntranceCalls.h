#pragma once

#include "core/records/VenueSignature.h"
#include "core/rpc/CallWrappers.h"
#include "kiosk/QuarnPass.h"
#include "kiosk/entrance/EntranceCard.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

// The entrance's server calls, each through the kiosk call with the pass's token as p_pass.

// quarn_card_lookup with the normalised number (p_card_raw).
QCoro::Task<QuarnCardLookup> callQuarnCardLookup(QuarnRpcClient client, QuarnPass pass, QString number);
QCoro::Task<QList<QuarnSection>> callQuarnSections(QuarnRpcClient client, QuarnPass pass);

// The venue's regulations text; empty when the reply holds none.
struct QuarnRegulations {
    QString text;
    friend bool operator==(const QuarnRegulations&, const QuarnRegulations&) = default;
};
QCoro::Task<QuarnRegulations> callQuarnRegulations(QuarnRpcClient client, QuarnPass pass);

// What one submission of the entrance form sends; built anew for every attempt.
struct QuarnVisitDraft {
    QString clientId;
    std::optional<QString> cardRaw;
    QString firstName;
    QString lastName;
    std::optional<QString> address;
    QString phone;
    std::optional<QDate> birthDate;
    QString basis;
    std::optional<VenueSignature> signature;
    QString regulationsVersion;
    std::optional<QString> sectionId;
    std::optional<QString> permitNumber;
    std::optional<QString> permitIssuer;
};

// The parameters of quarn_visit_create: every key present (none as null) but p_section_id, which is
// left out without a section; the permit keys carry values only for the basis "permit".
QJsonObject visitCreateParameters(const QuarnPass& pass, const QuarnVisitDraft& visit);
// The new visit's id.
QCoro::Task<QString> callQuarnVisitCreate(QuarnRpcClient client, QuarnPass pass, QuarnVisitDraft visit);
