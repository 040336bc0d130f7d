#pragma once

#include <QWidget>

namespace kit {

// A surface box whose border strengthens under the pointer; the child is clipped to its corners.
class LodanPanel : public QWidget {
    Q_OBJECT
public:
    explicit LodanPanel(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    bool isHovered() const { return m_hovered; }
    QColor currentBorderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* m_child;
    QWidget* m_frame;
    bool m_hovered = false;
};

} // namespace kit
