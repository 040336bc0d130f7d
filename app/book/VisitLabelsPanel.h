#pragma once

#include "book/VisitLabelRules.h"
#include "core/records/VenueVisitLabels.h"
#include "kit/widgets/AccessibleControl.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// A tag as a pill: a dot (or a check when selected) in the tag's colour and its name. Without an
// action it is drawn faded and takes no taps. Assistive technology reads it as a check box.
class VenueTagChip : public QWidget, public kit::AccessibleControl {
    Q_OBJECT
public:
    VenueTagChip(
        QString name, QColor color, bool selected, std::function<void()> action, QWidget* parent = nullptr);
    bool isSelected() const { return m_selected; }
    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    std::optional<bool> accessibleChecked() const override { return m_selected; }
    void accessiblePress() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_name;
    QColor m_color;
    bool m_selected;
    std::function<void()> m_action;
};

// The visit's instructor and tags, edited through its owner's guarded writes; it loads nothing itself.
class VenueLabelsPanel : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        bool compact = false; // draws its own card
        std::optional<VenueVisitLabels> labels;
        bool failed = false;
        bool busy = false;
    };
    struct Actions {
        std::function<void(std::optional<QString>)> setInstructor;
        std::function<void(VenueTag, bool)> setTag;
        std::function<void()> retry;
        std::function<void()> editTags;
        // Opens the instructor picker: the options and the current instructor's id.
        std::function<QCoro::Task<std::optional<VenueInstructorChoice>>(
            QList<VenuePersonRef>, std::optional<QString>)>
            pickInstructor;
    };

    VenueLabelsPanel(Inputs inputs, Actions actions, QWidget* parent = nullptr);
    void setInputs(Inputs inputs);

private:
    void rebuild();

    Inputs m_inputs;
    Actions m_actions;
    QWidget* m_content = nullptr;
};

// The day switch of the labels-only pool: back to earlier days, or the shown day with the way back to
// today.
class VenueLabelsDaySwitcher : public QWidget {
    Q_OBJECT
public:
    VenueLabelsDaySwitcher(std::optional<QString> dayKey, bool isToday, std::function<void()> onPreviousDay,
        std::function<void()> onToday, QWidget* parent = nullptr);
};
