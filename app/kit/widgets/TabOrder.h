#pragma once

class QWidget;

namespace kit {

// Tab and Backtab inside `root` in the order the screen shows its controls: the order of the
// layouts, depth first, then children that no layout places. Qt's own chain is the order in which
// widgets were made, so a part built again joins it at its end; a view whose parts are rebuilt
// moves the keyboard with this instead. From its last control (first, going back) the keyboard
// leaves `root` to what follows it in Qt's chain, or, with `wrap`, comes round to its first (last).
// False when the keyboard is not inside `root`.
bool moveTabFocusAsShown(QWidget* root, bool next, bool wrap = false);

// The first control inside `root` that Tab stops at, in the order the screen shows them.
QWidget* firstTabStopIn(QWidget* root);

} // namespace kit
