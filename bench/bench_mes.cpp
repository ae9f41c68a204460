// bench_mes: the month ledger on a month of 300 expense lines, 20 income
// lines and 4 payroll rows, beside plain SQLite doing the same reads and
// writes in the same run: first the logic without a window, then the ledger
// window offscreen (a month chosen until its lines, colours and figures are
// drawn, against the same rows read raw into a plain 12-column table; a value
// typed until the figures and colours follow, against that month load); then
// the same month with 50 receipts of 1 MB each, and the annual summary over
// ten years of months.
// Figures are the best of several repetitions.
#include "AmbienteTeste.h"
#include "data/DiarioGravacao.h"
#include "data/TransacaoGuarda.h"
#include "expenses/CalculoMes.h"
#include "expenses/ComprovanteDespesa.h"
#include "expenses/FolhaPagamento.h"
#include "expenses/MovimentoMes.h"
#include "expenses/ResumoAnual.h"
#include "expenses/ui/frmMovDesp.h"
#include "kit/EstiloZuq.h"
#include "kit/PlanilhaZuq.h"
#include "util/DiaSerial.h"
#include "util/Moeda.h"

#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace zuq;

namespace {

// Runs f the given number of times and returns the shortest wall-clock run in milliseconds. The
// start value of 1e300 lets the first run replace it, and with zero repetitions that value is
// returned unchanged.
double melhorMs(int repeticoes, const std::function<void()>& f) {
  double melhor = 1e300;
  for (int i = 0; i < repeticoes; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    // nsecsElapsed is in nanoseconds, so dividing by 1e6 gives milliseconds with the fraction
    // kept: 2,345,678 ns becomes 2.345678 ms.
    melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
  }
  return melhor;
}

// The processor time of this thread, for the window figures: drawing is all
// processor work, and the machine may be busy with other work that the wall
// clock would count.
double cpuMs() {
  timespec t{};
  // CLOCK_THREAD_CPUTIME_ID counts only the calling thread, so work done on other threads of the
  // process stays out of the window figures.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Uses the same best-of-runs rule as melhorMs, but on the difference of two cpuMs readings. The
// lambda must therefore do its drawing on the calling thread for that drawing to be counted.
double melhorCpuMs(int repeticoes, const std::function<void()>& f) {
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

// Prints our figure divided by its reference. A reference of zero or less prints 0 instead of
// dividing, so an empty reference shows as ratio 0.00.
void razao(const char* nome, double nosso, double referencia) {
  std::printf("%s ratio: %.2f\n", nome, referencia > 0 ? nosso / referencia : 0.0);
}

// Any failed step ends the whole process with status 1 and a message on stderr, so no figure is
// printed after the first failure.
[[noreturn]] void falha(const char* o_que) {
  std::fprintf(stderr, "bench_mes: %s\n", o_que);
  std::exit(1);
}

// A month as a household keeps it: 300 expense lines over the 14 expenses,
// half paid, 20 income lines, 4 payroll rows.
void preencheMes(MovimentoMes& mes, int ano, int m) {
  // Clearing first makes the call repeatable on a month that was loaded or filled before. The same
  // arguments always give the same 300 lines.
  mes.despesas.clear();
  for (int i = 0; i < 300; ++i) {
    LinhaDespesa l;
    // Lines cycle through expense codes 1 to 14, and the item goes up every 14 lines, so each line
    // has its own code and item pair: i = 17 gives code 4, item 2.
    const int cod = 1 + i % 14;
    l.defineDespesa(textoDespesa(QStringLiteral("Despesa %1").arg(cod), cod));
    l.item = 1 + i / 14;
    // Every fifth line is marked as forecast, 60 of 300. Odd lines get a payment date equal to the
    // due date (150 paid); the 0 on even lines leaves them unpaid.
    l.prevista = i % 5 == 0;
    l.dataDespesa = DiaSerial::deData(QDate(ano, m, 1 + i % 28));
    l.dataVenc = l.dataDespesa;
    // The multiplier spreads amounts between 10.00 and 2,509.99. For i = 17, 17 × 7919 = 134623,
    // which is below 250000, so the value is 1000 + 134623 = 135623 cents.
    l.valor = Moeda::deCentavos(1000 + (i * 7919) % 250000);
    l.dataPgto = i % 2 ? l.dataVenc : 0;
    // Lines whose index is a multiple of 7 get no payment type; the others take type codes 1 to 4
    // in turn.
    if (i % 7) l.defineTipo(textoTipoPgto(1 + i % 4, QStringLiteral("Tipo")));
    l.observacao = QStringLiteral("observação %1").arg(i);
    mes.despesas.append(l);
  }
  mes.receitas.clear();
  for (int i = 0; i < 20; ++i) {
    LinhaReceita r;
    r.item = i + 2;
    // One income line in three (i = 0, 3, 6, ...) takes the "[D]" description and the rest the
    // "[C]" one; income items are numbered from 2 to 21.
    r.defineDescricao(i % 3 ? QStringLiteral("[C]   Créditos - 002")
                            : QStringLiteral("[D]   Aplicação - 003"));
    r.valor = Moeda::deCentavos(10000 + i * 1234);
    r.dataPgto = DiaSerial::deData(QDate(ano, m, 1 + i));
    mes.receitas.append(r);
  }
  mes.saldo = {DiaSerial::deData(QDate(ano, m, 28)), Moeda::deCentavos(543210)};
  for (int i = 0; i < LinhasFolha; ++i) {
    LinhaFolha& f = mes.folha[i];
    f.descricao = QStringLiteral("Pagamento %1").arg(i + 1);
    f.data = DiaSerial::deData(QDate(ano, m, 5 + i));
    f.bruto = Moeda::deCentavos(100000 + i * 150000);
    // Each payroll row's gross rises by 1,500.00 from 1,000.00 (i = 3 gives 550000 cents).
    // CalculaFolhaPagto derives the rest of the row from that gross and the month's tables.
    CalculaFolhaPagto(f, mes.tabelas, true);
  }
}

// The twelve placeholders follow the column order written here, and both raw save loops bind them
// by position 1 to 12 in that order.
const char* insereBruto =
    "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DespPrevista, DataDespesa, DiaVenc, "
    "ValorDespesa, DataPgto, CodTipo, ObsMovimento, NomeImgComprovante, imgComprovante) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?)";

// Reads every row of a statement and copies the values out, as any caller
// must.
int leTudo(sqlite3* db, const char* sql, const char* anoMes) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) falha(sqlite3_errmsg(db));
  // SQLITE_STATIC means SQLite keeps the pointer without copying the text, so anoMes must stay
  // valid until the statement is finalized; every caller passes a string literal.
  sqlite3_bind_text(st, 1, anoMes, -1, SQLITE_STATIC);
  int linhas = 0;
  const int n = sqlite3_column_count(st);
  // Every value is converted into a QVariant and kept, so the raw reference pays the extraction
  // cost a real reader would pay, not just the stepping.
  QList<QVariant> valores;
  // Any step result other than SQLITE_ROW ends the loop, whether it is done or an error. The count
  // so far is returned, and the callers check it against the expected total.
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++linhas;
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
          valores.append(qlonglong(sqlite3_column_int64(st, c)));
          break;
        case SQLITE_FLOAT:
          valores.append(sqlite3_column_double(st, c));
          break;
        case SQLITE_TEXT:
          valores.append(
              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                sqlite3_column_bytes(st, c)));
          break;
        case SQLITE_BLOB:
          valores.append(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                    sqlite3_column_bytes(st, c)));
          break;
        default:
          valores.append(QVariant());
          break;
      }
    }
  }
  sqlite3_finalize(st);
  return linhas;
}

}  // namespace

int main(int argc, char** argv) {
  // The platform must be chosen before QApplication is built. An existing QT_QPA_PLATFORM setting
  // is left alone, so the window can still be shown on a real screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  aplicaEstiloZuq(app);
  // The test environment runs on a fixed clock, so "today" for line colours and the time in
  // receipt names are the same in every run.
  AmbienteTeste a(QDateTime(QDate(2023, 6, 15), QTime(10, 0)));
  if (!a.inicia()) falha("início");
  auto& ctx = *a.ctx;

  // Two years of months around the one measured.
  for (int i = 0; i < 24; ++i) {
    // i from 0 to 23 walks two full years month by month; i = 17 gives month 6 of the second year,
    // the month measured below.
    const int ano = 2022 + i / 12, m = 1 + i % 12;
    // The month is padded to two digits, so month 6 becomes "06" and every key has six characters.
    auto mes = carregaMes(ctx, QStringLiteral("%1%2").arg(ano).arg(m, 2, 10, QLatin1Char('0')));
    if (!mes) falha("carga");
    preencheMes(*mes, ano, m);
    // Both sides are written, so the raw reads below find expense, income and payroll rows for the
    // measured month and its neighbours.
    if (!gravaDespesasMes(ctx, *mes).ok || !gravaReceitasMes(ctx, *mes).ok) falha("gravação");
  }
  const QString anoMes = QStringLiteral("202306");
  // The plain SQLite references use the raw handle of the same connection, so both sides read the
  // same file through the same page cache.
  sqlite3* db = ctx.cnConexao->handle();

  // Month load into the value the window holds.
  std::optional<MovimentoMes> mes;
  // Each of the 30 runs reloads the month from the database. The counts are checked inside the
  // timed run, so a load that came back short stops the run.
  const double carga = melhorMs(30, [&] {
    mes = carregaMes(ctx, anoMes);
    if (!mes || mes->despesas.size() != 300 || mes->receitas.size() != 20) falha("carga do mês");
  });
  const double leituraBruta = melhorMs(30, [&] {
    const int n =
        leTudo(db,
               "SELECT MovDesp.*, Tipo.DescTipo, CadDesp.DescDespesa FROM (tbMovDesp MovDesp "
               "LEFT JOIN tbTipoPgtoDesp Tipo ON MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN "
               "tbCadVuvovize CadDesp ON MovDesp.CodDespesa = CadDesp.CodDespesa WHERE "
               "MovDesp.AnoMes=?",
               "202306") +
        leTudo(db,
               "SELECT MovRec.*, CadRec.DescRec, CadRec.TipoRec FROM tbMovReceita MovRec LEFT "
               "JOIN tbCadReceita CadRec ON CadRec.CodRec = MovRec.CodRec WHERE AnoMes=?",
               "202306") +
        leTudo(db, "SELECT * FROM tbMovFolhaPgto WHERE AnoMes=?", "202306");
    // The check expects 300 expense rows, 21 rows from the income table (one more than the 20
    // income lines filled) and 4 payroll rows; any other total stops the run.
    if (n != 300 + 21 + 4) falha("leitura bruta");
  });
  figura("ledger month load (logic, lists, figures' database terms)", carga, "ms");
  figura("raw prepared read of the same rows", leituraBruta, "ms");
  razao("ledger month load (logic)", carga, leituraBruta);

  // A cell typed: the figures and every line's colour, from memory.
  const QDate hoje = a.relogio.hoje();
  // passo carries on into the window edit loop further down, so the values typed there keep
  // changing as well.
  int passo = 0;
  const double edicao = melhorMs(200, [&] {
    // Consecutive passo values differ modulo 97, so each run stores a different amount from the
    // run before, between 10.00 and 10.96.
    mes->despesas[17].valor = Moeda::deCentavos(1000 + (++passo % 97));
    // The figures and colours are recomputed from the lines in memory, with no database access.
    // cores holds one colour per expense line, hence the check for 300.
    const ValoresMes v = CalcularValoresMes(*mes, hoje);
    if (v.cores.size() != 300) falha("figuras");
  });
  figura("ledger figures after a cell edit (logic)", edicao, "ms");
  razao("ledger figures after a cell edit against the month load", edicao, carga);

  // Month save: the expense side (the stored lines kept in the undo journal,
  // delete and 300 inserts in one transaction, then the database terms
  // re-read), against plain SQLite
  // doing the delete and the inserts in one transaction.
  preencheMes(*mes, 2023, 6);
  const double gravacao = melhorMs(40, [&] {
    if (!gravaDespesasMes(ctx, *mes).ok) falha("gravação do mês");
  });
  // Each run saves the expense and income sides together, while the raw reference stays the
  // expense-only transaction.
  const double ambos = melhorMs(40, [&] {
    if (!gravaDespesasMes(ctx, *mes).ok || !gravaReceitasMes(ctx, *mes).ok) falha("gravação");
  });
  // Amounts and notes are converted to UTF-8 before timing, so the raw loop measures only binding
  // and inserting. The lists must outlive every step, because the binds use SQLITE_STATIC.
  QList<QByteArray> valores, observacoes, tipos;
  for (const auto& l : mes->despesas) {
    // The raw side binds the amount as text formatted with two decimals, not as a number.
    valores.append(l.valor.formata(2).toUtf8());
    observacoes.append(l.observacao.toUtf8());
  }
  const double gravacaoBruta = melhorMs(40, [&] {
    // A single explicit transaction covers the delete and all 300 inserts, so the raw side commits
    // once per run.
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) falha("begin");
    sqlite3_stmt* del = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM tbMovDesp WHERE AnoMes=?", -1, &del, nullptr);
    sqlite3_bind_text(del, 1, "202306", -1, SQLITE_STATIC);
    if (sqlite3_step(del) != SQLITE_DONE) falha(sqlite3_errmsg(db));
    sqlite3_finalize(del);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, insereBruto, -1, &st, nullptr) != SQLITE_OK)
      falha(sqlite3_errmsg(db));
    for (int i = 0; i < mes->despesas.size(); ++i) {
      const LinhaDespesa& l = mes->despesas.at(i);
      // Resetting lets the one prepared insert run again for the next line; every parameter is
      // bound anew, so no value carries over from the line before.
      sqlite3_reset(st);
      sqlite3_bind_text(st, 1, "202306", -1, SQLITE_STATIC);
      sqlite3_bind_int(st, 2, l.codDespesa);
      sqlite3_bind_int(st, 3, l.item);
      // The forecast flag is stored as -1 for true and 0 for false.
      sqlite3_bind_int(st, 4, l.prevista ? -1 : 0);
      sqlite3_bind_int(st, 5, l.dataDespesa);
      sqlite3_bind_int(st, 6, l.dataVenc);
      sqlite3_bind_text(st, 7, valores.at(i).constData(), int(valores.at(i).size()), SQLITE_STATIC);
      sqlite3_bind_int(st, 8, l.dataPgto);
      sqlite3_bind_int(st, 9, l.codTipo);
      sqlite3_bind_text(st, 10, observacoes.at(i).constData(), int(observacoes.at(i).size()),
                        SQLITE_STATIC);
      // This phase has no receipts, so each line gets an empty name and a NULL picture.
      sqlite3_bind_text(st, 11, "", 0, SQLITE_STATIC);
      sqlite3_bind_null(st, 12);
      if (sqlite3_step(st) != SQLITE_DONE) falha(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) falha("commit");
  });
  // Undo of that save: the kept lines put back, the replaced ones kept (each
  // run undoes the one before, so every run moves 300 lines both ways).
  const double desfazer = melhorMs(40, [&] {
    // A failed undo stops the run, so each timed run really moved the month's lines.
    if (!desfazUltimaGravacao(ctx, LivroGravacao::Despesas, anoMes).ok) falha("desfazer");
  });
  figura("ledger month save (expense side: 300 lines)", gravacao, "ms");
  figura("ledger month save, both sides (300 expense, 20 income, 4 payroll)", ambos, "ms");
  figura("raw delete and 300 prepared inserts in one transaction", gravacaoBruta, "ms");
  razao("ledger month save", gravacao, gravacaoBruta);
  razao("ledger month save, both sides", ambos, gravacaoBruta);

  // The window, offscreen. A month chosen in the month box until the lines
  // are drawn in order with their colours and the figures show (the events
  // that follow, painting included, run); May and June (300 lines each) in
  // turns, so every choice really loads. Processor time of this thread.
  frmMovDesp janela(ctx, nullptr);
  // The window is shown and events are processed once before timing, so the first layout and paint
  // fall outside the measurement.
  janela.show();
  QCoreApplication::processEvents();
  int escolha = 0;
  // setCurrentIndex alone does not emit activated, which QComboBox emits only for a person's
  // choice. The signal is therefore emitted by hand to start the window's load, and processEvents
  // then runs the repaint.
  auto escolheMes = [&](int m) {
    janela.cboMes->setCurrentIndex(m - 1);
    emit janela.cboMes->activated(m - 1);
    QCoreApplication::processEvents();
  };
  // The year is chosen once; only the month changes inside the timed loop.
  janela.cboAno->setCurrentIndex(janela.cboAno->findText(QStringLiteral("2023")));
  const double cargaJanela = melhorCpuMs(30, [&] {
    // Odd values of escolha choose month 5 and even values month 6, so every run switches month
    // and loads 300 lines.
    escolheMes(++escolha % 2 ? 5 : 6);
    // MaxRows and the colour count confirm that the grid holds all 300 lines and that the figures
    // were computed for them.
    if (janela.SprMovDesp->MaxRows() != 300 || janela.valores().cores.size() != 300)
      falha("carga na janela");
  });

  // The same rows read by a raw prepared statement into a plain 12-column
  // table, drawn the same way.
  QTableWidget tabela;
  tabela.setColumnCount(12);
  // The table gets the window's size, so both draw a comparable area.
  tabela.resize(janela.size());
  tabela.show();
  QCoreApplication::processEvents();
  const char* leDespesas =
      "SELECT MovDesp.*, Tipo.DescTipo, CadDesp.DescDespesa FROM (tbMovDesp MovDesp LEFT JOIN "
      "tbTipoPgtoDesp Tipo ON MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN tbCadVuvovize CadDesp "
      "ON MovDesp.CodDespesa = CadDesp.CodDespesa WHERE MovDesp.AnoMes=?";
  auto texto = [](sqlite3_stmt* st, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                             sqlite3_column_bytes(st, c));
  };
  auto data = [](sqlite3_stmt* st, int c) {
    const int d = sqlite3_column_int(st, c);
    // A serial of zero means no date and gives an empty cell; any other serial is shown as
    // day/month/year.
    return d ? DiaSerial::paraData(d).toString(QStringLiteral("dd/MM/yyyy")) : QString();
  };
  // The columns by name, found once.
  int col[14] = {};
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, leDespesas, -1, &st, nullptr) != SQLITE_OK)
      falha(sqlite3_errmsg(db));
    const char* nomes[14] = {"AnoMes",      "CodDespesa",   "ItemDesp",           "DespPrevista",
                             "DataDespesa", "DiaVenc",      "ValorDespesa",       "DataPgto",
                             "CodTipo",     "ObsMovimento", "NomeImgComprovante", "imgComprovante",
                             "DescTipo",    "DescDespesa"};
    for (int i = 0; i < 14; ++i) {
      col[i] = -1;
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (qstrcmp(sqlite3_column_name(st, c), nomes[i]) == 0) col[i] = c;
      if (col[i] < 0) falha(nomes[i]);
    }
    sqlite3_finalize(st);
  }
  const double preenchimentoSimples = melhorCpuMs(30, [&] {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, leDespesas, -1, &st, nullptr) != SQLITE_OK)
      falha(sqlite3_errmsg(db));
    // The escolha counter continues from the window loop and still alternates between the measured
    // month and the month before, so every run reads a different month.
    sqlite3_bind_text(st, 1, ++escolha % 2 ? "202305" : "202306", -1, SQLITE_STATIC);
    QList<std::array<QString, 12>> linhas;
    while (sqlite3_step(st) == SQLITE_ROW)
      linhas.append({texto(st, col[13]) + QLatin1Char('-') + texto(st, col[1]), texto(st, col[2]),
                     QString::number(sqlite3_column_int(st, col[3]) ? 1 : 0), data(st, col[4]),
                     data(st, col[5]), texto(st, col[6]), data(st, col[7]),
                     texto(st, col[8]) + QLatin1Char('-') + texto(st, col[12]), texto(st, col[9]),
                     QString(), QString(), texto(st, col[10])});
    sqlite3_finalize(st);
    // Setting the count to 0 first drops the previous run's items, so every run builds all 300 ×
    // 12 items afresh; the table takes ownership of each new item.
    tabela.setRowCount(0);
    tabela.setRowCount(int(linhas.size()));
    for (int l = 0; l < linhas.size(); ++l)
      for (int c = 0; c < 12; ++c) tabela.setItem(l, c, new QTableWidgetItem(linhas[l][c]));
    // processEvents lets the table paint inside the measured processor time, as the window loop
    // does.
    QCoreApplication::processEvents();
    if (linhas.size() != 300) falha("tabela simples");
  });
  figura("ledger month load", cargaJanela, "ms");
  figura("plain table fill", preenchimentoSimples, "ms");
  razao("ledger month load", cargaJanela, preenchimentoSimples);

  // A value typed into a line: the line, the six figures and the colours
  // follow, from memory, and what changed is drawn again (the window's own
  // update: only the parts that changed).
  QCoreApplication::processEvents();
  // passo goes on from the logic edit loop. After its 200 runs, the first value typed comes from
  // passo 201, giving "301,1" with a decimal comma and unpadded cents.
  const double edicaoJanela = melhorCpuMs(200, [&] {
    ++passo;
    const QString valor = QStringLiteral("%1,%2").arg(100 + passo % 500).arg(passo % 100);
    // The value goes into the amount column of row 5 through the grid's person-entry path, and a
    // refused entry stops the run.
    if (!janela.SprMovDesp->entradaDaPessoa(frmMovDesp::ColValor, 5, valor))
      falha("edição na janela");
    QCoreApplication::processEvents();
  });
  figura("ledger cell edit", edicaoJanela, "ms");
  razao("ledger cell edit against the month load", edicaoJanela, cargaJanela);
  // --- The same month with 50 receipts of 1 MB (compressed pictures do not
  // shrink: random bytes stand for them). -----------------------------------
  preencheMes(*mes, 2023, 6);
  // Every sixth line from 0 to 294 gets a receipt, 50 in all, spread across the month.
  for (int i = 0; i < 50; ++i) {
    LinhaDespesa& l = mes->despesas[i * 6];
    // 1 << 20 is 1,048,576 bytes. The buffer is left uninitialised because fillRange then writes
    // all 262,144 32-bit words.
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    // Seeding with i + 1 gives each receipt its own bytes and the same bytes in every run.
    QRandomGenerator gerador(quint32(i + 1));
    gerador.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    // The receipt name is built from the month, the line's code and item, and the fixed clock's
    // current time.
    l.nomeComprovante = NomeComprovante(anoMes, l.codDespesa, l.item, a.relogio.agora());
    l.comprovante = bytes;
  }
  // The month is saved once before timing, so the loads below read the receipts back.
  if (!gravaDespesasMes(ctx, *mes).ok) falha("gravação com comprovantes");
  const double cargaComprovantes = melhorMs(5, [&] {
    mes = carregaMes(ctx, anoMes);
    if (!mes || mes->despesas.size() != 300) falha("carga com comprovantes");
  });
  const double pasta = melhorMs(5, [&] {
    // This writes the receipts of the loaded lines into the receipt folder. It is timed apart, and
    // added to the load in the second ratio below.
    if (!EscreveComprovantesNaPasta(ctx.sPathComprovantes, mes->despesas)) falha("pasta");
  });
  const double leituraComprovantes = melhorMs(5, [&] {
    const int n =
        leTudo(db,
               "SELECT MovDesp.*, Tipo.DescTipo, CadDesp.DescDespesa FROM (tbMovDesp MovDesp "
               "LEFT JOIN tbTipoPgtoDesp Tipo ON MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN "
               "tbCadVuvovize CadDesp ON MovDesp.CodDespesa = CadDesp.CodDespesa WHERE "
               "MovDesp.AnoMes=?",
               "202306") +
        leTudo(db,
               "SELECT MovRec.*, CadRec.DescRec, CadRec.TipoRec FROM tbMovReceita MovRec LEFT "
               "JOIN tbCadReceita CadRec ON CadRec.CodRec = MovRec.CodRec WHERE AnoMes=?",
               "202306") +
        leTudo(db, "SELECT * FROM tbMovFolhaPgto WHERE AnoMes=?", "202306");
    // The expected counts are the same as without receipts, because the receipts are carried in
    // existing rows and add none.
    if (n != 300 + 21 + 4) falha("leitura bruta com comprovantes");
  });
  figura("ledger month load with receipts (300 lines, 50 receipts of 1 MB)", cargaComprovantes,
         "ms");
  figura("receipt folder written at the load (50 archives)", pasta, "ms");
  figura("raw prepared read of the same rows and bytes", leituraComprovantes, "ms");
  razao("ledger month load with receipts", cargaComprovantes, leituraComprovantes);
  razao("ledger month load with receipts and the receipt folder", cargaComprovantes + pasta,
        leituraComprovantes);

  const double gravacaoComprovantes = melhorMs(3, [&] {
    if (!gravaDespesasMes(ctx, *mes).ok) falha("gravação com comprovantes");
  });
  QList<QByteArray> nomes;
  // Names, amounts and notes are rebuilt here because the loads above replaced mes with freshly
  // loaded lines.
  for (const auto& l : mes->despesas) nomes.append(l.nomeComprovante.toUtf8());
  valores.clear();
  observacoes.clear();
  for (const auto& l : mes->despesas) {
    valores.append(l.valor.formata(2).toUtf8());
    observacoes.append(l.observacao.toUtf8());
  }
  const double gravacaoBrutaComprovantes = melhorMs(3, [&] {
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) falha("begin");
    sqlite3_stmt* del = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM tbMovDesp WHERE AnoMes=?", -1, &del, nullptr);
    sqlite3_bind_text(del, 1, "202306", -1, SQLITE_STATIC);
    if (sqlite3_step(del) != SQLITE_DONE) falha(sqlite3_errmsg(db));
    sqlite3_finalize(del);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, insereBruto, -1, &st, nullptr) != SQLITE_OK)
      falha(sqlite3_errmsg(db));
    for (int i = 0; i < mes->despesas.size(); ++i) {
      const LinhaDespesa& l = mes->despesas.at(i);
      sqlite3_reset(st);
      sqlite3_bind_text(st, 1, "202306", -1, SQLITE_STATIC);
      sqlite3_bind_int(st, 2, l.codDespesa);
      sqlite3_bind_int(st, 3, l.item);
      sqlite3_bind_int(st, 4, l.prevista ? -1 : 0);
      sqlite3_bind_int(st, 5, l.dataDespesa);
      sqlite3_bind_int(st, 6, l.dataVenc);
      sqlite3_bind_text(st, 7, valores.at(i).constData(), int(valores.at(i).size()), SQLITE_STATIC);
      sqlite3_bind_int(st, 8, l.dataPgto);
      sqlite3_bind_int(st, 9, l.codTipo);
      sqlite3_bind_text(st, 10, observacoes.at(i).constData(), int(observacoes.at(i).size()),
                        SQLITE_STATIC);
      sqlite3_bind_text(st, 11, nomes.at(i).constData(), int(nomes.at(i).size()), SQLITE_STATIC);
      // Lines without a receipt bind NULL. The 50 with one bind their 1 MB blob in place from
      // mes->despesas, which therefore must outlive the step.
      if (l.comprovante.isEmpty())
        sqlite3_bind_null(st, 12);
      else
        sqlite3_bind_blob(st, 12, l.comprovante.constData(), int(l.comprovante.size()),
                          SQLITE_STATIC);
      if (sqlite3_step(st) != SQLITE_DONE) falha(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) falha("commit");
  });
  figura("ledger month save with receipts (300 lines, 50 receipts of 1 MB)", gravacaoComprovantes,
         "ms");
  figura("raw delete and 300 prepared inserts with the same bytes in one transaction",
         gravacaoBrutaComprovantes, "ms");
  razao("ledger month save with receipts", gravacaoComprovantes, gravacaoBrutaComprovantes);

  // --- The annual summary over ten years of months of 300 lines. ------------
  for (int i = 0; i < 96; ++i) {
    // This adds 96 months in the eight years before the two years already stored, so the database
    // holds 120 months of 300 lines each.
    const int ano = 2014 + i / 12, m = 1 + i % 12;
    MovimentoMes outro;
    // The month key is set by hand, since outro is not loaded through carregaMes; only its expense
    // side is saved.
    outro.anoMes = QStringLiteral("%1%2").arg(ano).arg(m, 2, 10, QLatin1Char('0'));
    preencheMes(outro, ano, m);
    if (!gravaDespesasMes(ctx, outro).ok) falha("dez anos");
  }
  std::optional<TabelaResumoAnual> resumo;
  const double anual = melhorMs(20, [&] {
    resumo = PreencherResumoAnualDesp(ctx, anoMes);
    // The summary must have 15 lines, one more than the 14 expense codes.
    if (!resumo || resumo->linhas.size() != 15) falha("resumo anual");
  });
  const double anualBruto = melhorMs(20, [&] {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(
            db,
            "SELECT MovDesp.AnoMes, tbCadVuvovize.DescDespesa, Sum(MovDesp.ValorDespesa) AS "
            "SomaDeValorDespesa FROM tbMovDesp MovDesp LEFT JOIN tbCadVuvovize ON "
            "MovDesp.CodDespesa = tbCadVuvovize.CodDespesa GROUP BY tbCadVuvovize.DescDespesa, "
            "MovDesp.AnoMes HAVING MovDesp.AnoMes BETWEEN ? AND ? ORDER BY "
            "tbCadVuvovize.DescDespesa, MovDesp.AnoMes",
            -1, &st, nullptr) != SQLITE_OK)
      falha(sqlite3_errmsg(db));
    // The range covers the twelve months ending with the measured month.
    sqlite3_bind_text(st, 1, "202207", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "202306", -1, SQLITE_STATIC);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) ++n;
    sqlite3_finalize(st);
    // 14 descriptions × 12 months = 168 groups are expected.
    if (n != 14 * 12) falha("resumo bruto");
  });
  figura("annual summary (ten years of 300-line months)", anual, "ms");
  figura("raw grouped query of the annual summary", anualBruto, "ms");
  razao("annual summary", anual, anualBruto);
  figura("undo of the month save (expense side: 300 lines)", desfazer, "ms");
  // The undo is set against the raw expense save, which writes the same 300 lines in one
  // transaction.
  razao("undo of the month save", desfazer, gravacaoBruta);
  return 0;
}
