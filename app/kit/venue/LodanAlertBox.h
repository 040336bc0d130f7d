#pragma once

#include "kit/theme/KitEnums.h"
#include "kit/widgets/AccessibleControl.h"

#include <QStringList>
#include <QWidget>

#include <optional>

namespace kit {

class LodanIconWidget;
class LodanText;

// An inline message in the colours of its level, with an optional title, further lines and an
// action at its end. One accessible node that says it all; an emphasised one is an alert.
class LodanAlertBox : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    struct Params {
        LodanMessageLevel level = LodanMessageLevel::error;
        std::optional<QString> title;
        QString message;
        QStringList lines;
        QWidget* action = nullptr;
        std::optional<bool> emphasis; // error level when unset
    };

    explicit LodanAlertBox(Params params, QWidget* parent = nullptr);

    LodanMessageLevel level() const { return m_level; }
    bool isEmphasised() const { return m_emphasised; }
    LodanText* titleText() const { return m_title; }
    LodanText* messageText() const { return m_message; }
    QList<LodanText*> lineTexts() const { return m_lines; }
    LodanIconWidget* iconWidget() const { return m_icon; }
    // Says something else in the same box, which keeps its place and size rules.
    void setMessage(const QString& message);

    QAccessible::Role accessibleRole() const override
    {
        return m_emphasised ? QAccessible::AlertMessage : QAccessible::StaticText;
    }
    bool accessiblePressable() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateSpokenText();

private:
    LodanMessageLevel m_level;
    bool m_emphasised;
    LodanIconWidget* m_icon;
    LodanText* m_title = nullptr;
    LodanText* m_message;
    QList<LodanText*> m_lines;
};

} // namespace kit
