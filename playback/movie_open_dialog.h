// The movie open dialog: title "Play DivX Movie" and the three movie
// filters, each shown with its exact caption and really showing the files
// it names.
#pragma once

#include <QFileDialog>

class MovieOpenDialog : public QFileDialog {
 public:
  explicit MovieOpenDialog(QWidget* parent);
  // The index of the filter in use, 0 to 2.
  int CurrentFilter() const { return currentFilter_; }

 private:
  void UseFilter(const QString& caption);
  int currentFilter_ = 0;
};
