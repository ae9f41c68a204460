// The expense catalogues through zuq-cli, run as a script would run them:
// the lists in their registries' order, the next code and the save with the
// windows' checks. One data folder: the refusals run before the saves.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Runs the zuq-cli program as a child process against one data folder shared by every slot. QtTest
// runs private slots in declaration order, so gravarRecusado runs before gravarIncluiEAltera
// although it is defined after it. This matters because gravarRecusado compares every catalogue
// with the seed snapshot.
class TstCliCadastros : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void listasSemeadas();
  void proximoCodigo_data();
  void proximoCodigo();
  void gravarRecusado_data();
  void gravarRecusado();
  void gravarIncluiEAltera();

 private:
  // status stays -1 when the process does not finish in time, so a hung run fails every status
  // comparison.
  struct Saida {
    int status = -1;
    QString saida, erro;
  };
  Saida roda(const QStringList& argumentos);
  // Every row of the four catalogues, kind 4 included, in one run.
  QString catalogos() {
    // Output lines are tab-separated with a kind letter first; for expenses, the description, due
    // day and category are joined with '|' into one column. gravarRecusado compares this whole
    // text with the snapshot, so a change to any catalogue row shows up.
    return roda({"sql",
                 "SELECT 'C' AS T, CodCategoria AS Cod, DescCategoria AS Descr, CategoriaAtiva "
                 "AS A FROM tbCategoriaDesp UNION ALL SELECT 'D', CodDespesa, DescDespesa & '|' "
                 "& DiaVenc & '|' & CodCategoria, DespesaAtiva FROM tbCadVuvovize UNION ALL "
                 "SELECT 'T', CodTipo, DescTipo, TipoAtivo FROM tbTipoPgtoDesp UNION ALL SELECT "
                 "'R', CodRec, DescRec, TipoRec FROM tbCadReceita"})
        .saida;
  }
  // Created in initTestCase and kept for the whole run. It holds config.ini and the dados folder
  // that every run uses, and it is removed when the test object is destroyed.
  std::unique_ptr<QTemporaryDir> tmp_;
  // The catalogue text taken before any save; the refusal checks compare against it.
  QString semente_;
};

// Each call starts a fresh process, so every run opens the database anew and sees what earlier
// runs stored.
TstCliCadastros::Saida TstCliCadastros::roda(const QStringList& argumentos) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // ZUQ_CONFIG points the program at the test's config. ZUQ_DADOS is removed so an outer setting
  // cannot choose a data folder other than --dados, and --hoje fixes the day the program takes as
  // today.
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_->filePath(QStringLiteral("config.ini")));
  env.remove(QStringLiteral("ZUQ_DADOS"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), tmp_->filePath(QStringLiteral("dados")),
                      QStringLiteral("--hoje"), QStringLiteral("13/12/2026")} +
              argumentos);
  Saida s;
  // After 60 seconds without finishing, the empty Saida comes back with status -1.
  if (!p.waitForFinished(60000)) return s;
  s.status = p.exitCode();
  s.saida = QString::fromUtf8(p.readAllStandardOutput());
  s.erro = QString::fromUtf8(p.readAllStandardError());
  return s;
}

// The test writes only the config with the database key and creates no database file, yet the
// first run's output already holds the seeded rows.
void TstCliCadastros::initTestCase() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QSettings config(tmp_->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"));
  config.sync();
  semente_ = catalogos();
  // The seed must contain row 4, Resgates, with kind C, even though the "receitas" listing hides
  // it.
  QVERIFY(semente_.contains(QStringLiteral("R\t4\tResgates\tC\n")));
}

// Categories and expenses are listed in code order, while payment types (codes 1, 2, 4, 3) and
// income types (3, 2, 1) are listed in description order. The income list leaves out code 4.
void TstCliCadastros::listasSemeadas() {
  Saida s = roda({"cadastro", "categorias"});
  QCOMPARE(s.status, 0);
  QCOMPARE(s.saida, QStringLiteral("Codigo\tDescricao\tAtiva\n1\tCasa/Apto\tSim\n2\tCarro\tSim\n"
                                   "3\tMoto\tSim\n4\tInstruções\tSim\n5\tDiversões\tSim\n"
                                   "6\tOutros\tSim\n7\tPraia\tSim\n8\tSaúde\tSim\n"));
  s = roda({"cadastro", "despesas"});
  QCOMPARE(s.status, 0);
  // Fifteen lines: the header and the 14 seeded expenses, so index 2 is code 2.
  const QStringList linhas = s.saida.split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(linhas.size(), 15);
  QCOMPARE(linhas[0], QStringLiteral("Codigo\tDescricao\tDiaVenc\tCodCategoria\tCategoria\tAtiva"));
  QCOMPARE(linhas[2], QStringLiteral("2\tConvênio Medico\t27\t8\tSaúde\tSim"));
  QCOMPARE(linhas[12], QStringLiteral("12\tPós-FGV (Ceag)\t27\t4\tInstruções\tNão"));
  s = roda({"cadastro", "tipos-pagamento"});
  QCOMPARE(s.saida, QStringLiteral("Codigo\tDescricao\tAtivo\n1\tCartão Amex\tSim\n"
                                   "2\tCartão Visa\tSim\n4\tCheque\tSim\n3\tDinh/Transf\tSim\n"));
  s = roda({"cadastro", "receitas"});
  QCOMPARE(s.saida, QStringLiteral("Codigo\tDescricao\tTipo\n3\tAplicação\tDébito\n"
                                   "2\tCréditos\tCrédito\n1\tSaldo C/C\tCrédito\n"));
}

void TstCliCadastros::proximoCodigo_data() {
  QTest::addColumn<QString>("cadastro");
  QTest::addColumn<QString>("codigo");
  QTest::newRow("categorias") << "categorias"
                              << "9";
  QTest::newRow("despesas") << "despesas"
                            << "15";
  QTest::newRow("tipos de pagamento") << "tipos-pagamento"
                                      << "5";
  // Income types answer 5 although the list stops at 3, because the stored code 4 counts.
  QTest::newRow("receitas (4 é Resgates)") << "receitas"
                                           << "5";
}

void TstCliCadastros::proximoCodigo() {
  QFETCH(QString, cadastro);
  QFETCH(QString, codigo);
  const Saida s = roda({"proximo-codigo", cadastro});
  QCOMPARE(s.status, 0);
  QCOMPARE(s.saida, QStringLiteral("Codigo\n") + codigo + u'\n');
}

// "novo" takes the next free code, and S and N are read regardless of case. The description is
// trimmed (" Pets " shows as Pets) while its apostrophe and ampersand are kept.
void TstCliCadastros::gravarIncluiEAltera() {
  Saida s = roda({"gravar", "categorias", "novo", "D'Ávila & Cia", "S"});
  QCOMPARE(s.status, 0);
  QCOMPARE(s.saida, QStringLiteral("Codigo\tResultado\n9\tIncluido\n"));
  s = roda({"gravar", "categorias", "9", " Pets ", "n"});
  QCOMPARE(s.saida, QStringLiteral("Codigo\tResultado\n9\tAlterado\n"));
  QVERIFY(roda({"cadastro", "categorias"}).saida.endsWith(QStringLiteral("9\tPets\tNão\n")));

  // A category by its code or its description.
  s = roda({"gravar", "despesas", "novo", "Padaria", "05", "saúde", "S"});
  // The due day "05" is stored as 5, and "saúde" finds Saúde, code 8, by description regardless of
  // case. The change below gives the category as code 2, shown as Carro.
  QCOMPARE(s.saida, QStringLiteral("Codigo\tResultado\n15\tIncluido\n"));
  s = roda({"gravar", "despesas", "15", "Padaria", "7", "2", "N"});
  QCOMPARE(s.saida, QStringLiteral("Codigo\tResultado\n15\tAlterado\n"));
  QVERIFY(roda({"cadastro", "despesas"})
              .saida.endsWith(QStringLiteral("15\tPadaria\t7\t2\tCarro\tNão\n")));

  s = roda({"gravar", "tipos-pagamento", "novo", "Pix", "S"});
  QCOMPARE(s.saida, QStringLiteral("Codigo\tResultado\n5\tIncluido\n"));
  s = roda({"gravar", "tipos-pagamento", "1", "Amex", "N"});
  QCOMPARE(s.saida, QStringLiteral("Codigo\tResultado\n1\tAlterado\n"));
  // After the change, code 1 (now Amex) still sorts first and the new Pix, code 5, sorts last.
  QCOMPARE(roda({"cadastro", "tipos-pagamento"}).saida,
           QStringLiteral("Codigo\tDescricao\tAtivo\n1\tAmex\tNão\n2\tCartão Visa\tSim\n"
                          "4\tCheque\tSim\n3\tDinh/Transf\tSim\n5\tPix\tSim\n"));

  // "d" gives Débito, and the next income code moves on to 6.
  s = roda({"gravar", "receitas", "novo", "Juros", "d"});
  QCOMPARE(s.saida, QStringLiteral("Codigo\tResultado\n5\tIncluido\n"));
  QVERIFY(roda({"cadastro", "receitas"}).saida.contains(QStringLiteral("5\tJuros\tDébito\n")));
  QCOMPARE(roda({"proximo-codigo", "receitas"}).saida, QStringLiteral("Codigo\n6\n"));
}

// Status 1 marks a refused value and status 2 a call with missing arguments. Messages are matched
// as parts of stderr, so a row may give only part of the text.
void TstCliCadastros::gravarRecusado_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("cadastro desconhecido")
      << QStringList{"gravar", "clientes", "1", "X", "S"} << 1
      << "Cadastro desconhecido: clientes (use categorias, despesas, tipos-pagamento ou "
         "receitas).";
  QTest::newRow("lista desconhecida")
      << QStringList{"cadastro", "usuario"} << 1 << "Cadastro desconhecido: usuario";
  QTest::newRow("código com letra") << QStringList{"gravar", "categorias", "1a", "X", "S"} << 1
                                    << "O Cód do Produto deve ter de 1 a 9 algarismos.";
  QTest::newRow("sem descrição") << QStringList{"gravar", "categorias", "2", " ", "S"} << 1
                                 << "Informe a Descrição";
  QTest::newRow("S/N errado") << QStringList{"gravar", "categorias", "2", "X", "talvez"} << 1
                              << "Use S ou N: talvez";
  // Lazer is not a category description, so the expense save is refused.
  QTest::newRow("categoria inativa ou inexistente")
      << QStringList{"gravar", "despesas", "1", "X", "10", "Lazer", "S"} << 1
      << "Categoria inexistente ou inativa: Lazer";
  QTest::newRow("sem dia") << QStringList{"gravar", "despesas", "1", "X", "", "1", "S"} << 1
                           << "Informe o Dia do Vencimento";
  QTest::newRow("sem categoria") << QStringList{"gravar", "despesas", "1", "X", "5", "", "S"} << 1
                                 << "Informe a Categoria";
  QTest::newRow("tipo 4") << QStringList{"gravar", "receitas", "4", "X", "C"} << 1
                          << "O tipo de receita 4 (Resgates) não pode ser alterado";
  // Income kinds take only C or D, so the S that the other catalogues use for yes is refused here.
  QTest::newRow("C/D errado") << QStringList{"gravar", "receitas", "6", "X", "S"} << 1
                              << "Use C (crédito) ou D (débito): S";
  // Five arguments are too few for a despesas save, so the run fails as usage.
  QTest::newRow("argumentos a menos")
      << QStringList{"gravar", "despesas", "1", "X", "S"} << 2 << "uso: zuq-cli gravar";
  QTest::newRow("sem cadastro") << QStringList{"proximo-codigo"} << 2 << "uso: zuq-cli";
}

// A refusal prints nothing on stdout and leaves all four catalogues equal to the seed snapshot.
void TstCliCadastros::gravarRecusado() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, mensagem);
  const Saida s = roda(argumentos);
  QCOMPARE(s.status, status);
  QVERIFY2(s.erro.contains(mensagem), qPrintable(s.erro));
  QVERIFY(s.saida.isEmpty());
  QCOMPARE(catalogos(), semente_);
}

QTEST_GUILESS_MAIN(TstCliCadastros)
#include "tst_cli_cadastros.moc"
