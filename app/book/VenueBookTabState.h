#pragma once

#include "book/BookCalls.h"
#include "book/BookRecords.h"
#include "book/DocumentOutput.h"
#include "docs/DocRender.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

class AppScope;

// What the visit book tab shows. Replaced whole on every change.
struct VenueBookTabState {
    QDateTime from; // start of the zorar; a picked date gives its midnight
    QDateTime to;
    QString searchText; // the search field as typed
    std::optional<VenueBookPage> page; // the pages loaded so far, joined
    // Which first page the rows began with: a further page keeps the number, so its rows only add to
    // those shown.
    int pageSerial = 0;
    std::exception_ptr error; // the failure of the last load
    bool loading = false;
    bool printing = false;
    // While printing: the entries collected of the total so far; the document is being made once
    // every entry is in (`printBuilding`).
    qint64 printCollected = 0;
    qint64 printTotal = 0;
    bool printBuilding = false;
    // While the document is drawn: its pages drawn so far of all.
    int printPagesDone = 0;
    int printPageCount = 0;
    bool verifying = false;
    QString appliedSearch; // the trimmed search the shown rows were loaded with
    std::optional<VenueChainStatus> chainStatus;
    int requestNo = 0;
};

inline constexpr int kBookPrintPageSize = 1000;
inline constexpr qint64 kBookPrintLimit = 20000;

// The start of a new tab's zorar: six days before `now`.
QDateTime initialBookFrom(const QDateTime& now);

// The visit book of one venue: its pages, their search, the chain status and the check asked for
// now. UI thread only; answers that arrive after its tab closed (dispose()) or after it is gone, or
// after a newer request, are dropped.
class VenueBookTabController : public QObject {
    Q_OBJECT
public:
    struct Inputs {
        QString orgId;
        QString venueId;
        QString venueName;
        QDateTime now = QDateTime::currentDateTime();
        // The organisation, for the printouts' header and file name.
        QString organisationName;
        std::optional<QString> organisationShortName;
        // Where the printouts go (documentPrinterOver the tab).
        DocumentPrinter print;
    };

    // `screen` is the tab's view (or any object under the provider and localisation scopes).
    static std::shared_ptr<VenueBookTabController> create(QObject* screen, Inputs inputs);
    ~VenueBookTabController() override;

    const VenueBookTabState& state() const { return m_state; }
    const Inputs& inputs() const { return m_inputs; }
    const kit::LodanActionNoteControllerPtr& note() const { return m_note; }
    bool isDisposed() const { return m_disposed; }
    void dispose();

    // The first page, then the chain status.
    QCoro::Task<void> init();
    // The first page of the zorar for the field's search; `clear` forgets the shown rows first.
    QCoro::Task<void> reloadBook(bool clear = false);
    // The next page, with the search the shown rows were loaded with.
    QCoro::Task<void> loadMoreBookRows();
    QCoro::Task<void> loadChainStatus();
    QCoro::Task<void> verifyBookChain();

    void setSearchText(const QString& text);
    // A picked day: its midnight becomes the start (or the end) and the book loads again.
    QCoro::Task<void> pickFrom(QDate day);
    QCoro::Task<void> pickTo(QDate day);
    // Every entry of the zorar, in pages of 1 000, as the visit book or (with amounts) the money
    // document, handed to the printer. At most 20 000 entries; a short answer prints nothing.
    QCoro::Task<void> printVisitBook();
    QCoro::Task<void> printMoneyBook();
    // Ends a running print at its next step; nothing reaches the printer.
    void cancelPrint();

Q_SIGNALS:
    void stateChanged();

private:
    VenueBookTabController(QObject* screen, Inputs inputs);
    template<typename Change> void update(Change change);
    QCoro::Task<void> printBook(bool withMoney);
    void showFailureNote(const std::exception_ptr& failure);
    std::optional<QJsonObject> labelsFor(const QString& search) const;
    // The answer of a page request that is still the newest; none when dropped or failed (the failure
    // is stored).
    QCoro::Task<std::optional<QJsonObject>> fetchCurrentPage(int request, BookPageRequest page);

    QPointer<QObject> m_screen;
    AppScope* m_scope;
    Inputs m_inputs;
    VenueBookTabState m_state;
    kit::LodanActionNoteControllerPtr m_note = kit::LodanActionNoteController::create();
    bool m_disposed = false;
    bool m_printCancelled = false;
    std::shared_ptr<DocProgress> m_printProgress;
};
