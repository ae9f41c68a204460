#pragma once
#include "services/ServicoMensagens.h"

class QWidget;

namespace zuq {

// Real message boxes and the input box, with Qt's dialogs.
class MensagensQt : public ServicoMensagens {
 public:
  explicit MensagensQt(QString tituloPrograma, QWidget* pai = nullptr)
      : titulo_(std::move(tituloPrograma)), pai_(pai) {}
  RespostaMensagem mensagem(const QString& texto, IconeMensagem icone, BotoesMensagem botoes,
                            const QString& titulo, RespostaMensagem padrao) override;
  bool entrada(const QString& pergunta, const QString& titulo, QString& valor) override;

 private:
  QString titulo_;
  QWidget* pai_;
};

}  // namespace zuq
