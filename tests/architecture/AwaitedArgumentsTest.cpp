/*
 * Runs the search twice: over the real sources, where nothing may be found, and over a small file
 * written to a temporary directory, where the exact list of findings is known.
 */
#include "architecture/AwaitedArguments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList described(const QList<AwaitedTemporary>& found)
{
    QStringList lines;
    for (const AwaitedTemporary& one : found)
        lines << describe(one);
    return lines;
}

} // namespace

TEST(AwaitedArguments, ApplicationSourcesBuildNoneInAnAwaitedCall)
{
    const QStringList found = described(findAwaitedTemporaries(QStringLiteral(QUARN_SOURCE_DIR)));
    // On failure the message lists every finding with file, line and call, so each can be looked
    // up directly.
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(AwaitedArguments, NamesEachCallThatBuildsOneAndPassesNamedOrEmptyArguments)
{
    QTemporaryDir dir;
    // The search only looks below app, so the sample has to lie there.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"app/admin"_s));
    QFile file(dir.filePath(u"app/admin/Steps.cpp"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The sample's own raw string needs a delimiter such as json, since a plain closing )" would
    // end the outer literal.
    file.write(R"(QCoro::Task<void> Steps::run()
{
    events = co_await fetchLog(*m_scope, { m_orgId, m_venueId }, range);
    saved = co_await saveBooking(rpc, org,
        Options { .id = id });
    result = co_await showDialog(self, [scope] { return scope->read(rpcProvider); });
    rows = co_await loadRows(today ? m_today : m_day);
    const AdminVenue venue { m_orgId, m_venueId };
    events = co_await fetchLog(*m_scope, venue, range); // not { a, b } nor a ? b : c
    map = co_await callVenueMap(scope, venue, u"list { ? }"_s, {});
    reply = co_await std::move(call);
    co_await fetchLog(*m_scope, venue, R"json({ "a": 1 })json");
}
)");
    // Closing writes out the buffered text before the search opens the file.
    file.close();
    EXPECT_EQ(described(findAwaitedTemporaries(dir.path())),
        (QStringList { u"app/admin/Steps.cpp:3: fetchLog(*m_scope, { m_orgId, m_venueId }, range)"_s,
            u"app/admin/Steps.cpp:4: saveBooking(rpc, org, Options { .id = id })"_s,
            u"app/admin/Steps.cpp:6: showDialog(self, [scope] { return scope->read(rpcProvider); })"_s,
            u"app/admin/Steps.cpp:7: loadRows(today ? m_today : m_day)"_s }));
}
