#include "station/StationPinEntry.h"

#include "core/async/DetachedTask.h"
#include "core/rpc/StationServerError.h"

#include <QPointer>

#include <algorithm>

void wipeDigits(QList<int>& digits)
{
    if (digits.isEmpty())
        return;
    // The lists here never share their data, so this writes over the digits themselves.
    std::fill(digits.data(), digits.data() + digits.size(), 0);
    digits.clear();
}

QString joinedPin(const QList<int>& digits)
{
    QString pin;
    for (int digit : digits)
        pin += QChar(u'0' + digit);
    return pin;
}

namespace {

// The refusal of a check; any other failure goes to `other`.
std::optional<StationServerError> refusalOf(const std::exception_ptr& failure, std::exception_ptr& other)
{
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const StationServerError& e) {
        return e;
    } catch (...) {
        other = failure;
    }
    return std::nullopt;
}

} // namespace

StationPinEntry::StationPinEntry(StationPinSubmit submit, StationPinErrorText errorText, QObject* parent)
    : QObject(parent)
    , m_submit(std::move(submit))
    , m_errorText(std::move(errorText))
{
    m_digits.reserve(kStationPinLength);
}

StationPinEntry::~StationPinEntry()
{
    close();
}

void StationPinEntry::wipe()
{
    wipeDigits(m_digits);
    m_digits.reserve(kStationPinLength);
}

void StationPinEntry::close()
{
    m_closed = true;
    wipe();
}

void StationPinEntry::addDigit(int digit)
{
    if (m_busy || m_closed || digit < 0 || digit > 9 || m_digits.size() >= kStationPinLength)
        return;
    m_error.reset();
    m_digits.append(digit);
    if (m_digits.size() == kStationPinLength)
        runDetached(submit(), QStringLiteral("station_pin_pad.submit"));
    else
        Q_EMIT changed();
}

void StationPinEntry::back()
{
    if (m_busy || m_digits.isEmpty())
        return;
    m_error.reset();
    m_digits.removeLast();
    Q_EMIT changed();
}

QCoro::Task<void> StationPinEntry::submit()
{
    m_busy = true;
    // An element-wise copy, so the held list shares nothing with what the owner receives.
    QList<int> copy;
    copy.reserve(kStationPinLength);
    for (int d : std::as_const(m_digits))
        copy.append(d);
    wipe();
    Q_EMIT changed();

    const QPointer<StationPinEntry> alive(this);
    const StationPinSubmit action = m_submit;
    const StationPinErrorText errorText = m_errorText;
    std::exception_ptr failure;
    bool passed = false;
    // The try block stays plain: GCC 12 mishandles returns and conditional temporaries in the try
    // blocks of a coroutine.
    try {
        co_await action(copy);
        passed = true;
    } catch (...) {
        failure = std::current_exception();
    }
    std::exception_ptr other;
    const std::optional<StationServerError> refusal = refusalOf(failure, other);
    wipeDigits(copy);
    if (!alive || m_closed) {
        if (other)
            std::rethrow_exception(other);
        co_return;
    }
    // Ready for the next try before the text is worked out, in the texts of the pad that is still
    // here (the screen that opened it may have been rebuilt meanwhile).
    m_busy = false;
    m_error.reset();
    if (refusal)
        m_error = errorText ? errorText(parent(), *refusal) : refusal->text();
    Q_EMIT changed();
    if (passed)
        Q_EMIT submitted();
    if (other)
        std::rethrow_exception(other);
}
