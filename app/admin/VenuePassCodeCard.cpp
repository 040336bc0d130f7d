/*
 * Builds the card for one issued code: its QR, the line saying for whom it is, the code as text, a
 * countdown and a close button, inside a painted rounded box. A one-second timer calls refresh(),
 * which works out the seconds left from the arrival time and the injected clock and switches the
 * widgets between valid and expired. The card never takes a second code and does not remove
 * itself: closing only calls the given callback, and the owner decides when the card goes.
 */
#include "admin/VenuePassCodeCard.h"

#include "admin/AdminViewParts.h"
#include "admin/VenueCodeQr.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

VenuePassCodeCard::VenuePassCodeCard(VenuePassCode code, std::optional<QString> holder,
    std::chrono::microseconds issuedAt, MonotonicReader clock, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_code(std::move(code))
    , m_holder(std::move(holder))
    , m_issuedAt(issuedAt)
    , m_clock(std::move(clock))
    , m_onClose(std::move(onClose))
{
    setObjectName(u"venue-code"_s);
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* content = new QWidget(this);
    auto* wrap = new kit::LodanFlowLayout(16, 12, content);
    m_qr = new VenueCodeQr(m_code.qr, u"venue-code-qr"_s, 160, content);
    wrap->addWidget(m_qr);
    auto* info = new QWidget(content);
    info->setMinimumWidth(260);
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // A code without a holder is worded as one for the entrance tablet.
    auto* forLine = adminview::text(
        texts.codeFor(m_holder.value_or(texts.entranceTablet())), 14, 600, colors.textPrimary, info);
    forLine->setObjectName(u"venue-code-for"_s);
    column->addWidget(forLine);
    column->addWidget(adminview::mutedText(texts.oneTimeCodeCaption(), 13, info));
    m_text = new QLabel(m_code.code, info);
    m_text->setObjectName(u"venue-code-text"_s);
    // QLabel otherwise guesses the format, and text that looks like markup would be rendered
    // instead of shown as it is.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font = kit::lodanTextStyle(info, 30, 700, colors.textPrimary, true).font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    m_text->setFont(font);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, colors.textPrimary);
    m_text->setPalette(palette);
    column->addWidget(m_text);
    m_countdown = adminview::text(QString(), 14, 400, colors.textSecondary, info, true);
    m_countdown->setObjectName(u"venue-code-countdown"_s);
    column->addWidget(m_countdown);
    column->addWidget(adminview::mutedText(texts.passCodeNote(), 13, info));
    column->addWidget(
        adminview::button(kit::kitCloseText(this), u"venue-code-close"_s, u"flat"_s, m_onClose, info), 0,
        Qt::AlignLeading);
    wrap->addWidget(info);
    outer->addWidget(content);

    // The first timeout comes only after a full second, so refresh() is also called by hand below;
    // the countdown label was created empty and would stay blank until then.
    m_timer.setInterval(1s);
    connect(&m_timer, &QTimer::timeout, this, &VenuePassCodeCard::refresh);
    m_timer.start();
    refresh();
}

void VenuePassCodeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    kit::paintLodanBox(painter, rect(), colors.surfaceRaised, { 1, colors.border }, 14);
}

void VenuePassCodeCard::refresh()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    // The time left is computed anew from the clock at each call, not counted down per tick, so
    // late or skipped timeouts cause no drift. At 1 second left the code still shows; at 0 the QR
    // is hidden and a dash replaces the text.
    const qint64 remaining = codeSecondsLeft(m_code.ttlMin, m_issuedAt, m_clock());
    const bool valid = remaining >= 1;
    m_qr->setVisible(valid);
    m_text->setText(valid ? m_code.code : u"-"_s);
    if (valid) {
        // The style is set together with the text, so that both branches read the colours current
        // at that moment.
        m_countdown->setText(texts.validFor(formatCountdown(remaining)));
        m_countdown->setStyle(kit::lodanTextStyle(this, 14, 400, colors.textSecondary, true));
    } else {
        m_countdown->setText(texts.theCodeHasExpiredShowA());
        m_countdown->setStyle(kit::lodanTextStyle(this, 14, 500, colors.dangerText));
    }
}
