#pragma once

#include "kit/theme/KitEnums.h"
#include "kit/theme/LodanColors.h"
#include "kit/venue/LodanBox.h"
#include "kit/venue/LodanGlyph.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kit {

class LodanText;

// A raised box with the kiosk border colour around a child.
LodanBox* buildLodanCard(QWidget* child, int innerSpacing, QWidget* parent = nullptr);

// A filled box of radius 14 with the kit's dashed outline drawn over its child.
class LodanRoundedCard : public LodanBox {
    Q_OBJECT
public:
    LodanRoundedCard(QColor color, QWidget* child, QMargins padding = {}, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_outline;
};

// The placeholder of an empty list or a notice.
class LodanEmptyState : public QWidget {
    Q_OBJECT
public:
    LodanEmptyState(LodanIcon icon, QString title, std::optional<QString> text = {},
        QWidget* action = nullptr, QWidget* parent = nullptr);

    LodanText* titleText() const { return m_title; }
    LodanText* bodyText() const { return m_text; }

private:
    LodanText* m_title;
    LodanText* m_text = nullptr;
};

// A box in the fill of its tone with the tone's bar along its left edge and the child beside it.
class LodanStatusTile : public QWidget {
    Q_OBJECT
public:
    LodanStatusTile(LodanPillTone tone, QWidget* child, QWidget* parent = nullptr);
    LodanPillTone tone() const { return m_tone; }

    struct Colors {
        QColor bar, fill, border;
    };
    static Colors colorsFor(const LodanColors& colors, LodanPillTone tone);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LodanPillTone m_tone;
};

// The theme's elevated card with 8 of space below it.
class LodanListCard : public QWidget {
    Q_OBJECT
public:
    explicit LodanListCard(QWidget* child, std::optional<int> innerSpacing = {}, QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_child;
};

// A list card holding one list row: a title and an optional subtitle; taps only with on-tap.
class LodanListTileCard : public LodanListCard {
    Q_OBJECT
public:
    LodanListTileCard(QString title, std::optional<QString> subtitle = {}, std::function<void()> onTap = {},
        QWidget* parent = nullptr);

    LodanText* titleText() const { return m_title; }
    LodanText* subtitleText() const { return m_subtitle; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LodanText* m_title;
    LodanText* m_subtitle = nullptr;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

} // namespace kit
