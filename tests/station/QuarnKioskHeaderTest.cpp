// The kiosk header over the firing line: its texts, the end-work button and its two layouts.
#include "station/QuarnKioskHeader.h"

#include "support/KitTestHost.h"
#include "support/ScopedTimeZone.h"

#include <QLabel>
#include <QPushButton>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The venue name carries markup on purpose: a label that read it as rich text would not show the
// tags. Without a person the pass has a venue and an end only.
QuarnPass pass(std::optional<QString> person)
{
    QuarnPass p;
    p.token = u"t"_s;
    p.mode = KioskMode::axis;
    p.venueName = u"<b>Strzelnica</b> Łódź"_s;
    p.personName = std::move(person);
    p.validUntil = QDateTime(QDate(2026, 7, 1), QTime(18, 30), QTimeZone::utc());
    return p;
}

// Collects the texts in a fixed order and leaves out labels that are missing or hidden.
// isVisibleTo() asks about the header only, so the answer does not depend on the window being on
// screen.
QStringList shownTexts(QWidget* header)
{
    QStringList out;
    for (const char* key : { "quarn_header_venue", "quarn_header_person", "quarn_header_until" })
        if (auto* label = header->findChild<QLabel*>(QString::fromLatin1(key));
            label && label->isVisibleTo(header))
            out.append(label->text());
    return out;
}

TEST(QuarnKioskHeader, ShowsVenuePersonAndTheLocalEndOfThePass)
{
    // The rule starts summer time on the last Sunday of March, so 1 July is at UTC+2 whatever zone
    // the machine uses.
    ScopedTimeZone warsaw("CET-1CEST,M3.5.0,M10.5.0/3");
    KitTestHost host;
    auto* withPerson = host.add(new QuarnKioskHeader(
        pass(u"Jan <i>K</i>"_s), [] {}, &host.root));
    auto* withoutPerson = host.add(new QuarnKioskHeader(
        pass(std::nullopt), [] {}, &host.root));
    host.show();
    // Summer time in Warsaw: 18:30 UTC is 20:30 on the wall.
    EXPECT_EQ(shownTexts(withPerson),
        (QStringList { u"<b>Strzelnica</b> Łódź"_s, u"Jan <i>K</i>"_s, u"Access until 20:30"_s }));
    EXPECT_EQ(
        shownTexts(withoutPerson), (QStringList { u"<b>Strzelnica</b> Łódź"_s, u"Access until 20:30"_s }));
    // The texts alone cannot prove this: text() returns the tags unchanged for a rich-text label
    // as well.
    for (auto* label : withPerson->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST(QuarnKioskHeader, StacksTheButtonBelow600)
{
    // The two widths on either side of the limit: 599 must stack and 600 must not.
    for (const int width : { 599, 600 }) {
        KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { width, 300 });
        // Without margins the header gets the full width of the host, which the assertion below
        // relies on.
        host.layout->setContentsMargins(0, 0, 0, 0);
        auto* header = host.add(new QuarnKioskHeader(
            pass(u"Jan"_s), [] {}, &host.root));
        host.show();
        ASSERT_EQ(header->width(), width);
        QPushButton* button = header->endWorkButton();
        auto* venue = header->findChild<QLabel*>(u"quarn_header_venue"_s);
        const QRect b = button->geometry();
        // geometry() is relative to the parent widget, so the comparisons hold only while the
        // button and the text block share one.
        const QRect texts = venue->parentWidget()->geometry();
        if (width < QuarnKioskHeader::wideFrom) {
            EXPECT_TRUE(header->isStacked());
            EXPECT_GE(b.top(), texts.bottom());
            EXPECT_EQ(b.width(), texts.width());
        } else {
            EXPECT_FALSE(header->isStacked());
            EXPECT_GE(b.left(), texts.right());
            EXPECT_LT(b.width(), width / 2);
        }
    }
}

TEST(QuarnKioskHeader, EndWorkIsDisabledWithoutAnAction)
{
    KitTestHost host;
    int ended = 0;
    // An empty function stands for no action, and the button must then be disabled.
    auto* running = host.add(new QuarnKioskHeader(pass(std::nullopt), {}, &host.root));
    auto* idle = host.add(new QuarnKioskHeader(
        pass(std::nullopt), [&] { ++ended; }, &host.root));
    host.show();
    EXPECT_FALSE(running->endWorkButton()->isEnabled());
    QTest::mouseClick(idle->findChild<QPushButton*>(u"quarn_end_work"_s), Qt::LeftButton);
    EXPECT_EQ(ended, 1);
}

} // namespace
