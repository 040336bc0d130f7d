/*
 * Wraps the content in a painted surface with rounded top corners and places it, centred, along
 * the bottom of the dialog. The constructor builds the surface and hands it to the base class
 * through setSurface, while surfaceGeometry derives its rectangle from the dialog's current size.
 */
#include "kit/picker/KitBottomSheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kit {

namespace {

constexpr qreal kCornerRadius = 28;
constexpr qreal kMaxSheetWidth = 640;

// The sheet's surface with rounded top corners.
class SheetSurface : public QWidget {
public:
    explicit SheetSurface(QColor color)
        : m_color(color)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The shape reaches 28 below the widget, so its lower rounded corners are clipped away and
        // the bottom edge stays square.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
        p.fillPath(path, m_color);
    }

private:
    QColor m_color;
};

} // namespace

KitBottomSheet::KitBottomSheet(QWidget* window, QWidget* content, QColor surface, qreal heightFactor)
    : KitBarrierDialog(window)
    , m_content(content)
    , m_heightFactor(heightFactor)
{
    setObjectName(QStringLiteral("kit-bottom-sheet"));
    auto* sheet = new SheetSurface(surface);
    sheet->setObjectName(QStringLiteral("kit-bottom-sheet-surface"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the sheet the parent, and so the owner, of content.
    layout->addWidget(content);
    setSurface(sheet);
}

QRect KitBottomSheet::surfaceGeometry() const
{
    // A dialog of 1000 × 800 with factor 0.5 gives 640 × 400 at x 180, y 400.
    const int w = int(qMin<qreal>(width(), kMaxSheetWidth));
    const int h = int(height() * m_heightFactor);
    return { (width() - w) / 2, height() - h, w, h };
}

} // namespace kit
