/*
 * Turns a month held in memory into what the expenses window shows: each expense line's background
 * and text colour, the RGB values and names of those colours and of the receipt button, and the
 * month totals with their tooltips. CalcularValoresMes is the entry point and calls corDaLinha
 * once per expense line, so the colour list matches the lines one for one. No state is kept
 * between calls.
 */
#include "expenses/CalculoMes.h"

#include "util/DiaSerial.h"

namespace zuq {

CorLinha corDaLinha(const LinhaDespesa& linha, const QDate& hoje) {
  CorLinha cor;
  cor.cinza = linha.prevista;
  if (!linha.paga()) {
    const int diaHoje = DiaSerial::deData(hoje);
    // Due dates are day serials, so the difference is in days: with today at 1000, a due date of
    // 1000 or 0 gives red, 1002 orange and 1003 white.
    if (linha.dataVenc == 0 || linha.dataVenc <= diaHoje)
      cor.fundo = FundoLinha::Vermelho;
    else if (linha.dataVenc - diaHoje <= 2)
      cor.fundo = FundoLinha::Laranja;
    else
      cor.fundo = FundoLinha::Branco;
  } else {
    cor.fundo = FundoLinha::Verde;
  }
  // This runs after the paid/unpaid choice, so a zero value or a blank type turns even a paid line
  // yellow, while the grey text flag is kept.
  if (linha.valor == Moeda() || linha.semTipo()) cor.fundo = FundoLinha::Amarelo;
  return cor;
}

CorRgb rgbDoFundo(FundoLinha fundo) {
  switch (fundo) {
    case FundoLinha::Vermelho:
      return {255, 50, 50};
    case FundoLinha::Laranja:
      return {255, 192, 128};
    case FundoLinha::Branco:
      return {255, 255, 255};
    case FundoLinha::Verde:
      return {240, 255, 240};
    case FundoLinha::Amarelo:
      break;
  }
  // Amarelo breaks out of the switch to this pale yellow, and so does any value not listed.
  return {255, 255, 230};
}

CorRgb rgbDoTexto(bool cinza) { return cinza ? CorRgb{128, 128, 128} : CorRgb{0, 0, 0}; }

QString nomeDoFundo(FundoLinha fundo) {
  switch (fundo) {
    case FundoLinha::Vermelho:
      return QStringLiteral("vermelho");
    case FundoLinha::Laranja:
      return QStringLiteral("laranja");
    case FundoLinha::Branco:
      return QStringLiteral("branco");
    case FundoLinha::Verde:
      return QStringLiteral("verde");
    case FundoLinha::Amarelo:
      break;
  }
  return QStringLiteral("amarelo");
}

QString nomeDoTexto(bool cinza) {
  return cinza ? QStringLiteral("cinza") : QStringLiteral("preto");
}

BotaoComprovante botaoComprovante(const LinhaDespesa& linha) {
  if (linha.comprovante.isEmpty()) return BotaoComprovante::Normal;
  // Only lines with receipt bytes are checked for the marker in their receipt name.
  return linha.nomeComprovante.contains(QLatin1String("ArqBinario-")) ? BotaoComprovante::Arquivo
                                                                      : BotaoComprovante::Imagem;
}

CorRgb rgbDoBotao(BotaoComprovante botao) {
  switch (botao) {
    case BotaoComprovante::Imagem:
      return {255, 128, 0};
    case BotaoComprovante::Arquivo:
      return {175, 128, 0};
    case BotaoComprovante::Normal:
      break;
  }
  return {};
}

ValoresMes CalcularValoresMes(const MovimentoMes& mes, const QDate& hoje) {
  ValoresMes v;
  // 1. Net pay of the payroll rows.
  v.pgtoAtual = totalFolha(mes);
  // 2. Credits and debits of the income lines.
  for (const LinhaReceita& r : mes.receitas) {
    // Debits are subtracted from zero, so debitos stays zero or negative and is added, not
    // subtracted, in the forecast below.
    if (r.credito())
      v.creditos += r.valor;
    else if (r.debito())
      v.debitos -= r.valor;
  }
  // 3-5. What the database holds (read at the last load or save).
  v.vuvovizeTodas = mes.termos.vuvovizeTodas;
  v.saldoMesAnterior = mes.termos.saldoMesAnterior;
  if (mes.termos.extrato) {
    v.extratoData = mes.termos.extrato->data;
    v.extratoSaldo = mes.termos.extrato->saldo;
    v.tituloExtrato = QStringLiteral("Saldo C/C importado em ") +
                      DiaSerial::paraData(v.extratoData).toString(QStringLiteral("dd/MM/yyyy"));
  } else {
    v.tituloExtrato = QStringLiteral("Saldo C/C importado em ...");
  }
  // 6.
  v.previstoInvest = v.pgtoAtual + v.creditos + v.debitos + v.saldoMesAnterior - v.vuvovizeTodas;
  v.dicaPrevistoInvest =
      QStringLiteral("Pgto Atual (") + v.pgtoAtual.formata() + QStringLiteral(") +  Créditos (") +
      v.creditos.formata() + QStringLiteral(") +  Débitos (") + v.debitos.formata() +
      QStringLiteral(") +  Saldo Mês anterior (") + v.saldoMesAnterior.formata() +
      QStringLiteral(") - Vuvovize Todas (") + v.vuvovizeTodas.formata() + QStringLiteral(")");
  // 7. Every expense line: its colour and its share of paid / to pay.
  v.cores.reserve(mes.despesas.size());
  for (const LinhaDespesa& l : mes.despesas) {
    if (l.paga())
      v.despPaga += l.valor;
    else
      v.despAPagar += l.valor;
    // Appended in the same loop as the sums, so cores follows the order of mes.despesas.
    v.cores.append(corDaLinha(l, hoje));
  }
  // 8-10.
  v.saldoCC = mes.termos.saldoCC;
  v.dicaSaldoCC =
      QStringLiteral("Não há saldo importado! Saldo cadastrado em Mov. de Receitas (Saldo CC)");
  v.despTotalMes = v.despPaga + v.despAPagar;
  // Balance less what is still to pay: 1500 in the account with 400 pending gives 1100.
  v.saldoMenosPend = v.saldoCC - v.despAPagar;
  v.dicaSaldoMenosPend = QStringLiteral("Saldo Atual(") + v.saldoCC.formata() +
                         QStringLiteral(") - Desp.Pend (") + v.despAPagar.formata() +
                         QStringLiteral(")");
  return v;
}

}  // namespace zuq
