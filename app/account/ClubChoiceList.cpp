/*
 * Builds a fixed column of a title and club buttons in its constructor. The list of clubs is not
 * kept, so a changed list needs a new widget; from then on the buttons' click handlers do the
 * work.
 */
#include "account/ClubChoiceList.h"

#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ClubChoiceList::ClubChoiceList(QList<AccountOrganisation> organisations,
    std::function<void(const QString& orgId)> choose, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_cashier_clubs"_s);
    setMaximumWidth(maxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = new QLabel(appLocalizationsOf(parent ? parent : this).chooseTheClubWhoseZorarYou(), this);
    title->setObjectName(u"quarn_cashier_clubs_title"_s);
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    title->setFont(bold);
    QPalette palette = title->palette();
    // Only the active and inactive groups get the theme colour; the disabled one keeps its own.
    for (auto group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, QPalette::WindowText, kit::lodanColorsOf(parent ? parent : this).textPrimary);
    title->setPalette(palette);
    column->addWidget(title);
    // Adds to the layout's spacing of 4, leaving 12 pixels between the title and the first button.
    column->addSpacing(8);
    for (const AccountOrganisation& organisation : organisations) {
        // A club without an identifier hands an empty string to the callback.
        const QString orgId = organisation.orgId.value_or(QString());
        auto* button = new QPushButton(organisation.name, this);
        button->setObjectName(u"quarn_club_"_s + orgId);
        button->setProperty(kit::kKindProperty, u"flat"_s);
        button->setAccessibleName(organisation.name);
        button->setMinimumHeight(44);
        button->setStyleSheet(u"text-align: left; padding-left: 12px;"_s);
        // Captures copies, since the constructor's arguments are gone by the time of a click. An
        // empty callback makes the press do nothing.
        connect(button, &QPushButton::clicked, this, [choose, orgId] {
            if (choose)
                choose(orgId);
        });
        column->addWidget(button);
    }
}
