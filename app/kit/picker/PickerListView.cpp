/*
 * Turns taps and keys into rowChosen. A left press records its row and the release takes it back
 * to compare with the row under the pointer, while keys act on the current index.
 */
#include "kit/picker/PickerListView.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kit {

PickerListView::PickerListView(QWidget* parent)
    : QListView(parent)
{
}

void PickerListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Over empty space the index is invalid and its row is -1, the same as no press.
        m_pressedRow = indexAt(event->position().toPoint()).row();
        viewport()->update();
    }
    QListView::mousePressEvent(event);
}

void PickerListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared first, so the repaint and the slots of rowChosen find no pressed row.
    const int pressed = std::exchange(m_pressedRow, -1);
    QListView::mouseReleaseEvent(event);
    viewport()->update();
    // A tap ends on the row it began on; a drag that left it chooses nothing.
    if (event->button() == Qt::LeftButton && pressed >= 0
        && indexAt(event->position().toPoint()).row() == pressed)
        Q_EMIT rowChosen(pressed);
}

void PickerListView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex().isValid()) {
            Q_EMIT rowChosen(currentIndex().row());
            event->accept();
            // Returning here keeps the key from the base class; without a current row it still
            // gets there.
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

} // namespace kit
