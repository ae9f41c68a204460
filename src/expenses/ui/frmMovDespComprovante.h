#pragma once
// "Movimentação de Vuvovize (Comprovante de Pgto)": the payment receipt of
// one expense line. It shows the receipt (a picture, or an icon for a file
// that is not one), takes a new one from the clipboard or from a file,
// removes it, goes back to the one handed in, and prints the picture.
//
// Opened modally by the month ledger from the line's receipt button:
// `abreModal("frmMovDespComprovante", valores, this, &retorno)` with
//   "anoMes"      QString  the month key, "YYYYMM"
//   "codDespesa"  int      the line's expense code
//   "item"        int      the line's item
//   "titulo"      QString  "2007\02 - Telefone-003"
//   "chave"       QString  the line's receipt name (empty: none)
//   "comprovante" QByteArray the line's receipt archive (optional: without
//                 it the archive is read from the receipt folder)
// It closes with result 1, and `retorno` holds "nome" (the receipt name,
// empty when the receipt was removed) and "comprovante" (the archive's
// bytes, empty when none): the ledger puts both on the line, recolours its
// button and, when the name differs from the one handed in, marks the month
// changed; the bytes reach the database with the month's save.
#include "kit/JanelaZuq.h"

#include <QByteArray>
#include <QImage>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace zuq {

class frmMovDespComprovante : public JanelaZuq {
  Q_OBJECT

 public:
  frmMovDespComprovante(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Values handed in before the window is shown.
  QString var_Comprovante_ANOMES;
  int var_Comprovante_CODDESP = 0;
  int var_Comprovante_ITEM = 0;
  QString var_Comprovante_Titulo;
  QString var_Comprovante_Chave;
  QByteArray var_Comprovante_Arquivo;

  QGroupBox* ssfrmComprovante;
  QPushButton* cmdCapturaImg;
  QPushButton* cmdImpComp;
  QPushButton* cmdLimparImg;
  QPushButton* cmdCompAtual;
  QPushButton* cmdImprimir;
  QScrollArea* Mainpicture;
  QLabel* imgComprovante;
  QLabel* imgArquivoBinario;  // the icon of a file that is not a picture
  QLabel* lblArquivoBinario;  // its name and size

  // The receipt as it stands: its name (empty: none), its archive and the
  // picture shown.
  const QString& nomeAtual() const { return nome_; }
  const QByteArray& arquivoAtual() const { return zip_; }
  const QImage& imagemAtual() const { return imagem_; }
  // What is handed back when the window closes.
  QString sNomeComprovante;

  void CarregaForm();
  void ColaImagem();
  void ImportaArquivo();
  void Apagar();
  void Imprimir();

  void defineValores(const QVariantMap& valores) override;
  QVariantMap valoresDeRetorno() const override;

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  QString novoNome() const;
  void mostra();
  void limpa();
  QString pasta() const;

  QString nome_;
  QByteArray zip_;
  QImage imagem_;
  bool arquivo_ = false;   // a file that is not a picture
  bool pendente_ = false;  // a pasted picture not yet in an archive
  QList<QLabel*> instrucoes_;
  QWidget* painelArquivo_ = nullptr;
  QLabel* lblSemComprovante_ = nullptr;
};

}  // namespace zuq
