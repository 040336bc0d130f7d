#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

// The tab's toast: its text, an undo button when the toast can be undone, and a close button.
class ScheduleToastView : public QFrame {
    Q_OBJECT
public:
    ScheduleToastView(const QString& message, bool error, std::function<void()> onUndo,
        std::function<void()> onClose, QWidget* parent = nullptr);

    static constexpr int kMaxWidth = 520;

private:
    QLabel* m_text;
};
