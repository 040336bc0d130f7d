#include "kit/picker/KitBottomSheet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace kit {

namespace {

constexpr qreal kCornerRadius = 28;
constexpr qreal kMaxSheetWidth = 640;

class SheetSurface : public QWidget {
public:
    SheetSurface(QWidget* parent, QColor color)
        : QWidget(parent)
        , m_color(color)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r = rect();
        path.addRoundedRect(r.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
        p.fillPath(path, m_color);
    }

private:
    QColor m_color;
};

} // namespace

KitBottomSheet::KitBottomSheet(QWidget* window, QWidget* content, QColor surface, qreal heightFactor)
    : QDialog(window, Qt::FramelessWindowHint | Qt::Dialog)
    , m_window(window)
    , m_content(content)
    , m_surface(surface)
    , m_heightFactor(heightFactor)
{
    setObjectName(QStringLiteral("kit-bottom-sheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_sheet = new SheetSurface(this, surface);
    m_sheet->setObjectName(QStringLiteral("kit-bottom-sheet-surface"));
    auto* layout = new QVBoxLayout(m_sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(m_sheet);
    layout->addWidget(content);
}

void KitBottomSheet::showEvent(QShowEvent* event)
{
    // The barrier covers the whole window the sheet belongs to.
    if (m_window)
        setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
    else if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    place();
    QDialog::showEvent(event);
}

void KitBottomSheet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    place();
}

void KitBottomSheet::place()
{
    const int w = int(qMin<qreal>(width(), kMaxSheetWidth));
    const int h = int(height() * m_heightFactor);
    m_sheet->setGeometry((width() - w) / 2, height() - h, w, h);
}

void KitBottomSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 138));
}

void KitBottomSheet::mousePressEvent(QMouseEvent* event)
{
    if (!m_sheet->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace kit
