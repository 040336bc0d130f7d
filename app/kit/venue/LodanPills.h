#pragma once

#include "kit/theme/KitEnums.h"

#include <QWidget>

class QPainter;

namespace kit {

// A status pill's natural size and its drawing, for views that paint pills into their own rows;
// `styleSource` gives the theme and font.
QSize lodanStatusPillSize(const QWidget* styleSource, const QString& text);
void paintLodanStatusPill(QPainter& painter, const QRectF& box, const QString& text, LodanPillTone tone,
    const QWidget* styleSource);

// The count badge of a section header: a neutral capsule with tabular figures.
class LodanCountPill : public QWidget {
    Q_OBJECT
public:
    explicit LodanCountPill(QString text, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// A capsule in the colours of its tone with the tone's icon and a short text.
class LodanStatusPill : public QWidget {
    Q_OBJECT
public:
    LodanStatusPill(QString text, LodanPillTone tone, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    LodanPillTone tone() const { return m_tone; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    LodanPillTone m_tone;
};

} // namespace kit
