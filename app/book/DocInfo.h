#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

// The document information the PDF writer cannot set itself.
struct DocInfo {
    QString author;
    QString creator;
    QString title;
    QString producer;
    QString creationDate; // D:YYYYMMDDHHmmSSZ
};

// Appends an incremental update to a PDF: a new information dictionary and every page with the exact
// page box (the writer rounds boxes to whole points). The original bytes stay as they were. A file
// it cannot read is returned unchanged.
QByteArray finishPdf(const QByteArray& pdf, const DocInfo& info, QSizeF pageSize);
