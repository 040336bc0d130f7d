#include "shell/startup/AppWindow.h"

#include "shell/startup/StartingView.h"

#include <QVBoxLayout>

AppWindow::AppWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quarnMainWindow"));
    setWindowTitle(appTitle);
    resize(defaultWidth, defaultHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Themed from the first frame, however long start-up takes to attach the first screen.
    attach(new StartingView, appTitle);
}

void AppWindow::attach(QWidget* root, const QString& title)
{
    setWindowTitle(title);
    if (root == m_root)
        return;
    if (m_root) {
        m_root->hide();
        m_root->deleteLater();
    }
    m_root = root;
    root->setParent(this);
    layout()->addWidget(root);
    root->show();
    Q_EMIT rootAttached(root);
}
