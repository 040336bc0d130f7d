#pragma once

#include "kiosk/entrance/EntranceCalls.h"
#include "kiosk/entrance/EntranceServices.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QTextEdit;
class QLabel;
class QPushButton;

// The venue's rules in full: loaded when the form knows none yet (with a retry after a failure),
// shown as plain text that scrolls, and a close button at the bottom.
class QuarnRegulationsPage : public QWidget {
    Q_OBJECT
public:
    QuarnRegulationsPage(EntranceServices services, std::optional<QuarnRegulations> known,
        std::function<void(const QuarnRegulations&)> onLoaded, QWidget* parent);

    bool loading() const { return m_loading; }
    bool failed() const { return m_error; }

    QCoro::Task<void> loadRegulationsPage();

Q_SIGNALS:
    void closeRequested();

private:
    void rebuild();

    EntranceServices m_services;
    std::optional<QuarnRegulations> m_regulations;
    std::function<void(const QuarnRegulations&)> m_onLoaded;
    bool m_loading = false;
    bool m_error = false;
    bool m_notSecure = false;
    QStackedWidget* m_content;
    QTextEdit* m_text;
    QLabel* m_empty;
    QPushButton* m_retry;
};

// Opens the rules over the whole window; completes when the page is closed.
QCoro::Task<void> openRegulationsPage(QWidget* context, EntranceServices services,
    std::optional<QuarnRegulations> known, std::function<void(const QuarnRegulations&)> onLoaded);
