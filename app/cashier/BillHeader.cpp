/*
 * Builds the top of the bill panel and words the bill pill of a pool row, all from records passed
 * in. The choices widget is made first, from the bill, and then handed to the header, which takes
 * it as a child and wraps it beside the name. Picks and the close click leave through callbacks,
 * which may be empty. The widgets have no setters, so a newer bill, visit or busy value is shown
 * by building them again.
 */
#include "cashier/BillHeader.h"

#include "book/BillLabels.h"
#include "cashier/BillEntries.h"
#include "kit/format/MoneyFormat.h"
#include "kit/format/NameNormalization.h"
#include "kit/format/OutsideText.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanSelect.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A chip in the success colours: the member club's short name with a verified mark.
class MemberClubChip : public QWidget {
public:
    MemberClubChip(const VenueMemberClub& club, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(u"venue-member-club"_s);
        const VenueLocalizations& t = venueLocalizationsOf(parent);
        // The label carries just the short name and may be clipped, so the full name is given
        // here.
        kit::setPlainToolTip(this, t.memberOf(club.name) + u". "_s + t.theTillGivesThemMemberPrices());
        const kit::LodanColors c = kit::lodanColorsOf(parent);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 3, 10, 3);
        row->setSpacing(4);
        // The icon is created without a parent; the layout makes it a child of this chip, which
        // then deletes it.
        row->addWidget(new kit::LodanIconWidget(kit::LodanGlyph::checkCircleOutline, 14, c.successText));
        row->addWidget(billview::text(
            parent, club.shortName, 12.5, 700, c.successText, kit::LodanText::Mode::singleLineClipped));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const kit::LodanColors c = kit::lodanColorsOf(this);
        painter.setPen(QPen(c.successBorder, 1));
        painter.setBrush(c.successTint);
        // The 1-pixel pen is centred on the outline, so the half-pixel inset keeps it inside the
        // widget: a 100 by 24 chip is outlined from 0.5 to 99.5 and from 0.5 to 23.5. Half the
        // height as radius rounds the ends fully.
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    }
};

// The first entry has an empty id and stands for no choice, so a visit without a kind or lane
// still matches an option. Picking it hands the setter an empty string, which BillPanelController
// sends as null.
QList<kit::LodanSelectOption<QString>> selectOptions(
    const QString& emptyLabel, const QList<VenueCatalogItem>& items)
{
    QList<kit::LodanSelectOption<QString>> options { { QString(), emptyLabel } };
    for (const VenueCatalogItem& item : items)
        options.append({ item.id, item.name });
    return options;
}

} // namespace

PoolBillPill poolBillPill(const VenueLocalizations& t, const VenuePoolVisit& visit)
{
    // A visit without a bill summary counts as 0 due.
    const qint64 due = visit.bill ? visit.bill->dueCents : 0;
    const QString dueText = t.due(formatCents(due));
    // Tested before the state, so an overdue visit shows its due amount whatever visitBillState
    // says. With 1250 cents due, an open bill gets the open text in the urgent tone, but the due
    // text in the warn tone once overdue.
    if (visit.overdue)
        return { dueText, kit::LodanPillTone::warn };
    switch (visitBillState(visit)) {
    case BillSummaryState::none:
        return { t.noBill(), kit::LodanPillTone::inactive };
    case BillSummaryState::paid:
        return { t.paid(), kit::LodanPillTone::ok };
    // A top-up is money owed after a payment: the same due text as an overdue visit.
    case BillSummaryState::topup:
        return { dueText, kit::LodanPillTone::warn };
    case BillSummaryState::open:
        return { t.open(formatCents(due)), kit::LodanPillTone::urgent };
    }
    // Reached only if visitBillState returns a value that none of the cases names.
    return { t.noBill(), kit::LodanPillTone::inactive };
}

QList<VenueCatalogItem> offeredChoices(const QList<VenueCatalogItem>& items, const QString& current)
{
    QList<VenueCatalogItem> offered;
    for (const VenueCatalogItem& item : items) {
        // The current item stays on offer after it was switched off, otherwise the select would
        // hold an id with no option. With A and C active and B inactive, current B gives A, B, C
        // and an empty current gives A, C. The order of the catalogue is kept.
        if (item.active || (!current.isEmpty() && item.id == current))
            offered.append(item);
    }
    return offered;
}

VenueBillHeaderChoices::VenueBillHeaderChoices(Inputs inputs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"venue-header-choices"_s);
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    // The bill's own value wins over the one in the pool row; when both lack it, the empty string
    // means nothing chosen.
    const QString currentKind
        = inputs.bill.customerKindId.value_or(inputs.visit.customerKindId.value_or(QString()));
    const QString currentLane = inputs.bill.laneId.value_or(inputs.visit.laneId.value_or(QString()));
    const QList<VenueCatalogItem> kinds = offeredChoices(inputs.catalog.customerKinds, currentKind);
    const QList<VenueCatalogItem> lanes = offeredChoices(inputs.catalog.lanes, currentLane);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (inputs.bill.memberClub)
        row->addWidget(new MemberClubChip(*inputs.bill.memberClub, this));

    const bool busy = inputs.busy;
    const auto setKind = inputs.setCustomerKind;
    // The count is of offered kinds, so three active ones plus an inactive current one make four
    // and switch to the select.
    if (kinds.size() <= 3) {
        for (const VenueCatalogItem& kind : kinds) {
            const bool selected = kind.id == currentKind;
            // Copied for the callback, which outlives the local list that `kind` refers to.
            const QString id = kind.id;
            // Clicking the selected chip clears the kind by passing an empty id.
            auto* chip = new kit::LodanChip(kind.name, selected, true, [setKind, id, selected] {
                if (setKind)
                    setKind(selected ? QString() : id);
            });
            chip->setObjectName(u"venue-kind-"_s + kind.id);
            kit::setPlainToolTip(chip, t.customerKind() + u": "_s + kind.name);
            chip->setAccessibleName(chip->toolTip());
            chip->setEnabled(!busy);
            row->addWidget(chip);
        }
    } else {
        auto* select = new kit::LodanSelect<QString>(currentKind, selectOptions(t.customerKind(), kinds),
            [setKind, busy](const QString& value) {
                // Unlike the chips, the select stays enabled during a write, so the callback
                // itself drops the pick. `busy` is the value from when the widget was built.
                if (!busy && setKind)
                    setKind(value);
            },
            { .label = t.customerKind(),
                .expand = false,
                .placeholder = {},
                .enabled = true,
                .compact = true });
        select->setObjectName(u"venue-kind-select"_s);
        row->addWidget(select);
    }

    // A venue with no lane to offer gets no select at all, not one with just the empty entry.
    if (!lanes.isEmpty()) {
        const auto setLane = inputs.setLane;
        auto* select = new kit::LodanSelect<QString>(currentLane, selectOptions(t.noLane(), lanes),
            [setLane, busy](const QString& value) {
                if (!busy && setLane)
                    setLane(value);
            },
            { .label = t.lane(), .expand = false, .placeholder = {}, .enabled = true, .compact = true });
        select->setObjectName(u"venue-lane-select"_s);
        row->addWidget(select);
    }
}

VenueBillHeader::VenueBillHeader(const VenuePoolVisit& visit, VenueBillHeaderChoices* choices,
    std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const kit::LodanColors c = kit::lodanColorsOf(parent);
    auto* row = new QHBoxLayout(this);
    // The bottom margin is one pixel larger than the top one; paintEvent draws its line in the
    // lowest pixel row.
    row->setContentsMargins(12, 8, 8, 9);
    row->setSpacing(8);
    // Name, section and choices wrap onto a second line in a narrow panel; the close button stays.
    auto* items = new QWidget(this);
    auto* flow = new kit::LodanFlowLayout(8, 6, items);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* name = billview::text(parent, lastFirstName(visit.firstName, visit.lastName), 16, 700,
        c.textPrimary, kit::LodanText::Mode::singleLine);
    name->setObjectName(u"venue-bill-name"_s);
    flow->addWidget(name);
    if (visit.sectionName) {
        auto* pill = new VenueSectionPill(*visit.sectionName, visit.sectionVerified, false, items);
        pill->setObjectName(u"venue-bill-section-pill"_s);
        flow->addWidget(pill);
    }
    if (choices) {
        // From here the header owns the choices through `items`. A null pointer is allowed and
        // leaves them out.
        choices->setParent(items);
        flow->addWidget(choices);
    }
    row->addWidget(items, 1);
    auto* close = billview::symbolButton(u"✕"_s, u"venue-bill-close"_s, t.closeTheBillPanel(), [onClose] {
        if (onClose)
            onClose();
    });
    // Top alignment keeps the button level with the first line when the items wrap.
    row->addWidget(close, 0, Qt::AlignTop);
}

void VenueBillHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), kit::lodanColorsOf(this).border);
}
