/*
 * Shows one card per other person whose unsent entries are still on this device, and lets the
 * present person hide a card or discard the entries. Each state change of the controller leads to
 * rebuild, which filters out the hidden owners and replaces the cards only when their content
 * differs. Discarding goes through a confirmation and then the controller; the click itself
 * removes no card.
 */
#include "kiosk/ForeignEntriesNotice.h"

#include "core/async/DetachedTask.h"
#include "kiosk/AxisListRules.h"
#include "kiosk/AxisWidgets.h"
#include "kiosk/QuarnAxisController.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// A card in the warning colour's outline.
class ForeignCard : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ZelmorColors c = zelmorColorsOf(this);
        const qreal r = 12 * quarnScaleOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c.caution, 1));
        p.setBrush(c.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
};

// Takes its arguments by value because the wait can outlast the notice: the QPointer tells whether
// the notice still exists, and the shared pointer keeps the controller alive.
QCoro::Task<void> discardAfterConfirm(
    QPointer<QWidget> context, std::shared_ptr<QuarnAxisController> controller, QString ownerKey)
{
    const bool confirmed = co_await confirmEntriesDiscard(context);
    if (!confirmed || !context)
        co_return;
    co_await controller->discardQueuedEntriesOf(ownerKey);
}

} // namespace

QuarnForeignEntriesNotice::QuarnForeignEntriesNotice(
    std::shared_ptr<QuarnAxisController> controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(std::move(controller))
{
    setObjectName(u"quarn_foreign_notice"_s);
    m_cards = new QVBoxLayout(this);
    m_cards->setContentsMargins(0, 0, 0, 0);
    // With this as the context, Qt drops the connection when the notice is destroyed. The direct
    // call below covers entries that are already in the state.
    connect(m_controller.get(), &QuarnAxisController::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

void QuarnForeignEntriesNotice::rebuild()
{
    QList<QueuedEntriesGroup> groups = groupQueuedEntriesByPerson(m_controller->state());
    // Hiding goes by owner, so entries that later join the same owner's group stay hidden too; the
    // stored entries are untouched.
    groups.removeIf([&](const QueuedEntriesGroup& g) { return m_kept.contains(g.ownerKey); });
    QStringList shown;
    for (const QueuedEntriesGroup& g : groups)
        shown << g.ownerKey + u'\x1f' + g.ownerName + u'\x1f' + QString::number(g.count);
    const QString signature = shown.join(u'\x1e');
    // Leaves the cards and their buttons in place on state changes that do not concern them. A
    // count going from 3 to 2 alters the signature and gets past this test.
    if (signature == m_shown && m_cards->count() == groups.size())
        return;
    m_shown = signature;
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            // Deferred, because the keep button calls rebuild from its own clicked signal and
            // deleting the card at once would destroy the sender in mid-signal; hide takes the
            // card off the screen until then.
            old->deleteLater();
        }
        // takeAt hands over the layout item, which does not own the widget, so the two are
        // released separately.
        delete item;
    }
    setVisible(!groups.isEmpty());
    const qreal s = quarnScaleOf(this);
    const ZelmorColors c = zelmorColorsOf(this);
    const AppLocalizations& texts = appLocalizationsOf(this);
    m_cards->setSpacing(int(8 * s));
    for (const QueuedEntriesGroup& group : groups) {
        auto* card = new ForeignCard(this);
        card->setObjectName(u"quarn_foreign_"_s + group.ownerKey);
        card->setStyleSheet(u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }"_s.arg(
            card->objectName(), cssColor(c.surface), cssColor(c.caution), QString::number(int(12 * s))));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(int(14 * s), int(10 * s), int(14 * s), int(10 * s));
        const QString who = group.ownerName.isEmpty() ? texts.unknownPerson() : group.ownerName;
        QLabel* line = kioskLabel(texts.unsentEntriesOfThePreviousPerson(group.count, who),
            kioskTextStyle(this, TextRole::bodyLarge).withSize(15 * s).withWeight(700), c.text, card);
        line->setObjectName(u"quarn_foreign_text"_s);
        line->setWordWrap(true);
        column->addWidget(line);
        QLabel* hint = kioskLabel(texts.thatPersonWillSendThemAfter(),
            kioskTextStyle(this, TextRole::bodyMedium).withSize(13 * s), c.textSecondary, card);
        hint->setWordWrap(true);
        column->addWidget(hint);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* keep = new QPushButton(texts.keep(), card);
        keep->setObjectName(u"quarn_foreign_keep"_s);
        auto* discard = new QPushButton(texts.discard(), card);
        discard->setObjectName(u"quarn_foreign_discard"_s);
        discard->setStyleSheet(u"QPushButton { color: %1; }"_s.arg(cssColor(c.danger)));
        for (QPushButton* button : { keep, discard }) {
            // Never below 44: scale 0.8 gives 35 and is raised to 44, scale 1.5 gives 66.
            button->setMinimumHeight(std::max(44, int(44 * s)));
            buttons->addWidget(button);
        }
        column->addLayout(buttons);
        // A copy for the lambdas, since group refers into a list that is gone by the time a button
        // is clicked.
        const QString key = group.ownerKey;
        connect(keep, &QPushButton::clicked, this, [this, key] {
            m_kept.insert(key);
            rebuild();
        });
        connect(discard, &QPushButton::clicked, this, [this, key] {
            runDetached(discardAfterConfirm(this, m_controller, key), u"quarn_axis.discard_foreign"_s);
        });
        m_cards->addWidget(card);
        // A child made while its parent is already visible starts out hidden.
        card->show();
    }
}
