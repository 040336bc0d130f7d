#pragma once

#include <QListView>

namespace kit {

// The picker's list: a tap on a row, or Enter or Space on the current one, chooses it. The row under
// a press is kept for the press tint.
class PickerListView : public QListView {
    Q_OBJECT
public:
    explicit PickerListView(QWidget* parent = nullptr);

    int pressedRow() const { return m_pressedRow; }

Q_SIGNALS:
    void rowChosen(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_pressedRow = -1;
};

} // namespace kit
