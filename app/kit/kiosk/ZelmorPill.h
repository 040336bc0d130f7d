#pragma once

#include <QWidget>

namespace kit {

// A short accent text on a faint accent capsule (the firing line's club section).
class ZelmorPill : public QWidget {
    Q_OBJECT
public:
    ZelmorPill(QString text, qreal fontSize, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QMarginsF padding() const;

    QString m_text;
    qreal m_fontSize;
};

} // namespace kit
