#pragma once

#include "book/DocFrame.h"
#include "core/scope/AppScope.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

class QWidget;

// Where finished documents leave the program: the system's printer or a file the user saves.
class DocumentOutput {
public:
    virtual ~DocumentOutput() = default;
    // One print job named `jobName` holding `bytes` unchanged, after the system's print dialog; a
    // cancelled dialog prints nothing and is no failure.
    virtual QCoro::Task<void> printDocumentBytes(QWidget* context, QByteArray bytes, QString jobName) = 0;
    // Linux has no share sheet: the user saves the file where they choose.
    virtual QCoro::Task<bool> sharePdfFile(QWidget* context, QByteArray bytes, QString fileName) = 0;
};

// The system's print dialog and print service (CUPS), and a save dialog for sharing.
std::shared_ptr<DocumentOutput> systemDocumentOutput();
extern const Provider<std::shared_ptr<DocumentOutput>> documentOutputProvider;

// Prints (or shares) a document through the output of the context's provider scope.
QCoro::Task<void> printOrShareDocument(QWidget* context, VenueDocument document, bool print = false);
