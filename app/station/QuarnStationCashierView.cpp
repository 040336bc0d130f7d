/*
 * Translates a station record into a venue shell spec and hosts the shell that the given builder
 * makes from it. The shell is built once, in the constructor, so another person needs a new view.
 */
#include "station/QuarnStationCashierView.h"

#include "kit/theme/LodanThemeScope.h"

#include <QVBoxLayout>

VenueShellSpec stationCashierShellSpec(
    const StationInfo& station, const QuarnStationCashierView::Frames& frames)
{
    VenueShellSpec spec;
    spec.orgId = station.orgId;
    spec.organisation.id = station.orgId;
    // A station without an organisation name shows its own label in that place.
    spec.organisation.name = station.orgName.value_or(station.label);
    spec.organisation.kind = QStringLiteral("club");
    spec.organisation.isDemo = false;
    spec.allowedTabs = { VenueShellTab::pool, VenueShellTab::schedule, VenueShellTab::pass,
        VenueShellTab::report, VenueShellTab::book, VenueShellTab::prices, VenueShellTab::catalog,
        VenueShellTab::staff, VenueShellTab::settings };
    spec.fixedVenueId = station.venueId;
    spec.pageFrame = frames.pageFrame;
    spec.errorFrame = frames.errorFrame;
    spec.loadingView = frames.loadingView;
    return spec;
}

QuarnStationCashierView::QuarnStationCashierView(const StationInfo& station, const QString& workerId,
    VenueShellBuilder shell, Frames frames, QWidget* parent)
    : QWidget(parent)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("quarn_station_cashier"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The page is handed to the theme scope before the shell is built under it, for a shell that
    // reads its colours during construction.
    auto* scope = new kit::LodanThemeScope(page, kit::LodanThemeVariant::ciemny, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    // With an empty builder, or one that returns null, the page stays blank and shell() is null.
    if (shell) {
        m_shell = shell(stationCashierShellSpec(station, frames), page);
        if (m_shell) {
            // Station s1 with worker w7 gives station_venue_s1_w7; without a worker the name ends
            // in the underscore.
            m_shell->setObjectName(QStringLiteral("station_venue_%1_%2").arg(station.id, workerId));
            pageLayout->addWidget(m_shell);
        }
    }
}
