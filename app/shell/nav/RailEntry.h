#pragma once

#include "kit/venue/LodanGlyph.h"
#include "kit/widgets/AccessibleControl.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

// One entry of the navigation rail: icon and label in a 44 px row (a label too long for one line
// takes two, and the row grows with it); a selected entry shows the accent bar at its left and a
// highlighted background; a collapsed one shows its icon alone with the label as tooltip. For assistive
// technology an entry that shows a page is a page tab, checked while its page is shown, and an action
// is a button; both are named by their label, and their press runs them as a click does. Enter,
// Return and Space run it like a click. An entry never checks itself: the page shown decides.
class RailEntry : public QAbstractButton, public kit::AccessibleControl {
    Q_OBJECT

public:
    static constexpr int entryHeight = 44;
    static constexpr int iconSize = 20;

    // selected: set for an entry that shows a page (whether its page is the one shown), unset for an
    // action.
    RailEntry(const QString& key, kit::LodanGlyph icon, const QString& label, bool collapsed,
        std::optional<bool> selected, std::function<void()> action, QWidget* parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    bool isPage() const { return m_page; }
    bool isSelected() const { return m_selected; }

    QAccessible::Role accessibleRole() const override;
    std::optional<bool> accessibleChecked() const override;
    void accessiblePress() override;

    // The rounded area that is drawn and highlighted, inside the entry's row.
    QRectF tapArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The label as it is drawn at the present width: its lines, the last cut with an ellipsis when
    // even two are not enough; none while collapsed.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont labelFont() const;
    QRectF textBox() const;
    // Two lines of the label with their padding, or the plain row when one line holds it.
    int heightForLabel(int width) const;

    kit::LodanGlyph m_icon;
    bool m_collapsed;
    bool m_page;
    bool m_selected;
    bool m_hovered = false;
};
