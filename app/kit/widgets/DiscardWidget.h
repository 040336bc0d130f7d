#pragma once

class QWidget;

// Takes a widget that is being replaced out of sight and out of searches by name at once (with all
// it holds), and deletes it when the event loop comes back: it may be the widget whose signal is
// being handled.
void discardWidget(QWidget* widget);
