#pragma once

#include "core/scope/AppScope.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class CodeScanner;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ScanFrameSource;

// Where a scanner page takes its pictures from; the camera unless a test hands in its own.
using ScanFrameSourceFactory = std::function<ScanFrameSource*()>;
extern const Provider<ScanFrameSourceFactory> scanFrameSourceProvider;

// Reads one code with the camera: the picture covers the page, and the first non-blank code closes
// it with that code's value as read. Where the camera cannot be started, a black box says so and
// takes a typed code instead, which returns the same way. Back closes it without a value.
class CameraScannerPage : public QWidget {
    Q_OBJECT
public:
    explicit CameraScannerPage(ScanFrameSource* source, QWidget* parent = nullptr);
    ~CameraScannerPage() override;

    CodeScanner* scanner() const { return m_scanner; }
    bool cameraUnavailable() const;

Q_SIGNALS:
    // Once, with the accepted value.
    void codeAccepted(const QString& value);
    void backRequested();

private:
    void showUnavailable();
    void submitTyped();

    CodeScanner* m_scanner;
    QStackedWidget* m_body;
    QLineEdit* m_codeField = nullptr;
    QPushButton* m_confirm = nullptr;
};

// Opens the scanner page over the whole window of `context`; completes with the accepted value, or
// none when the page was closed by its back action (or from outside).
QCoro::Task<std::optional<QString>> openCameraScanner(QWidget* context);

// The function that opens the scanner page; replaceable when the scope is created.
using ScannerPage = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;
extern const Provider<ScannerPage> scannerPageProvider;
