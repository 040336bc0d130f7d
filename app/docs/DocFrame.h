#pragma once

#include <QByteArray>
#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class VenueLocalizations;

// The printed documents' frame: A4 pages with the title header, the footer with the generated time,
// the brand line with its link and "page i of N", the document information and the file name.

// The header record of a document; the label and the date serve only the file name.
struct VenueDocHeader {
    QString label;
    QString organisationName;
    QString subtitle;
    QDate date;
};

// The organisation's short name (else its name) as the label, dated.
VenueDocHeader makeDocHeader(
    const QString& organisationName, const std::optional<QString>& shortName, QDate date);

// A finished PDF file.
struct VenueDocument {
    QByteArray bytes;
    QString fileName;
    QString mimeType = QStringLiteral("application/pdf");
};

// The frame's own texts.
enum class PrintTextKey { generated, page };
using DocTextLookup = std::function<QString(PrintTextKey, const QStringList& arguments)>;
DocTextLookup docTextLookup(const VenueLocalizations& texts);

// The regular and the bold font of the documents.
struct DocFonts {
    QFont regular;
    QFont bold;
};
// Loaded once and kept; throws DocFontError when a font asset cannot be read.
DocFonts loadDocFonts();
class DocFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file name: "Zelmor", the label's slug and the slugs of the file-name text's "_" parts, the
// date as YYYY-MM-DD and ".pdf"; at most 120 characters.
QString pdfFileName(const QString& label, QDate date, const QString& fileNameText);
QString docFileNameOf(const VenueDocHeader& header, const QString& fileNameText);
// Polish, German and a few Czech and Slovak letters folded, every other run of signs one "-".
QString fileNameSlug(const QString& text);

// The PDF date form of a UTC time: D:YYYYMMDDHHmmSSZ.
QString pdfDateText(const QDateTime& utc);

// The maker's site, the target of every page's brand link: the build's maker address (the one the
// rail's logo opens), else a reserved example address. Its host is the text brand line.
QString makerSite();
QString makerHost();
