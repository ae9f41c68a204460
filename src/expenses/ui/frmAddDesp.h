#pragma once
// "Adiciona Vuvovize": the expenses that had lines in the month before the
// ledger's month, offered for the ledger's month with their due date and
// last month's total raised by a percentage. The person ticks the ones to
// add, may type a value and change a due date; the "adicdespesas" key hands
// the ticked rows back and closes. Nothing is written here.
//
// Opened modally by the month ledger through
// `abreModal("frmAddDesp", {{"anoMes", "YYYYMM"}}, this, &retorno)`. With
// result 1, `retorno["marcadas"]` holds a QList<LinhaAddDesp> (the ticked
// rows as the person left them), which the ledger appends to its lines with
// `AdicionaVuvovizeMarcadas`; result 0 means nothing is to be added.
#include "expenses/AdicionaVuvovizeMensal.h"
#include "kit/JanelaZuq.h"

class QLineEdit;
class QRadioButton;

namespace zuq {

class PlanilhaZuq;

class frmAddDesp : public JanelaZuq {
  Q_OBJECT

 public:
  frmAddDesp(ContextoSistema& ctx, JanelaPrincipal* principal);

  // The keys of the opening values and of what it hands back.
  static inline const QString ChaveAnoMes = QStringLiteral("anoMes");
  static inline const QString ChaveMarcadas = QStringLiteral("marcadas");

  enum ColunaAddDesp { ColAdd = 1, ColDescricao, ColDiaVenc, ColCategoria, ColPrevisao, ColValor };

  PlanilhaZuq* SprAddDesp;
  QRadioButton* OptMarca;     // OptMarcaDesmarc(1): "Marca todas Vuvovize"
  QRadioButton* OptDesmarca;  // OptMarcaDesmarc(0): "Desmarca todas Vuvovize"
  QLineEdit* txtPerc;

  // The ledger's month ("YYYYMM").
  QString iAnoMesMovDesp;

  void CarregaForm();
  void PreencherCadVuvovize();
  void MarcaDesmarcaDesp(int iDesmarcaMarca);
  // "Adicionar Vuvovize": the ticked rows handed back, and the window closed.
  void PreencherMovDesp();

  // The rows as the grid shows them now.
  QList<LinhaAddDesp> linhas() const;

  void defineValores(const QVariantMap& valores) override;
  QVariantMap valoresDeRetorno() const override;

 protected:
  void botaoBarra(const QString& chave) override;

 private:
  void mostraLinhas();

  QList<LinhaAddDesp> linhas_;
  QList<LinhaAddDesp> marcadas_;
};

}  // namespace zuq
