/*
 * Builds the names the system locale's language may be written as: its ISO 639-1, 639-2/B and
 * 639-2/T codes where they exist, its English name, then its native name when known.
 */
#include "user_languages.h"

#include <QLocale>

std::vector<std::string> UserLanguageNames() {
  const QLocale locale = QLocale::system();
  const QLocale::Language language = locale.language();
  // C and AnyLanguage name no particular language, so no names are given for them.
  if (language == QLocale::C || language == QLocale::AnyLanguage) return {};
  std::vector<std::string> names;
  for (QLocale::LanguageCodeTypes type : {QLocale::LanguageCodeTypes(QLocale::ISO639Part1),
                                          QLocale::LanguageCodeTypes(QLocale::ISO639Part2B),
                                          QLocale::LanguageCodeTypes(QLocale::ISO639Part2T)}) {
    const QString code = QLocale::languageToCode(language, type);
    // A language lacking a code of one kind gives an empty code, which is skipped.
    if (!code.isEmpty()) names.push_back(code.toStdString());
  }
  names.push_back(QLocale::languageToString(language).toStdString());
  const QString native = locale.nativeLanguageName();
  if (!native.isEmpty()) names.push_back(native.toStdString());
  return names;
}
