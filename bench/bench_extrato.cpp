// bench_extrato: the statement import, the reports and the maintenance of
// the database file against references measured in the same run: the OFX
// reader against ofxdump (Debian's ofx package) on the same file, the whole
// import against plain prepared inserts of the same lines in one
// transaction, the report "Total Vuvovize Geral" over ten years (36,000
// lines) into the result sheet, offscreen, against the plain query, and the
// compaction of a 100 MB database against VACUUM plus "zip -6" of the file.
#include "AmbienteTeste.h"
#include "data/TransacaoGuarda.h"
#include "kit/PlanilhaZuq.h"
#include "statements/CompactacaoBanco.h"
#include "statements/DefinicaoRelatorio.h"
#include "statements/ImportaExtratoOfx.h"
#include "statements/LeitorOfx.h"
#include "statements/PeriodoRelatorio.h"
#include "statements/ui/sysfrmSpreadDinamica.h"
#include "util/DiaSerial.h"
#include "util/Moeda.h"

#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zuq;

namespace {

// Number of transactions written to the OFX file. The reader check, the import count and the
// insert count all compare against it, so changing it changes every expected count in the run.
constexpr int Lancamentos = 10000;

// Runs f the given number of times and returns the fastest run in wall milliseconds. Any real run
// replaces the 1e300 start, but with zero repetitions 1e300 is returned.
double melhorMs(int repeticoes, const std::function<void()>& f) {
  double melhor = 1e300;
  for (int i = 0; i < repeticoes; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
  }
  return melhor;
}

// Flushes after each figure so printed lines survive a later abort.
void figura(const char* nome, double valor, const char* unidade) {
  std::printf("%s: %.3f %s\n", nome, valor, unidade);
  std::fflush(stdout);
}

// Divides ours by the reference, so 2.00 means ours took twice as long. A reference of zero or
// less prints 0.00 instead of dividing.
void razao(const char* nome, double nosso, double referencia) {
  std::printf("%s ratio: %.2f\n", nome, referencia > 0 ? nosso / referencia : 0.0);
  std::fflush(stdout);
}

// A year of a checking account in OFX 1.02 with every element closed and
// memos in UTF-8.
QByteArray geraOfx() {
  // Header and opening elements of the statement. The transactions are appended after this and the
  // closing elements after the loop, so the order of the appends builds the document.
  QByteArray o =
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
      "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
      "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
      "<DTSERVER>20251231120000[-3:BRT]</DTSERVER><LANGUAGE>POR</LANGUAGE></SONRS>"
      "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE>"
      "<SEVERITY>INFO</SEVERITY></STATUS>\r\n<STMTRS><CURDEF>BRL</CURDEF>\r\n<BANKACCTFROM>"
      "<BANKID>341</BANKID><BRANCHID>1234</BRANCHID><ACCTID>12345-6</ACCTID>"
      "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
      "<DTSTART>20250101</DTSTART>\r\n<DTEND>20251231</DTEND>\r\n";
  // Memos with accented letters, cycled by i % 4, so each appears 2,500 times.
  const char* memos[] = {"PAGAMENTO DE BOLETO – ÁGUA E ESGOTO", "TRANSFERÊNCIA PIX RECEBIDA",
                         "COMPRA CARTÃO DÉBITO PADARIA SÃO JOÃO", "TARIFA MANUTENÇÃO CONTA"};
  const QDate inicio(2025, 1, 1);
  for (int i = 0; i < Lancamentos; ++i) {
    // Spreads the transactions over the year with integer arithmetic. For example i = 5000 gives
    // day 182 and i = 9999 gives day 364, which is 31 December.
    const QDate d = inicio.addDays(i * 365 / Lancamentos);
    const QByteArray data = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    // Amounts in cents between -250,000 and 249,999. For example i = 1 gives 7919 - 250000 =
    // -242081, written as -2420.81 with type DEBIT.
    const qint64 centavos = (i * 7919) % 500000 - 250000;
    // FITID is the fixed eight-digit date followed by i, so no two transactions share one. The
    // check number is 100000 + i.
    o += "<STMTTRN>\r\n  <TRNTYPE>" + QByteArray(centavos < 0 ? "DEBIT" : "CREDIT") +
         "</TRNTYPE>\r\n  <DTPOSTED>" + data + "120000[-3:BRT]</DTPOSTED>\r\n  <TRNAMT>" +
         QByteArray::number(double(centavos) / 100, 'f', 2) + "</TRNAMT>\r\n  <FITID>" + data +
         QByteArray::number(i) + "</FITID>\r\n  <CHECKNUM>" + QByteArray::number(100000 + i) +
         "</CHECKNUM>\r\n  <MEMO>" + memos[i % 4] + " " + QByteArray::number(i) +
         "</MEMO>\r\n</STMTTRN>\r\n";
  }
  // The ledger balance is fixed text and is not derived from the amounts.
  o += "</BANKTRANLIST>\r\n<LEDGERBAL><BALAMT>1234.56</BALAMT><DTASOF>20251231</DTASOF>"
       "</LEDGERBAL>\r\n</STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n";
  return o;
}

// Counts the rows of tbExtratoCC. Each import or insert run calls it to confirm exactly
// Lancamentos rows were written.
int contaLinhas(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM tbExtratoCC", -1, &st, nullptr);
  sqlite3_step(st);
  const int n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return n;
}

// Ten years of expenses, 300 lines a month, through the report that lists
// them all, into the result sheet (shown offscreen), against the same
// statement run on the bare connection with every value copied out.
void relatorioNaPlanilha() {
  // Each call builds its own test environment and database. A failed start aborts before any
  // timing.
  AmbienteTeste a;
  if (!a.inicia()) std::abort();
  auto& ctx = *a.ctx;
  sqlite3* db = ctx.cnConexao->handle();
  {
    // All 36,000 inserts (10 years x 12 months x 300) run under one transaction guard, committed
    // by confirma.
    TransacaoGuarda t(ctx);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DataDespesa, "
                       "DespPrevista, DiaVenc, ValorDespesa, DataPgto, CodTipo) VALUES "
                       "(?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int ano = 2017; ano < 2027; ++ano)
      for (int mes = 1; mes <= 12; ++mes) {
        // AnoMes is year*100+month as text, e.g. 2023*100+6 gives "202306".
        const QByteArray anoMes = QByteArray::number(ano * 100 + mes);
        for (int i = 0; i < 300; ++i) {
          // Days cycle from 1 to 28, so every month, February included, gets a valid date.
          const int dia = DiaSerial::deData(QDate(ano, mes, 1 + i % 28));
          // Values start at 1000 cents, and (i*7919)%250000 keeps them below 251,000 cents. They
          // are stored as text formatted by Moeda.
          const QByteArray valor = Moeda::deCentavos(1000 + (i * 7919) % 250000).formata().toUtf8();
          sqlite3_bind_text(st, 1, anoMes.constData(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_int(st, 2, 1 + i % 14);
          sqlite3_bind_int(st, 3, i + 1);
          sqlite3_bind_int(st, 4, dia);
          // Even items store -1 and odd items 0. DataPgto is 0 when i is a multiple of 3 and the
          // day otherwise.
          sqlite3_bind_int(st, 5, i % 2 == 0 ? -1 : 0);
          sqlite3_bind_int(st, 6, dia);
          sqlite3_bind_text(st, 7, valor.constData(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_int(st, 8, i % 3 ? dia : 0);
          sqlite3_bind_int(st, 9, 1 + i % 4);
          if (sqlite3_step(st) != SQLITE_DONE) std::abort();
          sqlite3_reset(st);
        }
      }
    sqlite3_finalize(st);
    t.confirma();
  }
  // Builds the report's SQL for monthly periods from January 2017 to December 2026, the same span
  // that was inserted.
  const DefinicaoRelatorio* def = DefinicaoRelatorio::porFuncao(QStringLiteral("RelMovVuvovize"));
  const QString sql =
      def->sql(RetornaPeriodo(PeriodoMeses, QDate(2017, 1, 1), QDate(2026, 12, 1)).periodo);
  // Both timed runs abort unless they yield exactly this many rows.
  constexpr int Linhas = 36000;

  // The sheet is shown and events processed before timing, so setting up the window stays outside
  // the timed runs.
  sysfrmSpreadDinamica folha(ctx, nullptr);
  folha.show();
  QApplication::processEvents();
  const double nossa = melhorMs(3, [&] {
    folha.MontaPlanilha(sql, def->titulo);
    // Also requires text in column 9 of the last row, so a sheet left short or empty aborts
    // instead of reporting a fast time.
    if (folha.sprPlanilha->MaxRows() != Linhas || folha.sprPlanilha->texto(9, Linhas).isEmpty())
      std::abort();
  });
  // The reference runs the statement as translated by the program's data layer, so both sides
  // execute the same SQL on the same connection.
  const QByteArray traduzida = ctx.dados().traducao(sql).sql.toUtf8();
  // Prepares, steps every row and copies each column into a QVariant by its storage type. It pays
  // the conversion a caller would, but builds no sheet.
  const double referencia = melhorMs(3, [&] {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, traduzida.constData(), -1, &st, nullptr) != SQLITE_OK) std::abort();
    const int n = sqlite3_column_count(st);
    QList<QVariant> valores;
    int linhas = 0;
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
          default:
            valores.append(QVariant());
        }
      }
    }
    sqlite3_finalize(st);
    if (linhas != Linhas) std::abort();
  });
  figura("report of 36,000 lines into the result sheet (offscreen)", nossa, "ms");
  figura("the same statement on the bare connection", referencia, "ms");
  razao("report sheet vs plain query", nossa, referencia);
}

}  // namespace

int main(int argc, char** argv) {
  // The result sheet is measured offscreen unless a display is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // With --planilha only the sheet benchmark runs. Without it, the full sequence below runs, which
  // also includes the sheet benchmark.
  const bool soPlanilha = app.arguments().contains(QStringLiteral("--planilha"));
  if (soPlanilha) {
    relatorioNaPlanilha();
    return 0;
  }
  // The generated OFX lives in this temporary directory, which is removed when tmp leaves scope at
  // the end of main.
  QTemporaryDir tmp;
  const QString arquivoOfx = tmp.filePath(QStringLiteral("extrato.ofx"));
  {
    QFile f(arquivoOfx);
    // The scope closes the QFile, so the data is on disk before the file is measured and read.
    if (!f.open(QIODevice::WriteOnly) || f.write(geraOfx()) < 0) return 1;
  }
  // Size in MB of 1,048,576 bytes.
  figura("ofx file", QFileInfo(arquivoOfx).size() / 1048576.0, "MB");

  // The reader against ofxdump on the same file.
  const double leitura = melhorMs(5, [&] {
    const auto r = LeitorOfx::leArquivo(arquivoOfx);
    // Aborts unless parsing succeeds and finds every transaction, so a failing reader cannot look
    // fast.
    if (!r.ok || r.quantidadeLancamentos() != Lancamentos) std::abort();
  });
  figura("ofx reader (10,000 transactions)", leitura, "ms");
  // ofxdump is searched for on the PATH. If it is absent, the comparison is skipped instead of
  // failing the run.
  const QString ofxdump = QStandardPaths::findExecutable(QStringLiteral("ofxdump"));
  if (ofxdump.isEmpty()) {
    std::printf("ofxdump: not installed (Debian package ofx); comparison skipped\n");
  } else {
    const double referencia = melhorMs(3, [&] {
      QProcess p;
      // Output is discarded and process start-up is part of the reference time. The ten-minute
      // wait aborts the run if the process hangs.
      p.setStandardOutputFile(QProcess::nullDevice());
      p.setStandardErrorFile(QProcess::nullDevice());
      p.start(ofxdump, {arquivoOfx});
      if (!p.waitForFinished(600000)) std::abort();
    });
    figura("ofxdump (same file)", referencia, "ms");
    razao("ofx reader vs ofxdump", leitura, referencia);
  }

  // The whole import (read, range delete, lookup and insert of each line, one
  // transaction) against the same lines as prepared inserts in plain SQLite.
  {
    AmbienteTeste a;
    if (!a.inicia()) return 1;
    auto& ctx = *a.ctx;
    sqlite3* db = ctx.cnConexao->handle();
    const double importacao = melhorMs(3, [&] {
      // Emptied before each repetition, so every import starts from the same table.
      sqlite3_exec(db, "DELETE FROM tbExtratoCC", nullptr, nullptr, nullptr);
      const auto r = ImportaGravaExtratoCC_ofx(ctx, arquivoOfx);
      if (!r.ok || contaLinhas(db) != Lancamentos) std::abort();
    });
    // The file is read once, outside the timing, to build the reference rows. Only Lancamento
    // records are kept.
    const auto lidos = LeitorOfx::leArquivo(arquivoOfx).registros();
    struct Linha {
      qint64 banco, conta, seq;
      int data;
      QByteArray valor, cheque, memo;
    };
    QList<Linha> linhas;
    for (const auto& r : lidos) {
      if (r.tipo != RegistroExtrato::Tipo::Lancamento) continue;
      // Turns the formatted value into dot-decimal text by removing '.' and then turning ',' into
      // '.', so "1.234,56" becomes "1234.56".
      QString v = r.valor.formata(2);
      v.remove(QLatin1Char('.'));
      v.replace(QLatin1Char(','), QLatin1Char('.'));
      linhas.append({r.banco, r.ageConta, r.seq, r.data, v.toUtf8(), r.numChq.toUtf8(),
                     r.descricao.toUtf8()});
    }
    const double insercoes = melhorMs(3, [&] {
      sqlite3_exec(db, "DELETE FROM tbExtratoCC", nullptr, nullptr, nullptr);
      // One explicit transaction around all inserts, like the import.
      sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db,
                         "INSERT INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,"
                         "Descricao,SaldoExtrato) VALUES (?,?,?,?,?,?,?,'0.00')",
                         -1, &st, nullptr);
      for (const Linha& l : linhas) {
        sqlite3_bind_int64(st, 1, l.banco);
        sqlite3_bind_int64(st, 2, l.conta);
        sqlite3_bind_int(st, 3, l.data);
        sqlite3_bind_int64(st, 4, l.seq);
        // SQLITE_STATIC is enough because the byte arrays in linhas are not changed and outlive
        // every step and reset.
        sqlite3_bind_text(st, 5, l.valor.constData(), int(l.valor.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 6, l.cheque.constData(), int(l.cheque.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 7, l.memo.constData(), int(l.memo.size()), SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) std::abort();
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      if (contaLinhas(db) != Lancamentos) std::abort();
    });
    figura("ofx import (10,000 transactions)", importacao, "ms");
    figura("10,000 prepared inserts in one transaction", insercoes, "ms");
    razao("ofx import vs plain inserts", importacao, insercoes);
  }

  relatorioNaPlanilha();

  // Compaction of a 100 MB database against VACUUM and zip -6 of a copy.
  {
    AmbienteTeste a;
    if (!a.inicia()) return 1;
    auto& ctx = *a.ctx;
    sqlite3* db = ctx.cnConexao->handle();
    // Fills about 300,000 rows of hex text, then deletes every tenth row, leaving free pages for
    // compaction to reclaim.
    sqlite3_exec(db,
                 "CREATE TABLE zz_carga (a TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n WHERE i < 300000) INSERT INTO zz_carga SELECT "
                 "printf('%08d %s', i, hex(randomblob(140))) FROM n; "
                 "DELETE FROM zz_carga WHERE rowid % 10 = 0;",
                 nullptr, nullptr, nullptr);
    // The connection is closed before the size is read and the file copied. The compaction then
    // receives ctx with no open connection.
    ctx.cnConexao.reset();
    figura("database before compaction", QFileInfo(a.arquivoBanco()).size() / 1048576.0, "MB");
    const QString copia = a.pasta.filePath(QStringLiteral("referencia.mdb"));
    // The reference works on an untouched copy of the same uncompacted file.
    QFile::copy(a.arquivoBanco(), copia);

    QElapsedTimer t;
    t.start();
    // Timed once rather than best-of, since compaction changes the very file it works on.
    const auto r = CompactarDataBase_MDB(ctx);
    const double nossa = t.nsecsElapsed() / 1e6;
    if (!r.ok) {
      std::printf("compaction failed: %s\n", qPrintable(r.mensagem));
      return 1;
    }
    figura("database after compaction", r.depois / 1048576.0, "MB");
    figura("compaction (zip, copy, check, swap)", nossa, "ms");

    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
      std::printf("zip: not installed; comparison skipped\n");
      return 0;
    }
    // The reference time covers opening the copy with the test key, VACUUM, closing, and zipping.
    t.restart();
    {
      // The scope closes the connection before zip reads the file.
      Conexao c;
      if (!c.abre(copia, AmbienteTeste::chaveTeste(), false, nullptr) ||
          !c.executaDireto(QStringLiteral("VACUUM")))
        return 1;
    }
    QProcess p;
    // -6 sets the level, -q silences output, and -j stores the file without its folder path.
    p.start(zip, {QStringLiteral("-6"), QStringLiteral("-q"), QStringLiteral("-j"),
                  a.pasta.filePath(QStringLiteral("referencia.zip")), copia});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return 1;
    const double referencia = t.nsecsElapsed() / 1e6;
    figura("VACUUM + zip -6 of the same file", referencia, "ms");
    razao("compaction vs VACUUM + zip -6", nossa, referencia);
  }
  return 0;
}
