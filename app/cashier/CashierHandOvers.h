#pragma once

#include "core/scope/AppScope.h"

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

// Screens of other features that the cash desk opens; the shell hands them over (an empty one
// opens nothing).

// The venue's tags editor over `context`; true when it changed something.
using VenueTagsEditor = std::function<QCoro::Task<bool>(QWidget* context, QString orgId, QString venueId)>;
extern const Provider<VenueTagsEditor> venueTagsEditorProvider;
