// bench_cadastros: the grid registry of payment types holding 3,000 rows,
// opened and saved (every row changed) through its window, offscreen, beside
// a plain prepared read filling a plain QTableWidget and plain prepared
// updates in one transaction; and 10,000 look-ups of the INSS table in force
// on a day, over 300 dates, beside a plain prepared query each. Same file,
// same run, best of several repetitions, in processor time of this thread.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/CadastroTabelaFolha.h"
#include "expenses/TabelasFolha.h"
#include "expenses/ui/frmCadTipoVuvovize.h"
#include "kit/PlanilhaZuq.h"
#include "util/DiaSerial.h"

#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace zuq;

namespace {

// This is the CPU time of the calling thread in milliseconds, so waiting and other processes are
// left out; 1 s plus 250,000,000 ns reads as 1250.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Each turn is timed on its own and the smallest is kept. It starts at 1e300, so zero repetitions
// return that.
double melhorMs(int repeticoes, const std::function<void()>& f) {
  double melhor = 1e300;
  for (int i = 0; i < repeticoes; ++i) {
    const double inicio = cpuMs();
    f();
    melhor = std::min(melhor, cpuMs() - inicio);
  }
  return melhor;
}

void figura(const char* nome, double valor, const char* unidade) {
  std::printf("%s: %.3f %s\n", nome, valor, unidade);
}

void razao(const char* nome, double nosso, double referencia) {
  std::printf("%s ratio: %.2f\n", nome, referencia > 0 ? nosso / referencia : 0.0);
}

// It prints the reason on stderr and exits with 1. Being noreturn, it can end a lambda or a branch
// with nothing after it.
[[noreturn]] void falha(const char* o_que) {
  std::fprintf(stderr, "bench_cadastros: %s\n", o_que);
  std::exit(1);
}

void executa(sqlite3* db, const char* sql) {
  // The statement runs with no row callback; any error ends the program with SQLite's message.
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) falha(sqlite3_errmsg(db));
}

// There are 3,000 grid rows, 300 dated INSS tables and 10,000 look-ups.
constexpr int kTipos = 3000;
constexpr int kDatas = 300;
constexpr int kConsultas = 10000;

// The payment types, in one transaction.
void criaTipos(sqlite3* db) {
  // Wrapping the inserts in one transaction keeps thousands of rows from each committing on its
  // own.
  executa(db, "BEGIN");
  executa(db, "DELETE FROM tbTipoPgtoDesp");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO tbTipoPgtoDesp (CodTipo, DescTipo, TipoAtivo) VALUES (?,?,?)",
                     -1, &st, nullptr);
  for (int i = 1; i <= kTipos; ++i) {
    // Descriptions carry accents, an en dash and an apostrophe. Their number, (i*7919) mod 3000
    // padded to four digits, differs from CodTipo, so sorting by description scrambles the codes;
    // i=1 gives "1919".
    const QByteArray d = QStringLiteral("Forma de pagamento nº %1 – Conta d'Ávila")
                             .arg((i * 7919) % kTipos, 4, 10, QLatin1Char('0'))
                             .toUtf8();
    sqlite3_reset(st);
    sqlite3_bind_int(st, 1, i);
    sqlite3_bind_text(st, 2, d.constData(), int(d.size()), SQLITE_TRANSIENT);
    // Every third type is inactive (0); the others are active (-1).
    sqlite3_bind_int(st, 3, i % 3 ? -1 : 0);
    if (sqlite3_step(st) != SQLITE_DONE) falha(sqlite3_errmsg(db));
  }
  sqlite3_finalize(st);
  executa(db, "COMMIT");
}

// 300 dates of four INSS brackets each.
void criaTabelas(sqlite3* db) {
  executa(db, "BEGIN");
  executa(db, "DELETE FROM tbCadTabINSS");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO tbCadTabINSS (Data, SalContribDe, SalContribAte, Aliquota, "
                     "ValorLimiteContrib) VALUES (?,?,?,?,?)",
                     -1, &st, nullptr);
  for (int d = 0; d < kDatas; ++d)
    for (int f = 0; f < 4; ++f) {
      sqlite3_reset(st);
      // Table days are 30 apart. The four brackets run 0-999.99, 1000.01-2000.00, 2000.02-3000.01
      // and 3000.03-4000.02, at rates 7.5, 9, 10.5 and 12. The limit grows by one per table.
      sqlite3_bind_int(st, 1, 39083 + d * 30);
      sqlite3_bind_double(st, 2, f * 1000.01);
      sqlite3_bind_double(st, 3, f * 1000.01 + 999.99);
      sqlite3_bind_double(st, 4, 7.5 + f * 1.5);
      sqlite3_bind_double(st, 5, 800 + d);
      if (sqlite3_step(st) != SQLITE_DONE) falha(sqlite3_errmsg(db));
    }
  sqlite3_finalize(st);
  executa(db, "COMMIT");
}

QString texto(sqlite3_stmt* st, int c) {
  // The text is decoded as UTF-8 with its byte count, read after the text pointer.
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                           sqlite3_column_bytes(st, c));
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is offscreen unless the caller set one, so windows open without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("ZUQ_SEM_ANIMACOES", "1");
  QApplication app(argc, argv);
  AmbienteTeste a;
  if (!a.inicia()) falha("início");
  auto& ctx = *a.ctx;
  sqlite3* db = ctx.cnConexao->handle();
  // The rows are created through raw SQL before the window opens, so its first fill already sees
  // them.
  criaTipos(db);
  criaTabelas(db);

  // --- the grid registry: open --------------------------------------------
  JanelaTeste::PrincipalTeste principal(ctx);
  frmCadTipoVuvovize janela(ctx, &principal);
  if (!JanelaTeste::abre(janela)) falha("janela");
  PlanilhaZuq& g = *janela.sprMoviment;
  // Each turn refills the grid from the table. The row count is checked inside the timed part, so
  // a short fill fails the run.
  const double abertura = melhorMs(10, [&] {
    janela.PreencherPlanilha();
    if (g.MaxRows() != kTipos) falha("linhas da grade");
  });
  QTableWidget simples;
  // The plain table gets the window's size and is shown, so both sides fill a visible widget of
  // the same size.
  simples.resize(janela.size());
  simples.show();
  const double aberturaBruta = melhorMs(10, [&] {
    simples.setRowCount(0);
    // It has four columns like the grid: code, description, active as 1/0, and a fourth that is
    // always "0".
    simples.setColumnCount(4);
    sqlite3_stmt* st = nullptr;
    // Preparing happens inside each turn, so the reference pays for it just as each refill reads
    // anew.
    sqlite3_prepare_v2(db,
                       "SELECT CodTipo, DescTipo, TipoAtivo FROM tbTipoPgtoDesp ORDER BY DescTipo",
                       -1, &st, nullptr);
    QList<std::array<QString, 3>> linhas;
    while (sqlite3_step(st) == SQLITE_ROW)
      linhas.append({QString::number(sqlite3_column_int(st, 0)), texto(st, 1),
                     sqlite3_column_int(st, 2) ? QStringLiteral("1") : QStringLiteral("0")});
    sqlite3_finalize(st);
    // Rows are gathered first, so the row count is set once before the items go in.
    simples.setRowCount(int(linhas.size()));
    for (int l = 0; l < linhas.size(); ++l) {
      for (int c = 0; c < 3; ++c) simples.setItem(l, c, new QTableWidgetItem(linhas[l][c]));
      simples.setItem(l, 3, new QTableWidgetItem(QStringLiteral("0")));
    }
    if (simples.rowCount() != kTipos) falha("linhas da tabela simples");
  });
  figura("payment-type grid open (3,000 rows, window)", abertura, "ms");
  figura("raw prepared read into a plain QTableWidget", aberturaBruta, "ms");
  razao("payment-type grid open", abertura, aberturaBruta);

  // --- the grid registry: save with every row changed ----------------------
  // The cells are typed before the clock starts: the figure is the save.
  int volta = 0;
  double gravacao = 1e300;
  for (int i = 0; i < 8; ++i) {
    ++volta;
    // Grid rows start at 1; column 2 becomes "Tipo <column 1 text> v<turn>".
    for (int l = 1; l <= g.MaxRows(); ++l)
      g.defineTexto(2, l, QStringLiteral("Tipo %1 v%2").arg(g.texto(1, l)).arg(volta));
    // The window is marked changed before the timer starts, and only Gravar is timed.
    janela.Alterado(true);
    const double inicio = cpuMs();
    if (!janela.Gravar()) falha("gravação da grade");
    gravacao = std::min(gravacao, cpuMs() - inicio);
  }
  QList<QByteArray> descricoes;
  for (int l = 1; l <= kTipos; ++l) descricoes.append(QByteArray());
  // volta continues from 8, so the raw updates again change every row.
  const double gravacaoBruta = melhorMs(8, [&] {
    ++volta;
    executa(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE tbTipoPgtoDesp SET DescTipo=?, TipoAtivo=? WHERE CodTipo=?", -1,
                       &st, nullptr);
    for (int i = 1; i <= kTipos; ++i) {
      const QByteArray d = QStringLiteral("Tipo %1 v%2").arg(i).arg(volta).toUtf8();
      sqlite3_reset(st);
      sqlite3_bind_text(st, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
      // Each row keeps the active flag it was created with.
      sqlite3_bind_int(st, 2, i % 3 ? -1 : 0);
      sqlite3_bind_int(st, 3, i);
      if (sqlite3_step(st) != SQLITE_DONE) falha(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    executa(db, "COMMIT");
  });
  figura("payment-type grid save, every row changed (window, one transaction)", gravacao, "ms");
  figura("raw prepared updates in one transaction", gravacaoBruta, "ms");
  razao("payment-type grid save", gravacao, gravacaoBruta);

  // --- the table in force on a day -----------------------------------------
  QList<int> dias;
  // Days step by 7919 modulo 9060 and shift down 30. The smallest days fall before the first
  // table, where none is in force, and the largest fall after the last table, which then stays in
  // force.
  for (int i = 0; i < kConsultas; ++i) dias.append(39083 + (i * 7919) % (kDatas * 30 + 60) - 30);
  int achadas = 0;
  const double vigente = melhorMs(3, [&] {
    achadas = 0;
    for (int dia : dias)
      if (const auto t = tabelaINSSVigente(ctx, dia); t && t->faixas.size() == 4) ++achadas;
  });
  int achadasBrutas = 0;
  const double vigenteBruta = melhorMs(3, [&] {
    achadasBrutas = 0;
    sqlite3_stmt* st = nullptr;
    // The subquery picks the latest table day on or before the given day. Before the first table,
    // Max is NULL and no row matches, so that day counts as not found.
    sqlite3_prepare_v2(db,
                       "SELECT Data, SalContribDe, SalContribAte, Aliquota, ValorLimiteContrib "
                       "FROM tbCadTabINSS WHERE Data = (SELECT Max(Data) FROM tbCadTabINSS "
                       "WHERE Data <= ?)",
                       -1, &st, nullptr);
    for (int dia : dias) {
      sqlite3_reset(st);
      sqlite3_bind_int(st, 1, dia);
      QList<std::array<double, 5>> linhas;
      while (sqlite3_step(st) == SQLITE_ROW)
        linhas.append({sqlite3_column_double(st, 0), sqlite3_column_double(st, 1),
                       sqlite3_column_double(st, 2), sqlite3_column_double(st, 3),
                       sqlite3_column_double(st, 4)});
      if (linhas.size() == 4) ++achadasBrutas;
    }
    sqlite3_finalize(st);
  });
  // Both ways must agree on the count, and at least one day must be found.
  if (achadas != achadasBrutas || achadas == 0) falha("consultas em vigor");
  TabelasFolha tabelas;
  // The tables are loaded once before timing; only the look-ups by day are timed.
  if (!tabelas.carrega(ctx)) falha("tabelas");
  int naMemoria = 0;
  const double memoria = melhorMs(3, [&] {
    naMemoria = 0;
    for (int dia : dias)
      if (tabelas.inss(dia)) ++naMemoria;
  });
  // The in-memory look-ups must find the same number of days as the queries.
  if (naMemoria != achadas) falha("tabelas na memória");
  figura("10,000 look-ups of the INSS set in force (300 dates)", vigente, "ms");
  figura("raw prepared query each", vigenteBruta, "ms");
  razao("INSS set in force look-up", vigente, vigenteBruta);
  figura("the same look-ups in the month's loaded tables (payroll)", memoria, "ms");
  return 0;
}
