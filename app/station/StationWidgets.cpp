#include "station/StationWidgets.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/venue/KitTextField.h"
#include "kit/widgets/DiscardWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* stationLabel(const QString& text, qreal pixelSize, int weight, const QColor& color, QWidget* parent,
    const QString& key)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (!key.isEmpty())
        label->setObjectName(key);
    QFont font = label->font();
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    // The caller's colour holds in every state: a disabled tile passes its own muted colours.
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::WindowText, color);
    label->setPalette(palette);
    // Inside a button a label would otherwise draw in the button's text role.
    label->setForegroundRole(QPalette::WindowText);
    // A sheet's text colour above the label (the venue theme's) wins over any palette: the label's
    // own sheet keeps the caller's colour.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(kit::cssColor(color)));
    return label;
}

QPushButton* stationButton(
    const QString& text, const QString& kind, int minHeight, const QString& key, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(key);
    if (!kind.isEmpty())
        button->setProperty(kit::kKindProperty, kind);
    button->setMinimumHeight(minHeight);
    button->setAutoDefault(false);
    return button;
}

QWidget* stationNoticeHolder(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    holder->hide();
    return holder;
}

void showStationNotice(QWidget* holder, const std::optional<QString>& text, const QString& key)
{
    for (QWidget* old : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        discardWidget(old);
    holder->setVisible(text.has_value());
    if (!text)
        return;
    auto* notice = new kit::ZelmorNotice(kit::LodanBannerStyle::warning, *text, {}, holder);
    notice->setObjectName(key);
    notice->setAccessibleName(*text);
    // Its fixed height is the one of its widest line: narrower, the wrapped text needs more, which a
    // nested layout gives only to an item that may grow.
    QSizePolicy policy = notice->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Minimum);
    notice->setSizePolicy(policy);
    holder->layout()->addWidget(notice);
    notice->show();
}

void centreStationCard(QWidget* screen, QWidget* card)
{
    auto* outer = new QVBoxLayout(screen);
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(card, 100);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
}

void styleStationField(kit::KitTextField* field)
{
    QLineEdit* edit = field->lineEdit();
    kit::styleKioskLineEdit(edit, 18);
    if (edit->echoMode() == QLineEdit::Password)
        edit->setStyleSheet(
            edit->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 8226; }"));
}
