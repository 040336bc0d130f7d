/*
 * Builds a push button around a compiled-in URL: the constructor parses it once, and that same
 * copy decides whether the button is enabled and is what a click opens.
 */
#include "kit/widgets/LodanLink.h"

#include "core/config/BuildSettings.h"
#include "kit/kiosk/IconCache.h"
#include "l10n/LocalizationScope.h"

#include <QDesktopServices>
#include <QUrl>

QString LodanLink::address()
{
    return QStringLiteral(QUARN_LODAN_URL);
}

LodanLink::LodanLink(bool plain, QWidget* parent)
    : QPushButton(parent)
{
    setText(appLocalizationsOf(parent ? parent : this).openZelmorLodan());
    setFlat(plain);
    setIconSize(QSize(18, 18));
    // Rendered once, with the button text colour and pixel ratio that hold at construction.
    setIcon(QIcon(QPixmap::fromImage(kit::renderIcon(kit::LodanIconName::arrowSquareOut, 18,
        palette().color(QPalette::ButtonText), devicePixelRatioF()))));
    const QUrl url(address());
    setEnabled(url.isValid() && !url.isEmpty());
    connect(this, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
}
