/*
 * Shows the form for one tag, new or existing, and saves it. Texts stay in their fields until the
 * save, while the callbacks of the swatches and the switch keep colour and active in m_color and
 * m_active. saveVenueTag() gathers all of these, has tagSaveParameters() turn them into parameters
 * and sends them through m_form, which also knows whether a save is running. A tag in use has its
 * group locked and gets a warning when its name is changed. Changes to the content are followed by
 * refit(), which places the dialog anew.
 */
#include "admin/VenueTagEditDialog.h"

#include "admin/AdminViewParts.h"
#include "admin/StaffCalls.h"
#include "book/TagColor.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSwitchRow.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kContentWidth = 460;
constexpr int kNameMax = 40;
constexpr int kSortMax = 5;

// Adds an empty holder to the column and returns its layout, so that content can come and go later
// without losing its place between its neighbours.
QVBoxLayout* slotIn(QVBoxLayout* column, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* slot = new QVBoxLayout(holder);
    slot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    return slot;
}

// A new tag is offered the place after the existing ones: with 3 tags the field starts at 4. The
// number comes from the count of tags, not from the highest sort among them.
QString startSort(const std::optional<VenueTag>& tag, const VenueTagsList& list)
{
    return QString::number(tag ? tag->sort : list.tags.size() + 1);
}

} // namespace

QString tagColorName(const VenueLocalizations& texts, const QString& color)
{
    if (color == u"blue"_s)
        return texts.blue2();
    if (color == u"green"_s)
        return texts.green();
    if (color == u"amber"_s)
        return texts.amber();
    if (color == u"red"_s)
        return texts.red();
    if (color == u"violet"_s)
        return texts.violeta();
    if (color == u"teal"_s)
        return texts.teal2();
    if (color == u"pink"_s)
        return texts.pink();
    // Any name not listed above, an empty one included, reads as gray.
    return texts.gray();
}

VenueTagSwatch::VenueTagSwatch(const QString& color, bool chosen, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setCheckable(true);
    setChecked(chosen);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void VenueTagSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    // The inset is half of the pen width of 3, so the ring of a chosen swatch lies inside the
    // widget and is not cut off.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setBrush(tagColor(this, m_color));
    p.setPen(isChecked() ? QPen(colors.textPrimary, 3) : Qt::NoPen);
    p.drawEllipse(box);
    if (isChecked()) {
        // The icon covers 13 to 35 in both directions, so its middle is at 24.
        kit::paintLodanIcon(
            p, kit::LodanIconName::check, QRectF(QPointF(13, 13), QSizeF(22, 22)), colors.textPrimary);
    }
    // Focus has a dotted ring of its own, because the focused swatch need not be the chosen one.
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colors.accent, 1.5, Qt::DotLine));
        p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    }
}

// The base class is built first, so the title can still read the tag parameter. It is then moved
// into m_tag, which is what the body must use.
VenueTagEditDialog::VenueTagEditDialog(
    QWidget* context, QString orgId, QString venueId, std::optional<VenueTag> tag, VenueTagsList list)
    : KitFittedAlertDialog(context,
        tag ? venueLocalizationsOf(context).editTag() : venueLocalizationsOf(context).addTag(), QString(),
        kContentWidth)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_tag(std::move(tag))
    , m_list(std::move(list))
    , m_form(new kit::FormSave(this, u"venue-tag-error"_s, kit::SaveWaitEnds::byUser))
{
    setObjectName(u"venue-tag-editor"_s);
    messageLabel()->hide();
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    const kit::LodanColors colors = kit::lodanColorsOf(context);
    // A new tag starts with the first colour offered; value(0) gives an empty text when there are
    // none, where an index would be out of range.
    m_color = m_tag ? m_tag->color : m_list.colors.value(0);
    m_active = m_tag ? m_tag->active : true;

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    kit::KitTextFieldOptions nameOptions;
    nameOptions.key = u"venue-tag-name"_s;
    nameOptions.autofocus = true;
    nameOptions.onChanged = [this](const QString&) { rebuildRenameWarning(); };
    m_name = kit::buildKitTextField(texts.name(), kNameMax, nameOptions, page);
    m_name->setText(m_tag ? m_tag->name : QString());
    column->addWidget(m_name);
    m_warnSlot = slotIn(column, page);

    column->addWidget(adminview::text(texts.colour(), 13, 400, colors.textSecondary, page));
    m_swatches = new QWidget(page);
    // Eight swatches fit in one run beside the scroll bar.
    new kit::LodanFlowLayout(8, 10, m_swatches);
    column->addWidget(m_swatches);

    kit::KitTextFieldOptions groupOptions;
    groupOptions.key = u"venue-tag-group"_s;
    // A tag in use keeps its group, so the field is read only and the group picks further down are
    // left out as well.
    groupOptions.readOnly = inUse();
    m_group = kit::buildKitTextField(texts.groupPickOneEmptyNoGroup(), kNameMax, groupOptions, page);
    m_group->setText(m_tag && m_tag->groupKey ? *m_tag->groupKey : QString());
    column->addWidget(m_group);
    const QStringList groups = existingTagGroups(m_list);
    if (!inUse() && !groups.isEmpty()) {
        column->addWidget(adminview::text(texts.existingGroups(), 13, 400, colors.textSecondary, page));
        auto* picks = new QWidget(page);
        auto* flow = new kit::LodanFlowLayout(8, 8, picks);
        for (const QString& group : groups) {
            // A pick only fills the group field and is ignored during a save, so the form keeps
            // showing what was sent.
            flow->addWidget(adminview::button(
                group, u"venue-tag-group-pick-"_s + group, u"flat"_s,
                [this, group] {
                    if (!isBusy())
                        m_group->setText(group);
                },
                picks));
        }
        column->addWidget(picks);
    }

    kit::KitTextFieldOptions sortOptions;
    sortOptions.key = u"venue-tag-sort"_s;
    sortOptions.keyboard = kit::KitKeyboardKind::signedNumber;
    // Submitting from the order field takes the same path as the save button.
    sortOptions.onSubmitted = [this](const QString&) { runDetached(saveVenueTag(), u"venue_tags.save"_s); };
    m_sort = kit::buildKitTextField(texts.order(), kSortMax, sortOptions, page);
    m_sort->setText(startSort(m_tag, m_list));
    column->addWidget(m_sort);

    m_activeRow = new kit::LodanSwitchRow(
        texts.aktywny(), std::nullopt, m_active,
        [this](bool value) {
            // The switch is not among the widgets handed to disableWhileBusy(), so the callback
            // itself has to ignore a change during a save.
            if (isBusy())
                return;
            m_active = value;
            m_activeRow->setValue(value);
        },
        page);
    m_activeRow->setObjectName(u"venue-tag-active"_s);
    column->addWidget(m_activeRow);
    column->addWidget(m_form->errorLine());
    addContent(adminview::dialogScroll(page, kContentWidth, u"venue-tag-scroll"_s, [this] { refit(); }));

    m_cancel = adminview::button(
        kit::kitCancelText(context), u"venue-tag-cancel"_s, u"flat"_s, [this] { m_form->cancelOrEndWait(); });
    actionRow()->addWidget(m_cancel);
    m_save = adminview::button(texts.save(), u"venue-tag-save"_s, u"primary"_s,
        [this] { runDetached(saveVenueTag(), u"venue_tags.save"_s); });
    m_save->setDefault(true);
    actionRow()->addWidget(m_save);
    // Only the save button is listed. Cancel has to stay usable during a save, because it leads to
    // cancelOrEndWait().
    m_form->disableWhileBusy({ m_save });
    // The form's error line is part of the content, so its changes can alter the height the dialog
    // needs.
    connect(m_form, &kit::FormSave::changed, this, &VenueTagEditDialog::refit);
    // These two fill holders created above and refit the finished dialog, so they come last.
    rebuildRenameWarning();
    rebuildSwatches();
}

bool VenueTagEditDialog::isBusy() const
{
    return m_form->busy();
}

void VenueTagEditDialog::refit()
{
    // Qt applies layout changes later, on its own event; activate() applies them now, so that
    // placeSurface() finds the new size.
    surface()->layout()->activate();
    placeSurface();
}

void VenueTagEditDialog::rebuildRenameWarning()
{
    // m_tag is read unchecked below, so inUse() may be true only when there is a tag.
    if (!inUse())
        return;
    adminview::clearLayout(m_warnSlot);
    // Only outer spaces are ignored: for a tag named "Lunch", "Lunch " brings no warning but
    // "lunch" does. Typing the old name again removes the warning, as the slot has just been
    // cleared.
    if (m_name->text().trimmed() != m_tag->name) {
        auto* warn = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::warn,
            .title = {},
            .message = venueLocalizationsOf(this).thisTagIsAlreadyOnBills2(static_cast<int>(m_tag->uses)),
            .lines = {},
            .action = nullptr,
            .emphasis = {} });
        warn->setObjectName(u"venue-tag-rename-warn"_s);
        m_warnSlot->addWidget(warn);
        // Layouts skip hidden widgets, and a new widget starts hidden, so it is shown before
        // refit() measures.
        warn->show();
    }
    refit();
}

void VenueTagEditDialog::rebuildSwatches()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    QLayout* flow = m_swatches->layout();
    adminview::clearLayout(flow);
    for (const QString& color : m_list.colors) {
        // If the tag's colour is not among those offered, no swatch is marked and m_color keeps
        // the old colour until one is clicked.
        auto* swatch = new VenueTagSwatch(color, color == m_color, m_swatches);
        swatch->setObjectName(u"venue-tag-color-"_s + color);
        swatch->setToolTip(tagColorName(texts, color));
        swatch->setAccessibleName(tagColorName(texts, color));
        connect(swatch, &QAbstractButton::clicked, this, [this, color] {
            // A checkable button flips itself before clicked arrives, so the marks are always set
            // again from m_color. This restores the mark when the chosen swatch is clicked again,
            // and undoes the flip when a save is running. setChecked() does not emit clicked, so
            // the loop cannot set this off again.
            if (!isBusy())
                m_color = color;
            // Marked in place, so the keyboard focus stays on the swatch.
            for (auto* each : m_swatches->findChildren<VenueTagSwatch*>())
                each->setChecked(each->objectName() == u"venue-tag-color-"_s + m_color);
        });
        flow->addWidget(swatch);
        swatch->show();
    }
}

QCoro::Task<void> VenueTagEditDialog::saveVenueTag()
{
    // Both the button and the order field lead here, so the form is asked first whether a save may
    // start.
    if (m_form->refusesStart())
        co_return;
    // A missing id stands for a new tag. Name, group and order go in exactly as typed, and
    // tagSaveParameters() decides whether they can be used.
    const VenueTagInput input { .id = m_tag ? std::optional<QString>(m_tag->id) : std::nullopt,
        .name = m_name->text(),
        .color = m_color,
        .group = m_group->text(),
        .sort = m_sort->text(),
        .active = m_active };
    const std::optional<QJsonObject> parameters = tagSaveParameters(input);
    // Nothing is sent in this case; the dialog stays open with the error, and the user can correct
    // the input.
    if (!parameters) {
        m_form->showError(venueLocalizationsOf(this).somethingIsWrongWithTheData());
        co_return;
    }
    // The dialog can be destroyed during the await, so self must be checked before a member is
    // used again.
    QPointer<VenueTagEditDialog> self(this);
    // Named, not braced in the call: GCC destroys an aggregate's members twice there.
    const AdminVenue venue { m_orgId, m_venueId };
    QCoro::Task<void> call = saveTagCall(AppScope::of(this), venue, *parameters);
    const kit::SaveOutcome outcome = co_await m_form->run(std::move(call), !m_tag);
    // An outcome that does not count neither closes the dialog nor shows an error.
    if (!self || !outcome.counts)
        co_return;
    // A failure leaves the dialog open with its input; only success closes it as confirmed.
    if (outcome.failure)
        m_form->showFailure(outcome.failure);
    else
        done(kit::kDialogConfirmed);
}

QCoro::Task<bool> runVenueTagEditDialog(
    QWidget* context, QString orgId, QString venueId, std::optional<VenueTag> tag, VenueTagsList list)
{
    // This function is not a coroutine, so the dialog is created during the call itself and the
    // task returned is the one from runSaveDialog().
    auto* dialog = new VenueTagEditDialog(
        context, std::move(orgId), std::move(venueId), std::move(tag), std::move(list));
    return kit::runSaveDialog(dialog, dialog->formSave(), kit::kDialogConfirmed);
}
