// bench_mes: the month ledger without a window, on a month of 300 expense
// lines, 20 income lines and 4 payroll rows, beside plain SQLite doing the
// same reads and writes in the same run. Figures are the best of several
// repetitions.
#include "AmbienteTeste.h"
#include "data/DiarioGravacao.h"
#include "data/TransacaoGuarda.h"
#include "expenses/CalculoMes.h"
#include "expenses/FolhaPagamento.h"
#include "expenses/MovimentoMes.h"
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

void razao(const char* nome, double nosso, double referencia) {
  std::printf("%s ratio: %.2f\n", nome, referencia > 0 ? nosso / referencia : 0.0);
}

[[noreturn]] void falha(const char* o_que) {
  std::fprintf(stderr, "bench_mes: %s\n", o_que);
  std::exit(1);
}

// A month as a household keeps it: 300 expense lines over the 14 expenses,
// half paid, 20 income lines, 4 payroll rows.
void preencheMes(MovimentoMes& mes, int ano, int m) {
  mes.despesas.clear();
  for (int i = 0; i < 300; ++i) {
    LinhaDespesa l;
    const int cod = 1 + i % 14;
    l.defineDespesa(textoDespesa(QStringLiteral("Despesa %1").arg(cod), cod));
    l.item = 1 + i / 14;
    l.prevista = i % 5 == 0;
    l.dataDespesa = DiaSerial::deData(QDate(ano, m, 1 + i % 28));
    l.dataVenc = l.dataDespesa;
    l.valor = Moeda::deCentavos(1000 + (i * 7919) % 250000);
    l.dataPgto = i % 2 ? l.dataVenc : 0;
    if (i % 7) l.defineTipo(textoTipoPgto(1 + i % 4, QStringLiteral("Tipo")));
    l.observacao = QStringLiteral("observação %1").arg(i);
    mes.despesas.append(l);
  }
  mes.receitas.clear();
  for (int i = 0; i < 20; ++i) {
    LinhaReceita r;
    r.item = i + 2;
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
    CalculaFolhaPagto(f, mes.tabelas, true);
  }
}

const char* insereBruto =
    "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DespPrevista, DataDespesa, DiaVenc, "
    "ValorDespesa, DataPgto, CodTipo, ObsMovimento, NomeImgComprovante, imgComprovante) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?)";

// Reads every row of a statement and copies the values out, as any caller
// must.
int leTudo(sqlite3* db, const char* sql, const char* anoMes) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) falha(sqlite3_errmsg(db));
  sqlite3_bind_text(st, 1, anoMes, -1, SQLITE_STATIC);
  int linhas = 0;
  const int n = sqlite3_column_count(st);
  QList<QVariant> valores;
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
  QCoreApplication app(argc, argv);
  AmbienteTeste a(QDateTime(QDate(2023, 6, 15), QTime(10, 0)));
  if (!a.inicia()) falha("início");
  auto& ctx = *a.ctx;

  // Two years of months around the one measured.
  for (int i = 0; i < 24; ++i) {
    const int ano = 2022 + i / 12, m = 1 + i % 12;
    auto mes = carregaMes(ctx, QStringLiteral("%1%2").arg(ano).arg(m, 2, 10, QLatin1Char('0')));
    if (!mes) falha("carga");
    preencheMes(*mes, ano, m);
    if (!gravaDespesasMes(ctx, *mes).ok || !gravaReceitasMes(ctx, *mes).ok) falha("gravação");
  }
  const QString anoMes = QStringLiteral("202306");
  sqlite3* db = ctx.cnConexao->handle();

  // Month load into the value the window holds.
  std::optional<MovimentoMes> mes;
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
    if (n != 300 + 21 + 4) falha("leitura bruta");
  });
  figura("ledger month load (logic, lists, figures' database terms)", carga, "ms");
  figura("raw prepared read of the same rows", leituraBruta, "ms");
  razao("ledger month load (logic)", carga, leituraBruta);

  // A cell typed: the figures and every line's colour, from memory.
  const QDate hoje = a.relogio.hoje();
  int passo = 0;
  const double edicao = melhorMs(200, [&] {
    mes->despesas[17].valor = Moeda::deCentavos(1000 + (++passo % 97));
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
  const double ambos = melhorMs(40, [&] {
    if (!gravaDespesasMes(ctx, *mes).ok || !gravaReceitasMes(ctx, *mes).ok) falha("gravação");
  });
  QList<QByteArray> valores, observacoes, tipos;
  for (const auto& l : mes->despesas) {
    valores.append(l.valor.formata(2).toUtf8());
    observacoes.append(l.observacao.toUtf8());
  }
  const double gravacaoBruta = melhorMs(40, [&] {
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
    if (!desfazUltimaGravacao(ctx, LivroGravacao::Despesas, anoMes).ok) falha("desfazer");
  });
  figura("ledger month save (expense side: 300 lines)", gravacao, "ms");
  figura("ledger month save, both sides (300 expense, 20 income, 4 payroll)", ambos, "ms");
  figura("raw delete and 300 prepared inserts in one transaction", gravacaoBruta, "ms");
  razao("ledger month save", gravacao, gravacaoBruta);
  razao("ledger month save, both sides", ambos, gravacaoBruta);
  figura("undo of the month save (expense side: 300 lines)", desfazer, "ms");
  razao("undo of the month save", desfazer, gravacaoBruta);
  return 0;
}
