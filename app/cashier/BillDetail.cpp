/*
 * Builds the scrolling body of a shown bill from the controller's state and the price catalogue.
 * An update() swaps the catalogue, adds or removes the stale banner, has rebuildEntries() make
 * fresh tiles, ammunition rows and payment rows, and then hands new inputs to the add-line and
 * labels panels, which stay in place. Clicks go the other way: child widgets call lambdas that
 * lock a weak pointer to the controller and pass the request on, or do nothing once it is gone.
 * The scroll position survives a rebuild through m_scrollWanted, which keepScrollPosition() and
 * two scroll bar connections share.
 */
#include "cashier/BillDetail.h"

#include "book/BillLabels.h"
#include "book/VisitLabelsPanel.h"
#include "cashier/AddLinePanel.h"
#include "core/async/DetachedTask.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "kit/format/OutsideText.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanValueText.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Lower-cases the text and drops its white space, so names typed differently still compare equal:
// "9 mm Luger" and "9MM luger" both become "9mmluger". The result is for comparing, not for
// display.
QString matchKey(const QString& text)
{
    QString key;
    for (const QChar c : text.toLower()) {
        if (!c.isSpace())
            key.append(c);
    }
    return key;
}

// Drops empty parts before joining, so a missing value leaves no doubled separator: "a", "" and
// "b" with ", " give "a, b". If no part has text the result is empty, which the line tile uses to
// leave out its second line.
QString joinNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

// A finished answer of false in task form, for when there is no controller to ask.
QCoro::Task<bool> noLineAdded()
{
    co_return false;
}

// Adds a line while the bill panel's controller is there; its own step guards what follows the
// answer, so the controller is not held here.
QCoro::Task<bool> addBillLineTo(
    const std::weak_ptr<BillPanelController>& weak, VenuePriceItem item, QString quantity)
{
    // This is a plain function, not a coroutine, so the lock is taken during the call itself and
    // the strong pointer is dropped on return, while the task may still be running. Adding
    // co_await here would keep the controller alive until the answer.
    if (const std::shared_ptr<BillPanelController> panel = weak.lock())
        return panel->addBillLine(std::move(item), std::move(quantity));
    return noLineAdded();
}

} // namespace

// Returns the name of the first type with this id. ammoRowTitle() relies on the empty result for
// an unknown id: it then shows the line's description alone.
QString ammoTypeName(const VenueCatalog& catalog, const QString& ammoTypeId)
{
    for (const VenueCatalogItem& type : catalog.ammoTypes) {
        if (type.id == ammoTypeId)
            return type.name;
    }
    return {};
}

// Chooses the text by component kind: ammunition reads like "Luger × 10", instructor and time show
// their minutes. Any other kind falls through to its own label, so a new kind still appears
// without a change here.
QString componentText(
    const VenueLocalizations& texts, const VenueCatalog& catalog, const VenuePriceComponent& component)
{
    const QString& kind = component.componentKind;
    if (kind == u"ammo")
        return ammoTypeName(catalog, component.ammoTypeId.value_or(QString())) + u" × "_s
            + QString::number(component.qty);
    if (kind == u"instructor")
        return texts.instructorMin(component.minutes);
    if (kind == u"time")
        return texts.timeMin(component.minutes);
    return component.label;
}

// Builds the title from the first line with a positive quantity and adds the type's name unless
// the description already holds it. With the name "9 mm", the description "Shots 9mm" stays as it
// is, while "Range ammo" becomes "Range ammo · 9 mm".
QString ammoRowTitle(const VenueBillAmmoGroup& group, const VenueCatalog& catalog)
{
    // The bill's own total is asked first, its calibre standing in for an empty name; the
    // catalogue is searched just for groups that have lines but no total.
    QString base;
    if (group.total)
        base = group.total->name.isEmpty() ? group.total->caliber : group.total->name;
    else
        base = ammoTypeName(catalog, group.ammoTypeId);
    for (const VenueBillLine& line : group.lines) {
        // Lines that take rounds back or count none do not name the row; the next line is tried
        // instead.
        if (line.qty <= 0)
            continue;
        const QString& description = line.description;
        if (base.isEmpty() || matchKey(description).contains(matchKey(base)))
            return description;
        return description + u" · "_s + base;
    }
    if (group.total && !group.total->caliber.isEmpty() && group.total->caliber != group.total->name)
        return group.total->name + u" ("_s + group.total->caliber + u')';
    return base;
}

// Compares the rounds billed by the lines with the group's running total. With a total of 30 and
// one line of 20, the row shows the unit price and a note for the 10 rounds still missing from the
// bill. With a total of 30 and no lines, just the "not yet billed" text appears.
QString ammoRowDetail(const VenueLocalizations& texts, const VenueBillAmmoGroup& group, bool unpriced)
{
    // Quantities are summed with their sign, so lines of 10 and -10 count as nothing billed and no
    // price is shown. The set of prices tells whether one unit price holds for the whole row.
    qint64 billed = 0;
    QSet<qint64> prices;
    for (const VenueBillLine& line : group.lines) {
        billed += line.qty;
        prices.insert(line.unitPriceCents);
    }
    // Without a total the billed count stands in for it, so the difference below is 0 and no
    // missing rounds are reported.
    const qint64 rounds = group.total ? group.total->total : billed;
    QStringList parts;
    // With a total, the count already stands between the row's buttons, so the price is shown per
    // item; without one, the count has to be part of this text. When prices differ, no price is
    // shown, and a group without a total shows just its count.
    if (billed != 0 && prices.size() == 1) {
        const qint64 price = *prices.cbegin();
        parts << (group.total ? formatCents(price) + u' ' + texts.perItem()
                              : QString::number(billed) + u" × "_s + formatCents(price));
    } else if (billed != 0 && !group.total) {
        parts << QString::number(billed);
    }
    if (!unpriced && rounds - billed > 0)
        parts << (billed != 0 ? texts.roundsNotYetOnTheBill(rounds - billed) : texts.roundsNotYetBilled());
    return parts.join(u" · "_s);
}

VenueBillLineTile::VenueBillLineTile(const VenueBillLine& line, const VenueCatalog& catalog, bool busy,
    std::function<void(VenueBillLine)> storno, QWidget* parent)
    : QWidget(parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const kit::LodanColors c = kit::lodanColorsOf(parent);
    auto* inner = new QWidget(this);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);

    // A reversing line gets its own wording and the danger colour. This is separate from
    // line.stornoDone, which marks a line that has itself been reversed and adds a word to the
    // second row.
    const bool reversing = isStornoLine(line);
    auto* title = billview::text(this, reversing ? t.reversal(line.description) : line.description, 14, 500,
        reversing ? c.dangerText : c.textPrimary, kit::LodanText::Mode::singleLine);
    title->setObjectName(u"venue-line-title-"_s + line.id);
    kit::setPlainToolTip(title,
        joinNonEmpty({ vatRateLabel(t, line.vatRate), line.author, authorKindLabel(t, line.authorKind),
                         formatTimeHm(line.createdAt), line.laneName },
            u" · "_s));
    first->addWidget(title, 1);
    auto* quantity
        = billview::text(this, QString::number(line.qty) + u" × "_s + formatCents(line.unitPriceCents), 12.5,
            400, c.textSecondary, kit::LodanText::Mode::singleLineClipped, true);
    first->addWidget(quantity);
    auto* amount = billview::text(this, formatCents(line.amountCents), 14, 700,
        line.amountCents < 0 ? c.dangerText : c.textPrimary, kit::LodanText::Mode::singleLineClipped, true);
    amount->setObjectName(u"venue-line-amount-"_s + line.id);
    first->addWidget(amount);
    // A line that cannot be reversed has no button at all, whereas a busy panel keeps the button
    // and disables it, so the row does not change its layout while a request runs.
    if (canStornoLine(line)) {
        // The callback and the line are captured by value because the button is clicked long after
        // the constructor's references have ended.
        auto* reverse
            = billview::button(t.reverse(), u"venue-storno-"_s + line.id, u"flat"_s, [storno, line] {
                  if (storno)
                      storno(line);
              });
        reverse->setAccessibleName(t.reverse2(line.description));
        reverse->setEnabled(!busy);
        first->addWidget(reverse);
    }
    column->addLayout(first);

    QStringList components;
    for (const VenuePriceComponent& component : line.components)
        components << componentText(t, catalog, component);
    const QString second = joinNonEmpty(
        { joinNonEmpty(components, u", "_s), line.reason.isEmpty() ? QString() : t.reason2(line.reason),
            line.stornoDone ? t.reversed() : QString() },
        u" · "_s);
    if (!second.isEmpty()) {
        auto* secondLine = billview::text(this, second, 12.5, 400, c.textSecondary);
        // Caps the text at two rows of size 12.5 with a line height of 1.5: 37.5 is cut to 37, and
        // 2 pixels of slack make 39.
        secondLine->setMaximumHeight(int(12.5 * 1.5 * 2) + 2);
        column->addWidget(secondLine);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(billview::card(inner, u"venue-line-"_s + line.id));
}

VenueBillAmmoSection::VenueBillAmmoSection(const VenueBillAmmoGroup& group, const VenueCatalog& catalog,
    bool unpriced, bool busy, std::function<void(VenueBillAmmoTotal, int)> addShot, QWidget* parent)
    : QWidget(parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const kit::LodanColors c = kit::lodanColorsOf(parent);
    const QString type = group.ammoTypeId;
    auto* inner = new QWidget(this);
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(billview::text(
        this, ammoRowTitle(group, catalog), 14, 600, c.textPrimary, kit::LodanText::Mode::singleLine));
    // The missing price warning takes the place of the detail text, so ammoRowDetail() is called
    // here with unpriced false.
    if (unpriced) {
        auto* warning = billview::text(this, t.noPriceInThePriceList(), 12.5, 500, c.warningText);
        warning->setObjectName(u"venue-ammo-unpriced-"_s + type);
        texts->addWidget(warning);
    } else if (const QString detail = ammoRowDetail(t, group, unpriced); !detail.isEmpty()) {
        texts->addWidget(
            billview::text(this, detail, 12.5, 400, c.textSecondary, kit::LodanText::Mode::singleLine, true));
    }
    row->addLayout(texts, 1);

    // A group made from lines alone has no running total to change, so it gets neither the count
    // nor the buttons. Both buttons capture the total as it was when the row was built and send it
    // along with a step of -1 or 1.
    if (group.total) {
        const VenueBillAmmoTotal total = *group.total;
        row->addWidget(billview::symbolButton(
            u"−"_s, u"venue-shot-minus-"_s + type, t.removeAShot(),
            [addShot, total] {
                if (addShot)
                    addShot(total, -1);
            },
            this));
        // The button is reached as the last item of the row, so this must directly follow its
        // addWidget(); a widget added in between would be switched instead. At a total of 0 the
        // minus button is disabled, which keeps the count from being stepped below zero here.
        row->itemAt(row->count() - 1)->widget()->setEnabled(!busy && total.total >= 1);
        auto* count = billview::text(this, QString::number(total.total), 15, 700, c.textPrimary,
            kit::LodanText::Mode::singleLineClipped, true);
        count->setObjectName(u"venue-shot-total-"_s + type);
        row->addWidget(count);
        row->addWidget(billview::symbolButton(
            u"+"_s, u"venue-shot-plus-"_s + type, t.addAShot(),
            [addShot, total] {
                if (addShot)
                    addShot(total, 1);
            },
            this));
        row->itemAt(row->count() - 1)->widget()->setEnabled(!busy);
    }
    qint64 sum = 0;
    for (const VenueBillLine& line : group.lines)
        sum += line.amountCents;
    // A group without lines shows an empty amount, not a zero, since nothing has been billed. The
    // label is still added, and its minimum width of 80 keeps the buttons of such rows in line
    // with the others.
    auto* amount = billview::text(this, group.lines.isEmpty() ? QString() : formatCents(sum), 14, 700,
        sum < 0 ? c.dangerText : c.textPrimary, kit::LodanText::Mode::singleLineClipped, true);
    amount->setMinimumWidth(80);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(amount);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(billview::card(inner, u"venue-ammo-"_s + type));
}

// Builds the lasting frame once, with empty inputs for both panels, and lets the closing update()
// fill it. The scroll bar connections are made before that call, so they already see the range
// changes it causes.
VenueBillDetail::VenueBillDetail(
    std::shared_ptr<BillPanelController> panel, VenueCatalog catalog, QWidget* parent)
    : QWidget(parent)
    , m_panel(std::move(panel))
    , m_catalog(std::move(catalog))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = billview::scrollArea(this);
    m_scroll->setObjectName(u"venue-bill-scroll"_s);
    outer->addWidget(m_scroll);

    auto* body = new QWidget(this);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(12, 10, 12, 12);
    m_column->setSpacing(8);
    auto* note = new kit::LodanActionNote(m_panel->note());
    note->setObjectName(u"lodan-action-note"_s);
    m_column->addWidget(note);

    m_entries = new QWidget;
    m_entriesLayout = new QVBoxLayout(m_entries);
    m_entriesLayout->setContentsMargins(0, 0, 0, 0);
    m_entriesLayout->setSpacing(8);
    m_column->addWidget(m_entries);
    m_column->addWidget(billview::divider(u"venue-bill-divider"_s, body));

    // The lambdas below hold the controller weakly: m_panel is the strong reference of this
    // widget, and a callback kept by a child does not prolong the controller's life.
    std::weak_ptr<BillPanelController> weak = m_panel;
    m_addLine = new VenueAddLinePanel(
        {},
        [weak](VenuePriceItem item, QString quantity) {
            return addBillLineTo(weak, std::move(item), std::move(quantity));
        },
        [weak](std::optional<QString> group) {
            if (auto panel = weak.lock())
                panel->setSelectedPriceGroup(std::move(group));
        },
        body);
    // The price list takes the room left below the bill.
    m_column->addWidget(m_addLine, 1);

    VenueLabelsPanel::Actions actions;
    actions.setInstructor = [weak](std::optional<QString> person) {
        if (auto panel = weak.lock())
            runDetached(panel->setVisitInstructor(person), u"venue_labels.instructor"_s);
    };
    actions.setTag = [weak](VenueTag tag, bool on) {
        if (auto panel = weak.lock())
            runDetached(panel->setVisitTag(tag, on), u"venue_labels.tag"_s);
    };
    actions.retry = [weak] {
        if (auto panel = weak.lock())
            runDetached(panel->loadVisitLabels(), u"venue_labels.load"_s);
    };
    actions.editTags = [weak] {
        if (auto panel = weak.lock())
            runDetached(panel->openTagsEditorThenReloadLabels(), u"venue_labels.tags"_s);
    };
    // The picker is read once here; update() does not pass on a later one.
    actions.pickInstructor = m_panel->inputs().dialogs.instructorPicker;
    m_labels = new VenueLabelsPanel({}, std::move(actions), body);
    m_column->addWidget(billview::card(m_labels, u"venue-stay"_s));
    m_column->addStretch(0);
    m_scroll->setWidget(body);
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // While the parts are made anew the body is shorter for a moment, and the bar is clamped to it;
    // the position comes back when the body has grown again, unless the cashier scrolls meanwhile.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        // Example: the wanted position is 400 and the body shrinks to a maximum of 150. The bar
        // goes to 150 and the wish stays. When the maximum grows to 600, the bar returns to 400
        // and the wish is cleared.
        if (!m_scrollWanted)
            return;
        bar->setValue(qMin(*m_scrollWanted, max));
        if (max >= *m_scrollWanted)
            m_scrollWanted.reset();
    });
    // Qt emits actionTriggered for the user's own scrolling but not for setValue(), so the
    // restoring above does not cancel itself.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { m_scrollWanted.reset(); });
    update(m_catalog);
}

// Runs twice in each update(): before the parts change, to note the position, and after, to apply
// it as far as the current range allows.
void VenueBillDetail::keepScrollPosition()
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // A wish that is still pending is kept, because the bar may be clamped at that moment and its
    // value would replace the real position. The top needs no wish, as 0 is within reach at
    // whatever height the body has.
    if (!m_scrollWanted && bar->value() > 0)
        m_scrollWanted = bar->value();
    if (m_scrollWanted)
        bar->setValue(qMin(*m_scrollWanted, bar->maximum()));
}

// Hides QWidget::update() within this class, so a plain repaint request has to name the base
// class.
void VenueBillDetail::update(const VenueCatalog& catalog)
{
    m_catalog = catalog;
    keepScrollPosition();
    const BillPanelState& state = m_panel->state();
    const VenuePoolVisit& visit = m_panel->visit();

    // The banner pointer doubles as the record of what is shown, so it must go back to nullptr
    // after the delete. The banner is touched just when the state flips and otherwise stays as it
    // is.
    const bool staleShown = m_staleBanner != nullptr;
    if (state.catalogStale != staleShown) {
        if (state.catalogStale) {
            const VenueLocalizations& t = venueLocalizationsOf(this);
            std::weak_ptr<BillPanelController> weak = m_panel;
            QPushButton* refresh
                = billview::button(t.refreshPart(), u"venue-catalog-refresh"_s, u"flat"_s, [weak] {
                      if (auto panel = weak.lock())
                          runDetached(panel->refreshCatalog(), u"venue_bill.catalog"_s);
                  });
            auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::warn,
                .title = {},
                .message = t.thePriceListOrLanesMay(),
                .lines = {},
                .action = refresh,
                .emphasis = {} });
            box->setObjectName(u"venue-catalog-stale"_s);
            m_staleBanner = box;
            // Position 1 lies between the note at 0 and the entries, so the order in which the
            // constructor fills the column matters here.
            m_column->insertWidget(1, box);
        } else {
            delete m_staleBanner;
            m_staleBanner = nullptr;
        }
    }
    rebuildEntries();

    const VenueBill* bill = state.bill ? &*state.bill : nullptr;
    VenueAddLinePanel::Inputs addInputs;
    addInputs.catalog = m_catalog;
    // The bill's own lane and customer kind win over the visit's, which fill in when there is no
    // bill yet or the bill leaves them open. Membership has no such fallback: without a bill it is
    // false.
    addInputs.laneId = bill && bill->laneId ? bill->laneId : visit.laneId;
    addInputs.customerKindId = bill && bill->customerKindId ? bill->customerKindId : visit.customerKindId;
    addInputs.member = bill && bill->memberClub.has_value();
    addInputs.busy = state.busy;
    addInputs.selectedGroupId = state.selectedPriceGroup;
    m_addLine->setInputs(std::move(addInputs));
    m_labels->setInputs(
        { .compact = false, .labels = state.visitLabels, .failed = state.labelsFailed, .busy = state.busy });
    keepScrollPosition();
}

void VenueBillDetail::rebuildEntries()
{
    // Rebuilt whole: a few cards at most; update() keeps the scroll position.
    while (QLayoutItem* item = m_entriesLayout->takeAt(0)) {
        // takeAt() hands the item over to the caller, so both it and its widget must be deleted
        // here, and the widget first, as it is reached through the item.
        delete item->widget();
        delete item;
    }
    const BillPanelState& state = m_panel->state();
    if (!state.bill)
        return;
    const VenueBill& bill = *state.bill;
    const VenueLocalizations& t = venueLocalizationsOf(this);
    std::weak_ptr<BillPanelController> weak = m_panel;
    const auto storno = [weak](VenueBillLine line) {
        if (auto panel = weak.lock())
            runDetached(panel->stornoBillLine(std::move(line)), u"venue_bill.storno"_s);
    };
    const auto addShot = [weak](VenueBillAmmoTotal total, int delta) {
        if (auto panel = weak.lock())
            runDetached(panel->addShot(std::move(total), delta), u"venue_bill.shot"_s);
    };
    // Collects the ids of the types without a price, so each ammunition group can be checked by a
    // lookup.
    QSet<QString> unpriced;
    for (const VenueBillAmmoTotal& total : bill.unpriced)
        unpriced.insert(total.ammoTypeId);
    for (const VenueBillEntry& entry : billEntries(bill)) {
        if (const auto* tile = std::get_if<VenueBillLineEntry>(&entry)) {
            m_entriesLayout->addWidget(
                new VenueBillLineTile(tile->line, m_catalog, state.busy, storno, m_entries));
        } else {
            const auto& group = std::get<VenueBillAmmoGroup>(entry);
            m_entriesLayout->addWidget(new VenueBillAmmoSection(
                group, m_catalog, unpriced.contains(group.ammoTypeId), state.busy, addShot, m_entries));
        }
    }
    for (const VenuePayment& payment : bill.payments) {
        // A mixed payment shows its cash and card parts within the label; the full amount stays in
        // the value column as for the other methods.
        const QString method = payment.method == u"mixed"
            ? t.cashCard(formatCents(payment.cashCents), formatCents(payment.cardCents))
            : paymentMethodLabel(t, payment.method);
        const QString label = (t.payment() + u": "_s + formatTimeHm(payment.createdAt) + u' ' + method + u' '
            + t.receipt(payment.receiptNo))
                                  .trimmed();
        auto* row = new kit::LodanValueText(label, formatCents(payment.amountCents), false, true, m_entries);
        row->setObjectName(u"venue-payment-"_s + payment.id);
        m_entriesLayout->addWidget(row);
    }
}
