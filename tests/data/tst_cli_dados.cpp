// "zuq-cli atualizar", "sql", "criar-versao" and "conferir-banco", run as a
// script would run them.
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Every slot runs the command-line binary as a child process against folders inside one temporary
// directory; the "dados" folder made by initTestCase is shared by later slots.
class TstCliDados : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void comando_data();
  void comando();
  void versaoAntigaConferidaSemAtualizar();
  void criarVersaoRecusada_data();
  void criarVersaoRecusada();

 private:
  // Holds config.ini and every data folder; a run given a folder name other than "dados" works on
  // its own database there.
  QTemporaryDir tmp_;
};

namespace {

// Exit status plus stdout followed by stderr, decoded as UTF-8, so a check can match text from
// either stream.
struct Saida {
  int status;
  QString texto;
};

// ZUQ_CONFIG points every run at the shared config.ini and ZUQ_DADOS is removed, so only --dados,
// always placed ahead of the command's own arguments, picks the folder. ZUQ_CLI names the binary,
// and the wait is capped at 60 seconds.
Saida roda(const QTemporaryDir& tmp, const QStringList& argumentos,
           const QString& pasta = QStringLiteral("dados")) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp.filePath(QStringLiteral("config.ini")));
  env.remove(QStringLiteral("ZUQ_DADOS"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), tmp.filePath(pasta)} + argumentos);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

}  // namespace

// The database key is written before the first run so every later run uses the same one; atualizar
// then creates the database in "dados", printing a tab-separated header and ending on version 23.
void TstCliDados::initTestCase() {
  QSettings config(tmp_.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"));
  config.sync();
  const Saida s = roda(tmp_, {QStringLiteral("atualizar")});
  QCOMPARE(s.status, 0);
  QVERIFY2(s.texto.startsWith(QStringLiteral("Arquivo\tVersao\n")) &&
               s.texto.endsWith(QStringLiteral("\t23\n")),
           qPrintable(s.texto));
}

// Each row gives the arguments, the exit status and text the output must contain; in these rows
// database errors come with status 1 and usage errors with status 2.
void TstCliDados::comando_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("saida");
  // Output is tab-separated with a header row; an empty text column prints nothing and a null date
  // prints "Null".
  QTest::newRow("consulta com datas e nulos")
      << QStringList{"sql",
                     "SELECT Usuario, dtNasc, DataCriacao, nm_rua, DtHrUltAtualizacao FROM "
                     "systbUsuario, systbVersaoDB"}
      << 0
      << "Usuario\tdtNasc\tDataCriacao\tnm_rua\tDtHrUltAtualizacao\nZUQ\t07/10/1974\t05/03/2007 "
         "16:32:59\t\tNull\n";
  // A change prints its row count: the new database has two categories with CodCategoria below 3.
  QTest::newRow("alteracao conta linhas")
      << QStringList{"sql",
                     "UPDATE tbCategoriaDesp SET CategoriaAtiva = True WHERE CodCategoria < 3"}
      << 0 << "Linhas\n2\n";
  QTest::newRow("tabela inexistente")
      << QStringList{"sql", "SELECT * FROM tbNada"} << 1 << "Tabela inexistente: tbNada";
  QTest::newRow("comando vazio") << QStringList{"sql", " "} << 2 << "uso:";
  QTest::newRow("comando desconhecido") << QStringList{"nada"} << 2 << "Comando desconhecido";
}

// Matching is by containment, so a usage row only needs the "uso:" prefix.
void TstCliDados::comando() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, saida);
  const Saida s = roda(tmp_, argumentos);
  QCOMPARE(s.status, status);
  QVERIFY2(s.texto.contains(saida), qPrintable(s.texto));
}

// The digest line of a table in the output of conferir-banco.
QString resumoDe(const QString& saida, const QString& tabela) {
  // Returns the first line that starts with the table name plus a tab, so a longer name sharing
  // the prefix does not match; an absent table gives an empty string.
  for (const QString& linha : saida.split(QLatin1Char('\n')))
    if (linha.startsWith(tabela + QLatin1Char('\t'))) return linha;
  return {};
}

// A file of an older version, with rows of its time, is looked at as it lies:
// the check neither upgrades it nor depends on the order of the rows, and the
// start-up afterwards upgrades it keeping them.
void TstCliDados::versaoAntigaConferidaSemAtualizar() {
  // The same two rows in both orders, then a third set that differs only in one ObsMovimento
  // value, 'a' against 'b'.
  const QString insere = QStringLiteral(
      "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, ValorDespesa, ObsMovimento) VALUES "
      "('202001', 1, 1, 10.5, 'a'), ('202001', 2, 1, 20, NULL)");
  const QString invertida = QStringLiteral(
      "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, ValorDespesa, ObsMovimento) VALUES "
      "('202001', 2, 1, 20, NULL), ('202001', 1, 1, 10.5, 'a')");
  const QString outra = QStringLiteral(
      "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, ValorDespesa, ObsMovimento) VALUES "
      "('202001', 2, 1, 20, NULL), ('202001', 1, 1, 10.5, 'b')");
  // Each run builds a version-15 database in its own folder with one insert applied.
  QCOMPARE(roda(tmp_, {"criar-versao", "15", insere}, "v15a").status, 0);
  QCOMPARE(roda(tmp_, {"criar-versao", "15", invertida}, "v15b").status, 0);
  QCOMPARE(roda(tmp_, {"criar-versao", "15", outra}, "v15c").status, 0);

  const Saida a = roda(tmp_, {"conferir-banco", "tbMovDesp"}, "v15a");
  QCOMPARE(a.status, 0);
  QVERIFY2(a.texto.startsWith(QStringLiteral("Integridade\tVersao\nok\t15\n")),
           qPrintable(a.texto));
  const QString linha = resumoDe(a.texto, QStringLiteral("tbMovDesp"));
  // The digest line starts with the row count, 2.
  QVERIFY2(linha.startsWith(QStringLiteral("tbMovDesp\t2\t")), qPrintable(a.texto));
  // A second check prints exactly the same output, so the first check upgraded nothing.
  QCOMPARE(roda(tmp_, {"conferir-banco", "tbMovDesp"}, "v15a").texto, a.texto);  // nothing upgraded
  // The reversed insert order gives an identical digest line, while the one changed value gives a
  // different one.
  QCOMPARE(resumoDe(roda(tmp_, {"conferir-banco", "tbMovDesp"}, "v15b").texto, "tbMovDesp"), linha);
  QVERIFY(resumoDe(roda(tmp_, {"conferir-banco", "tbMovDesp"}, "v15c").texto, "tbMovDesp") !=
          linha);

  // An unknown table prints question marks in its digest fields and makes the exit status 1.
  const Saida semTabela = roda(tmp_, {"conferir-banco", "tbMovDesp", "tbNada"}, "v15a");
  QCOMPARE(semTabela.status, 1);
  QVERIFY2(semTabela.texto.contains(QStringLiteral("tbNada\t?\t?")), qPrintable(semTabela.texto));

  // atualizar upgrades the same folder to 23, and the check still finds both rows.
  QVERIFY(roda(tmp_, {"atualizar"}, "v15a").texto.endsWith(QStringLiteral("\t23\n")));
  const Saida atualizada = roda(tmp_, {"conferir-banco", "tbMovDesp"}, "v15a");
  QVERIFY2(atualizada.texto.startsWith(QStringLiteral("Integridade\tVersao\nok\t23\n")),
           qPrintable(atualizada.texto));
  QVERIFY2(resumoDe(atualizada.texto, "tbMovDesp").startsWith(QStringLiteral("tbMovDesp\t2\t")),
           qPrintable(atualizada.texto));
}

// Each row gives the arguments, folder, status and expected text; only "banco existente" uses
// "dados", which already holds a database from initTestCase.
void TstCliDados::criarVersaoRecusada_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<QString>("pasta");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("saida");
  QTest::newRow("banco existente")
      << QStringList{"criar-versao", "5"} << "dados" << 1 << "O banco de dados já existe";
  QTest::newRow("comando que falha")
      << QStringList{"criar-versao", "5", "INSERT INTO tbNada VALUES (1)"} << "falha" << 1
      << "tbNada";
  // 24 lies beyond the 23 that atualizar reaches and is refused as a usage error.
  QTest::newRow("versao futura") << QStringList{"criar-versao", "24"} << "futura" << 2 << "uso:";
  QTest::newRow("sem banco") << QStringList{"conferir-banco"} << "vazia" << 1
                             << "O banco de dados não existe";
}

// Refused: nothing is left in the folder.
void TstCliDados::criarVersaoRecusada() {
  QFETCH(QStringList, argumentos);
  QFETCH(QString, pasta);
  QFETCH(int, status);
  QFETCH(QString, saida);
  const Saida s = roda(tmp_, argumentos, pasta);
  QCOMPARE(s.status, status);
  QVERIFY2(s.texto.contains(saida), qPrintable(s.texto));
  // "dados" is left out because it held a database beforehand; every other folder must have no
  // SistemaZUQ.mdb after the refusal.
  if (pasta != QLatin1String("dados"))
    QVERIFY(!QFileInfo::exists(tmp_.filePath(pasta + QStringLiteral("/SistemaZUQ.mdb"))));
}

QTEST_GUILESS_MAIN(TstCliDados)
#include "tst_cli_dados.moc"
