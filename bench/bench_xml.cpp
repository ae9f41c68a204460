// Exports and imports 50,000 expense lines through the XML table backup on a
// real database. References measured in the same run: xmllint --noout parsing
// the same file (for our reader), and a plain loop of one prepared INSERT
// inserting the same rows in one transaction (for the whole import, which
// also reads and checks the file, backs up the current rows and deletes
// them). Prints "name: value unit" and "name ratio: x" (ours divided by the
// reference; lower is better).
#include "backup/XmlImpExp.h"
#include "context/ContextoSistema.h"
#include "context/IniciaSistema.h"
#include "data/ComandoSql.h"
#include "data/Conexao.h"
#include "data/RecordsetXml.h"
#include "data/TransacaoGuarda.h"
#include "services/ArquivosRoteirizados.h"
#include "services/MensagensRoteirizadas.h"
#include "services/RelogioFixo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

using namespace zuq;

namespace {

// This row count is expected back after the export, the read and the import, and the figures are
// turned into rows per second with it.
constexpr int Linhas = 50000;

bool preenche(ContextoSistema& ctx) {
  // All 50,000 inserts run under one guard, and confirma commits them at the end; a failed insert
  // returns false before that.
  TransacaoGuarda t(ctx);
  // The fixed seed makes the amounts and receipt bytes repeat from run to run.
  QRandomGenerator r(2007);
  const QString sql = QStringLiteral(
      "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DataDespesa, DespPrevista, DiaVenc, "
      "ValorDespesa, DataPgto, CodTipo, ObsMovimento, NomeImgComprovante, imgComprovante) "
      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
  for (int i = 0; i < Linhas; ++i) {
    // Each 100 consecutive rows share a month, and 1200 rows make a year: i = 12345 gives year
    // offset 10 and month 123 % 12 + 1 = 4.
    const QString anoMes =
        QStringLiteral("%1%2").arg(2000 + i / 1200).arg(i / 100 % 12 + 1, 2, 10, QLatin1Char('0'));
    QByteArray recibo;
    // Every tenth row gets 300 random bytes and a receipt name; the others store NULL in both
    // columns.
    if (i % 10 == 0) {
      recibo.resize(300);
      for (char& c : recibo) c = char(r.bounded(256));
    }
    // The note mixes &, <, > and double quotes, so the export must escape them and the import must
    // read them back. The amount is text with a decimal comma and two-digit cents, such as
    // "4999,07".
    const QVariantList v{
        anoMes,
        i % 100 + 1,
        i,
        39083 + i % 3000,
        i % 3 == 0,
        i % 28 + 1,
        QStringLiteral("%1,%2").arg(r.bounded(5000)).arg(r.bounded(100), 2, 10, QLatin1Char('0')),
        39090 + i % 3000,
        i % 8 + 1,
        QStringLiteral("Observação nº %1 & <pão> \"leite\"").arg(i),
        recibo.isEmpty() ? QVariant() : QVariant(QStringLiteral("recibo%1.zip").arg(i)),
        recibo.isEmpty() ? QVariant() : QVariant(recibo)};
    if (!ctx.executa(sql, v, true).ok()) return false;
  }
  return t.confirma();
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The reference for the import: the rows of the file, already read, inserted
// by one prepared statement bound row after row, inside one transaction.
double insercaoSimples(ContextoSistema& ctx, const Recordset& rs) {
  Conexao& c = *ctx.cnConexao;
  // The rows left by the import are deleted first, outside the timed part, so the reference fills
  // an empty table just as the import did.
  if (!c.executaDireto(QStringLiteral("DELETE FROM tbMovDesp"))) return -1;
  QStringList nomes, marcas;
  for (const ColunaRecordset& col : rs.colunas()) {
    // Recordset column names may carry a table prefix, and mid after the dot drops it. A name
    // without a dot is kept whole, since indexOf returns -1 and mid(0) takes everything.
    nomes << col.nome.mid(col.nome.indexOf(QLatin1Char('.')) + 1);
    marcas << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO tbMovDesp (") + nomes.join(QLatin1Char(',')) +
                      QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) +
                      QLatin1Char(')');
  // The timer starts after the statement text is built, so only BEGIN through COMMIT is counted.
  QElapsedTimer t;
  t.start();
  if (!c.executaDireto(QStringLiteral("BEGIN"))) return -1;
  {
    // The block ends the command's lifetime before COMMIT is sent.
    ComandoSql cmd(c, sql);
    if (!cmd.valido()) return -1;
    const int n = rs.quantidadeColunas();
    for (int linha = 0; linha < rs.quantidadeLinhas(); ++linha) {
      for (int i = 0; i < n; ++i)
        if (!cmd.vincula(i + 1, rs.valor(linha, i))) return -1;
      if (cmd.passo() != 101) return -1;  // SQLITE_DONE
      // reinicia resets the statement so the next row can be bound and stepped.
      cmd.reinicia();
    }
  }
  if (!c.executaDireto(QStringLiteral("COMMIT"))) return -1;
  return ms(t);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTemporaryDir pasta;
  MensagensRoteirizadas mensagens;
  ArquivosRoteirizados arquivos;
  RelogioFixo relogio(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
  Servicos s;
  s.mensagens = &mensagens;
  s.arquivos = &arquivos;
  s.relogio = &relogio;
  // Config and database live in the temporary directory, which is removed when pasta goes out of
  // scope.
  auto config = ContextoSistema::criaConfiguracoes(pasta.filePath(QStringLiteral("config.ini")));
  // A raw key: the key derivation is not what is measured here.
  config->setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'"));
  ContextoSistema ctx(s, std::move(config));
  if (!IniciaSistema(ctx, pasta.filePath(QStringLiteral("dados")), false) || !preenche(ctx)) {
    out << "bench_xml: could not prepare the database\n";
    return 1;
  }

  // The same query list serves the export and, through d.consultas, the import.
  const QStringList consultas{QStringLiteral(" Select * from tbMovDesp")};
  const QString arquivo = pasta.filePath(QStringLiteral("despesas.XML"));
  QElapsedTimer t;
  t.start();
  int registros = 0;
  if (!exportaXml(ctx, consultas, arquivo, nullptr, &registros) || registros != Linhas) {
    out << "bench_xml: export failed\n";
    return 1;
  }
  const double exportacao = ms(t);

  t.restart();
  QString erro;
  // The file is read again on its own, so that read can be compared with xmllint parsing the same
  // file.
  auto lido = XMLTORecordset(arquivo, &erro);
  const double leitura = ms(t);
  if (!lido || lido->quantidadeLinhas() != Linhas) {
    out << "bench_xml: read failed: " << erro << '\n';
    return 1;
  }

  ImportacaoXml d;
  d.consultas = consultas;
  d.exclusoes = {QStringLiteral(" Delete * from tbMovDesp")};
  d.nomeTabela = QStringLiteral("tbMovDesp");
  d.arquivo = arquivo;
  // This is the working path where the import keeps the current rows before deleting them.
  d.caminhoTrabalho = pasta.filePath(QStringLiteral("dados/anterior"));
  int inseridos = 0;
  t.restart();
  if (!importaXml(ctx, d, &inseridos) || inseridos != Linhas) {
    out << "bench_xml: import failed: " << mensagens.textos().join(QLatin1Char('\n')) << '\n';
    return 1;
  }
  const double importacao = ms(t);
  // The reference runs after the import and reuses the recordset already read, so no file reading
  // enters the reference.
  const double referenciaInsercao = insercaoSimples(ctx, *lido);
  if (referenciaInsercao < 0) {
    out << "bench_xml: the plain insert loop failed: " << ctx.cnConexao->ultimaMensagem() << '\n';
    return 1;
  }

  out << "xml file size: " << QString::number(QFileInfo(arquivo).size() / 1048576.0, 'f', 2)
      << " MB\n";
  // Rows per second is Linhas / (ms / 1000): an export taking 500 ms gives 100,000 rows/s.
  out << "xml export: " << qRound(Linhas / (exportacao / 1000)) << " rows/s\n";
  out << "xml import: " << qRound(Linhas / (importacao / 1000)) << " rows/s\n";
  out << "plain insert loop: " << qRound(Linhas / (referenciaInsercao / 1000)) << " rows/s\n";
  out << "xml import ratio: " << QString::number(importacao / referenciaInsercao, 'f', 2)
      << " (goal <= 2)\n";
  out << "xml read: " << QString::number(leitura, 'f', 1) << " ms\n";

  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty()) {
    out << "xmllint parse: not installed\n";
    // Without xmllint the run still succeeds with status 0, and only the read ratio is left out.
    return 0;
  }
  QProcess p;
  t.restart();
  p.start(xmllint, {QStringLiteral("--noout"), arquivo});
  // -1 waits with no time limit, and the measured time includes starting the xmllint process.
  p.waitForFinished(-1);
  const double referencia = ms(t);
  if (p.exitCode() != 0) {
    out << "bench_xml: xmllint refused the file: " << p.readAllStandardError() << '\n';
    return 1;
  }
  out << "xmllint parse: " << QString::number(referencia, 'f', 1) << " ms\n";
  out << "xml read ratio: " << QString::number(leitura / referencia, 'f', 2) << '\n';
  return 0;
}
