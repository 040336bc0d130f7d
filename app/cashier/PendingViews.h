#pragma once

#include "book/SmallDialogs.h"
#include "cashier/PendingShots.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QPushButton;
class QVBoxLayout;

// One waiting entry: rounds, client, author, times, and approve and reject.
class VenuePendingTile : public QWidget {
    Q_OBJECT
public:
    VenuePendingTile(const VenuePendingShot& entry, bool busy, std::function<void()> approve,
        std::function<void()> reject, QWidget* parent);
};

// The list of waiting entries with their decisions.
class VenuePendingDialog : public CashDeskAlertDialog {
    Q_OBJECT
public:
    VenuePendingDialog(QWidget* context, QString orgId, QString venueId, std::function<void()> onDecided,
        std::chrono::milliseconds refreshPeriod = std::chrono::seconds(15));
    ~VenuePendingDialog() override;
    const std::shared_ptr<PendingShotsController>& controller() const { return m_pending; }

private:
    void rebuild();
    void reject(const VenuePendingShot& entry);

    std::shared_ptr<PendingShotsController> m_pending;
    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
};

// The pool toolbar's button with the number of waiting entries; it takes no room while none wait.
class VenuePendingButton : public QWidget {
    Q_OBJECT
public:
    VenuePendingButton(QString orgId, QString venueId, std::function<void()> onDecided, QWidget* parent,
        std::chrono::milliseconds refreshPeriod = std::chrono::seconds(15));
    ~VenuePendingButton() override;
    qint64 shownCount() const { return m_count; }
    QCoro::Task<void> loadPendingCount();

private:
    void showCount(qint64 count);

    QString m_orgId;
    QString m_venueId;
    std::function<void()> m_onDecided;
    qint64 m_count = 0;
    bool m_loading = false;
    QPushButton* m_button;
    class QLabel* m_countLabel;
    QTimer m_timer;
};
