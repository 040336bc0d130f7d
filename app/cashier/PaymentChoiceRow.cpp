/*
 * Shows a list of options as joined segments or, in a narrow dialog, as chips, and reports a click
 * through one callback. A click doesn't mark anything by itself: the owner decides and answers
 * with setSelected(), which moves the mark. rebuild() replaces the buttons when the width mode
 * changes and then reapplies the remembered selection and enabled state.
 */
#include "cashier/PaymentChoiceRow.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/widgets/DiscardWidget.h"
#include "kit/widgets/RadioSegment.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

PaymentChoiceRow::PaymentChoiceRow(const QString& key, const QString& accessibleName, QList<Option> options,
    std::function<void(QString)> pick)
    : m_options(std::move(options))
    , m_pick(std::move(pick))
{
    setObjectName(key);
    setAccessibleName(accessibleName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void PaymentChoiceRow::setNarrow(bool narrow)
{
    if (narrow == m_narrow && m_built)
        return;
    m_narrow = narrow;
    rebuild();
}

void PaymentChoiceRow::rebuild()
{
    m_built = true;
    auto* row = static_cast<QHBoxLayout*>(layout());
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately; the stretch at the end of a chip row has no widget.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* old = item->widget())
            discardWidget(old);
        delete item;
    }
    row->setSpacing(m_narrow ? 8 : 0);
    for (const Option& option : m_options) {
        const QString value = option.value;
        const auto picked = [this, value] {
            if (m_pick)
                m_pick(value);
        };
        if (m_narrow) {
            auto* chip = new kit::LodanChip(option.label, false, false, picked, this);
            chip->setObjectName(option.key);
            row->addWidget(chip);
        } else {
            auto* segment = new kit::RadioSegment(option.label, this);
            segment->setObjectName(option.key);
            segment->setAccessibleName(option.label);
            segment->setMinimumHeight(40);
            // Qt flips a checkable button before it emits clicked. Pressing an unmarked segment
            // checks it, this flips it back, and the owner's setSelected() then marks it if the
            // choice is accepted.
            connect(segment, &QPushButton::clicked, segment, [segment, picked] {
                // The mark follows the dialog's state, not the button's own toggle.
                segment->setChecked(!segment->isChecked());
                picked();
            });
            row->addWidget(segment, 1);
        }
    }
    if (m_narrow)
        row->addStretch(1);
    // Fresh buttons know neither the selection nor the enabled state, so both are applied again
    // from the members.
    const QString selected = std::exchange(m_selected, QString());
    setSelected(selected);
    setChoiceEnabled(m_enabled);
}

void PaymentChoiceRow::setSelected(const QString& value)
{
    m_selected = value;
    for (const Option& option : m_options) {
        const bool on = option.value == value;
        if (auto* chip = findChild<kit::LodanChip*>(option.key, Qt::FindDirectChildrenOnly)) {
            chip->setSelected(on);
        } else if (auto* segment = findChild<QPushButton*>(option.key, Qt::FindDirectChildrenOnly)) {
            segment->setChecked(on);
            const QVariant kind = on ? QVariant(u"primary"_s) : QVariant();
            // A style sheet rule that depends on a property is evaluated again only after unpolish
            // and polish. Segments whose kind stays the same skip that work.
            if (segment->property(kit::kKindProperty) != kind) {
                segment->setProperty(kit::kKindProperty, kind);
                segment->style()->unpolish(segment);
                segment->style()->polish(segment);
                segment->update();
            }
        }
    }
}

void PaymentChoiceRow::setChoiceEnabled(bool enabled)
{
    // Remembered so that buttons made by a later rebuild() start with the same state.
    m_enabled = enabled;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}
