#include "kit/dialogs/KitAlertDialog.h"

#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kit {

namespace {

void applyText(QLabel* label, const TextStyle& style)
{
    label->setFont(style.font());
    if (style.color) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, *style.color);
        label->setPalette(pal);
    }
}

} // namespace

KitAlertDialog::KitAlertDialog(
    QWidget* context, const QString& title, const QString& message, int messageMaxWidth)
    : QDialog(dialogParentFor(context))
    , m_title(new QLabel(title, this))
    , m_message(new QLabel(message, this))
    , m_actions(new QHBoxLayout)
{
    setWindowTitle(title);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    m_title->setObjectName(QStringLiteral("kit-dialog-title"));
    m_title->setWordWrap(true);
    m_message->setObjectName(QStringLiteral("kit-dialog-message"));
    m_message->setWordWrap(true);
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
    }
    column->addWidget(m_title);
    column->addWidget(m_message);
    m_actions->setSpacing(8);
    m_actions->addStretch(1);
    column->addLayout(m_actions);
}

QPushButton* KitAlertDialog::addAction(const QString& label, int result, const QString& kind)
{
    auto* button = new QPushButton(label, this);
    button->setAutoDefault(false);
    if (!kind.isEmpty())
        button->setProperty(kKindProperty, kind);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    m_actions->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

} // namespace kit
