/*
 * Builds a section heading once, in its constructor. The title and an optional count share a row
 * that can wrap, and a subtitle that is given and not empty goes below it.
 */
#include "kit/venue/LodanSectionHeader.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"

#include <QVBoxLayout>

namespace kit {

LodanSectionHeader::LodanSectionHeader(
    QString title, std::optional<QVariant> count, std::optional<QString> subtitle, QWidget* parent)
    : QWidget(parent)
{
    const LodanColors c = lodanColorsOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* top = new QWidget(this);
    auto* wrap = new LodanFlowLayout(10, 4, top);
    m_title = new LodanText(title, lodanTextStyle(this, 16, 700, c.textPrimary), LodanText::Mode::wrap, top);
    // The title is a heading node of its own.
    m_title->setAccessibleName(title);
    m_title->setHeading(true);
    wrap->addWidget(m_title);
    // Presence decides, not the value: a count of 0 still gets a badge reading "0", while no count
    // leaves m_count null.
    if (count) {
        m_count = new LodanCountPill(count->toString(), top);
        wrap->addWidget(m_count);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The row grows when the title or badge wraps, so its policy has to tell the column that its
    // height depends on its width.
    policy.setHeightForWidth(true);
    top->setSizePolicy(policy);
    column->addWidget(top);
    if (subtitle && !subtitle->isEmpty()) {
        m_subtitle = new LodanText(*subtitle, lodanTextStyle(this, 13, 400, c.textSecondary, false, 1.35),
            LodanText::Mode::wrap, this);
        column->addWidget(m_subtitle);
    }
}

} // namespace kit
