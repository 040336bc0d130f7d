#pragma once

#include "kit/theme/TextStyle.h"

#include <QWidget>

namespace kit {

// A text of one style that either wraps (height follows the width) or stays on one line, cut with
// an ellipsis when it does not fit. Line boxes are size × line height high, which a label cannot do.
// The text passes shownText (it may hold names from the server).
class LodanText : public QWidget {
    Q_OBJECT
public:
    enum class Mode { wrap, singleLine, singleLineClipped };

    LodanText(QString text, TextStyle style, Mode mode = Mode::wrap, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return m_style; }
    void setAlignment(Qt::Alignment alignment);
    // The widest the text may become; wrapped text breaks there.
    void setMaximumTextWidth(qreal width);
    // Wrapped text stops after this many lines, the last cut with an ellipsis; 0 for no limit.
    void setMaximumLines(int lines);
    // Whether the shown text is cut.
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_mode == Mode::wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    TextStyle shownStyle() const;
    qreal lineBox() const;
    qreal breakWidth(qreal width) const;
    qreal naturalWidth() const;
    int wrappedHeight(qreal width) const;
    int wrappedLineCount(qreal width) const;

    QString m_text;
    TextStyle m_style;
    Mode m_mode;
    Qt::Alignment m_alignment = Qt::AlignLeading;
    qreal m_maxTextWidth = 1e9;
    int m_maxLines = 0;
};

} // namespace kit
