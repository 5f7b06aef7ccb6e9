// The real main window under the display with the scripted library doubles:
// the error box and the message boxes: their owners, modality and texts
// (ui/message_boxes.cpp, ui/error_box.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include <QFileDialog>

#include "window_fixture.h"

using namespace window_test;

namespace {

TEST_F(MainWindowTest, RuntimeErrorsOfCommandsShowTheStandardErrorBox) {
  CreateWindows();
  window->Subtitles().SubtitleFile = Path("missing.srt");
  auto seen = AnswerNextMessageBox();
  window->ChangeSubtitleLanguage1->setEnabled(true);  // the idle handler enables it for bitmap sets only
  window->ChangeSubtitleLanguage1->trigger();
  EXPECT_TRUE(seen->shown);
  EXPECT_EQ(seen->text.toStdString(), "Cannot open file " + Path("missing.srt") + ".");
  EXPECT_EQ(seen->caption, "Quorvex");
  EXPECT_EQ(seen->icon, QMessageBox::Critical);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, ChosenSubtitlePathIsLoadedAsChosen) {
  CreateWindows();
  std::filesystem::create_directories(Path("My Subs"));
  const std::string chosen = Path("My Subs/Film.SRT");
  WriteFile(chosen, "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
  WhenShown<QFileDialog>([&chosen](QFileDialog* d) {
    d->selectFile(QString::fromStdString(chosen));
    static_cast<QDialog*>(d)->accept();
  });
  auto seen = AnswerNextMessageBox();
  window->LoadSubtitle1->trigger();
  EXPECT_FALSE(seen->shown) << seen->text.toStdString();
  delete PendingPolls().back().data();  // no box came to be answered
  EXPECT_EQ(window->Subtitles().SubtitleFile, chosen);
  EXPECT_EQ(window->Subtitles().Cues.size(), 1u);
}

TEST_F(MainWindowTest, UnknownFormatBoxHasNoOwnerAndLeavesTheWindowUsable) {
  CreateWindows();
  StartMovie(320, 240);
  const std::string odd = Path("odd.txt");
  WriteFile(odd, "hello\r\n");
  auto seen = std::make_shared<SeenBox>();
  int ticksWhileShown = 0;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    seen->shown = true;
    seen->text = box->text();
    seen->caption = box->windowTitle();
    seen->icon = box->icon();
    seen->parent = box->parentWidget();
    seen->activeModal = QApplication::activeModalWidget();
    const int before = doubles::CallCount("GetPos");
    // The timer keeps ticking while the box is up.
    WaitFor([&] { return doubles::CallCount("GetPos") - before >= 2; });
    ticksWhileShown = doubles::CallCount("GetPos") - before;
    EXPECT_TRUE(window->isEnabled());
    box->button(QMessageBox::Ok)->click();
  });
  window->LoadSubtitle(odd);
  EXPECT_TRUE(seen->shown);
  EXPECT_TRUE(seen->text.startsWith("Unknown subtitle file format, Please contact to "));
  EXPECT_EQ(seen->caption, "Error");
  EXPECT_EQ(seen->icon, QMessageBox::Information);
  EXPECT_EQ(seen->parent, nullptr);
  EXPECT_EQ(seen->activeModal, nullptr);
  EXPECT_GE(ticksWhileShown, 2);
}

TEST_F(MainWindowTest, OwnedMessageBoxIsModalToTheMainWindow) {
  CreateWindows();
  auto seen = AnswerNextMessageBox();
  window->ShowMessage({"Can not get the frame rate of the movie", "error", MessageIcon::Error, true});
  EXPECT_EQ(seen->text, "Can not get the frame rate of the movie");
  EXPECT_EQ(seen->caption, "error");
  EXPECT_EQ(seen->icon, QMessageBox::Critical);
  EXPECT_EQ(seen->parent, window);
  EXPECT_NE(seen->modality, Qt::NonModal);
  EXPECT_NE(seen->activeModal, nullptr);
}

TEST_F(MainWindowTest, ClosingTheWindowWhileAFreeBoxWaitsDoesNotCrash) {
  CreateWindows();
  WhenShown<QMessageBox>([this](QMessageBox*) { window->close(); });
  // The box's loop ends with the program's quit or the box; here the box is
  // closed right after the window.
  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
  window->ShowMessage({"text", "Error", MessageIcon::Information, false});
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->Subtitles().Cues.empty());
}

}  // namespace
