/*
 * Builds the start page, a logo above a spinner centred by the stretches around them, and on its
 * first paint queues the load of the theme's fonts.
 */
#include "shell/startup/StartingView.h"

#include "kit/kiosk/QuarnBrand.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeFontLoading.h"
#include "kit/theme/Themes.h"

#include <QTimer>
#include <QVBoxLayout>

StartingView::StartingView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quarn_starting"));
    m_theme = kit::buildQuarnDarkTheme();
    kit::setWidgetTheme(this, m_theme);
    setAutoFillBackground(true);

    auto* logo = new kit::QuarnLogo(this);
    logo->setFixedWidth(240);
    auto* spinner = new kit::QuarnSpinner(this);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(24);
    layout->addStretch();
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void StartingView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Later paints, such as those after a resize, stop here, so each view queues the load once.
    // The queued call holds its own theme pointer.
    if (m_fontsLoading)
        return;
    m_fontsLoading = true;
    // After this frame has gone out.
    QTimer::singleShot(0, this, [theme = m_theme] { kit::loadThemeFonts(*theme); });
}
