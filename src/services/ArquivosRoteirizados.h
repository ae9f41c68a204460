#pragma once
#include "services/ServicoArquivos.h"

#include <QQueue>
#include <QStringList>

namespace zuq {

// Answers file dialogs from a queue (empty = cancelled) and records the asks.
class ArquivosRoteirizados : public ServicoArquivos {
 public:
  void responde(const QString& caminho) { respostas_.enqueue(caminho); }
  QString abrir(const QString& titulo, const QString& pastaOuArquivo,
                const QString& filtro) override;
  QString salvar(const QString& titulo, const QString& caminhoSugerido,
                 const QString& filtro) override;
  QString pasta(const QString& titulo, const QString& pastaInicial) override;
  QStringList pedidos;  // "abrir|titulo|pasta ou arquivo|filtro" ...

 private:
  QString proxima() { return respostas_.isEmpty() ? QString() : respostas_.dequeue(); }
  QQueue<QString> respostas_;
};

}  // namespace zuq
