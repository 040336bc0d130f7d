/*
 * Shows the stations as wrapping tiles under a header with add buttons, and passes what the user
 * picks to the controller. The list comes in through setList() and is not edited here; after
 * adding, the panel asks for a new one through m_reload. A new list, a new error or a change of
 * busy leads to rebuild(), which makes header and tiles again and ends with fitTiles(), as new
 * tiles have no width yet. Resizing runs only fitTiles().
 */
#include "admin/VenueStationsPanel.h"

#include "admin/AdminViewParts.h"
#include "admin/VenueStationAddDialog.h"
#include "admin/VenueStationTile.h"
#include "core/async/DetachedTask.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanSectionHeader.h"
#include "l10n/LocalizationScope.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// The first two are widths of the whole panel: from 640 the header stands in one row, and from 560
// the tiles get the fixed width below.
constexpr int kWideHeader = 640;
constexpr int kTwoTiles = 560;
constexpr int kTileWidth = 280;

// Takes its parameters by value, because a coroutine can outlive the call that started it and a
// reference might then point to nothing. The QPointer turns null if the panel is gone before the
// question is asked, which counts as a no.
QCoro::Task<bool> confirmRevokeOver(QPointer<QWidget> view, VenueStationRow station)
{
    if (!view)
        co_return false;
    const VenueLocalizations& texts = venueLocalizationsOf(view);
    // The view and its texts are used only before the await, as the panel may be gone by the time
    // the answer comes.
    QCoro::Task<bool> asking = kit::showLodanConfirm(view, kit::kitCancelText(view), texts.revoke(),
        texts.stationWillStopWorkingAtIts(station.label), texts.revokeThisStation(), true);
    const bool confirmed = co_await std::move(asking);
    co_return confirmed;
}

} // namespace

VenueStationsPanel::VenueStationsPanel(
    QString orgId, QString venueId, std::function<void()> reload, QWidget* parent)
    : QWidget(parent)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_reload(std::move(reload))
{
    setObjectName(u"venue-stations"_s);
    // The members are passed here, since the constructor's parameters have already been moved
    // from.
    m_controller = StationsPanelController::create(
        this, m_orgId, m_reload, [view = QPointer<QWidget>(this)](VenueStationRow station) {
            return confirmRevokeOver(view, std::move(station));
        });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_header = new QBoxLayout(QBoxLayout::LeftToRight);
    m_header->setSpacing(12);
    column->addLayout(m_header);
    // The note sits outside m_header and m_body, so rebuild() leaves it in place.
    column->addWidget(new LodanActionNote(m_controller->note(), 0, this));
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body);
    connect(m_controller.get(), &StationsPanelController::busyChanged, this, &VenueStationsPanel::rebuild);
    rebuild();
}

VenueStationsPanel::~VenueStationsPanel()
{
    // Others may share the controller through controller(), so it is disposed of here and not left
    // to its last owner.
    m_controller->dispose();
}

void VenueStationsPanel::setList(
    const std::optional<VenueStationList>& stations, const std::exception_ptr& error)
{
    // An unchanged list keeps its widgets. Two exception pointers are equal only if both are null
    // or hold the same exception object, so a second failure with the same message still rebuilds.
    if (stations == m_stations && error == m_error)
        return;
    m_stations = stations;
    m_error = error;
    rebuild();
}

QCoro::Task<void> VenueStationsPanel::openStationAddDialog(StationKind kind)
{
    // The panel may be destroyed while the dialog is open, so self is checked before a member is
    // read after the await.
    QPointer<VenueStationsPanel> self(this);
    co_await runStationAddDialog(this, m_orgId, m_venueId, kind);
    if (self && m_reload)
        m_reload();
}

void VenueStationsPanel::rebuild()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const bool busy = m_controller->busy();
    adminview::clearLayout(m_header);
    adminview::clearLayout(m_body);
    // fitTiles() walks this list, so tiles removed with the body must leave it as well.
    m_tiles.clear();

    std::optional<QVariant> count;
    if (m_stations)
        count = QVariant(qint64(m_stations->stations.size()));
    m_header->addWidget(
        new LodanSectionHeader(texts.cashDeskStations(), count, texts.computersAtTheTillThatWork()), 1);
    // The header gets its buttons only with a loaded list, because canManage comes with it.
    if (m_stations) {
        auto* buttons = new QWidget(this);
        auto* flow = new LodanFlowLayout(8, 8, buttons);
        QPointer<VenueStationsPanel> self(this);
        // Each button gets a copy of this function, and the QPointer in it makes a late click do
        // nothing once the panel is gone.
        auto open = [self](StationKind kind) {
            if (self)
                runDetached(self->openStationAddDialog(kind), u"venue_station.add"_s);
        };
        if (m_stations->canManage) {
            QPushButton* add = adminview::button(
                texts.addStation(), u"venue-station-add"_s, QString(), [open] { open(StationKind::lodan); },
                buttons);
            add->setEnabled(!busy);
            flow->addWidget(add);
        }
        QPushButton* phone = adminview::button(
            texts.addPhone(), u"venue-station-add-phone"_s, QString(), [open] { open(StationKind::axis); },
            buttons);
        phone->setEnabled(!busy);
        flow->addWidget(phone);
        m_header->addWidget(buttons, 0, Qt::AlignBottom);
    }

    // A held list is shown even when an error came with it. The error box is for having no list at
    // all, and with neither the panel counts as loading.
    if (!m_stations) {
        if (m_error) {
            m_body->addWidget(adminview::errorBox(m_error, u"venue-stations-error"_s, m_reload, this));
        } else {
            m_body->addWidget(adminview::progress(u"venue-stations-loading"_s, this));
        }
    } else if (!m_stations->stations.isEmpty()) {
        auto* wrap = new QWidget(this);
        wrap->setObjectName(u"venue-stations-tiles"_s);
        auto* flow = new LodanFlowLayout(12, 12, wrap);
        std::weak_ptr<StationsPanelController> weak = m_controller;
        for (const VenueStationRow& row : m_stations->stations) {
            // Resume and extend need just the id, while revoke copies the whole row because its
            // question names the station's label. The callbacks hold copies, since the row in
            // m_stations may be replaced before they run.
            VenueStationTile::Actions actions {
                .resume =
                    [weak, id = row.id] {
                        if (auto panel = weak.lock())
                            runDetached(panel->runStationAction(StationAction::resume, id),
                                u"venue_station.resume"_s);
                    },
                .extend =
                    [weak, id = row.id] {
                        if (auto panel = weak.lock())
                            runDetached(panel->runStationAction(StationAction::extend, id),
                                u"venue_station.extend"_s);
                    },
                .revoke =
                    [weak, row] {
                        if (auto panel = weak.lock())
                            runDetached(panel->confirmRevokeStation(row), u"venue_station.revoke"_s);
                    },
            };
            auto* tile = new VenueStationTile(row, m_stations->canManage, busy, std::move(actions), wrap);
            flow->addWidget(tile);
            m_tiles.append(tile);
        }
        m_body->addWidget(wrap);
    } else {
        auto* empty = new LodanEmptyState(
            LodanGlyph::monitor, texts.noCashDeskStations(), texts.addAStationAndEnterIts());
        empty->setObjectName(u"venue-stations-empty"_s);
        m_body->addWidget(empty);
    }
    fitTiles();
}

void VenueStationsPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTiles();
}

void VenueStationsPanel::fitTiles()
{
    const int available = width();
    // A panel 639 wide stacks title and buttons; one 640 wide puts them side by side.
    m_header->setDirection(available >= kWideHeader ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QWidget* tile : m_tiles) {
        // A panel 800 wide gives each tile 280; one 400 wide gives each tile the full 400, so they
        // stand below one another.
        if (available >= kTwoTiles)
            tile->setFixedWidth(kTileWidth);
        else
            tile->setFixedWidth(qMax(0, available));
    }
}
