/*
 * Shows the final message and treats a tap, four keys and an accessible press alike:
 * mousePressEvent, keyPressEvent and accessiblePress each call m_onBack. The constructor picks the
 * texts by alreadyPresent and makes the children ignore the mouse, so presses reach the view
 * itself. The view keeps no state besides the callback and leaves what follows to its owner.
 */
#include "kiosk/entrance/QuarnEntranceDone.h"

#include "kiosk/entrance/EntranceWidgets.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/CallOut.h"
#include "l10n/LocalizationScope.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

QuarnEntranceDone::QuarnEntranceDone(bool alreadyPresent, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("quarn_entrance_done"));
    // Lets the view take the focus, which it needs for keyPressEvent to be called.
    setFocusPolicy(Qt::StrongFocus);
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors c = kit::zelmorColorsOf(parent);
    const qreal s = kit::quarnScaleOf(parent);
    QVBoxLayout* column = entranceColumn(this, 720, false);
    auto* icon = new kit::ZelmorIcon(kit::LodanIconName::checkCircle, 120 * s, c.accentText, this);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* title = kit::kioskLabel(alreadyPresent ? texts.youAreAlreadySignedIn() : texts.youAreSignedIn(),
        kit::kioskTextStyle(this, kit::TextRole::headlineMedium).withSize(32 * s).withWeight(800), c.text,
        this);
    title->setObjectName(QStringLiteral("quarn_entrance_done_title"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* line = kit::kioskLabel(
        alreadyPresent ? texts.youAreAlreadySignedInToday() : texts.yourVisitIsInTheZorarBook(),
        kit::kioskTextStyle(this, kit::TextRole::titleMedium).withSize(20 * s), c.textSecondary, this);
    line->setObjectName(QStringLiteral("quarn_entrance_done_text"));
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    // Runs after the last child is built: a label left out would be the target of the press
    // instead of the view.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The labels already hold the texts chosen above, so what is read aloud matches what is shown.
    setAccessibleName(title->text());
    setAccessibleDescription(line->text());
}

void QuarnEntranceDone::accessiblePress()
{
    kit::callOut(m_onBack);
}

void QuarnEntranceDone::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    kit::callOut(m_onBack);
}

void QuarnEntranceDone::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space
        || event->key() == Qt::Key_Escape) {
        event->accept();
        kit::callOut(m_onBack);
        return;
    }
    // Other keys go to the base class, which ignores them, so the parent can still use them.
    QWidget::keyPressEvent(event);
}
