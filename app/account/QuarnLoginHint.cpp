/*
 * Builds the small block below the sign-in form: a grey, centred hint and a flat link, stacked
 * without outer margins. Texts and colours are read once, in the constructor.
 */
#include "account/QuarnLoginHint.h"

#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/widgets/LodanLink.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QuarnLoginHint::QuarnLoginHint(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_login_hint"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Localisations are looked up from the parent when there is one; without a parent the new
    // widget itself is the starting point.
    auto* hint = new QLabel(appLocalizationsOf(parent ? parent : this).noAccountYetTheAccountClub(), this);
    hint->setObjectName(u"quarn_login_lodan_hint"_s);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    QFont font = hint->font();
    font.setPixelSize(14);
    hint->setFont(font);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, kit::zelmorColorsOf(parent ? parent : this).textSecondary);
    hint->setPalette(palette);
    column->addWidget(hint);
    auto* link = new LodanLink(true, this);
    link->setObjectName(u"quarn_login_open_lodan"_s);
    link->setProperty(kit::kKindProperty, u"flat"_s);
    column->addWidget(link, 0, Qt::AlignHCenter);
}
