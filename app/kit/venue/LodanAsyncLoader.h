#pragma once

#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kit {

// The views of a loader: its content, a spinner, or the error box with a retry.
class LodanAsyncLoaderBase : public QWidget {
    Q_OBJECT
public:
    explicit LodanAsyncLoaderBase(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool hasError() const { return bool(m_error); }
    // How many loads were started; only the answer of the latest one is taken.
    quint64 requestCount() const { return m_requests; }
    QWidget* content() const { return m_content; }

    // Runs the load step again: the reload of the builder and the retry button.
    virtual void reload() = 0;

protected:
    bool event(QEvent* event) override;
    void showContent(QWidget* content);
    void showSpinner();
    void showError();

    bool m_loading = true;
    std::exception_ptr m_error;
    quint64 m_requests = 0;

private:
    void replace(QWidget* view);

    // The error view needs the catalogues above the loader; a loader not yet placed under them
    // shows it once it is. Declared before the layout: making the layout already sends events.
    bool m_errorPending = false;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_content;
};

namespace detail {
template<class T> bool isNoneValue(const T&)
{
    return false;
}
template<class T> bool isNoneValue(const std::optional<T>& v)
{
    return !v.has_value();
}
template<class T> bool isNoneValue(const std::shared_ptr<T>& v)
{
    return !v;
}
} // namespace detail

// Runs a server load and shows a spinner, the content built from its data, or an error with a
// retry. A reload over shown data keeps that data on screen; new content opens where the old one
// was scrolled to (its named scroll areas); a failed reload stays silent.
// Screens give each loader a key made from what it loads; a new key is a new loader.
template<class T> class LodanAsyncLoader : public LodanAsyncLoaderBase {
public:
    using Load = std::function<QCoro::Task<T>()>;
    using Builder = std::function<QWidget*(QWidget* parent, const T& data, std::function<void()> reload)>;

    LodanAsyncLoader(Load load, Builder builder, QWidget* parent = nullptr)
        : LodanAsyncLoaderBase(parent)
        , m_load(std::move(load))
        , m_builder(std::move(builder))
    {
        reload();
    }

    const std::optional<T>& data() const { return m_data; }

    void reload() override
    {
        runDetached(
            run(QPointer<LodanAsyncLoader>(this), m_load, ++m_requests), QStringLiteral("async_loader.load"));
    }

private:
    // The loader may be gone when the answer comes: every step checks that it is still shown,
    // and only the latest request may change what it shows.
    static QCoro::Task<> run(QPointer<LodanAsyncLoader> self, Load load, quint64 request)
    {
        self->m_loading = !self->m_data.has_value();
        if (self->m_loading)
            self->showSpinner();
        std::optional<T> result;
        std::exception_ptr failure;
        try {
            result.emplace(co_await load());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || request != self->m_requests)
            co_return;
        self->m_loading = false;
        if (failure) {
            self->m_error = failure;
            // A failed reload leaves the shown content as it is.
            if (!self->m_data)
                self->showError();
            co_return;
        }
        self->m_error = nullptr;
        if (detail::isNoneValue(*result))
            self->m_data.reset();
        else
            self->m_data = std::move(result);
        self->render();
    }

    void render()
    {
        if (!m_data) {
            showError();
            return;
        }
        QWidget* content = nullptr;
        try {
            content = m_builder(this, *m_data, [self = QPointer<LodanAsyncLoader>(this)] {
                if (self)
                    self->reload();
            });
        } catch (...) {
            // Content that cannot be built fails like its load: reported, and the retry offered
            // instead of a spinner that never ends.
            m_error = std::current_exception();
            m_data.reset();
            reportError(QStringLiteral("async_loader.build"), m_error);
            showError();
            return;
        }
        showContent(content);
    }

    Load m_load;
    Builder m_builder;
    std::optional<T> m_data;
};

} // namespace kit
