#pragma once

#include <QColor>

class QLabel;
class QWidget;

// The themes colour the kit's own text controls, not plain labels: a label the shell shows gets its
// colour from the tokens of the screen it sits on.
void setLabelColor(QLabel* label, const QColor& color);

// The text colour of a dialog opened over the context: the theme's dialog text, else the kiosk
// tokens' text.
QColor dialogTextColor(const QWidget* context);
