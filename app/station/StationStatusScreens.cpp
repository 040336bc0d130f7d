/*
 * Builds the two full-page screens for a station that cannot be used now, one for a blocked
 * station and one for a failed first check. Both fill the same centred column and hand back a page
 * owned by the given parent. The status or flag is read once while building, so a page never
 * updates itself and a change needs a new one. Buttons work through the session controller, which
 * their handlers keep alive by shared pointer, except for account sign-in, which calls back to the
 * caller.
 */
#include "station/StationStatusScreens.h"

#include "core/async/DetachedTask.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/venue/LodanGlyph.h"
#include "l10n/LocalizationScope.h"
#include "station/StationHomeActions.h"
#include "station/StationSessionController.h"
#include "station/StationWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A page with a centred column at most 460 wide.
std::pair<QWidget*, QVBoxLayout*> centredColumn(const QString& key, QWidget* parent)
{
    // Returns two things because they serve different needs: the page goes back to the screen's
    // caller, while the layout inside the column is where the screen adds its widgets.
    auto* page = new QWidget(parent);
    page->setObjectName(key);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    auto* column = new QWidget(page);
    column->setMaximumWidth(460);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // As wide as it may be: the stretches beside it take only what is left.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The weight of 100 against 1 and 1 offers the column about 98% of the row, and the maximum
    // width then caps it. In a row 1000 wide it stops at 460 and the stretches share the other
    // 540; in a row 400 wide it gets about 392.
    row->addWidget(column, 100);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    return { page, layout };
}

QString blockedText(const AppLocalizations& texts, StationStatus status)
{
    switch (status) {
    case StationStatus::expired:
        return texts.trustInThisStationHasExpired();
    case StationStatus::suspended:
        return texts.thisStationIsPausedTheZorar();
    case StationStatus::revoked:
    case StationStatus::ok:
        break;
    }
    return texts.thisStationHasBeenRevoked();
}

} // namespace

QWidget* buildStationBlockedScreen(StationStatus status, std::shared_ptr<StationSessionController> station,
    const StationHomeActions& actions, QWidget* parent)
{
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors colors = kit::zelmorColorsOf(parent);
    auto [page, column] = centredColumn(u"quarn_station_blocked"_s, parent);
    // Created with the page as parent, then moved under the column widget by addWidget, so it is
    // deleted with the page either way.
    auto* icon = new kit::LodanIconWidget(kit::LodanGlyph::padlock, 40, colors.textSecondary, page);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* text
        = stationLabel(blockedText(texts, status), 18, 600, colors.text, page, u"station_blocked_text"_s);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addSpacing(24);
    auto* retry = stationButton(texts.tryAgain(), u"primary"_s, 52, u"station_blocked_retry"_s, page);
    // The button is also the connection's context, so the handler and its hold on the controller
    // go when the button does.
    QObject::connect(retry, &QPushButton::clicked, retry,
        [station] { runDetached(station->refreshStation(), u"station_blocked.retry"_s); });
    column->addWidget(retry);
    column->addSpacing(8);
    auto* login = stationButton(texts.signInWithAnAccount(), QString(), 48, u"station_blocked_login"_s, page);
    // Without a callback the button stays visible but disabled. The handler below copies the
    // callback, so the actions object need not outlive this call, and checks it because calling an
    // empty std::function throws.
    login->setEnabled(static_cast<bool>(actions.requestAccountSignIn));
    QObject::connect(login, &QPushButton::clicked, login, [request = actions.requestAccountSignIn] {
        if (request)
            request();
    });
    column->addWidget(login);
    column->addSpacing(8);
    auto* remove = stationButton(
        texts.removeTheStationFromThisComputer2(), u"flat"_s, 44, u"station_blocked_remove"_s, page);
    QPointer<QWidget> self(page);
    QObject::connect(remove, &QPushButton::clicked, remove, [self, station] {
        if (!self)
            return;
        const AppLocalizations& texts = appLocalizationsOf(self);
        // The values are passed as parameters, not captured: the lambda object is gone once this
        // statement ends, while the coroutine's frame keeps its own copies across the wait for the
        // answer.
        runDetached(
            [](QPointer<QWidget> self, std::shared_ptr<StationSessionController> station, QString label,
                QString message, QString title) -> QCoro::Task<void> {
                const bool yes = co_await kit::showNavConfirm(self, label, message, title);
                if (!yes)
                    co_return;
                // Runs even when the screen went meanwhile: the answer was to remove the station.
                co_await station->removeStationFromComputer();
            }(self, station, texts.removePart(), texts.toWorkOnThisComputerAgain(),
                                                    texts.removeTheStationFromThisComputer()),
            u"station_blocked.remove"_s);
    });
    column->addWidget(remove);
    return page;
}

QWidget* buildStationOfflineScreen(
    std::shared_ptr<StationSessionController> station, bool notSecure, QWidget* parent)
{
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors colors = kit::zelmorColorsOf(parent);
    auto [page, column] = centredColumn(u"quarn_station_offline"_s, parent);
    auto* text
        = stationLabel(notSecure ? texts.theConnectionToTheServerIsNot() : texts.noConnectionToTheServerThe(),
            16, 400, colors.text, page);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addSpacing(24);
    auto* retry = stationButton(texts.tryAgain(), u"primary"_s, 52, u"station_offline_retry"_s, page);
    // Starts the session from the beginning, whereas the retry of the blocked page only refreshes
    // it.
    QObject::connect(retry, &QPushButton::clicked, retry,
        [station] { runDetached(station->startStationSession(), u"station_offline.retry"_s); });
    column->addWidget(retry);
    return page;
}
