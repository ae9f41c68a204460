#pragma once
#include "services/ServicoMensagens.h"

#include <QTextStream>

namespace zuq::cli {

// Messages of the command-line tool: written to the error stream; questions
// take their default answer (nobody is there to answer).
class MensagensTerminal : public ServicoMensagens {
 public:
  explicit MensagensTerminal(QTextStream& erro) : erro_(erro) {}
  RespostaMensagem mensagem(const QString& texto, IconeMensagem, BotoesMensagem botoes,
                            const QString&, RespostaMensagem padrao) override {
    erro_ << texto << '\n';
    erro_.flush();
    ++quantidade;
    return botoes == BotoesMensagem::Ok ? RespostaMensagem::Ok : padrao;
  }
  bool entrada(const QString&, const QString&, QString&) override { return false; }
  int quantidade = 0;

 private:
  QTextStream& erro_;
};

}  // namespace zuq::cli
