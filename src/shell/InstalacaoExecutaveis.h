#pragma once
// Puts new executables into a program folder so that, at every moment, each
// name there holds a whole old or a whole new file. prepara() writes each
// new file beside the old one under a temporary (unnamed where the system
// allows) file and makes it executable; confirma() keeps each old file as
// name + stamp + ".OLD" (a hard link, a copy where links fail) and then
// puts every new file in place with one rename, after its bytes reached the
// disk (QSaveFile). The running program keeps running from the old file and
// the new one starts next time. Nothing prepared and not confirmed is left
// behind.
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace zuq {

class InstalacaoExecutaveis {
 public:
  explicit InstalacaoExecutaveis(QString pasta);
  ~InstalacaoExecutaveis();
  InstalacaoExecutaveis(const InstalacaoExecutaveis&) = delete;
  InstalacaoExecutaveis& operator=(const InstalacaoExecutaveis&) = delete;

  // Writes the file `origem` as the new `nome` of the folder (not yet in
  // place). False, with erro() set, when it cannot be written whole.
  bool prepara(const QString& origem, const QString& nome);
  // Keeps the backups and renames every prepared file into place.
  // antesDeTrocar runs after the backups and before the first rename; when
  // it returns false, or anything fails, the prepared files are discarded,
  // the backups made here removed, and the result is false.
  bool confirma(const QString& carimbo, const std::function<bool()>& antesDeTrocar = {});

  const QString& erro() const { return erro_; }
  // The ".OLD" files kept by confirma().
  const QStringList& copiasAntigas() const { return copiasAntigas_; }

 private:
  struct Preparado {
    QString nome;
    std::unique_ptr<QSaveFile> arquivo;
  };
  bool falha(const QString& texto);
  void descarta();

  QString pasta_;
  std::vector<Preparado> preparados_;
  QStringList copiasAntigas_;
  QString erro_;
};

}  // namespace zuq
