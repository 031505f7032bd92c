// SPDX-License-Identifier: MIT
#pragma once

class QLocale;
class QTranslator;

// The languages the program's texts come in: its own Japanese (the source
// texts) and English.
enum class InterfaceLanguage { Japanese, English };

// The language for a locale: English when the locale's first interface
// language is English; Japanese for Japanese, for "C"/"POSIX" and for every
// language the program has no translation for.
InterfaceLanguage LanguageForLocale(const QLocale& locale);

// Loads the texts of `language` into `translator` and installs it, which
// must outlive the application's windows: for Japanese, Qt's own texts in
// Japanese (はい/いいえ, the file dialog), the program's texts being Japanese
// already; for English, the program's English translation, Qt's own texts
// being English already. Also routes TranslatedText() of the parts without
// Qt through the installed translators. Returns false when the texts could
// not be loaded; the program then shows its source texts.
bool InstallLanguage(InterfaceLanguage language, QTranslator& translator);

// Where the English translation lives among the program's resources.
inline constexpr const char* kEnglishTranslation = ":/valdora/translations/valdora_en.qm";
