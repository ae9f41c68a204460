#pragma once
#include <QString>

namespace zuq {

// Open and save file dialogs. An empty result means the person cancelled.
// Filters use Qt's form: "Arquivos XML (*.xml);;Todos (*)". The open dialog
// starts in a folder, or at a proposed file (its folder, the name selected).
class ServicoArquivos {
 public:
  virtual ~ServicoArquivos() = default;
  virtual QString abrir(const QString& titulo, const QString& pastaOuArquivo,
                        const QString& filtro) = 0;
  virtual QString salvar(const QString& titulo, const QString& caminhoSugerido,
                         const QString& filtro) = 0;
  virtual QString pasta(const QString& titulo, const QString& pastaInicial) = 0;
};

}  // namespace zuq
