/*
 * Builds the labels, selects and small icon controls that the catalogue editors put into their
 * forms. labelled stacks a sectionLabel over a given control, textSelect fills in the options of a
 * kit select, and removeButton wraps a button that paints its own glyph. The widgets that take no
 * parent are left for the caller's layout to adopt.
 */
#include "admin/EditorFields.h"

#include "admin/AdminViewParts.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanText.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace editorfields {

namespace {

// Draws itself completely and never calls the base paintEvent, so what appears is just the glyph
// and its hover disc. The colours are read at each paint and so follow a change of theme.
class GlyphButton : public QPushButton {
public:
    explicit GlyphButton(kit::LodanGlyph glyph)
        : m_glyph(glyph)
    {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setProperty(kit::kKindProperty, u"flat"_s);
        // Push buttons in a dialog are auto-default otherwise, and Enter in a field could then
        // press this one and remove an entry.
        setAutoDefault(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const kit::LodanColors colors = kit::lodanColorsOf(this);
        // The disc also marks keyboard focus, as no other focus frame is drawn. In the 40 by 40
        // button the inset of 2 makes it 36 across.
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(colors.surfaceHover);
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        // Centres a 20 by 20 glyph: (40 - 20) / 2 puts its corner at 10, 10.
        kit::paintLodanIcon(p, m_glyph, QRectF((width() - 20) / 2.0, (height() - 20) / 2.0, 20, 20),
            isEnabled() ? colors.textSecondary : colors.textMuted);
    }

private:
    kit::LodanGlyph m_glyph;
};

} // namespace

QWidget* sectionLabel(const QString& text, QWidget* parent)
{
    auto* label = adminview::text(text, 12.5, 600, kit::lodanColorsOf(parent).textSecondary, parent);
    // All section labels share this object name, so a search by it can find several in one editor.
    label->setObjectName(u"venue-editor-section-label"_s);
    return label;
}

QWidget* labelled(const QString& label, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The label takes its colour from the new box, while the control is moved into the box by the
    // layout whatever parent it had before.
    column->addWidget(sectionLabel(label, box));
    column->addWidget(control);
    return box;
}

kit::LodanSelect<QString>* textSelect(const QString& key, const QString& label, const QString& value,
    QList<kit::LodanSelectOption<QString>> options, std::function<void(const QString&)> onPick, bool expand,
    std::optional<QString> placeholder, bool compact)
{
    auto* select = new kit::LodanSelect<QString>(value, std::move(options), std::move(onPick),
        { .label = label,
            .expand = expand,
            .placeholder = std::move(placeholder),
            .enabled = true,
            .compact = compact });
    select->setObjectName(key);
    return select;
}

QPushButton* removeButton(const QString& key, const QString& accessibleName, std::function<void()> onClick)
{
    auto* button = new GlyphButton(kit::LodanGlyph::close);
    button->setObjectName(key);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    // Connected without a check for an empty function, unlike adminview::button, so onClick has to
    // hold one.
    QObject::connect(button, &QPushButton::clicked, button, std::move(onClick));
    return button;
}

QIcon addIcon(const QWidget* context, int size)
{
    // Without a context the icon is drawn at ratio 1. Its colour is fixed here as well, so a
    // change of theme needs a new icon.
    const qreal ratio = context ? context->devicePixelRatioF() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The strokes scale with the size: at 20 the pen is 2 wide and the inset 4, so both lines run
    // from 4 to 16 and cross at 10.
    QPen pen(kit::lodanColorsOf(context).textPrimary, size / 10.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const qreal inset = size * 0.2;
    p.drawLine(QPointF(size / 2.0, inset), QPointF(size / 2.0, size - inset));
    p.drawLine(QPointF(inset, size / 2.0), QPointF(size - inset, size / 2.0));
    return QIcon(pixmap);
}

} // namespace editorfields
