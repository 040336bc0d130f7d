#pragma once

#include "kiosk/entrance/EntranceCard.h"

#include <QWidget>

#include <functional>
#include <optional>

// After a found card with sections: greets the holder and asks whether they came for one of their
// sections; one button per section, one for coming without a section, and back.
class QuarnEntranceSectionStep : public QWidget {
    Q_OBJECT
public:
    QuarnEntranceSectionStep(const QuarnCardLookup& lookup,
        std::function<void(const std::optional<QuarnSection>&)> onPick, std::function<void()> onBack,
        QWidget* parent);
};
