/*
 * Builds a row of icon, text column and optional action, and paints the level's box behind it. The
 * texts are fixed at construction except the message, and the accessible name is joined from them
 * again whenever the message changes. The background and border colours are looked up at each
 * paint.
 */
#include "kit/venue/LodanAlertBox.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kit {

namespace {

LodanGlyph levelGlyph(LodanMessageLevel level)
{
    switch (level) {
    case LodanMessageLevel::error:
        return LodanGlyph::errorOutline;
    case LodanMessageLevel::warn:
        return LodanGlyph::warningTriangle;
    case LodanMessageLevel::info:
        return LodanGlyph::infoOutline;
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new level is not handled.
    return LodanGlyph::infoOutline;
}

} // namespace

// Unset emphasis follows the level: an error is emphasised, a warning is not. A set value wins, so
// even an info message can be an alert.
LodanAlertBox::LodanAlertBox(Params params, QWidget* parent)
    : QWidget(parent)
    , m_level(params.level)
    , m_emphasised(params.emphasis.value_or(params.level == LodanMessageLevel::error))
{
    const LodanColors c = lodanColorsOf(parent ? parent : this);
    const ToneColors tone = toneColors(c, m_level);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(14);
    m_icon = new LodanIconWidget(levelGlyph(m_level), 18, tone.text, this);
    row->addWidget(m_icon, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // Under a title the message steps back to size 13 in the secondary colour; alone it takes size
    // 14 in the primary one.
    const bool titled = params.title.has_value();
    if (titled) {
        m_title = new LodanText(
            *params.title, lodanTextStyle(this, 14, 700, c.textPrimary), LodanText::Mode::wrap, this);
        column->addWidget(m_title);
    }
    m_message = new LodanText(params.message,
        titled ? lodanTextStyle(this, 13, 400, c.textSecondary)
               : lodanTextStyle(this, 14, 400, c.textPrimary),
        LodanText::Mode::wrap, this);
    column->addWidget(m_message);
    for (const QString& line : params.lines) {
        column->addSpacing(4);
        auto* text = new LodanText(
            line, lodanTextStyle(this, 13, 400, c.textSecondary), LodanText::Mode::wrap, this);
        m_lines.append(text);
        column->addWidget(text);
    }
    // The stretch gives the column the spare width, which pushes the action to the end of the row.
    row->addLayout(column, 1);
    if (params.action) {
        // The box takes ownership, so the action is deleted with it.
        params.action->setParent(this);
        row->addWidget(params.action, 0, Qt::AlignTop);
    }

    // Comes last, as it reads the title, message and lines created above.
    updateSpokenText();
}

void LodanAlertBox::setMessage(const QString& message)
{
    m_message->setText(message);
    // The accessible name is a copy of the texts, so without this a screen reader would still get
    // the old message.
    updateSpokenText();
}

void LodanAlertBox::updateSpokenText()
{
    // One accessible node: what it says; its role tells whether it demands attention.
    QStringList spoken;
    // A box without a title has a null pointer here, and its name begins with the message.
    if (m_title)
        spoken << m_title->text();
    spoken << m_message->text();
    for (const LodanText* line : m_lines)
        spoken << line->text();
    setAccessibleName(spoken.join(QLatin1Char('\n')));
}

void LodanAlertBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ToneColors tone = toneColors(lodanColorsOf(this), m_level);
    paintLodanBox(p, rect(), tone.background, { 1, tone.border }, 11);
}

} // namespace kit
