// bench_gateway: the cost of the gateway against plain SQLite on the same
// file, in the same run. A database with 10 years x 12 months x 300 expense
// lines; figures are the best of several repetitions.
#include "AmbienteTeste.h"
#include "data/TransacaoGuarda.h"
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

// Best of repeticoes runs of f, in wall milliseconds. With zero repetitions 1e300 comes back.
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

void figura(const char* nome, double valor, const char* unidade) {
  std::printf("%s: %.3f %s\n", nome, valor, unidade);
}

// Ours over the reference. A reference of zero or less prints 0.00 instead of dividing.
void razao(const char* nome, double nosso, double referencia) {
  std::printf("%s ratio: %.2f\n", nome, referencia > 0 ? nosso / referencia : 0.0);
}

// Differs from the SQLite text below only in doubled spaces, so both sides run the same statement
// in substance.
const char* consultaMesJet =
    "SELECT MovDesp.*, Tipo.DescTipo, CadDesp.DescDespesa  FROM (tbMovDesp MovDesp LEFT JOIN "
    "tbTipoPgtoDesp Tipo ON MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN tbCadVuvovize CadDesp ON "
    "MovDesp.CodDespesa = CadDesp.CodDespesa  WHERE MovDesp.AnoMes=?";
const char* consultaMesSqlite =
    "SELECT MovDesp.*, Tipo.DescTipo, CadDesp.DescDespesa FROM (tbMovDesp MovDesp LEFT JOIN "
    "tbTipoPgtoDesp Tipo ON MovDesp.CodTipo = Tipo.CodTipo) LEFT JOIN tbCadVuvovize CadDesp ON "
    "MovDesp.CodDespesa = CadDesp.CodDespesa WHERE MovDesp.AnoMes=?";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Building a new database, with the key derivation of a real password.
  double construcao = 0, derivacao = 0;
  {
    AmbienteTeste a(QDateTime::currentDateTime(), false);
    QElapsedTimer t;
    t.start();
    if (!a.inicia()) return 1;
    construcao = t.nsecsElapsed() / 1e6;
    const QString senha = a.ctx->sSenhaBanco;
    const QString arquivo = a.arquivoBanco();
    // Closes the environment's connection so that each timed open below starts from the file and
    // the password.
    a.ctx->cnConexao.reset();
    // Each repetition opens the file and closes it when c leaves scope. The best of five is taken
    // as the cost of one open.
    derivacao = melhorMs(5, [&] {
      Conexao c;
      c.abre(arquivo, senha, false, nullptr);
    });
  }
  figura("new database build", construcao, "ms");
  figura("key derivation (one open)", derivacao, "ms");
  // An estimate: the single timed build minus the best single open.
  figura("new database build without key derivation", construcao - derivacao, "ms");

  AmbienteTeste a;
  if (!a.inicia()) return 1;
  auto& ctx = *a.ctx;
  {
    // All 36,000 inserts go through ctx.executa inside one transaction.
    TransacaoGuarda t(ctx);
    const QString insere = QStringLiteral(
        "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DataDespesa, DespPrevista, DiaVenc, "
        "ValorDespesa, DataPgto, CodTipo, ObsMovimento, NomeImgComprovante) VALUES "
        "(?,?,?,?,?,?,?,?,?,?,?)");
    for (int ano = 2017; ano < 2027; ++ano)
      for (int mes = 1; mes <= 12; ++mes) {
        // Zero-padded month, e.g. 2023 and 6 give "202306", the month queried below.
        const QString anoMes = QStringLiteral("%1%2").arg(ano).arg(mes, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < 300; ++i) {
          const int cod = 1 + i % 14;
          const int dia = DiaSerial::deData(QDate(ano, mes, 1 + i % 28));
          const QString valor = Moeda::deCentavos(1000 + (i * 7919) % 250000).formata();
          // DespPrevista is passed as a bool (true for even i). DataPgto is 0 when i is a multiple
          // of 3.
          ctx.executa(insere, {anoMes, cod, i + 1, dia, i % 2 == 0, dia, valor, i % 3 ? dia : 0,
                               1 + i % 4, QStringLiteral("observação %1").arg(i), QString()});
        }
      }
    t.confirma();
  }
  // June 2023 holds exactly 300 lines, which both month-load loops check.
  const QVariantList mes = {QStringLiteral("202306")};
  sqlite3* db = ctx.cnConexao->handle();

  // The gateway run aborts unless 300 rows come back, so a broken query cannot report a fast time.
  const double mesGateway = melhorMs(200, [&] {
    auto rs = ctx.consulta(QString::fromLatin1(consultaMesJet), mes);
    if (!rs || rs->quantidadeLinhas() != 300) std::abort();
  });
  const double mesBruto = melhorMs(200, [&] {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, consultaMesSqlite, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "202306", -1, SQLITE_STATIC);
    int linhas = 0;
    const int n = sqlite3_column_count(st);
    QList<QVariant> valores;
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++linhas;
      // The reference also copies every value out, as any caller must.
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
            break;
        }
      }
    }
    sqlite3_finalize(st);
    if (linhas != 300) std::abort();
  });
  figura("month load through the gateway", mesGateway, "ms");
  figura("month load through a raw prepared statement", mesBruto, "ms");
  razao("month load", mesGateway, mesBruto);

  double total = 0;
  const double somaGateway = melhorMs(200, [&] {
    auto rs = ctx.consulta(
        QStringLiteral("SELECT Sum(Valordespesa) AS TotalDesp FROM tbMovDesp  Where AnoMes =?"),
        mes);
    // The gateway's Sum over the text values. It is checked against the C++ sum below.
    total = rs->campo(0).toDouble();
  });
  double totalBruto = 0;
  const double somaBruta = melhorMs(200, [&] {
    // Plain SQLite cannot sum "1.234,56": the reference reads the texts and
    // adds them in C++.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ValorDespesa FROM tbMovDesp WHERE AnoMes = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "202306", -1, SQLITE_STATIC);
    Moeda soma;
    // Dereferences the result of deTexto, so every stored value must parse as money.
    while (sqlite3_step(st) == SQLITE_ROW)
      soma += *Moeda::deTexto(
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    totalBruto = soma.toDouble();
  });
  // The half-cent tolerance absorbs rounding in the double totals. A mismatch exits with 1 before
  // any month-total figure is printed.
  if (qAbs(total - totalBruto) > 0.005) {
    std::fprintf(stderr, "somas diferentes: %f %f\n", total, totalBruto);
    return 1;
  }
  figura("month total through the gateway", somaGateway, "ms");
  figura("month total through a raw statement summed in C++", somaBruta, "ms");
  razao("month total", somaGateway, somaBruta);
  return 0;
}
