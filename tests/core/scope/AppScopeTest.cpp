/*
 * Exercises a scope that makes provider values on first read and keeps them, with small providers
 * built for the purpose. holderProvider feeds followedProvider, which feeds derivedProvider, so
 * one changed signal travels down the whole chain. Two of the factories bump the shared counter
 * created, so a test that checks it sets it to zero first.
 */
#include "core/scope/AppScope.h"

#include "core/config/ConfigProviders.h"
#include "core/errors/AppError.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

int created = 0;

const Provider<int> countedProvider("counted", [](ProviderRef&) { return ++created; });

// A state holder whose change a provider follows.
class Holder : public QObject {
    Q_OBJECT
public:
    int value = 1;
    void set(int v)
    {
        value = v;
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();
};

const Provider<std::shared_ptr<Holder>> holderProvider(
    "holder", [](ProviderRef&) { return std::make_shared<Holder>(); });
const Provider<int> followedProvider("followed", [](ProviderRef& ref) {
    auto holder = ref.watch(holderProvider);
    // The holder pointer stays the same when its value changes, so this signal is what makes the
    // value stale and has the factory read holder->value again.
    ref.invalidateWhen(holder.get(), &Holder::changed);
    return holder->value;
});
const Provider<QString> derivedProvider("derived", [](ProviderRef& ref) {
    ++created;
    return u"v%1"_s.arg(ref.watch(followedProvider));
});

// extern makes this a declaration only, so loopA can name loopB before it is defined. The
// factories run on read, so the loop is met only once a test reads loopA.
extern const Provider<int> loopB;
const Provider<int> loopA("loopA", [](ProviderRef& ref) { return ref.watch(loopB); });
const Provider<int> loopB("loopB", [](ProviderRef& ref) { return ref.watch(loopA); });

TEST(AppScope, CreatesLazilyOnceAndHonoursOverrides)
{
    created = 0;
    AppScope scope;
    EXPECT_EQ(created, 0);
    EXPECT_EQ(scope.read(countedProvider), 1);
    EXPECT_EQ(scope.read(countedProvider), 1);
    EXPECT_EQ(created, 1);

    // The override stands in for the factory, which is why created stays at 1.
    AppScope overridden({ countedProvider.overrideWithValue(42) });
    EXPECT_EQ(overridden.read(countedProvider), 42);
    EXPECT_EQ(created, 1);
}

TEST(AppScope, AppConfigWithoutOverrideIsAStateError)
{
    AppScope scope;
    try {
        scope.read(appConfigProvider);
        ADD_FAILURE();
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), u"Flavor nie ustawiony"_s);
    }
    AppScope started(
        { appConfigProvider.overrideWithValue(AppConfig { u"prod"_s, u"https://a.b"_s, u"k"_s }) });
    EXPECT_EQ(started.read(appConfigProvider).flavour, u"prod"_s);
}

TEST(AppScope, DependentsFollowAWatchedChange)
{
    created = 0;
    AppScope scope;
    auto holder = scope.read(holderProvider);
    QStringList seen;
    auto subscription = scope.listen<QString>(derivedProvider, [&](const QString& v) { seen << v; });
    EXPECT_EQ(scope.read(derivedProvider), u"v1"_s);
    EXPECT_EQ(created, 1);

    holder->set(2);
    // The listener hears of the change without a read in between, and v1, there from the start,
    // was never reported to it.
    EXPECT_EQ(seen, QStringList { u"v2"_s });
    EXPECT_EQ(scope.read(derivedProvider), u"v2"_s);
    EXPECT_EQ(created, 2);

    subscription.reset();
    holder->set(3);
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(scope.read(derivedProvider), u"v3"_s) << "without listeners the value is made again on read";
}

TEST(AppScope, AListenerThatOutlivesTheScopeEndsQuietly)
{
    // Views are torn down by their windows, which may happen after the scope is gone.
    auto scope = std::make_unique<AppScope>();
    // Two subscriptions to one provider: the first ends while the scope lives, the last after it
    // is gone.
    auto first = scope->listen<int>(followedProvider, [](const int&) {});
    auto last = scope->listen<int>(followedProvider, [](const int&) {});
    first.reset();
    scope.reset();
    last.reset();
    SUCCEED();
}

TEST(AppScope, CycleIsAStateErrorAndScopeIsFoundThroughViews)
{
    AppScope scope;
    EXPECT_THROW(scope.read(loopA), StateError);

    QWidget root;
    QWidget child(&root);
    // The lookup climbs from the child to its parents, so it fails until root is attached.
    EXPECT_THROW(AppScope::of(&child), StateError);
    scope.attach(&root);
    EXPECT_EQ(&AppScope::of(&child), &scope);
}

} // namespace

#include "AppScopeTest.moc"
