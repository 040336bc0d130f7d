/*
 * Takes screenshots of the filled bill panel in Polish and German, at a narrow and a wide size.
 */
#include "cashier/CashDeskScreenFixture.h"
#include "support/ScreenChecks.h"

namespace {

using namespace Qt::StringLiterals;

TEST_F(CashDeskScreenFixture, BillPanelWithLinesAmmunitionAndStorno)
{
    for (const auto& [language, name] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        setLanguage(language);
        for (const QSize size : { QSize(420, 900), QSize(760, 900) }) {
            SCOPED_TRACE(name);
            // showPanel adds a new panel to the same host, so the previous one goes first; in the
            // first round the pointer is null.
            delete panel;
            showPanel(size);
            EXPECT_TRUE(screenshotLooksRight(&host.root, u"bill_panel"_s,
                u"%1-lines-%2"_s.arg(QString::fromLatin1(name)).arg(size.width())));
        }
    }
}

} // namespace
