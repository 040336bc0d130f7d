#pragma once

#include <QList>
#include <QString>

// The modules of a QR code of a text, row by row; true is dark. Empty when the text cannot be
// encoded.
struct CodeQrMatrix {
    int width = 0;
    QList<bool> dark;

    bool isDark(int x, int y) const { return dark.at(y * width + x); }
};

CodeQrMatrix encodeCodeQr(const QString& text);
