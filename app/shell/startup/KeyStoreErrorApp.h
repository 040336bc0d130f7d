#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// Shown instead of the root view when the secure key store is missing: what is wrong, the install
// command for the Linux key ring and a retry. An application of its own: its own catalogues and the
// system's look, outside the provider scope.
class KeyStoreErrorApp : public QWidget {
    Q_OBJECT

public:
    using Check = std::function<QCoro::Task<bool>()>;
    using OnSuccess = std::function<void()>;

    KeyStoreErrorApp(Check check, OnSuccess onSuccess, QWidget* parent = nullptr);
};

class KeyStoreErrorScreen : public QWidget {
    Q_OBJECT

public:
    KeyStoreErrorScreen(
        KeyStoreErrorApp::Check check, KeyStoreErrorApp::OnSuccess onSuccess, QWidget* parent = nullptr);

    bool checking() const { return m_checking; }
    bool stillFailing() const { return m_stillFailing; }

    QCoro::Task<void> retryKeyStoreCheck();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showState();
    // The column as wide as it may be here and as high as its wrapped texts need at that width.
    void placeColumn();

    KeyStoreErrorApp::Check m_check;
    KeyStoreErrorApp::OnSuccess m_onSuccess;
    bool m_checking = false;
    bool m_stillFailing = false;
    QWidget* m_column = nullptr;
    QLabel* m_still = nullptr;
    QPushButton* m_retry = nullptr;
};
