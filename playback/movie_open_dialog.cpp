#include "movie_open_dialog.h"

#include <QFileSystemModel>
#include <QSortFilterProxyModel>

#include "movie_rules.h"

namespace {

QString Caption(int index) {
  const std::string_view c = MovieFilterCaption(index);
  return QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
}

// The dialog's own name filtering splits patterns on blanks only, so a
// caption such as "VCD Movie(*.mpg,*.mpeg)" would match no file. The file
// model is therefore told to keep every file, and this proxy shows folders
// and the files that the filter in use names.
class MovieFilterProxy : public QSortFilterProxyModel {
 public:
  MovieFilterProxy(const MovieOpenDialog* dialog, QObject* parent)
      : QSortFilterProxyModel(parent), dialog_(dialog) {}

  void Refilter() { invalidateFilter(); }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    if (files->isDir(index)) return true;
    return MovieFilterAccepts(dialog_->CurrentFilter(), files->fileName(index).toStdString());
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Files outside the dialog's own (blank-split) patterns come disabled
    // from the file model; those shown here are all choosable.
    Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
    if (index.isValid()) f |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return f;
  }

 private:
  const MovieOpenDialog* dialog_;
};

}  // namespace

MovieOpenDialog::MovieOpenDialog(QWidget* parent) : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  setWindowTitle(QStringLiteral("Play DivX Movie"));
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
  QStringList filters;
  for (int i = 0; i < kMovieFilterCount; ++i) filters << Caption(i);
  auto* proxy = new MovieFilterProxy(this, this);
  setProxyModel(proxy);
  if (auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel())) {
    files->setNameFilterDisables(true);
  }
  setNameFilters(filters);
  selectNameFilter(filters[kDefaultMovieFilter]);
  currentFilter_ = kDefaultMovieFilter;
  connect(this, &QFileDialog::filterSelected, this, &MovieOpenDialog::UseFilter);
}

void MovieOpenDialog::UseFilter(const QString& caption) {
  for (int i = 0; i < kMovieFilterCount; ++i) {
    if (caption == Caption(i)) currentFilter_ = i;
  }
  if (auto* proxy = dynamic_cast<MovieFilterProxy*>(proxyModel())) proxy->Refilter();
}
