#pragma once

#include "shell/rootapp/LanguageSync.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class BackendClient;

// Wraps a screen and keeps the server told of the language it is shown in: after the next frame
// when the signed-in user or the language changes, and at once when the application returns to the
// foreground.
class LanguageSyncScope : public QWidget {
    Q_OBJECT

public:
    LanguageSyncScope(std::shared_ptr<BackendClient> backend, std::shared_ptr<Preferences> preferences,
        QString languageCode, QWidget* child, QWidget* parent = nullptr);

    // The active language (after the table of deprecated codes).
    void setLanguageCode(const QString& languageCode);
    QWidget* child() const { return m_child; }
    const std::shared_ptr<LanguageSync>& sync() const { return m_sync; }

private:
    struct Runner {
        bool signedIn = false;
        std::optional<QString> userId;
        QString languageCode;
        bool operator==(const Runner&) const = default;
    };

    Runner currentRunner() const;
    void rebuild();
    void scheduleSync();
    QCoro::Task<void> runLanguageSync();

    std::shared_ptr<BackendClient> m_backend;
    // Shared with a call in flight, which may outlive the scope.
    std::shared_ptr<LanguageSync> m_sync;
    QString m_languageCode;
    QPointer<QWidget> m_child;
    Runner m_runner;
    bool m_scheduled = false;
};
