/*
 * Records every message and input prompt, and answers them from queues that tests fill beforehand.
 */
#include "services/MensagensRoteirizadas.h"

namespace zuq {

RespostaMensagem MensagensRoteirizadas::mensagem(const QString& texto, IconeMensagem icone,
                                                 BotoesMensagem botoes, const QString& titulo,
                                                 RespostaMensagem padrao) {
  RespostaMensagem r = padrao;
  // An Ok-only box uses up no queued answer, so the queue stays in step with the questions that
  // offer a choice.
  if (botoes == BotoesMensagem::Ok) {
    r = RespostaMensagem::Ok;
  } else if (!respostas_.isEmpty()) {
    r = respostas_.dequeue();
  } else if (botoes == BotoesMensagem::SimNao && r != RespostaMensagem::Sim) {
    r = RespostaMensagem::Nao;
  }
  registros_.append({texto, icone, botoes, titulo, r});
  return r;
}

bool MensagensRoteirizadas::entrada(const QString& pergunta, const QString& titulo,
                                    QString& valor) {
  // The prompt is recorded even when no scripted input is queued; an empty queue then reads as
  // cancelled.
  registros_.append(
      {pergunta, IconeMensagem::Nenhum, BotoesMensagem::OkCancelar, titulo, RespostaMensagem::Ok});
  if (entradas_.isEmpty()) return false;
  auto [v, ok] = entradas_.dequeue();
  if (ok) valor = v;
  return ok;
}

QStringList MensagensRoteirizadas::textos() const {
  QStringList l;
  for (const auto& r : registros_) l << r.texto;
  return l;
}

}  // namespace zuq
