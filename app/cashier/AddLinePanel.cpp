/*
 * Shows the price list as rows under a search field and a quantity field, and hands the picked
 * item with the quantity text to the owner's add callback. New inputs and each change of the
 * search text lead to rebuild(), which filters the catalog and makes the group chips and rows
 * anew, while the two fields stay. The chosen group is not stored here: a chip reports it to the
 * owner, and it is read back from m_inputs. Arrow keys move m_current, an index into m_rows or -1
 * for no highlight, and both Enter and a row's button end in addItem().
 */
#include "cashier/AddLinePanel.h"

#include "book/BillLabels.h"
#include "cashier/PriceOffer.h"
#include "core/async/DetachedTask.h"
#include "kit/format/MoneyFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanSearchField.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowHeight = 36;
constexpr int kListHeight = 162; // four and a half rows

// The list's box: rounded, with a one-pixel border. It asks for its smallest height and grows into
// whatever room the layout has left.
class PriceListBox : public QWidget {
public:
    using QWidget::QWidget;

    QSize sizeHint() const override { return { QWidget::sizeHint().width(), minimumHeight() }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const kit::LodanColors c = kit::lodanColorsOf(this);
        painter.setPen(QPen(c.border, 1));
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke
        // inside the widget and on full pixels.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

VenuePriceRow::VenuePriceRow(const VenuePriceItem& item, bool secondary, bool busy,
    std::function<void(VenuePriceItem)> add, QWidget* parent)
    : QWidget(parent)
    , m_item(item)
{
    setObjectName(u"venue-price-"_s + item.id);
    setFixedHeight(kRowHeight);
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const kit::LodanColors c = kit::lodanColorsOf(parent);
    const QColor color = secondary ? c.textMuted : c.textPrimary;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 6, 0);
    row->setSpacing(8);
    auto* name = billview::text(parent, item.name, 14, 500, color, kit::LodanText::Mode::singleLine);
    row->addWidget(name, 1);
    auto* unit = billview::text(
        parent, priceUnitLabel(t, item.unit), 12, 400, c.textMuted, kit::LodanText::Mode::singleLineClipped);
    row->addWidget(unit);
    // Kind and unit joined by a dot; a secondary row gets a third part saying that the price is
    // meant for another lane or kind.
    QString tooltip = priceKindLabel(t, item.kind) + u" · "_s + priceUnitLabel(t, item.unit);
    if (secondary)
        tooltip += u" · "_s + t.priceForAnotherLaneOrKind();
    setToolTip(tooltip);
    row->addWidget(billview::text(parent, formatCents(item.unitPriceCents), 14, 700, color,
        kit::LodanText::Mode::singleLineClipped, true));
    // Read as one row: what it is, per what, and for how much.
    setAccessibleName(
        t.commaTriple(item.name, priceUnitLabel(t, item.unit), formatCents(item.unitPriceCents)));
    setAccessibleDescription(tooltip);
    // The lambda holds its own copies of the callback and the item, so a click reads nothing from
    // the row.
    m_add = billview::button(t.add(), u"venue-add-"_s + item.id, {}, [add, item] {
        if (add)
            add(item);
    });
    // Ten buttons all called "Add" do not say what each adds.
    m_add->setAccessibleName(t.addNamed(item.name));
    // The busy state is read only while the row is built; a later change shows once rebuild() has
    // replaced the row.
    m_add->setEnabled(!busy);
    // The theme's button is taller than a list row.
    m_add->setStyleSheet(u"QPushButton { min-height: 26px; max-height: 28px; padding: 0px 10px; }"_s);
    row->addWidget(m_add);
}

void VenuePriceRow::setCurrent(bool current)
{
    m_current = current;
    QWidget::update();
}

void VenuePriceRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const kit::LodanColors c = kit::lodanColorsOf(this);
    if (m_current)
        painter.fillRect(rect(), c.surfaceSelected);
    // Drawn after the highlight, which would otherwise cover the divider on the row's bottom
    // pixel.
    painter.fillRect(QRect(0, height() - 1, width(), 1), c.divider);
}

// Builds the parts that last as long as the panel. Because rebuild() never replaces the two
// fields, typed text, cursor and focus survive a new list. The call to rebuild() comes last, as it
// uses both fields and the column.
VenueAddLinePanel::VenueAddLinePanel(
    Inputs inputs, AddAction add, std::function<void(std::optional<QString>)> onGroupChanged, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_add(std::move(add))
    , m_onGroupChanged(std::move(onGroupChanged))
{
    setObjectName(u"venue-add-line"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(6);
    auto* fields = new QHBoxLayout;
    fields->setSpacing(8);
    m_search = new kit::LodanSearchField({ .hintText = {},
        .clearTooltip = {},
        .onChanged = [this] { rebuild(); },
        .onClear = [this] { m_search->setText({}); },
        .maxLength = 100,
        .height = 34 });
    m_search->setObjectName(u"venue-line-search"_s);
    m_search->lineEdit()->installEventFilter(this);
    fields->addWidget(m_search, 1);
    m_quantity = new QLineEdit(u"1"_s);
    m_quantity->setObjectName(u"venue-line-qty"_s);
    m_quantity->setFixedWidth(64);
    m_quantity->setMinimumHeight(34);
    m_quantity->setMaxLength(5);
    m_quantity->setAlignment(Qt::AlignCenter);
    // Digits only and at most five of them, so 99999 is the largest entry. An empty field is
    // accepted too, and its text reaches the add callback as it is.
    m_quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_quantity));
    m_quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    {
        const kit::LodanColors c = kit::lodanColorsOf(parent);
        m_quantity->setStyleSheet(
            u"QLineEdit { color: %1; background-color: %2; border: 1px solid %3; border-radius: 8px; }"_s.arg(
                c.textPrimary.name(), c.surfaceSunken.name(), c.border.name()));
    }
    m_quantity->installEventFilter(this);
    fields->addWidget(m_quantity);
    m_column->addLayout(fields);
    setFocusProxy(m_search->lineEdit());
    rebuild();
}

VenueAddLinePanel::~VenueAddLinePanel() = default;

void VenueAddLinePanel::setInputs(Inputs inputs)
{
    // Equal inputs leave the rows alone, so an owner may pass its state again without the list
    // being torn down.
    if (inputs == m_inputs)
        return;
    m_inputs = std::move(inputs);
    rebuild();
}

// Replaces the chips and the list from m_inputs and the current search text. The field texts are
// set here rather than in the constructor, so each run takes them from the localizations in force.
void VenueAddLinePanel::rebuild()
{
    const VenueLocalizations& t = venueLocalizationsOf(this);
    m_search->lineEdit()->setPlaceholderText(t.searchThePriceList());
    m_search->lineEdit()->setAccessibleName(t.searchThePriceList());
    m_search->clearButton()->setToolTip(t.clearSearch());
    m_quantity->setPlaceholderText(t.quantityShort());
    m_quantity->setAccessibleName(t.quantityShort());

    const VenueCatalog& catalog = m_inputs.catalog;
    const QList<VenuePriceGroup> groups = offeredPriceGroups(catalog);
    const std::optional<QString> group = effectivePriceGroup(catalog, m_inputs.selectedGroupId);

    delete m_groups;
    m_groups = nullptr;
    if (!groups.isEmpty()) {
        // The empty id stands for "all" inside the chips; outside them that choice is nullopt. The
        // callback below turns the empty id back into nullopt before the owner sees it.
        QList<kit::LodanChoiceOption<QString>> options { { QString(), t.all() } };
        for (const VenuePriceGroup& g : groups)
            options.append({ g.id, g.name });
        auto* chips = new kit::LodanChoiceChips<QString>(
            options, group.value_or(QString()),
            [this](std::optional<QString> value) {
                if (m_onGroupChanged)
                    m_onGroupChanged(value && !value->isEmpty() ? value : std::nullopt);
            },
            { .enabled = true, .allowClearing = false, .compact = true, .singleRow = true },
            [](const QString& id) {
                return id.isEmpty() ? u"venue-price-group-all"_s : u"venue-price-group-"_s + id;
            });
        chips->setObjectName(u"venue-price-groups"_s);
        m_groups = chips;
        // Index 1 puts the chips between the row of fields at 0 and the list, which is always
        // appended at the end.
        m_column->insertWidget(1, chips);
    }

    const PriceOffer offer = shownPrices(priceOffer(catalog,
                                             { .laneId = m_inputs.laneId,
                                                 .customerKindId = m_inputs.customerKindId,
                                                 .member = m_inputs.member }),
        group, m_search->text());
    // The offset has to be read before the old list is deleted, since the scroll bar goes with it.
    // Without an earlier scroll area it is 0.
    auto* previousScroll = m_list ? m_list->findChild<QScrollArea*>() : nullptr;
    const int scrolled = previousScroll ? previousScroll->verticalScrollBar()->value() : 0;
    delete m_list;
    // The rows were children of the list just deleted, so these pointers must not be used again.
    m_rows.clear();
    if (offer.fitting.isEmpty() && offer.other.isEmpty()) {
        auto* none = billview::text(
            this, t.nothingMatchesAddItemsInThe(), 13, 400, kit::lodanColorsOf(this).textSecondary);
        none->setObjectName(u"venue-price-none"_s);
        m_list = none;
        m_column->addWidget(none);
        // With no rows there is nothing to highlight, and the next list that has matches starts
        // without a highlight.
        m_current = -1;
        return;
    }
    auto* box = new PriceListBox(this);
    box->setObjectName(u"venue-price-list"_s);
    // At least a few rows; the room the panel has left below, up to the whole list.
    const int rowCount = int(offer.fitting.size() + offer.other.size());
    // The extra 2 pixels are the box's top and bottom margins. Three rows give 110, which is both
    // minimum and maximum, so the box is fixed; ten rows give 362, so it can range from 162 to
    // 362.
    const int whole = rowCount * kRowHeight + 2;
    box->setMinimumHeight(std::min(kListHeight, whole));
    box->setMaximumHeight(whole);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(1, 1, 1, 1);
    auto* scroll = billview::scrollArea(box);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* rows = new QWidget(scroll);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    // Appends to the layout and to m_rows together, so an index in m_rows is also the position on
    // screen. Fitting prices come first and the others follow, and m_current counts through both.
    const auto addRow = [&](const VenuePriceItem& item, bool secondary) {
        auto* row = new VenuePriceRow(
            item, secondary, m_inputs.busy, [this](VenuePriceItem i) { addItem(i); }, rows);
        rowsLayout->addWidget(row);
        m_rows.append(row);
    };
    for (const VenuePriceItem& item : offer.fitting)
        addRow(item, false);
    for (const VenuePriceItem& item : offer.other)
        addRow(item, true);
    rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    boxLayout->addWidget(scroll);
    m_list = box;
    m_column->addWidget(box, 1);
    scroll->verticalScrollBar()->setValue(scrolled);
    // The highlight is kept by position, not by item: with m_current at 7 and three rows left it
    // moves to 2, while -1 stays -1.
    m_current = m_rows.isEmpty() ? -1 : std::clamp(m_current, -1, int(m_rows.size()) - 1);
    if (m_current >= 0)
        m_rows[m_current]->setCurrent(true);
}

void VenueAddLinePanel::moveCurrent(int step)
{
    if (m_rows.isEmpty())
        return;
    if (m_current >= 0)
        m_rows[m_current]->setCurrent(false);
    // The highlight stops at both ends instead of wrapping. From -1 either arrow lands on the
    // first row, as both 0 and -2 clamp to 0.
    m_current = std::clamp(m_current + step, 0, int(m_rows.size()) - 1);
    VenuePriceRow* row = m_rows[m_current];
    row->setCurrent(true);
    if (auto* scroll = m_list ? m_list->findChild<QScrollArea*>() : nullptr)
        scroll->ensureWidgetVisible(row, 0, 0);
}

void VenueAddLinePanel::addItem(const VenuePriceItem& item)
{
    // The busy check is needed here as well as on the buttons, because Enter calls this without
    // going through a button.
    if (!m_add || m_inputs.busy)
        return;
    AddAction add = m_add;
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while the lambda object itself is gone once this statement ends. The
    // QPointer turns null if the panel is destroyed while the add is pending.
    runDetached(
        [](AddAction add, VenuePriceItem item, QString text,
            QPointer<VenueAddLinePanel> self) -> QCoro::Task<void> {
            const bool added = co_await add(std::move(item), std::move(text));
            // Only a successful add resets the quantity; after a failed one the typed number stays
            // for another try.
            if (added && self)
                self->m_quantity->setText(u"1"_s);
        }(add, item, m_quantity->text(), this),
        u"venue_add_line.add"_s);
}

bool VenueAddLinePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down are taken over in the search field only, so the list can be walked while
        // typing goes on there.
        if (watched == m_search->lineEdit() && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            moveCurrent(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter works from both fields. Without a highlight, max(-1, 0) picks the first row,
            // so typing a search and pressing Enter adds the top match. The key is consumed even
            // when the list is empty.
            if (!m_rows.isEmpty())
                addItem(m_rows[std::max(m_current, 0)]->item());
            return true;
        }
    }
    // Selecting everything lets a typed 3 replace the 1 rather than make 13. The call is queued
    // because a mouse press that brings the focus is handled after this event and would clear the
    // selection.
    if (watched == m_quantity && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(m_quantity, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}
