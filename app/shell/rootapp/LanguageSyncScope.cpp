/*
 * Compares a snapshot of user and language, the Runner, with the last one and queues a sync only
 * when it differs. Both the sign-in signal and setLanguageCode() lead to rebuild(), which stores
 * the new snapshot and starts a zero-delay timer; runLanguageSync() then reads the stored
 * snapshot, not the live session. A return to the foreground skips both the comparison and the
 * timer.
 */
#include "shell/rootapp/LanguageSyncScope.h"

#include "core/async/DetachedTask.h"
#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"

#include <QGuiApplication>
#include <QTimer>
#include <QVBoxLayout>

LanguageSyncScope::LanguageSyncScope(std::shared_ptr<BackendClient> backend,
    std::shared_ptr<Preferences> preferences, QString languageCode, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_backend(backend)
    , m_sync(std::make_shared<LanguageSync>(
          [backend](QString function, QJsonObject parameters) {
              return RpcClient(backend).call(std::move(function), std::move(parameters));
          },
          std::move(preferences)))
    , m_languageCode(std::move(languageCode))
    , m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    connect(&m_backend->auth(), &AuthClient::authChanged, this, [this] { rebuild(); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            runDetached(runLanguageSync(), QStringLiteral("language_sync.sync"));
    });
    // The first snapshot is stored directly and its sync queued without a comparison, since
    // rebuild() would skip one that equals a default Runner.
    m_runner = currentRunner();
    scheduleSync();
}

void LanguageSyncScope::setLanguageCode(const QString& languageCode)
{
    if (languageCode == m_languageCode)
        return;
    m_languageCode = languageCode;
    rebuild();
}

LanguageSyncScope::Runner LanguageSyncScope::currentRunner() const
{
    Runner runner;
    runner.languageCode = m_languageCode;
    const auto& session = m_backend->auth().currentSession();
    if (session) {
        // An anonymous session still yields a user id but counts as signed out, so
        // runLanguageSync() sends nothing for it.
        runner.signedIn = !session->user.isAnonymous;
        runner.userId = session->user.id;
    }
    return runner;
}

void LanguageSyncScope::rebuild()
{
    const Runner next = currentRunner();
    if (next == m_runner)
        return;
    m_runner = next;
    scheduleSync();
}

void LanguageSyncScope::scheduleSync()
{
    // Several changes before the timer fires share one call, which uses the latest m_runner.
    if (m_scheduled)
        return;
    m_scheduled = true;
    // After the next frame: the screen of the new state is shown before the call goes out.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        runDetached(runLanguageSync(), QStringLiteral("language_sync.sync"));
    });
}

QCoro::Task<void> LanguageSyncScope::runLanguageSync()
{
    if (!m_runner.signedIn || !m_runner.userId || m_runner.userId->isEmpty())
        co_return;
    // The local copy keeps the LanguageSync alive across the suspension even if the scope is
    // deleted meanwhile.
    const std::shared_ptr<LanguageSync> sync = m_sync;
    co_await sync->syncLanguage(m_runner.languageCode, *m_runner.userId);
}
