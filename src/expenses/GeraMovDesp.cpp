/*
 * Builds the installment preview for one expense and writes it into the month ledger.
 * MontarSpreadVuvovize turns the filled-in boxes into ParcelaVuvovize rows without touching the
 * database. The window may edit those rows; validaParcelas then checks them, and GravaParcelas
 * inserts them in one transaction, numbering each row through RetornaProxItemMovVuvovize. The two
 * list functions fill the drop-downs with the texts that codigoDaDespesa and codigoDoTipo later
 * read codes back from.
 */
#include "expenses/GeraMovDesp.h"

#include "data/BancoDados.h"
#include "data/TransacaoGuarda.h"
#include "expenses/ChaveMes.h"
#include "util/DiaSerial.h"
#include "util/TextoUtil.h"

namespace zuq {

namespace {

// Upper bound for the installment count; a larger count is refused before any row is built.
constexpr int MaximoParcelas = 999;

// Null reads as 0; any other value goes through double and is truncated toward zero, so 3.9 gives
// 3.
int inteiroDe(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }

// The whole number a box starts with (blanks ignored, an optional sign);
// nullopt when it starts with no digit.
std::optional<int> numeroInicial(const QString& texto) {
  // Outer blanks are dropped, so "  12 x" reads 12 and "-3" reads -3, while "x3" and "" read
  // nothing.
  const QString t = texto.trimmed();
  int i = 0;
  bool negativo = false;
  if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
    negativo = t.at(i++) == QLatin1Char('-');
  qint64 n = 0;
  int digitos = 0;
  for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i) {
    // Digits stop accumulating once the value reaches a million, so "99999999999" stays below ten
    // million instead of overflowing and is still far above MaximoParcelas.
    if (n < 1000000) n = n * 10 + (t.at(i).unicode() - '0');
    ++digitos;
  }
  if (digitos == 0) return std::nullopt;
  return int(negativo ? -n : n);
}

// Result of a refusal by the checks: validacao is set, ok stays false and nothing was written.
ResultadoParcelas recusa(const QString& mensagem) {
  ResultadoParcelas r;
  r.validacao = true;
  r.mensagem = mensagem;
  return r;
}

// Result of a database failure: ok and validacao both false, carrying the connection's last error
// number and message.
ResultadoParcelas falhaBanco(BancoDados& banco) {
  ResultadoParcelas r;
  r.numeroErro = qint64(banco.dados().ultimoErro());
  r.mensagem = banco.dados().ultimaMensagem();
  return r;
}

// Columns are found by name, so the query's column order does not matter. The flag picks both the
// column names and the text format: "Desc-003" for expenses, "001-Desc" for types.
std::optional<QList<ItemLista>> lista(BancoDados& banco, const QString& sql, bool despesa,
                                      bool exibeErro) {
  auto rs = banco.consulta(sql, {}, exibeErro);
  if (!rs) return std::nullopt;
  QList<ItemLista> itens;
  const int cCod =
      rs->indiceColuna(despesa ? QStringLiteral("CodDespesa") : QStringLiteral("CodTipo"));
  const int cDesc =
      rs->indiceColuna(despesa ? QStringLiteral("DescDespesa") : QStringLiteral("DescTipo"));
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    const int cod = inteiroDe(rs->valor(l, cCod));
    const QString desc = rs->valor(l, cDesc).toString();
    itens.append({cod, despesa ? textoDespesa(desc, cod) : textoTipoPgto(cod, desc)});
  }
  return itens;
}

}  // namespace

// Hour and minute are not zero-padded, so 09:05 appends "95".
QString carimboGeracao(const QDateTime& agora) {
  return QString::number(DiaSerial::deData(agora.date())) + QString::number(agora.time().hour()) +
         QString::number(agora.time().minute());
}

QString itemAnoMes(const QString& anoMes) {
  if (!ChaveMes::valida(anoMes)) return {};
  return anoMes.left(4) + QLatin1Char('/') + zuqMesporExtenso(ChaveMes::mes(anoMes));
}

// Input needs at least six characters and a slash at index 4. The month name is matched
// case-insensitively, so "2007/março" also gives "200703" when zuqMesporExtenso(3) is "Março". The
// year is not checked until ChaveMes::valida.
QString anoMesDoItem(const QString& item) {
  const QString t = item.trimmed();
  if (t.size() < 6 || t.at(4) != QLatin1Char('/')) return {};
  const QString nome = t.mid(5).trimmed();
  for (int m = 1; m <= 12; ++m) {
    if (zuqMesporExtenso(m).compare(nome, Qt::CaseInsensitive) == 0) {
      const QString chave = t.left(4) + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
      return ChaveMes::valida(chave) ? chave : QString();
    }
  }
  return {};
}

PreviaParcelas MontarSpreadVuvovize(const PedidoParcelas& pedido, const QDateTime& agora) {
  PreviaParcelas r;
  const auto cod = codigoDaDespesa(pedido.despesa.trimmed());
  const auto valor = Moeda::deTexto(pedido.valor);
  const auto n = numeroInicial(pedido.quantidade);
  // Any missing or unreadable field gives the single fill-in message and no rows. The code check
  // requires the expense text to end in a dash followed by digits.
  if (!ChaveMes::valida(pedido.anoMes) || !n || !valor || !pedido.primeiraParcela.isValid() ||
      pedido.despesa.trimmed().isEmpty() || !cod) {
    r.mensagem = MensagemPreenchaParcelas;
    return r;
  }
  // Only the upper bound is checked here. A count of 0 or less passes, the loop builds no rows,
  // and validaParcelas later refuses the empty list.
  if (*n > MaximoParcelas) {
    r.mensagem = QStringLiteral("A quantidade de parcelas deve ser de 1 a %1.").arg(MaximoParcelas);
    return r;
  }
  // Built once, so every row of one run carries the same stamp.
  const QString carimbo = QStringLiteral(" [") + carimboGeracao(agora) + QLatin1Char(']');
  // This is day 1 of the start month, so addMonths never clamps. A start of "200711" with 3
  // installments books 200711, 200712 and 200801.
  const QDate inicio(ChaveMes::ano(pedido.anoMes), ChaveMes::mes(pedido.anoMes), 1);
  for (int i = 1; i <= *n; ++i) {
    ParcelaVuvovize p;
    p.despesa = pedido.despesa.trimmed();
    p.codDespesa = *cod;
    // Counted from the first date each time, so 31/01 gives 28/02 and then
    // 31/03, not 28/03.
    p.diaVenc = pedido.primeiraParcela.addMonths(i - 1);
    p.valor = valor->arredonda(2);
    // With note "Luz" and n = 3, row 2 reads "Parc.2/3 - Luz [stamp]".
    p.observacao =
        (*n > 1 ? QStringLiteral("Parc.%1/%2 - ").arg(i).arg(*n) : QStringLiteral(" - ")) +
        pedido.observacao + carimbo;
    const QDate mes = inicio.addMonths(i - 1);
    p.anoMes = ChaveMes::deAnoMes(mes.year(), mes.month());
    r.parcelas.append(p);
  }
  return r;
}

std::optional<QList<ItemLista>> listaDespesasAtivas(BancoDados& banco, bool exibeErro) {
  return lista(banco,
               QStringLiteral("SELECT CadDesp.CodDespesa, CadDesp.DescDespesa From tbCadVuvovize "
                              "CadDesp WHERE CadDesp.DespesaAtiva order by DescDespesa"),
               true, exibeErro);
}

std::optional<QList<ItemLista>> listaTiposPgtoAtivos(BancoDados& banco, bool exibeErro) {
  return lista(banco,
               QStringLiteral("SELECT CodTipo, DescTipo From tbTipoPgtoDesp WHERE TipoAtivo=true"),
               false, exibeErro);
}

int RetornaProxItemMovVuvovize(BancoDados& banco, const QString& sAnoMes, int lCodVuvovize,
                               bool exibeErro) {
  // An empty result and a null maximum both count as 0, so a month's first item is 1; stored items
  // 1, 2 and 4 give 5.
  auto rs = banco.consulta(QStringLiteral("SELECT Max(ItemDesp) AS MaxDeItemDesp From tbMovDesp "
                                          "WHERE AnoMes = ? AND CodDespesa = ?"),
                           {sAnoMes, lCodVuvovize}, exibeErro);
  if (!rs) return -1;
  return (rs->Fim() ? 0 : inteiroDe(rs->campo(0))) + 1;
}

QString validaParcelas(const QList<ParcelaVuvovize>& parcelas, const QString& tipo) {
  if (parcelas.isEmpty()) return MensagemSemParcelas;
  if (!codigoDoTipo(tipo.trimmed())) return MensagemInformeTipoPgto;
  for (int i = 0; i < parcelas.size(); ++i) {
    const ParcelaVuvovize& p = parcelas.at(i);
    // Rows may have been edited since the preview, so each is checked again; the first bad one is
    // reported by its 1-based position.
    if (p.codDespesa <= 0 || !ChaveMes::valida(p.anoMes.trimmed()))
      return QStringLiteral("Parcela inválida na linha %1.").arg(i + 1);
  }
  return {};
}

ResultadoParcelas GravaParcelas(BancoDados& banco, const QList<ParcelaVuvovize>& parcelas,
                                const QDate& dataDespesa, const QString& tipo, bool exibeErro) {
  // The checks run before any transaction opens. Once they pass, codTipo is known to hold a value,
  // which the insert below dereferences.
  if (const QString m = validaParcelas(parcelas, tipo); !m.isEmpty()) return recusa(m);
  const auto codTipo = codigoDoTipo(tipo.trimmed());
  ResultadoParcelas r;
  // Items are assigned on this copy, so the caller's list is left as passed.
  r.parcelas = parcelas;
  {
    // Every early return below leaves this block before confirma is called, so a partial set is
    // never confirmed.
    TransacaoGuarda guarda(banco, exibeErro);
    if (!guarda.ativa()) return falhaBanco(banco);
    const QString insere = QStringLiteral(
        "Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DespPrevista, DataDespesa, DiaVenc, "
        "ValorDespesa, DataPgto, CodTipo, ObsMovimento) VALUES (?,?,?,?,?,?,?,?,?,?)");
    const int diaDespesa = DiaSerial::deData(dataDespesa);
    for (ParcelaVuvovize& p : r.parcelas) {
      // Each insert is seen by the next query, so installments of one
      // expense falling in one month get consecutive items.
      p.item = RetornaProxItemMovVuvovize(banco, p.anoMes.trimmed(), p.codDespesa, exibeErro);
      // A negative item means the numbering query failed, and that aborts the whole run.
      if (p.item < 0) return falhaBanco(banco);
      // Rows go in unpaid (DataPgto 0), not as forecasts, with dates as day numbers. The value is
      // written as two-place text, and an empty note as the single space that stands for none.
      const QVariantList valores{p.anoMes.trimmed(),
                                 p.codDespesa,
                                 p.item,
                                 false,
                                 diaDespesa,
                                 DiaSerial::deData(p.diaVenc),
                                 p.valor.formata(2),
                                 0,
                                 *codTipo,
                                 p.observacao.isEmpty() ? QStringLiteral(" ") : p.observacao};
      if (!banco.executa(insere, valores, exibeErro).ok()) return falhaBanco(banco);
    }
    if (!guarda.confirma()) return falhaBanco(banco);
  }
  r.ok = true;
  return r;
}

}  // namespace zuq
