#include "shell/station/StationCashierView.h"

#include "kit/theme/LodanThemeScope.h"
#include "kit/widgets/PlacedView.h"
#include "shell/cashier/QuarnCashierViews.h"
#include "shell/nav/CashierFrame.h"
#include "shell/venue/VenueShell.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QWidget* buildStationCashierView(const StationInfo& station, const QString& subjectId, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(u"quarn_station_cashier"_s);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    VenueShellRequest spec;
    spec.orgId = station.orgId;
    spec.organisation = { station.orgId, station.orgName.value_or(station.label), u"club"_s, false };
    spec.allowedTabs = QSet<VenueShellTab>(allVenueShellTabs().begin(), allVenueShellTabs().end());
    spec.fixedVenueId = station.venueId;
    spec.pageFrame = buildCashierFrame;
    spec.errorFrame = [](QWidget* child) { return new CashierFrame(std::nullopt, child); };
    // While the venues load, the page the cash desk shows then, not a spinner in the error frame.
    spec.loadingView
        = [] { return new PlacedView([](QWidget* parent) { return buildCashierLoadingView(parent); }); };
    // The scope is built first so the shell is made under the venue theme.
    auto* scope = new kit::LodanThemeScope(new QWidget, kit::LodanThemeVariant::ciemny, page);
    layout->addWidget(scope);
    QWidget* holder = scope->child();
    auto* inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    QWidget* shell = buildVenueShell(spec, holder);
    shell->setObjectName(u"station_venue_"_s + station.id + u'_' + subjectId);
    inner->addWidget(shell);
    return page;
}
