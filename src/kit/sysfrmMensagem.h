#pragma once
// The message window: a card that rises from the bottom of the screen with a
// title and a text (notices, update progress). A click on it or on its title
// lowers it to the title strip and raises it again; the close mark slides it
// down and closes it. Its shape follows its picture, pure green being cut out.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPropertyAnimation;

namespace zuq {

class sysfrmMensagem : public QWidget {
  Q_OBJECT

 public:
  // The work the window runs when it is asked to download (the program
  // update); the window only hands itself over.
  using AcaoDownload = std::function<void(sysfrmMensagem&)>;

  explicit sysfrmMensagem(QWidget* pai = nullptr);

  bool bExecutaDownload = false;
  bool bExibeTela = true;
  void defineAcaoDownload(AcaoDownload acao) { acaoDownload_ = std::move(acao); }

  // The first activation: slides into view when bExibeTela, then runs the
  // download when bExecutaDownload (out of sight when not bExibeTela).
  void ativa();
  // A click on the window or its title.
  void alternaAbaixada();
  // Slides down out of sight, then closes.
  void fechaDeslizando();

  bool abaixada() const { return abaixada_; }
  bool ativada() const { return ativada_; }
  // Tops of the window when raised, lowered and out of sight.
  int topoErguida() const;
  int topoAbaixada() const;
  int topoEscondida() const;

  QPlainTextEdit* lblMensagem;
  QLabel* lblTitulo;
  QLabel* lblFechar;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void deslizaAte(int topo, int passoTwips, std::function<void()> depois = {});
  int esquerda() const;
  QRect areaTela() const;

  QPropertyAnimation* animacao_;
  AcaoDownload acaoDownload_;
  bool ativada_ = false;
  bool abaixada_ = false;
  bool fechando_ = false;
};

// Shapes a window to a picture: the pixels of the transparent colour are cut
// out of the window.
void FormFormatoImagem(QWidget& janela, const QImage& imagem, QRgb transparente);

// Opens a fresh message window (an open one, kept in `atual`, is closed
// first), fills it and activates it. Returns the new window, which deletes
// itself when closed.
sysfrmMensagem* ExibeMensagem(QPointer<sysfrmMensagem>& atual, const QString& sTitulo,
                              const QString& mensagem, bool bExecutaDownload, bool bExibeTela,
                              const sysfrmMensagem::AcaoDownload& download = {});

}  // namespace zuq
