#pragma once

#include "kit/theme/TextStyle.h"
#include "kit/widgets/AccessibleControl.h"

#include <QWidget>

namespace kit {

// A text of one style that either wraps (height follows the width) or stays on one line, cut with
// an ellipsis when it does not fit. Line boxes are size × line height high, which a label cannot do.
// The text passes shownText (it may hold names from the server). Assistive technology reads it as
// static text: its accessible name, else the text itself.
class LodanText : public QWidget, public AccessibleControl {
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

    // A heading is read as one, so a reader can move from section to section.
    void setHeading(bool heading) { m_heading = heading; }
    QAccessible::Role accessibleRole() const override
    {
        return m_heading ? QAccessible::Heading : QAccessible::StaticText;
    }
    bool accessiblePressable() const override { return false; }
    QString accessibleFallbackName() const override;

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
    bool m_heading = false;
};

} // namespace kit
