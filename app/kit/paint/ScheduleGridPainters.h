#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kit {

// Repaint rules of the schedule's background grids. The schedule's views give the fields their
// meaning and draw the grids; the rules fix which fields decide whether a grid is drawn again.

template<class Item, class Bound> struct DayGridPainterSettings {
    QList<Item> items;
    qreal extent = 0;
    int first = 0;
    std::optional<Bound> lowerBound, upperBound;
    int laneCount = 0;
    qreal laneWidth = 0;
    int mark = 0;
    QColor divider, border, shade, borderStrong;

    // Derived from the lanes, so it never decides a repaint on its own.
    qreal totalWidth() const { return laneCount * laneWidth + 64; }

    bool shouldRepaint(const DayGridPainterSettings& old) const
    {
        return items != old.items || extent != old.extent || first != old.first
            || lowerBound != old.lowerBound || upperBound != old.upperBound || laneCount != old.laneCount
            || laneWidth != old.laneWidth || mark != old.mark || divider != old.divider
            || border != old.border || shade != old.shade || borderStrong != old.borderStrong;
    }
};

// The elements' texts run together, as the week grid compares its secondary lists.
template<class T> QString joinedText(const QList<T>& list)
{
    QString out;
    for (const T& e : list)
        out += QVariant::fromValue(e).toString();
    return out;
}

template<class Item, class A, class B, class C> struct WeekGridPainterSettings {
    QList<Item> items;
    qreal extentA = 0, extentB = 0;
    qreal extentC = 0; // not compared
    int count = 0;
    QList<A> listA;
    QList<B> listB;
    QList<C> listC;
    QColor divider, shade, borderStrong; // not compared

    bool shouldRepaint(const WeekGridPainterSettings& old) const
    {
        return items != old.items || extentA != old.extentA || extentB != old.extentB || count != old.count
            || joinedText(listA) != joinedText(old.listA) || joinedText(listB) != joinedText(old.listB)
            || joinedText(listC) != joinedText(old.listC);
    }
};

} // namespace kit
