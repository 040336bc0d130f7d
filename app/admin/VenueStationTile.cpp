/*
 * Builds the tile of one station from its row, once, in the constructor; there is no way to update
 * it, so a changed row needs a new tile. The station's state drives the tone, the label, the
 * choice of detail lines and the buttons offered. The buttons only call the functions in Actions,
 * so asking, sending and reloading are left to whoever passes them in. Object names end in the
 * row's id, which keeps them apart when several tiles stand together.
 */
#include "admin/VenueStationTile.h"

#include "admin/AdminViewParts.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

// The switch goes by name, so the order of the enum has no effect on the tone. The pill and the
// tile around it both ask this function, which keeps them in step.
kit::LodanPillTone stationStateTone(StationAdminState state)
{
    switch (state) {
    case StationAdminState::ok:
        return LodanPillTone::ok;
    case StationAdminState::revoked:
        return LodanPillTone::inactive;
    case StationAdminState::expired:
        return LodanPillTone::urgent;
    case StationAdminState::suspended:
        return LodanPillTone::warn;
    }
    // Reached only by a value outside the four named states.
    return LodanPillTone::ok;
}

QString stationStateLabel(const VenueLocalizations& texts, StationAdminState state)
{
    switch (state) {
    case StationAdminState::ok:
        return texts.active();
    case StationAdminState::revoked:
        return texts.revoked();
    case StationAdminState::expired:
        return texts.expired();
    case StationAdminState::suspended:
        return texts.suspended();
    }
    return {};
}

namespace {

QWidget* kindMark(StationKind kind, const QString& key, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    auto* mark = new QWidget(parent);
    mark->setObjectName(key);
    auto* row = new QHBoxLayout(mark);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QColor color = lodanColorsOf(parent).textSecondary;
    // On screen the axis kind is a phone and the other kind a computer.
    const bool phone = kind == StationKind::axis;
    row->addWidget(
        new LodanIconWidget(phone ? LodanGlyph::smartphone : LodanGlyph::monitor, 16, color, mark));
    row->addWidget(adminview::text(phone ? texts.phone2() : texts.computer(), 13, 500, color, mark));
    // The holder carries the name, so icon and text are announced under one label.
    mark->setAccessibleName(phone ? texts.phone2() : texts.computer());
    return mark;
}

} // namespace

VenueStationTile::VenueStationTile(
    const VenueStationRow& row, bool canManage, bool busy, Actions actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"venue-station-tile-"_s + row.id);
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    const LodanColors& colors = lodanColorsOf(parent);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    const QString name = row.label.isEmpty() ? u"-"_s : row.label;
    auto* title = adminview::text(name, 15, 600, colors.textPrimary, content);
    title->setObjectName(u"venue-station-name-"_s + row.id);
    title->setAccessibleName(name);
    column->addWidget(title);
    auto* badges = new QWidget(content);
    auto* badgeFlow = new LodanFlowLayout(10, 4, badges);
    badgeFlow->addWidget(
        new LodanStatusPill(stationStateLabel(texts, row.state), stationStateTone(row.state), badges));
    badgeFlow->addWidget(kindMark(row.kind, u"venue-station-kind-"_s + row.id, badges));
    column->addWidget(badges);

    auto* details = new QVBoxLayout;
    details->setSpacing(4);
    // Adds one detail line. The key is only a prefix, completed with the row's id; an empty key
    // leaves the label without an object name.
    auto line = [&](const QString& text, const QString& key, bool highlighted, bool bold = false) {
        auto* label = adminview::text(text, 13, bold ? 600 : 400,
            highlighted ? colors.warningText : colors.textSecondary, content, true);
        if (!key.isEmpty())
            label->setObjectName(key + row.id);
        details->addWidget(label);
    };
    const bool phone = row.kind == StationKind::axis;
    // The two counters are for phones: a computer row with pendingShots of 3 shows nothing about
    // them.
    if (phone && row.pendingShots > 0)
        line(texts.roundCountsFromThisPhoneWait(), u"venue-station-pending-shots-"_s, true, true);
    if (phone && row.afterHoursToday > 0)
        line(texts.attemptsAfterClosingTimeToday(row.afterHoursToday), u"venue-station-after-hours-"_s, true);
    // A suspended station shows its reason in place of the shift, and a revoked one shows neither.
    // An active or expired one gets a line either way, saying who is on shift or that nobody is.
    if (row.state == StationAdminState::suspended) {
        // An unset optional never equals a text, so a missing reason, like any reason but "self",
        // leads to the text about wrong PINs.
        line(row.suspendedReason == u"self"_s ? texts.suspendedByThePersonAtThe()
                                              : texts.suspendedAfterTooManyWrongPins(),
            u"venue-station-reason-"_s, false);
    } else if (row.state != StationAdminState::revoked) {
        if (!row.shift) {
            line(texts.nobodyIsOnShift(), u"venue-station-shift-"_s, false);
        } else {
            line(texts.onShiftSince(joinFirstLast(row.shift->firstName, row.shift->lastName),
                     formatTimeHm(row.shift->startedAt)),
                u"venue-station-shift-"_s, false);
            if (row.shift->locked)
                line(texts.theTillIsLockedAndWaiting(), QString(), false);
        }
    }
    // Suspended and expired stations keep this date too; only a revoked one leaves it out.
    if (row.state != StationAdminState::revoked && row.trustedUntil)
        line(texts.trustedUntil(formatDateDmyLocal(row.trustedUntil)), u"venue-station-trusted-"_s, false);
    if (row.lastSeenAt)
        line(texts.lastSeen(formatDateTimeDmyHm(row.lastSeenAt)), QString(), false);
    if (row.state == StationAdminState::ok && row.trustWarning)
        line(texts.trustExpiresSoonExtendIt(), u"venue-station-warning-"_s, true);
    // Only a revoked station without a last seen time can get here with no lines, and a phone only
    // if its counters add none. The layout has no parent until addLayout(), so nothing else would
    // delete it.
    if (details->count() > 0)
        column->addLayout(details);
    else
        delete details;

    // A suspended station gets resume, extend and revoke, an active or expired one only extend and
    // revoke, and a revoked one no buttons at all.
    if (canManage && row.state != StationAdminState::revoked) {
        auto* buttons = new QWidget(content);
        auto* flow = new LodanFlowLayout(8, 8, buttons);
        if (row.state == StationAdminState::suspended)
            flow->addWidget(adminview::button(
                texts.resume(), u"venue-station-resume-"_s + row.id, u"primary"_s, actions.resume, buttons));
        flow->addWidget(adminview::button(
            texts.extend(), u"venue-station-extend-"_s + row.id, QString(), actions.extend, buttons));
        flow->addWidget(adminview::button(
            texts.revoke(), u"venue-station-revoke-"_s + row.id, u"danger"_s, actions.revoke, buttons));
        // One sweep covers the buttons added above, so a new button must be added before this loop
        // to be disabled while busy.
        for (QPushButton* b : buttons->findChildren<QPushButton*>())
            b->setEnabled(!busy);
        column->addWidget(buttons);
    }

    auto* tile = new LodanStatusTile(stationStateTone(row.state), content, this);
    auto* outer = new QVBoxLayout(this);
    // Without outer margins, the width the panel sets on this widget goes wholly to the visible
    // tile.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tile);
}
