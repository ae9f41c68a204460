// Backup, restore and compaction of the database file: the archive holds a
// database that opens with the password, the database itself is never the
// target, a restore keeps the previous file and refuses what would not open,
// and compaction keeps the data, the password and one archive a month.
#include "AmbienteTeste.h"
#include "data/Conexao.h"
#include "data/TransacaoGuarda.h"
#include "statements/CompactacaoBanco.h"
#include "statements/CopiaSeguranca.h"
#include "util/ZipClass.h"
#include "util/ZipExtractionClass.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace zuq;

namespace {

// Tests backup, restore and compaction on a database set up by AmbienteTeste, driving BackUPDB,
// RestauraDB and CompactarDataBase_MDB directly on the run's context. Each check reads the payment
// types table either through the run's own connection or through a separate BancoDados opened on a
// given file with a given password, so a file that will not open shows up as the list {"não
// abriu"}. Files are compared before and after by SHA-256 digest, which proves a refused operation
// left the database untouched. Archives are opened with ZipExtractionClass and built with
// ZipClass, and are expected to hold exactly one database. The result structs carry ok, mensagem
// and operation-specific paths or sizes.
QByteArray resumo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The payment types of a database file, read through a gateway of its own.
QStringList tipos(AmbienteTeste& env, const QString& arquivo, const QString& senha) {
  // A gateway separate from the run's connection, so the file and password under test are the only
  // inputs.
  BancoDados b(env.ctx->servicos());
  b.sPathBancoDados = arquivo;
  b.sSenhaBanco = senha;
  auto rs =
      b.consulta(QStringLiteral("SELECT DescTipo FROM tbTipoPgtoDesp ORDER BY CodTipo"), {}, false);
  // The sentinel list is what the tests compare against to show that a file did not open.
  if (!rs) return {QStringLiteral("não abriu")};
  QStringList l;
  for (; !rs->Fim(); rs->MoveNext()) l << rs->texto(QStringLiteral("DescTipo"));
  return l;
}

QStringList tiposDoContexto(AmbienteTeste& env) {
  auto rs =
      env.ctx->consulta(QStringLiteral("SELECT DescTipo FROM tbTipoPgtoDesp ORDER BY CodTipo"));
  QStringList l;
  if (!rs) return {QStringLiteral("não abriu")};
  for (; !rs->Fim(); rs->MoveNext()) l << rs->texto(QStringLiteral("DescTipo"));
  return l;
}

// The one database inside an archive, extracted into pasta.
QString extraiUnico(const QString& zip, const QString& pasta) {
  ZipExtractionClass z;
  // Returns an empty path unless the archive opens, has exactly one entry and extracts into pasta.
  if (!z.OpenZip(zip) || z.entradas().size() != 1 || !z.Extract(pasta, false, true)) return {};
  return QDir(pasta).filePath(z.entradas().first().nome);
}

}  // namespace

class TstManutencao : public QObject {
  Q_OBJECT
 private slots:
  void backupCanceladoGravadoEReaberto();
  void backupRecusaOProprioBanco();
  void restauraEGuardaOAnterior();
  void restauraRecusaSemMudarNada_data();
  void restauraRecusaSemMudarNada();
  void compactaGuardandoDadosESenha();
  void duasCompactacoesNoMes();
};

void TstManutencao::backupCanceladoGravadoEReaberto() {
  // The password the program derives, not a test key.
  AmbienteTeste env(QDateTime(QDate(2026, 12, 13), QTime(10, 0)), false);
  QVERIFY(env.inicia());
  env.sql(QStringLiteral("Insert INTO tbTipoPgtoDesp VALUES (50,'Pix',-1)"));
  // The proposed name sits in the data folder and ends with the fixed clock's time,
  // 20261213100000.
  const QString proposto = nomeBackupProposto(*env.ctx);
  QCOMPARE(proposto, env.pastaDados() + QStringLiteral("/Divavod Eruroder-20261213100000.zip"));

  // An empty path is what a cancelled choice looks like. It must give "Arquivo Inválido!" and
  // leave no zip behind.
  const auto cancelado = BackUPDB(*env.ctx, QString());
  QVERIFY(!cancelado.ok);
  QCOMPARE(cancelado.mensagem, QStringLiteral("Arquivo Inválido!"));
  QVERIFY(QDir(env.pastaDados()).entryList({QStringLiteral("*.zip")}).isEmpty());

  const auto r = BackUPDB(*env.ctx, proposto);
  QVERIFY2(r.ok, qPrintable(r.mensagem));
  QCOMPARE(r.mensagem, QStringLiteral("OK !!  Arquivo criado com sucesso !\n") +
                           QDir::toNativeSeparators(proposto));
  // bytes reports the size of the archive written, and no transaction may be left open on the
  // run's connection.
  QCOMPARE(r.bytes, QFileInfo(proposto).size());
  QVERIFY(!env.ctx->cnConexao->emTransacao());

  ZipExtractionClass zip;
  QVERIFY(zip.OpenZip(proposto));
  QCOMPARE(zip.entradas().size(), 1);
  QCOMPARE(zip.entradas().first().nome, QStringLiteral("SistemaZUQ.mdb"));
  const QString copia = extraiUnico(proposto, env.pasta.filePath(QStringLiteral("copia")));
  // The extracted copy opens with the run's password and holds the row inserted before the backup,
  // but it will not open with a different password.
  QVERIFY(tipos(env, copia, env.ctx->sSenhaBanco).contains(QStringLiteral("Pix")));
  QCOMPARE(tipos(env, copia, QStringLiteral("outra senha")), QStringList{"não abriu"});

  // A folder that does not exist: the reason, nothing written.
  const auto semPasta = BackUPDB(*env.ctx, env.pasta.filePath(QStringLiteral("nao/ha/b.zip")));
  QVERIFY(!semPasta.ok);
  QVERIFY2(semPasta.mensagem.startsWith(QStringLiteral("Não foi possível gravar ")),
           qPrintable(semPasta.mensagem));
}

void TstManutencao::backupRecusaOProprioBanco() {
  AmbienteTeste env;
  QVERIFY(env.inicia());
  const QByteArray antes = resumo(env.arquivoBanco());
  // Choosing the database file itself as the target is refused with the reason, before anything is
  // written.
  const auto r = BackUPDB(*env.ctx, env.arquivoBanco());
  QVERIFY(!r.ok);
  QCOMPARE(r.mensagem, QStringLiteral("Não foi possível gravar ") +
                           QDir::toNativeSeparators(env.arquivoBanco()) +
                           QStringLiteral(": o arquivo escolhido é o próprio banco de dados."));
  // Also through another spelling of the same path.
  const QString outro = env.pastaDados() + QStringLiteral("/../dados/SistemaZUQ.mdb");
  QVERIFY(!BackUPDB(*env.ctx, outro).ok);
  QCOMPARE(resumo(env.arquivoBanco()), antes);
  QVERIFY(!tiposDoContexto(env).isEmpty());
}

void TstManutencao::restauraEGuardaOAnterior() {
  AmbienteTeste env;
  QVERIFY(env.inicia());
  env.sql(QStringLiteral("Insert INTO tbTipoPgtoDesp VALUES (50,'Pix',-1)"));
  const QString zip = env.pasta.filePath(QStringLiteral("backup.zip"));
  QVERIFY(BackUPDB(*env.ctx, zip).ok);
  // This row is added after the backup, so it must be gone once the restore is done.
  env.sql(QStringLiteral("Insert INTO tbTipoPgtoDesp VALUES (51,'Boleto',-1)"));
  const QStringList depois = tiposDoContexto(env);

  const auto r = RestauraDB(*env.ctx, zip);
  QVERIFY2(r.ok, qPrintable(r.mensagem));
  QCOMPARE(r.restaurado, env.arquivoBanco());
  // The replaced database is kept beside the restored one, under a name carrying the time
  // 20261213100000.
  QCOMPARE(r.anterior,
           env.pastaDados() + QStringLiteral("/SistemaZUQ-anterior-20261213100000.mdb"));
  QCOMPARE(r.mensagem, QStringLiteral("Banco de dados restaurado com sucesso !\n"
                                      "O banco de dados anterior foi guardado em ") +
                           QDir::toNativeSeparators(r.anterior));
  // The run goes on, on the restored file; the previous one is whole.
  const QStringList agora = tiposDoContexto(env);
  QVERIFY(agora.contains(QStringLiteral("Pix")));
  QVERIFY(!agora.contains(QStringLiteral("Boleto")));
  // The kept file still holds Boleto and opens with the same password.
  QCOMPARE(tipos(env, r.anterior, env.ctx->sSenhaBanco), depois);
  // The run's connection can still write after the restore.
  env.sql(QStringLiteral("Insert INTO tbTipoPgtoDesp VALUES (52,'Depois',-1)"));
  // Nothing left behind.
  QCOMPARE(QDir(env.pastaDados()).entryList({QStringLiteral("restaurando-*")}, QDir::AllEntries),
           QStringList());
}

void TstManutencao::restauraRecusaSemMudarNada_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("motivo");
  QTest::newRow("nao e zip") << "naozip"
                             << "O banco de dados não foi restaurado: ";
  QTest::newRow("dois arquivos") << "dois"
                                 << "deve conter um único banco de dados";
  QTest::newRow("texto") << "texto"
                         << "não contém um banco de dados que abra com a senha";
  QTest::newRow("outra senha") << "senha"
                               << "não contém um banco de dados que abra com a senha";
  QTest::newRow("danificado") << "danificado"
                              << "o banco de dados do arquivo está danificado";
  QTest::newRow("sem arquivo") << ""
                               << "Arquivo Inválido!";
}

void TstManutencao::restauraRecusaSemMudarNada() {
  QFETCH(QString, caso);
  QFETCH(QString, motivo);
  AmbienteTeste env;
  QVERIFY(env.inicia());
  const QString pasta = env.pasta.filePath(QStringLiteral("fontes"));
  QDir().mkpath(pasta);
  // An empty caso gives an empty path, which is the cancelled-choice row.
  const QString zip = caso.isEmpty() ? QString() : env.pasta.filePath(QStringLiteral("r.zip"));
  // A file with the database's name but text inside. It is archived alone ("texto") or next to a
  // real database ("dois").
  const QString texto = pasta + QStringLiteral("/SistemaZUQ.mdb");
  if (caso == QLatin1String("naozip")) {
    QFile f(zip);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("isto não é um zip");
  } else if (caso == QLatin1String("dois") || caso == QLatin1String("texto")) {
    QFile f(texto);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("um texto qualquer");
    f.close();
    ZipClass z;
    QVERIFY(z.AddFile(texto));
    if (caso == QLatin1String("dois"))
      QVERIFY(z.AddFile(env.arquivoBanco(), QStringLiteral("b.mdb")));
    QVERIFY(z.WriteZip(zip, true));
  } else if (caso == QLatin1String("senha")) {
    Conexao c;
    // A database opened with a raw key that is not the run's password, so it cannot be opened
    // during the restore.
    QVERIFY(c.abre(texto, QStringLiteral("x'") + QString(64, QLatin1Char('7')) + QLatin1Char('\''),
                   true, nullptr));
    QVERIFY(c.executaDireto(QStringLiteral("CREATE TABLE t (a INT); INSERT INTO t VALUES (1)")));
    c.fecha();
    ZipClass z;
    QVERIFY(z.AddFile(texto));
    QVERIFY(z.WriteZip(zip, true));
  } else if (caso == QLatin1String("danificado")) {
    // Opens with the key (its schema is whole) but a data page is not.
    Conexao c;
    QVERIFY(c.abre(texto, env.ctx->sSenhaBanco, true, nullptr));
    // 300 rows of 500 characters push the file past 100 KB, so the middle of the file is a data
    // page and not the schema at the start.
    QVERIFY(c.executaDireto(QStringLiteral(
        "CREATE TABLE t (a TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 300) INSERT INTO t SELECT printf('%.500c', 'x') FROM n")));
    c.fecha();
    QFile f(texto);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.size() > 100 * 1024);
    f.seek(f.size() / 2);
    // Overwrites 100 bytes halfway through, damaging data while the schema stays readable.
    f.write(QByteArray(100, '\x5a'));
    f.close();
    ZipClass z;
    QVERIFY(z.AddFile(texto));
    QVERIFY(z.WriteZip(zip, true));
  }
  // Whatever the reason for the refusal, the database's digest, its data and the absence of
  // leftover files must all be unchanged.
  const QByteArray antes = resumo(env.arquivoBanco());
  const QStringList dados = tiposDoContexto(env);
  const auto r = RestauraDB(*env.ctx, zip);
  QVERIFY(!r.ok);
  QVERIFY2(r.mensagem.contains(motivo), qPrintable(r.mensagem));
  QCOMPARE(resumo(env.arquivoBanco()), antes);
  QCOMPARE(tiposDoContexto(env), dados);
  QCOMPARE(
      QDir(env.pastaDados())
          .entryList({QStringLiteral("SistemaZUQ-anterior-*"), QStringLiteral("restaurando-*")},
                     QDir::AllEntries),
      QStringList());
}

void TstManutencao::compactaGuardandoDadosESenha() {
  AmbienteTeste env(QDateTime(QDate(2026, 12, 13), QTime(10, 0)), false);
  QVERIFY(env.inicia());
  {
    // 3000 rows of 200 characters go in under one transaction and are deleted right after, leaving
    // free pages for compaction to reclaim.
    TransacaoGuarda g(*env.ctx);
    for (int i = 0; i < 3000; ++i)
      env.ctx->executa(QStringLiteral("Insert INTO tbCategoriaDesp VALUES (?,?,-1)"),
                       {1000 + i, QString(200, QLatin1Char('x'))});
    QVERIFY(g.confirma());
  }
  env.sql(QStringLiteral("Delete * from tbCategoriaDesp WHERE CodCategoria >= 1000"));
  env.sql(QStringLiteral("Insert INTO tbTipoPgtoDesp VALUES (50,'Pix',-1)"));
  const QStringList dados = tiposDoContexto(env);

  const auto r = CompactarDataBase_MDB(*env.ctx);
  QVERIFY2(r.ok, qPrintable(r.mensagem));
  QCOMPARE(r.mensagem, QStringLiteral("Banco de Dados compactado com sucesso!!"));
  // The file must shrink, and depois must match the size now on disk.
  QVERIFY2(r.depois < r.antes, qPrintable(QStringLiteral("%1 -> %2").arg(r.antes).arg(r.depois)));
  QCOMPARE(r.depois, QFileInfo(env.arquivoBanco()).size());
  // The pre-compaction archive is named by year and month, 202612, not by the full time.
  QCOMPARE(r.copia, env.pastaDados() + QStringLiteral("/Divavod Eruroder-mdb-202612.zip"));
  QVERIFY(QFileInfo::exists(r.copia));
  // The run's connection is open again, on the same data, with the same password.
  QCOMPARE(tiposDoContexto(env), dados);
  // The compacted file keeps the run's password and refuses any other.
  QCOMPARE(tipos(env, env.arquivoBanco(), env.ctx->sSenhaBanco), dados);
  QCOMPARE(tipos(env, env.arquivoBanco(), QStringLiteral("outra")), QStringList{"não abriu"});
  // The temporary file used while compacting is removed.
  QVERIFY(!QFileInfo::exists(env.pastaDados() + QStringLiteral("/SistemaZUQ_temp.mdb")));
}

void TstManutencao::duasCompactacoesNoMes() {
  AmbienteTeste env;
  QVERIFY(env.inicia());
  QVERIFY(CompactarDataBase_MDB(*env.ctx).ok);
  env.sql(QStringLiteral("Insert INTO tbTipoPgtoDesp VALUES (50,'Pix',-1)"));
  // A second compaction later in the same month.
  env.relogio.define(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
  const auto r = CompactarDataBase_MDB(*env.ctx);
  QVERIFY2(r.ok, qPrintable(r.mensagem));
  // Only one archive exists for the month: the second compaction replaces the first one's archive
  // instead of adding another.
  QCOMPARE(QDir(env.pastaDados()).entryList({QStringLiteral("*.zip")}),
           QStringList{"Divavod Eruroder-mdb-202612.zip"});
  // The archive holds the database as it was before the second compaction.
  const QString antes = extraiUnico(r.copia, env.pasta.filePath(QStringLiteral("mes")));
  // The replaced archive already holds Pix, which was inserted after the first compaction.
  QVERIFY(tipos(env, antes, env.ctx->sSenhaBanco).contains(QStringLiteral("Pix")));
}

QTEST_GUILESS_MAIN(TstManutencao)
#include "tst_manutencao.moc"
