/*
 * Shows a venue's staff page and redraws it from the controller's state. The constructor builds a
 * fixed frame (scroll area, action note, empty body), draws the waiting view and starts the load;
 * from then on each stateChanged signal runs rebuild(), which empties the body and fills it again
 * with helper and staff cards. Cards and buttons thus live only until the next rebuild, so nothing
 * may keep plain pointers to them. Button callbacks hold guarded pointers to the tab or the
 * controller, as a dialog or request can outlast either.
 */
#include "admin/VenueStaffTab.h"

#include "admin/AdminViewParts.h"
#include "admin/VenueHelperDialog.h"
#include "admin/VenuePinMenus.h"
#include "cashier/PendingShots.h"
#include "core/async/DetachedTask.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using kit::LodanPillTone;

namespace {

// Width below which a helper's pill moves under the dates: 599 is narrow, 600 is not.
constexpr int kNarrowTab = 600;

// Any capability other than the two named here reads as instructor, so a new kind needs its own
// branch to get its own name.
QString capabilityText(const VenueLocalizations& texts, const QString& capability)
{
    if (capability == u"venue_manager"_s)
        return texts.zorarManager();
    if (capability == u"venue_shift"_s)
        return texts.shiftManager();
    return texts.instructor();
}

// Shows only the dates the helper has: a missing end reads as no end, a missing start is left out.
QString helperDates(const VenueLocalizations& texts, const VenueHelper& helper)
{
    // Four cases: no dates give the no-end text, an end alone gives until that day, a start alone
    // runs from that day to no end, and both give the full range.
    if (!helper.validFrom)
        return helper.validTo ? texts.untilDay(formatDayKey(*helper.validTo)) : texts.noEnd();
    const QString to = helper.validTo ? formatDayKey(*helper.validTo) : texts.noEnd();
    return texts.fromToZorar(formatDayKey(*helper.validFrom), to);
}

// The order of the checks matters: an inactive helper shows as inactive even when authorizedToday
// is set, and only an active one is judged by the dates.
kit::LodanStatusPill* helperPill(const VenueLocalizations& texts, const VenueHelper& helper, QWidget* parent)
{
    if (!helper.active)
        return new kit::LodanStatusPill(texts.inactiva(), LodanPillTone::inactive, parent);
    if (helper.authorizedToday)
        return new kit::LodanStatusPill(texts.authorisedToday(), LodanPillTone::ok, parent);
    return new kit::LodanStatusPill(texts.outsideTheDates(), LodanPillTone::warn, parent);
}

// A list card padded 14 at the sides and 12 above and below.
QWidget* rowCard(QWidget* content, QHBoxLayout* row, const QString& key, QWidget* parent)
{
    row->setContentsMargins(14, 12, 14, 12);
    QWidget* card = kit::buildLodanCard(content, 0, parent);
    card->setObjectName(key);
    return card;
}

} // namespace

VenueStaffTab::VenueStaffTab(QString orgId, QString venueId, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"venue-staff-tab-"_s + venueId);
    // Comes first, since the note and the first rebuild() below both read from the controller.
    m_controller = VenueStaffTabController::create(this, { orgId, venueId });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"venue-staff-scroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The tab's own background shows through.
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 14, 24, 40);
    column->setSpacing(12);
    scroll->setWidget(page);
    // Has to follow setWidget(), which turns the page's background fill on.
    page->setAutoFillBackground(false);
    column->addWidget(new kit::LodanActionNote(m_controller->note(), 0, page));
    // The note stands outside the body, so a rebuild leaves it in place.
    auto* body = new QWidget(page);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    column->addWidget(body);
    column->addStretch(1);

    connect(m_controller.get(), &VenueStaffTabController::stateChanged, this, &VenueStaffTab::rebuild);
    // Draws the progress view at once; the state holds no helpers until a load has succeeded.
    rebuild();
    runDetached(m_controller->loadHelpersAndStaff(), u"venue_staff.load"_s);
}

void VenueStaffTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only crossing the limit rebuilds: going from 700 to 650 keeps the cards, going on to 590
    // replaces them all.
    const bool narrow = width() < kNarrowTab;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    rebuild();
}

VenueStaffTab::~VenueStaffTab()
{
    // The controller is shared through controller(), so it can outlive the tab; once disposed it
    // changes no state and sends no signal.
    m_controller->dispose();
}

QCoro::Task<void> VenueStaffTab::openVenueHelperDialog(std::optional<VenueHelper> helper)
{
    // The tab can be destroyed while the dialog is open, so the pointer is taken before the wait
    // and checked before m_controller is touched again.
    const QPointer<VenueStaffTab> alive(this);
    const bool saved = co_await runVenueHelperDialog(this, m_controller->venue().orgId, std::move(helper));
    if (saved && alive)
        co_await m_controller->loadHelpersAndStaff();
}

void VenueStaffTab::rebuild()
{
    const VenueStaffTabState& state = m_controller->state();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    QWidget* body = m_body->parentWidget();
    adminview::clearLayout(m_body);
    // A weak pointer keeps the retry callback from holding the controller alive; a click after it
    // is gone does nothing.
    std::weak_ptr<VenueStaffTabController> weak = m_controller;
    // Before the first successful load there is either an error box with a retry or the progress
    // view. Once lists exist this branch is passed over, so a failed reload leaves them on screen.
    if (!state.helpers) {
        if (state.error) {
            m_body->addWidget(adminview::errorBox(
                state.error, u"venue-staff-error"_s,
                [weak] {
                    if (auto controller = weak.lock())
                        runDetached(controller->loadHelpersAndStaff(), u"venue_staff.load"_s);
                },
                body));
        } else {
            auto* holder = new QWidget(body);
            auto* padded = new QVBoxLayout(holder);
            padded->setContentsMargins(32, 32, 32, 32);
            padded->addWidget(adminview::progress(u"venue-staff-loading"_s, holder));
            m_body->addWidget(holder);
        }
        return;
    }

    QPointer<VenueStaffTab> self(this);
    auto* helpersHead = new QWidget(body);
    auto* headRow = new QHBoxLayout(helpersHead);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(12);
    headRow->addWidget(
        new kit::LodanSectionHeader(texts.staffWithoutAnAccount(),
            QVariant(static_cast<int>(state.helpers->size())), texts.theyLogInWithAOne(), helpersHead),
        1);
    headRow->addWidget(adminview::button(
                           appLocalizationsOf(this).addAPerson(), u"venue-helper-add"_s, u"primary"_s,
                           [self] {
                               if (self)
                                   runDetached(
                                       self->openVenueHelperDialog(std::nullopt), u"venue_staff.helper"_s);
                           },
                           helpersHead),
        0, Qt::AlignTop);
    m_body->addWidget(helpersHead);
    for (const VenueHelper& helper : *state.helpers)
        m_body->addWidget(buildHelperCard(helper, body));
    // The list is set but empty here, which means a load that found nobody, unlike the unset value
    // handled above.
    if (state.helpers->isEmpty()) {
        auto* empty = new kit::LodanEmptyState(
            kit::LodanGlyph::people, texts.noStaffYet(), texts.addTheFirstPersonToLet(), nullptr, body);
        empty->setObjectName(u"venue-helpers-empty"_s);
        m_body->addWidget(empty);
    }

    m_body->addSpacing(8);
    m_body->addWidget(new kit::LodanSectionHeader(texts.peopleWithZorarPermissions(),
        QVariant(static_cast<int>(state.staff.size())), texts.permissionsAreSetOnThePeople(), body));
    for (const VenueStaffMember& member : state.staff)
        m_body->addWidget(buildStaffCard(member, body));
    if (state.staff.isEmpty()) {
        auto* empty = new kit::LodanEmptyState(kit::LodanGlyph::nameBadge, texts.nobodyHasZorarPermissions(),
            texts.giveAPersonAPermissionOn(), nullptr, body);
        empty->setObjectName(u"venue-staff-empty"_s);
        m_body->addWidget(empty);
    }
    // A widget added under a parent that is already visible stays hidden until shown. Only the
    // direct children need the call; what is inside them appears along with them.
    for (QWidget* child : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
}

QWidget* VenueStaffTab::buildHelperCard(const VenueHelper& helper, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    auto* content = new QWidget(parent);
    auto* row = new QHBoxLayout(content);
    row->setSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    const QString name = joinFirstLast(helper.firstName, helper.lastName);
    auto* nameText = adminview::text(name, 15, 600, colors.textPrimary, content);
    nameText->setObjectName(u"venue-helper-name-"_s + helper.id);
    names->addWidget(nameText);
    auto* dates = adminview::mutedText(helperDates(texts, helper), 13, content);
    dates->setObjectName(u"venue-helper-dates-"_s + helper.id);
    names->addWidget(dates);
    row->addLayout(names, 1);
    kit::LodanStatusPill* pill = helperPill(texts, helper, content);
    pill->setObjectName(u"venue-helper-pill-"_s + helper.id);
    // One pill, two places: under the dates in a narrow tab, otherwise in the row between the
    // names and the edit button.
    if (m_narrow) {
        names->addSpacing(4);
        names->addWidget(pill, 0, Qt::AlignLeading);
    } else {
        row->addWidget(pill, 0, Qt::AlignVCenter);
    }
    QPointer<VenueStaffTab> self(this);
    // The callback copies helper, because the reference points into the state's list and a later
    // load replaces that list.
    row->addWidget(adminview::button(
                       texts.edit(), u"venue-helper-edit-"_s + helper.id, u"flat"_s,
                       [self, helper] {
                           if (self)
                               runDetached(self->openVenueHelperDialog(helper), u"venue_staff.helper"_s);
                       },
                       content),
        0, Qt::AlignVCenter);
    return rowCard(content, row, u"venue-helper-"_s + helper.id, parent);
}

QWidget* VenueStaffTab::buildStaffCard(const VenueStaffMember& member, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    const VenueStaffTabState& state = m_controller->state();
    auto* content = new QWidget(parent);
    auto* row = new QHBoxLayout(content);
    row->setSpacing(12);
    const QString name = joinFirstLast(member.firstName, member.lastName);
    auto* nameText = adminview::text(name, 15, 600, colors.textPrimary, content);
    nameText->setObjectName(u"venue-staff-member-"_s + member.personId);
    row->addWidget(nameText, 1, Qt::AlignVCenter);
    // No PIN menu unless the station list loaded and grants canManage; the list is missing when
    // its request failed, and the row is then drawn without the menu.
    if (state.stations && state.stations->canManage) {
        // The menu gets the tab's own note controller, the one behind the note at the top of the
        // page.
        row->addWidget(buildStaffPinMenu(
                           m_controller->venue().orgId, member.personId, name, m_controller->note(), content),
            0, Qt::AlignVCenter);
    }
    // Full access by role replaces the pills with one line. Otherwise each capability gets its own
    // pill: venue_manager and venue_shift together give two, and an empty list gives none.
    const StaffAccess access = staffAccessOf(member);
    if (access.fullByRole) {
        auto* full = adminview::mutedText(texts.fullAccessByRole(), 13, content);
        full->setObjectName(u"venue-staff-full-"_s + member.personId);
        row->addWidget(full, 0, Qt::AlignVCenter);
    } else {
        auto* pills = new QWidget(content);
        pills->setObjectName(u"venue-staff-pills-"_s + member.personId);
        auto* flow = new kit::LodanFlowLayout(6, 6, pills);
        for (const QString& capability : access.capabilities) {
            auto* pill
                = new kit::LodanStatusPill(capabilityText(texts, capability), LodanPillTone::inactive, pills);
            pill->setObjectName(u"venue-staff-cap-"_s + member.personId + u"-"_s + capability);
            flow->addWidget(pill);
        }
        row->addWidget(pills, 0, Qt::AlignVCenter);
    }
    return rowCard(content, row, u"venue-staff-"_s + member.personId, parent);
}
