#pragma once
// "Ações": the stock portfolio, one trade a row (under study, bought and
// held, or sold) with its totals, trading costs, break-even and repurchase
// prices, profit and the colours that call for attention, filtered by status,
// period and ticker, with the profits of the period and the monthly return
// of the held positions above it. The figures come from the stock logic; the
// window shows them and hands the rows back to it.
#include "investments/MovAcoes.h"
#include "investments/TabelasCustodia.h"
#include "kit/JanelaZuq.h"
#include "util/ZUQUtil.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace zuq {

class PlanilhaZuq;

class frmMovAcoes : public JanelaZuq {
  Q_OBJECT

 public:
  frmMovAcoes(ContextoSistema& ctx, JanelaPrincipal* principal);

  // The sheet's columns (1-based, as the rows read them).
  enum Coluna {
    ColStatus = 1,
    ColAcao = 2,
    ColDataCompra = 4,
    ColQtdCompra = 5,
    ColValorCompra = 6,
    ColTotalCompra = 7,
    ColDataVenda = 9,
    ColQtdVenda = 10,
    ColValorVenda = 11,
    ColTotalVenda = 12,
    ColMaiorCotacao = 13,
    ColDiferenca = 14,
    ColVendaMinima = 16,
    ColRecompra = 17,
    ColLucro = 18,
    ColLucroPerc = 19,
    ColStop = 21,
    ColEstipulado = 22,
    ColEmolumentos = 24,
    ColCorretagem = 25,
    ColCustos = 26,
    ColDesconto = 27,
    ColChave = 28,
    ColExcluir = 29,
    NumColunas = 29
  };

  void CarregaForm();
  // Loads the rows the filters select (after the save question).
  void PreencherPlanilha();
  void Novo();
  void Excluir();
  bool Gravar() override;
  void XmlExportacaoImportacao(int modo);
  // The "?" help.
  void Ajuda();

  QCheckBox* chkAnalise;
  QCheckBox* chkLiquidada;
  QCheckBox* chkComprada;
  QLabel* LblHelp;
  QDateEdit* DtIni;
  QDateEdit* dtFim;
  QLineEdit* txtPesqAcao;
  QLabel* lblPercMensalPonderado;  // its property "tag" keeps the earliest-date tag
  QLabel* lblValorComprado;
  QLabel* lblLucroPeriodo_Liq;
  QLabel* lblLucroPeriodo_Comp;
  PlanilhaZuq* sprMoviment;

 protected:
  void botaoBarra(const QString& chave) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  FiltroAcoes filtro() const;
  OperacaoAcao leLinha(int lin) const;
  QList<OperacaoAcao> leLinhas() const;
  // The row's values, then its figures and colours.
  void escreveLinha(int lin, const LinhaAcao& linha);
  void escreveFiguras(int lin, int status, const FigurasAcao& f);
  void coloreLinha(int lin, int status);
  void mostraResumo(const ResumoAcoes& r);
  // The labels and the tag from every row not marked "Excluir".
  void recalculaResumo();
  void celulaMudou(int col, int lin);
  // A new row on top with its key; false (after the message) when no key is free.
  bool insereNova();

  TabelasCustodia tabelas_;
  ZUQUtil util_;
  bool carregada_ = false;
  bool carregando_ = false;
};

}  // namespace zuq
