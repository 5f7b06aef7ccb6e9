// The application's standard error box and the application object that shows
// it for every runtime error a handler lets escape.
#pragma once

#include <QApplication>
#include <functional>
#include <string>


// A main window kept above every other window would hide a box that opens
// after it; the box then stays above too. Called before the box shows.
void KeepAboveMainWindow(QWidget* box);
// Whether the main window is kept above now: it tells this whenever its
// "Always on Top" state is applied, and false when it goes.
void KeepBoxesAbove(bool above);

// Shows the error box: the text above, the application's title as caption,
// the error icon and an OK button. Runs a modal loop until OK.
void ShowErrorBox(const std::string& message);

// Runs handler and shows any runtime error it raises in the error box, so no
// exception leaves a Qt handler. Returns false when an error was shown.
bool RunHandler(const std::function<void()>& handler);

// The application: every event delivered while the program runs passes here,
// and an error that escapes a handler ends only that handler.
class QuorvexApplication : public QApplication {
 public:
  QuorvexApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
