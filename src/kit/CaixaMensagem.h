#pragma once
// The program's message box: an icon, the text as written (each line the
// caller broke stays one line; only a line wider than most of the screen
// wraps), Portuguese buttons with a default and an escape answer, and a width
// that never cuts the caption.
#include "services/ServicoMensagens.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuq {

class CaixaMensagem : public QDialog {
  Q_OBJECT

 public:
  CaixaMensagem(const QString& texto, IconeMensagem icone, BotoesMensagem botoes,
                const QString& titulo, RespostaMensagem padrao, QWidget* pai = nullptr);

  RespostaMensagem resposta() const { return resposta_; }
  QLabel* rotuloTexto() const { return texto_; }
  QPushButton* botao(RespostaMensagem r) const;

 public slots:
  void reject() override;  // Escape: the escape answer

 private:
  void responde(RespostaMensagem r);

  QLabel* texto_;
  QList<std::pair<RespostaMensagem, QPushButton*>> botoes_;
  RespostaMensagem escape_ = RespostaMensagem::Ok;
  RespostaMensagem resposta_ = RespostaMensagem::Ok;
};

}  // namespace zuq
