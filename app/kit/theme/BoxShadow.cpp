/*
 * Blends shadows one by one or as lists, for moving between two sets of them.
 */
#include "kit/theme/BoxShadow.h"

#include "kit/theme/ColorMath.h"

namespace kit {

BoxShadow BoxShadow::scaled(qreal factor) const
{
    // The colour keeps its alpha, so a shadow that fades by scaling shrinks towards nothing
    // instead of turning transparent.
    return { color, offset * factor, blurRadius * factor, spreadRadius * factor };
}

BoxShadow BoxShadow::lerp(const BoxShadow& a, const BoxShadow& b, qreal t)
{
    return { lerpColor(a.color, b.color, t), lerpPoint(a.offset, b.offset, t),
        lerpReal(a.blurRadius, b.blurRadius, t), lerpReal(a.spreadRadius, b.spreadRadius, t) };
}

QList<BoxShadow> BoxShadow::lerpList(const QList<BoxShadow>& a, const QList<BoxShadow>& b, qreal t)
{
    // The ends are the lists themselves, not lists padded with invisible shadows.
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    QList<BoxShadow> out;
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i)
        out.append(lerp(a[i], b[i], t));
    // At most one of these two loops runs, as common is the shorter size. Going from two shadows
    // to one at t 0.25, the first is blended and the second scaled by 0.75.
    for (qsizetype i = common; i < a.size(); ++i)
        out.append(a[i].scaled(1.0 - t));
    for (qsizetype i = common; i < b.size(); ++i)
        out.append(b[i].scaled(t));
    return out;
}

} // namespace kit
