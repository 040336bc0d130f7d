/*
 * Builds the simple pages of the cash desk: a message with an action, the no-access text and the
 * spinner. Labels take their colour from the theme of the parent they are given at that moment, so
 * that parent should already sit under the right theme. centredInFrame then moves a finished page
 * into a padded area, while the loading view goes straight into a frame.
 */
#include "shell/cashier/QuarnCashierViews.h"

#include "kit/kiosk/QuarnBrand.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/LodanLink.h"
#include "l10n/LocalizationScope.h"
#include "shell/LabelColor.h"
#include "shell/nav/CashierFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel* centredText(const QString& text, const QString& key, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(key);
    // Plain text shows markup characters in a message as they are, instead of reading them as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    setLabelColor(label, kit::lodanColorsOf(parent).textPrimary);
    return label;
}

} // namespace

// The view leaves the parent it was built under and becomes a child of the new area.
QWidget* centredInFrame(QWidget* view, int maxWidth, QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* rows = new QVBoxLayout(area);
    rows->setContentsMargins(24, 24, 24, 24);
    rows->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    view->setParent(area);
    view->setMaximumWidth(maxWidth);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The factor 100 against 1 and 1 gives the view nearly the whole row until it reaches
    // maxWidth; the side stretches share the rest. An area 1000 wide has 952 inside its margins,
    // so a view of at most 520 gets 216 on each side.
    row->addWidget(view, 100);
    row->addStretch(1);
    rows->addLayout(row);
    rows->addStretch(1);
    return area;
}

QuarnCashierErrorView::QuarnCashierErrorView(const QString& message, QWidget* action, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_cashier_error"_s);
    setMaximumWidth(maxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_message = centredText(message, u"quarn_cashier_error_message"_s, this);
    column->addWidget(m_message);
    // A null action leaves just the message; any other becomes a child of this view.
    if (action) {
        action->setParent(this);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
}

QWidget* buildCashierNoAccessView(QWidget* parent)
{
    const AppLocalizations& texts = appLocalizationsOf(parent);
    auto* view = new QWidget(parent);
    view->setObjectName(u"quarn_cashier_no_access"_s);
    view->setMaximumWidth(520);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    // The gaps differ, 12 between the texts and 16 above the link, so they are added one by one.
    column->setSpacing(0);
    column->addWidget(centredText(texts.thisAccountHasNoAccessTo(), u"quarn_cashier_body"_s, view));
    column->addSpacing(12);
    column->addWidget(centredText(texts.ifYourClubHasNoAccount(), u"quarn_cashier_no_access_create"_s, view));
    column->addSpacing(16);
    auto* open = new LodanLink(false, view);
    open->setObjectName(u"quarn_cashier_open_lodan"_s);
    column->addWidget(open, 0, Qt::AlignHCenter);
    return view;
}

QWidget* buildCashierLoadingView(QWidget* parent)
{
    // Made without a parent; the frame adopts it as its content.
    QWidget* spinner = kit::buildQuarnSpinner();
    spinner->setObjectName(u"quarn_cashier_loading"_s);
    return new CashierFrame(std::nullopt, spinner, parent);
}
