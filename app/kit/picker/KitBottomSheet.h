#pragma once

#include <QDialog>

namespace kit {

// A modal sheet along the bottom of its window over a dimmed barrier. A tap on the barrier or
// Escape dismisses it (rejected); its content closes it with a value.
class KitBottomSheet : public QDialog {
    Q_OBJECT
public:
    // heightFactor: the sheet's height as a part of the window's height.
    KitBottomSheet(QWidget* window, QWidget* content, QColor surface, qreal heightFactor);

    QWidget* sheet() const { return m_sheet; }
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place();

    QWidget* m_window;
    QWidget* m_sheet;
    QWidget* m_content;
    QColor m_surface;
    qreal m_heightFactor;
};

} // namespace kit
