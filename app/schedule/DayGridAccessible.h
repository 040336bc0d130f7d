#pragma once

// The day grid for assistive technology: the body lists the hours and the tiles, the head row the
// lane and staff heads, each as a child with its own role, name, place and, where a tap does
// something, a press action that does the same.
void installDayGridAccessibility();
