/*
 * Loads, computes and saves one investment's monthly entries in tbAplicacao.
 * PreencheSomatoriaAnual fills a twelve-month strip ending at the chosen month with each month's
 * last balance, the amounts put in and taken out, interest and rate, plus the balance before the
 * chosen month. PreencherPlanilhaAplicacao builds that strip first, because its saldoAnterior is
 * the previous balance of the month's oldest entry. It then adds a blank row, computes each entry
 * against the next older one and sorts newest first. GravarMesAplicacao checks the input, then
 * journals, deletes and reinserts the month inside one transaction.
 */
#include "investments/MovAplicacao.h"

#include "data/BancoDados.h"
#include "data/DiarioGravacao.h"
#include "data/TransacaoGuarda.h"
#include "investments/ContaMoeda.h"
#include "util/DiaSerial.h"

#include <QSet>
#include <algorithm>

namespace zuq {

namespace {

// The month eleven months before the chosen one: the strip's first month.
QDate primeiroMesDaFaixa(int ano, int mes) { return QDate(ano, mes, 1).addMonths(-11); }

ResultadoInvestimento falhaDoBanco(BancoDados& banco) {
  return ResultadoInvestimento::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
}

}  // namespace

// Only active investments, by code; a failed query gives an empty list.
QList<ItemAplicacao> PreencheAplicacoes(BancoDados& banco) {
  QList<ItemAplicacao> itens;
  auto rs =
      banco.consulta(QStringLiteral("SELECT CodAplicacao, DescAplicacao FROM tbCadAplicacao "
                                    "Where ativo = true Order by CodAplicacao"));
  if (!rs) return itens;
  for (; !rs->Fim(); rs->MoveNext())
    itens.append({rs->campo(0).toInt(), rs->campo(1).toString().trimmed()});
  return itens;
}

QStringList anosAplicacao(const QDate& hoje) {
  QStringList anos;
  for (int a = 2006; a <= hoje.year() + 5; ++a) anos << QString::number(a);
  return anos;
}

QString anoMesAplicacao(int ano, int mes) {
  // Example: (2026, 3) gives "202603"; the zero padding makes text comparison follow month order,
  // which the AnoMes range queries rely on.
  return QStringLiteral("%1%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

QString MesAplicacao::anoMes() const { return anoMesAplicacao(ano, mes); }

QString textoValorAplicacao(Moeda valor) { return valor.formata(2); }

QString textoTaxaAplicacao(const std::optional<Moeda>& taxa) {
  return taxa ? taxa->formata(3) : QString();
}

QString textoJurosAplicacao(const std::optional<Moeda>& juros) {
  return juros ? juros->formata(2) : QString();
}

QString MesFaixaAplicacao::rotuloMesAno() const {
  return QStringLiteral("%1/%2")
      .arg(mes, 2, 10, QLatin1Char('0'))
      .arg(ano, 4, 10, QLatin1Char('0'));
}

QList<MesFaixaAplicacao> FaixaAplicacao::emOrdem() const {
  QList<MesFaixaAplicacao> ordem;
  if (mes < 1 || mes > 12) return ordem;
  // Starts at the month after the chosen one and wraps: mes = 3 gives April to December, then
  // January to March, the chosen month last.
  for (int i = 1; i <= 12; ++i) ordem << meses[size_t((mes + i - 1) % 12)];
  return ordem;
}

FaixaAplicacao PreencheSomatoriaAnual(BancoDados& banco, const MesAplicacao& alvo) {
  FaixaAplicacao f;
  f.ano = alvo.ano;
  f.mes = alvo.mes;
  if (alvo.mes < 1 || alvo.mes > 12 || alvo.ano < 1) return f;
  for (int m = 1; m <= 12; ++m) {
    f.meses[size_t(m - 1)].mes = m;
    // Months up to the chosen one belong to its year and later ones to the year before: 2026/03
    // labels Jan–Mar 2026 and Apr–Dec 2025.
    f.meses[size_t(m - 1)].ano = m <= alvo.mes ? alvo.ano : alvo.ano - 1;
  }
  // An incomplete target gets month labels only, without a query.
  if (!alvo.completo()) return f;

  // Example: 2026/03 gives 2025/04, so the strip covers "202504" to "202603".
  const QDate inicio = primeiroMesDaFaixa(alvo.ano, alvo.mes);
  const QString anoMesInicio = anoMesAplicacao(inicio.year(), inicio.month());
  const QString anoMesFim = alvo.anoMes();

  // The latest balance before the strip: the entry with the greatest date
  // among the months before its first month.
  struct Ultimo {
    bool existe = false;
    qint64 data = 0;
    Moeda valor;
  } anterior;
  auto rsAntes = banco.consulta(
      QStringLiteral("SELECT TOP 1 Data, Valor FROM tbAplicacao WHERE CodAplicacao = ? AND "
                     "AnoMes < ? ORDER BY Data DESC"),
      {alvo.codAplicacao, anoMesInicio});
  if (rsAntes && !rsAntes->Fim()) {
    anterior.existe = true;
    anterior.data = rsAntes->campo(0).toLongLong();
    anterior.valor = ContaMoeda::doBanco(rsAntes->campo(1));
  }

  auto rs = banco.consulta(
      QStringLiteral(
          "SELECT AnoMes, Data, Valor, VlrAplicado, VlrResgatado FROM tbAplicacao "
          "WHERE CodAplicacao = ? AND AnoMes >= ? AND AnoMes <= ? ORDER BY AnoMes, Data"),
      {alvo.codAplicacao, anoMesInicio, anoMesFim});
  if (!rs) return f;

  const int n = rs->quantidadeLinhas();
  int i = 0;
  bool saldoDefinido = false;
  while (i < n) {
    const QString anoMes = rs->valor(i, 0).toString();
    // Every entry of this month (rows are ordered by month, then date).
    Ultimo atual;
    Moeda aplicado, resgate;
    // Within one month the amounts put in and taken out are summed, and the balance comes from the
    // latest date; with >= a later row on the same date replaces an earlier one.
    for (; i < n && rs->valor(i, 0).toString() == anoMes; ++i) {
      const qint64 data = rs->valor(i, 1).toLongLong();
      aplicado += ContaMoeda::doBanco(rs->valor(i, 3));
      resgate += ContaMoeda::doBanco(rs->valor(i, 4));
      if (!atual.existe || data >= atual.data)
        atual = {true, data, ContaMoeda::doBanco(rs->valor(i, 2))};
    }
    // Rows never pass anoMesFim, so this fires on the chosen month's group, before the update
    // below, and records the last balance before that month; with no entries in that month, the
    // balance is set after the loop instead.
    if (!saldoDefinido && anoMes >= anoMesFim) {
      f.saldoAnterior = anterior.valor;
      f.temSaldoAnterior = anterior.existe;
      saldoDefinido = true;
    }
    const int m = anoMes.right(2).toInt();
    if (m >= 1 && m <= 12) {
      MesFaixaAplicacao& c = f.meses[size_t(m - 1)];
      c.temLancamentos = true;
      c.valor = atual.valor;
      c.aplicado = aplicado;
      c.resgate = resgate;
      const Moeda a = atual.valor;
      const Moeda b = anterior.existe ? anterior.valor : Moeda();
      // With no earlier balance, or a zero one, interest and rate are 0.
      if (b == Moeda()) {
        c.juros = Moeda();
        c.taxa = Moeda();
      } else {
        // Example: earlier balance 1000, 200 put in, none taken out, balance 1210: interest 1210 −
        // 200 − 1000 = 10, base 1200, rate (1210 − 1200) ÷ 1200 × 100 ≈ 0.833.
        c.juros = a + resgate - aplicado - b;
        Moeda base = b + aplicado - resgate;
        // A base of zero falls back to the earlier balance, so the division never uses zero.
        if (base == Moeda()) base = b;
        c.taxa = ContaMoeda::quociente(a - base, base, 100);
      }
    }
    // The running balance carries over months without entries, so each month compares with the
    // last entry before it.
    if (!anterior.existe || atual.data > anterior.data) anterior = atual;
  }
  if (!saldoDefinido) {
    f.saldoAnterior = anterior.valor;
    f.temSaldoAnterior = anterior.existe;
  }
  return f;
}

std::optional<PlanilhaAplicacao> PreencherPlanilhaAplicacao(BancoDados& banco,
                                                            const MesAplicacao& alvo) {
  if (!alvo.completo()) return std::nullopt;
  PlanilhaAplicacao p;
  // The strip first: it gives the previous balance of the oldest entry.
  p.faixa = PreencheSomatoriaAnual(banco, alvo);
  auto rs = banco.consulta(
      QStringLiteral("SELECT Data, Valor, VlrAplicado, VlrResgatado FROM tbAplicacao "
                     "WHERE AnoMes = ? AND CodAplicacao = ? Order by Data desc"),
      {alvo.anoMes(), alvo.codAplicacao});
  if (!rs) return std::nullopt;
  p.linhas.reserve(rs->quantidadeLinhas() + 1);
  for (int i = 0; i < rs->quantidadeLinhas(); ++i) {
    LancamentoAplicacao l;
    l.data = DiaSerial::paraData(rs->valor(i, 0).toInt());
    l.valor = ContaMoeda::doBanco(rs->valor(i, 1));
    l.aplicado = ContaMoeda::doBanco(rs->valor(i, 2));
    l.resgatado = ContaMoeda::doBanco(rs->valor(i, 3));
    p.linhas.append(l);
  }
  // Query rows come newest first, so the blank row goes on top and the order CalcularValoresMes
  // relies on holds.
  NovoLancamentoAplicacao(p.linhas);
  CalcularValoresPlanilha(p.linhas, p.faixa.saldoAnterior);
  OrdenaLancamentosAplicacao(p.linhas);
  return p;
}

void CalcularValoresMes(QList<LancamentoAplicacao>& linhas, int indice, Moeda saldoAnterior) {
  if (indice < 0 || indice >= linhas.size()) return;
  LancamentoAplicacao& l = linhas[indice];
  if (!l.data.isValid()) {
    l.taxa.reset();
    l.juros.reset();
    return;
  }
  // Rows are newest first, so the next dated row below is the previous entry; the oldest entry
  // falls back to saldoAnterior. Example: 1010 now, 1000 before, nothing moved: interest 10, rate
  // 1.000.
  Moeda p = saldoAnterior;
  for (int j = indice + 1; j < linhas.size(); ++j) {
    if (linhas.at(j).data.isValid()) {
      p = linhas.at(j).valor;
      break;
    }
  }
  const Moeda juros = l.valor + l.resgatado - p - l.aplicado;
  l.juros = juros;
  // A zero previous balance gives rate 0 while the interest is still set.
  l.taxa = p == Moeda() ? Moeda() : ContaMoeda::quociente(juros, p, 100);
}

void CalcularValoresPlanilha(QList<LancamentoAplicacao>& linhas, Moeda saldoAnterior) {
  for (int i = 0; i < linhas.size(); ++i) CalcularValoresMes(linhas, i, saldoAnterior);
}

bool NovoLancamentoAplicacao(QList<LancamentoAplicacao>& linhas) {
  // No second blank row is added when the first is already undated; the return value says whether
  // one was added.
  if (!linhas.isEmpty() && !linhas.first().data.isValid()) return false;
  linhas.prepend(LancamentoAplicacao{});
  return true;
}

void OrdenaLancamentosAplicacao(QList<LancamentoAplicacao>& linhas) {
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const LancamentoAplicacao& a, const LancamentoAplicacao& b) {
                     // Undated rows come first, then newest first; the stable sort keeps rows with
                     // equal dates in their earlier order.
                     if (a.data.isValid() != b.data.isValid()) return !a.data.isValid();
                     return a.data.isValid() && a.data > b.data;
                   });
}

ResultadoInvestimento GravarMesAplicacao(BancoDados& banco, const MesAplicacao& alvo,
                                         const QList<LancamentoAplicacao>& linhas) {
  // Checked in this order, so only the first missing field is reported.
  if (alvo.ano <= 0) return ResultadoInvestimento::recusa(QStringLiteral("Informe o Ano"));
  if (alvo.mes < 1 || alvo.mes > 12)
    return ResultadoInvestimento::recusa(QStringLiteral("Informe o Mês"));
  if (alvo.codAplicacao == 0)
    return ResultadoInvestimento::recusa(QStringLiteral("Informe a Aplicação"));
  QSet<QDate> datas;
  for (const auto& l : linhas) {
    if (!l.data.isValid()) continue;
    // Two dated rows on the same day refuse the save before the transaction starts; undated rows
    // are ignored.
    if (datas.contains(l.data))
      return ResultadoInvestimento::recusa(QStringLiteral("Existem duas entradas com a data ") +
                                           l.data.toString(QStringLiteral("dd/MM/yyyy")) +
                                           QLatin1Char('.'));
    datas.insert(l.data);
  }

  TransacaoGuarda transacao(banco);
  if (!transacao.ativa()) return falhaDoBanco(banco);
  const QString anoMes = alvo.anoMes();
  // Journal, delete and inserts share the transaction; a failure at any step returns before
  // confirma().
  if (!DiarioGravacao::registra(banco, LivroGravacao::Aplicacao, anoMes, alvo.codAplicacao))
    return falhaDoBanco(banco);
  if (!banco
           .executa(QStringLiteral("Delete * from tbAplicacao WHERE AnoMes = ? AND CodAplicacao=?"),
                    {anoMes, alvo.codAplicacao})
           .ok())
    return falhaDoBanco(banco);
  const QString insere = QStringLiteral(
      "Insert INTO tbAplicacao ( AnoMes, CodAplicacao, Data, Valor, VlrAplicado, VlrResgatado) "
      "VALUES (?,?,?,?,?,?)");
  for (const auto& l : linhas) {
    // Undated rows, the blank one included, are not stored.
    if (!l.data.isValid()) continue;
    // Stored as shown: two decimals.
    if (!banco
             .executa(insere, {anoMes, alvo.codAplicacao, DiaSerial::deData(l.data),
                               l.valor.arredonda(2).toDouble(), l.aplicado.arredonda(2).toDouble(),
                               l.resgatado.arredonda(2).toDouble()})
             .ok())
      return falhaDoBanco(banco);
  }
  if (!transacao.confirma()) return falhaDoBanco(banco);
  return ResultadoInvestimento::feito();
}

}  // namespace zuq
