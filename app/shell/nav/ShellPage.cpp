/*
 * Lays a page as a child widget over a whole window and shows short notes at the window's bottom
 * edge. A page's key is its object name, and the whole life cycle rests on it: push sets the name,
 * openIn searches for it and closeEvent clears it. An event filter on the window keeps the page at
 * the window's size.
 */
#include "shell/nav/ShellPage.h"

#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeData.h"
#include "shell/LabelColor.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ShellPage::ShellPage(QWidget* window, const QString& key, QWidget* content)
    : QWidget(window)
{
    setObjectName(key);
    // A child widget paints no background of its own by default, so without this the window's
    // content would show through.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

ShellPage* ShellPage::push(QWidget* window, const QString& key, QWidget* content)
{
    auto* page = new ShellPage(window, key, content);
    page->show();
    page->raise();
    // The keys go to the page's own first control (Escape among them, which the view answers),
    // not to the holder around it.
    QWidget* first = content->focusWidget();
    // Runs after show(), because isVisible() is false before it. The focus chain is a ring, so
    // coming back to content ends the search; widgets outside content are skipped on the way.
    for (QWidget* w = content->nextInFocusChain(); !first && w && w != content; w = w->nextInFocusChain())
        if (content->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            first = w;
    (first ? first : content)->setFocus(Qt::OtherFocusReason);
    return page;
}

ShellPage* ShellPage::openIn(QWidget* window, const QString& key)
{
    return window ? window->findChild<ShellPage*>(key, Qt::FindDirectChildrenOnly) : nullptr;
}

bool ShellPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ShellPage::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    // Gone from the searches at once, deleted once the event that closed it has finished.
    setObjectName(QString());
    deleteLater();
}

QWidget* showShellSnackBar(QWidget* window, const QString& text, std::chrono::milliseconds duration)
{
    auto* bar = new QFrame(window);
    bar->setObjectName(u"quarn_snack_bar"_s);
    bar->setProperty(kit::kKindProperty, u"snackBar"_s);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* label = new QLabel(text, bar);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    if (const kit::ThemePtr theme = kit::themeOf(window);
        theme && theme->snackBar && theme->snackBar->content.color)
        setLabelColor(label, *theme->snackBar->content.color);
    bar->adjustSize();
    // The window's limit wins over the minimum of 280: in a window 1000 wide a hint of 200 gives
    // 280 at x 360, and in one 300 wide it gives 268 at x 16.
    const int width = qMin(window->width() - 32, qMax(bar->sizeHint().width(), 280));
    bar->setGeometry((window->width() - width) / 2, window->height() - bar->sizeHint().height() - 24, width,
        bar->sizeHint().height());
    bar->show();
    bar->raise();
    // With the bar as context, the timer's call is dropped if the window has already deleted the
    // bar.
    QTimer::singleShot(duration, bar, &QObject::deleteLater);
    return bar;
}
