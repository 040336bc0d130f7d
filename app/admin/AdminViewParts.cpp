/*
 * Builds the buttons, texts, loading bar, scroll area and error boxes of the administration
 * screens, each keyed piece carrying its key as object name. Texts and colours are looked up
 * through the parent passed in, so a piece should be given the widget it will appear under. In a
 * dialog, a layout change of the page inside dialogScroll goes through an event filter to the size
 * hint and then to the dialog's refit callback. showErrorIn relies on clearLayout to empty its
 * slot before it adds a new box.
 */
#include "admin/AdminViewParts.h"

#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/format/OutsideText.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/widgets/BringIntoView.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace adminview {

QPushButton* button(const QString& label, const QString& key, const QString& kind,
    std::function<void()> onClick, QWidget* parent)
{
    auto* b = new QPushButton(label, parent);
    b->setObjectName(key);
    // The danger look is a style sheet computed from the parent's theme at this moment, while the
    // other kinds are a property on the button. An empty kind sets neither and keeps the default
    // look.
    if (kind == u"danger"_s)
        b->setStyleSheet(kit::buttonStyleSheet(kit::lodanDangerButtonStyle(parent)));
    else if (!kind.isEmpty())
        b->setProperty(kit::kKindProperty, kind);
    b->setAccessibleName(label);
    b->setMinimumHeight(36);
    // An empty handler is not connected, because calling an empty std::function throws. With the
    // button as context, the connection ends when the button does.
    if (onClick)
        QObject::connect(b, &QPushButton::clicked, b, std::move(onClick));
    return b;
}

QPushButton* iconButton(const kit::LodanIcon& icon, int iconSize, const QColor& color, const QString& label,
    const QString& key, std::function<void()> onClick, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(key);
    b->setProperty(kit::kKindProperty, u"flat"_s);
    // The pixmap is sized in device pixels and tagged with the ratio, so the painter can work in
    // logical units: an icon of 20 at ratio 2 is a 40 by 40 pixmap still drawn into 0..20. Without
    // a parent the ratio is taken as 2.
    const qreal ratio = parent ? parent->devicePixelRatioF() : 2.0;
    QPixmap pixmap(QSize(iconSize, iconSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the icon.
        QPainter painter(&pixmap);
        kit::paintLodanIcon(painter, icon, QRectF(0, 0, iconSize, iconSize), color);
    }
    b->setIcon(QIcon(pixmap));
    b->setIconSize(QSize(iconSize, iconSize));
    kit::setPlainToolTip(b, label);
    b->setAccessibleName(label);
    b->setFixedSize(36, 36);
    if (onClick)
        QObject::connect(b, &QPushButton::clicked, b, std::move(onClick));
    return b;
}

namespace {

// As tall as its page for the page's width, so the dialog around it grows with the content and
// scrolls only once the window is full; a page that changes its layout asks for a new size.
class DialogScrollArea : public QScrollArea {
public:
    explicit DialogScrollArea(std::function<void()> refit)
        : m_refit(std::move(refit))
    {
    }

    QSize sizeHint() const override
    {
        const QWidget* page = widget();
        if (!page)
            return QScrollArea::sizeHint();
        // The page may need more than the minimum width, and the larger of the two wins. With a
        // width of 400 and a scroll bar hint of 12, the height is measured at 388, where wrapped
        // text can be taller than at 400.
        const int w = qMax(minimumWidth(), page->minimumSizeHint().width());
        // Measured as if the scroll bar took its share, which it does while the dialog is short.
        const int inner = w - verticalScrollBar()->sizeHint().width();
        const int h = page->hasHeightForWidth() ? page->heightForWidth(inner) : page->sizeHint().height();
        return { w, h };
    }
    // The height may shrink to 120 whatever the content needs; without this low floor a tall page
    // could not be squeezed into scrolling.
    QSize minimumSizeHint() const override { return { minimumWidth(), 120 }; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends LayoutRequest to the page when its layout has to be redone. updateGeometry()
        // comes first so that the outer layout drops the old size hint before refit measures the
        // dialog again. The event itself is passed on, not consumed.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            if (m_refit)
                m_refit();
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refit;
};

} // namespace

QWidget* dialogScroll(QWidget* page, int width, const QString& key, std::function<void()> refit)
{
    auto* scroll = new DialogScrollArea(std::move(refit));
    scroll->setObjectName(key);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(width);
    // The dialog's own background shows through.
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    // setWidget takes ownership of the page and turns its background fill on, so the fill has to
    // be switched off after this call.
    scroll->setWidget(page);
    page->installEventFilter(scroll);
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QWidget* progress(const QString& key, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(key);
    // An equal minimum and maximum puts the bar into its busy animation, with no progress value to
    // keep up to date.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(4);
    return bar;
}

kit::LodanText* text(
    const QString& content, qreal size, int weight, const QColor& color, QWidget* parent, bool tabular)
{
    return new kit::LodanText(content, kit::lodanTextStyle(parent, size, weight, color, tabular),
        kit::LodanText::Mode::wrap, parent);
}

kit::LodanText* mutedText(const QString& content, qreal size, QWidget* parent)
{
    return text(content, size, 400, kit::lodanColorsOf(parent).textSecondary, parent, true);
}

QWidget* errorBox(
    const std::exception_ptr& failure, const QString& key, std::function<void()> retry, QWidget* parent)
{
    // The retry button's key is derived from the box's: "list" gives "list-retry".
    QPushButton* action = button(
        venueLocalizationsOf(parent).retryPart(), key + u"-retry"_s, u"flat"_s, std::move(retry), parent);
    auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                                           .title = {},
                                           .message = readVenueErrorText(parent, failure),
                                           .lines = {},
                                           .action = action,
                                           .emphasis = {} },
        parent);
    box->setObjectName(key);
    return box;
}

void clearLayout(QLayout* layout)
{
    // takeAt hands over the item, so it must be deleted here, but deleting it does not delete its
    // widget. A nested layout is itself the item: it is emptied first, since its widgets belong to
    // the surrounding widget and would otherwise stay on screen. Spacers are just deleted.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            discardWidget(widget);
        else if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

QWidget* showErrorIn(QLayout* slot, const std::optional<QString>& message, const QString& key)
{
    // The slot is emptied before the message is looked at, so repeated errors replace one another
    // and a missing message removes the last one.
    clearLayout(slot);
    if (!message)
        return nullptr;
    auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
        .title = {},
        .message = *message,
        .lines = {},
        .action = nullptr,
        .emphasis = {} });
    box->setObjectName(key);
    slot->addWidget(box);
    // A layout shows a newly added widget only later, so the box is shown here, before it is
    // scrolled into view.
    box->show();
    kit::bringIntoView(box);
    return box;
}

} // namespace adminview
