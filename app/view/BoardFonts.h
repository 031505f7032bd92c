// SPDX-License-Identifier: MIT
#pragma once

// The board's faces are named as on Japanese Windows ("ＭＳ Ｐゴシック"); here
// they map to the Japanese gothic faces that are installed. Safe to call more
// than once.
void RegisterBoardFontSubstitutions();
