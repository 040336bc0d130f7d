#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

// Asks whether a change of a series booking applies to this booking only ("one") or to it and the
// later ones ("following"); none when the question is dismissed.
QCoro::Task<std::optional<QString>> askSeriesScope(QWidget* context, QString title);
// The same question over a widget that may be gone by the time it is asked: none then.
QCoro::Task<std::optional<QString>> askSeriesScopeOver(QPointer<QWidget> context, QString title);
