/*
 * Lays out one toast in a row: the message, an undo button when an undo callback is given, then a
 * close button. Clicks just call the callbacks; the view neither hides itself nor runs a timer, so
 * its owner has to end it.
 */
#include "schedule/ScheduleToastView.h"

#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ScheduleToastView::ScheduleToastView(const QString& message, bool error, std::function<void()> onUndo,
    std::function<void()> onClose, QWidget* parent)
    : QFrame(parent)
    , m_text(new QLabel(message, this))
{
    setObjectName(QStringLiteral("sch-toast"));
    setAccessibleName(message);
    const kit::LodanColors colors = kit::lodanColorsOf(parent ? parent : this);
    const QColor edge = error ? colors.danger : colors.success;
    // The selector by object name keeps the background and border off the label and the buttons
    // inside.
    setStyleSheet(QStringLiteral("#sch-toast { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                 "#sch-toast QLabel { color: %3; }")
                      .arg(colors.surfaceRaised.name(), edge.name(), colors.textPrimary.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(8);
    // Markup in a message is shown as typed, not interpreted.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    if (onUndo) {
        auto* undo = new QPushButton(appLocalizationsOf(parent ? parent : this).undo(), this);
        undo->setObjectName(QStringLiteral("sch-toast-action"));
        connect(undo, &QPushButton::clicked, this, [onUndo] { onUndo(); });
        row->addWidget(undo);
    }
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("sch-toast-close"));
    close->setAccessibleName(appLocalizationsOf(parent ? parent : this).close());
    close->setFlat(true);
    // Called without a check, unlike the optional undo, so the caller must pass a callable
    // onClose.
    connect(close, &QPushButton::clicked, this, [onClose] { onClose(); });
    row->addWidget(close);
    setMaximumWidth(kMaxWidth);
}
