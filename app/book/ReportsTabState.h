#pragma once

#include "book/DocumentOutput.h"
#include "book/ReportRecords.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The period rule of the reports: at most 365 days between the first and the last day. Moving one end
// past the other takes the other along; moving it further than 365 days away pulls the other after it.
struct ReportPeriod {
    QDate from;
    QDate to;
    friend bool operator==(const ReportPeriod&, const ReportPeriod&) = default;
};
ReportPeriod withReportFrom(const ReportPeriod& period, QDate from);
ReportPeriod withReportTo(const ReportPeriod& period, QDate to);

// The buyer's details of an invoice as plain text, one item a line, empty items left out.
QString invoiceCopyText(const VenueLocalizations& texts, const VenueInvoice& invoice);

// The reports tab of one venue: the money and labels reports of a period and the open invoices,
// loaded together; only the newest load's answers are shown. UI thread only; held in a shared pointer.
class VenueReportsTabState : public QObject {
    Q_OBJECT
public:
    struct State {
        ReportPeriod dates;
        std::optional<VenueReportZorar> zorarReport;
        std::optional<VenueLabelsReport> labelsReport;
        bool labelsFailed = false;
        QList<VenueInvoice> invoices;
        std::exception_ptr error;
        bool busy = false;
        std::optional<ReportPeriod> period; // the period of the data shown
    };

    // Whose the printed report is: the organisation's names head it, the venue's name is in its subtitle.
    struct PrintOrigin {
        QString organisationName;
        std::optional<QString> organisationShortName;
        QString venueName;
    };

    // `today` is the first day and the last day of the first period.
    static std::shared_ptr<VenueReportsTabState> create(QObject* screen, QString orgId, QString venueId,
        QDate today, PrintOrigin origin = {}, DocumentPrinter print = {});
    ~VenueReportsTabState() override;

    const State& state() const { return m_state; }
    const kit::LodanActionNoteControllerPtr& note() const { return m_note; }
    int requestCount() const { return m_requests; }
    void dispose();

    QCoro::Task<void> loadReportData(bool showLoading = false);
    QCoro::Task<void> setReportFrom(QDate day);
    QCoro::Task<void> setReportTo(QDate day);
    // `askNumber` is the invoice-number dialog; none means cancelled.
    QCoro::Task<void> markInvoiceIssued(
        VenueInvoice invoice, std::function<QCoro::Task<std::optional<QString>>()> askNumber);
    // The report of the data shown (its period, not the date fields) handed to the printer; nothing
    // while one prints or before data is shown.
    QCoro::Task<void> printMoneyReport();
    // `putOnClipboard` writes the text; the note tells the cashier afterwards.
    void copyInvoiceData(
        const VenueInvoice& invoice, const std::function<void(const QString&)>& putOnClipboard);

Q_SIGNALS:
    void stateChanged();

private:
    VenueReportsTabState(QObject* screen, QString orgId, QString venueId, QDate today, PrintOrigin origin,
        DocumentPrinter print);
    void showFailureNote(const std::exception_ptr& failure);
    template<typename Change> void update(Change change);

    QPointer<QObject> m_screen;
    QString m_orgId;
    QString m_venueId;
    PrintOrigin m_origin;
    DocumentPrinter m_print;
    State m_state;
    kit::LodanActionNoteControllerPtr m_note = kit::LodanActionNoteController::create();
    int m_requests = 0;
    bool m_disposed = false;
};
