// bench_aplicacoes: what choosing a month of an investment costs (the month
// with its figures, the 12-month strip and the annual summary) against plain
// SQLite fetching the same rows with prepared statements, in the same run.
// 10 investments x 15 years x 4 entries a month; best of several runs.
#include "AmbienteTeste.h"
#include "data/TransacaoGuarda.h"
#include "investments/MovAplicacao.h"
#include "investments/ResumoAplicAnual.h"
#include "util/DiaSerial.h"
#include "util/Moeda.h"

#include <sqlcipher/sqlite3.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zuq;

namespace {

// The result is elapsed wall time in milliseconds: the timer's nanoseconds divided by 1e6, so
// 1,250,000 ns gives 1.25.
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
  // Both start at 1e300 so that the first measured turn replaces them; with zero repetitions they
  // stay at 1e300.
  double a = 1e300, b = 1e300;
  for (int i = 0; i < repeticoes; ++i) {
    a = std::min(a, ms(nosso));
    b = std::min(b, ms(referencia));
  }
  return {a, b};
}

void figura(const char* nome, double valor, const char* unidade) {
  // The value is printed with three decimals, e.g. "name: 0.412 ms".
  std::printf("%s: %.3f %s\n", nome, valor, unidade);
}

void razao(const char* nome, double nosso, double referencia) {
  // A reference time of zero prints 0.00 instead of dividing; 3.0 against 1.5 prints 2.00.
  std::printf("%s ratio: %.2f\n", nome, referencia > 0 ? nosso / referencia : 0.0);
}

// Runs a prepared statement with its values and copies every value out, as
// any caller must; returns the rows.
int roda(sqlite3_stmt* st, const QVariantList& valores, QList<QVariant>& saida) {
  // Reset comes first so the statement can run again. Values bind in order from parameter 1.
  sqlite3_reset(st);
  for (int i = 0; i < valores.size(); ++i) {
    const QVariant& v = valores.at(i);
    // QString values bind as text that SQLite copies (SQLITE_TRANSIENT), since b dies at the end
    // of the block. Every other value binds through toLongLong, so only integers are passed here.
    if (v.typeId() == QMetaType::QString) {
      const QByteArray b = v.toString().toUtf8();
      sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int64(st, i + 1, v.toLongLong());
    }
  }
  int linhas = 0;
  // The column count is read once, before stepping, and used for every row.
  const int n = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++linhas;
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
          saida.append(qlonglong(sqlite3_column_int64(st, c)));
          break;
        case SQLITE_FLOAT:
          saida.append(sqlite3_column_double(st, c));
          break;
        case SQLITE_TEXT:
          // The text length comes from sqlite3_column_bytes, called after the text itself.
          saida.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                         sqlite3_column_bytes(st, c)));
          break;
        default:
          saida.append(QVariant());
          break;
      }
    }
  }
  // Only the row count is returned; saida keeps growing across calls into the same list.
  return linhas;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AmbienteTeste a;
  if (!a.inicia()) return 1;
  auto& ctx = *a.ctx;
  {
    TransacaoGuarda t(ctx);
    // These inserts register investments 2 to 10 as summed and active.
    for (int cod = 2; cod <= 10; ++cod)
      ctx.executa(QStringLiteral("Insert INTO tbCadAplicacao (CodAplicacao, DescAplicacao, "
                                 "SomaNoResumoAnual, Ativo) VALUES (?,?,?,?)"),
                  {cod, QStringLiteral("Aplicação %1").arg(cod), true, true});
    const QString insere = QStringLiteral(
        "Insert INTO tbAplicacao ( AnoMes, CodAplicacao, Data, Valor, VlrAplicado, VlrResgatado) "
        "VALUES (?,?,?,?,?,?)");
    for (int cod = 1; cod <= 10; ++cod) {
      // Each investment starts from its own balance: cod 3 starts at 300,000 cents.
      Moeda saldo = Moeda::deCentavos(100000 * cod);
      for (int ano = 2012; ano < 2027; ++ano)
        for (int mes = 1; mes <= 12; ++mes)
          for (int i = 0; i < 4; ++i) {
            // Only the first entry of each month applies 10,000 cents. The balance adds that plus
            // 137*cod+i cents; for cod 2, i 0 that is +10,274.
            const Moeda aplicado = Moeda::deCentavos(i == 0 ? 10000 : 0);
            saldo = saldo + aplicado + Moeda::deCentavos(137 * cod + i);
            // AnoMes is year and zero-padded month as text, e.g. "202403". Entries fall on days 1,
            // 8, 15 and 22, four a month for 15 years.
            ctx.executa(insere, {QStringLiteral("%1%2").arg(ano).arg(mes, 2, 10, QLatin1Char('0')),
                                 cod, DiaSerial::deData(QDate(ano, mes, 1 + 7 * i)),
                                 saldo.toDouble(), aplicado.toDouble(), 0.0});
          }
    }
    t.confirma();
  }
  const MesAplicacao alvo{2024, 3, 4};
  int linhasMes = 0, blocos = 0;
  auto nosso = [&] {
    // Both functions must succeed or the run aborts. Their row counts are kept for the check after
    // timing.
    const auto p = PreencherPlanilhaAplicacao(ctx, alvo);
    const auto r = PreencherResumoAplicAnual(ctx, alvo.ano, alvo.mes, false);
    if (!p || !r) std::abort();
    linhasMes = int(p->linhas.size());
    blocos = int(r->linhas.size());
  };

  sqlite3* db = ctx.cnConexao->handle();
  // There are four reads: the last entry before "202304" (1 row); one investment's 12 months from
  // "202304" to "202403" (48 rows); the target month newest first (4 rows); and every summed
  // active investment over the same 12 months (10 x 48 = 480 rows).
  const char* sqls[] = {
      "SELECT Data, Valor FROM tbAplicacao WHERE CodAplicacao = ? AND AnoMes < ? ORDER BY Data "
      "DESC LIMIT 1",
      "SELECT AnoMes, Data, Valor, VlrAplicado, VlrResgatado FROM tbAplicacao WHERE CodAplicacao = "
      "? AND AnoMes >= ? AND AnoMes <= ? ORDER BY AnoMes, Data",
      "SELECT Data, Valor, VlrAplicado, VlrResgatado FROM tbAplicacao WHERE AnoMes = ? AND "
      "CodAplicacao = ? ORDER BY Data DESC",
      "SELECT cadapl.DescAplicacao, aplic.CodAplicacao, aplic.AnoMes, aplic.Data, aplic.Valor, "
      "aplic.VlrAplicado, aplic.VlrResgatado FROM tbAplicacao AS aplic INNER JOIN tbCadAplicacao "
      "AS cadapl ON aplic.CodAplicacao = cadapl.CodAplicacao WHERE cadapl.SomaNoResumoAnual = -1 "
      "AND aplic.AnoMes >= ? AND aplic.AnoMes <= ? AND cadapl.ativo <> 0 ORDER BY "
      "cadapl.DescAplicacao, aplic.CodAplicacao, aplic.AnoMes, aplic.Data",
  };
  sqlite3_stmt* st[4] = {};
  // A failed prepare prints SQLite's message and ends with 1.
  for (int i = 0; i < 4; ++i)
    if (sqlite3_prepare_v2(db, sqls[i], -1, &st[i], nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
      return 1;
    }
  int linhasBrutas = 0;
  auto bruto = [&] {
    QList<QVariant> v;
    // The month bounds are compared as text. Fixed-width yyyyMM sorts in the same order as the
    // months themselves.
    linhasBrutas = roda(st[0], {4, QStringLiteral("202304")}, v);
    linhasBrutas += roda(st[1], {4, QStringLiteral("202304"), QStringLiteral("202403")}, v);
    linhasBrutas += roda(st[2], {QStringLiteral("202403"), 4}, v);
    linhasBrutas += roda(st[3], {QStringLiteral("202304"), QStringLiteral("202403")}, v);
  };
  // There are 100 alternating turns.
  const auto [tNosso, tBruto] = melhoresMs(100, nosso, bruto);
  for (auto* s : st) sqlite3_finalize(s);
  // The raw count must be 1 + 48 + 4 + 480 = 533 as derived above. The 5 and 31 are the counts the
  // program's month grid and annual summary are expected to give for this data.
  if (linhasMes != 5 || blocos != 31 || linhasBrutas != 1 + 48 + 4 + 480) {
    std::fprintf(stderr, "linhas inesperadas: %d %d %d\n", linhasMes, blocos, linhasBrutas);
    return 1;
  }
  figura("investment month with figures, strip and annual summary", tNosso, "ms");
  figura("the same rows through plain SQLite prepared statements", tBruto, "ms");
  razao("investment month", tNosso, tBruto);
  return 0;
}
