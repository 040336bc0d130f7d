/*
 * Checks that 2000 generated ids have the lowercase text form of a version 4 UUID and that none
 * repeats.
 */
#include "core/rpc/ClientEntryId.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(NewClientEntryId, IsAVersionFourUuidText)
{
    // The fixed 4 is the version digit; [89ab] holds the variant bits.
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString id = newClientEntryId();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 2000);
}

} // namespace
