#pragma once

#include <QLocale>

// Makes the program's language that of Qt's own texts too (standard buttons, a text field's
// context menu, calendar day and month names): the default locale becomes the program's and
// Qt's translations for it are installed, replacing those of an earlier call. A language Qt has
// no translation for keeps Qt's English texts. Answers whether a translation was installed.
bool useProgramLanguage(const QLocale& locale);

// The locale useProgramLanguage last made the program's; before any call, the system's as resolved
// against the supported languages.
QLocale programLocale();
