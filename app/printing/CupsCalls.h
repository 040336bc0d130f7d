#pragma once

#include "book/PrintJob.h"

#include <QStringList>

#include <chrono>
#include <optional>

// The print service (CUPS), over a connection of each call's own.

// Blocking; any thread.
CupsJobResult sendPdfToCups(const CupsJobRequest& request, CupsJobControl& control);

// The printers the scheduler offers; none when it does not answer within the limit.
std::optional<QStringList> cupsPrinterNames(std::chrono::milliseconds limit);
