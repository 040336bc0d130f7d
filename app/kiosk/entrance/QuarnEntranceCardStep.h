#pragma once

#include "kiosk/entrance/EntranceCard.h"
#include "kiosk/entrance/EntranceServices.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kit {
class KitTextField;
}

// The card step: a card reader that types like a keyboard, a typed number or a code read with the
// camera; the number goes to the server and its answer to the flow. The card field keeps the
// keyboard focus whatever is tapped, so a reader's keystrokes always land in it.
class QuarnEntranceCardStep : public QWidget {
    Q_OBJECT
public:
    QuarnEntranceCardStep(EntranceServices services, EntranceStepActions actions,
        std::function<void(const QuarnCardLookup&)> onResult, QWidget* parent);

    bool busy() const { return m_busy; }
    std::optional<QString> error() const { return m_error; }

    QCoro::Task<void> lookupEntranceCard(QString text);
    QCoro::Task<void> scanEntranceCard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void showFailure(const QString& text);
    void refocusCardField();
    void keepCardFieldFocus();

    EntranceServices m_services;
    EntranceStepActions m_actions;
    std::function<void(const QuarnCardLookup&)> m_onResult;
    bool m_busy = false;
    std::optional<QString> m_error;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_notice = nullptr;
    QPushButton* m_scan = nullptr;
    QPushButton* m_back = nullptr;
    kit::KitTextField* m_field = nullptr;
};
