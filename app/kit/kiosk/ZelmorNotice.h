#pragma once

#include "kit/theme/KitEnums.h"

#include <QStringList>
#include <QWidget>

namespace kit {

// A warning or error notice of the kiosk and station screens: a triangle and the texts, the
// first in semi-bold.
class ZelmorNotice : public QWidget {
    Q_OBJECT
public:
    ZelmorNotice(LodanBannerStyle style, QString text, QStringList lines = {}, QWidget* parent = nullptr);

    // The texts shown, in order: the text unless blank, then every line.
    QStringList texts() const;
    // Weight of each shown text.
    QList<int> weights() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal textWidth(qreal width) const;

    LodanBannerStyle m_style;
    QString m_text;
    QStringList m_lines;
};

} // namespace kit
