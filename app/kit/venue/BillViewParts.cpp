/*
 * Creates the small widgets of the bill panel and gives them object names and theme properties.
 * Colours are mostly left to the theme, looked up by the widget or through a style sheet kind.
 */
#include "kit/venue/BillViewParts.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanBox.h"
#include "kit/venue/LodanStyle.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace billview {

// `context` serves only to look up the style and does not become the parent, so the caller has to
// place the label in a layout or give it a parent.
kit::LodanText* text(QWidget* context, const QString& value, qreal size, int weight, const QColor& color,
    kit::LodanText::Mode mode, bool tabular)
{
    auto* label = new kit::LodanText(value, kit::lodanTextStyle(context, size, weight, color, tabular), mode);
    return label;
}

QWidget* card(QWidget* child, const QString& key, QWidget* parent)
{
    auto* box = new kit::LodanBox(
        [](const QWidget* w) {
            const kit::LodanColors c = kit::lodanColorsOf(w);
            return kit::LodanBox::Look { .fill = c.surfaceRaised, .border = { 1, c.border }, .radius = 12 };
        },
        child, QMargins(12, 10, 12, 10), parent);
    box->setObjectName(key);
    return box;
}

QPushButton* button(const QString& label, const QString& key, const QString& kind,
    std::function<void()> onClick, QWidget* parent)
{
    auto* b = new QPushButton(label, parent);
    b->setObjectName(key);
    // Style sheet rules on a property are matched when the widget is polished, so the kind is set
    // here, before the button is shown.
    if (!kind.isEmpty())
        b->setProperty(kit::kKindProperty, kind);
    b->setAccessibleName(label);
    // An empty function would throw when called, so it is not connected.
    if (onClick)
        QObject::connect(b, &QPushButton::clicked, b, std::move(onClick));
    return b;
}

QPushButton* symbolButton(const QString& symbol, const QString& key, const QString& tooltip,
    std::function<void()> onClick, QWidget* parent)
{
    QPushButton* b = button(symbol, key, QStringLiteral("flat"), std::move(onClick), parent);
    b->setToolTip(tooltip);
    // Replaces the name button() set, which was the bare symbol.
    b->setAccessibleName(tooltip);
    b->setFixedSize(40, 40);
    QFont f = b->font();
    f.setPixelSize(18);
    b->setFont(f);
    return b;
}

QScrollArea* scrollArea(QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The type selector keeps the transparent background off the controls inside, which a rule
    // without a selector would also reach.
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    // The controls inside take the keyboard; the frame around them is no stop of its own.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

namespace {

// Painted in the divider colour of the theme it sits under, whenever that is.
class DividerLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Looking the colour up on each paint means no stored colour has to be updated when the
        // theme changes.
        painter.fillRect(rect(), kit::lodanColorsOf(this).divider);
    }
};

} // namespace

QWidget* divider(const QString& key, QWidget* parent)
{
    auto* line = new DividerLine(parent);
    line->setObjectName(key);
    line->setFixedHeight(1);
    return line;
}

} // namespace billview
