/*
 * Reads C++ text with regular expressions, in two steps. declaredClasses blanks the comments,
 * finds the class heads that have a base list and cuts each base down to its bare name.
 * dialogClasses then works on those names alone, so a caller can merge the results of many sources
 * first and have derivation followed from one file into another.
 */
#include "flows/DialogClassScan.h"

#include <QRegularExpression>

namespace {

QString withoutComments(const QString& source)
{
    static const QRegularExpression comments(
        QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption);
    QString out = source;
    // A space, not nothing, keeps the words on both sides of a comment apart.
    return out.replace(comments, QStringLiteral(" "));
}

// "public kit::KitAlertDialog" -> "KitAlertDialog"; "public QList<X>" -> "QList".
QString baseName(QString base)
{
    // Template arguments go first: in "public QList<kit::X>" the last :: would otherwise be found
    // inside them.
    const qsizetype angle = base.indexOf(u'<');
    if (angle >= 0)
        base.truncate(angle);
    base = base.trimmed();
    const qsizetype space = base.lastIndexOf(u' ');
    if (space >= 0)
        base = base.mid(space + 1);
    const qsizetype scope = base.lastIndexOf(QStringLiteral("::"));
    return scope >= 0 ? base.mid(scope + 2) : base;
}

// The base list split at the commas outside template arguments.
QStringList splitBases(const QString& list)
{
    QStringList out;
    int depth = 0;
    QString current;
    for (const QChar c : list) {
        if (c == u'<')
            ++depth;
        else if (c == u'>')
            --depth;
        if (c == u',' && depth == 0) {
            out << current;
            current.clear();
        } else {
            // baseName looks for spaces between words, so line breaks and tabs become spaces here.
            current += c == u'\n' || c == u'\t' ? u' ' : c;
        }
    }
    out << current;
    return out;
}

} // namespace

QHash<QString, DeclaredClass> declaredClasses(const QString& source, const QString& file)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(\b(enum\s+)?(?:class|struct)\s+(\w+)(?:\s+final)?\s*:(?!:)\s*([^{;]*)\{)"));
    QHash<QString, DeclaredClass> out;
    for (auto it = declaration.globalMatch(withoutComments(source)); it.hasNext();) {
        const auto match = it.next();
        // An enum's "base" is its underlying type, so it is no class to follow.
        if (!match.captured(1).isEmpty())
            continue;
        DeclaredClass declared { file, {} };
        for (const QString& base : splitBases(match.captured(3)))
            declared.bases << baseName(base);
        out.insert(match.captured(2), declared);
    }
    return out;
}

QSet<QString> dialogClasses(const QHash<QString, DeclaredClass>& declared)
{
    QSet<QString> dialogs;
    // The hash has no set order, so a class may be met before its base; passes repeat until one
    // adds nothing. With Picker from Alert from Barrier from QDialog, one to three passes add
    // names and a last one ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
            if (dialogs.contains(it.key()))
                continue;
            for (const QString& base : it->bases) {
                if (base == u"QDialog" || dialogs.contains(base)) {
                    dialogs.insert(it.key());
                    grew = true;
                    break;
                }
            }
        }
    }
    return dialogs;
}
