#pragma once

#include "kit/kiosk/IconName.h"
#include "kit/kiosk/KioskTapWidget.h"

#include <QPushButton>

#include <functional>

class QLabel;
class QVBoxLayout;

// A big choice of the entrance: an icon above a bold label, full width, at least `minHeight` high;
// filled in the accent colour, or outlined.
class EntranceChoiceButton : public kit::KioskTapWidget {
    Q_OBJECT
public:
    EntranceChoiceButton(kit::LodanIconName icon, QString label, bool filled, qreal minHeight,
        std::function<void()> onTap, QWidget* parent);

    QString label() const { return m_label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    kit::LodanIconName m_icon;
    QString m_label;
    bool m_filled;
    qreal m_minHeight;
    std::function<void()> m_onTap;
};

// A full-width push button of the entrance steps: filled (primary) or outlined, `height` high.
QPushButton* entranceButton(
    const QString& text, const QString& key, bool filled, int height, QWidget* parent);

// The steps' back button (key quarn_entrance_back), outlined, 56 high, running `onBack`.
QPushButton* entranceBackButton(
    const QString& text, qreal scale, std::function<void()> onBack, QWidget* parent);

// A centred column at most `maxWidth` wide inside `page`, which scrolls when the column is taller.
QVBoxLayout* entranceColumn(QWidget* page, int maxWidth, bool scrolls = true);
