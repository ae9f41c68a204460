// The statement, report and maintenance commands of zuq-cli, run as a script
// runs them; and a compaction killed before its rename leaves the database
// file as it was.
#include "AmbienteTeste.h"
#include "data/Conexao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace zuq;

namespace {

// Result of one CLI run. status keeps -1 when the process does not finish within roda's timeout,
// so every comparison against 0, 1 or 2 then fails; saida and erro are stdout and stderr decoded
// as UTF-8.
struct Execucao {
  int status = -1;
  QString saida, erro;
};

// Full path of a sample file in the ofx folder under the test data directory given at build time
// as ZUQ_TEST_DATA.
QString ofx(const QString& nome) {
  return QStringLiteral(ZUQ_TEST_DATA) + QStringLiteral("/ofx/") + nome;
}

}  // namespace

// QtTest runs the slots in declaration order, and most share one database under dados().
// importarOfx loads the 45 statement rows that relatorioEPlanilha reports on and that
// backupRestaurarCompactar expects back after a restore, so reordering or skipping slots breaks
// the later ones.
class TstCliExtratos : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void importarOfx();
  void lerOfxSemBanco();
  void relatorioEPlanilha_data();
  void relatorioEPlanilha();
  void backupRestaurarCompactar();
  void compactacaoInterrompidaDeixaOArquivoInteiro();

 private:
  void prepara(QProcess& p) const;
  // An empty folder means the shared dados() folder; lerOfxSemBanco and the interrupted compaction
  // pass their own folders instead.
  Execucao roda(const QStringList& argumentos, const QString& dados = QString()) const;
  QString dados() const { return tmp_.filePath(QStringLiteral("dados")); }
  // Holds config.ini, the shared database folder and the other test folders; QTemporaryDir removes
  // it when the test object is destroyed.
  QTemporaryDir tmp_;
};

// Every CLI run reads this file through ZUQ_CONFIG, so the key must be stored before the first
// child process starts. sync() writes it to disk now rather than when the QSettings object is
// destroyed.
void TstCliExtratos::initTestCase() {
  QSettings config(tmp_.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(QStringLiteral("SenhaBancoDados"), AmbienteTeste::chaveTeste());
  config.sync();
}

// Removing ZUQ_DADOS and XDG_RUNTIME_DIR keeps values from the shell that runs the tests from
// reaching the child, so only --dados and the config file given here decide where it works.
void TstCliExtratos::prepara(QProcess& p) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_.filePath(QStringLiteral("config.ini")));
  env.remove(QStringLiteral("ZUQ_DADOS"));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  p.setProcessEnvironment(env);
}

// Each run passes the fixed clock "--hoje 13/12/2026 10:00". The dated names checked later come
// from it: the restore keeps the previous database as "...-anterior-20261213100000.mdb", and the
// compaction copy is named with 202612.
Execucao TstCliExtratos::roda(const QStringList& argumentos, const QString& pasta) const {
  QProcess p;
  prepara(p);
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), pasta.isEmpty() ? dados() : pasta,
                      QStringLiteral("--hoje"), QStringLiteral("13/12/2026 10:00")} +
              argumentos);
  Execucao e;
  // Waits at most 120 s. On timeout the default Execucao is returned, with status -1 and empty
  // texts.
  if (!p.waitForFinished(120000)) return e;
  e.status = p.exitCode();
  e.saida = QString::fromUtf8(p.readAllStandardOutput());
  e.erro = QString::fromUtf8(p.readAllStandardError());
  return e;
}

void TstCliExtratos::importarOfx() {
  auto e = roda(
      {QStringLiteral("importar-ofx"), ofx(QStringLiteral("santander-padded-comma-amounts.ofx"))});
  // Prints a tab-separated header and then one line per statement in the file, with its range,
  // transaction count and balance.
  QCOMPARE(e.status, 0);
  QCOMPARE(e.saida,
           QStringLiteral("Banco\tAgeConta\tConta\tDataInicial\tDataFinal\tLancamentos\tSaldo\n"
                          "34\t3423130031625\t3423130031625\t04/09/2017\t04/09/2017\t4\t348,29\n"));
  // Two statements, the first without transactions; a card with no range.
  e = roda({QStringLiteral("importar-ofx"),
            ofx(QStringLiteral("bancodobrasil-two-stmtrs-empty-list.ofx"))});
  QCOMPARE(e.status, 0);
  // mid(1, 2) skips the header and takes both statement lines. The empty first statement reports 0
  // transactions and an empty balance.
  QCOMPARE(e.saida.split(QLatin1Char('\n')).mid(1, 2),
           (QStringList{"1\t1611912869785789\t455000-5\t20/02/2017\t20/02/2017\t0\t",
                        "1\t1596898609058760\t655000-2\t24/02/2017\t29/03/2017\t36\t4.555,28"}));
  e = roda({QStringLiteral("importar-ofx"), ofx(QStringLiteral("nubank-cc-no-banktranlist.ofx"))});
  QCOMPARE(e.status, 0);
  // A card statement with no range leaves both date columns empty before its 5 transactions and
  // balance.
  QVERIFY2(e.saida.endsWith(QStringLiteral("\t\t\t5\t-451,06\n")), qPrintable(e.saida));

  const auto contagem = [&] {
    return roda({QStringLiteral("sql"), QStringLiteral("SELECT Count(*) AS n FROM tbExtratoCC")})
        .saida;
  };
  // 4 + 36 + 5 = 45 rows from the three accepted files.
  QCOMPARE(contagem(), QStringLiteral("n\n45\n"));
  e = roda({QStringLiteral("importar-ofx"), ofx(QStringLiteral("suncorp-ofx200-xml.ofx"))});
  // A refused file exits with 1, puts the reason on stderr and prints nothing on stdout.
  QCOMPARE(e.status, 1);
  QVERIFY2(e.erro.startsWith(QStringLiteral("Arquivo não é compatível !\n")), qPrintable(e.erro));
  QCOMPARE(e.saida, QString());
  // nada.ofx is never created, so this checks a path that does not exist.
  e = roda({QStringLiteral("importar-ofx"), tmp_.filePath(QStringLiteral("nada.ofx"))});
  QCOMPARE(e.status, 1);
  QCOMPARE(e.erro, QStringLiteral("Arquivo Inválido!\n"));
  // Neither refusal added or removed a row.
  QCOMPARE(contagem(), QStringLiteral("n\n45\n"));
  // Leaving out the file argument is a usage error, status 2.
  QCOMPARE(roda({QStringLiteral("importar-ofx")}).status, 2);
}

void TstCliExtratos::lerOfxSemBanco() {
  // This folder is never created; ler-ofx only parses and prints.
  const QString pasta = tmp_.filePath(QStringLiteral("sem-banco"));
  const auto e =
      roda({QStringLiteral("ler-ofx"), ofx(QStringLiteral("caixa-blank-amount.ofx"))}, pasta);
  QCOMPARE(e.status, 0);
  QCOMPARE(e.saida,
           QStringLiteral("Banco\tAgeConta\tData\tSeq\tFITID\tValor\tNumChq\tDescricao\tSaldo\n"
                          "104\t1\t11/04/2022\t0\t0\t0,00\t0\tSALDO DIA\t0,00\n"));
  // Reading did not create the data folder or a database in it.
  QVERIFY(!QFileInfo::exists(pasta));
  const auto ruim = roda(
      {QStringLiteral("ler-ofx"), ofx(QStringLiteral("ofx211-standard-example-bank-and-cc.ofx"))},
      pasta);
  QCOMPARE(ruim.status, 1);
  QVERIFY(
      ruim.erro.contains(QStringLiteral("Deverá importar arquivo com extensão .OFX (Money 2000)")));
}

void TstCliExtratos::relatorioEPlanilha_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("saida");
  QTest::addColumn<QString>("erro");
  // The rows come from the santander file imported in importarOfx. Column 2 (Valor) sorts them as
  // numbers, from -33.02 up to 47,01, while each amount keeps the form it was stored in: plain, or
  // grouped with a comma on the line that carries the balance 348,29.
  QTest::newRow("extrato por dias, ordenado pelo valor")
      << QStringList{"relatorio", "RelExtrato", "--de",      "01/09/2017",
                     "--ate",     "01/09/2017", "--ordenar", "2"}
      << 0
      << "CVDate(Data)\tValor\tDescricao\tNumChq\tSaldoExtrato\n"
         "01/09/2017\t-33.02\tIOF ADICIONAL - AUTOMATICO         PERIODO: 01/08 A "
         "31/08/17\t00040409\t0.00\n"
         "01/09/2017\t-11.76\tTARIFA REGISTRO TITULO\t00190944\t0.00\n"
         "01/09/2017\t-2.23\tIOF IMPOSTO OPERACOES FINANCEIRAS  PERIODO: 01/08 A "
         "31/08/17\t00030409\t0.00\n"
         "01/09/2017\t47,01\tRESGATE AUT CONTAMAX EMPRESARIAL\t00050409\t348,29\n"
      << "";
  // A valid period with no data prints only the header and still exits with 0.
  QTest::newRow("meses sem linhas")
      << QStringList{"relatorio", "RelTotalVuvovize", "--de", "01/2026", "--ate", "03/2026"} << 0
      << "AnoMes\tDescDespesa\tSomaDeValorDespesa\n"
      << "";
  // "2026-01" is not month/year, so the start month is taken as missing and the run exits with 1.
  QTest::newRow("periodo invalido")
      << QStringList{"relatorio", "RelTotalVuvovize", "--de", "2026-01", "--ate", "03/2026"} << 1
      << ""
      << "Ano e Mês obrigatório (Data Inicial)\n";
  QTest::newRow("sem periodo") << QStringList{"relatorio", "RelExtrato"} << 1 << ""
                               << "Ano e Mês obrigatório (Data Inicial)\n";
  // RelMovCaixa with --de is rejected with the usage text, unlike the month reports above.
  QTest::newRow("periodo onde nao ha")
      << QStringList{"relatorio", "RelMovCaixa", "--de", "01/2026"} << 2 << ""
      << "uso: zuq-cli relatorio";
  QTest::newRow("relatorio desconhecido") << QStringList{"relatorio", "RelNada"} << 2 << ""
                                          << "Relatório desconhecido: RelNada";
  QTest::newRow("ordenar por texto")
      << QStringList{"relatorio", "RelMovCaixa", "--ordenar", "x"} << 2 << ""
      << "uso:";
  // A numeric --ordenar past the report's columns is a runtime error (1), while a non-numeric one
  // is a usage error (2).
  QTest::newRow("coluna inexistente")
      << QStringList{"relatorio", "RelMovCaixaRes", "--ordenar", "7"} << 1 << ""
      << "O relatório não tem a coluna 7.\n";
  QTest::newRow("planilha")
      << QStringList{"planilha", "SELECT CodTipo, DescTipo FROM tbTipoPgtoDesp WHERE CodTipo = 4"}
      << 0 << "CodTipo\tDescTipo\n4\tCheque\n"
      << "";
  // A statement that returns no rows is refused before it runs, so this UPDATE never touches
  // systbUsuario.
  QTest::newRow("planilha que altera")
      << QStringList{"planilha", "Update systbUsuario Set Nivel=1"} << 1 << ""
      << "A planilha só executa consultas que retornam linhas (SELECT); o comando não foi "
         "executado.\n";
}

void TstCliExtratos::relatorioEPlanilha() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, saida);
  QFETCH(QString, erro);
  const auto e = roda(argumentos);
  QCOMPARE(e.status, status);
  QCOMPARE(e.saida, saida);
  // For usage errors (status 2) erro is only a fragment of the longer usage text, so it is matched
  // with contains. Other stderr texts must match exactly.
  if (status == 2)
    QVERIFY2(e.erro.contains(erro), qPrintable(e.erro));
  else
    QCOMPARE(e.erro, erro);
}

void TstCliExtratos::backupRestaurarCompactar() {
  const QString zip = tmp_.filePath(QStringLiteral("copia.zip"));
  auto e = roda({QStringLiteral("backup"), zip});
  QCOMPARE(e.status, 0);
  // The reported size is the zip's size on disk after the run, and the path is shown with native
  // separators.
  QCOMPARE(e.saida, QStringLiteral("Arquivo\tBytes\n") + QDir::toNativeSeparators(zip) +
                        QLatin1Char('\t') + QString::number(QFileInfo(zip).size()) +
                        QLatin1Char('\n'));
  // A backup target equal to the live database file is refused.
  e = roda({QStringLiteral("backup"), dados() + QStringLiteral("/SistemaZUQ.mdb")});
  QCOMPARE(e.status, 1);
  QVERIFY(e.erro.contains(QStringLiteral("o próprio banco de dados")));

  // Emptying tbExtratoCC lets the restore below show that the 45 rows came back from the zip.
  roda({QStringLiteral("sql"), QStringLiteral("Delete * from tbExtratoCC")});
  e = roda({QStringLiteral("restaurar"), zip});
  QCOMPARE(e.status, 0);
  const QString banco = QDir::toNativeSeparators(dados() + QStringLiteral("/SistemaZUQ.mdb"));
  const QString anterior =
      QDir::toNativeSeparators(dados() + QStringLiteral("/SistemaZUQ-anterior-20261213100000.mdb"));
  QCOMPARE(e.saida, QStringLiteral("Restaurado\tAnterior\n") + banco + QLatin1Char('\t') +
                        anterior + QLatin1Char('\n'));
  QCOMPARE(
      roda({QStringLiteral("sql"), QStringLiteral("SELECT Count(*) AS n FROM tbExtratoCC")}).saida,
      QStringLiteral("n\n45\n"));
  // config.ini is not a backup zip, so the restore fails with 1.
  QCOMPARE(roda({QStringLiteral("restaurar"), tmp_.filePath(QStringLiteral("config.ini"))}).status,
           1);

  e = roda({QStringLiteral("compactar")});
  QCOMPARE(e.status, 0);
  const QStringList linhas = e.saida.split(QLatin1Char('\n'));
  // Expects the header line and then one line with the sizes before and after and the path of the
  // copy made first.
  QCOMPARE(linhas.first(), QStringLiteral("Antes\tDepois\tCopia"));
  const QStringList campos = linhas.at(1).split(QLatin1Char('\t'));
  QCOMPARE(campos.size(), 3);
  QVERIFY(campos.at(1).toLongLong() > 0);
  // The "after" size must equal the database file's real size once the command has ended.
  QCOMPARE(campos.at(1).toLongLong(), QFileInfo(banco).size());
  QCOMPARE(campos.at(2),
           QDir::toNativeSeparators(dados() + QStringLiteral("/Divavod Eruroder-mdb-202612.zip")));
  // compactar takes no argument; an extra word is a usage error.
  QCOMPARE(roda({QStringLiteral("compactar"), QStringLiteral("agora")}).status, 2);
}

void TstCliExtratos::compactacaoInterrompidaDeixaOArquivoInteiro() {
  // A separate folder, so that killing the process can only damage this copy and not the shared
  // database.
  const QString pasta = tmp_.filePath(QStringLiteral("grande"));
  // The block below opens this file, so it must exist after this run.
  QCOMPARE(roda({QStringLiteral("atualizar")}, pasta).status, 0);
  const QString arquivo = pasta + QStringLiteral("/SistemaZUQ.mdb");
  {
    // Enough pages that the copy takes a while.
    Conexao c;
    QVERIFY(c.abre(arquivo, AmbienteTeste::chaveTeste(), false, nullptr));
    // 40000 rows of about 500 characters each make roughly 20 MB, so the temporary copy passes the
    // 1 MiB threshold below well before the compaction ends.
    QVERIFY(c.executaDireto(QStringLiteral(
        "CREATE TABLE zz_enchimento (a TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < 40000) INSERT INTO zz_enchimento "
        "SELECT printf('%d %.500c', i, 'x') FROM n")));
  }
  const QString temporario = pasta + QStringLiteral("/SistemaZUQ_temp.mdb");
  bool interrompida = false;
  // Timing can let the compaction finish before it is killed, so up to three attempts are made.
  for (int tentativa = 0; tentativa < 3 && !interrompida; ++tentativa) {
    // Deletes what an earlier attempt left, so the existence check below reflects only this
    // attempt.
    QFile::remove(temporario);
    QProcess p;
    prepara(p);
    // Runs without roda so the test can watch and kill the process while it works; no --hoje is
    // needed because nothing dated is checked here.
    p.start(QStringLiteral(ZUQ_CLI),
            {QStringLiteral("--dados"), pasta, QStringLiteral("compactar")});
    QVERIFY(p.waitForStarted());
    // Killed while the copy is being written, before it can take the
    // database's place.
    QElapsedTimer t;
    t.start();
    // Polls every millisecond for up to 60 s, or until the process ends by itself.
    while (p.state() == QProcess::Running && t.elapsed() < 60000) {
      if (QFileInfo(temporario).size() > 1024 * 1024) {
        p.kill();
        break;
      }
      QThread::msleep(1);
    }
    p.waitForFinished();
    // The temporary file still being there means the process died before it could replace the
    // database.
    interrompida = QFileInfo::exists(temporario);
  }
  QVERIFY2(interrompida, "the compaction always finished before it could be killed");
  {
    // The database file is whole: it opens with the key and passes the check.
    Conexao c;
    QVERIFY(c.abre(arquivo, AmbienteTeste::chaveTeste(), false, nullptr));
    QString problema;
    QVERIFY2(c.verificaIntegridade(&problema), qPrintable(problema));
  }
  // The next compaction clears what was left and keeps the data.
  const auto e = roda({QStringLiteral("compactar")}, pasta);
  QCOMPARE(e.status, 0);
  QVERIFY(!QFileInfo::exists(temporario));
  QCOMPARE(roda({QStringLiteral("sql"), QStringLiteral("SELECT Count(*) AS n FROM zz_enchimento")},
                pasta)
               .saida,
           QStringLiteral("n\n40000\n"));
}

QTEST_GUILESS_MAIN(TstCliExtratos)
#include "tst_cli_extratos.moc"
