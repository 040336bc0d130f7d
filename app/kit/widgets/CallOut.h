#pragma once

// A control's callback may rebuild the view that holds the control and so delete the control
// while the control's own handler is still on the stack. These are the two ways a control calls
// out safely.

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace kit {

// Calls the callback now, from a handler of the control's own that touches nothing of the control
// afterwards. The callable is copied first, so its captures outlive the control when the callback
// deletes it.
template<class F, class... Args> void callOut(const F& callback, Args&&... args)
{
    const F copy = callback;
    if (copy)
        copy(std::forward<Args>(args)...);
}

// Calls the callback once the event being handled is over: for a Qt widget whose own code goes on
// after the signal that carries the choice (a menu's triggered, a line edit's returnPressed, an item
// view's clicked). Dropped when the control is gone by then.
template<class F> void callOutLater(QObject* control, F callback)
{
    QMetaObject::invokeMethod(control, std::move(callback), Qt::QueuedConnection);
}

} // namespace kit
