#pragma once

#include "kit/dialogs/KitBarrierDialog.h"

#include <QCoro/QCoroTask>

namespace kit {

// A page over the whole window of its context, in the theme that holds there; Escape is its back
// action (rejected). Other code closes it with done(result).
class KitFullScreenPage : public KitBarrierDialog {
    Q_OBJECT
public:
    // The content is set afterwards, created with the page as its parent so that it finds the
    // page's theme and texts while it is built.
    explicit KitFullScreenPage(QWidget* context);

    void setContent(QWidget* content);
    QWidget* content() const { return surface(); }

protected:
    QRect surfaceGeometry() const override { return rect(); }
    void paintEvent(QPaintEvent* event) override;
    // Enter belongs to the page's own fields, never to a default button of the dialog.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kit
