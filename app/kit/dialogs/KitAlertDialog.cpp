/*
 * Builds a card with a title, a message and a row of action buttons, and works out where the card
 * sits in the dialog. The constructor takes the text styles from the theme's dialog style or,
 * without one, from the kiosk colours; callers then add content and actions before running the
 * dialog. Each action ends the dialog with its own result code, which the awaiting caller
 * compares. The fitted variant enlarges the computed box when the content needs more room.
 */
#include "kit/dialogs/KitAlertDialog.h"

#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kit {

namespace {

void applyText(QLabel* label, const TextStyle& style)
{
    // Titles and messages often quote a server's text or a name: shown as typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font());
    // Without a colour in the style, the label keeps the one its palette has; WindowText is the
    // role a QLabel draws its text in.
    if (style.color) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, *style.color);
        label->setPalette(pal);
    }
}

} // namespace

KitAlertDialog::KitAlertDialog(
    QWidget* context, const QString& title, const QString& message, int messageMaxWidth)
    : KitBarrierDialog(dialogParentFor(context))
    , m_card(new QFrame)
    , m_title(new QLabel(title, m_card))
    , m_message(new QLabel(message, m_card))
    , m_actions(new QHBoxLayout)
{
    setWindowTitle(title);
    m_card->setObjectName(QStringLiteral("kit-dialog-card"));
    m_card->setProperty(kKindProperty, QStringLiteral("dialog"));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    m_title->setObjectName(QStringLiteral("kit-dialog-title"));
    m_title->setWordWrap(true);
    m_message->setObjectName(QStringLiteral("kit-dialog-message"));
    m_message->setWordWrap(true);
    // Zero or less leaves the message width without a limit.
    if (messageMaxWidth > 0)
        m_message->setMaximumWidth(messageMaxWidth);
    applyContextTheme(this, context);
    if (const ThemePtr theme = themeOf(context); theme && theme->dialog) {
        applyText(m_title, theme->dialog->title);
        applyText(m_message, theme->dialog->content);
    } else {
        // The kiosk themes style no dialog of their own: their text colours serve.
        const ZelmorColors z = zelmorColorsOf(context);
        TextStyle heading = theme ? theme->text(TextRole::titleLarge) : TextStyle {};
        heading.families = theme ? theme->fontFamilies : QStringList {};
        TextStyle body = theme ? theme->text(TextRole::bodyMedium) : TextStyle {};
        body.families = heading.families;
        applyText(m_title, heading.withColor(z.text).withWeight(700));
        applyText(m_message, body.withColor(z.textSecondary));
        // The selector names the card by its id, so the labels and other frames inside do not get
        // the border and background as well.
        m_card->setStyleSheet(
            QStringLiteral("QFrame#kit-dialog-card { background-color: %1; border: 1px solid %2; "
                           "border-radius: 16px; }")
                .arg(cssColor(z.surface), cssColor(z.border)));
    }
    column->addWidget(m_title);
    column->addWidget(m_message);
    m_actions->setSpacing(8);
    m_actions->addStretch(1);
    column->addLayout(m_actions);
    setSurface(m_card);
}

void KitAlertDialog::addContent(QWidget* content)
{
    // The cast relies on the constructor having given the card a QVBoxLayout. The action row is
    // its last item, so inserting at count - 1 puts content above the buttons, in the order of the
    // calls: the first goes to index 2, the next to 3.
    auto* column = static_cast<QVBoxLayout*>(m_card->layout());
    column->insertWidget(column->count() - 1, content);
}

QRect KitAlertDialog::surfaceGeometry() const
{
    // Centred, as wide as its content needs within the window's width less a margin.
    const int maxWidth = qMax(200, width() - 80);
    // In a window 1000 wide the limit is 920: a card asking for 150 gets 280 and starts at x 360,
    // one asking for 500 gets 500.
    const int w = qBound(280, m_card->sizeHint().width(), maxWidth);
    // The card's own frame counts too, or a wrapped message loses its last line.
    const int h = qMin(m_card->layout()->hasHeightForWidth() ? m_card->layout()->totalHeightForWidth(w)
                                                             : m_card->sizeHint().height(),
        qMax(100, height() - 48));
    return { (width() - w) / 2, (height() - h) / 2, w, h };
}

QRect KitFittedAlertDialog::surfaceGeometry() const
{
    QRect box = KitAlertDialog::surfaceGeometry();
    const int needWidth = surface()->minimumSizeHint().width();
    if (needWidth > box.width() && needWidth <= width()) {
        // setLeft moves the left edge and keeps the right one, which changes the width, so
        // setWidth has to follow. In a window 1000 wide, a need of 600 gives left 200 and width
        // 600.
        box.setLeft((width() - needWidth) / 2);
        box.setWidth(needWidth);
    }
    // Measured after the widening, because wrapped text needs less height in a wider box.
    const int need = surface()->layout()->hasHeightForWidth()
        ? surface()->layout()->totalHeightForWidth(box.width())
        : surface()->minimumSizeHint().height();
    // A need beyond the window's height leaves the box as it was; up to that it may use the margin
    // the base class keeps free.
    if (need > box.height() && need <= height()) {
        box.setTop(qMax(0, (height() - need) / 2));
        box.setHeight(need);
    }
    return box;
}

QPushButton* KitAlertDialog::addAction(const QString& label, int result, const QString& kind)
{
    auto* button = new QPushButton(label, m_card);
    // In a dialog Qt turns autoDefault on for push buttons; off here, a button answers Enter only
    // if the caller asks for it.
    button->setAutoDefault(false);
    if (!kind.isEmpty())
        button->setProperty(kKindProperty, kind);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    // Actions follow the leading stretch, so they sit at the end of the row in the order they were
    // added.
    m_actions->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

} // namespace kit
