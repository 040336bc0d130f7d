#include "admin/AdminEditorDialog.h"

#include "admin/AdminViewParts.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/theme/KitEnums.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Asks for the whole height of its content, so the dialog grows until the window stops it and
// only then scrolls.
class EditorScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        // The content has a fixed width; its layout may wish for more (a wrapping row in one line).
        QWidget* content = widget();
        const int width
            = qBound(content->minimumWidth(), content->sizeHint().width(), content->maximumWidth());
        const int height
            = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
        return { width + verticalScrollBar()->sizeHint().width(), height };
    }
};

} // namespace

AdminEditorDialog::AdminEditorDialog(
    QWidget* context, const QString& title, int contentWidth, int spacing, Keys keys)
    : KitFittedAlertDialog(context, title, QString(), contentWidth)
    , m_keys(std::move(keys))
    , m_form(new kit::FormSave(this, m_keys.error, kit::SaveWaitEnds::byUser))
{
    setObjectName(m_keys.dialog);
    messageLabel()->hide();
    m_scroll = new EditorScroll;
    m_scroll->setObjectName(m_keys.dialog + u"-scroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The fields stand on the dialog's own surface.
    m_scroll->setStyleSheet(
        u"QScrollArea#%1, QScrollArea#%1 > QWidget > QWidget { background: transparent; }"_s.arg(
            m_scroll->objectName()));
    auto* body = new QWidget;
    body->setFixedWidth(contentWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    auto* fieldsHolder = new QWidget(body);
    m_fields = new QVBoxLayout(fieldsHolder);
    m_fields->setContentsMargins(0, 0, 0, 0);
    m_fields->setSpacing(spacing);
    column->addWidget(fieldsHolder);
    column->addWidget(m_form->errorLine());
    column->addStretch(1);
    m_scroll->setWidget(body);
    // Never narrower than the fields: the surface grows to fit them instead.
    m_scroll->setMinimumWidth(contentWidth + m_scroll->verticalScrollBar()->sizeHint().width());
    addContent(m_scroll);

    m_cancel = new QPushButton(kit::kitCancelText(context));
    m_cancel->setObjectName(m_keys.dialog + u"-cancel"_s);
    m_cancel->setProperty(kit::kKindProperty, u"flat"_s);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, m_form, &kit::FormSave::cancelOrEndWait);
    actionRow()->addWidget(m_cancel);
    m_save = adminview::button(venueLocalizationsOf(context).save(), m_keys.save, u"primary"_s, [this] {
        if (!isBusy())
            startSave();
    });
    m_save->setDefault(true);
    actionRow()->addWidget(m_save);
    m_form->disableWhileBusy({ m_save });
    connect(m_form, &kit::FormSave::changed, this, &AdminEditorDialog::refit);
}

QCoro::Task<void> AdminEditorDialog::finishSave(QCoro::Task<void> save, bool creates)
{
    QPointer<AdminEditorDialog> self(this);
    const kit::SaveOutcome outcome = co_await m_form->run(std::move(save), creates);
    // The window may have gone while the server answered, or a newer save have begun.
    if (!self || !outcome.counts)
        co_return;
    if (outcome.failure)
        m_form->showFailure(outcome.failure);
    else
        done(kEditorSaved);
}

void AdminEditorDialog::refit()
{
    // A rebuilt form stays where it was scrolled to. Its new fields are shown now, not when the
    // event loop comes back: measured while still hidden, the form would shrink and lose the place.
    const int place = m_scroll->verticalScrollBar()->value();
    for (int i = 0; i < m_fields->count(); ++i)
        if (QWidget* field = m_fields->itemAt(i)->widget();
            field && !field->testAttribute(Qt::WA_WState_ExplicitShowHide))
            field->show();
    if (QWidget* body = m_scroll->widget()) {
        body->layout()->activate();
        body->adjustSize();
    }
    m_scroll->updateGeometry();
    surface()->layout()->activate();
    placeSurface();
    m_scroll->verticalScrollBar()->setValue(place);
}

QCoro::Task<bool> runEditorDialog(AdminEditorDialog* dialog)
{
    return kit::runSaveDialog(dialog, dialog->formSave(), kEditorSaved);
}
