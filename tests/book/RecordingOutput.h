/*
 * Keeps the name and bytes of print jobs in the order they came and finishes at once; sharing
 * records nothing and answers false.
 */
#pragma once

#include "book/DocumentOutput.h"

#include <QList>

// Records the print jobs instead of reaching a printer.
struct RecordingOutput : DocumentOutput {
    struct Job {
        QString name;
        QByteArray bytes;
    };
    QList<Job> jobs;
    QCoro::Task<void> printDocumentBytes(QWidget*, QByteArray bytes, QString jobName) override
    {
        jobs.append({ jobName, bytes });
        co_return;
    }
    QCoro::Task<bool> sharePdfFile(QWidget*, QByteArray, QString) override { co_return false; }
};
