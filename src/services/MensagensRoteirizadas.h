#pragma once
#include "services/ServicoMensagens.h"

#include <QList>
#include <QQueue>

namespace zuq {

// Scripted messages for tests: answers come from a queue in order (the
// default button when the queue is empty) and every message is recorded.
class MensagensRoteirizadas : public ServicoMensagens {
 public:
  struct Registro {
    QString texto;
    IconeMensagem icone;
    BotoesMensagem botoes;
    QString titulo;
    RespostaMensagem resposta;
  };

  void responde(RespostaMensagem r) { respostas_.enqueue(r); }
  void respondeEntrada(const QString& valor, bool ok = true) { entradas_.enqueue({valor, ok}); }

  RespostaMensagem mensagem(const QString& texto, IconeMensagem icone, BotoesMensagem botoes,
                            const QString& titulo, RespostaMensagem padrao) override;
  bool entrada(const QString& pergunta, const QString& titulo, QString& valor) override;

  const QList<Registro>& registros() const { return registros_; }
  QStringList textos() const;
  const Registro& ultimo() const { return registros_.constLast(); }
  void limpa() { registros_.clear(); }
  int respostasPendentes() const { return int(respostas_.size()); }

 private:
  QQueue<RespostaMensagem> respostas_;
  QQueue<QPair<QString, bool>> entradas_;
  QList<Registro> registros_;
};

}  // namespace zuq
