#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace kit {

// The text wrapped at words to that width into at most that many lines, the last one cut with an
// ellipsis when the rest does not fit.
QStringList wrapToLines(const QString& text, const QFont& font, int width, int lines);

// The same lines joined by blanks: the text as it fits, for a word-wrapping label.
QString elideToLines(const QString& text, const QFont& font, int width, int lines);

} // namespace kit
