// "zuq-cli atualizar" and "zuq-cli sql", run as a script would run them.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TstCliDados : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void comando_data();
  void comando();

 private:
  QTemporaryDir tmp_;
};

namespace {

struct Saida {
  int status;
  QString texto;
};

Saida roda(const QTemporaryDir& tmp, const QStringList& argumentos) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp.filePath(QStringLiteral("config.ini")));
  env.remove(QStringLiteral("ZUQ_DADOS"));
  p.setProcessEnvironment(env);
  p.start(
      QStringLiteral(ZUQ_CLI),
      QStringList{QStringLiteral("--dados"), tmp.filePath(QStringLiteral("dados"))} + argumentos);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

}  // namespace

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

void TstCliDados::comando_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("saida");
  QTest::newRow("consulta com datas e nulos")
      << QStringList{"sql",
                     "SELECT Usuario, dtNasc, DataCriacao, nm_rua, DtHrUltAtualizacao FROM "
                     "systbUsuario, systbVersaoDB"}
      << 0
      << "Usuario\tdtNasc\tDataCriacao\tnm_rua\tDtHrUltAtualizacao\nZUQ\t07/10/1974\t05/03/2007 "
         "16:32:59\t\tNull\n";
  QTest::newRow("alteracao conta linhas")
      << QStringList{"sql",
                     "UPDATE tbCategoriaDesp SET CategoriaAtiva = True WHERE CodCategoria < 3"}
      << 0 << "Linhas\n2\n";
  QTest::newRow("tabela inexistente")
      << QStringList{"sql", "SELECT * FROM tbNada"} << 1 << "Tabela inexistente: tbNada";
  QTest::newRow("comando vazio") << QStringList{"sql", " "} << 2 << "uso:";
  QTest::newRow("comando desconhecido") << QStringList{"nada"} << 2 << "Comando desconhecido";
}

void TstCliDados::comando() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, saida);
  const Saida s = roda(tmp_, argumentos);
  QCOMPARE(s.status, status);
  QVERIFY2(s.texto.contains(saida), qPrintable(s.texto));
}

QTEST_GUILESS_MAIN(TstCliDados)
#include "tst_cli_dados.moc"
