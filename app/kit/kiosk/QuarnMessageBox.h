#pragma once

#include <QWidget>

class QLabel;

namespace kit {

// Black space with a centred white message, where a camera picture cannot be shown. Optional
// content (a code field, for example) sits under the message.
class QuarnMessageBox : public QWidget {
    Q_OBJECT
public:
    explicit QuarnMessageBox(QString message, QWidget* parent = nullptr);

    QLabel* messageLabel() const { return m_message; }
    // Places `content` centred under the message.
    void addContent(QWidget* content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_message;
};

} // namespace kit
