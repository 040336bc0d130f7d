#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

namespace kit {

struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;

    BoxShadow scaled(qreal factor) const;
    bool operator==(const BoxShadow&) const = default;

    static BoxShadow lerp(const BoxShadow& a, const BoxShadow& b, qreal t);
    // Pairs shadows by position; a shadow without a partner fades in or out by scaling.
    static QList<BoxShadow> lerpList(const QList<BoxShadow>& a, const QList<BoxShadow>& b, qreal t);
};

} // namespace kit
