/*
 * Holds one root view at a time and swaps it when start-up moves on, beginning with the starting
 * view. The window is fitted to the screen once at construction and again at the first showing,
 * when the frame's size is known. Closing is refused while a registered lock holder is visible,
 * unless closeToQuit was used. On Windows it also handles the title bar theme and the minimum size
 * itself.
 */
#include "shell/startup/AppWindow.h"

#include "core/log/LocalLog.h"
#include "shell/startup/StartingView.h"
#include "shell/startup/WindowFit.h"

#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

#ifdef Q_OS_WIN
#include "TitleBarTheme.h"
#include "WindowGeometry.h"

#include <windows.h>
#endif

AppWindow::AppWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quarnMainWindow"));
    setWindowTitle(appTitle);
    resize(defaultWidth, defaultHeight);
    setMinimumSize(minimumWidth, minimumHeight);
    fitToScreen();
    // The layout must exist before the first attach, which adds the root to it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Themed from the first frame, however long start-up takes to attach the first screen.
    attach(new StartingView, appTitle);
}

void AppWindow::fitToScreen()
{
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect available = shown->availableGeometry();
    // Before the first showing the window system has not told the frame yet; it is known after.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
        frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    // The minimum is lowered first: Qt would otherwise hold the new geometry to the old minimum on
    // a small screen.
    setMinimumSize(fittedMinimumSize(QSize(minimumWidth, minimumHeight), available, frame));
    const QRect fitted = fitWindowToScreen(QSize(defaultWidth, defaultHeight), available, frame);
    // A window that already has the fitted size and lies inside the available area keeps its
    // position.
    if (fitted.size() != size() || !available.contains(frameGeometry()))
        setGeometry(fitted);
}

void AppWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
#ifdef Q_OS_WIN
    applyTitleBarTheme(reinterpret_cast<HWND>(winId()));
#endif
    // Later showings skip the fitting, so a size or position the user chose survives hiding and
    // showing.
    if (m_fitted)
        return;
    m_fitted = true;
    fitToScreen();
}

void AppWindow::lockClosingWhileShown(QWidget* holder)
{
    // A destroyed holder leaves a null QPointer behind; these are dropped here and before each
    // close check.
    m_closeLocks.removeAll(nullptr);
    if (!m_closeLocks.contains(holder))
        m_closeLocks.append(holder);
}

void AppWindow::closeToQuit()
{
    // Set before close, because close runs closeEvent at once and the flag has to override the
    // locks there.
    m_quitting = true;
    close();
}

void AppWindow::closeEvent(QCloseEvent* event)
{
    m_closeLocks.removeAll(nullptr);
    // A hidden holder does not lock but stays in the list, so it locks again when it is shown
    // again.
    const bool locked = std::any_of(m_closeLocks.cbegin(), m_closeLocks.cend(),
        [](const QPointer<QWidget>& holder) { return holder->isVisible(); });
    if (locked && !m_quitting) {
        qCInfo(lcStartup) << "the window stays open: a kiosk pass is present";
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void AppWindow::attach(QWidget* root, const QString& title)
{
    // The title changes even when the same root is attached again.
    setWindowTitle(title);
    if (root == m_root)
        return;
    if (m_root) {
        m_root->hide();
        // Deferred deletion, since attach may be called from a handler of the old root that is
        // still running.
        m_root->deleteLater();
    }
    m_root = root;
    // A root made inside the window keeps its parent; setting a parent again would make Qt restyle
    // it.
    if (root->parentWidget() != this)
        root->setParent(this);
    layout()->addWidget(root);
    root->show();
    qCInfo(lcStartup).noquote() << "shows" << root->metaObject()->className();
    Q_EMIT rootAttached(root);
}

#ifdef Q_OS_WIN
bool AppWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    const MSG* msg = static_cast<const MSG*>(message);
    switch (msg->message) {
    case WM_GETMINMAXINFO: {
        // Windows expects this minimum in physical pixels, so it is worked out for the DPI of the
        // window's current monitor.
        const PixelSize minimum = minimumTrackSize(::GetDpiForWindow(msg->hwnd));
        auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        info->ptMinTrackSize.x = minimum.width;
        info->ptMinTrackSize.y = minimum.height;
        *result = 0;
        // Returning true ends the handling here, so Qt does not replace the minimum with its own.
        return true;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
    case WM_SETTINGCHANGE:
        applyTitleBarTheme(msg->hwnd);
        // The message still goes on to Qt, which reacts to setting changes too.
        break;
    default:
        break;
    }
    return QWidget::nativeEvent(eventType, message, result);
}
#endif
