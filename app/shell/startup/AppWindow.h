#pragma once

#include <QPointer>
#include <QWidget>

// The application's one window. Start-up attaches the root view into it, and the key-store retry
// replaces the error view with the root view.
class AppWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 800;
    static constexpr int minimumWidth = 1024;
    static constexpr int minimumHeight = 700;

    explicit AppWindow(QWidget* parent = nullptr);

    static inline const QString appTitle = QStringLiteral("Zelmor Quarn");

    // The window takes the view; the view it replaces is deleted. The title is the attached
    // application's: the key-store error application has none.
    void attach(QWidget* root, const QString& title = appTitle);
    QWidget* root() const { return m_root; }

    // While `holder` is shown, closing the window (its close button, Alt+F4, the window manager)
    // does nothing: a kiosk is left by its own exit paths, never to the desktop. The lock ends
    // with the holder.
    void lockClosingWhileShown(QWidget* holder);
    // Quitting by a signal closes the window whatever holds it.
    void closeToQuit();

Q_SIGNALS:
    void rootAttached(QWidget* root);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
#ifdef Q_OS_WIN
    // The minimum track size at the window's DPI and the title bar that follows light or dark apps.
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    // On the screen it opens on, the window (with its frame) fits the available area.
    void fitToScreen();

    QPointer<QWidget> m_root;
    bool m_fitted = false;
    QList<QPointer<QWidget>> m_closeLocks;
    bool m_quitting = false;
};
