#pragma once
#include <QString>

namespace zuq {

// Open and save file dialogs. An empty result means the person cancelled.
// Filters use Qt's form: "Arquivos XML (*.xml);;Todos (*)".
class ServicoArquivos {
 public:
  virtual ~ServicoArquivos() = default;
  virtual QString abrir(const QString& titulo, const QString& pastaInicial,
                        const QString& filtro) = 0;
  virtual QString salvar(const QString& titulo, const QString& caminhoSugerido,
                         const QString& filtro) = 0;
  virtual QString pasta(const QString& titulo, const QString& pastaInicial) = 0;
};

}  // namespace zuq
