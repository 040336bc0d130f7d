#pragma once

#include "book/DocBlocks.h"
#include "book/DocFrame.h"

#include <QCoroTask>
#include <QDateTime>
#include <QImage>

#include <functional>
#include <optional>

// What a document builder gives the frame.
struct DocRequest {
    std::function<QList<DocBlock>(const DocFonts& fonts)> bodyBuilder;
    QString fileNameText;
    VenueDocHeader header;
    QString subtitle;
    DocTextLookup textLookup;
    QString title;
    bool landscape = false;
};

// The PDF of a request: header and footer on every page, the body flowed over the pages, the
// document information, exact A4 boxes and the brand link on every page. Any thread.
VenueDocument renderDocument(const DocRequest& request, const DocFonts& fonts, const QDateTime& createdAt,
    const std::optional<QImage>& wordmark);

// The wordmark's bytes; none (reported) when the asset cannot be read.
std::optional<QByteArray> loadDocWordmark();
// None for none or empty bytes; a decoding failure is reported and gives none.
std::optional<QImage> decodeDocImage(const std::optional<QByteArray>& bytes);

// Loads the fonts and the wordmark, then lays out and writes the document on the thread pool.
QCoro::Task<VenueDocument> buildDocument(DocRequest request);
