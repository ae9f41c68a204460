#pragma once
// "Compras Supermercado": the prices of a list of products across
// supermarkets, grouped by an event (a shopping occasion). The sheet has
// three caption rows, then one row per product with the lowest price found
// and where; from column 6 on, one column per supermarket with its name (row
// 1), its survey date (row 2, a drop-down of the dates recorded, a new one
// may be typed) and its prices. The table is kept in a `CotacaoMercado`;
// saving writes every column in one transaction under the event the sheet
// was loaded for, and changing the event asks about pending changes first.
#include "kit/JanelaZuq.h"
#include "shopping/CotacaoMercado.h"

class QComboBox;

namespace zuq {

class PlanilhaZuq;

class frmMovMercado : public JanelaZuq {
  Q_OBJECT

 public:
  frmMovMercado(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Fixed columns and rows of sprMoviment.
  enum Coluna { ColOrdenar = 1, ColCodProd, ColEstabelecimento, ColValor, ColProduto, ColMercado };
  enum Linha { LinNome = 1, LinData, LinTitulo, LinProduto };

  QComboBox* cboEvento;
  PlanilhaZuq* sprMoviment;

  // The table as loaded and edited.
  const CotacaoMercado& cotacao() const { return c_; }

  void CarregaForm();
  // Fills the event list, keeping the event text when asked.
  void PreencheEventos(bool manter);
  // CarregaProduto and PreencherCabecalho: the event in the box, as stored.
  void CarregaCotacao();
  void Novo();
  bool Gravar() override;

 protected:
  void botaoBarra(const QString& chave) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void mostraCotacao();
  void mostraTitulos();
  void mostraMercado(int indice);
  void mostraProduto(int indice);
  void ajustaLarguras();
  void escolheEvento();
  void sprMoviment_Change(int col, int lin);
  void trataCelulaEditada(int col, int lin);

  CotacaoMercado c_;
  bool carregando_ = false;
  bool centralizada_ = false;
};

}  // namespace zuq
