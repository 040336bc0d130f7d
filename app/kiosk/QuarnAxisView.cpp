/*
 * Draws the visits as a scrolling column of tiles and keeps it in step with the state of one
 * controller. A state change runs rebuild(), which renews the refusal notice, the status line and
 * the lane chip and ends in rebuildList(); typing in the search field enters at rebuildList()
 * directly. There the visits are filtered and counted out, and placeTiles() makes or reuses their
 * widgets; scrolling adds further tiles from the list already filtered. Refreshing, choosing a
 * lane and opening a visit run as detached coroutines, which hold the view by QPointer because it
 * may be gone when a wait ends.
 */
#include "kiosk/QuarnAxisView.h"

#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kiosk/AxisListRules.h"
#include "kiosk/AxisOutcomeText.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/AxisWidgets.h"
#include "kiosk/ForeignEntriesNotice.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnAxisVisitPage.h"
#include "kiosk/entrance/PassNoticeText.h"
#include "kit/format/OutsideText.h"
#include "kit/kiosk/IconCache.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "l10n/LocalizationScope.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScroller>
#include <QScrollerProperties>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// Given for scale 1 and multiplied by the scale where it is used, so at scale 1.5 the column may
// grow to 1140.
constexpr int kMaxColumnWidth = 760;
// In milliseconds. Starting the timer while it runs begins the count again, so a newer message
// gets its full time.
constexpr int kSnackMs = 4000;
// How far the list is pulled down at its top before it refreshes.
constexpr int kPullDistance = 80;
// Tiles built at a time: more than one screen of them, even on a tall kiosk.
constexpr qsizetype kTileBatch = 16;

// Widgets leave after the event that made them go has been handled, since that event may come
// from inside them.
void discard(QWidget* widget)
{
    // Null is accepted because some widgets passed here may not have been made yet, such as the
    // notice on the first follow() or a status line with nothing to say.
    if (!widget)
        return;
    // Hidden at once, as deleteLater() acts only when control is back in the event loop; until
    // then the old widget would stand beside its replacement.
    widget->hide();
    widget->deleteLater();
}

QIcon tintedIcon(LodanIconName name, const QColor& color, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap starts with undefined content, so it is cleared before the icon is painted over
    // it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    ZelmorIcon::paint(p, QRectF(0, 0, size, size), name, color);
    return QIcon(pixmap);
}

} // namespace

// Sizes and colours are worked out here from the parent's scale and theme and go into the layouts
// and style sheets as fixed values; rebuild() does not set them again for these widgets.
QuarnAxisView::QuarnAxisView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_mode_axis"_s);
    const qreal s = quarnScaleOf(parent);
    const ZelmorColors c = zelmorColorsOf(parent);
    const AppLocalizations& texts = appLocalizationsOf(parent);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(int(16 * s), int(12 * s), int(16 * s), 0);
    auto* host = new QWidget(this);
    host->setMaximumWidth(int(kMaxColumnWidth * s));
    outer->addWidget(host, 1);
    m_column = new QVBoxLayout(host);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(int(10 * s));

    // The search box: the magnifying glass at its start, then the text.
    auto* searchBox = new QFrame(host);
    searchBox->setObjectName(u"quarn_axis_search_box"_s);
    searchBox->setStyleSheet(
        u"QFrame#quarn_axis_search_box { background: %1; border: 1px solid %2; border-radius: %3px; }"
        " QLineEdit { background: transparent; border: none; color: %4; font-size: %5px; }"_s.arg(
            cssColor(c.field), cssColor(c.border), QString::number(int(12 * s)), cssColor(c.text),
            QString::number(int(16 * s))));
    auto* searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(int(12 * s), int(4 * s), int(12 * s), int(4 * s));
    searchRow->setSpacing(int(8 * s));
    searchRow->addWidget(new ZelmorIcon(LodanIconName::magnifyingGlass, 24 * s, c.textSecondary, searchBox));
    m_search = new QLineEdit(searchBox);
    m_search->setObjectName(u"quarn_axis_search"_s);
    m_search->setMaxLength(100);
    m_search->setPlaceholderText(texts.searchByName());
    m_search->setAccessibleName(texts.searchByName());
    m_search->setMinimumHeight(int(40 * s));
    searchRow->addWidget(m_search, 1);
    // Only the list depends on the search text, so the status line and the lane chip are left
    // alone while someone types.
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuildList(); });

    auto* laneRow = new QHBoxLayout;
    m_myLane = new QPushButton(host);
    m_myLane->setObjectName(u"quarn_axis_my_lane"_s);
    m_myLane->setCheckable(true);
    // A pill 44 high: its own sheet gives the height, as the theme's button rule would otherwise, and
    // the rounding stays under half of it, past which a style sheet draws square corners. The focus
    // ring's wider border takes its width from the padding, so the chip keeps its size.
    const int pill = int(44 * s);
    const int side = int(16 * s);
    // At scale 1 the content is 40 high, and 1 px of padding and 1 px of border above and below
    // bring it to 44, with a radius of 20. With focus the border is 2 and the padding 0 above and
    // below, and 15 instead of 16 at the sides, so both sums stay as they were.
    m_myLane->setStyleSheet(
        u"QPushButton { border: 1px solid %1; border-radius: %2px; padding: 1px %3px; color: %4;"
        " background: transparent; min-height: %5px; max-height: %5px; }"_s.arg(cssColor(c.border),
            QString::number(pill / 2 - 2), QString::number(side), cssColor(c.text), QString::number(pill - 4))
        + u" QPushButton:checked { background: %1; color: %2; border-color: %1; }"
          " QPushButton:focus { border: 2px solid %3; padding: 0px %4px; }"_s.arg(
              cssColor(c.accent), cssColor(c.onAccent), cssColor(c.accentText), QString::number(side - 1)));
    connect(m_myLane, &QPushButton::clicked, this, [this] {
        // The button has already toggled itself when clicked() arrives. With no lane there is
        // nothing to filter by, so the check is taken back and the picker opens instead.
        // setChecked() does not emit clicked(), so this handler is not entered again.
        if (!m_controller->state().myLaneId) {
            m_myLane->setChecked(false);
            chooseMyLane();
            return;
        }
        // The flag decides and the button follows: rebuild() sets the check mark from
        // m_myLaneOnly.
        m_myLaneOnly = !m_myLaneOnly;
        rebuild();
    });
    m_changeLane = new QToolButton(host);
    m_changeLane->setObjectName(u"quarn_axis_change_lane"_s);
    m_changeLane->setToolTip(texts.changeLane());
    m_changeLane->setAccessibleName(texts.changeLane());
    m_changeLane->setIcon(tintedIcon(LodanIconName::slidersHorizontal, c.text, int(24 * s)));
    m_changeLane->setIconSize(QSize(int(24 * s), int(24 * s)));
    m_changeLane->setMinimumSize(int(48 * s), int(48 * s));
    m_changeLane->setAutoRaise(true);
    connect(m_changeLane, &QToolButton::clicked, this, [this] { chooseMyLane(); });
    laneRow->addWidget(m_myLane);
    laneRow->addWidget(m_changeLane);
    laneRow->addStretch(1);

    // This spinner belongs to refresh(), which also reads its visibility as the sign that a
    // refresh is under way. The one inside the list follows state.loading instead.
    m_refreshing = buildQuarnSpinner();
    m_refreshing->setParent(host);
    m_refreshing->hide();

    m_list = new QScrollArea(host);
    m_list->setObjectName(u"quarn_axis_list"_s);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    // The screen's own background shows through the list, at every width.
    m_list->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, as setWidget() below hands it to the scroll area, which owns it from
    // then on.
    auto* listBody = new QWidget;
    m_tiles = new QVBoxLayout(listBody);
    m_tiles->setContentsMargins(0, 0, 0, int(16 * s));
    m_tiles->setSpacing(int(10 * s));
    m_spinner = buildQuarnSpinner();
    m_spinner->setParent(listBody);
    m_spinner->setContentsMargins(0, int(80 * s), 0, 0);
    // The order in this layout matters: placeTiles() inserts from index 1, right behind the
    // spinner, so the empty text and the stretch stay after the tiles. The stretch takes the spare
    // height, which keeps a short list at the top.
    m_tiles->addWidget(m_spinner);
    m_empty = kioskLabel(
        QString(), kioskTextStyle(parent, TextRole::bodyLarge).withSize(16 * s), c.textSecondary, listBody);
    m_empty->setObjectName(u"quarn_axis_empty"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(0, int(40 * s), 0, 0);
    m_tiles->addWidget(m_empty);
    m_tiles->addStretch(1);
    m_list->setWidget(listBody);
    // The list scrolls by dragging, with the mouse too, and may be pulled past its top: that
    // overscroll refreshes it. Presses reach the tiles at once.
    QScroller::grabGesture(m_list->viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties flick = QScroller::scroller(m_list->viewport())->scrollerProperties();
    flick.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    flick.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
        QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    flick.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
        QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    // scrollerProperties() returned a copy, so the changed values count only once they are set
    // back.
    QScroller::scroller(m_list->viewport())->setScrollerProperties(flick);
    // More tiles are built when less than half a screen of built ones is left below the shown part
    // (also when they do not fill the list yet).
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildMoreIfNear(); });
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { buildMoreIfNear(); });
    // The scroller sends its scroll events, with the overshoot distance in them, to the viewport
    // and not to the scroll area, so eventFilter() has to watch the viewport.
    m_list->viewport()->installEventFilter(this);

    // The refusal of the pass first, then status line and notice above the search field.
    m_refusal = new QWidget(host);
    m_refusal->setObjectName(u"quarn_axis_refused_box"_s);
    m_refusal->setLayout(new QVBoxLayout);
    m_refusal->layout()->setContentsMargins(0, 0, 0, 0);
    m_refusal->hide();
    // This box stays in the column even while it is hidden and empty: follow() and rebuild() find
    // the place for the notice and the status line by its index.
    m_column->addWidget(m_refusal);
    m_column->addWidget(searchBox);
    m_column->addLayout(laneRow);
    m_column->addWidget(m_refreshing, 0, Qt::AlignHCenter);
    m_column->addWidget(m_list, 1);

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The shortcut answers while the focus is in this view or one of its children, so F5 pressed
    // in another window does not refresh the list.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { refresh(); });

    m_snackTimer = new QTimer(this);
    m_snackTimer->setSingleShot(true);
    connect(m_snackTimer, &QTimer::timeout, this, [this] {
        // The QPointer is null when the snack was already deleted together with the window or page
        // it lay on.
        if (m_snack)
            m_snack->deleteLater();
    });

    // This has to come after the widgets are made, as follow() ends in rebuild(), which writes
    // into them.
    follow(axisControllerOf(parent));
    m_controllerSubscription = AppScope::of(parent).listen<std::shared_ptr<QuarnAxisController>>(
        quarnAxisProvider, [this](const std::shared_ptr<QuarnAxisController>& next) { follow(next); });
    setTabOrder(m_search, m_myLane);
    setTabOrder(m_myLane, m_changeLane);
}

QuarnAxisView::~QuarnAxisView()
{
    // The snack is a child of the window or of a visit page, not of this view, so it would outlive
    // the view if it were not deleted here.
    if (m_snack)
        delete m_snack;
}

// Moves the view to another controller, which it reads at once, so it needs a real one. The old
// signal is cut first, so a late change of the old controller cannot redraw the view. On the first
// call the stored connection is still empty and disconnect() does nothing.
void QuarnAxisView::follow(std::shared_ptr<QuarnAxisController> controller)
{
    if (controller == m_controller)
        return;
    disconnect(m_stateConnection);
    m_controller = std::move(controller);
    // A message already there when the controller is taken up is not shown.
    m_shownMessage = m_controller->state().message ? m_controller->state().message->sequence : 0;
    // The notice is bound to the controller it was built with, so a switch needs a new one.
    discard(m_notice);
    m_notice = new QuarnForeignEntriesNotice(m_controller, this);
    m_column->insertWidget(m_column->indexOf(m_refusal) + 1, m_notice);
    // rebuild() goes first: on a refused pass it asks an open visit page to close before
    // showMessage() looks for the widget to lie on.
    m_stateConnection = connect(m_controller.get(), &QuarnAxisController::stateChanged, this, [this] {
        rebuild();
        showMessage();
    });
    rebuild();
}

void QuarnAxisView::showRefusal()
{
    const std::optional<PassRefusalReason> reason = m_controller->state().passRefused;
    const QString text = reason
        ? noticeText(appLocalizationsOf(this), passNoticeOf(*reason)).value_or(QString())
        : QString();
    // Set before the early return below, so the controls follow the reason on each call, even when
    // the notice stays as it is.
    for (QWidget* control : { static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_myLane),
             static_cast<QWidget*>(m_changeLane), static_cast<QWidget*>(m_list) })
        control->setEnabled(!reason);
    // The text is compared with the one shown last, so repeated state changes with the same
    // refusal neither rebuild the notice nor go through the open windows again.
    if (text == m_refusalText)
        return;
    m_refusalText = text;
    // Direct children are enough, as a notice takes its own parts with it. One discarded a moment
    // ago may still be found here; a second deleteLater() does no harm.
    for (QWidget* old : m_refusal->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        discard(old);
    m_refusal->setVisible(reason.has_value());
    if (!reason)
        return;
    // A visit page open over the list would go on looking as if it worked.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* page = qobject_cast<QDialog*>(top);
            page && page->isVisible() && page->objectName() == u"quarn_axis_visit_dialog"_s)
            page->reject();
    auto* notice = new ZelmorNotice(LodanBannerStyle::warning, text, {}, m_refusal);
    notice->setObjectName(u"quarn_axis_refused"_s);
    notice->setAccessibleName(text);
    m_refusal->layout()->addWidget(notice);
}

// Runs on each state change, so the parts that are costly to replace are compared first: the
// refusal by its text, the status line by its accessible name and the tiles by their signature.
void QuarnAxisView::rebuild()
{
    showRefusal();
    const QuarnAxisState& state = m_controller->state();
    const AppLocalizations& texts = appLocalizationsOf(this);

    // The status line is replaced only when what it says changes.
    QWidget* status = buildAxisStatusLine(state, this);
    const QString statusText = status ? status->accessibleName() : QString();
    // The second test catches a line that appears or goes while its accessible name is empty,
    // which comparing the texts alone would miss.
    if (statusText != m_statusText || !status != !m_status) {
        discard(m_status);
        m_status = status;
        m_statusText = statusText;
        if (m_status) {
            m_column->insertWidget(m_column->indexOf(m_refusal) + 1, m_status);
            m_status->show();
        }
    } else {
        // Built just for the comparison and never shown, so it can be deleted directly. As a child
        // of the view it would otherwise stay until the view goes. Null is fine here.
        delete status;
    }

    const QuarnLane* lane = nullptr;
    // The lane stays null while there is no catalog or when the chosen id is not in it, and the
    // chip then shows the text for choosing one. The pointer reaches into the controller's
    // catalog, so it is used within this call only.
    if (state.myLaneId && state.catalog) {
        for (const QuarnLane& l : state.catalog->lanes) {
            if (l.id == *state.myLaneId)
                lane = &l;
        }
    }
    // A lane's name comes from the server; an "&" in it is no shortcut.
    m_myLane->setText(
        lane ? texts.myLane(kit::outsideLine(lane->name)).replace(u'&', u"&&"_s) : texts.chooseYourLane());
    m_myLane->setChecked(m_myLaneOnly);
    m_changeLane->setVisible(state.myLaneId.has_value());
    rebuildList();
}

void QuarnAxisView::rebuildList()
{
    const QuarnAxisState& state = m_controller->state();
    const AppLocalizations& texts = appLocalizationsOf(this);
    m_spinner->setVisible(state.loading);
    // While the state is loading the list counts as empty: m_built becomes 0, placeTiles() removes
    // the tiles, and the spinner stands alone without the empty text.
    const QList<QuarnAxisVisit> shown
        = state.loading ? QList<QuarnAxisVisit>() : filterAxisVisits(state, m_search->text(), m_myLaneOnly);

    // The list is built lazily: tiles for the first screens now, the rest as the list is scrolled
    // towards its end. A refresh keeps as many built as before, so the place in the list stays.
    m_shown = shown;
    // With 40 visits the first call gives min(max(0, 16), 40) = 16. After scrolling has built 32,
    // a rebuild keeps 32. A search that leaves 5 gives 5, and clearing it starts again at 16.
    m_built = std::min<qsizetype>(std::max<qsizetype>(m_built, kTileBatch), m_shown.size());
    placeTiles();
    const bool empty = !state.loading && shown.isEmpty();
    m_empty->setVisible(empty);
    // state.visits is the unfiltered list. When it has entries, the search or the lane filter has
    // hidden them all; when it has none, being offline gets a text of its own, so a lost
    // connection is not taken for an empty firing line.
    if (empty) {
        if (state.visits.isEmpty())
            m_empty->setText(state.offline ? axisOutcomeText(texts,
                                 state.notSecure ? AxisEntryOutcome::notSecure : AxisEntryOutcome::offline)
                                           : texts.nobodyIsAtTheZorarRight());
        else
            m_empty->setText(texts.nobodyMatchesTheSearch());
    }
}

// Gives the first m_built entries of m_shown their tiles, in order. Reused tiles are taken out of
// m_tileById one by one, so what is left there after the loop has no place in the list any more
// and is discarded. Callers keep m_built within the size of m_shown, and the matching relies on an
// id standing there once.
void QuarnAxisView::placeTiles()
{
    const QuarnAxisState& state = m_controller->state();
    // Tiles whose content is unchanged stay; only new or changed ones are made.
    QHash<QString, QuarnAxisVisitTile*> kept;
    QWidget* body = m_list->widget();
    int at = 1; // after the spinner
    for (qsizetype i = 0; i < m_built; ++i) {
        const QuarnAxisVisit& visit = m_shown[i];
        QuarnAxisVisitTile* tile = m_tileById.take(visit.visitId);
        const QString signature = QuarnAxisVisitTile::signatureOf(visit, state);
        if (tile && tile->signature() != signature) {
            discard(tile);
            tile = nullptr;
        }
        if (!tile) {
            // m_shown is replaced on each rebuild, so the callback holds its own copy of the id
            // and no reference to the visit.
            const QString id = visit.visitId;
            tile = new QuarnAxisVisitTile(
                visit, state, [this, id] { openVisit(id); }, body);
        }
        // A new tile is not in the layout yet, so its index is -1 and it is inserted. A discarded
        // tile keeps its place until it is deleted and pushes the following ones back by one; they
        // are then moved in front of it, so the order holds.
        if (m_tiles->indexOf(tile) != at) {
            m_tiles->removeWidget(tile);
            m_tiles->insertWidget(at, tile);
        }
        tile->show();
        kept.insert(visit.visitId, tile);
        ++at;
    }
    for (QuarnAxisVisitTile* gone : std::as_const(m_tileById))
        discard(gone);
    m_tileById = kept;
}

// New tiles lengthen the scroll range, which emits rangeChanged and leads back here, so batches
// follow until enough is built below the shown part or m_shown is used up. With a viewport 800
// high, a maximum of 1000 and a value of 700, 300 are left, which is not over 400, so a batch is
// built.
void QuarnAxisView::buildMoreIfNear()
{
    // This also ends calls that come before the first rebuild, when both numbers are 0.
    if (m_built >= m_shown.size())
        return;
    const QScrollBar* bar = m_list->verticalScrollBar();
    if (bar->maximum() - bar->value() > m_list->viewport()->height() / 2)
        return;
    m_built = std::min<qsizetype>(m_built + kTileBatch, m_shown.size());
    placeTiles();
}

// Shows a message once. It stays in the controller's state, so its sequence number is what tells a
// new one from one already shown when the state changes for another reason.
void QuarnAxisView::showMessage()
{
    const std::optional<QuarnAxisMessage>& message = m_controller->state().message;
    if (!message || message->sequence == m_shownMessage)
        return;
    m_shownMessage = message->sequence;
    // Deleted at once, so two snacks never lie over each other.
    if (m_snack)
        delete m_snack;
    // Over the visit page while one is open, else at the bottom of the window.
    QWidget* host = window();
    // The visit page may be a window of its own or a child within this window, so both places are
    // searched.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == u"quarn_axis_visit_dialog"_s && top->isVisible())
            host = top;
    }
    if (auto* page = window()->findChild<QWidget*>(u"quarn_axis_visit_dialog"_s); page && page->isVisible())
        host = page;
    const qreal s = quarnScaleOf(this);
    const ZelmorColors c = zelmorColorsOf(this);
    auto* snack = new QFrame(host);
    snack->setProperty(kKindProperty, u"snackBar"_s);
    snack->setObjectName(u"quarn_axis_snack"_s);
    auto* row = new QHBoxLayout(snack);
    row->setContentsMargins(int(16 * s), int(12 * s), int(16 * s), int(12 * s));
    QLabel* text = kioskLabel(axisOutcomeText(appLocalizationsOf(this), message->kind),
        kioskTextStyle(this, TextRole::bodyLarge).withSize(15 * s), c.text, snack);
    text->setObjectName(u"quarn_axis_message"_s);
    text->setWordWrap(true);
    row->addWidget(text);
    snack->setStyleSheet(
        u"QFrame#quarn_axis_snack { background: %1; border: 1px solid %2; border-radius: 10px; }"_s.arg(
            cssColor(c.surface), cssColor(c.border)));
    // At scale 1 a host 600 wide gives min(568, 760) = 568 and a left edge of 16; a host 1000 wide
    // gives 760 and a left edge of 120.
    const int width = std::min(host->width() - int(32 * s), int(kMaxColumnWidth * s));
    // The text wraps, so its height depends on the width and the layout is asked for exactly this
    // one. The position is set by hand because the snack lies over the host and is in none of its
    // layouts.
    const int height = snack->layout()->heightForWidth(width);
    snack->setGeometry((host->width() - width) / 2, host->height() - height - int(16 * s), width,
        std::max(height, snack->sizeHint().height()));
    snack->show();
    snack->raise();
    m_snack = snack;
    m_snackTimer->start(kSnackMs);
}

void QuarnAxisView::refresh()
{
    // A second pull or F5 during a running refresh is ignored.
    if (m_refreshing->isVisible())
        return;
    m_refreshing->show();
    QPointer<QuarnAxisView> self(this);
    const std::shared_ptr<QuarnAxisController> controller = m_controller;
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would go with the lambda object when refresh() returns, before the wait is
    // over. The shared pointer keeps the controller alive even if follow() moves on meanwhile.
    auto run = [](QPointer<QuarnAxisView> view, std::shared_ptr<QuarnAxisController> c) -> QCoro::Task<void> {
        co_await c->refreshAxis();
        if (view)
            view->m_refreshing->hide();
    };
    runDetached(run(self, controller), u"quarn_axis.pull_refresh"_s);
}

bool QuarnAxisView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Scroll) {
        const auto* scroll = static_cast<QScrollEvent*>(event);
        // Past the top the distance is negative, hence the minus. The greatest value of the scroll
        // is kept, because the list has sprung back by the time the scroll finishes. At scale 1 a
        // pull of 100 passes the limit of 80, one of 60 does not.
        m_overscroll = std::max(m_overscroll, -scroll->overshootDistance().y());
        if (scroll->scrollState() == QScrollEvent::ScrollFinished) {
            const bool pulled = m_overscroll >= kPullDistance * quarnScaleOf(this);
            m_overscroll = 0;
            if (pulled)
                refresh();
        }
    }
    // The event is only watched here; it still goes on to the viewport.
    return QWidget::eventFilter(watched, event);
}

void QuarnAxisView::chooseMyLane()
{
    QPointer<QuarnAxisView> self(this);
    const std::shared_ptr<QuarnAxisController> controller = m_controller;
    auto run = [](QPointer<QuarnAxisView> view, std::shared_ptr<QuarnAxisController> c) -> QCoro::Task<void> {
        // Catalog and lane are copied, as the state may change while the picker is open.
        const std::optional<QuarnAxisCatalog> catalog = c->state().catalog;
        const std::optional<QString> current = c->state().myLaneId;
        const std::optional<QString> chosen = co_await showAxisLanePicker(view, catalog, current, false);
        // No value means the picker was left without a choice, and nothing changes. An empty
        // string is a choice too: it clears the lane and turns the filter off, while an id sets
        // the lane and turns the filter on.
        if (!chosen || !view)
            co_return;
        std::optional<QString> lane;
        if (!chosen->isEmpty())
            lane = *chosen;
        c->setMyLane(lane);
        view->m_myLaneOnly = lane.has_value();
        view->rebuild();
    };
    runDetached(run(self, controller), u"quarn_axis.my_lane"_s);
}

// The id comes from the callback of a tile, and a rebuild may delete that tile while the page is
// open, so the coroutine takes its own copy.
void QuarnAxisView::openVisit(const QString& visitId)
{
    QPointer<QuarnAxisView> self(this);
    auto run = [](QPointer<QuarnAxisView> view, QString id) -> QCoro::Task<void> {
        if (!view)
            co_return;
        co_await openAxisVisitPage(view, id);
    };
    runDetached(run(self, visitId), u"quarn_axis.open_visit"_s);
}
