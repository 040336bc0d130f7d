#pragma once

// The requests of one client as its network manager sees them. A request that a step would have
// sent exists at once; a late answer has been taken in (the step that awaited it has gone on) once
// its request is no longer in flight. Checks that nothing happened wait for those, not a fixed time.

#include <QNetworkAccessManager>
#include <QNetworkReply>

class NetworkReplies {
public:
    explicit NetworkReplies(QNetworkAccessManager* manager)
        : m_manager(manager)
    {
    }

    // The requests sent and not answered yet.
    int inFlight() const
    {
        int running = 0;
        for (const QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>())
            running += reply->isRunning() ? 1 : 0;
        return running;
    }

private:
    QNetworkAccessManager* m_manager;
};
