#pragma once

#include "kit/theme/LodanColors.h"

#include <QColor>
#include <QString>

class QWidget;

// The colour of a tag's colour name, compared exactly: the named tones of the venue theme, three
// fixed colours, and the muted text colour for anything else ("gray" included).
QColor tagColor(const kit::LodanColors& colors, const QString& name);
QColor tagColor(const QWidget* context, const QString& name);
