#pragma once

#include <QColor>
#include <QString>

// The colour of a booking kind's colour key; anything else, no kind included, is blue.
inline QColor bookingKindColour(const QString& color)
{
    if (color == u"violet")
        return QColor(0x8B74FF);
    if (color == u"teal")
        return QColor(0x3DCFCF);
    if (color == u"green")
        return QColor(0x4CAF7A);
    return QColor(0x4A90E2);
}

inline QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// The colour over an opaque background, for texts that must be measured against it.
inline QColor blendOver(const QColor& top, const QColor& bottom, qreal opacity)
{
    return QColor::fromRgbF(top.redF() * opacity + bottom.redF() * (1 - opacity),
        top.greenF() * opacity + bottom.greenF() * (1 - opacity),
        top.blueF() * opacity + bottom.blueF() * (1 - opacity));
}
