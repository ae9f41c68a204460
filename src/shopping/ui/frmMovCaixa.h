#pragma once
// The till: the product list with a quantity column, the total to pay, the
// amount received (typed from the right, the last two digits being the
// cents) and the change, shown as the quantities are typed. "Salvar" stores
// the sale in one transaction and keeps its receipt for "Última Compra";
// "Limpar" starts a new sale; "Cadastro" opens the product list. The four
// captions work as buttons and turn bold under the pointer. Caption and web
// address come from the installation's settings. Closing never asks: an
// unsaved sale is simply left.
#include "kit/JanelaZuq.h"
#include "shopping/CalculoCaixa.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace zuq {

class PlanilhaZuq;
class sysfrmMensagem;

class frmMovCaixa : public JanelaZuq {
  Q_OBJECT

 public:
  frmMovCaixa(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Columns of sprCaixa.
  enum Coluna { ColProduto = 1, ColValor, ColQuantidade, ColTotal, ColCodigo };

  PlanilhaZuq* sprCaixa;
  QLabel* lblTotalPagar;
  QLineEdit* txtRecebido;
  QLabel* lblTroco;
  QLabel* lblNovoItem;           // "Cadastro"
  QLabel* lblUltCompra;          // "Última Compra"
  QLabel* lblCancelar;           // "Limpar"
  QLabel* lblSalvar;             // "Salvar", enabled while the till holds a sale
  QLabel* lblExibeUltimaCompra;  // hidden: the last sale's receipt
  QLabel* lblSite;

  const QList<LinhaCaixa>& linhas() const { return linhas_; }
  sysfrmMensagem* janelaMensagem() const { return mensagem_; }

  void CarregaForm();
  void PreencherPlanilha();
  void CalculaCaixa();
  void Limpar();
  bool Gravar() override;
  void UltimaCompra();
  void Cadastro();
  void FonteNormalBotoes();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void sprCaixa_Change(int col, int lin);
  // The received box's text after a key or a paste, caret at the end.
  void defineRecebido(const QString& texto);
  bool teclaRecebido(QKeyEvent* evento);
  void colaRecebido(const QString& texto);
  bool todoRecebidoSelecionado() const;
  void clicaRotulo(QLabel* rotulo);

  QList<LinhaCaixa> linhas_;
  QPointer<sysfrmMensagem> mensagem_;
  bool centralizada_ = false;
};

}  // namespace zuq
