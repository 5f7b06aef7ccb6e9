// Handing a bitmap set to the library and letting the user pick its language.
#include <QListWidget>
#include <cstring>
#include <memory>

#include "bitmap_handler.h"
#include "code_page.h"
#include "language_rules.h"
#include "libraries.h"
#include "select_language_dialog.h"

void BitmapHandler::LoadSet(const std::string& pathWithoutExtension) {
  LoadVobSubFile(pathWithoutExtension.c_str());
  ChooseLanguage();
}

void BitmapHandler::ChooseLanguage() {
  // No owner: the dialog is a window of its own, centred on the main window.
  auto dialog = std::make_unique<TfmSelLan>();
  dialog->ListBox1->clear();
  const int32_t highest = GetLangNum();
  // One buffer for every index, as the library expects; a name is read up to
  // its NUL and never past the buffer's end.
  char name[256] = {};
  for (int64_t i = 0; i <= highest; ++i) {
    const int32_t index = static_cast<int32_t>(i);
    GetLangName(index, name);
    const std::string text(name, strnlen(name, sizeof name));
    if (!IsOfferedLanguage(text)) continue;
    dialog->ListBox1->addItem(QString::fromStdString(DecodeSubtitleText(LanguageItemText(index, text))));
  }
  dialog->CentreOn(host_.Window());
  dialog->exec();
  SetCurrentLang(dialog->SelectedLang);
}
