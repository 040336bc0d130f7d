/*
 * Builds the welcome view once, in the constructor; later only the direction of the button row
 * changes. The card and manual callbacks are handed to their buttons, while the exit callback is
 * kept in the object because the event filter runs it. On every resize the width left for the row
 * decides its direction, and sideBySide reads that direction back from the layout, so there is no
 * separate flag to keep in step.
 */
#include "kiosk/entrance/QuarnEntranceHome.h"

#include "kiosk/entrance/EntranceWidgets.h"
#include "kit/format/OutsideText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/CallOut.h"
#include "l10n/LocalizationScope.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

QuarnEntranceHome::QuarnEntranceHome(QString venueName, std::function<void()> onCard,
    std::function<void()> onManual, std::function<void()> onExit, QWidget* parent)
    : QWidget(parent)
    , m_onExit(std::move(onExit))
{
    setObjectName(QStringLiteral("quarn_mode_entrance"));
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors c = kit::zelmorColorsOf(parent);
    const qreal s = kit::quarnScaleOf(parent);
    // This 820 is the same limit that resizeEvent applies to the available width; changing one
    // without the other would switch the buttons at the wrong width.
    QVBoxLayout* column = entranceColumn(this, 820, false);

    m_logo = kit::buildQuarnLogo();
    m_logo->setParent(this);
    m_logo->setObjectName(QStringLiteral("quarn_entrance_logo"));
    m_logo->setMaximumHeight(int(120 * s));
    // The double click is caught by this object's eventFilter, which recognises the logo by
    // comparing against m_logo.
    m_logo->installEventFilter(this);
    column->addWidget(m_logo);

    QLabel* venue = kit::kioskLabel(kit::outsideLine(venueName),
        kit::kioskTextStyle(this, kit::TextRole::headlineMedium).withSize(32 * s).withWeight(800), c.text,
        this);
    venue->setObjectName(QStringLiteral("quarn_entrance_venue"));
    kit::describeCutText(venue, venueName);
    venue->setAlignment(Qt::AlignCenter);
    column->addWidget(venue);
    QLabel* invitation = kit::kioskLabel(texts.signInToTheZorarBook(),
        kit::kioskTextStyle(this, kit::TextRole::titleMedium).withSize(20 * s), c.textSecondary, this);
    invitation->setObjectName(QStringLiteral("quarn_entrance_invitation"));
    invitation->setAlignment(Qt::AlignCenter);
    column->addWidget(invitation);
    column->addSpacing(int(16 * s));

    m_choices = new QBoxLayout(QBoxLayout::LeftToRight);
    m_choices->setSpacing(int(16 * s));
    m_card = new EntranceChoiceButton(
        kit::LodanIconName::identificationCard, texts.iHaveACard(), true, 132 * s, std::move(onCard), this);
    m_card->setObjectName(QStringLiteral("quarn_entrance_card"));
    auto* manual = new EntranceChoiceButton(
        kit::LodanIconName::fileText, texts.iWillFillInByHand(), false, 132 * s, std::move(onManual), this);
    manual->setObjectName(QStringLiteral("quarn_entrance_manual"));
    // Equal stretch factors give both buttons the same share of the row.
    m_choices->addWidget(m_card, 1);
    m_choices->addWidget(manual, 1);
    column->addLayout(m_choices);
}

bool QuarnEntranceHome::sideBySide() const
{
    return m_choices->direction() == QBoxLayout::LeftToRight;
}

void QuarnEntranceHome::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width the two buttons have: the column's, which is at most 820 and keeps 24 each side.
    const int available = qMin(event->size().width() - 48, 820);
    // A view 688 wide leaves 640 and keeps the buttons side by side; at 687 it leaves 639 and they
    // are stacked.
    m_choices->setDirection(available >= sideBySideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

bool QuarnEntranceHome::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the double click here, so the logo itself does not get it; every other
    // event goes on as usual.
    if (watched == m_logo && event->type() == QEvent::MouseButtonDblClick) {
        kit::callOut(m_onExit);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
