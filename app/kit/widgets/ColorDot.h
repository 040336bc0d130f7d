#pragma once

#include <QColor>
#include <QWidget>

namespace kit {

// A filled round mark of one colour, `diameter` pixels across: a tag's or a booking kind's colour.
class ColorDot : public QWidget {
public:
    ColorDot(QColor color, int diameter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace kit
