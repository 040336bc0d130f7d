/*
 * Lays out the board of pass holders, one tile per status entry. layoutPassesBoard builds each
 * tile with buildStaffTile, sorts it into one of two groups and wraps each group in a flow layout.
 * A tile gathers the holder's name, presence, PIN state, shifts and passes, and offers admission
 * when the holder is off. Nothing is kept between calls: data and callbacks come in as arguments,
 * so a change of state needs a newly built board. The parent must be a widget through which texts
 * and theme can be found.
 */
#include "admin/PassBoardTiles.h"

#include "admin/AdminViewParts.h"
#include "admin/VenuePinMenus.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// A board narrower than this gives each tile the full width; from 560 on the tiles are 280 wide.
constexpr int kNarrowBoard = 560;
constexpr int kTileWidth = 280;

// Colours both the presence pill and the tile around it, so the two cannot disagree. A value
// outside the enumerators counts as urgent.
LodanPillTone presenceTone(PassHolderPresence presence)
{
    switch (presence) {
    case PassHolderPresence::working:
        return LodanPillTone::ok;
    case PassHolderPresence::noSignal:
        return LodanPillTone::warn;
    case PassHolderPresence::off:
        return LodanPillTone::urgent;
    }
    return LodanPillTone::urgent;
}

QString presenceText(const VenueLocalizations& texts, PassHolderPresence presence)
{
    switch (presence) {
    case PassHolderPresence::working:
        return texts.atWork();
    case PassHolderPresence::noSignal:
        return texts.noSignal();
    case PassHolderPresence::off:
        return texts.notConnected();
    }
    return {};
}

QString tileName(const VenueLocalizations& texts, const VenueStatusEntry& entry)
{
    // A kiosk's own name is never shown; its text depends on whether it is connected.
    if (entry.kind == PassHolderKind::kiosk)
        return entry.presence == PassHolderPresence::off ? texts.entranceTabletNotConnected()
                                                         : texts.entranceTablet();
    return entry.name.isEmpty() ? u"-"_s : entry.name;
}

// The tiles were built under another parent and are moved to the wrap here, so they live and die
// with it. Their order in the list is their order on the board.
QWidget* wrapOf(const QList<QWidget*>& tiles, QWidget* parent)
{
    auto* wrap = new QWidget(parent);
    auto* flow = new LodanFlowLayout(12, 12, wrap);
    for (QWidget* tile : tiles) {
        tile->setParent(wrap);
        flow->addWidget(tile);
    }
    return wrap;
}

// Finds the PIN state by the helper's id. The result is null for other kinds of holder, for an
// entry without a record, while no PIN states are present and when no id matches. It points into
// the list held by pins, so use it at once and don't store it.
const VenueHelperPinState* helperPinStateOf(const VenueStatusEntry& entry, const PassBoardPins& pins)
{
    if (entry.kind != PassHolderKind::helper || !entry.record || !pins.helperPins)
        return nullptr;
    for (const VenueHelperPinState& state : pins.helperPins->helpers) {
        if (state.helperId == entry.id)
            return &state;
    }
    return nullptr;
}

// The staff PIN menu needs a person: the first pass that names one.
std::optional<QString> staffPersonOf(const VenueStatusEntry& entry)
{
    for (const VenuePass& pass : entry.passes) {
        if (pass.personId)
            return pass.personId;
    }
    return std::nullopt;
}

QWidget* pinMenuOf(const VenueStatusEntry& entry, const PassBoardPins& pins, QWidget* parent)
{
    // The staff menu needs the right to manage stations. A staff entry without that right or
    // without a person falls through to the helper lookup, which answers null for staff, so it
    // ends with no menu. For a helper the menu is built in any case and is told through canManage
    // what is allowed.
    if (entry.kind == PassHolderKind::staff && pins.canManageStations) {
        if (const std::optional<QString> person = staffPersonOf(entry))
            return buildStaffPinMenu(pins.orgId, *person, entry.name, pins.note, parent);
    }
    if (const VenueHelperPinState* state = helperPinStateOf(entry, pins)) {
        return buildHelperPinMenu({ .orgId = pins.orgId,
                                      .venueId = pins.venueId,
                                      .helperId = state->helperId,
                                      .name = entry.name,
                                      .canManage = pins.helperPins->canManage,
                                      .held = state->held,
                                      .note = pins.note,
                                      .reload = pins.reloadHelperPins },
            parent);
    }
    return nullptr;
}

} // namespace

QString planLine(
    const VenueLocalizations& texts, const VenueStatusEntry& entry, const VenuePlanByPerson& plan)
{
    // A person missing from the plan gets the no-shift text. Several shifts are joined in their
    // stored order: 08:00 to 12:00 and 13:00 to 17:00 become one line with a comma between them.
    const auto found = plan.constFind(planKeyOf(entry));
    if (found == plan.constEnd())
        return texts.noShiftInTheSchedule();
    QStringList shifts;
    for (const ScheduleShift& shift : found->shifts)
        shifts.append(texts.dashJoined(shift.starts, shift.ends));
    return texts.plan(shifts.join(u", "_s));
}

QString passRowText(const VenueLocalizations& texts, const VenuePass& pass)
{
    QString device = pass.deviceLabel;
    // The device's own label wins. Without one, an earlier signal proves that some device is
    // linked, so the general word is used; with no signal yet the text says that none is linked.
    if (device.isEmpty())
        device = pass.lastSeenAt ? texts.device() : texts.deviceNotYetLinked();
    QStringList parts { device, texts.since(formatTimeHm(pass.issuedAt)) };
    if (pass.lastSeenAt)
        parts.append(texts.lastSignal(formatTimeHm(pass.lastSeenAt)));
    return parts.join(u" · "_s);
}

// Builds the tile's content from top to bottom in one column and hands it to the status tile at
// the end, which is why content starts without a parent. The PIN menu and the PIN pill are made
// under the parent for their texts and theme, then moved by the layout. Entry and actions are
// references, so a handler that runs later must hold copies.
QWidget* buildStaffTile(const VenueStatusEntry& entry, const std::optional<VenuePlanByPerson>& plan,
    bool issuing, const PassBoardActions& actions, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    const LodanColors colors = lodanColorsOf(parent);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* name = new LodanText(tileName(texts, entry), lodanTextStyle(parent, 15, 600, colors.textPrimary),
        LodanText::Mode::singleLineClipped, content);
    name->setObjectName(u"venue-staff-name-"_s + entry.id);
    name->setAccessibleName(tileName(texts, entry));
    // Built where the texts and theme are found; the layout moves them onto the tile.
    if (QWidget* menu = pinMenuOf(entry, actions.pins, parent)) {
        // The name takes the spare width and is clipped when long, so the menu keeps its place at
        // the top right.
        auto* nameRow = new QHBoxLayout;
        nameRow->setSpacing(4);
        nameRow->addWidget(name, 1);
        nameRow->addWidget(menu, 0, Qt::AlignTop);
        column->addLayout(nameRow);
    } else {
        column->addWidget(name);
    }
    column->addWidget(
        new LodanStatusPill(presenceText(texts, entry.presence), presenceTone(entry.presence), content), 0,
        Qt::AlignLeading);
    if (const VenueHelperPinState* state = helperPinStateOf(entry, actions.pins))
        column->addWidget(
            buildHelperPinPill(*state, QDateTime::currentDateTime(), parent), 0, Qt::AlignLeading);

    // A missing plan leaves the line out altogether, which differs from a plan that has no shift
    // for this person. A kiosk never gets one.
    if (plan && entry.kind != PassHolderKind::kiosk) {
        auto* line = adminview::mutedText(planLine(texts, entry, *plan), 13, content);
        line->setObjectName(u"venue-plan-"_s + entry.id);
        column->addWidget(line);
    }

    for (qsizetype i = 0; i < entry.passes.size(); ++i) {
        const VenuePass& pass = entry.passes.at(i);
        // Dividers stand between passes, not before the first: three passes get two, each named
        // after the pass below it.
        if (i > 0) {
            auto* divider = new QFrame(content);
            divider->setObjectName(u"venue-pass-sep-"_s + pass.id);
            divider->setProperty(kKindProperty, u"divider"_s);
            divider->setFixedHeight(1);
            column->addWidget(divider);
        }
        column->addWidget(adminview::mutedText(passRowText(texts, pass), 13, content));
        // The callback and the pass are copied into the handler, because a press comes long after
        // the references given to this function may be gone. The callback is called unchecked, so
        // it has to be set.
        auto revoke = actions.revoke;
        column->addWidget(adminview::button(
                              texts.disconnect(), u"venue-pass-revoke-"_s + pass.id, QString(),
                              [revoke, pass] { revoke(pass); }, content),
            0, Qt::AlignLeading);
    }

    // Admission is offered just to holders that are off: a kiosk always, a helper when the record
    // is authorised for today. Other helpers get a note in place of the button, and staff get
    // neither.
    if (entry.presence == PassHolderPresence::off) {
        if (entry.kind == PassHolderKind::kiosk) {
            QPushButton* admit = adminview::button(
                texts.letIn(), u"venue-staff-admit-kiosk"_s, u"primary"_s, actions.admitKiosk, content);
            // While a pass is being issued the button stays in view but cannot start a second one.
            // The flag is read once, at build time, and the disconnect buttons do not depend on
            // it.
            admit->setEnabled(!issuing);
            column->addWidget(admit, 0, Qt::AlignLeading);
        } else if (entry.kind == PassHolderKind::helper && entry.record && entry.record->authorizedToday) {
            auto admitHelper = actions.admitHelper;
            QPushButton* admit = adminview::button(
                texts.letIn(), u"venue-staff-admit-"_s + entry.id, u"primary"_s,
                [admitHelper, id = entry.id, who = entry.name] { admitHelper(id, who); }, content);
            admit->setEnabled(!issuing);
            column->addWidget(admit, 0, Qt::AlignLeading);
        } else if (entry.kind == PassHolderKind::helper) {
            column->addWidget(adminview::mutedText(texts.notAuthorisedForToday(), 13, content));
        }
    }
    // Takes up spare height, so the rows stay at the top when the tile is taller than its content.
    column->addStretch(1);

    auto* tile = new LodanStatusTile(presenceTone(entry.presence), content, parent);
    tile->setObjectName(u"venue-staff-tile-"_s + entry.id);
    return tile;
}

QWidget* layoutPassesBoard(const VenueStatusList& entries, const std::optional<VenuePlanByPerson>& plan,
    bool issuing, const PassBoardActions& actions, int width, QWidget* parent)
{
    // A width of 559 gives tiles of 559, a width of 560 gives tiles of 280.
    const int tileWidth = width < kNarrowBoard ? width : kTileWidth;
    QList<QWidget*> planned;
    QList<QWidget*> rest;
    for (const VenueStatusEntry& entry : entries) {
        QWidget* tile = buildStaffTile(entry, plan, issuing, actions, parent);
        // The width can be zero or less before the board has been laid out; a fixed width of at
        // least 1 keeps the value valid for Qt.
        tile->setFixedWidth(qMax(1, tileWidth));
        (isPlannedAndOff(entry, plan) ? planned : rest).append(tile);
    }
    auto* board = new QWidget(parent);
    board->setObjectName(u"venue-pass-board"_s);
    auto* column = new QVBoxLayout(board);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // With nobody in the planned group there is no heading, just one wrap, which is empty when
    // there are no entries.
    if (planned.isEmpty()) {
        column->addWidget(wrapOf(rest, board));
        return board;
    }
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    auto* heading
        = adminview::text(texts.scheduledNotInYet(), 13, 700, lodanColorsOf(parent).textSecondary, board);
    heading->setObjectName(u"venue-pass-planned"_s);
    column->addWidget(heading);
    column->addWidget(wrapOf(planned, board));
    // When every entry is in the planned group, the second wrap is left out, as an empty one would
    // still add the column's spacing of 12.
    if (!rest.isEmpty())
        column->addWidget(wrapOf(rest, board));
    return board;
}
