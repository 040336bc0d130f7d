/*
 * Builds the smaller pieces of the visit book's tab: the chain check's alert and status line, the
 * card of sums, and a name with its section pill. Each function makes fresh widgets or text from
 * the records given and keeps nothing, so changed data means building the piece again. The object
 * names are set from keys, which lets a widget be found by name later.
 */
#include "book/BookTabParts.h"

#include "book/SectionPill.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/VenueLocalizations.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

// Always returns a widget, so the caller can add it to a layout without a null check. It has no
// parent yet; the caller has to give it one or delete it.
QWidget* chainAlertBanner(
    const VenueLocalizations& texts, const std::optional<VenueChainStatus>& status, const QString& key)
{
    // A status that is absent, never checked or ok shows nothing. The null test must come first,
    // as the other two look inside the optional. A status with ok false but no checkedAt raises no
    // alert either.
    if (!status || !status->checkedAt || status->ok) {
        auto* nothing = new QWidget;
        nothing->setFixedSize(0, 0);
        return nothing;
    }
    LodanAlertBox::Params params;
    // Without a number for the first bad entry the message is given 0.
    params.message = texts.theNightlyCheckFoundThatSomeone(status->firstBadChainNo.value_or(0));
    auto* alert = new LodanAlertBox(params);
    alert->setObjectName(key);
    return alert;
}

QString chainStatusText(const VenueLocalizations& texts, const VenueChainStatus& status)
{
    if (!status.checkedAt)
        return texts.theProgramChecksTheBookBy2();
    return texts.theProgramChecksTheBookBy(formatDateTimeDmyHm(status.checkedAt));
}

namespace {

// The label stands above its value. `block` starts without a parent, and its layout takes
// ownership of both texts as they are added.
QWidget* sumBlock(const QString& key, const QString& label, const QString& value, bool emphasised)
{
    auto* block = new QWidget;
    block->setObjectName(key);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new LodanText(label, lodanTextStyle(block, 13, 400, lodanColorsOf(block).textSecondary),
        LodanText::Mode::singleLine));
    column->addWidget(new LodanText(value,
        lodanTextStyle(
            block, emphasised ? 20 : 16, emphasised ? 700 : 500, lodanColorsOf(block).textPrimary, true),
        LodanText::Mode::singleLine));
    return block;
}

} // namespace

QWidget* buildBookSumsCard(const VenueLocalizations& texts, const VenueBookSums& sums)
{
    auto* wrap = new QWidget;
    auto* flow = new LodanFlowLayout(32, 12, wrap);
    // The blocks flow in the order they are added and wrap as the width shrinks. The total is the
    // one block drawn larger and bolder.
    flow->addWidget(sumBlock(
        u"venue-book-sum-bills"_s, texts.totalForTheSelectedZorar(), texts.billCount(sums.bills), false));
    flow->addWidget(sumBlock(u"venue-book-sum-total"_s, texts.total(), formatCents(sums.totalCents), true));
    flow->addWidget(sumBlock(u"venue-book-sum-paid"_s, texts.paid(), formatCents(sums.paidCents), false));
    flow->addWidget(sumBlock(u"venue-book-sum-cash"_s, texts.cash(), formatCents(sums.cashCents), false));
    flow->addWidget(sumBlock(u"venue-book-sum-card"_s, texts.card(), formatCents(sums.cardCents), false));
    // The amount due gets a block only when something is owed, so zero or a negative amount leaves
    // it out.
    if (sums.dueCents > 0)
        flow->addWidget(sumBlock(u"venue-book-sum-due"_s, texts.due2(), formatCents(sums.dueCents), false));
    QWidget* card = buildLodanCard(wrap, 16);
    card->setObjectName(u"venue-book-sums"_s);
    return card;
}

// Returns null when there is no section, so the caller has to test the result and show the plain
// name itself. `parent` owns the box and also supplies the text's style and colour, so it must be
// a live widget.
QWidget* nameWithSectionPill(QWidget* parent, const QString& name, const QString& pillKey,
    const std::optional<QString>& sectionName, bool verified, bool stacked)
{
    if (!sectionName)
        return nullptr;
    auto* box = new QWidget(parent);
    auto* text = new LodanText(name, lodanTextStyle(parent, 14, 400, lodanColorsOf(parent).textPrimary),
        LodanText::Mode::singleLineClipped, box);
    auto* pill = new VenueSectionPill(*sectionName, verified, stacked, box);
    pill->setObjectName(pillKey);
    // Stacked puts the pill under the name, aligned left so that it keeps its own width instead of
    // filling the column. Otherwise the two share a line, and the pill wraps below when there is
    // no room.
    if (stacked) {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(text);
        column->addWidget(pill, 0, Qt::AlignLeft);
    } else {
        auto* flow = new LodanFlowLayout(8, 2, box);
        flow->setRunAlignment(Qt::AlignVCenter);
        flow->addWidget(text);
        flow->addWidget(pill);
    }
    return box;
}
