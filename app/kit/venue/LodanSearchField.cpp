/*
 * Puts a frameless line edit and a clear button inside a box that the widget paints itself, with a
 * search icon at the left. Text changes show or hide the button and then recompute the geometry,
 * as a resize does. User edits and clicks on the button are passed to the callbacks given at
 * construction. Focus belongs to the inner edit, so its focus events are watched to repaint the
 * outer border.
 */
#include "kit/venue/LodanSearchField.h"

#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanStyle.h"
#include "kit/widgets/CallOut.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace kit {

namespace {

// The width kept free on the left for the search icon and, while there is text, on the right for
// the clear button.
constexpr qreal kSlot = 34;
constexpr qreal kSearchIcon = 18;
constexpr qreal kLineHeight = 20;

class ClearButton : public QToolButton {
public:
    explicit ClearButton(QWidget* parent)
        : QToolButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAutoRaise(true);
        // Reachable with Tab, but a mouse click leaves the focus in the edit, so typing can go on.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const LodanColors c = lodanColorsOf(this);
        if (underMouse()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(c.surfaceHover);
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        paintLodanIcon(p, LodanGlyph::close, QRectF((width() - 16) / 2.0, (height() - 16) / 2.0, 16, 16),
            c.textSecondary);
    }
};

} // namespace

LodanSearchField::LodanSearchField(Params params, QWidget* parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_edit(new QLineEdit(this))
    , m_clear(new ClearButton(this))
{
    setFixedHeight(int(std::round(m_params.height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const LodanColors c = lodanColorsOf(parent ? parent : this);
    m_edit->setObjectName(QStringLiteral("lodan-search-input"));
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(m_params.hintText);
    m_edit->setMaxLength(m_params.maxLength);
    m_edit->setFont(lodanTextStyle(this, 14, 400, c.textPrimary).font());
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px; color: %1; }")
            .arg(cssColor(c.textPrimary)));
    m_edit->setAccessibleName(m_params.hintText);
    // The border is drawn by this widget but depends on the edit's focus; without the filter it
    // would not be repainted when that changes.
    m_edit->installEventFilter(this);
    m_clear->setObjectName(QStringLiteral("lodan-search-clear"));
    m_clear->setToolTip(m_params.clearTooltip);
    m_clear->setAccessibleName(m_params.clearTooltip);
    m_clear->setVisible(false);
    // Calling setFocus on the field then puts the cursor in the edit.
    setFocusProxy(m_edit);

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The clear button follows the text.
        m_clear->setVisible(!text.isEmpty());
        // This must follow setVisible, because place reads the button's hidden state to choose the
        // right margin.
        place();
    });
    // Unlike textChanged, textEdited is not sent for setText, so a reset from code updates the
    // button without calling onChanged.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { callOut(m_params.onChanged); });
    // A click only runs onClear; the text stays until something sets it.
    connect(m_clear, &QToolButton::clicked, this, [this] { callOut(m_params.onClear); });
}

QString LodanSearchField::text() const
{
    return m_edit->text();
}

void LodanSearchField::setText(const QString& text)
{
    m_edit->setText(text);
}

QSize LodanSearchField::sizeHint() const
{
    return { 240, int(std::round(m_params.height)) };
}

void LodanSearchField::resizeEvent(QResizeEvent*)
{
    place();
}

bool LodanSearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void LodanSearchField::place()
{
    const int h = height();
    // The 20-high line sits in the middle: (height − 20) / 2 above and below it.
    const int inset = int(std::round((h - kLineHeight) / 2));
    const int left = int(kSlot);
    // isHidden, not isVisible: text set before the field is first shown must leave room for the button too.
    const int right = m_clear->isHidden() ? 8 : int(kSlot);
    // At a width of 240 the edit gets 240 - 34 - 8 = 198 without the button and 240 - 34 - 34 =
    // 172 with it. The lower limit of 0 covers fields narrower than both margins.
    m_edit->setGeometry(left, inset, qMax(0, width() - left - right), int(kLineHeight));
    const int button = qMax(32, qMin(h, 32));
    m_clear->setGeometry(width() - int(kSlot) + (int(kSlot) - button) / 2, (h - button) / 2, button, button);
}

void LodanSearchField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ThemePtr theme = themeOf(this);
    // Without a theme a default decoration is used, and an invalid fill falls back to the raised
    // background colour.
    const FieldDecoration f = theme ? theme->field : FieldDecoration {};
    const LodanColors c = lodanColorsOf(this);
    paintLodanBox(p, rect(), f.fill.isValid() ? f.fill : c.backgroundRaised,
        m_edit->hasFocus() ? f.focusedBorder : f.enabledBorder, f.radius);
    // The extra 4 shifts the icon towards the text: it runs from 8 + 4 = 12 to 30 and ends 4
    // before the edit at 34.
    const QRectF icon((kSlot - kSearchIcon) / 2 + 4, (height() - kSearchIcon) / 2, kSearchIcon, kSearchIcon);
    paintLodanIcon(p, LodanGlyph::search, icon, c.textSecondary);
}

} // namespace kit
