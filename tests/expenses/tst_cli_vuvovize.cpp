// Installments, recurring expenses, the annual summary, receipts and the
// month backup through zuq-cli, run as a script would run them.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The test functions run in declaration order and share one temporary folder, so each builds on
// the data the earlier ones left: parcelas stores the December 2007 installments that resumoAnual,
// graficoDespesas, comprovantes and backupDoMes then read.
class TstCliVuvovize : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void parcelas();
  void recorrentes();
  void resumoAnual();
  void graficoDespesas();
  void comprovantes();
  void backupDoMes();
  void usoErrado_data();
  void usoErrado();

 private:
  // status stays -1 when the process does not finish in time, so a hung or unstarted run fails
  // every status comparison.
  struct Saida {
    int status = -1;
    QString saida, erro;
  };
  // The default time is what receipts stamp into their names, shown in comprovantes as
  // 20070201143500.
  Saida roda(const QStringList& argumentos,
             const QString& hoje = QStringLiteral("01/02/2007 14:35"));
  QString arquivo(const QString& nome, const QByteArray& conteudo);
  QTemporaryDir tmp_;
};

// Each run gets the same setup: ZUQ_CONFIG points at the test's config.ini, and ZUQ_DADOS and
// XDG_RUNTIME_DIR are removed so the host's environment cannot redirect the data. --dados and
// --hoje go before the subcommand, so every call uses tmp_/dados and the same fixed time unless a
// test passes another.
TstCliVuvovize::Saida TstCliVuvovize::roda(const QStringList& argumentos, const QString& hoje) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_.filePath(QStringLiteral("config.ini")));
  env.remove(QStringLiteral("ZUQ_DADOS"));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), tmp_.filePath(QStringLiteral("dados")),
                      QStringLiteral("--hoje"), hoje} +
              argumentos);
  Saida s;
  // A timeout or failed start leaves status -1 and both outputs empty.
  if (!p.waitForFinished(60000)) return s;
  s.status = p.exitCode();
  s.saida = QString::fromUtf8(p.readAllStandardOutput());
  s.erro = QString::fromUtf8(p.readAllStandardError());
  return s;
}

// Returns the path even if the file could not be written, so the failure shows in the command's
// result.
QString TstCliVuvovize::arquivo(const QString& nome, const QByteArray& conteudo) {
  const QString caminho = tmp_.filePath(nome);
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
  return caminho;
}

// Runs once before every test; every roda call points ZUQ_CONFIG at this file, so each CLI run
// reads this SenhaBancoDados value. sync() writes it to disk before the first process starts.
void TstCliVuvovize::initTestCase() {
  QSettings config(tmp_.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"));
  config.sync();
}

void TstCliVuvovize::parcelas() {
  auto s =
      roda({"parcelas", "Telefone", "31/01/2007", "1234,5", "10", "200702", "--obs", "Geladeira"});
  QCOMPARE(s.status, 0);
  QStringList linhas = s.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(linhas.size(), 11);
  QCOMPARE(linhas.at(0), QStringLiteral("Parcela\tDespesa\tDiaVenc\tValor\tObservacao\tAnoMes"));
  QCOMPARE(linhas.at(2), QStringLiteral("2\tTelefone-003\t28/02/2007\t1.234,50\tParc.2/10 - "
                                        "Geladeira [391141435]\t200703"));
  QCOMPARE(linhas.at(10), QStringLiteral("10\tTelefone-003\t31/10/2007\t1.234,50\tParc.10/10 - "
                                         "Geladeira [391141435]\t200711"));

  // Writing needs a payment type; without one nothing is written.
  s = roda({"parcelas", "3", "31/12/2007", "50", "3", "200712", "--gravar"});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("Informe o Tipo Pagto\n"));
  // mes 200712 still prints exactly four lines, so the refused run stored nothing.
  QCOMPARE(roda({"mes", "200712"}).saida.count(QLatin1Char('\n')), 4);

  // The expense is given by code "3" and the type by name; with --gravar an Item column is added.
  // The due date clamps to 29/02/2008 in the leap year, and an empty --obs leaves "Parc.1/3 -
  // […]" with two spaces.
  s = roda({"parcelas", "3", "31/12/2007", "50", "3", "200712", "--tipo", "Cartão Visa",
            "--data-despesa", "20/12/2007", "--gravar"});
  QCOMPARE(s.status, 0);
  QCOMPARE(
      s.saida,
      QStringLiteral("Parcela\tDespesa\tDiaVenc\tValor\tObservacao\tAnoMes\tItem\n"
                     "1\tTelefone-003\t31/12/2007\t50,00\tParc.1/3 -  [391141435]\t200712\t1\n"
                     "2\tTelefone-003\t31/01/2008\t50,00\tParc.2/3 -  [391141435]\t200801\t1\n"
                     "3\tTelefone-003\t29/02/2008\t50,00\tParc.3/3 -  [391141435]\t200802\t1\n"));
  // One more in December: numbered after the stored item.
  s = roda({"parcelas", "Telefone-003", "10/12/2007", "9,90", "1", "200712", "--tipo", "002",
            "--obs", "Chip", "--gravar"});
  // Item 2 because December already holds item 1 of this expense. The type code "002" names the
  // same type as "Cartão Visa", as the mes line shows, and a single installment has no "Parc."
  // text.
  QCOMPARE(s.status, 0);
  QVERIFY(s.saida.endsWith(QStringLiteral("\t - Chip [391141435]\t200712\t2\n")));
  s = roda({"mes", "200712"});
  QVERIFY(
      s.saida.contains(QStringLiteral("Telefone-003\t2\t0\t01/02/2007\t10/12/2007\t9,90\t\t"
                                      "002-Cartão Visa\t - Chip [391141435]")));

  s = roda({"parcelas", "Pós-FGV (Ceag)", "31/12/2007", "50", "3", "200712"});
  // An expense name absent from the catalogue or inactive fails with status 1.
  QCOMPARE(s.status, 1);
  QVERIFY(s.erro.startsWith(QStringLiteral("Despesa inexistente ou inativa")));
}

void TstCliVuvovize::recorrentes() {
  // March against February: Condominio (1) in February only; Celular (7)
  // in both.
  for (const char* sql :
       {"Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DespPrevista, DataDespesa, "
        "DiaVenc, ValorDespesa, DataPgto, CodTipo, ObsMovimento) VALUES ('200902', 1, 1, 0, 0, "
        "0, '400,00', 0, 1, ' ')",
        "Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DespPrevista, DataDespesa, "
        "DiaVenc, ValorDespesa, DataPgto, CodTipo, ObsMovimento) VALUES ('200902', 7, 1, 0, 0, "
        "0, '50,00', 0, 1, ' ')",
        "Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DespPrevista, DataDespesa, "
        "DiaVenc, ValorDespesa, DataPgto, CodTipo, ObsMovimento) VALUES ('200903', 7, 1, 0, 0, "
        "0, '55,00', 0, 1, ' ')"})
    QCOMPARE(roda({QStringLiteral("sql"), QString::fromLatin1(sql)}).status, 0);
  const QString hoje = QStringLiteral("15/03/2009");
  // With 10 percent, Condominio, found only in February, is predicted at 400,00 × 1,10 = 440,00
  // and marked to add; Celular already has a March line, so it shows its March value 55,00 and is
  // not marked.
  auto s = roda({"recorrentes", "200903", "10"}, hoje);
  QCOMPARE(s.status, 0);
  QCOMPARE(s.saida,
           QStringLiteral("Secao\tMarcada\tDespesa\tDiaVenc\tCategoria\tPrevisao\n"
                          "Vuvovize Não Cadastrada\tSim\tCondominio-001\t10/04/2009\t"
                          "001-Casa/Apto\t440,00\n"
                          "Vuvovize Já Cadastrada\tNão\tCelular-007\t04/04/2009\t001-Casa/Apto\t"
                          "55,00\n"));
  // --gravar adds only the marked expense, so the count is 1.
  s = roda({"recorrentes", "200903", "--gravar"}, hoje);
  QCOMPARE(s.status, 0);
  QVERIFY(s.saida.endsWith(QStringLiteral("\nAdicionadas\n1\n")));
  s = roda({"mes", "200903"}, hoje);
  // The added line is due 10/04/2009 and its value reads 0,00.
  QVERIFY(s.saida.contains(QStringLiteral("Condominio-001\t1\t1\t\t10/04/2009\t0,00\t\t\t")));
  // Now both are in March.
  s = roda({"recorrentes", "200903"}, hoje);
  QCOMPARE(s.saida.count(QStringLiteral("Vuvovize Já Cadastrada\tNão")), 2);
}

void TstCliVuvovize::resumoAnual() {
  const auto s = roda({"resumo-anual", "200802"});
  QCOMPARE(s.status, 0);
  const QStringList linhas = s.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Columns run through this year's months up to the one given (Jan and Feb 2008), then the
  // previous year's remaining months Mar to Dez 2007, covering the 12 months that end at 200802.
  QCOMPARE(linhas.at(0),
           QStringLiteral("Despesa\tEste Ano\t12 Meses\tJan/2008\tFev/2008\tMar/2007\tAbr/2007\t"
                          "Mai/2007\tJun/2007\tJul/2007\tAgo/2007\tSet/2007\tOut/2007\tNov/2007\t"
                          "Dez/2007"));
  // From the installments of parcelas(): 50,00 in each month from December.
  QCOMPARE(linhas.at(1), QStringLiteral("Total\t100,00\t159,90\t50,00\t50,00\t0,00\t0,00\t0,00\t"
                                        "0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t59,90"));
  // Only the first three fields of the Telefone row are compared.
  QCOMPARE(linhas.at(2).section(QLatin1Char('\t'), 0, 2),
           QStringLiteral("Telefone\t100,00\t159,90"));
}

// The window's chart of the summary, written without a display: the totals
// row, or the expense named; a bad month or an unknown expense writes nothing.
void TstCliVuvovize::graficoDespesas() {
  const QString total = tmp_.filePath(QStringLiteral("total.png"));
  auto s = roda({"grafico-despesas", "200802", total});
  QCOMPARE(s.status, 0);
  QVERIFY2(s.saida.startsWith(QStringLiteral("Grafico\tArquivo\nTotal - 12 meses até Fev/2008\t")),
           qPrintable(s.saida));
  QImage imagem(total);
  QCOMPARE(imagem.size(), QSize(1000, 600));
  // The bars of December 2007 (the previous year's grey) and February 2008
  // (this year's black) stand above the axis; March 2007 has none.
  auto temCor = [&imagem](int x0, int x1, auto cor) {
    for (int x = x0; x < x1; ++x)
      for (int y = 100; y < 500; ++y)
        if (cor(QColor(imagem.pixel(x, y)))) return true;
    return false;
  };
  // Grey here is red within 7 of 150 with red equal to blue.
  auto cinza = [](const QColor& c) { return qAbs(c.red() - 150) < 8 && c.red() == c.blue(); };
  auto preto = [](const QColor& c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; };
  QVERIFY(temCor(760, 820, cinza));
  QVERIFY(temCor(910, 980, preto));
  // Read by these probes, the chart runs left to right from Mar/2007 to Feb/2008.
  QVERIFY(!temCor(40, 110, cinza) && !temCor(40, 110, preto));

  const QString telefone = tmp_.filePath(QStringLiteral("telefone.png"));
  // The lowercase "telefone" still finds the expense; the title uses the catalogue's spelling.
  s = roda({"grafico-despesas", "200802", telefone, "telefone"});
  QCOMPARE(s.status, 0);
  QVERIFY(s.saida.contains(QStringLiteral("Telefone - 12 meses até Fev/2008")));
  QCOMPARE(QImage(telefone).size(), QSize(1000, 600));

  const QString nada = tmp_.filePath(QStringLiteral("nada.png"));
  s = roda({"grafico-despesas", "200813", nada});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("Mês inválido: 200813 (use AAAAMM).\n"));
  s = roda({"grafico-despesas", "200802", nada, "Aluguel"});
  QCOMPARE(s.status, 1);
  QVERIFY(s.erro.startsWith(QStringLiteral("Não há a despesa Aluguel")));
  QVERIFY(!QFile::exists(nada));
}

void TstCliVuvovize::comprovantes() {
  QImage foto(64, 48, QImage::Format_RGB32);
  foto.fill(qRgb(10, 200, 30));
  const QString jpeg = tmp_.filePath(QStringLiteral("foto.jpg"));
  QVERIFY(foto.save(jpeg, "JPG"));
  // The name joins month 200712, code 003, item 1 and the --hoje time 20070201143500.
  auto s = roda({"comprovante-gravar", "200712", "Telefone", "1", jpeg});
  QCOMPARE(s.status, 0);
  QCOMPARE(s.saida, QStringLiteral("Comprovante\nComprovante200712003120070201143500\n"));
  const QString saida = tmp_.filePath(QStringLiteral("saida"));
  s = roda({"comprovante-extrair", "200712", "3", "1", saida});
  QCOMPARE(s.status, 0);
  const QString png =
      QDir(saida).filePath(QStringLiteral("Comprovante200712003120070201143500.png"));
  QCOMPARE(s.saida, QStringLiteral("Arquivo\n") + png + QLatin1Char('\n'));
  // The JPEG comes out as PNG, named after the receipt, with its 64x48 size.
  QCOMPARE(QImage(png).size(), QSize(64, 48));

  // The bytes 0x01, 0x02 and 0xff make a non-text file, so the check proves a byte-for-byte copy.
  QByteArray pdf("%PDF-1.4\nqualquer coisa\x01\x02\xff\n%%EOF\n");
  // The later time changes the name's timestamp to 20070202080000, and a non-image gets the
  // "ArqBinario-" prefix.
  s = roda({"comprovante-gravar", "200712", "Telefone-003", "2", arquivo("nota.pdf", pdf)},
           QStringLiteral("02/02/2007 08:00"));
  QCOMPARE(s.status, 0);
  QCOMPARE(s.saida,
           QStringLiteral("Comprovante\nArqBinario-Comprovante200712003220070202080000\n"));
  s = roda({"comprovante-extrair", "200712", "3", "2", saida});
  QCOMPARE(s.status, 0);
  // A non-image comes out under its own file name, not the receipt name.
  QFile f(QDir(saida).filePath(QStringLiteral("nota.pdf")));
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), pdf);
  // The month's other lines kept theirs.
  QVERIFY(roda({"mes", "200712"})
              .saida.contains(QStringLiteral("Comprovante200712003120070201143500")));

  // December 2007 has the receipts but January 2008 has none, and item 9 does not exist.
  s = roda({"comprovante-extrair", "200801", "3", "1", saida});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("Não há comprovante\n"));
  s = roda({"comprovante-extrair", "200712", "3", "9", saida});
  QCOMPARE(s.status, 1);
}

void TstCliVuvovize::backupDoMes() {
  const QString xml = tmp_.filePath(QStringLiteral("dezembro.xml"));
  auto s = roda({"exportar-mes", "200712", xml});
  QCOMPARE(s.status, 0);
  // December's two lines, 4 types, 14 expenses, no income, 4 income kinds.
  QCOMPARE(s.saida, QStringLiteral("Registros\tArquivo\n24\t") + xml + QLatin1Char('\n'));
  // Snapshot of December's listing, compared after the import.
  const QString antes = roda({"mes", "200712"}).saida;
  QCOMPARE(roda({"sql", "Delete * from tbMovDesp WHERE AnoMes = '200712'"}).status, 0);

  // The month stored in the file, 200712, does not match 200801, so nothing is imported.
  s = roda({"importar-mes", "200801", xml});
  QCOMPARE(s.status, 1);
  QVERIFY(
      s.erro.contains(QStringLiteral("Parâmetro : AnoMes\nValor recebido : 200712\n"
                                     "Valor esperado : 200801")));
  // The import first writes a backup of the current data; its path is the last tab field and ends
  // in " - Backup.XML".
  s = roda({"importar-mes", "200712", xml});
  QCOMPARE(s.status, 0);
  QVERIFY(s.saida.startsWith(QStringLiteral("Registros\tBackup\n24\t")));
  QVERIFY(s.saida.trimmed().endsWith(QStringLiteral(" - Backup.XML")));
  QVERIFY(QFile::exists(s.saida.section(QLatin1Char('\t'), -1).trimmed()));
  QCOMPARE(roda({"mes", "200712"}).saida, antes);
}

void TstCliVuvovize::usoErrado_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  // Status 2 marks usage mistakes (missing argument, unknown option, missing file); status 1 marks
  // values the command rejects (31/02, zero installments, the percent "dez", month 13).
  QTest::newRow("parcelas sem mês") << QStringList{"parcelas", "3", "31/01/2007", "10", "2"} << 2;
  QTest::newRow("parcelas opção desconhecida")
      << QStringList{"parcelas", "3", "31/01/2007", "10", "2", "200701", "--x"} << 2;
  QTest::newRow("parcelas data inválida")
      << QStringList{"parcelas", "3", "31/02/2007", "10", "2", "200701"} << 1;
  QTest::newRow("parcelas quantidade zero")
      << QStringList{"parcelas", "3", "31/01/2007", "10", "0", "200701"} << 1;
  QTest::newRow("recorrentes percentual") << QStringList{"recorrentes", "200701", "dez"} << 1;
  QTest::newRow("resumo-anual mês 13") << QStringList{"resumo-anual", "200713"} << 1;
  QTest::newRow("grafico-despesas sem arquivo") << QStringList{"grafico-despesas", "200802"} << 2;
  QTest::newRow("importar-mes sem arquivo") << QStringList{"importar-mes", "200701"} << 2;
}

void TstCliVuvovize::usoErrado() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  const auto s = roda(argumentos);
  QCOMPARE(s.status, status);
  // In every case stdout stays empty and the reason goes to stderr.
  QCOMPARE(s.saida, QString());
  QVERIFY(!s.erro.isEmpty());
}

QTEST_GUILESS_MAIN(TstCliVuvovize)
#include "tst_cli_vuvovize.moc"
