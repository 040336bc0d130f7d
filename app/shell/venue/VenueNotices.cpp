/*
 * Builds the three pages a venue shell shows in place of a tab's page. Each builder reads its
 * texts through the parent, makes an empty-state notice and passes it to one helper that names the
 * page and places the notice. Only the switched-off notice can carry a button.
 */
#include "shell/venue/VenueNotices.h"

#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanGlyph.h"
#include "l10n/LocalizationScope.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A notice in the middle of the page, as tall as it needs, named by its key.
QWidget* centred(QWidget* notice, const QString& key, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(key);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(1);
    notice->setParent(page);
    notice->setMaximumWidth(640);
    // Maximum makes the size hint the tallest the notice may grow, so the stretches take the spare
    // height instead.
    notice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(notice, 0, Qt::AlignHCenter);
    // The spare height is shared 1 to 2, so with 300 pixels left over the notice gets 100 above it
    // and 200 below.
    layout->addStretch(2);
    return page;
}

} // namespace

QWidget* buildVenueDisabledNotice(bool mayOpenSettings, std::function<void()> openSettings, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    QPushButton* action = nullptr;
    if (mayOpenSettings) {
        action = new QPushButton(texts.goToSettings());
        action->setObjectName(u"venue-disabled-settings"_s);
        action->setProperty("kitKind", u"primary"_s);
        action->setMinimumHeight(40);
        // The callback is copied into the connection, which ends with the button; calling an empty
        // std::function would throw, hence the test.
        QObject::connect(action, &QPushButton::clicked, action, [openSettings] {
            if (openSettings)
                openSettings();
        });
    }
    auto* notice = new kit::LodanEmptyState(kit::LodanGlyph::power, texts.theProgramIsTurnedOffAt(),
        mayOpenSettings ? texts.registrationAndStaffDevicesAreStopped3()
                        : texts.registrationAndStaffDevicesAreStopped2(),
        action, parent);
    return centred(notice, u"venue-disabled"_s, parent);
}

QWidget* buildVenueEnableView(const VenueRecord& venue, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    auto* view = new kit::LodanEmptyState(
        kit::LodanGlyph::power, texts.quarnIsNotTurnedOnAt2(), texts.quarnIsTurnedOnByThe(), nullptr, parent);
    return centred(view, u"venue-quarn-enable-"_s + venue.venueId, parent);
}

QWidget* buildNoVenueView(QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    auto* view = new kit::LodanEmptyState(
        kit::LodanGlyph::flag, texts.noZorarSetUpYet(), texts.yourClubHasNoZorarYet(), nullptr, parent);
    return centred(view, u"venue-no-venue"_s, parent);
}
