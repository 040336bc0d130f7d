/*
 * Holds the state of the form for a new or an existing booking and turns it into a save request.
 * Most setters change a copy of the state and pass it to update, which stores it and emits
 * changed. A new day, time or kind also asks for suggestions after a short delay, and a running
 * request number lets late answers be dropped. Saving checks the fields, builds the payload, asks
 * for the scope of a series and reports through the callbacks. After waiting, both coroutines test
 * that the controller still exists and is not disposed.
 */
#include "schedule/BookingFormController.h"

#include "core/errors/ServerErrorCode.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleLabels.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// Text of blanks alone counts as no value, so it is left out of a new booking and clears the field
// of an existing one.
std::optional<QString> trimmedOrNone(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// In an update a missing key stands for an unchanged field, so a cleared one has to be written as
// an explicit null.
QJsonValue orNull(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Gives none for empty text, for text such as "4a" and for numbers too large for 64 bits. The
// permitted range is checked in validationError.
std::optional<qint64> personsNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

BookingFormController::BookingFormController(
    BookingFormInputs inputs, Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_deps(std::move(dependencies))
    , m_timer(this)
{
    // Each restart pushes the timeout back, so several quick changes end in one request.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSuggestionDelayMs);
    m_timer.setObjectName(QStringLiteral("sch-form-suggestion-timer"));
    // The number is read when the timer fires, so it is the newest one.
    connect(&m_timer, &QTimer::timeout, this, [this] { fetchSuggestions(m_state.suggestionRequest); });

    BookingFormState s;
    const BookingFormPrefill* prefill = m_in.prefill ? &*m_in.prefill : nullptr;
    // An existing booking wins over a prefill, and a prefill over the defaults of the open day.
    if (m_in.booking) {
        const ScheduleBooking& b = m_in.booking->booking;
        s.day = parseDayText(b.day).value_or(m_in.tabDay);
        s.starts = b.starts;
        s.ends = b.ends;
        s.kindId = b.kindId;
        s.laneIds = b.laneIds;
        // Lanes of an existing booking count as chosen by hand; otherwise the first suggestion
        // would replace them.
        s.lanesByHand = true;
        s.persons = QString::number(b.persons);
        s.guest = b.guestName.value_or(QString());
        s.phone = m_in.booking->guestPhone.value_or(QString());
        s.note = m_in.booking->note.value_or(QString());
        s.instructorId = b.instructorId;
        s.priceItemId = b.priceItemId;
    } else if (prefill) {
        s.day = prefill->day;
        s.starts = prefill->starts;
        s.ends = prefill->ends;
        s.kindId = prefill->kindId;
        s.laneIds = prefill->laneIds;
        // A prefill without lanes leaves the choice to the suggestion, which then fills in the
        // first free lane.
        s.lanesByHand = !prefill->laneIds.isEmpty();
        s.persons = QString::number(prefill->persons);
        s.guest = prefill->guestName;
    } else {
        s.day = m_in.tabDay;
        s.starts = m_in.defaultStart;
        s.ends = endAfter(m_in.defaultStart);
        // Takes the first active kind. If there is none the kind stays unset, no suggestions are
        // requested, and saving is refused.
        for (const ScheduleBookingKind& kind : m_in.day.kinds) {
            if (kind.active) {
                s.kindId = kind.id;
                break;
            }
        }
    }
    // Set directly, as nobody can be connected to changed during construction.
    m_state = std::move(s);
}

BookingFormController::~BookingFormController()
{
    dispose();
}

void BookingFormController::start()
{
    requestSuggestions(true);
}

void BookingFormController::dispose()
{
    // From here on update ignores new states, and coroutines still waiting give up when they
    // resume.
    m_disposed = true;
    m_timer.stop();
}

void BookingFormController::update(BookingFormState next)
{
    if (m_disposed)
        return;
    m_state = std::move(next);
    Q_EMIT changed();
}

// The default length is one hour, or one slot if that is longer, cut off at the end of the range.
// A start at 600 with a slot of 30 gives 660, but 630 if the range ends there.
QString BookingFormController::endAfter(const QString& starts) const
{
    const int start = parseTimeMinutes(starts);
    return minutesToTimeText(std::min(start + std::max(slot(), 60), m_in.rangeEnd));
}

void BookingFormController::setDay(QDate day)
{
    BookingFormState next = m_state;
    next.day = day;
    update(std::move(next));
    requestSuggestions(false);
}

void BookingFormController::setStart(const QString& starts)
{
    BookingFormState next = m_state;
    next.starts = starts;
    // The end is kept as long as it lies after the new start. For 600 to 660, a start at 630 keeps
    // 660, while a start at 660 moves the end on.
    if (parseTimeMinutes(next.ends) <= parseTimeMinutes(starts))
        next.ends = endAfter(starts);
    update(std::move(next));
    requestSuggestions(false);
}

void BookingFormController::setEnd(const QString& ends)
{
    BookingFormState next = m_state;
    next.ends = ends;
    update(std::move(next));
    requestSuggestions(false);
}

void BookingFormController::setKind(const QString& kindId)
{
    BookingFormState next = m_state;
    next.kindId = kindId;
    update(std::move(next));
    requestSuggestions(false);
}

void BookingFormController::setInstructor(std::optional<QString> personId)
{
    BookingFormState next = m_state;
    next.instructorId = std::move(personId);
    update(std::move(next));
}

void BookingFormController::setPriceItem(std::optional<QString> itemId)
{
    BookingFormState next = m_state;
    next.priceItemId = std::move(itemId);
    update(std::move(next));
}

void BookingFormController::setRepeat(bool on)
{
    BookingFormState next = m_state;
    next.repeat = on;
    // Four weeks is only the first proposal. Switching the repeat off and on again keeps the day
    // chosen before.
    if (on && !next.repeatUntil)
        next.repeatUntil = next.day.addDays(28);
    update(std::move(next));
}

void BookingFormController::setRepeatUntil(QDate day)
{
    BookingFormState next = m_state;
    next.repeatUntil = day;
    update(std::move(next));
}

// Text fields change without a rebuild of the form: the field shows what is typed already.
void BookingFormController::setPersons(const QString& text)
{
    // Kept as typed; whether it is a number is checked on saving.
    m_state.persons = text;
}

void BookingFormController::setGuest(const QString& text)
{
    m_state.guest = text;
}

void BookingFormController::setPhone(const QString& text)
{
    m_state.phone = text;
}

void BookingFormController::setNote(const QString& text)
{
    m_state.note = text;
}

void BookingFormController::toggleLane(const QString& laneId)
{
    BookingFormState next = m_state;
    // From now on suggestions no longer replace the lanes. Their order in the list does not matter
    // here, because laneIdsToSend restores the order of the day.
    next.lanesByHand = true;
    if (next.laneIds.contains(laneId))
        next.laneIds.removeAll(laneId);
    else
        next.laneIds.append(laneId);
    update(std::move(next));
}

void BookingFormController::selectAllFreeLanes()
{
    BookingFormState next = m_state;
    next.lanesByHand = true;
    next.laneIds.clear();
    // The chips are made from m_state, so clearing the copy above does not affect them. Before a
    // suggestion has arrived they are all free, and every active lane gets chosen.
    for (const BookingFormLaneChip& chip : laneChips()) {
        // A selected lane has a chip even when it is inactive, so its activity has to be looked up
        // in the day.
        bool active = false;
        for (const ScheduleLane& lane : m_in.day.lanes) {
            if (lane.id == chip.laneId)
                active = !lane.inactive;
        }
        if (active && chip.state == u"free")
            next.laneIds.append(chip.laneId);
    }
    update(std::move(next));
}

void BookingFormController::suggestAgain()
{
    BookingFormState next = m_state;
    next.lanesByHand = false;
    // Uses the answer at hand without a new request: the first free lane, or none if nothing is
    // free. With no answer yet, the lanes stay until one arrives.
    if (next.suggestion) {
        next.laneIds.clear();
        if (!next.suggestion->freeLaneIds.isEmpty())
            next.laneIds.append(next.suggestion->freeLaneIds.first());
    }
    update(std::move(next));
}

QList<BookingFormOption> BookingFormController::kindOptions() const
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    QList<BookingFormOption> options;
    for (const ScheduleBookingKind& kind : m_in.day.kinds) {
        // An inactive kind stays in the list while the booking has it; otherwise the form could
        // not show the current choice.
        if (kind.active || kind.id == m_state.kindId)
            options.append({ kind.id, bookingKindLabel(texts, &kind) });
    }
    return options;
}

QStringList BookingFormController::startOptions() const
{
    // The last start lies one slot before the end of the range, and the first end one slot after
    // its beginning, so the shortest booking still fits.
    return timeOptions(m_in.rangeStart, m_in.rangeEnd - slot(), slot(), { m_state.starts });
}

QStringList BookingFormController::endOptions() const
{
    return timeOptions(m_in.rangeStart + slot(), m_in.rangeEnd, slot(), { m_state.ends });
}

QList<BookingFormOption> BookingFormController::instructorOptions() const
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    QList<BookingFormOption> options { { std::nullopt, texts.noInstructor2() } };
    // Trimming drops the leading space when the person's name is not known.
    const auto label = [&](const QString& id, bool free) {
        return (m_in.names.value(id) + QStringLiteral(" (") + (free ? texts.free() : texts.busy()) + u')')
            .trimmed();
    };
    bool listed = false;
    if (m_state.suggestion) {
        for (const BookingInstructorState& person : m_state.suggestion->instructors) {
            options.append({ person.personId, label(person.personId, person.free) });
            listed = listed || person.personId == m_state.instructorId;
        }
    }
    // A chosen instructor whom the suggestion does not mention, or who was chosen before any
    // answer, is still listed, marked as busy.
    if (m_state.instructorId && !listed)
        options.append({ m_state.instructorId, label(*m_state.instructorId, false) });
    return options;
}

QList<BookingFormOption> BookingFormController::priceItemOptions(const QList<VenuePriceItem>& bookable) const
{
    QList<BookingFormOption> options { { std::nullopt, venueLocalizationsOf(this).noPackage() } };
    for (const VenuePriceItem& item : bookable)
        options.append({ item.id, item.name });
    return options;
}

QList<BookingFormLaneChip> BookingFormController::laneChips() const
{
    QList<BookingFormLaneChip> chips;
    for (const ScheduleLane& lane : m_in.day.lanes) {
        const bool selected = m_state.laneIds.contains(lane.id);
        // A selected lane is shown even if inactive, so that it can be deselected.
        if (lane.inactive && !selected)
            continue;
        // A lane is free until the suggestion gives it another state; an empty state changes
        // nothing.
        QString state = QStringLiteral("free");
        if (m_state.suggestion) {
            for (const BookingLaneState& s : m_state.suggestion->lanes) {
                if (s.laneId == lane.id && !s.state.isEmpty())
                    state = s.state;
            }
        }
        chips.append({ lane.id, lane.name, selected, state });
    }
    return chips;
}

// True only while the form's lane is the very one proposed, so the hint disappears after a choice
// by hand.
bool BookingFormController::showsSuggestedLane() const
{
    return !m_state.lanesByHand && !m_state.laneIds.isEmpty() && m_state.suggestion
        && !m_state.suggestion->freeLaneIds.isEmpty()
        && m_state.laneIds.first() == m_state.suggestion->freeLaneIds.first();
}

bool BookingFormController::showsNoFreeLane() const
{
    return m_state.suggestion && m_state.suggestion->freeLaneIds.isEmpty() && !m_state.lanesByHand;
}

QStringList BookingFormController::laneIdsToSend() const
{
    // Walking the day's lanes puts the ids into the order of the day and drops those the day does
    // not have.
    QStringList ids;
    for (const ScheduleLane& lane : m_in.day.lanes) {
        if (m_state.laneIds.contains(lane.id))
            ids.append(lane.id);
    }
    return ids;
}

std::optional<QString> BookingFormController::validationError() const
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // Tests the lanes that would really be sent, so a selection made up of lanes unknown to this
    // day counts as empty.
    if (!m_state.kindId.isEmpty() && laneIdsToSend().isEmpty())
        return texts.chooseAtLeastOneLane();
    const std::optional<qint64> persons = personsNumber(m_state.persons);
    // The number of people must lie between 1 and 99.
    if (m_state.kindId.isEmpty() || !persons || *persons < 1 || *persons > 99)
        return texts.somethingIsWrongWithTheData();
    return std::nullopt;
}

// A new booking sends its required fields and those optional ones that are set. An existing one
// sends just the differences, so an empty object means that nothing was changed.
QJsonObject BookingFormController::bookingPayload() const
{
    const QStringList lanes = laneIdsToSend();
    // The fallback to 0 is not reached from save, which refuses an unreadable number first.
    const qint64 persons = personsNumber(m_state.persons).value_or(0);
    const QString day = scheduleDayText(m_state.day);
    if (!m_in.booking) {
        QJsonObject map {
            { QStringLiteral("day"), day },
            { QStringLiteral("starts"), m_state.starts },
            { QStringLiteral("ends"), m_state.ends },
            { QStringLiteral("kind_id"), m_state.kindId },
            { QStringLiteral("lane_ids"), QJsonArray::fromStringList(lanes) },
            { QStringLiteral("persons"), persons },
        };
        if (m_state.instructorId)
            map.insert(QStringLiteral("instructor_id"), *m_state.instructorId);
        if (m_state.priceItemId)
            map.insert(QStringLiteral("price_item_id"), *m_state.priceItemId);
        const auto addText = [&](const char* key, const QString& text) {
            if (const auto trimmed = trimmedOrNone(text))
                map.insert(QLatin1StringView(key), *trimmed);
        };
        addText("guest_name", m_state.guest);
        addText("guest_phone", m_state.phone);
        addText("note", m_state.note);
        if (m_state.repeat) {
            // The repeat reaches at least one week past the booking's day: an end two days later
            // is raised to seven, and a missing end becomes seven as well.
            const QDate until = std::max(m_state.repeatUntil.value_or(m_state.day), m_state.day.addDays(7));
            map.insert(QStringLiteral("repeat_until"), scheduleDayText(until));
        }
        return map;
    }
    const ScheduleBooking& b = m_in.booking->booking;
    QJsonObject map;
    if (day != b.day)
        map.insert(QStringLiteral("day"), day);
    if (m_state.starts != b.starts)
        map.insert(QStringLiteral("starts"), m_state.starts);
    if (m_state.ends != b.ends)
        map.insert(QStringLiteral("ends"), m_state.ends);
    if (m_state.kindId != b.kindId)
        map.insert(QStringLiteral("kind_id"), m_state.kindId);
    // Compared as joined text, so both the set of lanes and their order count.
    if (lanes.join(u',') != b.laneIds.join(u','))
        map.insert(QStringLiteral("lane_ids"), QJsonArray::fromStringList(lanes));
    if (persons != b.persons)
        map.insert(QStringLiteral("persons"), persons);
    if (m_state.instructorId != b.instructorId)
        map.insert(QStringLiteral("instructor_id"), orNull(m_state.instructorId));
    if (m_state.priceItemId != b.priceItemId)
        map.insert(QStringLiteral("price_item_id"), orNull(m_state.priceItemId));
    const auto diffText = [&](const char* key, const QString& text, const std::optional<QString>& was) {
        const std::optional<QString> now = trimmedOrNone(text);
        if (now != was)
            map.insert(QLatin1StringView(key), orNull(now));
    };
    diffText("guest_name", m_state.guest, b.guestName);
    diffText("guest_phone", m_state.phone, m_in.booking->guestPhone);
    diffText("note", m_state.note, m_in.booking->note);
    return map;
}

void BookingFormController::requestSuggestions(bool immediate)
{
    // A waiting request is dropped even if no new one follows, because its times or kind are out
    // of date.
    m_timer.stop();
    // Without a kind, or with an end that is not after the start, there is nothing to ask for.
    if (m_disposed || m_state.kindId.isEmpty()
        || parseTimeMinutes(m_state.starts) >= parseTimeMinutes(m_state.ends))
        return;
    // Counted up now and not when the timer fires, so an answer still under way for the old values
    // is already outdated during the delay.
    ++m_state.suggestionRequest;
    if (immediate)
        fetchSuggestions(m_state.suggestionRequest);
    else
        m_timer.start();
}

QCoro::Task<void> BookingFormController::fetchSuggestions(quint64 request)
{
    QPointer<BookingFormController> self(this);
    // When editing, the booking's own id goes along as the exception; a new booking has none.
    const std::optional<QString> except
        = m_in.booking ? std::optional(m_in.booking->booking.id) : std::optional<QString>();
    std::optional<BookingSuggestion> answer;
    std::exception_ptr failure;
    try {
        answer = co_await suggestBookingResources(m_deps.rpc(), m_in.org, m_in.venue,
            scheduleDayText(m_state.day), m_state.starts, m_state.ends, m_state.kindId, except);
    } catch (...) {
        // The failure is kept for later, so that the check below comes before any use of the
        // controller on both paths.
        failure = std::current_exception();
    }
    // Only the newest request's answer counts, and none after the form closed.
    if (!self || m_disposed || request != m_state.suggestionRequest)
        co_return;
    // Copied after the wait, so what was typed in the meantime is not overwritten with older
    // values.
    BookingFormState next = m_state;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            next.error = readVenueErrorText(this, venueLocalizationsOf(this), e);
        }
        // Marks where the message came from. The next good answer removes it, but leaves an error
        // from saving or validation in place.
        next.errorFromSuggestion = true;
        update(std::move(next));
        co_return;
    }
    next.suggestion = *answer;
    if (next.errorFromSuggestion)
        next.error.reset();
    next.errorFromSuggestion = false;
    // Lanes not chosen by hand follow each answer; when nothing is free the selection becomes
    // empty.
    if (!next.lanesByHand) {
        next.laneIds.clear();
        if (!answer->freeLaneIds.isEmpty())
            next.laneIds.append(answer->freeLaneIds.first());
    }
    update(std::move(next));
}

QCoro::Task<void> BookingFormController::save()
{
    // A second click while a save is running does nothing.
    if (m_disposed || m_state.busy)
        co_return;
    if (const std::optional<QString> invalid = validationError()) {
        BookingFormState next = m_state;
        next.error = *invalid;
        next.errorFromSuggestion = false;
        update(std::move(next));
        co_return;
    }
    const QJsonObject payload = bookingPayload();
    // An edit without changes closes the form without a request.
    if (m_in.booking && payload.isEmpty()) {
        if (m_deps.onClose)
            m_deps.onClose();
        co_return;
    }
    QPointer<BookingFormController> self(this);
    // Applies to bookings outside a series; for the others the answer to the question replaces it.
    QString scope = QStringLiteral("one");
    if (m_in.booking && m_in.booking->booking.seriesId) {
        std::optional<QString> chosen;
        // Named before the await: GCC 12 releases a text built in an awaited call's arguments twice.
        const QString title = venueLocalizationsOf(this).edit();
        if (m_deps.askSeriesScope)
            chosen = co_await m_deps.askSeriesScope(title);
        // A closed question, or no way to ask it, ends the save. The busy flag is not set yet, so
        // there is nothing to take back.
        if (!self || m_disposed || !chosen)
            co_return;
        scope = *chosen;
    }
    BookingFormState busy = m_state;
    // Set before the request starts, which blocks another save and lets the form redraw itself as
    // busy.
    busy.busy = true;
    busy.error.reset();
    update(std::move(busy));

    SaveBookingOptions options;
    if (m_in.booking) {
        options.id = m_in.booking->booking.id;
        options.version = m_in.booking->booking.version;
    }
    options.scope = scope;
    // Remembered before the wait, so onSaved gets the day as it was when the request went out,
    // even if the form has changed since.
    const QDate day = m_state.day;
    std::optional<BookingSaveResult> result;
    std::exception_ptr failure;
    try {
        result = co_await saveBooking(m_deps.rpc(), m_in.org, m_in.venue, payload, options);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || m_disposed)
        co_return;
    if (result) {
        BookingFormState done = m_state;
        done.busy = false;
        // The form leaves the busy state before onSaved runs. Nothing of the controller is touched
        // after that call, so the callback may close the form.
        update(std::move(done));
        if (m_deps.onSaved)
            m_deps.onSaved(*result, day);
        co_return;
    }
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        text = readVenueErrorText(this, venueLocalizationsOf(this), e);
    }
    BookingFormState failed = m_state;
    failed.busy = false;
    // This case goes to the owner through onBookingChanged with the text, and the form itself
    // shows no new error.
    if (hasServerErrorCode(failure, u"booking_changed")) {
        update(std::move(failed));
        if (m_deps.onBookingChanged)
            m_deps.onBookingChanged(text);
        co_return;
    }
    failed.error = text;
    failed.errorFromSuggestion = false;
    update(std::move(failed));
    // The chosen lane is no longer available, so fresh suggestions are fetched without the delay.
    // The message stays visible when they arrive, because it is not marked as coming from a
    // suggestion.
    if (hasServerErrorCode(failure, u"lane_taken") || hasServerErrorCode(failure, u"lane_blocked"))
        requestSuggestions(true);
}
