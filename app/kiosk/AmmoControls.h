#pragma once

#include "kiosk/AxisState.h"
#include "kit/kiosk/KioskTapWidget.h"

#include <QFrame>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QuarnAxisController;

// The counting controls of a visit's page.

// A label, a minus and a plus area and the count in large digits over them.
class QuarnShotStepper : public QFrame {
    Q_OBJECT
public:
    QuarnShotStepper(QString label, qint64 value, std::function<void(qint64)> onChanged, QString minusLabel,
        QString plusLabel, QWidget* parent);
    QPushButton* minusButton() const { return m_minus; }
    QPushButton* plusButton() const { return m_plus; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_minus;
    QPushButton* m_plus;
    QLabel* m_value;
};

// One ammunition type of a visit: the stepper (±1) and the quick adds +10 and +50.
class QuarnAmmoRow : public QWidget {
    Q_OBJECT
public:
    QuarnAmmoRow(QString visitId, QuarnAmmoType ammoType, const QuarnAxisState& state,
        std::shared_ptr<QuarnAxisController> controller, QWidget* parent);
};

// The offer to take back the last quick add.
class QuarnUndoBar : public QFrame {
    Q_OBJECT
public:
    QuarnUndoBar(const QuarnUndoEntry& undo, std::function<void()> onUndo, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The steps of the quick-add buttons, in their order.
inline constexpr int kQuickAddSteps[] = { 10, 50 };
