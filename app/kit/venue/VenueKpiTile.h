/*
 * Declares a tile that is configured through a parameter struct and exposes its drawn state
 * (compactness, fill, border and value size) through getters; whether onTap is set decides its
 * accessible role, checked state and pressability.
 */
#pragma once

#include "kit/theme/KitEnums.h"
#include "kit/widgets/AccessibleControl.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace kit {

class LodanTileRow;

// A key figure with its label and an optional note. With on-tap it is focusable and reacts to the
// pointer (a button, checked while selected); without it, it is a plain box of text.
class VenueKpiTile : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString value;
        std::optional<QString> note;
        LodanKpiEmphasis emphasis = LodanKpiEmphasis::normal;
        // An empty function makes the tile static text: selection and hover then change nothing in
        // its look.
        std::function<void()> onTap;
        bool selected = false;
        // Forces the compact sizes whatever the row's width, and tightens the gaps and the note
        // text.
        bool dense = false;
    };

    explicit VenueKpiTile(Params params, QWidget* parent = nullptr);

    const Params& params() const { return m_params; }
    bool isCompact() const;
    bool isHovered() const { return m_hovered; }
    // Repeats the two sizes that valueStyle uses for painting; change both together.
    qreal valueFontSize() const { return isCompact() ? 22 : 28; }
    QColor currentFill() const;
    QColor currentBorderColor() const;
    qreal currentBorderWidth() const;

    QAccessible::Role accessibleRole() const override
    {
        return m_params.onTap ? QAccessible::Button : QAccessible::StaticText;
    }
    // A tappable tile is checkable even while unselected, giving false; without a callback it has
    // no checked state at all.
    std::optional<bool> accessibleChecked() const override
    {
        return m_params.onTap ? std::optional(m_params.selected) : std::nullopt;
    }
    bool accessiblePressable() const override { return bool(m_params.onTap); }
    void accessiblePress() override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void watchRow();
    qreal gap() const;

    Params m_params;
    bool m_hovered = false;
    bool m_focused = false;
    bool m_pressed = false;
    // Not owned; becomes null by itself when the row is deleted, which isCompact reads as not
    // narrow.
    QPointer<LodanTileRow> m_row;
};

} // namespace kit
