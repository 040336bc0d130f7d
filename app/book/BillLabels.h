#pragma once

#include "l10n/VenueLocalizations.h"

#include <QString>

// Catalogue texts of the codes that bills, prices and visits carry. Codes compare exactly.

QString priceKindLabel(const VenueLocalizations& texts, const QString& kind);
QString priceUnitLabel(const VenueLocalizations& texts, const QString& unit);
// "zw" and "np" in words, any other rate with "%".
QString vatRateLabel(const VenueLocalizations& texts, const QString& rate);
// Empty for a method other than cash, card and mixed.
QString paymentMethodLabel(const VenueLocalizations& texts, const QString& method);
// Empty for an unknown author kind.
QString authorKindLabel(const VenueLocalizations& texts, const QString& authorKind);
QString sectionPillText(const VenueLocalizations& texts, const QString& sectionName, bool verified);
