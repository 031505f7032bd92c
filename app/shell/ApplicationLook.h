// SPDX-License-Identifier: MIT
#pragma once

class QTranslator;

// What every window of the program shares: its texts in the language of the
// locale (Japanese, or English for an English locale; see InterfaceLanguage.h)
// through `translator`, which must outlive the application's windows, the
// board's font faces, the compiled-in art and the application icon. Call once
// the QApplication exists.
void SetUpApplicationLook(QTranslator& translator);
