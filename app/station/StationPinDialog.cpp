/*
 * Puts the PIN pad on a card in a modal dialog and turns the way it closes into a bool. The
 * function at the end passes in the texts and the check, the dialog adds the callbacks that close
 * it, and the result is true only when the pad reported a passed check.
 */
#include "station/StationPinDialog.h"

#include "kit/dialogs/KitBarrierDialog.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeData.h"
#include "station/StationPinPad.h"

#include <QFrame>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kMaxWidth = 360;

class StationPinDialog : public kit::KitBarrierDialog {
public:
    StationPinDialog(QWidget* context, StationPinPad::Inputs inputs)
        : KitBarrierDialog(kit::dialogParentFor(context))
    {
        setObjectName(QStringLiteral("station_pin_dialog"));
        kit::applyContextTheme(this, context);
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("station_pin_card"));
        card->setProperty(kit::kKindProperty, QStringLiteral("dialog"));
        // The kiosk themes style no dialog of their own: the pad stands on their surface.
        if (const kit::ThemePtr theme = kit::themeOf(context); !theme || !theme->dialog) {
            const kit::ZelmorColors colors = kit::zelmorColorsOf(context);
            // The selector names the card because QLabel is a QFrame as well: a plain QFrame rule
            // would put the border round each label of the pad.
            card->setStyleSheet(QStringLiteral("QFrame#station_pin_card { background-color: %1; "
                                               "border: 1px solid %2; border-radius: 16px; }")
                                    .arg(colors.surface.name(), colors.border.name()));
        }
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(0, 0, 0, 0);
        // Both callbacks must be in place before the inputs are moved into the pad. They may hold
        // a plain pointer to the dialog, as the pad is a descendant of it and goes away with it.
        inputs.onDone = [this] { done(Accepted); };
        inputs.onCancel = [this] { done(Rejected); };
        m_pad = new StationPinPad(std::move(inputs), card);
        layout->addWidget(m_pad);
        setSurface(card);
    }

protected:
    // Only the pad's cancel and done close the dialog: a tap on the barrier does nothing, and
    // Escape is the pad's (cancel unless a check runs).
    void mousePressEvent(QMouseEvent* event) override { QDialog::mousePressEvent(event); }
    // A key the focused pad ignores arrives here. That includes Escape during a check, which
    // QDialog would take as a rejection; accepting it without doing anything keeps the dialog open
    // until the check ends.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        KitBarrierDialog::keyPressEvent(event);
    }

    QRect surfaceGeometry() const override
    {
        const QSize hint = surface()->sizeHint();
        // Leaves at least 16 free on each side: a dialog area 1000 wide gives a card of 360 at x
        // 320, one 300 wide gives 268 at x 16.
        const int w = qMin(kMaxWidth, width() - 32);
        // heightForWidth() is not positive when the height does not depend on the width; the size
        // hint is used then.
        const int h = qMin(
            surface()->heightForWidth(w) > 0 ? surface()->heightForWidth(w) : hint.height(), height() - 32);
        return QRect((width() - w) / 2, (height() - h) / 2, w, h);
    }

private:
    StationPinPad* m_pad = nullptr;
};

} // namespace

QCoro::Task<bool> openPersonPinDialog(QWidget* context, QString name, std::optional<QString> subtitle,
    StationPinSubmit submit, StationPinErrorText errorText)
{
    StationPinPad::Inputs inputs;
    inputs.title = std::move(name);
    inputs.subtitle = std::move(subtitle);
    inputs.onSubmit = std::move(submit);
    inputs.errorText = std::move(errorText);
    auto* dialog = new StationPinDialog(context, std::move(inputs));
    const int result = co_await kit::runModalDialog(dialog);
    // Any other way of closing counts as not unlocked.
    co_return result == QDialog::Accepted;
}
