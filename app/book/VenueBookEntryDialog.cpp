/*
 * Shows one visit-book entry in a modal dialog, and a second dialog that asks which print is
 * wanted. showBookEntryDialog() takes the name and visit id from the tapped row; a loader fetches
 * the row again and hands it to buildBookEntryDetails(), which stacks label and value rows, the
 * signature picture and the bill. Last comes another loader for the instructor and tags, which
 * adds a third for the change log when the labels permit it. The loaders' callbacks can run after
 * the building function has returned, so they capture the ids by value.
 */
#include "book/VenueBookEntryDialog.h"

#include "book/BookCalls.h"
#include "book/BookTexts.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitAlertDialog.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "kit/paint/SignaturePainter.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAsyncLoader.h"
#include "kit/venue/LodanBox.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/LodanValueText.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// Results for QDialog::done() that differ from each other and from QDialog::Rejected (0), which
// the close button yields, so showBookPrintMenu() can tell the three outcomes apart.
constexpr int kPrintBook = 11;
constexpr int kPrintMoney = 12;

QString orDash(const QString& text)
{
    return text.isEmpty() ? u"-"_s : text;
}

// An empty value shows as a dash and keeps its row; callers that want no row at all must test
// first. An empty key leaves the row without an object name.
LodanValueText* valueRow(const QString& label, const QString& value, const QString& key = {})
{
    auto* row = new LodanValueText(label, orDash(value));
    if (!key.isEmpty())
        row->setObjectName(key);
    return row;
}

LodanText* caption(QWidget* context, const QString& text)
{
    return new LodanText(text, lodanTextStyle(context, 13, 400, lodanColorsOf(context).textSecondary));
}

// The layout installed here is a QVBoxLayout, which is what lets callers static_cast the box's
// layout() without a check; another layout type would break those casts.
QWidget* column(QWidget* parent, int spacing)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return box;
}

// Builds the bill part: a single "no bill" row when rowHasBill() is false, otherwise the bill
// text, the payments, a row per receipt number and the bill lines. The returned widget has no
// parent yet; the caller's addWidget() gives it one.
QWidget* buildBookEntryBill(const VenueLocalizations& texts, const VenueBookRow& row)
{
    QWidget* bill = column(nullptr, 4);
    bill->setObjectName(u"venue-book-entry-bill"_s);
    auto* layout = static_cast<QVBoxLayout*>(bill->layout());
    if (!rowHasBill(row)) {
        layout->addWidget(valueRow(texts.bill(), texts.noBill()));
        return bill;
    }
    layout->addWidget(valueRow(texts.bill(), bookBillText(texts, row).replace(u'\n', u", "_s)));
    if (const QStringList lines = bookPaymentLines(texts, row); !lines.isEmpty())
        layout->addWidget(valueRow(texts.payment(), lines.join(u", "_s)));
    for (const VenueBookPayment& payment : row.payments) {
        if (!payment.receiptNo.isEmpty())
            layout->addWidget(valueRow(
                texts.receiptNumber(), payment.receiptNo + u", "_s + formatCents(payment.amountCents)));
    }
    if (!row.lines.isEmpty()) {
        layout->addSpacing(6);
        layout->addWidget(caption(bill, texts.entryBillLines()));
        layout->addSpacing(4);
        // The amount is printed as the line carries it and is not multiplied by the quantity: qty
        // 2 with amountCents 3000 shows 3000 cents, not 6000.
        for (const VenueBookLine& line : row.lines)
            layout->addWidget(new LodanText(QString::number(line.qty) + u" × "_s + line.description + u"  "_s
                    + formatCents(line.amountCents),
                lodanTextStyle(bill, 14, 400, lodanColorsOf(bill).textPrimary)));
    }
    layout->addSpacing(6);
    return bill;
}

} // namespace

// Converts the strokes once into point lists for the painter, still in the signature's own
// coordinates; paintEvent() passes the signature's width and height along for the scaling. The
// loop reads m_signature, since the parameter has already been moved from.
VenueSignatureView::VenueSignatureView(VenueSignature signature, int height, QWidget* parent)
    : QWidget(parent)
    , m_signature(std::move(signature))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto strokes = std::make_shared<SignatureStrokes>();
    for (const VenueSignatureStroke& stroke : m_signature.strokes) {
        QList<QPointF> points;
        for (const VenueSignaturePoint& point : stroke)
            points << QPointF(point.x, point.y);
        strokes->append(points);
    }
    m_strokes = std::move(strokes);
}

// Paints through a cached picture: the strokes go into m_picture, and later paint events only copy
// it until the pixel size changes or the painter reports a difference. The picture is allocated in
// device pixels, so 400 by 120 at a ratio of 1.5 gives 600 by 180.
void VenueSignatureView::paintEvent(QPaintEvent*)
{
    const VenueSignaturePainter painter { m_strokes, zelmorColorsOf(this).text,
        QSizeF(m_signature.width, m_signature.height) };
    const qreal ratio = devicePixelRatioF();
    // The strokes are drawn again only for another colour or size.
    if (m_picture.isNull() || m_picture.size() != size() * ratio || !m_painted
        || painter.shouldRepaint(*m_painted)) {
        ++m_renders;
        m_painted = painter;
        m_picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the QPainter below works in the widget's logical units, so size() is
        // the right extent for it although the image holds more pixels.
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        picture.setRenderHint(QPainter::Antialiasing);
        painter.paint(picture, size());
    }
    QPainter(this).drawImage(QPointF(0, 0), m_picture);
}

// Builds the rows from top to bottom. Texts are looked up on `details` once it has its parent,
// because the lookup depends on where the widget sits. The visit labels are fetched by
// tappedVisitId, not by an id read from `row`.
QWidget* buildBookEntryDetails(
    QWidget* parent, const QString& orgId, const QString& tappedVisitId, const VenueBookRow& row)
{
    QWidget* details = column(parent, 8);
    details->setObjectName(u"venue-book-entry-details"_s);
    auto* layout = static_cast<QVBoxLayout*>(details->layout());
    const VenueLocalizations& texts = venueLocalizationsOf(details);
    layout->addWidget(caption(details, texts.openingThisEntryWasLogged()));
    layout->addSpacing(10);
    // A redacted row gets a notice in place of the permit or address, phone and birth date rows;
    // the rows after this branch are added in both cases, under their own conditions.
    if (row.redacted) {
        auto* notice = caption(details, texts.theRetentionPeriodHasPassedSo());
        notice->setObjectName(u"venue-book-entry-redacted"_s);
        layout->addWidget(notice);
    } else {
        // Permit rows replace the address only when the basis is "permit" and both number and
        // issuer are there. A permit with a number but no issuer falls to the else branch and
        // shows the address row.
        if (row.basis == u"permit" && !row.permitNumber.isEmpty() && !row.permitIssuer.isEmpty()) {
            layout->addWidget(
                valueRow(texts.entryPermitNumber(), row.permitNumber, u"venue-book-entry-permit-number"_s));
            layout->addWidget(
                valueRow(texts.entryPermitIssuer(), row.permitIssuer, u"venue-book-entry-permit-issuer"_s));
        } else {
            layout->addWidget(valueRow(texts.entryAddress(), row.address, u"venue-book-entry-address"_s));
        }
        layout->addWidget(valueRow(texts.phone2(), row.phone, u"venue-book-entry-phone"_s));
        layout->addWidget(valueRow(texts.entryBirthDate(),
            row.birthDate.isEmpty() ? QString() : formatDateTextDmy(row.birthDate),
            u"venue-book-entry-birth"_s));
    }
    layout->addWidget(valueRow(texts.visitBasis(), basisLabel(texts, row.basis)));
    layout->addWidget(valueRow(texts.regulationsVersion(), row.regulationsVersion));
    const bool signedEntry = hasDrawnSignature(row);
    layout->addWidget(
        valueRow(texts.entrySignature(), signedEntry ? texts.entrySigned() : texts.entryNotSigned()));
    if (signedEntry) {
        // The look is a function of the widget so that the colours come from its theme. The
        // margins of 1 keep the signature clear of the border, which is 1 wide. Dereferencing
        // row.signature relies on hasDrawnSignature() having returned true.
        auto* frame = new LodanBox(
            [](const QWidget* w) {
                const LodanColors c = lodanColorsOf(w);
                return LodanBox::Look { c.surface, BorderSide { 1, c.border }, 8 };
            },
            new VenueSignatureView(*row.signature, 120), QMargins(1, 1, 1, 1));
        frame->setObjectName(u"venue-book-signature"_s);
        layout->addSpacing(4);
        layout->addWidget(frame);
        layout->addSpacing(6);
    }
    layout->addWidget(valueRow(texts.entry(), formatDateTimeDmyHm(row.createdAt)));
    // Unlike the rows that show a dash, the exit, lane and section rows are left out when there is
    // nothing to show.
    if (row.exitAt)
        layout->addWidget(valueRow(texts.exit(), formatDateTimeDmyHm(row.exitAt)));
    if (!row.laneName.isEmpty())
        layout->addWidget(valueRow(texts.lane(), row.laneName));
    layout->addWidget(buildBookEntryBill(texts, row));
    layout->addWidget(valueRow(texts.fuente(), bookSourceLabel(texts, row.source)));
    if (row.sectionName)
        layout->addWidget(valueRow(texts.section(),
            bookSectionText(texts, *row.sectionName, row.sectionVerified), u"venue-book-section"_s));
    layout->addWidget(buildVisitLabelsSummary(details, orgId, tappedVisitId));
    return details;
}

// The first callback starts the request and the second turns its result into widgets. The scope is
// held as a plain pointer, so it must outlive the loader.
QWidget* buildVisitLabelsSummary(QWidget* parent, const QString& orgId, const QString& visitId)
{
    AppScope* scope = &AppScope::of(parent);
    auto* loader = new LodanAsyncLoader<VenueVisitLabels>(
        [scope, orgId, visitId] { return fetchVisitLabels(*scope, orgId, visitId); },
        [orgId, visitId](QWidget* host, const VenueVisitLabels& labels, std::function<void()>) {
            QWidget* summary = column(host, 8);
            auto* layout = static_cast<QVBoxLayout*>(summary->layout());
            const VenueLocalizations& texts = venueLocalizationsOf(host);
            const QString instructor = labels.instructor ? personFullName(*labels.instructor) : QString();
            layout->addWidget(valueRow(texts.instructor(), instructor, u"venue-book-entry-instructor"_s));
            QStringList selected;
            for (const VenueTag& tag : labels.tags) {
                if (tag.selected)
                    selected << tag.name;
            }
            auto* tags = new LodanValueText(texts.tags(), orDash(selected.join(u", "_s)), false, true);
            tags->setObjectName(u"venue-book-entry-tags"_s);
            layout->addWidget(tags);
            // The log view is a loader of its own, so its request is made only when the labels
            // came back with canLog set.
            if (labels.canLog) {
                layout->addSpacing(12);
                layout->addWidget(buildVenueLabelLogView(summary, orgId, visitId));
            }
            return summary;
        },
        parent);
    loader->setObjectName(u"venue-book-entry-labels"_s);
    return loader;
}

QWidget* buildVenueLabelLogView(QWidget* parent, const QString& orgId, const QString& visitId)
{
    AppScope* scope = &AppScope::of(parent);
    return new LodanAsyncLoader<QList<VenueLabelLogEntry>>(
        [scope, orgId, visitId] { return fetchVisitLabelLog(*scope, orgId, visitId); },
        [](QWidget* host, const QList<VenueLabelLogEntry>& entries, std::function<void()>) {
            QWidget* log = column(host, 6);
            log->setObjectName(u"venue-label-log"_s);
            auto* layout = static_cast<QVBoxLayout*>(log->layout());
            const VenueLocalizations& texts = venueLocalizationsOf(host);
            const LodanColors colors = lodanColorsOf(host);
            layout->addWidget(new LodanText(
                texts.changeHistoryOfTheInstructorAnd(), lodanTextStyle(host, 14, 700, colors.textPrimary)));
            if (entries.isEmpty()) {
                auto* empty = caption(host, texts.nobodyHasChangedThisVisitS());
                empty->setObjectName(u"venue-label-log-empty"_s);
                layout->addWidget(empty);
            }
            for (qsizetype i = 0; i < entries.size(); ++i) {
                const VenueLabelLogEntry& entry = entries[i];
                QWidget* block = column(log, 8);
                block->setObjectName(u"venue-label-log-%1"_s.arg(i));
                const QString before = entry.oldValue.value_or(texts.none());
                const QString after = entry.newValue.value_or(texts.none());
                static_cast<QVBoxLayout*>(block->layout())
                    ->addWidget(new LodanText(entry.isInstructorChange() ? texts.instructor2(before, after)
                                                                         : texts.tag(before, after),
                        lodanTextStyle(host, 14, 400, colors.textPrimary)));
                // Time and author are each optional; joining what is there avoids a stray
                // separator when one is missing, and with neither the text is empty.
                QStringList when;
                if (entry.at)
                    when << formatDateDmy(*entry.at) + u' ' + formatTimeHm(entry.at);
                if (entry.by)
                    when << *entry.by;
                static_cast<QVBoxLayout*>(block->layout())
                    ->addWidget(new LodanText(
                        when.join(u"  "_s), lodanTextStyle(host, 12, 400, colors.textSecondary)));
                layout->addWidget(block);
            }
            return log;
        },
        parent);
}

// orgId and tapped are taken by value so that the coroutine has its own copies across the wait.
// The title comes from the tapped row at once, while the body waits for the fetched one.
QCoro::Task<void> showBookEntryDialog(QWidget* context, QString orgId, VenueBookRow tapped)
{
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    QString title = bookLastFirstName(tapped);
    if (title.isEmpty())
        title = texts.noNamePlaceholder();
    auto* dialog = new KitAlertDialog(context, title, QString());
    dialog->setObjectName(u"venue-book-entry-dialog"_s);
    dialog->messageLabel()->hide();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"venue-book-entry-scroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(520);
    scroll->setMinimumHeight(360);
    // The details stand on the dialog's own surface.
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns on autoFillBackground for its widget, so the viewport setting
    // alone would leave the loader filled. The selector runs from the scroll area over the
    // viewport to its direct child and does not match deeper widgets such as the signature frame.
    scroll->setStyleSheet(
        u"QScrollArea#venue-book-entry-scroll, QScrollArea#venue-book-entry-scroll > QWidget > QWidget { background: transparent; }"_s);
    static_cast<QVBoxLayout*>(dialog->surface()->layout())->insertWidget(2, scroll);
    AppScope* scope = &AppScope::of(context);
    const QString visitId = tapped.visitId;
    auto* loader = new LodanAsyncLoader<VenueBookRow>(
        [scope, orgId, visitId] { return fetchBookVisit(*scope, orgId, visitId); },
        [orgId, visitId](QWidget* host, const VenueBookRow& row, std::function<void()>) {
            return buildBookEntryDetails(host, orgId, visitId, row);
        },
        scroll);
    scroll->setWidget(loader);
    dialog->addAction(appLocalizationsOf(context).close(), QDialog::Rejected)
        ->setObjectName(u"venue-book-entry-close"_s);
    co_await runModalDialog(dialog);
}

QCoro::Task<std::optional<QString>> showBookPrintMenu(QWidget* context)
{
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    auto* dialog = new KitAlertDialog(context, texts.print(), QString());
    dialog->setObjectName(u"venue-book-print-menu"_s);
    dialog->messageLabel()->hide();
    QWidget* choices = column(nullptr, 10);
    choices->setFixedWidth(360);
    // This lambda may capture by reference because it is called only within this function. The
    // click handler inside runs later, so it copies the dialog pointer and the result code.
    const auto choice = [&](const QString& key, const QString& label, int result) {
        auto* button = new QPushButton(label, choices);
        button->setObjectName(key);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
        choices->layout()->addWidget(button);
    };
    choice(u"venue-book-print-book"_s, texts.printTheBook(), kPrintBook);
    choice(u"venue-book-print-money"_s, texts.printWithAmounts(), kPrintMoney);
    static_cast<QVBoxLayout*>(dialog->surface()->layout())->insertWidget(2, choices);
    dialog->addAction(appLocalizationsOf(context).close(), QDialog::Rejected)
        ->setObjectName(u"venue-book-print-close"_s);
    const int result = co_await runModalDialog(dialog);
    if (result == kPrintBook)
        co_return u"book"_s;
    if (result == kPrintMoney)
        co_return u"money"_s;
    co_return std::nullopt;
}
