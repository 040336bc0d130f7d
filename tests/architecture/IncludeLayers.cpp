#include "architecture/IncludeLayers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

enum class Layer { core, l10n, kit, feature, shell, host, unknown };

Layer layerOfFolder(const QString& folder)
{
    static const QHash<QString, Layer> folders {
        { u"core"_s, Layer::core },
        { u"l10n"_s, Layer::l10n },
        { u"kit"_s, Layer::kit },
        { u"account"_s, Layer::feature },
        { u"station"_s, Layer::feature },
        { u"kiosk"_s, Layer::feature },
        { u"cashier"_s, Layer::feature },
        { u"book"_s, Layer::feature },
        { u"schedule"_s, Layer::feature },
        { u"admin"_s, Layer::feature },
        { u"shell"_s, Layer::shell },
    };
    return folders.value(folder, Layer::unknown);
}

// Which application layers a layer may include.
bool mayInclude(Layer from, Layer to)
{
    switch (from) {
    case Layer::core:
        return to == Layer::core;
    case Layer::l10n:
        return to == Layer::core || to == Layer::l10n;
    case Layer::kit:
        return to == Layer::core || to == Layer::l10n || to == Layer::kit;
    case Layer::feature:
        return to != Layer::shell && to != Layer::host;
    case Layer::shell:
        return to != Layer::host;
    case Layer::host:
    case Layer::unknown:
        return false;
    }
    return false;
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
    default:
        return {};
    }
}

// The Qt module of a header such as <QWidget> or <QtWidgets/QWidget>; empty when it is none of Qt's.
class QtModules {
public:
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
                if (match.captured(1) == u"\""_s) {
                    const qsizetype slash = include.indexOf(u'/');
                    if (slash < 0)
                        continue; // a generated neighbour such as a moc file
                    const Layer to = layerOfFolder(include.left(slash));
                    if (to == Layer::unknown)
                        continue;
                    if (from == Layer::unknown || !mayInclude(from, to))
                        breaches.append({ relative, number, include,
                            nameOf(from) + u" may not include "_s + nameOf(to) });
                    continue;
                }
                const QString module = modules.moduleOf(include);
                if (!module.isEmpty() && forbiddenModules(from).contains(module))
                    breaches.append(
                        { relative, number, include, nameOf(from) + u" may not use "_s + module });
            }
        }
    }
    return breaches;
}

QString describe(const LayerBreach& breach)
{
    return u"%1:%2: %3 (%4)"_s.arg(breach.file).arg(breach.line).arg(breach.include, breach.why);
}
