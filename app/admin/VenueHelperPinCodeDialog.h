#pragma once

#include "admin/StaffRecords.h"
#include "kit/dialogs/KitAlertDialog.h"

#include <QCoroTask>

// Shows a helper's activation code until it is closed; the code is kept nowhere else.
class VenueHelperPinCodeDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    VenueHelperPinCodeDialog(QWidget* context, const QString& name, const HelperPinCodeGrant& grant);
};

// The dialog over `context`; completes once it is closed.
QCoro::Task<void> runHelperPinCodeDialog(QWidget* context, QString name, HelperPinCodeGrant grant);
