/*
 * Holds the stock sheet's logic apart from its window: status names and row colours, the default
 * new row, per-row figures priced through the fee tables, the summary labels, the two-stage sort,
 * the load from tbMovAcoes, key generation and the save. A load queries the rows, gives each one
 * CalculaTaxas figures, builds the summary over them and only then sorts them, since the summary
 * does not depend on order. The save writes or deletes every row inside one TransacaoGuarda and
 * returns before confirma() on the first database failure.
 */
#include "investments/MovAcoes.h"

#include "data/BancoDados.h"
#include "data/RegistroGravacao.h"
#include "data/TransacaoGuarda.h"
#include "investments/ContaMoeda.h"
#include "investments/TabelasCustodia.h"
#include "util/DiaSerial.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <vector>

namespace zuq {

namespace {

// Turns the database's last error code and message into a failed result, so it must be called
// right after the failing call.
ResultadoInvestimento falhaDoBanco(BancoDados& banco) {
  return ResultadoInvestimento::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
}

// "%texto%" matched literally: the escape mark, "%" and "_" lose their meaning.
QString padraoContem(const QString& texto) {
  QString p;
  for (const QChar c : texto) {
    if (c == u'\\' || c == u'%' || c == u'_') p += QLatin1Char('\\');
    p += c;
  }
  return QLatin1Char('%') + p + QLatin1Char('%');
}

// An invalid date becomes 0, the value written for an empty date and used as the sort key of
// undated rows.
int diaDe(const QDate& d) { return d.isValid() ? DiaSerial::deData(d) : 0; }

}  // namespace

QString nomeCorAcao(CorAcao c) {
  switch (c) {
    case CorAcao::VerdeEscuro:
      return QStringLiteral("verde-escuro");
    case CorAcao::Vermelho:
      return QStringLiteral("vermelho");
    case CorAcao::Verde:
      return QStringLiteral("verde");
    case CorAcao::Preto:
      break;
  }
  return QStringLiteral("preto");
}

QStringList nomesStatusAcao() {
  return {QStringLiteral("Análise"), QStringLiteral("Comprada"), QStringLiteral("Liquidada")};
}

QString nomeStatusAcao(int status) {
  const QStringList nomes = nomesStatusAcao();
  // Status 1..3 maps to list index 0..2; 0, negatives and anything above 3 give an empty string.
  return status >= 1 && status <= nomes.size() ? nomes.at(status - 1) : QString();
}

int indiceStatusAcao(const QString& texto) {
  const QStringList nomes = nomesStatusAcao();
  for (int i = 0; i < nomes.size(); ++i)
    if (texto.contains(nomes.at(i))) return i + 1;
  return 0;
}

CorInvestimento corLinhaStatusAcao(int status) {
  switch (status) {
    case 2:
      return CoresInvestimentos::linhaComprada;
    case 3:
      return CoresInvestimentos::linhaLiquidada;
    default:
      return CoresInvestimentos::linhaAnalise;
  }
}

OperacaoAcao NovaOperacaoAcao(const QDate& hoje, const QString& chave) {
  OperacaoAcao op;
  op.codigo = chave;
  op.status = 1;
  op.dataCompra = hoje;
  op.qtdCompra = 100;
  op.qtdVenda = 100;
  // The discount is stored as a whole percent, 50.
  op.descontoPerc = ContaMoeda::inteiro(50);
  return op;
}

QString FigurasAcao::textoDiferenca() const {
  return diferencaPerc ? ContaMoeda::textoPercentualEspaco(*diferencaPerc) : QString();
}

QString FigurasAcao::textoLucroPerc() const { return ContaMoeda::textoPercentual(lucroPerc); }

FigurasAcao CalculaTaxas(const OperacaoAcao& op, const TabelasCustodia& tabelas) {
  using ContaMoeda::inteiro;
  using ContaMoeda::quociente;
  FigurasAcao f;
  const Moeda zero;
  const Moeda v = op.valorVenda;
  Moeda w;
  // w stays zero unless V > 0, so a row with no sale price or quote never gets column 14 and keeps
  // black column 13 text.
  if (v > zero) {
    w = op.maiorCotacao;
    f.corMaiorCotacao = v < w ? CorAcao::Preto : CorAcao::VerdeEscuro;
  }
  if (w > zero) {
    // Example: V = 10, W = 10.60 gives (0.60 ÷ 10) × 100 = 6.00, above 5 once rounded to two
    // decimals, so red.
    f.diferencaPerc = quociente(w - v, v, 100);
    // Compared as shown, with two decimals.
    f.corDiferenca =
        v < w && f.diferencaPerc->arredonda(2) > inteiro(5) ? CorAcao::Vermelho : CorAcao::Preto;
  }
  if (v > zero) {
    // Example: V = 10, X = 10.50 gives −5.00, above −10, so red; X = 20 gives −100.00, below −50,
    // so green.
    const Moeda d = quociente(v - op.estipulado, v, 100).arredonda(2);
    f.corEstipulado = d > inteiro(-10)   ? CorAcao::Vermelho
                      : d < inteiro(-50) ? CorAcao::Verde
                                         : CorAcao::Preto;
  }
  // The purchase total is rounded with arredondaPar(2) and the sale total is left unrounded;
  // totalCompra ≠ 0 also implies qtdCompra ≠ 0, so the divisions below never divide by zero.
  f.totalCompra = ContaMoeda::produto(op.valorCompra, inteiro(op.qtdCompra)).arredondaPar(2);
  f.totalVenda = ContaMoeda::produto(v, inteiro(op.qtdVenda));
  // Without a valid purchase date or with a zero purchase total, costs, vendaMinima,
  // recompraMaxima and profit stay zero and corLucro keeps its green default.
  if (op.dataCompra.isValid() && f.totalCompra != zero) {
    const CustosAcao c =
        tabelas.custos(op.dataCompra, f.totalCompra, f.totalVenda, op.descontoPerc);
    f.custosCalculados = true;
    f.emolumentos = c.emolCompra;
    f.corretagem = c.corretCompra;
    f.custos = c.custos;
    const Moeda n = inteiro(op.qtdCompra);
    // Both per-share prices divide by the purchase quantity, also for recompraMaxima, which starts
    // from the sale total.
    f.vendaMinima = quociente(c.custos + f.totalCompra, n);
    f.recompraMaxima = quociente(f.totalVenda - c.custos, n);
    if (f.totalVenda > zero) {
      // Profit is only computed once something is sold or quoted; otherwise it stays 0, and zero
      // profit is coloured green.
      f.lucro = f.totalVenda - f.totalCompra - c.custos;
      f.lucroPerc = quociente(f.lucro, f.totalCompra, 100);
    }
    f.corLucro = f.lucro < zero ? CorAcao::Vermelho : CorAcao::Verde;
  }
  return f;
}

QString ResumoAcoes::textoPercentualMes() const {
  return ContaMoeda::textoPercentual(percentualMes);
}

ResumoAcoes CalculaResumoAcoes(const QList<LinhaAcao>& linhas, const QDate& hoje) {
  ResumoAcoes r;
  for (const LinhaAcao& l : linhas) {
    // Rows marked for deletion affect neither the earliest date nor any total.
    if (l.dados.excluir) continue;
    const int s = l.dados.status;
    // The earliest date counts every held row with a valid date, also those whose costs were not
    // computed; profits and totals need computed costs.
    if (s == 2 && l.dados.dataCompra.isValid()) {
      const int dia = DiaSerial::deData(l.dados.dataCompra);
      if (r.menorData == 0 || dia < r.menorData) r.menorData = dia;
    }
    if (!l.figuras.custosCalculados) continue;
    if (s == 3) r.lucroLiquidada += l.figuras.lucro;
    if (s == 2) {
      r.lucroComprada += l.figuras.lucro;
      r.totalAplicada += l.figuras.totalCompra;
    }
  }
  // Whole months since the earliest purchase, halves to even, at least 1.
  const qint64 dias = qint64(DiaSerial::deData(hoje)) - r.menorData;
  qint64 meses = dias / 30;
  const qint64 resto = dias % 30;
  // Example: 45 days gives 1 month and 15 over, an exact half on an odd count, so 2; 75 days gives
  // 2 and 15 over, even, so it stays 2; 50 days gives 1 and 20 over, so 2.
  if (2 * resto > 30 || (2 * resto == 30 && meses % 2 != 0)) ++meses;
  // At least 1 month, so the divisor below is never zero.
  r.meses = int(std::max<qint64>(meses, 1));
  if (r.totalAplicada != Moeda())
    r.percentualMes = ContaMoeda::quociente(r.lucroComprada, r.totalAplicada * r.meses, 100);
  return r;
}

FiltroAcoes FiltroAcoes::padrao(const QDate& hoje) {
  FiltroAcoes f;
  f.inicio = hoje.addMonths(-3);
  f.fim = hoje;
  return f;
}

void OrdenaLinhasAcoes(QList<LinhaAcao>& linhas) {
  // Tickers compare as the sheet's sort compares text: Portuguese order,
  // ignoring case. Each key is made once.
  QCollator colador{QLocale(QLocale::Portuguese, QLocale::Brazil)};
  colador.setCaseSensitivity(Qt::CaseInsensitive);
  struct Item {
    int status;
    int dia;
    QCollatorSortKey acao;
    // Position in the input list, used to move each row out once the order is set.
    int origem;
  };
  std::vector<Item> itens;
  itens.reserve(size_t(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    const OperacaoAcao& d = linhas.at(i).dados;
    itens.push_back({d.status, diaDe(d.dataCompra), colador.sortKey(d.acao), i});
  }
  // First pass: status descending, ticker by the collator, purchase date ascending with undated
  // rows (day 0) first.
  std::stable_sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
    if (a.status != b.status) return a.status > b.status;
    if (const int c = a.acao.compare(b.acao)) return c < 0;
    return a.dia < b.dia;
  });
  // Rows with status 1 and any lower status follow every higher one after the first pass; with no
  // status-1 row the second pass sorts an empty range.
  auto inicio =
      std::find_if(itens.begin(), itens.end(), [](const Item& i) { return i.status == 1; });
  // Second pass over that tail only: status descending, then newest purchase first (undated last),
  // then ticker; the stable sort keeps the remaining ties in their earlier order.
  std::stable_sort(inicio, itens.end(), [](const Item& a, const Item& b) {
    if (a.status != b.status) return a.status > b.status;
    if (a.dia != b.dia) return a.dia > b.dia;
    return a.acao.compare(b.acao) < 0;
  });
  QList<LinhaAcao> ordenadas;
  ordenadas.reserve(linhas.size());
  // Each origin index appears exactly once, so no row is moved from twice.
  for (const Item& i : itens) ordenadas.append(std::move(linhas[i.origem]));
  linhas = std::move(ordenadas);
}

std::optional<CarteiraAcoes> PreencherPlanilhaAcoes(BancoDados& banco, const FiltroAcoes& filtro,
                                                    const QDate& hoje) {
  const int inicio = diaDe(filtro.inicio), fim = diaDe(filtro.fim);
  // The placeholders are bound in the order they appear, so each clause appends its values right
  // after adding its "?" marks.
  QString sql = QStringLiteral("SELECT * from tbMovAcoes Where ");
  QVariantList valores;
  if (filtro.comprada) sql += QStringLiteral(" Status = 2 OR ");
  if (filtro.liquidada) {
    sql += QStringLiteral(" (Status = 3 AND DataVenda Between ? AND ? ) OR ");
    valores << inicio << fim;
  }
  // The status list and ticker condition sit inside this parenthesised purchase-date group only;
  // the held and sold clauses before it are joined by OR.
  sql += QStringLiteral("( DataCompra Between ? AND ?");
  valores << inicio << fim;
  QList<int> status;
  if (filtro.analise) status << 1;
  if (filtro.comprada) status << 2;
  if (filtro.liquidada) status << 3;
  if (!status.isEmpty()) {
    QStringList marcas;
    for (int s : status) {
      marcas << QStringLiteral("?");
      valores << s;
    }
    sql +=
        QStringLiteral(" AND Status in ( ") + marcas.join(QLatin1Char(',')) + QStringLiteral(")");
  }
  const QString acao = filtro.acao.trimmed();
  if (!acao.isEmpty()) {
    sql += QStringLiteral(" AND ACAO Like ? ESCAPE '\\'");
    valores << padraoContem(acao);
  }
  sql += QStringLiteral(" )");
  auto rs = banco.consulta(sql, valores);
  if (!rs) return std::nullopt;

  // The fee tables are loaded once and shared by every row's figures.
  const TabelasCustodia tabelas = TabelasCustodia::carrega(banco);
  const int cCodigo = rs->indiceColuna(QStringLiteral("Codigo"));
  const int cStatus = rs->indiceColuna(QStringLiteral("Status"));
  const int cAcao = rs->indiceColuna(QStringLiteral("Acao"));
  const int cDataCompra = rs->indiceColuna(QStringLiteral("DataCompra"));
  const int cQtdCompra = rs->indiceColuna(QStringLiteral("QtdCompra"));
  const int cValorCompra = rs->indiceColuna(QStringLiteral("ValorCompra"));
  const int cDataVenda = rs->indiceColuna(QStringLiteral("DataVenda"));
  const int cQtdVenda = rs->indiceColuna(QStringLiteral("QtdVenda"));
  const int cValorVenda = rs->indiceColuna(QStringLiteral("ValorVenda"));
  const int cStop = rs->indiceColuna(QStringLiteral("ValorStop"));
  const int cEstipulado = rs->indiceColuna(QStringLiteral("ValorEstipulado"));
  const int cDesconto = rs->indiceColuna(QStringLiteral("DescontoPerc"));
  const int cMaior = rs->indiceColuna(QStringLiteral("ValorMaiorCotacao"));
  // A column the result lacks (index < 0) reads as an empty QVariant instead of failing the load.
  auto campo = [&](int linha, int coluna) {
    return coluna < 0 ? QVariant() : rs->valor(linha, coluna);
  };

  CarteiraAcoes c;
  c.linhas.reserve(rs->quantidadeLinhas());
  for (int i = 0; i < rs->quantidadeLinhas(); ++i) {
    LinhaAcao l;
    OperacaoAcao& op = l.dados;
    op.codigo = campo(i, cCodigo).toString();
    op.status = campo(i, cStatus).toInt();
    // The drop-down shows its second name for a status it does not hold.
    if (op.status < 1 || op.status > 3) op.status = 2;
    op.acao = campo(i, cAcao).toString();
    op.dataCompra = DiaSerial::paraData(campo(i, cDataCompra).toInt());
    op.qtdCompra = campo(i, cQtdCompra).toLongLong();
    op.valorCompra = ContaMoeda::doBanco(campo(i, cValorCompra));
    op.dataVenda = DiaSerial::paraData(campo(i, cDataVenda).toInt());
    op.qtdVenda = campo(i, cQtdVenda).toLongLong();
    op.valorVenda = ContaMoeda::doBanco(campo(i, cValorVenda));
    op.stop = ContaMoeda::doBanco(campo(i, cStop));
    op.estipulado = ContaMoeda::doBanco(campo(i, cEstipulado));
    op.descontoPerc = ContaMoeda::doBanco(campo(i, cDesconto));
    op.maiorCotacao = ContaMoeda::doBanco(campo(i, cMaior));
    l.figuras = CalculaTaxas(op, tabelas);
    c.linhas.append(std::move(l));
  }
  // The summary comes before the sort; it reads every row regardless of order.
  c.resumo = CalculaResumoAcoes(c.linhas, hoje);
  OrdenaLinhasAcoes(c.linhas);
  return c;
}

std::optional<QString> NovaChaveAcao(BancoDados& banco, const QStringList& chavesNaPlanilha,
                                     const QDateTime& agora, QString* mensagem) {
  // Example: day number 45000 at 14:03:09 gives the prefix "45000140309" and the first candidate
  // "45000140309001".
  const QString prefixo = QString::number(DiaSerial::deData(agora.date())) +
                          agora.time().toString(QStringLiteral("HHmmss"));
  QSet<QString> ocupadas;
  // Sheet keys are trimmed so they compare with the trimmed keys read from the table.
  for (const QString& k : chavesNaPlanilha) ocupadas.insert(k.trimmed());
  auto rs = banco.consulta(QStringLiteral("SELECT Codigo FROM tbMovAcoes WHERE Codigo Like ?"),
                           {prefixo + QLatin1Char('%')});
  // If the query fails, only the keys already on the sheet count as taken.
  if (rs)
    for (; !rs->Fim(); rs->MoveNext()) ocupadas.insert(rs->campo(0).toString().trimmed());
  for (int n = 1; n <= 999; ++n) {
    const QString k = prefixo + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    if (!ocupadas.contains(k)) return k;
  }
  if (mensagem) *mensagem = QStringLiteral("Não há chave livre neste segundo. Tente novamente.");
  return std::nullopt;
}

ResultadoInvestimento GravarAcoes(BancoDados& banco, const QList<OperacaoAcao>& linhas,
                                  const QDate& hoje) {
  TransacaoGuarda transacao(banco);
  if (!transacao.ativa()) return falhaDoBanco(banco);
  // Every written row is stamped with the month of hoje, not of its own dates.
  const QString anoMes = hoje.toString(QStringLiteral("yyyyMM"));
  for (const OperacaoAcao& op : linhas) {
    const QString codigo = op.codigo.trimmed();
    if (op.excluir) {
      // A row marked for deletion is removed by its trimmed key and never rewritten, whether or
      // not the table held it.
      if (!banco.executa(QStringLiteral("Delete * from tbMovAcoes Where Codigo=?"), {codigo}).ok())
        return falhaDoBanco(banco);
      continue;
    }
    // Amounts as the sheet shows them: two decimals.
    auto mostrado = [](Moeda m) { return m.arredonda(2).toDouble(); };
    RegistroGravacao r;
    r.NomeTabela = QStringLiteral("tbMovAcoes");
    r.Condicao = QStringLiteral(" Where Codigo=?");
    r.ValoresCondicao = {codigo};
    r.adiciona(QStringLiteral("AnoMes"), anoMes);
    r.adiciona(QStringLiteral("Codigo"), codigo);
    // A status outside 1..3 is written as 0.
    r.adiciona(QStringLiteral("Status"), op.status >= 1 && op.status <= 3 ? op.status : 0);
    r.adiciona(QStringLiteral("Acao"), op.acao.trimmed());
    r.adiciona(QStringLiteral("DataCompra"), diaDe(op.dataCompra));
    r.adiciona(QStringLiteral("QtdCompra"), op.qtdCompra);
    r.adiciona(QStringLiteral("ValorCompra"), mostrado(op.valorCompra));
    r.adiciona(QStringLiteral("DataVenda"), diaDe(op.dataVenda));
    r.adiciona(QStringLiteral("QtdVenda"), op.qtdVenda);
    r.adiciona(QStringLiteral("ValorVenda"), mostrado(op.valorVenda));
    r.adiciona(QStringLiteral("ValorStop"), mostrado(op.stop));
    r.adiciona(QStringLiteral("ValorEstipulado"), mostrado(op.estipulado));
    r.adiciona(QStringLiteral("DescontoPerc"), mostrado(op.descontoPerc));
    r.adiciona(QStringLiteral("ValorMaiorCotacao"), mostrado(op.maiorCotacao));
    // A non-zero result from gravaRegistro is treated as failure and ends the save before
    // confirma().
    if (banco.gravaRegistro(r) != 0) return falhaDoBanco(banco);
  }
  if (!transacao.confirma()) return falhaDoBanco(banco);
  return ResultadoInvestimento::feito();
}

QString textoAjudaAcoes() {
  return QStringLiteral(
      "Diferencça Atual/Maior (Maximo/Venda): Maior que 5% fica Vermelho.\n"
      "Valor Estipulado                     : Vermelho= Se faltar menos de 10% para chegar no "
      "valor estip. \n"
      "Valor Estipulado                     : Verde= Se ação de venda for menor que 50% do valor "
      "estip.  \n");
}

QString dicaPercentualMesRotulo() {
  return QStringLiteral("(Lucro Compra / Total Aplicado) / (Menor data - hoje) / 30");
}

QString dicaPercentualMesValor() {
  return QStringLiteral("Dias (Menor Data - Hoje) / Lucro Comprada");
}

}  // namespace zuq
