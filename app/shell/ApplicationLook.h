#pragma once

class QTranslator;

// What every window of the program shares: Qt's own texts in Japanese
// (はい/いいえ, the file dialog) through `translator`, which must outlive the
// application's windows, the board's font faces, the compiled-in art and the
// application icon. Call once the QApplication exists.
void SetUpApplicationLook(QTranslator& translator);
