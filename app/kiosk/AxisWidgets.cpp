/*
 * Builds the reusable pieces of the firing-line screens, from small marks and notices to the visit
 * tile and its dialogs. The widgets are snapshots: they read the visit and the state once while
 * being built and do not listen for changes, so a screen has to replace them, and a tile's
 * signature tells when that is needed. Scale, colours and texts are looked up through the parent
 * widget. The dialogs are coroutines that hand the answer back to the awaiting caller.
 */
#include "kiosk/AxisWidgets.h"

#include "core/scope/AppScope.h"
#include "kiosk/AxisListRules.h"
#include "kiosk/AxisOutcomeText.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/QuarnAxisController.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/kiosk/ZelmorPill.h"
#include "kit/picker/QuarnPickerSheet.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/CallOut.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// The warning orange of the pending mark.
QColor pendingColor(const QWidget* widget)
{
    return zelmorColorsOf(widget).caution;
}

} // namespace

// The provider makes a new controller when the pass changes owner, so a pointer kept from an
// earlier call may belong to the previous person's pass.
std::shared_ptr<QuarnAxisController> axisControllerOf(const QWidget* widget)
{
    return AppScope::of(widget).read(quarnAxisProvider);
}

QuarnPendingMark::QuarnPendingMark(int count, bool compact, QWidget* parent)
    : QWidget(parent)
{
    const qreal s = quarnScaleOf(parent);
    const QColor color = pendingColor(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Sizes are multiplied by the scale and cut to whole pixels: at scale 1.3 the 4 becomes 5.
    row->setSpacing(int(4 * s));
    row->addWidget(new ZelmorIcon(LodanIconName::clock, (compact ? 14 : 16) * s, color, this));
    QLabel* text = kioskLabel(appLocalizationsOf(parent).waitingToBeSent(count),
        kioskTextStyle(parent, TextRole::labelMedium).withSize((compact ? 13 : 14) * s).withWeight(700),
        color, this);
    text->setObjectName(u"quarn_pending_mark"_s);
    row->addWidget(text);
    row->addStretch(1);
}

QWidget* buildSectionPill(const QuarnAxisVisit& visit, QWidget* parent)
{
    // Callers must test for null before adding the pill to a layout, as the tile does.
    if (!visit.sectionName)
        return nullptr;
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const QString text = visit.sectionVerified ? texts.section2(*visit.sectionName)
                                               : texts.sectionSelfDeclared(*visit.sectionName);
    auto* pill = new ZelmorPill(text, 13 * quarnScaleOf(parent), parent);
    pill->setObjectName(u"quarn_section_pill"_s);
    pill->setAccessibleName(text);
    return pill;
}

QWidget* buildAxisStatusLine(const QuarnAxisState& state, QWidget* parent)
{
    const int own = int(state.ownEntries.size());
    const int stuck = stuckEntryCount(state);
    // Stuck entries are own entries too, so own == 0 also means that none is stuck and no warning
    // is lost by leaving here.
    if (!state.offline && own == 0)
        return nullptr;
    const AppLocalizations& texts = appLocalizationsOf(parent);
    QStringList lines;
    // Only when offline, since online the waiting count is already the main text. Offline with 3
    // own entries, 1 of them stuck, gives the connection text with two lines below it; online the
    // same entries give the waiting count with one line.
    if (state.offline && own > 0)
        lines << texts.waitingToBeSent(own);
    if (stuck > 0)
        lines << texts.entriesThatDoNotReachThe(stuck);
    const QString main = state.offline
        ? axisOutcomeText(texts, state.notSecure ? AxisEntryOutcome::notSecure : AxisEntryOutcome::offline)
        : texts.waitingToBeSent(own);
    auto* notice = new ZelmorNotice(LodanBannerStyle::warning, main, lines, parent);
    notice->setObjectName(u"quarn_axis_status"_s);
    notice->setAccessibleName((QStringList { main } + lines).join(u' '));
    return notice;
}

QString QuarnAxisVisitTile::signatureOf(const QuarnAxisVisit& visit, const QuarnAxisState& state)
{
    // \x1e joins the fields and \x1f stands for a missing lane or section, so a missing name
    // differs from an empty one. The pending count and the total are included, because the tile
    // shows both and would otherwise keep old numbers. Anything new that the tile displays has to
    // be added here as well.
    return QStringList { visit.visitId, visitDisplayName(visit), visit.laneName.value_or(u"\x1f"_s),
        visit.sectionName.value_or(u"\x1f"_s), visit.sectionVerified ? u"v"_s : u"d"_s,
        QString::number(pendingEntryCount(state, visit.visitId)),
        QString::number(visitShotTotal(state, visit.visitId)) }
        .join(u'\x1e');
}

QuarnAxisVisitTile::QuarnAxisVisitTile(
    const QuarnAxisVisit& visit, const QuarnAxisState& state, std::function<void()> onTap, QWidget* parent)
    : KioskTapWidget(parent)
    , m_signature(signatureOf(visit, state))
    , m_onTap(std::move(onTap))
{
    setObjectName(u"quarn_axis_visit_"_s + visit.visitId);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(wrappingRowPolicy());
    const qreal s = quarnScaleOf(parent);
    const ZelmorColors c = zelmorColorsOf(parent);
    const AppLocalizations& texts = appLocalizationsOf(parent);
    setAccessibleName(visitDisplayName(visit));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(16 * s), int(12 * s), int(16 * s), int(12 * s));
    row->setSpacing(int(12 * s));
    auto* column = new QVBoxLayout;
    column->setSpacing(int(4 * s));
    QLabel* name = kioskLabel(visitDisplayName(visit),
        kioskTextStyle(parent, TextRole::titleMedium).withSize(18 * s).withWeight(800), c.text, this);
    name->setWordWrap(true);
    // Caps the wrapped name at two text lines plus 2 pixels: a line spacing of 24 gives 50.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(name);
    const QString lane = visit.laneName ? texts.lane2(*visit.laneName) : texts.noLane();
    column->addWidget(kioskLabel(
        lane, kioskTextStyle(parent, TextRole::bodyMedium).withSize(14 * s), c.textSecondary, this));
    if (QWidget* pill = buildSectionPill(visit, this)) {
        auto* pillRow = new QHBoxLayout;
        pillRow->addWidget(pill);
        pillRow->addStretch(1);
        column->addLayout(pillRow);
    }
    if (const int pending = pendingEntryCount(state, visit.visitId); pending > 0)
        column->addWidget(new QuarnPendingMark(pending, true, this));
    // Stretch 1 hands the spare width to the column, so the total keeps its own width at the far
    // side.
    row->addLayout(column, 1);
    QLabel* total = kioskLabel(texts.shotsTotal(int(visitShotTotal(state, visit.visitId))),
        kioskTextStyle(parent, TextRole::titleMedium).withSize(18 * s).withWeight(800), c.text, this);
    total->setObjectName(u"quarn_axis_total"_s);
    row->addWidget(total, 0, Qt::AlignVCenter);
    setMinimumHeight(int(72 * s));
}

int QuarnAxisVisitTile::heightForWidth(int width) const
{
    // The wrapped name makes the height depend on the width, and the tile's minimum still has to
    // hold: at scale 1 a layout height of 60 becomes 72, while 90 stays 90.
    return std::max(minimumHeight(), layout()->heightForWidth(width));
}

QSize QuarnAxisVisitTile::sizeHint() const
{
    const QSize hint = layout()->sizeHint();
    return { hint.width(), std::max(minimumHeight(), hint.height()) };
}

void QuarnAxisVisitTile::tapped()
{
    kit::callOut(m_onTap);
}

void QuarnAxisVisitTile::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    const qreal radius = 14 * quarnScaleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? c.accent : c.border, hasFocus() ? 2 : 1));
    p.setBrush(c.surface);
    // Inset by 1 because a pen 2 wide reaches 1 beyond the path on each side; without it the focus
    // border would be cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    paintTapTint(p, c.text, radius);
}

// The catalog and the lane id are taken by value, so they stay valid in the coroutine while the
// sheet is open, whatever the caller does with its own.
QCoro::Task<std::optional<QString>> showAxisLanePicker(QWidget* context,
    std::optional<QuarnAxisCatalog> catalog, std::optional<QString> currentLaneId, bool withNoLane)
{
    const AppLocalizations& texts = appLocalizationsOf(context);
    QList<PickerItem> items;
    if (withNoLane)
        items.append(PickerItem { QString(), texts.noLane() });
    if (catalog) {
        for (const QuarnLane& lane : catalog->lanes)
            items.append(PickerItem { lane.id, lane.name });
    }
    std::optional<QString> current = currentLaneId;
    // Having no lane is shown as the no-lane item being selected, through its empty id. When that
    // item is not offered, current stays none.
    if (!current && withNoLane)
        current = QString();
    const QString title = texts.chooseYourLane();
    std::optional<QString> chosen = co_await showQuarnPickerSheet(context, items, current, title);
    co_return chosen;
}

QCoro::Task<bool> confirmEntriesDiscard(QWidget* context)
{
    const AppLocalizations& texts = appLocalizationsOf(context);
    const QString cancel = texts.cancel();
    const QString confirm = texts.discard();
    const QString message = texts.theseRoundsWillNotReachThe2();
    const QString title = texts.discardTheEntries();
    const std::optional<bool> answer
        = co_await showQuarnConfirm(cancel, confirm, context, message, title, true);
    // A dialog closed without an answer counts as no, so nothing is discarded.
    co_return answer.value_or(false);
}
