// bench_mercado: the supermarket price comparison of one event with 400
// products x 15 supermarkets x 10 survey dates. Building the comparison
// through the program's functions beside plain SQLite prepared statements
// reading the same prices, and saving one column of 400 prices beside a
// plain delete and 400 prepared inserts in one transaction; same file, same
// run, best of several repetitions, in processor time of this thread.
#include "AmbienteTeste.h"
#include "data/TransacaoGuarda.h"
#include "shopping/CotacaoMercadoBanco.h"
#include "util/DiaSerial.h"

#include <sqlcipher/sqlite3.h>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace zuq;

namespace {

// The processor time of this thread: the machine may be busy with other
// work, which the wall clock would count.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Best of n runs in thread processor time from cpuMs, so waiting on disk or on other processes is
// not counted.
double melhorMs(int repeticoes, const std::function<void()>& f) {
  double melhor = 1e300;
  for (int i = 0; i < repeticoes; ++i) {
    const double inicio = cpuMs();
    f();
    melhor = std::min(melhor, cpuMs() - inicio);
  }
  return melhor;
}

// Uses the byte count from SQLite rather than scanning for a terminator.
QString texto(sqlite3_stmt* st, int c) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                           sqlite3_column_bytes(st, c));
}

const QString evento = QStringLiteral("Compra do mês");
// 400 x 15 x 10 = 60,000 price rows are inserted. A full comparison keeps 400 x 15 = 6,000 of
// them: the newest date of each supermarket.
const int produtos = 400, mercados = 15, datas = 10;

// The same prices read with plain prepared statements: the products, then
// the event's rows in one pass, keeping for each supermarket the prices of
// its newest date.
int leituraBruta(sqlite3* db) {
  const QByteArray e = evento.toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT CodProd, DescProduto FROM tbCadProdMercado ORDER BY CodProd", -1,
                     &st, nullptr);
  // Maps CodProd to its description, read in code order.
  QHash<int, QString> nomes;
  while (sqlite3_step(st) == SQLITE_ROW) nomes.insert(sqlite3_column_int(st, 0), texto(st, 1));
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db,
                     "SELECT NomeMercado, Data, CodProd, ValorItem FROM tbMovMercado WHERE Evento "
                     "= ?",
                     -1, &st, nullptr);
  sqlite3_bind_text(st, 1, e.constData(), -1, SQLITE_STATIC);
  struct Mercado {
    int dia = 0;
    QList<QPair<int, double>> precos;
  };
  // Rows arrive in no set order. A newer day clears a supermarket's list, and older days fail the
  // equality test. For example, days 10, 17, 10 keep only the day-17 prices. Zero prices are
  // skipped.
  QHash<QString, Mercado> mercados;
  while (sqlite3_step(st) == SQLITE_ROW) {
    Mercado& m = mercados[texto(st, 0)];
    const int dia = sqlite3_column_int(st, 1);
    if (dia > m.dia) {
      m.dia = dia;
      m.precos.clear();
    }
    const double v = sqlite3_column_double(st, 3);
    if (dia == m.dia && v != 0) m.precos.append({sqlite3_column_int(st, 2), v});
  }
  sqlite3_finalize(st);
  int lidos = 0;
  // With the seeded data this totals 6,000, which main checks before timing.
  for (const Mercado& m : mercados) lidos += int(m.precos.size());
  return lidos;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AmbienteTeste a;
  if (!a.inicia()) return 1;
  auto& ctx = *a.ctx;
  {
    TransacaoGuarda t(ctx);
    // Each description carries a three-digit number (p*7919)%1000, e.g. p = 1 gives "919".
    for (int p = 1; p <= produtos; ++p)
      ctx.executa(
          QStringLiteral("INSERT INTO tbCadProdMercado (CodProd, DescProduto) VALUES (?, ?)"),
          {p, QStringLiteral("Produto %1 de limpeza")
                  .arg((p * 7919) % 1000, 3, 10, QLatin1Char('0'))});
    const QString insere = QStringLiteral(
        "INSERT INTO tbMovMercado (CodProd, Data, NomeMercado, ValorItem, DataHoraAlt, Obs, "
        "Evento) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Ten weekly survey dates from 1 January 2024 for each supermarket.
    for (int m = 0; m < mercados; ++m)
      for (int d = 0; d < datas; ++d) {
        const QDate data = QDate(2024, 1, 1).addDays(7 * d);
        // The price is 100 + ((p*31+m*17+d*7)%900)/100.0, between 100.00 and 108.99. For example p
        // = 1, m = 0, d = 0 gives 100.31. None is zero, so the raw reader skips none.
        for (int p = 1; p <= produtos; ++p)
          ctx.executa(insere,
                      {p, DiaSerial::deData(data), QStringLiteral("Mercado %1").arg(m),
                       100 + (p * 31 + m * 17 + d * 7) % 900 / 100.0, data, QString(), evento});
      }
    t.confirma();
  }
  sqlite3* db = ctx.cnConexao->handle();

  // A first load of each side, used to check the counts before timing.
  CotacaoMercado c = CarregaCotacao(ctx, evento);
  const int lidos = leituraBruta(db);
  // Exits with 1 unless there are 15 columns, 400 rows and 6,000 raw prices, so timings are only
  // reported for complete results.
  if (c.mercados.size() != mercados || c.produtos.size() != produtos ||
      lidos != produtos * mercados) {
    std::fprintf(stderr, "comparação incompleta: %d colunas, %d linhas, %d preços\n",
                 int(c.mercados.size()), int(c.produtos.size()), lidos);
    return 1;
  }
  const double monta = melhorMs(10, [&] { c = CarregaCotacao(ctx, evento); });
  const double montaBruta = melhorMs(10, [&] { leituraBruta(db); });
  std::printf("comparison built (400 products x 15 supermarkets, of 60000 prices): %.3f ms\n",
              monta);
  std::printf("the same prices read with one plain prepared statement: %.3f ms\n", montaBruta);
  std::printf("comparison ratio: %.2f\n", montaBruta > 0 ? monta / montaBruta : 0.0);

  // Saving one column: the newest survey of the first supermarket.
  CotacaoMercado umaColuna = c;
  umaColuna.mercados = {c.mercados.first()};
  for (auto& p : umaColuna.produtos) p.precos = {p.precos.first()};
  QString msg;
  const double grava = melhorMs(10, [&] {
    if (!GravarCotacao(ctx, umaColuna, &msg)) std::abort();
  });
  // The column's date as a day number. The reference deletes and writes the rows of this day.
  const int dia = DiaSerial::deData(*dataMercado(umaColuna.mercados.first().data));
  const QByteArray nome = umaColuna.mercados.first().nome.toUtf8();
  const QByteArray e = evento.toUtf8();
  // Deletes the supermarket's rows for that day and event, then inserts 400 rows with an empty
  // Obs, all in one transaction.
  const double gravaBruta = melhorMs(10, [&] {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "DELETE FROM tbMovMercado WHERE NomeMercado = ? AND Data = ? AND Evento = ?",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, nome.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 2, dia);
    sqlite3_bind_text(st, 3, e.constData(), -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbMovMercado (CodProd, Data, NomeMercado, ValorItem, "
                       "DataHoraAlt, Obs, Evento) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    // The day stored in DataHoraAlt comes from the test clock, not the system date.
    const int hoje = DiaSerial::deData(a.relogio.hoje());
    for (const auto& p : umaColuna.produtos) {
      // Resets before each round of binds. On the first pass the statement is fresh, so the reset
      // has nothing to undo.
      sqlite3_reset(st);
      sqlite3_bind_int(st, 1, p.codProd);
      sqlite3_bind_int(st, 2, dia);
      sqlite3_bind_text(st, 3, nome.constData(), -1, SQLITE_STATIC);
      sqlite3_bind_double(st, 4, p.precos.first().toDouble());
      sqlite3_bind_int(st, 5, hoje);
      sqlite3_bind_text(st, 6, "", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 7, e.constData(), -1, SQLITE_STATIC);
      if (sqlite3_step(st) != SQLITE_DONE) std::abort();
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  });
  std::printf("one column of 400 prices saved: %.3f ms\n", grava);
  std::printf("plain delete and 400 prepared inserts in one transaction: %.3f ms\n", gravaBruta);
  std::printf("column save ratio: %.2f\n", gravaBruta > 0 ? grava / gravaBruta : 0.0);
  return 0;
}
