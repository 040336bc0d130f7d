/*
 * Shows a centred message on black, with room for further widgets below it. The constructor puts
 * the message between two equal stretches, and addContent relies on that arrangement. The theme
 * supplies only the font; black and white are fixed.
 */
#include "kit/kiosk/QuarnMessageBox.h"

#include "kit/kiosk/KioskStyles.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kit {

QuarnMessageBox::QuarnMessageBox(QString message, QWidget* parent)
    : QWidget(parent)
    , m_message(new QLabel(message, this))
{
    setObjectName(QStringLiteral("quarn_message_box"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_message->setObjectName(QStringLiteral("quarn_message_box_text"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    setKioskLabelStyle(
        m_message, kioskTextStyle(this, TextRole::titleMedium).withSize(18).withWeight(600), Qt::white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(m_message);
    column->addStretch(1);
}

void QuarnMessageBox::addContent(QWidget* content)
{
    // The cast holds because the constructor installs a QVBoxLayout; giving the widget another
    // kind of layout would break it.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Inserts before the closing stretch, so the group stays centred vertically. The first content
    // goes to index 2 of stretch, message, stretch, the next to index 3, and so they stack in the
    // order they were added.
    column->insertWidget(column->count() - 1, content, 0, Qt::AlignHCenter);
}

void QuarnMessageBox::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

} // namespace kit
