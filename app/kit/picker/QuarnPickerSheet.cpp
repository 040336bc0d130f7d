#include "kit/picker/QuarnPickerSheet.h"

#include "kit/dialogs/KitSnackBar.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/picker/KitBottomSheet.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "kit/theme/ThemeContext.h"

#include <memory>

namespace kit {

namespace {
constexpr qreal kSheetHeight = 0.7;
constexpr int kChosen = 2;
} // namespace

QCoro::Task<std::optional<QString>> showQuarnPickerSheet(
    QWidget* context, QList<PickerItem> items, std::optional<QString> currentValue, QString title)
{
    // The sheet rises from the bottom, where a message on show would cover its lowest rows.
    hideSnackBar(context);
    removeKeyboardFocus(context);
    auto* content = new ZelmorPickerSheet(title, items, currentValue, kitSearchText(context));
    // The sheet may take up to 70 % of the window and stays inside its safe area.
    auto* sheet = new KitBottomSheet(
        dialogParentFor(context), content, zelmorColorsOf(context).surface, kSheetHeight);
    applyContextTheme(sheet, context);
    auto picked = std::make_shared<std::optional<QString>>();
    QObject::connect(content, &ZelmorPickerSheet::chosen, sheet, [sheet, picked](const QString& value) {
        *picked = value;
        sheet->done(kChosen);
    });
    const int result = co_await runModalDialog(sheet);
    if (result != kChosen)
        co_return std::nullopt;
    co_return *picked;
}

} // namespace kit
