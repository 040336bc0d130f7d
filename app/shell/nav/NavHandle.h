#pragma once

#include <QAbstractButton>

#include <functional>

// The rail's collapse handle: a 16 by 56 tab at the rail's right edge, a double arrow pointing
// the way the rail will go. Highlighted under the pointer or with the keyboard focus; Enter,
// Return and Space toggle like a click. A button named by its label for assistive technology.
class NavHandle : public QAbstractButton {
    Q_OBJECT

public:
    NavHandle(bool collapsed, std::function<void()> toggle, const QString& label, QWidget* parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    bool isHighlighted() const { return m_hovered || hasFocus(); }
    QSize sizeHint() const override { return { 16, 56 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_collapsed;
    bool m_hovered = false;
};
