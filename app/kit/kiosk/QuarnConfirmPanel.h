#pragma once

#include <QFrame>

#include <functional>

namespace kit {

// An inline confirmation in a bordered box: title, message and the kiosk's confirm row (the
// confirm action in the danger red, the filled cancel action beside it).
class QuarnConfirmPanel : public QFrame {
    Q_OBJECT
public:
    QuarnConfirmPanel(QString title, QString message, QString confirmLabel, std::function<void()> onCancel,
        std::function<void()> onConfirm, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kit
