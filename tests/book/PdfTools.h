/*
 * Writes the given bytes to a temporary file and runs a command-line tool on it for each question,
 * so a test checks the finished document and not the code that drew it. Both info and text go
 * through run, which reports a failed tool as a test failure.
 */
#pragma once

// Reads a PDF with poppler's command-line tools, as a reader of the file would.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct PdfTools {
    explicit PdfTools(const QByteArray& pdf)
    {
        path = dir.filePath(QStringLiteral("doc.pdf"));
        QFile file(path);
        // The file closes when the constructor ends, so the bytes are on disk before a tool opens
        // them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }

    QString run(const QString& tool, QStringList arguments) const
    {
        QProcess process;
        arguments << path;
        // Without "-" pdftotext writes a text file beside the PDF and leaves standard output
        // empty.
        if (tool == QLatin1String("pdftotext"))
            arguments << QStringLiteral("-");
        process.start(tool, arguments);
        EXPECT_TRUE(process.waitForFinished(180000)) << tool.toStdString();
        EXPECT_EQ(process.exitCode(), 0)
            << tool.toStdString() << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The value of one line of pdfinfo's answer.
    QString info(const QString& field, QStringList arguments = {}) const
    {
        for (const QString& line : run(QStringLiteral("pdfinfo"), arguments).split(u'\n')) {
            // The colon keeps a field from matching a longer name: "Page" does not find "Pages:".
            if (line.startsWith(field + u':'))
                return line.mid(field.size() + 1).trimmed();
        }
        return {};
    }

    // Page 0 means the whole document; a higher number sets both the first and the last page to
    // it.
    QString text(int page = 0) const
    {
        QStringList arguments { QStringLiteral("-layout") };
        if (page > 0)
            arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                      << QString::number(page);
        return run(QStringLiteral("pdftotext"), arguments);
    }

    QTemporaryDir dir;
    QString path;
};
