/*
 * Supplies what surrounds a document's body: its header record, the frame's texts, the fonts, the
 * file name and the maker's address. For the file name, makeDocHeader chooses the label,
 * docFileNameOf passes it on with the date, and pdfFileName joins the slugs made by fileNameSlug.
 * The fonts are loaded on the first request and handed out as copies afterwards.
 */
#include "docs/DocFrame.h"

#include "core/config/BuildSettings.h"
#include "kit/format/DateTimeFormat.h"
#include "l10n/VenueLocalizations.h"

#include <QFontDatabase>
#include <QMutex>
#include <QUrl>

using namespace Qt::StringLiterals;

VenueDocHeader makeDocHeader(
    const QString& organisationName, const std::optional<QString>& shortName, QDate date)
{
    // A short name of nothing but spaces counts as absent.
    const QString shortLabel = shortName.value_or(QString()).trimmed();
    return VenueDocHeader { shortLabel.isEmpty() ? organisationName : shortLabel, organisationName, QString(),
        date };
}

DocTextLookup docTextLookup(const VenueLocalizations& texts)
{
    // The lookup keeps a reference, so the localizations must outlive it.
    return [&texts](PrintTextKey key, const QStringList& arguments) {
        // A missing argument reads as an empty string, not as an index out of range.
        const auto argument = [&](int i) { return arguments.value(i); };
        switch (key) {
        case PrintTextKey::generated:
            return texts.generated(argument(0));
        case PrintTextKey::page:
            return texts.pageOf(argument(0), argument(1));
        }
        return QString();
    };
}

namespace {

QString loadFontFamily(const QString& resource)
{
    const int id = QFontDatabase::addApplicationFont(resource);
    // Qt answers -1 for a font it cannot load.
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw DocFontError("document font missing: " + resource.toStdString());
    return families.first();
}

} // namespace

DocFonts loadDocFonts()
{
    static QMutex lock;
    static std::optional<DocFonts> fonts;
    // Held through the whole load, so that two threads cannot both fill the fonts. If loading
    // throws, they stay unset and the next call tries again.
    const QMutexLocker locked(&lock);
    if (!fonts) {
        QFont regular(loadFontFamily(u":/packages/lodan_kit/assets/fonts/NotoSans-Regular.ttf"_s));
        QFont bold(loadFontFamily(u":/packages/lodan_kit/assets/fonts/NotoSans-Bold.ttf"_s));
        regular.setWeight(QFont::Normal);
        bold.setWeight(QFont::Bold);
        for (QFont* font : { &regular, &bold }) {
            // Only the document's own fonts: no fallback and no hinting that would move glyphs.
            font->setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
            font->setHintingPreference(QFont::PreferNoHinting);
            font->setKerning(true);
        }
        fonts = DocFonts { regular, bold };
    }
    return *fonts;
}

QString fileNameSlug(const QString& text)
{
    static const QHash<QChar, QString> fold = [] {
        QHash<QChar, QString> table;
        const auto add = [&](const char* from, const char* to) {
            const QString f = QString::fromUtf8(from);
            const QStringList t = QString::fromLatin1(to).split(u' ');
            // The i-th letter pairs with the i-th word, so both lists need the same length. Words
            // rather than letters allow ß to become ss.
            for (qsizetype i = 0; i < f.size(); ++i)
                table.insert(f[i], t[i]);
        };
        add("ąćęłńóśźż", "a c e l n o s z z");
        add("ĄĆĘŁŃÓŚŹŻ", "A C E L N O S Z Z");
        add("äöüÄÖÜß", "a o u A O U ss");
        add("éèáàíúý", "e e a a i u y");
        add("čšžřěů", "c s z r e u");
        add("ČŠŽŘ", "C S Z R");
        return table;
    }();
    QString folded;
    for (const QChar c : text)
        folded += fold.value(c, QString(c));
    QString slug;
    for (const QChar c : folded) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (plain)
            slug += c;
        else if (!slug.endsWith(u'-'))
            slug += u'-';
    }
    if (slug.startsWith(u'-'))
        slug.remove(0, 1);
    if (slug.endsWith(u'-'))
        slug.chop(1);
    return slug;
}

QString pdfFileName(const QString& label, QDate date, const QString& fileNameText)
{
    QStringList parts { u"Zelmor"_s, fileNameSlug(label) };
    for (const QString& piece : fileNameText.split(u'_'))
        parts << fileNameSlug(piece);
    // Drops pieces that had no usable character, which would otherwise leave doubled underscores.
    parts.removeAll(QString());
    const QString dateText = u"%1-%2-%3"_s.arg(date.year(), 4, 10, QLatin1Char('0'))
                                 .arg(date.month(), 2, 10, QLatin1Char('0'))
                                 .arg(date.day(), 2, 10, QLatin1Char('0'));
    QString name = parts.join(u'_') + u'_' + dateText + u".pdf"_s;
    // 116 characters and the four of the extension make 120. The cut is at the end, where the date
    // stands.
    if (name.size() > 120)
        name = name.left(116) + u".pdf"_s;
    return name;
}

QString docFileNameOf(const VenueDocHeader& header, const QString& fileNameText)
{
    return pdfFileName(header.label, header.date, fileNameText);
}

QString pdfDateText(const QDateTime& utc)
{
    return u"D:"_s + utc.toUTC().toString(u"yyyyMMddHHmmss"_s) + u'Z';
}

QString makerSite()
{
    const QString configured = QStringLiteral(QUARN_MAKER_URL).trimmed();
    return configured.isEmpty() ? u"https://zelmor.example/"_s : configured;
}

QString makerHost()
{
    const QUrl site(makerSite());
    // An address without a scheme parses as a path and has no host; it is then shown whole.
    return site.host().isEmpty() ? makerSite() : site.host();
}
