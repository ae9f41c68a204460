// bench_acoes: the load of the stock portfolio (2,000 trades with their
// figures, costs, summary and order) against plain SQLite running the select
// and both fee queries of every row with prepared statements, in the same
// run. 10 dated fee tables of 5 brackets; best of several runs.
#include "AmbienteTeste.h"
#include "data/TransacaoGuarda.h"
#include "investments/MovAcoes.h"
#include "util/DiaSerial.h"

#include <sqlcipher/sqlite3.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zuq;

namespace {

double ms(const std::function<void()>& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed() / 1e6;
}

// The best time of each, the two run in turns so that both meet the same
// load of the machine.
std::pair<double, double> melhoresMs(int repeticoes, const std::function<void()>& nosso,
                                     const std::function<void()>& referencia) {
  double a = 1e300, b = 1e300;
  for (int i = 0; i < repeticoes; ++i) {
    a = std::min(a, ms(nosso));
    b = std::min(b, ms(referencia));
  }
  return {a, b};
}

void figura(const char* nome, double valor, const char* unidade) {
  std::printf("%s: %.3f %s\n", nome, valor, unidade);
}

void razao(const char* nome, double nosso, double referencia) {
  std::printf("%s ratio: %.2f\n", nome, referencia > 0 ? nosso / referencia : 0.0);
}

// Copies the current row's values out, as any caller must.
void copia(sqlite3_stmt* st, QList<QVariant>& saida) {
  const int n = sqlite3_column_count(st);
  for (int c = 0; c < n; ++c) {
    switch (sqlite3_column_type(st, c)) {
      case SQLITE_INTEGER:
        saida.append(qlonglong(sqlite3_column_int64(st, c)));
        break;
      case SQLITE_FLOAT:
        saida.append(sqlite3_column_double(st, c));
        break;
      case SQLITE_TEXT:
        saida.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                       sqlite3_column_bytes(st, c)));
        break;
      default:
        saida.append(QVariant());
        break;
    }
  }
}

}  // namespace

// The reference does only the SQL work: it runs the select, then the fee-table and bracket lookups
// for every row. Its figure is the floor that the full load of figures, costs, summary and order
// is compared against.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The clock is fixed at one moment so that hoje, and with it the end of the filter and the day
  // passed to the save, is the same on every run.
  AmbienteTeste a(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
  if (!a.inicia()) return 1;
  auto& ctx = *a.ctx;
  const QDate hoje = a.relogio.hoje();
  {
    // All the setup runs in one transaction. The guard is confirmed only after every trade is
    // saved; an early return leaves it without confirma.
    TransacaoGuarda t(ctx);
    // Emptying the fee table first means that only the 10 x 5 brackets inserted below exist.
    ctx.executa(QStringLiteral("Delete from tbCadCustodiaAcoes"));
    // There is one table per year from 2017, each with five brackets whose bounds are 2000*f*f and
    // 2000*(f+1)*(f+1). Each upper bound equals the next lower bound: 0-2000, 2000-8000,
    // 8000-18000, 18000-32000 and 32000-1e9. With the query's ValorNegDe < total AND ValorNegAte
    // >= total, a positive total meets exactly one bracket; a total of 15000 falls in f=2.
    for (int tabela = 0; tabela < 10; ++tabela)
      for (int f = 0; f < 5; ++f)
        ctx.executa(QStringLiteral("Insert INTO tbCadCustodiaAcoes (Data, EmolumPer, "
                                   "CustodiaMensal, ValorNegDe, ValorNegAte, CorretPer, "
                                   "CorretValor) VALUES (?,?,?,?,?,?,?)"),
                    {DiaSerial::deData(QDate(2017 + tabela, 1, 1)), 0.025 + tabela * 0.001, 10.8,
                     f == 0 ? 0.0 : 2000.0 * f * f, f == 4 ? 1e9 : 2000.0 * (f + 1) * (f + 1),
                     0.5 - f * 0.05, 25.21 - f});
    const QStringList tickers{"PETR4", "VALE3", "ITUB4", "BBDC4", "ABEV3",
                              "BBAS3", "WEGE3", "RENT3", "SUZB3", "GGBR4"};
    for (int i = 0; i < 2000; ++i) {
      OperacaoAcao op;
      // Codes are K plus i padded to five digits (i=7 gives "K00007"), so all 2,000 are distinct.
      op.codigo = QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0'));
      // Status cycles 1, 2, 3 over i.
      op.status = 1 + i % 3;
      op.acao = tickers.at(i % tickers.size());
      // Purchase days step by 37 and wrap after 3600 days, so every trade is bought on or after
      // the first fee table's day and always has a table in force.
      op.dataCompra = QDate(2017, 1, 1).addDays((i * 37) % 3600);
      op.qtdCompra = 100 * (1 + i % 7);
      // Prices come from 7919*i and 104729*i mod 9000, plus 1000 cents, so they stay between 1000
      // and 9999 cents.
      op.valorCompra = Moeda::deCentavos(1000 + (i * 7919) % 9000);
      op.qtdVenda = op.qtdCompra;
      op.valorVenda = Moeda::deCentavos(1000 + (i * 104729) % 9000);
      // Only status 3 trades get a sale date, 30 days after purchase.
      if (op.status == 3) op.dataVenda = op.dataCompra.addDays(30);
      op.maiorCotacao = op.valorVenda + Moeda::deCentavos(150);
      op.estipulado = op.valorCompra + Moeda::deCentavos(500);
      op.descontoPerc = Moeda::deCentavos(5000);
      // Trades are saved one at a time; any failed save ends the program with code 1.
      if (!GravarAcoes(ctx, {op}, hoje).ok()) return 1;
    }
    t.confirma();
  }
  FiltroAcoes filtro;
  // The filter starts before any purchase day, so every trade falls in range.
  filtro.inicio = QDate(2016, 1, 1);
  filtro.fim = hoje;
  int linhas = 0;
  auto nosso = [&] {
    const auto c = PreencherPlanilhaAcoes(ctx, filtro, hoje);
    // A failed load aborts instead of yielding a time. linhas keeps the count from the last turn
    // for the check after timing.
    if (!c) std::abort();
    linhas = int(c->linhas.size());
  };

  // The reference uses the program's own connection handle, so both sides read the same file
  // through the same cache.
  sqlite3* db = ctx.cnConexao->handle();
  sqlite3_stmt *select = nullptr, *data = nullptr, *faixa = nullptr;
  // The select matches status 2 whatever its dates, status 3 sold within the range, and any status
  // 1 to 3 bought within the range.
  sqlite3_prepare_v2(db,
                     "SELECT * FROM tbMovAcoes WHERE Status = 2 OR (Status = 3 AND DataVenda "
                     "BETWEEN ? AND ?) OR (DataCompra BETWEEN ? AND ? AND Status IN (?,?,?))",
                     -1, &select, nullptr);
  sqlite3_prepare_v2(db, "SELECT Max(Data) AS UltimaData FROM tbCadCustodiaAcoes WHERE Data <= ?",
                     -1, &data, nullptr);
  sqlite3_prepare_v2(db,
                     "SELECT CustodiaMensal, EmolumPer, CorretPer, CorretValor FROM "
                     "tbCadCustodiaAcoes WHERE Data = ? AND ValorNegDe < ? AND ValorNegAte >= ?",
                     -1, &faixa, nullptr);
  // The prepare return codes are not read; a null handle from any of the three ends the run with
  // 1.
  if (!select || !data || !faixa) return 1;
  // The range is converted to serial day numbers, the form the date columns are stored in by the
  // setup.
  const int inicio = DiaSerial::deData(filtro.inicio), fim = DiaSerial::deData(filtro.fim);
  int linhasBrutas = 0, faixas = 0;
  auto bruto = [&] {
    QList<QVariant> v;
    // Resetting before binding lets the same statement run again on each turn.
    sqlite3_reset(select);
    sqlite3_bind_int(select, 1, inicio);
    sqlite3_bind_int(select, 2, fim);
    sqlite3_bind_int(select, 3, inicio);
    sqlite3_bind_int(select, 4, fim);
    // The loop binds statuses 1, 2 and 3 to parameters 5, 6 and 7.
    for (int s = 1; s <= 3; ++s) sqlite3_bind_int(select, 4 + s, s);
    // These are positions in SELECT *, so they follow the table's column order.
    const int cCompra = 4, cQtd = 5, cValor = 6;
    linhasBrutas = faixas = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      ++linhasBrutas;
      copia(select, v);
      const int dia = sqlite3_column_int(select, cCompra);
      // The trade total is price times quantity; the bracket lookup compares it with both bounds.
      const double tc = sqlite3_column_double(select, cValor) * sqlite3_column_int(select, cQtd);
      sqlite3_reset(data);
      sqlite3_bind_int(data, 1, dia);
      // A day with no table on or before it skips the bracket lookup, and faixas then ends below
      // 2000.
      if (sqlite3_step(data) != SQLITE_ROW) continue;
      copia(data, v);
      sqlite3_reset(faixa);
      // Column 0 of the date query is Max(Data), the day of the table in force.
      sqlite3_bind_int(faixa, 1, sqlite3_column_int(data, 0));
      sqlite3_bind_double(faixa, 2, tc);
      sqlite3_bind_double(faixa, 3, tc);
      if (sqlite3_step(faixa) == SQLITE_ROW) {
        ++faixas;
        copia(faixa, v);
      }
    }
  };
  // There are 30 alternating turns; each side reports its fastest turn.
  const auto [tNosso, tBruto] = melhoresMs(30, nosso, bruto);
  sqlite3_finalize(select);
  sqlite3_finalize(data);
  sqlite3_finalize(faixa);
  // These are counts from the last turn of each side. Any mismatch exits with 1 before printing,
  // so a faster but incomplete load is never reported.
  if (linhas != 2000 || linhasBrutas != 2000 || faixas != 2000) {
    std::fprintf(stderr, "linhas inesperadas: %d %d %d\n", linhas, linhasBrutas, faixas);
    return 1;
  }
  figura("stock portfolio load (2,000 trades: figures, costs, summary, order)", tNosso, "ms");
  figura("select and both fee queries per row through plain SQLite", tBruto, "ms");
  razao("stock portfolio load", tNosso, tBruto);
  return 0;
}
