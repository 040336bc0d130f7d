#pragma once

#include "kit/widgets/AccessibleControl.h"
#include "station/StationPinEntry.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;

namespace kit {
class QuarnPinPadKey;
}

class StationPinDots;

// The station's six-digit PIN entry: title, optional subtitle, six dots, a status line and twelve
// keys; typed digits, Backspace and Escape work while it has the focus. It checks nothing itself:
// the sixth digit hands the digits to onSubmit and shows that action's refusal.
class StationPinPad : public QWidget, public kit::AccessibleControl {
    Q_OBJECT
public:
    struct Inputs {
        QString title;
        std::optional<QString> subtitle;
        StationPinSubmit onSubmit;
        StationPinErrorText errorText;
        std::function<void()> onDone;
        // Without it the cancel key is disabled and Escape does nothing.
        std::function<void()> onCancel;
        QString key = QStringLiteral("station_pin_pad");
    };

    explicit StationPinPad(Inputs inputs, QWidget* parent = nullptr);
    ~StationPinPad() override;

    const StationPinEntry& entry() const { return *m_entry; }

    // Read as the field it is: digits are typed into it, and its title names it.
    QAccessible::Role accessibleRole() const override { return QAccessible::EditableText; }
    bool accessiblePressable() const override { return false; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    kit::QuarnPinPadKey* addKey(
        const QString& label, const QString& key, std::function<void()> action, bool secondary, QWidget* row);

    Inputs m_inputs;
    StationPinEntry* m_entry;
    StationPinDots* m_dots = nullptr;
    QStackedWidget* m_status = nullptr;
    QLabel* m_error = nullptr;
    QList<kit::QuarnPinPadKey*> m_digitKeys;
    kit::QuarnPinPadKey* m_cancel = nullptr;
    kit::QuarnPinPadKey* m_back = nullptr;
};
