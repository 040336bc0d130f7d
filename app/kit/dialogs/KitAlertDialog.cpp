#include "kit/dialogs/KitAlertDialog.h"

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
    QWidget* parent, const QString& title, const QString& message, int messageMaxWidth)
    : QDialog(parent)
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
    if (const ThemePtr theme = themeOf(parent); theme && theme->dialog) {
        applyText(m_title, theme->dialog->title);
        applyText(m_message, theme->dialog->content);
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
