#pragma once

#include <QPushButton>

namespace kit {

// A segment of a row of single choices ("Day" of "Day / Week"): a checkable push button that
// assistive technology reads as a radio button, and whose press clicks it, as the pointer does
// (what the choice does hangs on clicked, which a plain toggle would not send).
class RadioSegment : public QPushButton {
    Q_OBJECT
public:
    explicit RadioSegment(const QString& text, QWidget* parent = nullptr);
};

} // namespace kit
