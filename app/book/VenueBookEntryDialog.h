#pragma once

#include "book/BookRecords.h"
#include "book/LabelLog.h"
#include "kit/paint/SignaturePainter.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

// The drawn signature, read-only, scaled into the full width and the given height.
class VenueSignatureView : public QWidget {
    Q_OBJECT
public:
    VenueSignatureView(VenueSignature signature, int height, QWidget* parent = nullptr);

    // How often the strokes were drawn.
    int renders() const { return m_renders; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VenueSignature m_signature;
    std::shared_ptr<const kit::SignatureStrokes> m_strokes;
    std::optional<kit::VenueSignaturePainter> m_painted;
    QImage m_picture;
    int m_renders = 0;
};

// Everything the book holds about one fetched entry; a redacted entry shows no personal data.
// `parent` places it under the scopes its loads and texts come from.
QWidget* buildBookEntryDetails(
    QWidget* parent, const QString& orgId, const QString& tappedVisitId, const VenueBookRow& row);

// The visit's instructor and selected tags and, where the server allows, the log of their changes.
QWidget* buildVisitLabelsSummary(QWidget* parent, const QString& orgId, const QString& visitId);
QWidget* buildVenueLabelLogView(QWidget* parent, const QString& orgId, const QString& visitId);

// The entry detail of a tapped row, fetched again from the server; completes when it is closed.
QCoro::Task<void> showBookEntryDialog(QWidget* context, QString orgId, VenueBookRow tapped);

// The print menu: "book", "money", or none when closed.
QCoro::Task<std::optional<QString>> showBookPrintMenu(QWidget* context);
