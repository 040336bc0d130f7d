#include "shell/venue/VenueNotices.h"

#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanGlyph.h"
#include "l10n/LocalizationScope.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

QWidget* buildVenueDisabledNotice(bool mayOpenSettings, std::function<void()> openSettings, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    QPushButton* action = nullptr;
    if (mayOpenSettings) {
        action = new QPushButton(texts.goToSettings());
        action->setObjectName(u"venue-disabled-settings"_s);
        action->setProperty("kitKind", u"primary"_s);
        action->setMinimumHeight(40);
        QObject::connect(action, &QPushButton::clicked, action, [openSettings] {
            if (openSettings)
                openSettings();
        });
    }
    auto* notice = new kit::LodanEmptyState(kit::LodanGlyph::power, texts.theProgramIsTurnedOffAt(),
        mayOpenSettings ? texts.registrationAndStaffDevicesAreStopped3()
                        : texts.registrationAndStaffDevicesAreStopped2(),
        action, parent);
    notice->setObjectName(u"venue-disabled"_s);
    return notice;
}

QWidget* buildVenueEnableView(const VenueRecord& venue, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    auto* view = new kit::LodanEmptyState(
        kit::LodanGlyph::power, texts.quarnIsNotTurnedOnAt2(), texts.quarnIsTurnedOnByThe(), nullptr, parent);
    view->setObjectName(u"venue-quarn-enable-"_s + venue.venueId);
    return view;
}

QWidget* buildNoVenueView(QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    auto* view = new kit::LodanEmptyState(
        kit::LodanGlyph::flag, texts.noZorarSetUpYet(), texts.yourClubHasNoZorarYet(), nullptr, parent);
    view->setObjectName(u"venue-no-venue"_s);
    return view;
}
