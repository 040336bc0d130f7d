#pragma once

// The link lives with the kit's widgets; this name stays for the shell's screens.
#include "kit/widgets/LodanLink.h"
