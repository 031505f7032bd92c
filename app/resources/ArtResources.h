// SPDX-License-Identifier: MIT
#pragma once

// Registers the compiled-in art and sounds (":/valdora/...") with Qt's
// resource system. Call it before the first look-up; calling it again is
// harmless.
void InitArtResources();
