/*
 * Loads, saves and deletes the custody fee tables of tbCadCustodiaAcoes, one table per day number,
 * and formats their amounts for the window. Each stored row repeats the day's emolument and
 * monthly custody beside one bracket, so a load takes those two values from the first row and one
 * bracket from every row. A save replaces the day's rows inside one TransacaoGuarda: first a
 * delete, then one RegistroGravacao per bracket that is not blank.
 */
#include "investments/CadTabCustodia.h"

#include "context/ConfirmaExclusao.h"
#include "context/ContextoSistema.h"
#include "data/RegistroGravacao.h"
#include "data/TransacaoGuarda.h"
#include "investments/ContaMoeda.h"
#include "services/Relogio.h"
#include "util/DiaSerial.h"

#include <algorithm>

namespace zuq {

namespace {

// A null column stays an empty cell instead of becoming 0, so a bracket read back keeps its blank
// cells.
std::optional<Moeda> opcional(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return ContaMoeda::doBanco(v);
}

ResultadoInvestimento falhaDoBanco(BancoDados& banco) {
  return ResultadoInvestimento::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
}

}  // namespace

QList<FaixaCustodia> TabelaCustodia::linhasDaPlanilha() const {
  // Copies the brackets and pads them with blank rows up to five; a date with more than five
  // brackets keeps all of them, so the list can be longer than five.
  QList<FaixaCustodia> linhas = faixas;
  while (linhas.size() < kLinhasFaixaCustodia) linhas.append(FaixaCustodia{});
  return linhas;
}

QString textoEmolumento(Moeda v) { return v.formata(3); }
QString textoCustodia(Moeda v) { return v.formata(2); }
QString textoFaixaValor(const std::optional<Moeda>& v) { return v ? v->formata(2) : QString(); }
QString textoFaixaTaxa(const std::optional<Moeda>& v) { return v ? v->formata(3) : QString(); }

QString reformataEmolumento(const QString& texto) {
  const auto v = Moeda::deTexto(texto);
  // Text that deTexto cannot read is returned as typed, so the later save refuses it instead of
  // the box changing its content.
  return v ? textoEmolumento(*v) : texto;
}

QString reformataCustodia(const QString& texto) {
  const auto v = Moeda::deTexto(texto);
  return v ? textoCustodia(*v) : texto;
}

int RetornaUltimaDataCustodia(BancoDados& banco) {
  auto rs =
      banco.consulta(QStringLiteral("select max(data) as UltimaData from tbCadCustodiaAcoes"));
  // When no table has been saved yet (a null max) or the query fails, today's date from the
  // database clock becomes the starting day.
  if (!rs || rs->Fim() || rs->campo(0).isNull()) return DiaSerial::deData(banco.relogio().hoje());
  return rs->campo(0).toInt();
}

TabelaCustodia NovaTabelaCustodia(int dia) {
  TabelaCustodia t;
  t.dia = dia;
  return t;
}

std::optional<TabelaCustodia> PreencherTabelaCustodia(BancoDados& banco, int dia) {
  auto rs = banco.consulta(
      QStringLiteral("select * from tbCadCustodiaAcoes Where Data= ? ORDER BY ValorNegDe, "
                     "ValorNegAte"),
      {dia});
  if (!rs) return std::nullopt;
  TabelaCustodia t = NovaTabelaCustodia(dia);
  if (rs->Fim()) return t;
  // Emolument and custody come from the first row only; the query orders by ValorNegDe, then
  // ValorNegAte, so this is the row of the lowest bracket.
  t.emolumPer = ContaMoeda::doBanco(rs->campo(QStringLiteral("EmolumPer")));
  t.custodiaMensal = ContaMoeda::doBanco(rs->campo(QStringLiteral("CustodiaMensal")));
  for (; !rs->Fim(); rs->MoveNext())
    t.faixas.append({opcional(rs->campo(QStringLiteral("ValorNegDe"))),
                     opcional(rs->campo(QStringLiteral("ValorNegAte"))),
                     opcional(rs->campo(QStringLiteral("CorretPer"))),
                     opcional(rs->campo(QStringLiteral("CorretValor")))});
  return t;
}

ResultadoInvestimento GravarTabelaCustodia(BancoDados& banco, const QDate& data,
                                           const QString& emolumento, const QString& custodia,
                                           const QList<FaixaCustodia>& linhas) {
  if (!data.isValid()) return ResultadoInvestimento::recusa(QStringLiteral("Informe a Data"));
  const auto emol = Moeda::deTexto(emolumento);
  if (!emol) return ResultadoInvestimento::recusa(QStringLiteral("Emolumento inválido"));
  const auto cust = Moeda::deTexto(custodia);
  if (!cust) return ResultadoInvestimento::recusa(QStringLiteral("Custódia inválida"));
  const int dia = DiaSerial::deData(data);

  QList<FaixaCustodia> gravar;
  for (const FaixaCustodia& f : linhas)
    if (!f.vazia()) gravar.append(f);
  // Without this row the delete below would leave the day with nothing to read back.
  if (gravar.isEmpty()) gravar.append({Moeda(), Moeda(), Moeda(), Moeda()});

  TransacaoGuarda transacao(banco);
  if (!transacao.ativa()) return falhaDoBanco(banco);
  // The day's old rows are deleted first, so a bracket removed from the sheet is gone after the
  // save; the loop then writes the remaining rows.
  if (!banco.executa(QStringLiteral("Delete from tbCadCustodiaAcoes where Data= ?"), {dia}).ok())
    return falhaDoBanco(banco);
  for (const FaixaCustodia& f : gravar) {
    const double de = f.de.value_or(Moeda()).toDouble();
    const double ate = f.ate.value_or(Moeda()).toDouble();
    RegistroGravacao r;
    r.NomeTabela = QStringLiteral("tbCadCustodiaAcoes");
    // Blank bounds became 0 above, so a row with rates but no bounds is keyed and stored as 0 to
    // 0.
    r.Condicao = QStringLiteral(" Where  Data=? AND ValorNegDe =? AND ValorNegAte =?");
    r.ValoresCondicao = {dia, de, ate};
    r.adiciona(QStringLiteral("Data"), dia);
    r.adiciona(QStringLiteral("EmolumPer"), emol->toDouble());
    r.adiciona(QStringLiteral("CustodiaMensal"), cust->toDouble());
    r.adiciona(QStringLiteral("ValorNegDe"), de);
    r.adiciona(QStringLiteral("ValorNegAte"), ate);
    r.adiciona(QStringLiteral("CorretPer"), f.corretPer.value_or(Moeda()).toDouble());
    r.adiciona(QStringLiteral("CorretValor"), f.corretValor.value_or(Moeda()).toDouble());
    // A nonzero result from gravaRegistro stops the loop and returns the database error without
    // committing.
    if (banco.gravaRegistro(r) != 0) return falhaDoBanco(banco);
  }
  if (!transacao.confirma()) return falhaDoBanco(banco);
  return ResultadoInvestimento::feito();
}

bool ExcluirTabelaCustodia(ContextoSistema& ctx, const QDate& data, EstadoAlteracao* estado,
                           const QString& titulo) {
  const int dia = DiaSerial::deData(data);
  // A day number of zero or less counts as no date: no confirmation is shown and false is
  // returned.
  if (dia <= 0) return false;
  return ConfirmaExclusao(
      ctx, data.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Tabela Custodia"),
      QStringLiteral("Delete from tbCadCustodiaAcoes where Data= ?"), {dia}, true, estado, titulo);
}

int ExcluiDiaCustodia(BancoDados& banco, int dia) {
  const auto r =
      banco.executa(QStringLiteral("Delete from tbCadCustodiaAcoes where Data= ?"), {dia});
  // The count comes from the statement's result; 0 means the day had no rows, not a failure.
  return r.ok() ? int(r.linhas) : -1;
}

VetorLocalizar vetorLocalizarCustodia() {
  VetorLocalizar v;
  v.Retorno = QStringLiteral("0");
  v.TextoProcura = QStringLiteral("Tabela Custodia");
  v.CampoCodigo = QStringLiteral("EmolumPer");
  v.CampoDescricao = QStringLiteral("Data");
  v.CampoRetorno = QStringLiteral("Data");
  v.Tabela = QStringLiteral("tbCadCustodiaAcoes");
  return v;
}

}  // namespace zuq
