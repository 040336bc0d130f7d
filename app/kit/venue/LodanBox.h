#pragma once

#include "kit/theme/ThemeData.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace kit {

// A rounded, filled and bordered box around one child, with inner spacing. The colours come from
// a function of the widget so that a new theme recolours the box.
class LodanBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor fill;
        BorderSide border;
        qreal radius = 0;
    };
    using LookOf = std::function<Look(const QWidget*)>;

    LodanBox(LookOf look, QWidget* child, QMargins padding, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    Look look() const { return m_look(this); }
    QVBoxLayout* boxLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LookOf m_look;
    QWidget* m_child;
    QVBoxLayout* m_layout;
};

} // namespace kit
