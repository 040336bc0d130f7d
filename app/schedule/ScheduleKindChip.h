#pragma once

#include "schedule/ScheduleBookingKind.h"

#include <QAbstractButton>

#include <functional>

// The filter chip of one booking kind: a dot in the kind's colour and its label; compact, a round
// button with the label as tooltip. A tap hands on the opposite of the shown state.
class ScheduleKindChip : public QAbstractButton {
    Q_OBJECT
public:
    ScheduleKindChip(const ScheduleBookingKind& kind, QString label, bool selected, bool compact,
        std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    bool m_compact;
};
