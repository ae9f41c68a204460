#include "statements/DefinicaoRelatorio.h"

namespace zuq {

// Each brace entry fills the fields in declaration order: funcao, menu, entrada, titulo,
// tipoPeriodo, antesPeriodo, depoisPeriodo. The pieces are joined with no separator, so the spaces
// inside the literals keep the words apart, as in "FROM tbExtratoCC " + "WHERE Data ". The period
// is appended right after the column that antesPeriodo ends on (AnoMes or Data). Anything that
// must follow the condition, such as " GROUP BY ..." or " Order by Data,Seq", sits in
// depoisPeriodo.
const QList<DefinicaoRelatorio>& DefinicaoRelatorio::todos() {
  // The statements as the reports have always run them, piece by piece.
  static const QList<DefinicaoRelatorio> lista = {
      {QStringLiteral("RelTotalVuvovize"), QStringLiteral("mnuRelDesp"),
       QStringLiteral("Total Vuvovize"), QStringLiteral("Total de Vuvovize"), PeriodoMeses,
       QStringLiteral("SELECT MovDesp.AnoMes, tbCadVuvovize.DescDespesa, "
                      "Sum(MovDesp.ValorDespesa) AS SomaDeValorDespesa ") +
           QStringLiteral("FROM tbMovDesp MovDesp LEFT JOIN tbCadVuvovize ON "
                          "MovDesp.CodDespesa = tbCadVuvovize.CodDespesa ") +
           QStringLiteral("GROUP BY MovDesp.AnoMes, tbCadVuvovize.DescDespesa ") +
           QStringLiteral("HAVING (MovDesp.AnoMes)"),
       QString()},
      {QStringLiteral("RelTotalVuvovizePorCategoria"), QStringLiteral("mnuRelDespCate"),
       QStringLiteral("Total Vuvovize Por Categoria"),
       QStringLiteral("Total de Vuvovize Por Categoria"), PeriodoMeses,
       QStringLiteral("SELECT MovDesp.AnoMes, Sum(MovDesp.ValorDespesa) AS Soma_Despesa, "
                      "Categ.DescCategoria ") +
           QStringLiteral(" FROM ((tbMovDesp MovDesp ") +
           QStringLiteral(" LEFT JOIN tbCadVuvovize CadDes ON MovDesp.CodDespesa = "
                          "CadDes.CodDespesa) ") +
           QStringLiteral(" LEFT JOIN tbCategoriaDesp Categ ON CadDes.CodCategoria = "
                          "Categ.CodCategoria) ") +
           QStringLiteral(" Where (MovDesp.AnoMes) "),
       QStringLiteral(" GROUP BY MovDesp.AnoMes,Categ.DescCategoria ")},
      {QStringLiteral("RelMovVuvovize"), QStringLiteral("mnuRelDespGeral"),
       QStringLiteral("Total Vuvovize Geral"), QStringLiteral("Movimentação de Vuvovize Total"),
       PeriodoMeses,
       QStringLiteral("SELECT MovDesp.AnoMes, CadDesp.DescDespesa, MovDesp.ItemDesp, "
                      "MovDesp.DespPrevista,CVDate( MovDesp.DiaVenc) as DiaVenc, "
                      "MovDesp.ValorDespesa, CVDate(MovDesp.DataPgto) as DataPgto, "
                      "Tipo.DescTipo, tbCategoriaDesp.DescCategoria ") +
           QStringLiteral(" FROM ((tbMovDesp AS MovDesp LEFT JOIN tbTipoPgtoDesp AS Tipo ON "
                          "MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN tbCadVuvovize AS CadDesp "
                          "ON MovDesp.CodDespesa = CadDesp.CodDespesa) LEFT JOIN "
                          "tbCategoriaDesp ON CadDesp.CodCategoria = "
                          "tbCategoriaDesp.CodCategoria ") +
           QStringLiteral(" WHERE MovDesp.AnoMes"),
       QString()},
      {QStringLiteral("RelTotalVuvovizePorTipoPgto"), QStringLiteral("mnuRelDespTpPgto"),
       QStringLiteral("Total Vuvovize Por Tipo Pgto"),
       QStringLiteral("Total de Vuvovize Por Tipo Pgto"), PeriodoMeses,
       QStringLiteral("SELECT MovDesp.AnoMes,Sum(MovDesp.ValorDespesa) AS SomaDeValorDespesa, "
                      "tbTipoPgtoDesp.DescTipo ") +
           QStringLiteral(" FROM (((tbMovDesp MovDesp) ") +
           QStringLiteral(" LEFT JOIN tbCadVuvovize ON MovDesp.CodDespesa = "
                          "tbCadVuvovize.CodDespesa) ") +
           QStringLiteral(" LEFT JOIN tbTipoPgtoDesp ON MovDesp.CodTipo = "
                          "tbTipoPgtoDesp.CodTipo) ") +
           QStringLiteral(" GROUP BY MovDesp.AnoMes,tbTipoPgtoDesp.DescTipo, MovDesp.AnoMes ") +
           QStringLiteral(" HAVING (MovDesp.AnoMes)"),
       QString()},
      {QStringLiteral("RelExtrato"), QStringLiteral("mnuRelExtrato"),
       QStringLiteral("Extrato Conta Corrente"), QStringLiteral("Extrato"), PeriodoDias,
       QStringLiteral("SELECT CVDate(Data), Valor, Descricao, NumChq, SaldoExtrato ") +
           QStringLiteral("FROM tbExtratoCC ") + QStringLiteral("WHERE Data "),
       QStringLiteral(" Order by Data,Seq")},
      {QStringLiteral("RelMovCaixa"), QStringLiteral("mnuRelCaixa"),
       QStringLiteral("Movimento Caixa"), QStringLiteral("Movimentação de Caixa"), PeriodoNenhum,
       QStringLiteral("SELECT  CVDate(Data) as Data ,QtdItem as Qtd, DescProduto as Descrição, "
                      "ValorItem as Valor,  Hora ") +
           QStringLiteral(" FROM tbMovCaixa as Cxa") +
           QStringLiteral(" Left join tbCadProdutos as Prd on Prd.CodProd = Cxa.CodProd"),
       QString()},
      {QStringLiteral("RelMovCaixaRes"), QStringLiteral("mnuRelCaixaRes"),
       QStringLiteral("Movimento Caixa Resumo"), QStringLiteral("Movimentação de Caixa"),
       PeriodoNenhum,
       QStringLiteral("SELECT  sum(QtdItem) as Qtd, DescProduto as Descrição, "
                      "sum(QtdItem*ValorItem) as Total ") +
           QStringLiteral(" FROM tbMovCaixa as Cxa") +
           QStringLiteral(" Left join tbCadProdutos as Prd on Prd.CodProd = Cxa.CodProd ") +
           QStringLiteral(" Group by DescProduto"),
       QString()},
  };
  // The same static object is returned to every caller, which is what lets porFuncao hand out
  // pointers into it.
  return lista;
}

// This is a linear search that compares funcao with QString equality, which is case-sensitive, so
// "relextrato" finds nothing.
const DefinicaoRelatorio* DefinicaoRelatorio::porFuncao(const QString& funcao) {
  for (const DefinicaoRelatorio& d : todos())
    if (d.funcao == funcao) return &d;
  // No entry has that name, and an empty name also lands here, so callers must test for null
  // before calling sql.
  return nullptr;
}

}  // namespace zuq
