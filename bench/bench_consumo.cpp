// bench_consumo: loading a month of the fuel ledger (its fill-ups, the
// last-twelve-months strip and the previous-month odometer) through the
// program's functions, beside plain SQLite prepared statements that read the
// same rows and make the same texts, on the same file in the same run.
// 5 vehicles x 15 years x 8 fill-ups a month; figures are the best of
// several repetitions, each loading 12 months of every vehicle, in processor
// time of this thread.
#include "AmbienteTeste.h"
#include "data/TransacaoGuarda.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"
#include "util/Moeda.h"
#include "vehicles/CalculoConsumo.h"
#include "vehicles/ConsumoMes.h"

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

// This returns the smallest CPU time among the turns, each measured with cpuMs.
double melhorMs(int repeticoes, const std::function<void()>& f) {
  double melhor = 1e300;
  for (int i = 0; i < repeticoes; ++i) {
    const double inicio = cpuMs();
    f();
    melhor = std::min(melhor, cpuMs() - inicio);
  }
  return melhor;
}

QString texto(sqlite3_stmt* st, int c) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                           sqlite3_column_bytes(st, c));
}

// It owns one prepared statement, prepared on construction and finalized on destruction. The three
// in main last until it returns.
struct Preparada {
  sqlite3_stmt* st = nullptr;
  Preparada(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Preparada() { sqlite3_finalize(st); }
};

// The same month with plain prepared statements: rows, strip and label.
MesConsumo mesBruto(sqlite3* db, Preparada& linhas, Preparada& soma, Preparada& anterior,
                    const SelecaoConsumo& s) {
  MesConsumo m;
  // The result uses the same MesConsumo structure as PreencherConsumo, so the two can be compared
  // field by field.
  m.selecao = s;
  const QByteArray anoMes = s.anoMes().toUtf8();
  sqlite3_reset(linhas.st);
  // The binds point into anoMes, which lives until the function returns, past every step. Length
  // -1 reads up to the zero byte QByteArray keeps.
  sqlite3_bind_text(linhas.st, 1, anoMes.constData(), -1, SQLITE_STATIC);
  sqlite3_bind_int(linhas.st, 2, s.codVeiculo);
  while (sqlite3_step(linhas.st) == SQLITE_ROW) {
    LinhaConsumo l;
    l.data = DiaSerial::paraData(sqlite3_column_int(linhas.st, 0)).toString("dd/MM/yyyy");
    // Valor was stored as formatted text. Text that does not parse counts as zero.
    const Moeda valor = Moeda::deTexto(texto(linhas.st, 1)).value_or(Moeda());
    const double km = sqlite3_column_double(linhas.st, 2);
    const double litros = sqlite3_column_double(linhas.st, 3);
    // Zero litres divides by 1 instead. The setup puts 0 litres on the eighth fill-up of each
    // June, so this path runs.
    const double divisor = litros == 0 ? 1 : litros;
    l.valor = valor.formata(2);
    l.km = textoNumeroArmazenado(km);
    l.litros = textoNumeroArmazenado(litros);
    l.hodometro = Formato::numero(sqlite3_column_double(linhas.st, 4), "#0.00");
    l.posto = texto(linhas.st, 5).trimmed();
    l.reaisPorLitro = Formato::numero(valor.toDouble() / divisor, "#0.000");
    l.kmPorLitro = Formato::numero(km / divisor, "#0.000");
    m.linhas << l;
  }

  // Plain SQLite cannot add "1.234,56": the amounts are added here.
  const QDate inicio = QDate(s.ano, s.mes, 1).addMonths(-11);
  const QByteArray de = inicio.toString("yyyyMM").toUtf8();
  sqlite3_reset(soma.st);
  sqlite3_bind_text(soma.st, 1, de.constData(), -1, SQLITE_STATIC);
  sqlite3_bind_text(soma.st, 2, anoMes.constData(), -1, SQLITE_STATIC);
  sqlite3_bind_int(soma.st, 3, s.codVeiculo);
  while (sqlite3_step(soma.st) == SQLITE_ROW) {
    // The slot comes from characters 4-5 of AnoMes, so "201904" adds into meses[3]. Twelve
    // consecutive months fill each slot once.
    ResumoConsumo::Mes& mes = m.resumo.meses[texto(soma.st, 0).mid(4, 2).toInt() - 1];
    mes.temDados = true;
    mes.valor += Moeda::deTexto(texto(soma.st, 1)).value_or(Moeda());
    mes.km += sqlite3_column_double(soma.st, 2);
    mes.litros += sqlite3_column_double(soma.st, 3);
  }
  // Only months with rows get texts; the others keep empty ones.
  for (auto& mes : m.resumo.meses) {
    if (!mes.temDados) continue;
    const double divisor = mes.litros == 0 ? 1 : mes.litros;
    mes.textos = {mes.valor.formata(2), Formato::numero(mes.km, "#,0.00"),
                  textoNumeroArmazenado(mes.litros), Formato::numero(mes.km / divisor, "#,0.000"),
                  Formato::numero(mes.valor.toDouble() / divisor, "#,0.000")};
  }

  // The previous odometer is the last fill-up before the first day of the month, by date and then
  // by highest odometer.
  sqlite3_reset(anterior.st);
  sqlite3_bind_int(anterior.st, 1, s.codVeiculo);
  sqlite3_bind_int(anterior.st, 2, DiaSerial::deData(QDate(s.ano, s.mes, 1)));
  if (sqlite3_step(anterior.st) == SQLITE_ROW) {
    m.kmUltimoMes.localizado = true;
    m.kmUltimoMes.data = DiaSerial::paraData(sqlite3_column_int(anterior.st, 0));
    m.kmUltimoMes.hodometro = sqlite3_column_double(anterior.st, 1);
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AmbienteTeste a;
  if (!a.inicia()) return 1;
  auto& ctx = *a.ctx;
  int linhas = 0;
  {
    TransacaoGuarda t(ctx);
    const QString insere = QStringLiteral(
        "Insert INTO tbConsumo (AnoMes, CodVeiculo, Data, Valor, KM, LtsGas, Posto, Hodometro) "
        "VALUES (?,?,?,?,?,?,?,?)");
    for (int v = 1; v <= 5; ++v) {
      // Each vehicle's odometer starts at 1000*v and only grows, so it rises with date.
      double hodometro = 1000 * v;
      for (int ano = 2012; ano < 2027; ++ano)
        for (int mes = 1; mes <= 12; ++mes)
          for (int i = 0; i < 8; ++i) {
            // Trips run 300 to 499 km. Litres run 20.5 to 44.5, except the zero case, on days 1,
            // 4, ..., 22.
            const double km = 300 + (i * 37 + v * 11) % 200;
            hodometro += km;
            const double litros = i == 7 && mes == 6 ? 0 : 20 + (i * 13 + v) % 25 + 0.5;
            // The amount is stored as formatted currency text, the form mesBruto parses back.
            ctx.executa(insere, {QStringLiteral("%1%2").arg(ano).arg(mes, 2, 10, QLatin1Char('0')),
                                 v, DiaSerial::deData(QDate(ano, mes, 1 + i * 3)),
                                 Moeda::deCentavos(10000 + (i * 7919 + v * 31) % 40000).formata(),
                                 km, litros, QStringLiteral("Posto %1").arg(i), hodometro});
            ++linhas;
          }
    }
    t.confirma();
  }
  std::printf("fill-ups in the table: %d\n", linhas);

  QList<SelecaoConsumo> selecoes;
  // That makes 60 selections: each month of 2020 for each of the 5 vehicles.
  for (int v = 1; v <= 5; ++v)
    for (int mes = 1; mes <= 12; ++mes) selecoes << SelecaoConsumo{2020, mes, v};

  // Both ways must give the same texts.
  sqlite3* db = ctx.cnConexao->handle();
  Preparada linhasSt(db,
                     "SELECT Data, Valor, KM, LtsGas, Hodometro, Posto FROM tbConsumo WHERE "
                     "AnoMes = ? AND CodVeiculo = ? ORDER BY Data DESC, Hodometro DESC");
  Preparada somaSt(db,
                   "SELECT AnoMes, Valor, KM, LtsGas FROM tbConsumo WHERE AnoMes BETWEEN ? AND ? "
                   "AND CodVeiculo = ?");
  Preparada anteriorSt(db,
                       "SELECT Data, Hodometro FROM tbConsumo WHERE CodVeiculo = ? AND Data < ? "
                       "ORDER BY Data DESC, Hodometro DESC LIMIT 1");
  // Before any timing, each month must give the same rows, strip texts and previous odometer both
  // ways, with 8 fill-ups.
  for (const auto& s : selecoes) {
    const MesConsumo nosso = PreencherConsumo(ctx, s);
    const MesConsumo bruto = mesBruto(db, linhasSt, somaSt, anteriorSt, s);
    bool igual =
        nosso.linhas == bruto.linhas && nosso.kmUltimoMes.valor() == bruto.kmUltimoMes.valor();
    for (int m = 0; m < 12 && igual; ++m)
      igual = nosso.resumo.meses[m].textos == bruto.resumo.meses[m].textos;
    if (!igual || nosso.linhas.size() != 8) {
      std::fprintf(stderr, "resultados diferentes em %s/%d\n", qPrintable(s.anoMes()),
                   s.codVeiculo);
      return 1;
    }
  }

  // Each turn loads all 60 months, and the printed figures are divided by 60 to give the time per
  // month.
  const double nosso = melhorMs(20, [&] {
    for (const auto& s : selecoes) PreencherConsumo(ctx, s);
  });
  const double bruto = melhorMs(20, [&] {
    for (const auto& s : selecoes) mesBruto(db, linhasSt, somaSt, anteriorSt, s);
  });
  const double n = selecoes.size();
  std::printf("month load (fill-ups, strip, previous odometer): %.3f ms\n", nosso / n);
  std::printf("month load with plain prepared statements: %.3f ms\n", bruto / n);
  // The ratio uses the totals; dividing both by n leaves it unchanged.
  std::printf("month load ratio: %.2f\n", bruto > 0 ? nosso / bruto : 0.0);
  return 0;
}
