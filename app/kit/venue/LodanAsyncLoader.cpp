#include "kit/venue/LodanAsyncLoader.h"

#include "kit/kiosk/QuarnBrand.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/widgets/DiscardWidget.h"
#include "kit/widgets/ScrollPlaces.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kit {

namespace {
constexpr int kSpinnerTop = 48;
}

LodanAsyncLoaderBase::LodanAsyncLoaderBase(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void LodanAsyncLoaderBase::replace(QWidget* view)
{
    // Out of sight and of searches by key at once; deleted later, as one of its controls may be
    // the one whose press started this, and a late step of it still finds its scopes.
    if (m_view && m_view != view)
        discardWidget(m_view);
    m_view = view;
    m_layout->addWidget(view);
    view->show();
}

void LodanAsyncLoaderBase::showContent(QWidget* content)
{
    if (m_view == content)
        return;
    // Content built again from a reload opens where the old content was scrolled to.
    const ScrollPlaces places = m_content && m_view == m_content ? scrollPlacesIn(m_content) : ScrollPlaces();
    content->setParent(this);
    replace(content);
    restoreScrollPlaces(content, places);
    m_content = content;
    m_errorPending = false;
}

void LodanAsyncLoaderBase::showSpinner()
{
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("lodan-loader-spinner"));
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, kSpinnerTop, 0, 0);
    column->addWidget(new QuarnSpinner(host), 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);
    replace(host);
    m_content = nullptr;
    m_errorPending = false;
}

bool LodanAsyncLoaderBase::event(QEvent* event)
{
    if (m_errorPending && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        showError();
    return QWidget::event(event);
}

void LodanAsyncLoaderBase::showError()
{
    m_errorPending = !LocalizationScope::find(this);
    if (m_errorPending)
        return;
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const QString message = readVenueErrorText(this, m_error);
    auto* retry = new QPushButton(texts.retry());
    retry->setObjectName(QStringLiteral("lodan-loader-retry"));
    retry->setProperty(kKindProperty, QStringLiteral("flat"));
    connect(retry, &QPushButton::clicked, this, [this] { reload(); });
    LodanAlertBox::Params params;
    params.level = LodanMessageLevel::error;
    params.message = message;
    params.action = retry;
    auto* box = new LodanAlertBox(params, this);
    box->setObjectName(QStringLiteral("lodan-loader-error"));
    replace(box);
    m_content = nullptr;
}

} // namespace kit
