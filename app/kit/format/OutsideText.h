#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kit {

// Texts from outside the program (the server's names and messages, what a visitor typed) reach a
// label, a painter or a PDF only through these: a name of a megabyte would otherwise be laid out
// whole on every size hint, a control character or a direction override could change what the
// text reads as ("evil" drawn as "live"), and text with right-to-left letters could reorder the
// sentence around it.

// A name, a title: one line (line breaks and tabs become spaces).
inline constexpr qsizetype kOutsideLineLimit = 200;
// A note, a message: line breaks kept.
inline constexpr qsizetype kOutsideParagraphsLimit = 5000;
// The whole text behind a cut one, in a tooltip or an accessible name.
inline constexpr qsizetype kOutsideWholeLimit = 2000;

// What of an outside text is shown: control characters and direction controls (embeddings,
// overrides, isolates, marks) removed; at most `limit` characters, cut at a character boundary
// with an ellipsis; and, when it holds right-to-left letters, in a first-strong isolate so that
// it keeps its own direction and leaves the text around it alone.
QString outsideLine(const QString& text, qsizetype limit = kOutsideLineLimit);
QString outsideParagraphs(const QString& text, qsizetype limit = kOutsideParagraphsLimit);
// Whether outsideLine cuts the text.
bool outsideLineIsCut(const QString& text, qsizetype limit = kOutsideLineLimit);
// The whole text behind a cut one, as a tooltip or an accessible name gives it.
QString outsideWhole(const QString& text);

// The last guard before a text is laid out, for texts that may have outside parts in them: control
// characters (line breaks aside) and the direction controls this program never writes go; the
// isolates it writes stay, balanced; at most `limit` characters.
QString shownText(const QString& text, qsizetype limit = kOutsideParagraphsLimit);

// A text for a PDF's information dictionary (author, title): one line, with no control
// characters and no direction controls at all.
QString documentInfoText(const QString& text);

// A tooltip that shows the text as it is: never read as markup, whatever it holds.
QString plainToolTip(const QString& text);
void setPlainToolTip(QWidget* widget, const QString& text);

// A label showing an outside name: outsideLine of it; when that is cut, the whole text (up to
// kOutsideWholeLimit) is the label's tooltip and accessible name.
void setOutsideLine(QLabel* label, const QString& text, qsizetype limit = kOutsideLineLimit);
// The same for a control that draws its own text: the tooltip and accessible name of a cut text.
void describeCutText(QWidget* widget, const QString& text, qsizetype limit = kOutsideLineLimit);

} // namespace kit
