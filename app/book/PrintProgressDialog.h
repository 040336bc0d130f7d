#pragma once

#include <QDialog>

#include <functional>

class QProgressBar;

// What a print job hands over while it is sent: how far it is, and a cancel that ends it.
class PrintProgressDialog : public QDialog {
    Q_OBJECT
public:
    PrintProgressDialog(QWidget* context, const QString& message, std::function<void()> onCancel);

    void setProgress(qint64 done, qint64 total);
    QProgressBar* bar() const { return m_bar; }

protected:
    void reject() override;

private:
    std::function<void()> m_onCancel;
    QProgressBar* m_bar;
};
