// Texts that come from outside (a server's message, a name a user typed) are shown as typed: a
// label that would read them as markup could be made to show anything, even load an image.

#include "kit/dialogs/KitAlertDialog.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "kit/venue/KitTextField.h"
#include "support/KitTestHost.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kit;

namespace {

const QString kMarkup = QStringLiteral("<b>Nowak</b> <img src=\"x\">");

// Every label inside that holds the outside text.
QList<QLabel*> labelsShowing(const QWidget* root)
{
    QList<QLabel*> found;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text().contains(kMarkup))
            found << label;
    }
    return found;
}

} // namespace

TEST(OutsideText, LabelsThatCanShowOutsideTextNeverReadItAsMarkup)
{
    KitTestHost host;
    KitTextFieldOptions options;
    auto* field = host.add(new KitTextField(kMarkup, 40, options));
    field->setErrorText(kMarkup);
    auto* picker = host.add(new ZelmorPickerSheet(
        kMarkup, { { QStringLiteral("a"), kMarkup } }, std::nullopt, QStringLiteral("Search")));
    KitAlertDialog alert(&host.root, kMarkup, kMarkup);
    host.show();

    for (const QWidget* shown : std::initializer_list<const QWidget*> { field, picker, &alert }) {
        const QList<QLabel*> labels = labelsShowing(shown);
        EXPECT_FALSE(labels.isEmpty()) << shown->metaObject()->className();
        for (const QLabel* label : labels)
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << shown->metaObject()->className() << " " << label->objectName().toStdString();
    }
}
