/*
 * Builds the footer of the bill panel: who else is viewing, devices without signal, the part
 * already paid, the amount due, and the leave and pay buttons. The constructor reads the bill once
 * and lays everything out, with the small functions before it supplying names, icons and the rule
 * for paying. Without a bill just the leave button remains. Clicks are passed to the two
 * callbacks, paying with the method's name.
 */
#include "cashier/BillFooter.h"

#include "kit/format/MoneyFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanGlyph.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QWidget* infoRow(
    QWidget* context, const QString& key, kit::LodanGlyph icon, const QString& message, const QColor& color)
{
    auto* row = new QWidget(context);
    row->setObjectName(key);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new kit::LodanIconWidget(icon, 16, color), 0, Qt::AlignTop);
    auto* text = billview::text(context, message, 13, 400, color);
    // Limits the message to two rows at a line height of 1.5, so size 13 gives 39 pixels and a
    // long list of names cannot push the buttons away.
    text->setMaximumHeight(text->style().size.value_or(13) * 2 * 1.5);
    layout->addWidget(text, 1);
    return row;
}

// The glyph in the button's own text colours, dimmed with it while the button is disabled.
QIcon buttonGlyph(QWidget* context, kit::LodanGlyph glyph, const kit::StateColor& color)
{
    constexpr int side = 18;
    const qreal dpr = context->devicePixelRatioF();
    QIcon icon;
    const std::pair<QIcon::Mode, QColor> modes[]
        = { { QIcon::Normal, color.base }, { QIcon::Disabled, color.disabled.value_or(color.base) } };
    for (const auto& [mode, ink] : modes) {
        // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 1.5 it
        // holds 27 by 27 pixels, while the glyph is still drawn into 18 by 18. The ratio must be
        // set before the painter is opened.
        QPixmap pixmap(QSize(side, side) * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        kit::paintLodanIcon(painter, glyph, QRectF(0, 0, side, side), ink);
        // Painting has to end before the icon takes the pixmap, as the painter would otherwise
        // still be active on it.
        painter.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

} // namespace

// Paying needs a bill that has an id, at least one cent due and no request under way. A bill that
// is settled or overpaid therefore keeps its buttons, but disabled.
bool canPayBill(const std::optional<VenueBill>& bill, bool busy)
{
    return bill && bill->billId && bill->dueCents >= 1 && !busy;
}

QStringList otherBillViewers(const VenueBill& bill)
{
    QStringList names;
    for (const VenueBillViewer& viewer : bill.viewers) {
        if (!viewer.isMe)
            names.append(viewer.name);
    }
    return names;
}

QString staleDeviceLabel(const VenueStaleDevice& device)
{
    // A device without a label still counts, so it is listed as "?" and the warning does not
    // vanish.
    return device.label.isEmpty() ? u"?"_s : device.label;
}

VenueBillFooter::VenueBillFooter(const std::optional<VenueBill>& bill, bool busy,
    std::function<void(QString)> pay, std::function<void()> leave, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"venue-bill-footer"_s);
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const kit::LodanColors c = kit::lodanColorsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);

    if (bill) {
        const QStringList viewers = otherBillViewers(*bill);
        if (!viewers.isEmpty())
            column->addWidget(infoRow(this, u"venue-viewers"_s, kit::LodanGlyph::eye,
                t.alsoViewingThisBill(viewers.join(u", "_s)), c.textSecondary));
        QStringList stale;
        for (const VenueStaleDevice& device : bill->staleDevices)
            stale.append(staleDeviceLabel(device));
        if (!stale.isEmpty())
            column->addWidget(infoRow(this, u"venue-stale"_s, kit::LodanGlyph::noSignal,
                t.noSignalFrom(stale.join(u", "_s)), c.warningText));
        // Total and paid part are shown once something has been paid; before that the amount due
        // below says enough.
        if (bill->paidCents > 0) {
            auto* paid = billview::text(this,
                t.total() + u' ' + formatCents(bill->totalCents) + u" · "_s + t.paidPart() + u' '
                    + formatCents(bill->paidCents),
                13, 400, c.textSecondary, kit::LodanText::Mode::wrap, true);
            paid->setObjectName(u"venue-footer-paid"_s);
            paid->setAlignment(Qt::AlignRight);
            column->addWidget(paid);
        }
    }

    auto* dueRow = new QHBoxLayout;
    dueRow->setSpacing(8);
    auto* leaveButton = billview::button(t.endStay(), u"venue-leave"_s, u"flat"_s, [leave] {
        if (leave)
            leave();
    });
    // Leaving depends on the busy flag alone, not on an amount still due.
    leaveButton->setEnabled(!busy);
    dueRow->addWidget(leaveButton);
    dueRow->addStretch(1);
    if (bill) {
        auto* label = billview::text(
            this, t.due2(), 14, 400, c.textSecondary, kit::LodanText::Mode::singleLineClipped);
        dueRow->addWidget(label, 0, Qt::AlignVCenter);
        auto* amount = billview::text(this, formatCents(bill->dueCents), 22, 700, c.textPrimary,
            kit::LodanText::Mode::singleLineClipped, true);
        amount->setObjectName(u"venue-footer-due"_s);
        // Read with what it is, not as a bare amount.
        amount->setAccessibleName(t.due(formatCents(bill->dueCents)));
        dueRow->addWidget(amount, 0, Qt::AlignVCenter);
    }
    column->addLayout(dueRow);

    if (bill) {
        const bool enabled = canPayBill(bill, busy);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        // Makes one click handler per method. Callback and method are copied into it, since the
        // handlers outlive this constructor.
        const auto payWith = [pay](const QString& method) {
            return [pay, method] {
                if (pay)
                    pay(method);
            };
        };
        QPushButton* cash = billview::button(t.cash(), u"venue-pay"_s, u"success"_s, payWith(u"cash"_s));
        QPushButton* card = billview::button(t.card(), u"venue-pay-by-card"_s, {}, payWith(u"card"_s));
        QPushButton* mixed
            = billview::button(t.cashAndCard(), u"venue-pay-by-mixed"_s, {}, payWith(u"mixed"_s));
        const kit::ButtonStyle success = kit::lodanSuccessButtonStyle(c);
        cash->setIcon(
            buttonGlyph(this, kit::LodanGlyph::payments, success.icon.value_or(success.foreground)));
        const kit::ThemePtr theme = kit::themeOf(parent);
        // The card icon follows the theme's secondary button: its icon colour, else its text
        // colour, and the primary text colour when the theme has no such style.
        const kit::StateColor outlined = theme && theme->secondaryButton
            ? theme->secondaryButton->icon.value_or(theme->secondaryButton->foreground)
            : kit::StateColor(c.textPrimary);
        card->setIcon(buttonGlyph(this, kit::LodanGlyph::creditCard, outlined));
        for (QPushButton* b : { cash, card, mixed }) {
            b->setEnabled(enabled);
            b->setMinimumHeight(44);
            // Three to a row also in a narrow panel: the labels get the room the padding would take.
            b->setStyleSheet(u"QPushButton { padding-left: 6px; padding-right: 6px; }"_s);
            buttons->addWidget(b, 1);
        }
        column->addLayout(buttons);
    }
}

void VenueBillFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Draws a line one pixel high along the top edge. Its colour is looked up at each paint, while
    // the icons keep the ink they were built with.
    painter.fillRect(QRect(0, 0, width(), 1), kit::lodanColorsOf(this).border);
}
