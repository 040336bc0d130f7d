#pragma once

#include <QWidget>

#include <chrono>

// A page pushed over the whole window (the staff PIN set-up from the rail): it covers what is
// below, follows the window's size and goes away when closed.
class ShellPage : public QWidget {
    Q_OBJECT

public:
    static ShellPage* push(QWidget* window, const QString& key, QWidget* content);
    // The open page of that key over the window, or null.
    static ShellPage* openIn(QWidget* window, const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ShellPage(QWidget* window, const QString& key, QWidget* content);
};

// A short note at the bottom of the window that hides after the duration.
QWidget* showShellSnackBar(QWidget* window, const QString& text, std::chrono::milliseconds duration);
