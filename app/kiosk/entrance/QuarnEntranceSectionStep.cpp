/*
 * Builds the whole step in the constructor from the card lookup and keeps no state of its own. The
 * visitor's answer leaves through one callback, as a chosen section or as an empty optional, and
 * going back has its own callback. The lookup is read only during construction, so the caller may
 * pass a temporary.
 */
#include "kiosk/entrance/QuarnEntranceSectionStep.h"

#include "kiosk/entrance/EntranceWidgets.h"
#include "kit/format/OutsideText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QVBoxLayout>

QuarnEntranceSectionStep::QuarnEntranceSectionStep(const QuarnCardLookup& lookup,
    std::function<void(const std::optional<QuarnSection>&)> onPick, std::function<void()> onBack,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quarn_entrance_section_step"));
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors c = kit::zelmorColorsOf(parent);
    const qreal s = kit::quarnScaleOf(parent);
    QVBoxLayout* column = entranceColumn(this, 720);
    QLabel* hello = kit::kioskLabel(texts.hello(cardHolderShortName(lookup)),
        kit::kioskTextStyle(this, kit::TextRole::headlineMedium).withSize(28 * s).withWeight(800), c.text,
        this);
    hello->setObjectName(QStringLiteral("quarn_entrance_section_hello"));
    hello->setAlignment(Qt::AlignCenter);
    column->addWidget(hello);
    QLabel* question = kit::kioskLabel(texts.areYouHereForASection(),
        kit::kioskTextStyle(this, kit::TextRole::titleMedium).withSize(20 * s), c.text, this);
    question->setObjectName(QStringLiteral("quarn_entrance_section_question"));
    question->setAlignment(Qt::AlignCenter);
    column->addWidget(question);
    // Buttons follow the order of the lookup's list. With an empty list the loop adds nothing, and
    // the choice without a section and the back button remain.
    for (const QuarnSection& section : lookup.sections) {
        QPushButton* button = entranceButton(texts.iAmHereForTheSection(kit::outsideLine(section.name)),
            QStringLiteral("quarn_entrance_section_") + section.id, true, int(88 * s), this);
        kit::describeCutText(button, section.name);
        // Both captures are copies: the click comes long after the constructor has returned, when
        // references to the loop's section or to the onPick parameter would dangle.
        connect(button, &QPushButton::clicked, this, [onPick, section] { onPick(section); });
        column->addWidget(button);
    }
    QPushButton* none = entranceButton(
        texts.iAmShootingOnMyOwn(), QStringLiteral("quarn_entrance_section_none"), false, int(88 * s), this);
    // An empty optional is an answer too: the visitor came without a section, which differs from
    // going back.
    connect(none, &QPushButton::clicked, this, [onPick] { onPick(std::nullopt); });
    column->addWidget(none);
    QPushButton* back = entranceBackButton(texts.backPart(), s, std::move(onBack), this);
    column->addWidget(back);
}
