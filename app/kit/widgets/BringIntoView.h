#pragma once

class QWidget;

namespace kit {

// Scrolls the nearest scroll area around the widget so it is seen, once the layouts placed it.
void bringIntoView(QWidget* widget);

} // namespace kit
