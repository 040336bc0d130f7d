#pragma once

#include "core/records/VenueCatalog.h"
#include "schedule/DayGridGeometry.h"
#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleTabState.h"

#include <QDate>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

// What the booking form is opened with.
struct BookingFormInputs {
    QString org;
    QString venue;
    ScheduleDay day;
    SchedulePersonNames names;
    QDate tabDay;
    QDate firstDay; // the first day that may be picked
    int rangeStart = 480;
    int rangeEnd = 1200;
    QString defaultStart;
    std::optional<BookingDetail> booking; // none: a new booking
    std::optional<BookingFormPrefill> prefill;
};

struct BookingFormState {
    QDate day;
    QString starts;
    QString ends;
    QString kindId;
    QStringList laneIds;
    bool lanesByHand = false;
    QString persons = QStringLiteral("1");
    QString guest;
    QString phone;
    QString note;
    std::optional<QString> instructorId;
    std::optional<QString> priceItemId;
    bool repeat = false;
    std::optional<QDate> repeatUntil;
    std::optional<BookingSuggestion> suggestion;
    quint64 suggestionRequest = 0;
    std::optional<QString> error;
    bool errorFromSuggestion = false;
    bool busy = false;
};

struct BookingFormOption {
    std::optional<QString> value;
    QString label;
};

struct BookingFormLaneChip {
    QString laneId;
    QString name;
    bool selected = false;
    QString state; // "free", "taken", "blocked"
};

// The booking form's logic: its fields, the debounced suggestions of free lanes and instructors
// (only the newest request's answer counts), the save of a new booking or of only what changed,
// and the answer it hands to the tab. Texts come from the localisation scope above it.
class BookingFormController : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        std::function<ScheduleRpc()> rpc;
        // "one", "following", or none when the question was dismissed.
        std::function<QCoro::Task<std::optional<QString>>(QString title)> askSeriesScope;
        std::function<void(const BookingSaveResult&, QDate day)> onSaved;
        std::function<void(const QString& text)> onBookingChanged;
        std::function<void()> onClose;
    };

    static constexpr int kSuggestionDelayMs = 300;

    BookingFormController(BookingFormInputs inputs, Dependencies dependencies, QObject* parent = nullptr);
    ~BookingFormController() override;

    // Asks for the first suggestions.
    void start();
    void dispose();

    const BookingFormInputs& inputs() const { return m_in; }
    const BookingFormState& state() const { return m_state; }
    bool isNew() const { return !m_in.booking.has_value(); }
    int slot() const { return m_in.day.slotMin > 0 ? int(m_in.day.slotMin) : 30; }

    void setDay(QDate day);
    void setStart(const QString& starts);
    void setEnd(const QString& ends);
    void setKind(const QString& kindId);
    void setInstructor(std::optional<QString> personId);
    void setPriceItem(std::optional<QString> itemId);
    void setRepeat(bool on);
    void setRepeatUntil(QDate day);
    void setPersons(const QString& text);
    void setGuest(const QString& text);
    void setPhone(const QString& text);
    void setNote(const QString& text);
    void toggleLane(const QString& laneId);
    void selectAllFreeLanes();
    void suggestAgain();

    QList<BookingFormOption> kindOptions() const;
    QStringList startOptions() const;
    QStringList endOptions() const;
    QList<BookingFormOption> instructorOptions() const;
    QList<BookingFormOption> priceItemOptions(const QList<VenuePriceItem>& bookable) const;
    QList<BookingFormLaneChip> laneChips() const;
    bool showsSuggestedLane() const;
    bool showsNoFreeLane() const;

    // The lanes to send: the chosen ones in the day's lane order.
    QStringList laneIdsToSend() const;
    // What a save sends as p_booking; for a change only what differs (empty when nothing does).
    QJsonObject bookingPayload() const;
    // The first failing check's message, none when the form may be saved.
    std::optional<QString> validationError() const;

    void requestSuggestions(bool immediate);
    QCoro::Task<void> save();

Q_SIGNALS:
    void changed();

private:
    void update(BookingFormState next);
    QCoro::Task<void> fetchSuggestions(quint64 request);
    QString endAfter(const QString& starts) const;

    BookingFormInputs m_in;
    Dependencies m_deps;
    BookingFormState m_state;
    QTimer m_timer;
    bool m_disposed = false;
};
