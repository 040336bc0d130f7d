#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The document information the PDF writer cannot set itself.
struct DocInfo {
    QString author;
    QString creator;
    QString title;
    QString producer;
    QString creationDate; // D:YYYYMMDDHHmmSSZ
    // A link to this address over the same area of every page (in points from the top left); none
    // without an address.
    QString linkUri;
    QRectF linkRect;
};

// Appends an incremental update to a PDF: a new information dictionary, every page with the exact
// page box (the writer rounds boxes to whole points) and its link, and the fonts named with their
// subset tags (the writer tags only the font descriptors). The original bytes stay as they were. A
// file it cannot read is returned unchanged.
QByteArray finishPdf(const QByteArray& pdf, const DocInfo& info, QSizeF pageSize);
