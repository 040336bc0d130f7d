/*
 * Guards the layering of the sources in two ways. findLayerBreaches reads the include lines under
 * app and host and reports the ones that a file's layer or folder may not have. declaredModules
 * and documentedModules turn the build file and the architecture text into maps of the same shape,
 * from a module to the sorted modules it uses, so the two can be compared, and moduleGraphProblems
 * looks for forbidden links and cycles in such a map. Both ways share layerOfFolder, so a module
 * name and a folder under app mean the same thing.
 */
#include "architecture/IncludeLayers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The order carries meaning: moduleGraphProblems compares the numeric values, so core, l10n, kit,
// feature and shell must stay sorted from lowest to highest.
enum class Layer { core, l10n, kit, feature, shell, host, unknown };

Layer layerOfFolder(const QString& folder)
{
    static const QHash<QString, Layer> folders {
        { u"core"_s, Layer::core },
        { u"l10n"_s, Layer::l10n },
        { u"kit"_s, Layer::kit },
        { u"shell"_s, Layer::shell },
    };
    // Every folder not listed is a feature, so a new one needs no entry here.
    return folders.value(folder, Layer::feature);
}

// Qt modules a layer may not use.
QStringList forbiddenModules(Layer layer)
{
    static const QStringList gui { u"QtGui"_s, u"QtWidgets"_s, u"QtSvg"_s, u"QtSvgWidgets"_s,
        u"QtPrintSupport"_s, u"QtMultimedia"_s, u"QtMultimediaWidgets"_s, u"QtOpenGL"_s };
    switch (layer) {
    case Layer::core:
    case Layer::l10n:
        return gui;
    case Layer::host:
        return gui + QStringList { u"QtNetwork"_s, u"QtDBus"_s, u"QtConcurrent"_s };
    // Kit, features and the shell have no forbidden modules; the same goes for files in no layer
    // folder.
    default:
        return {};
    }
}

// The system libraries that only the modules loaded on first use may include, by module.
QString lateOwnerOf(const QString& qtModule, const QString& include)
{
    // The names returned are folders under app, which findLayerBreaches compares with the folder
    // of the including file. An empty result means that the include has no special owner.
    if (qtModule == u"QtMultimedia"_s || qtModule == u"QtMultimediaWidgets"_s
        || include.startsWith(u"ZXing/"_s))
        return u"camera"_s;
    if (qtModule == u"QtPrintSupport"_s || include.startsWith(u"cups/"_s))
        return u"printing"_s;
    if (include.startsWith(u"openssl/"_s))
        return u"pincrypto"_s;
    return {};
}

// The Qt module of a header such as <QWidget> or <QtWidgets/QWidget>; empty when it is none of Qt's.
class QtModules {
public:
    // Learns from the installed headers which module each class header belongs to. Only names that
    // start with Q and have no dot count, so QWidget is taken and qwidget.h is not.
    explicit QtModules(const QString& headers)
    {
        const QDir root(headers);
        for (const QString& module : root.entryList({ u"Qt*"_s }, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir dir(root.filePath(module));
            for (const QString& header : dir.entryList(QDir::Files))
                if (header.startsWith(u'Q') && !header.contains(u'.'))
                    m_moduleOf.insert(header, module);
        }
    }
    QString moduleOf(const QString& include) const
    {
        const qsizetype slash = include.indexOf(u'/');
        // The long form names its module itself: QtWidgets/QWidget gives QtWidgets without a
        // lookup. A header such as vector is not in the map and gives an empty string.
        if (slash > 0 && include.startsWith(u"Qt"_s))
            return include.left(slash);
        // QtCore's own classes appear in no other module; a header found in several counts as
        // the first listed, which is fine for the modules checked here.
        return m_moduleOf.value(include);
    }

private:
    QHash<QString, QString> m_moduleOf;
};

QString nameOf(Layer layer)
{
    switch (layer) {
    case Layer::core:
        return u"core"_s;
    case Layer::l10n:
        return u"l10n"_s;
    case Layer::kit:
        return u"kit"_s;
    case Layer::feature:
        return u"a feature"_s;
    case Layer::shell:
        return u"shell"_s;
    case Layer::host:
        return u"host"_s;
    case Layer::unknown:
        return u"a folder outside the layer table"_s;
    }
    return {};
}

} // namespace

QList<LayerBreach> findLayerBreaches(const QString& sourceRoot, const QString& qtHeaders)
{
    // Group 1 is the opening sign, which tells a quoted include from an angled one, and group 2
    // the path between the signs.
    static const QRegularExpression includeLine(uR"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"_s);
    const QtModules modules(qtHeaders);
    const QDir root(sourceRoot);
    QList<LayerBreach> breaches;
    for (const QString& top : { u"app"_s, u"host"_s }) {
        QDirIterator files(root.filePath(top), { u"*.h"_s, u"*.cpp"_s, u"*.h.in"_s }, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = root.relativeFilePath(path);
            // app/kit/Button.h has three parts, so its layer comes from kit. app/main.cpp has only
            // two and no layer. Everything under host is one layer, however deep it lies.
            const QStringList parts = relative.split(u'/');
            const Layer from = top == u"host"_s
                ? Layer::host
                : (parts.size() > 2 ? layerOfFolder(parts[1]) : Layer::unknown);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            QTextStream in(&file);
            int number = 0;
            while (!in.atEnd()) {
                const QString text = in.readLine();
                ++number;
                const QRegularExpressionMatch match = includeLine.match(text);
                if (!match.hasMatch())
                    continue;
                const QString include = match.captured(2);
                // Quoted includes are only checked for relative paths; the module rules below
                // apply to angled ones.
                if (match.captured(1) == u"\""_s) {
                    if (include.startsWith(u"../"_s) || include.startsWith(u"./"_s))
                        breaches.append(
                            { relative, number, include, u"a relative include passes the include roots"_s });
                    continue;
                }
                const QString module = modules.moduleOf(include);
                if (!module.isEmpty() && forbiddenModules(from).contains(module)) {
                    // The continue keeps an include to one report: QtMultimedia in core breaks
                    // this rule and would break the owner rule below as well.
                    breaches.append(
                        { relative, number, include, nameOf(from) + u" may not use "_s + module });
                    continue;
                }
                const QString owner = lateOwnerOf(module, include);
                // For a file directly in app, or anywhere under host, this is the top folder,
                // which owns no library. So app/main.cpp may not include openssl headers, while a
                // file in app/pincrypto may.
                const QString folder = top == u"app"_s && parts.size() > 2 ? parts[1] : top;
                if (!owner.isEmpty() && folder != owner)
                    breaches.append({ relative, number, include,
                        u"only %1, which is loaded on first use, may use it"_s.arg(owner) });
            }
        }
    }
    return breaches;
}

QString describe(const LayerBreach& breach)
{
    return u"%1:%2: %3 (%4)"_s.arg(breach.file).arg(breach.line).arg(breach.include, breach.why);
}

// For quarn_module(admin app_core app_kit) the result maps admin to core and kit. The arguments
// run to the first closing parenthesis and may span lines.
QMap<QString, QStringList> declaredModules(const QString& cmakeLists)
{
    static const QRegularExpression declaration(
        uR"(^quarn_module\(([a-z0-9_]+)([^)]*)\))"_s, QRegularExpression::MultilineOption);
    static const QRegularExpression linked(uR"(\bapp_([a-z0-9_]+))"_s);
    QMap<QString, QStringList> modules;
    for (auto it = declaration.globalMatch(cmakeLists); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QStringList uses;
        for (auto use = linked.globalMatch(match.captured(2)); use.hasNext();)
            uses << use.next().captured(1);
        uses.sort();
        modules.insert(match.captured(1), uses);
    }
    return modules;
}

// Reads table rows whose second cell is app/ followed by the name in the first; the back reference
// makes other rows drop out. The third cell is split at commas, and a lone dash there stands for
// no uses, which gives an empty list.
QMap<QString, QStringList> documentedModules(const QString& architecture)
{
    static const QRegularExpression row(
        uR"(^\| `([a-z0-9_]+)` \| `app/\1` \| ([^|]*)\|)"_s, QRegularExpression::MultilineOption);
    QMap<QString, QStringList> modules;
    for (auto it = row.globalMatch(architecture); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QStringList uses;
        for (const QString& use : match.captured(2).split(u',', Qt::SkipEmptyParts))
            if (const QString name = use.trimmed(); !name.isEmpty() && name != u"—"_s)
                uses << name;
        // Sorted as in declaredModules, so the order in which the uses were written does not show
        // up as a difference.
        uses.sort();
        modules.insert(match.captured(1), uses);
    }
    return modules;
}

QStringList moduleGraphProblems(const QMap<QString, QStringList>& modules)
{
    QStringList problems;
    for (auto it = modules.cbegin(); it != modules.cend(); ++it) {
        const Layer from = layerOfFolder(it.key());
        for (const QString& use : it.value()) {
            const Layer to = layerOfFolder(use);
            const bool below = from == Layer::core || from == Layer::l10n || from == Layer::kit;
            // The three lower layers may link only their own level or below: kit to core is fine,
            // kit to a feature is a problem. Features may link each other, but nothing may link
            // the shell.
            if ((below && static_cast<int>(to) > static_cast<int>(from)) || (to == Layer::shell))
                problems << it.key() + u" links "_s + use;
        }
    }
    // A cycle: a module reached again while its own uses are being walked.
    QHash<QString, int> marks; // 1 while walking, 2 when done
    // The modules from the start of the walk down to the current one, which are exactly those
    // marked 1.
    QStringList path;
    // A std::function with its type written out, because the lambda calls itself by name.
    std::function<void(const QString&)> walk = [&](const QString& module) {
        marks.insert(module, 1);
        path << module;
        for (const QString& use : modules.value(module)) {
            // Only the part of the path from the repeated module on belongs to the cycle: with a,
            // b, c on the path and c using b, the report reads b -> c -> b. A use without an entry
            // in the map has no uses and ends the walk there.
            if (marks.value(use) == 1)
                problems << u"cycle: "_s + path.mid(path.indexOf(use)).join(u" -> "_s) + u" -> "_s + use;
            else if (marks.value(use) == 0)
                walk(use);
        }
        path.removeLast();
        // A finished module is not walked again when another one uses it, so a cycle found below
        // it is not reported twice.
        marks.insert(module, 2);
    };
    // Starts from every module not yet reached, so parts of the graph without a link between them
    // are covered too.
    for (auto it = modules.cbegin(); it != modules.cend(); ++it)
        if (marks.value(it.key()) == 0)
            walk(it.key());
    return problems;
}
