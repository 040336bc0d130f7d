/*
 * Shows a section as a single info-toned pill without margins; `raw` puts the bare name on it
 * instead of the verified-or-declared text, while the tooltip follows `verified` in both cases.
 */
#include "book/SectionPill.h"

#include "book/BillLabels.h"
#include "kit/venue/LodanPills.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>

VenueSectionPill::VenueSectionPill(const QString& sectionName, bool verified, bool raw, QWidget* parent)
    : QWidget(parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new kit::LodanStatusPill(
        raw ? sectionName : sectionPillText(t, sectionName, verified), kit::LodanPillTone::info));
    setToolTip(verified ? t.thisPersonIsAtASection() : t.thePersonDeclaredTheSectionSession());
}
