/*
 * Builds the two parts at the top of the rail: the logo that links to the maker's site, and the
 * venue's name or picker. Each call makes new widgets under the given parent and takes texts and
 * colours through that parent at that moment. Nothing here updates them later, so a changed model
 * or language calls for building them again.
 */
#include "shell/nav/RailParts.h"

#include "core/config/BuildSettings.h"
#include "kit/format/OutsideText.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/paint/ElideLines.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanSelect.h"
#include "l10n/LocalizationScope.h"
#include "shell/LabelColor.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The square mark at the left of the logo drawing, on its own.
class AppIconMark : public QWidget {
public:
    explicit AppIconMark(QWidget* parent)
        : QWidget(parent)
        , m_renderer(QString::fromLatin1(kit::kQuarnLogoResource))
    {
        // The view box limits the drawing to its 120 by 120 square at the origin, which is then
        // scaled to 32 by 32.
        m_renderer.setViewBox(QRectF(0, 0, 120, 120));
        setFixedSize(32, 32);
        // The mark lies on top of the link button; letting the mouse through keeps the button's
        // hover and click working over it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_renderer.render(&p, QRectF(rect()));
    }

private:
    QSvgRenderer m_renderer;
};

} // namespace

QString makerWebsiteAddress()
{
    return QStringLiteral(QUARN_MAKER_URL);
}

QWidget* buildRailLogoHeader(bool collapsed, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* outer = new QVBoxLayout(header);
    outer->setContentsMargins(collapsed ? 0 : 16, 12, collapsed ? 0 : 16, 8);
    auto* link = new QPushButton(header);
    link->setObjectName(u"quarn_nav_logo_link"_s);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setAccessibleName(appLocalizationsOf(parent).openTheZelmorWebsite());
    link->setToolTip(link->accessibleName());
    const kit::LodanColors colors = kit::lodanColorsOf(parent);
    // The border is gone, so keyboard focus shows through the same fill as hover. The colour is
    // written into the sheet as text and stays as it is until the header is built anew.
    link->setStyleSheet(
        u"QPushButton { border: none; border-radius: 8px; background: transparent; padding: 4px; }"
        "QPushButton:hover, QPushButton:focus { background: %1; }"_s.arg(colors.surfaceHover.name()));
    auto* inner = new QVBoxLayout(link);
    inner->setContentsMargins(4, 4, 4, 4);
    if (collapsed) {
        auto* icon = new AppIconMark(link);
        icon->setObjectName(u"quarn_nav_icon"_s);
        inner->addWidget(icon, 0, Qt::AlignCenter);
        // A push button sizes itself by its own text and icon, not by a layout inside it, so the
        // height is set by hand: the 32 px mark and two 4 px margins take 40 of the 44.
        link->setFixedHeight(44);
    } else {
        auto* logo = new kit::QuarnLogo(link);
        logo->setObjectName(u"quarn_nav_logo"_s);
        logo->setAttribute(Qt::WA_TransparentForMouseEvents);
        logo->setFixedHeight(44);
        // Fitted into the rail's width, never widening it.
        logo->setMinimumWidth(0);
        logo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        inner->addWidget(logo);
        // The 44 px logo and its two margins take 52 of the 56.
        link->setFixedHeight(56);
    }
    const QUrl address(makerWebsiteAddress());
    // An empty or malformed address leaves the logo visible but disabled, so a click cannot open
    // it.
    link->setEnabled(address.isValid() && !address.isEmpty());
    QObject::connect(link, &QPushButton::clicked, link, [address] { QDesktopServices::openUrl(address); });
    outer->addWidget(link);
    return header;
}

QWidget* buildRailVenuePicker(const VenueShellModel& model, QWidget* parent)
{
    // A picker needs two candidates and a current selection. With one candidate, or several and
    // none selected, the plain name is shown.
    const bool choice = model.candidates.size() >= 2 && model.selectedVenueId;
    if (!choice) {
        auto* name = new QLabel(parent);
        name->setObjectName(u"quarn_cashier_venue_name"_s);
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        QFont f = name->font();
        // 12.5 px expressed in points at 96 dpi: 12.5 * 72 / 96 = 9.375.
        f.setPointSizeF(12.5 * 72.0 / 96.0);
        name->setFont(f);
        const QString full = model.venueName.value_or(QString());
        // Two lines at most; the whole name stays in the tooltip.
        name->setText(kit::elideToLines(kit::outsideLine(full), name->font(), 232 - 32, 2));
        kit::setPlainToolTip(name, full);
        setLabelColor(name, kit::lodanColorsOf(parent).textSecondary);
        // Hidden but still returned, so the caller can place it in a layout without checking for
        // null.
        if (!model.venueName)
            name->setVisible(false);
        return name;
    }
    QList<kit::LodanSelectOption<QString>> options;
    for (const VenueRecord& venue : model.candidates)
        options.append({ venue.venueId, venue.name });
    // The picker keeps its own copy of the callback, as the model is only borrowed for this call
    // and the choice comes later.
    const std::function<void(const QString&)> select = model.selectVenue;
    auto* picker = new kit::LodanSelect<QString>(
        model.selectedVenueId, options,
        [select](const QString& id) {
            if (select)
                select(id);
        },
        { .label = venueLocalizationsOf(parent).shootingZorar(), .expand = true }, parent);
    picker->setObjectName(u"venue-pick"_s);
    if (model.venueName)
        kit::setPlainToolTip(picker, *model.venueName);
    return picker;
}
