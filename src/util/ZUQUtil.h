#pragma once
// The shared file-dialog state: the proposed name, filter, folder and title
// kept between calls, in front of the open and save dialogs of
// ServicoArquivos. One instance lives in the run context for the whole run.
#include <QString>

namespace zuq {

class ServicoArquivos;

class ZUQUtil {
 public:
  enum AcaoDialogo { DialogoAbrir = 1, DialogoSalvar = 2 };

  explicit ZUQUtil(ServicoArquivos& arquivos) : arquivos_(arquivos) {}

  // Shows the open (1) or save (2) dialog with the state below, both
  // proposing xFileName. True when a
  // file was chosen: xFileName and xFileTitle then hold the full name and the
  // name without folder. On cancel (or any other action) both keep their
  // values and the result is false. xRetValue is "1" or "0" either way.
  bool zuqCommonDialog(int acao);

  QString xFileName;   // proposed name in (at most 255 characters), chosen name out
  QString xFileTitle;  // chosen name without folder
  QString xFilter;     // "Description|*.ext|Other|*.x;*.y", or a bare "*.XML"
  int xFilterIndex = 0;
  QString xInitDir;     // empty: the program's folder
  QString xDefaultExt;  // added to a saved name without a suffix ("xml" or ".xml")
  QString xDialogTitle;
  int xflags = 0;
  bool xCancelError = false;  // callers check the result; kept for the state's sake
  QString xRetValue = QStringLiteral("0");

  // "Descrição|*.xml|Todos|*.*" in Qt's form "Descrição (*.xml);;Todos (*.*)".
  static QString filtroQt(const QString& filtro);

 private:
  ServicoArquivos& arquivos_;
};

}  // namespace zuq
