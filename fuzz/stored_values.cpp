// What the program reads back from this computer, where anything may have been left or damaged:
// the firing line's outbox file and the queue an earlier version kept in the preferences, the
// kiosk pass from the key ring, and the preferences and key-value entries read at start. What the
// program writes must read back the same.

#include "FuzzSupport.h"
#include "account/lock/CashierLockController.h"
#include "core/store/AppendJournal.h"
#include "core/store/KvStore.h"
#include "core/store/StoredKeys.h"
#include "kiosk/AxisJournal.h"
#include "kiosk/QuarnPass.h"
#include "kiosk/ShotQueue.h"
#include "shell/rootapp/ThemeMode.h"

#include <cstdlib>

namespace {

// Times past the year 9999 have no stored form; they are refused where they come in.
bool storable(const std::optional<QDateTime>& time)
{
    return !time || !time->isValid()
        || (time->toUTC().date().year() >= 1 && time->toUTC().date().year() <= 9999);
}

void checkOutboxReadsBack(const AxisLocalData& data)
{
    for (const QuarnShotEntry& entry : data.queue) {
        if (!storable(entry.createdAt))
            return;
    }
    const AxisJournalReading again = readAxisJournal({ axisSnapshotRecord(data) });
    if (!again.whole || again.data != data)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);

    const JournalText journal = AppendJournal::splitRecords(bytes);
    checkOutboxReadsBack(readAxisJournal(journal.records).data);
    AxisLocalData earlier;
    earlier.queue = readShotQueueText(text).entries;
    checkOutboxReadsBack(earlier);

    if (const std::optional<QuarnPass> pass = decodeStoredPass(jsonOf(bytes))) {
        if (storable(pass->validUntil) && decodeStoredPass(jsonOf(passToJson(*pass).toUtf8())) != pass)
            std::abort();
    }

    (void)themeModeSettingFromText(text);
    kvPut(QString::fromLatin1(kLastActiveKey), text);
    (void)storedLastActive();
    return 0;
}
