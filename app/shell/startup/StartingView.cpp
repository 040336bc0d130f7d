#include "shell/startup/StartingView.h"

#include "kit/kiosk/QuarnBrand.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"

#include <QVBoxLayout>

StartingView::StartingView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quarn_starting"));
    kit::setWidgetTheme(this, kit::buildQuarnDarkTheme());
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
