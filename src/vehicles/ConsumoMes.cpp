/*
 * Reads and writes one vehicle's month of fill-ups in tbConsumo, with dates stored as DiaSerial
 * day numbers. Loading builds the previous-month odometer, the month's lines and the twelve-month
 * strip; the first two only for a complete selection. Saving first parses every dated line, then,
 * inside one TransacaoGuarda, logs the save, deletes the month and reinserts the lines.
 * IncluirAbastecimento chains these steps: it loads the month, prepends the new line, recomputes
 * it with the CalculoConsumo rules and saves the whole month through GravarConsumo.
 */
#include "vehicles/ConsumoMes.h"

#include "data/BancoDados.h"
#include "data/DiarioGravacao.h"
#include "data/TransacaoGuarda.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"
#include "vehicles/CalculoConsumo.h"

namespace zuq {

QString KmUltimoMes::rotulo() const {
  return localizado ? QStringLiteral("KM último mês (") +
                          data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("):")
                    : QStringLiteral("Último KM não localizado");
}

QString KmUltimoMes::valor() const {
  // When nothing was found, this fixed text is what IncluirAbastecimento passes as the previous
  // odometer of a month with no fill-ups.
  return localizado ? Formato::numero(hodometro, QStringLiteral("#,0.00"))
                    : QStringLiteral("00.000,00");
}

// Only fill-ups strictly before day 1 of the chosen month count, and TOP 1 after the ordering
// keeps the latest one. An incomplete selection, a failed query or no rows all leave localizado
// false.
KmUltimoMes LeKmUltimoMes(BancoDados& banco, const SelecaoConsumo& selecao) {
  KmUltimoMes k;
  if (!selecao.completa()) return k;
  const int primeiroDia = DiaSerial::deData(QDate(selecao.ano, selecao.mes, 1));
  // Two fill-ups of one day: the later one has driven further.
  auto rs = banco.consulta(
      QStringLiteral("SELECT TOP 1 Data, Hodometro FROM tbConsumo WHERE CodVeiculo = ? AND "
                     "Data < ? ORDER BY Data DESC, Hodometro DESC"),
      {selecao.codVeiculo, primeiroDia});
  if (!rs || rs->Fim()) return k;
  k.localizado = true;
  k.data = DiaSerial::paraData(rs->campo(0).toInt());
  k.hodometro = rs->campo(1).toDouble();
  return k;
}

QList<LinhaConsumo> LeLinhasConsumo(BancoDados& banco, const SelecaoConsumo& selecao) {
  QList<LinhaConsumo> linhas;
  if (!selecao.completa()) return linhas;
  auto rs = banco.consulta(
      QStringLiteral(
          "SELECT Cons.Data, Cons.Valor, Cons.KM, Cons.LtsGas, Cons.Hodometro, Cons.Posto, "
          "Cons.Valor/(IIf(Cons.LtsGas=0,1,Cons.LtsGas)) AS ReasPorLitros, "
          "Cons.KM/(IIf(Cons.LtsGas=0,1,Cons.LtsGas)) AS KMPorLitros "
          "FROM tbConsumo Cons WHERE Cons.AnoMes = ? AND Cons.CodVeiculo = ? "
          "ORDER BY Cons.Data DESC, Cons.Hodometro DESC"),
      {selecao.anoMes(), selecao.codVeiculo});
  // A failed query gives an empty month, the same as a month with no fill-ups.
  if (!rs) return linhas;
  const int n = rs->quantidadeLinhas();
  linhas.reserve(n);
  for (int i = 0; i < n; ++i) {
    LinhaConsumo l;
    l.data = DiaSerial::paraData(rs->valor(i, 0).toInt()).toString(QStringLiteral("dd/MM/yyyy"));
    const QVariant valor = rs->valor(i, 1);
    // The stored amount is re-read and shown with two decimals. When it does not read, its raw
    // text is kept.
    const auto m = Moeda::deTexto(valor.toString());
    l.valor = m ? m->formata(2) : valor.toString();
    // KM and litres keep their stored form, for example "30,5". The odometer uses "#0.00" with no
    // thousands mark, and the rates come from the query itself.
    l.km = textoNumeroArmazenado(rs->valor(i, 2).toDouble());
    l.litros = textoNumeroArmazenado(rs->valor(i, 3).toDouble());
    l.hodometro = Formato::numero(rs->valor(i, 4).toDouble(), QStringLiteral("#0.00"));
    l.posto = rs->valor(i, 5).toString().trimmed();
    l.reaisPorLitro = Formato::numero(rs->valor(i, 6).toDouble(), QStringLiteral("#0.000"));
    l.kmPorLitro = Formato::numero(rs->valor(i, 7).toDouble(), QStringLiteral("#0.000"));
    linhas << l;
  }
  return linhas;
}

MesConsumo PreencherConsumo(BancoDados& banco, const SelecaoConsumo& selecao) {
  MesConsumo m;
  m.selecao = selecao;
  // The strip is asked for even when the selection is incomplete, since
  // PreencheSomatoriaAnualconsumo then returns its blank strip.
  m.resumo = PreencheSomatoriaAnualconsumo(banco, selecao);
  if (!selecao.completa()) return m;
  m.kmUltimoMes = LeKmUltimoMes(banco, selecao);
  m.linhas = LeLinhasConsumo(banco, selecao);
  return m;
}

namespace {

// A sheet line already parsed into the types the insert statement binds.
struct LinhaGravada {
  int dia;
  QString valor;
  double km, litros, hodometro;
  QString posto;
};

// Always returns false, so each refusal can be a single return statement.
bool refuta(QString* mensagem, const QString& texto) {
  if (mensagem) *mensagem = texto;
  return false;
}

}  // namespace

bool GravarConsumo(BancoDados& banco, const SelecaoConsumo& selecao,
                   const QList<LinhaConsumo>& linhas, QString* mensagem) {
  // Cleared first, so a false return with an empty message can only come from the database steps
  // below.
  if (mensagem) mensagem->clear();
  if (selecao.ano <= 0) return refuta(mensagem, QStringLiteral("Informe o Ano"));
  if (selecao.mes < 1 || selecao.mes > 12) return refuta(mensagem, QStringLiteral("Informe o Mês"));
  if (selecao.codVeiculo <= 0) return refuta(mensagem, QStringLiteral("Informe o Veiculo"));

  // Every line is read before anything is deleted.
  QList<LinhaGravada> gravar;
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaConsumo& l = linhas.at(i);
    // Undated lines, such as the blank entry line, are skipped rather than refused.
    if (!l.temData()) continue;
    const auto data = Formato::leData(l.data.trimmed());
    const auto valor = leFiguraConsumo(l.valor);
    const auto km = leFiguraConsumo(l.km);
    const auto litros = leFiguraConsumo(l.litros);
    const auto hodometro = leFiguraConsumo(l.hodometro);
    if (!data)
      return refuta(mensagem,
                    QStringLiteral("Data inválida na linha %1: %2").arg(i + 1).arg(l.data));
    if (!valor || !km || !litros || !hodometro)
      return refuta(
          mensagem,
          QStringLiteral("Valor, KM, Litros ou Hodometro inválido na linha %1.").arg(i + 1));
    // A blank station becomes a single space. A non-blank station is stored as typed, without
    // trimming.
    gravar << LinhaGravada{
        DiaSerial::deData(*data), valor->formata(2),
        km->toDouble(),           litros->toDouble(),
        hodometro->toDouble(),    l.posto.trimmed().isEmpty() ? QStringLiteral(" ") : l.posto};
  }

  TransacaoGuarda transacao(banco);
  // Nothing has been written yet, so this returns false with an empty message.
  if (!transacao.ativa()) return false;
  const QString anoMes = selecao.anoMes();
  // The journal entry is written inside the same transaction, before the delete. Any false return
  // from here on leaves the transaction unconfirmed.
  if (!DiarioGravacao::registra(banco, LivroGravacao::Consumo, anoMes, selecao.codVeiculo))
    return false;
  // The whole month for this vehicle is removed first, so an empty list of lines leaves the month
  // empty.
  if (!banco
           .executa(QStringLiteral("Delete * from tbConsumo WHERE AnoMes = ? AND CodVeiculo = ?"),
                    {anoMes, selecao.codVeiculo})
           .ok())
    return false;
  const QString insere = QStringLiteral(
      "Insert INTO tbConsumo ( AnoMes, CodVeiculo, Data, Valor, KM, LtsGas, Posto, Hodometro) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  // Lines are inserted in sheet order, top to bottom.
  for (const LinhaGravada& g : gravar) {
    if (!banco
             .executa(insere, {anoMes, selecao.codVeiculo, g.dia, g.valor, g.km, g.litros, g.posto,
                               g.hodometro})
             .ok())
      return false;
  }
  return transacao.confirma();
}

bool IncluirAbastecimento(BancoDados& banco, const SelecaoConsumo& selecao, LinhaConsumo linha,
                          QString* mensagem) {
  if (mensagem) mensagem->clear();
  // An incomplete selection always fails one of GravarConsumo's first three checks, so this call
  // only produces the refusal message and writes nothing.
  if (!selecao.completa()) return GravarConsumo(banco, selecao, {}, mensagem);
  QList<LinhaConsumo> planilha = LeLinhasConsumo(banco, selecao);
  const KmUltimoMes km = LeKmUltimoMes(banco, selecao);
  // Column 3 (KM) is one of the recomputing columns. The previous odometer is the month's newest
  // loaded line, or the KmUltimoMes text when the month is empty. For example, "12450,00" plus 300
  // KM gives 12750.
  planilha.prepend(linha);
  if (!CalcularValoresMes(planilha, 0, 3, km.valor()))
    return refuta(mensagem, QStringLiteral("Data, Valor, KM ou Litros inválido."));
  return GravarConsumo(banco, selecao, planilha, mensagem);
}

}  // namespace zuq
