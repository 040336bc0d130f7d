/*
 * Lays out form fields in equal-width blocks that wrap like words on a line. One pass, arrange(),
 * serves two questions: heightForWidth() runs it without moving anything and resizeEvent() runs it
 * to place the blocks, so both follow the same rules. The grid has no layout of its own; the
 * blocks get their places only on a resize.
 */
#include "admin/VenueSettingsParts.h"

#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBlockWidth = 300;
constexpr int kBlockGap = 16;
constexpr int kLineGap = 12;

// A block with a wrapping hint grows taller as it narrows, so the height for the real block width
// goes before the plain size hint.
int blockHeight(const QWidget* block, int width)
{
    return block->hasHeightForWidth() ? block->heightForWidth(width) : block->sizeHint().height();
}

} // namespace

VenueSettingsFieldGrid::VenueSettingsFieldGrid(QList<std::pair<QWidget*, QWidget*>> fields, QWidget* parent)
    : QWidget(parent)
{
    for (const auto& [field, hint] : fields) {
        auto* block = new QWidget(this);
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        field->setParent(block);
        column->addWidget(field);
        if (hint) {
            hint->setParent(block);
            column->addWidget(hint);
        }
        // Takes up spare height in a block shorter than its line, so the field stays at the top.
        column->addStretch(1);
        m_blocks.append(block);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int VenueSettingsFieldGrid::arrange(int width, bool apply) const
{
    const int blockWidth = std::max(1, std::min(width, kBlockWidth));
    // The added gap makes up for the last block having none after it: at 616 this gives 632 / 316
    // = 2 blocks, at 615 only 1.
    const int perLine = std::max(1, (width + kBlockGap) / (blockWidth + kBlockGap));
    int top = 0;
    for (int first = 0; first < m_blocks.size(); first += perLine) {
        const int last = std::min<int>(first + perLine, m_blocks.size());
        int lineHeight = 0;
        for (int i = first; i < last; ++i)
            lineHeight = std::max(lineHeight, blockHeight(m_blocks[i], blockWidth));
        if (apply) {
            for (int i = first; i < last; ++i) {
                const int x = (i - first) * (blockWidth + kBlockGap);
                const QRect place(x, top, blockWidth, lineHeight);
                // Mirrors the place in a right-to-left layout: at width 616 the first block goes
                // to x 316 and the second to 0.
                m_blocks[i]->setGeometry(
                    QStyle::visualRect(layoutDirection(), QRect(0, 0, width, top + lineHeight), place));
            }
        }
        top += lineHeight + (last < m_blocks.size() ? kLineGap : 0);
    }
    return top;
}

int VenueSettingsFieldGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize VenueSettingsFieldGrid::sizeHint() const
{
    const int width = 2 * kBlockWidth + kBlockGap;
    return { width, heightForWidth(width) };
}

QSize VenueSettingsFieldGrid::minimumSizeHint() const
{
    return { 160, heightForWidth(160) };
}

void VenueSettingsFieldGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width(), true);
}
