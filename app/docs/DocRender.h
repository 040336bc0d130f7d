#pragma once

#include "docs/DocBlocks.h"
#include "docs/DocFrame.h"

#include <QCoroTask>
#include <QDateTime>
#include <QImage>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// How far the drawing of a document's pages has come, and a request to stop at the next page.
struct DocProgress {
    // Called on the drawing thread after each page.
    std::function<void(int pagesDone, int pageCount)> onPage;
    std::atomic<bool> cancelled = false;
};
// A document stopped on request.
class DocCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "document cancelled"; }
};

// What a document builder gives the frame.
struct DocRequest {
    std::function<QList<DocBlock>(const DocFonts& fonts)> bodyBuilder;
    QString fileNameText;
    VenueDocHeader header;
    QString subtitle;
    DocTextLookup textLookup;
    QString title;
    bool landscape = false;
    std::shared_ptr<DocProgress> progress; // none: nothing watches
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
