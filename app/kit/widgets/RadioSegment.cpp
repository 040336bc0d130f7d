/*
 * Gives a checkable push button its own accessibility node, made by a factory that the first
 * segment's constructor installs. The node reads the name and checked state from the button on
 * request and turns both press and toggle actions into click().
 */
#include "kit/widgets/RadioSegment.h"

#include <QAccessibleWidget>

namespace kit {

namespace {

class RadioSegmentNode : public QAccessibleWidget {
public:
    explicit RadioSegmentNode(RadioSegment* segment)
        : QAccessibleWidget(segment, QAccessible::RadioButton)
    {
        // Names toggled as the signal through which the segment controls others, so Qt can report
        // the objects connected to it as controlled.
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QString text(QAccessible::Text t) const override
    {
        QString value = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && value.isEmpty())
            value = segment()->text();
        return value;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = segment()->isChecked();
        return s;
    }

    // A disabled segment offers no press or toggle; doAction ignores both then too, for a caller
    // that asks anyway.
    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList { pressAction(), toggleAction() } + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() || name == toggleAction()) {
            if (widget()->isEnabled())
                segment()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    // The static cast holds because radioSegmentNode makes this node just for a RadioSegment.
    QPushButton* segment() const { return static_cast<QPushButton*>(widget()); }
};

QAccessibleInterface* radioSegmentNode(const QString&, QObject* object)
{
    if (auto* segment = qobject_cast<RadioSegment*>(object))
        return new RadioSegmentNode(segment);
    return nullptr;
}

} // namespace

RadioSegment::RadioSegment(const QString& text, QWidget* parent)
    : QPushButton(parent)
{
    // Installed before the first segment's text asks for its node.
    static const bool installed = [] {
        QAccessible::installFactory(radioSegmentNode);
        return true;
    }();
    Q_UNUSED(installed);
    setCheckable(true);
    setText(text);
}

} // namespace kit
