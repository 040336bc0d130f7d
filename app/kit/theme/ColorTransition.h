#pragma once

#include <QColor>
#include <QObject>

#include <functional>

class QVariantAnimation;
class QWidget;

namespace kit {

// A colour a widget paints with that follows the theme where the widget sits. When the theme
// changes while the widget is shown, the colour moves from the one in force to the new one over
// the duration (Qt's animation framework), repainting the widget at each step; before the widget
// is first shown it takes the theme's colour at once.
class ColorTransition : public QObject {
    Q_OBJECT

public:
    using Pick = std::function<QColor(const QWidget*)>;
    static constexpr int defaultDurationMs = 200;

    // Child of the widget, so it ends with it.
    ColorTransition(QWidget* widget, Pick pick, int durationMs = defaultDurationMs);

    QColor color() const { return m_color; }
    QColor target() const { return m_target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(bool animate);

    QWidget* m_widget;
    Pick m_pick;
    QVariantAnimation* m_animation;
    QColor m_color;
    QColor m_target;
    bool m_shown = false;
};

} // namespace kit
