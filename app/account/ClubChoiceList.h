#pragma once

#include "account/AccountContext.h"

#include <QList>
#include <QWidget>

#include <functional>

// The clubs to choose from: a title and one button per club, in list order; a press hands the
// club's identifier to `choose`.
class ClubChoiceList : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxWidth = 520;

    ClubChoiceList(QList<AccountOrganisation> organisations, std::function<void(const QString& orgId)> choose,
        QWidget* parent = nullptr);
};
