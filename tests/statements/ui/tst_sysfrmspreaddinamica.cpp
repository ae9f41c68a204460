// The result sheet driven as a person does: the reports from their menu
// functions (with the period window), sorting by one and by three columns,
// "Refazer planilha", the refusal of a statement that changes data, the CSV
// export, and a close while the rows are still going in.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "kit/sysfrmPeriodo.h"
#include "statements/ui/sysfrmSpreadDinamica.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

int dia(int d, int m, int a) { return int(QDate(1899, 12, 30).daysTo(QDate(a, m, d))); }

// Answers the period window as a person does: both dates, then "Ok". The
// display format it was shown with is kept in `formato`.
void respondePeriodo(QObject* contexto, const QDate& inicio, const QDate& fim,
                     QString* formato = nullptr) {
  aoAbrirModal(contexto, [=](QWidget& w) {
    auto* p = qobject_cast<sysfrmPeriodo*>(&w);
    QVERIFY(p);
    if (formato) *formato = p->dtDataIni->displayFormat();
    p->dtDataIni->setDate(inicio);
    p->dtDataFim->setDate(fim);
    clica(p->cmdOk);
  });
}

QStringList coluna(PlanilhaZuq& g, int c) {
  QStringList l;
  for (int i = 1; i <= g.MaxRows(); ++i) l << g.texto(c, i);
  return l;
}

QStringList linha(PlanilhaZuq& g, int l) {
  QStringList r;
  for (int c = 1; c <= g.MaxCols(); ++c) r << g.texto(c, l);
  return r;
}

QStringList cabecalhos(PlanilhaZuq& g) {
  QStringList r;
  for (int c = 1; c <= g.MaxCols(); ++c) r << g.texto(c, 0);
  return r;
}

QStringList itens(QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

// Replaces the statement box's text by typing, as a person does.
void digitaQuery(sysfrmSpreadDinamica& f, const QString& sql) {
  QTest::mouseClick(f.txtQuery->viewport(), Qt::LeftButton);
  QTest::keyClick(f.txtQuery, Qt::Key_A, Qt::ControlModifier);
  teclas(f.txtQuery, sql);
  processa();
}

}  // namespace

class TstSysfrmSpreadDinamica : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void relatorioOrdenaRefazExporta();
  void cadaRelatorioDoMenu_data();
  void cadaRelatorioDoMenu();
  void fechaEnquantoPreenche();

 private:
  sysfrmSpreadDinamica* folhaAberta(PrincipalJanelaTeste& p) {
    return qobject_cast<sysfrmSpreadDinamica*>(
        p.janelas.janelaAberta(QStringLiteral("sysfrmSpreadDinamica")));
  }

  AmbienteTeste a_;
};

void TstSysfrmSpreadDinamica::initTestCase() {
  QVERIFY(a_.inicia());
  a_.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (901,'Aluguel',10,1,-1)"));
  a_.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (902,'Gasolina',15,2,-1)"));
  a_.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (903,'Cinema',20,5,-1)"));
  a_.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (904,'Avulsa',5,99,-1)"));
  a_.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (905,'Padaria',5,5,-1)"));
  const QString desp = QStringLiteral(
      "Insert INTO tbMovDesp (AnoMes,CodDespesa,ItemDesp,DataDespesa,DespPrevista,DiaVenc,"
      "ValorDespesa,DataPgto,CodTipo) VALUES (?,?,1,0,?,?,?,?,?)");
  a_.sql(desp, {"202512", 901, 0, dia(10, 12, 2025), "1.500,00", dia(9, 12, 2025), 3});
  a_.sql(desp, {"202601", 901, 0, dia(10, 1, 2026), "1.500,00", dia(9, 1, 2026), 3});
  a_.sql(desp, {"202601", 902, -1, dia(15, 1, 2026), "250,50", 0, 1});
  a_.sql(desp, {"202602", 902, 0, dia(15, 2, 2026), "9,00", dia(15, 2, 2026), 2});
  a_.sql(desp, {"202603", 903, 0, dia(20, 3, 2026), "10,00", dia(21, 3, 2026), 2});
  a_.sql(desp, {"202603", 904, 0, dia(5, 3, 2026), "10,00", dia(5, 3, 2026), 2});
  a_.sql(desp, {"202603", 905, 0, dia(5, 3, 2026), "2,00", dia(5, 3, 2026), 2});
  a_.sql(desp, {"202604", 901, 0, dia(10, 4, 2026), "1.600,00", 0, 3});
  const QString ext = QStringLiteral(
      "Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato) "
      "VALUES (1,2,?,?,?,?,?,?)");
  a_.sql(ext, {dia(28, 2, 2026), 1, "-5.00", "", "fevereiro", "0.00"});
  a_.sql(ext, {dia(1, 3, 2026), 2, "-10.00", "77", "segundo", "0.00"});
  a_.sql(ext, {dia(1, 3, 2026), 1, "9.00", "", "primeiro", "0.00"});
  a_.sql(ext, {dia(31, 3, 2026), 5, "-1.234,50", "", "ultimo", "-1.235,50"});
  a_.sql(ext, {dia(1, 4, 2026), 1, "1.00", "", "abril", "0.00"});
  a_.sql(QStringLiteral("Insert INTO tbCadProdutos VALUES (1,'Café',4.5)"));
  a_.sql(QStringLiteral("Insert INTO tbCadProdutos VALUES (2,'Pão de queijo',2.25)"));
  const QString cx = QStringLiteral(
      "Insert INTO tbMovCaixa (Codigo,Data,CodProd,ValorItem,QtdItem,Hora) VALUES (?,?,?,?,?,?)");
  a_.sql(cx, {"1", dia(2, 3, 2026), 1, 4.5, 2, QDateTime(QDate(1899, 12, 30), QTime(10, 15))});
  a_.sql(cx, {"1", dia(2, 3, 2026), 2, 2.25, 4, QDateTime(QDate(1899, 12, 30), QTime(10, 15))});
  a_.sql(cx, {"2", dia(3, 3, 2026), 1, 4.5, 1, QDateTime(QDate(1899, 12, 30), QTime(8, 0, 5))});
  preparaEstilo();
}

// "Total Vuvovize Geral" from its menu function, then everything a person
// does with the sheet.
void TstSysfrmSpreadDinamica::relatorioOrdenaRefazExporta() {
  auto& ctx = *a_.ctx;
  a_.mensagens.limpa();
  PrincipalJanelaTeste p(ctx);
  QString formato;
  respondePeriodo(this, QDate(2026, 1, 13), QDate(2026, 3, 2), &formato);
  QVERIFY(p.executaFuncao(QStringLiteral("RelMovVuvovize"), ctx));
  QCOMPARE(formato, QStringLiteral("MM/yyyy"));
  sysfrmSpreadDinamica* f = folhaAberta(p);
  QVERIFY(f);
  QVERIFY(QTest::qWaitForWindowExposed(f));
  PlanilhaZuq& g = *f->sprPlanilha;

  QCOMPARE(f->windowTitle(),
           QStringLiteral("Movimentação de Vuvovize Total  [13/12/2026 10:00:00]"));
  QCOMPARE(cabecalhos(g),
           (QStringList{"AnoMes", "DescDespesa", "ItemDesp", "DespPrevista", "DiaVenc",
                        "ValorDespesa", "DataPgto", "DescTipo", "DescCategoria"}));
  QCOMPARE(g.MaxRows(), 6);  // January to March, both ends
  QVERIFY(!f->preenchendo());
  for (QComboBox* c : f->cboOrder)
    QCOMPARE(itens(c), (QStringList{"(nenhuma)", "1 - AnoMes", "2 - DescDespesa", "3 - ItemDesp",
                                    "4 - DespPrevista", "5 - DiaVenc", "6 - ValorDespesa",
                                    "7 - DataPgto", "8 - DescTipo", "9 - DescCategoria"}));
  // The statement is in the (collapsed) query box, the period as digits.
  QVERIFY(!f->queryExpandida());
  QVERIFY(f->txtQuery->toPlainText().endsWith(
      QStringLiteral(" WHERE MovDesp.AnoMes BETWEEN '202601' AND '202603' ")));
  QVERIFY(a_.mensagens.registros().isEmpty());

  // Amounts by value ("9,00" before "10,00" before "1.500,00").
  QVERIFY(escolhe(f->cboOrder[0], QStringLiteral("6 - ValorDespesa")));
  clica(f->cmdOrderspr);
  QCOMPARE(coluna(g, 6), (QStringList{"2,00", "9,00", "10,00", "10,00", "250,50", "1.500,00"}));
  // Three keys: type, then payment date as a date ("05/03" after "15/02"),
  // then the amount; an unpaid line shows no date, a line without category
  // "Null", yes/no as -1/0.
  QVERIFY(escolhe(f->cboOrder[0], QStringLiteral("8 - DescTipo")));
  QVERIFY(escolhe(f->cboOrder[1], QStringLiteral("7 - DataPgto")));
  QVERIFY(escolhe(f->cboOrder[2], QStringLiteral("6 - ValorDespesa")));
  clica(f->cmdOrderspr);
  QCOMPARE(coluna(g, 2),
           (QStringList{"Gasolina", "Gasolina", "Padaria", "Avulsa", "Cinema", "Aluguel"}));
  QCOMPARE(linha(g, 1), (QStringList{"202601", "Gasolina", "1", "-1", "15/01/2026", "250,50", "",
                                     "Cartão Amex", "Carro"}));
  QCOMPARE(linha(g, 4), (QStringList{"202603", "Avulsa", "1", "0", "05/03/2026", "10,00",
                                     "05/03/2026", "Cartão Visa", "Null"}));
  QVERIFY(g.bloqueada(2, 1));
  // No key chosen: the order stays.
  for (QComboBox* c : f->cboOrder) QVERIFY(escolhe(c, QStringLiteral("(nenhuma)")));
  clica(f->cmdOrderspr);
  QCOMPARE(coluna(g, 2),
           (QStringList{"Gasolina", "Gasolina", "Padaria", "Avulsa", "Cinema", "Aluguel"}));

  // The query frame opens on its caption; the sheet as a person sees it.
  clica(f->lblRefazQuery);
  QVERIFY(f->queryExpandida());
  QVERIFY(f->txtQuery->isVisible());
  QVERIFY(f->cmdAtualizarQuerySpr->isVisible());
  QVERIFY(f->frmOrdenar->geometry().top() > f->FrmRefazQuery->geometry().bottom());
  QVERIFY(g.geometry().top() > f->frmOrdenar->geometry().bottom());
  gravaPng(*f, QStringLiteral("sysfrmSpreadDinamica"));

  // The window grows with the person's resize; the grid takes the room.
  const QSize antes = g.size();
  f->resize(f->width() + 200, f->height() + 150);
  processa();
  QCOMPARE(g.width(), antes.width() + 200);
  QCOMPARE(g.height(), antes.height() + 150);

  // "Refazer planilha" with an edited statement: new rows, headers and
  // order lists; the caption gains one more bracketed date.
  digitaQuery(*f, QStringLiteral("SELECT DescTipo, CodTipo FROM tbTipoPgtoDesp ORDER BY CodTipo"));
  clica(f->cmdAtualizarQuerySpr);
  QCOMPARE(f->windowTitle(), QStringLiteral("Movimentação de Vuvovize Total  [13/12/2026 "
                                            "10:00:00]  [13/12/2026 10:00:00]"));
  QCOMPARE(cabecalhos(g), (QStringList{"DescTipo", "CodTipo"}));
  QCOMPARE(coluna(g, 1), (QStringList{"Cartão Amex", "Cartão Visa", "Dinh/Transf", "Cheque"}));
  QCOMPARE(itens(f->cboOrder[2]), (QStringList{"(nenhuma)", "1 - DescTipo", "2 - CodTipo"}));

  // A statement that would change data is refused before it runs: the
  // sheet is left empty and the user table as it was.
  digitaQuery(*f, QStringLiteral("Update systbUsuario Set Nivel=9"));
  clica(f->cmdAtualizarQuerySpr);
  QCOMPARE(a_.mensagens.registros().size(), 1);
  QCOMPARE(a_.mensagens.ultimo().texto,
           QStringLiteral("A planilha só executa consultas que retornam linhas (SELECT); o comando "
                          "não foi executado."));
  QCOMPARE(a_.mensagens.ultimo().icone, IconeMensagem::Nenhum);
  QCOMPARE(g.MaxRows(), 0);
  QCOMPARE(g.MaxCols(), 0);
  QCOMPARE(f->cboOrder[0]->count(), 0);
  QVERIFY(!f->cmdExportarCsv->isEnabled());
  QCOMPARE(ctx.consulta(QStringLiteral("SELECT Count(*) FROM systbUsuario WHERE Nivel = 9"))
               ->campo(0)
               .toInt(),
           0);
  QCOMPARE(f->txtQuery->toPlainText(), QStringLiteral("Update systbUsuario Set Nivel=9"));

  // A second report reuses the one window and replaces everything.
  respondePeriodo(this, QDate(2026, 1, 1), QDate(2026, 3, 1));
  QVERIFY(p.executaFuncao(QStringLiteral("RelTotalVuvovize"), ctx));
  QCOMPARE(folhaAberta(p), f);
  QCOMPARE(f->windowTitle(), QStringLiteral("Total de Vuvovize  [13/12/2026 10:00:00]"));
  QCOMPARE(cabecalhos(g), (QStringList{"AnoMes", "DescDespesa", "SomaDeValorDespesa"}));
  QCOMPARE(g.MaxRows(), 6);
  QVERIFY(f->cmdExportarCsv->isEnabled());

  // "Exportar CSV": cancelled writes nothing; then the file a spreadsheet
  // opens, with the sheet's texts.
  a_.mensagens.limpa();
  a_.arquivos.pedidos.clear();
  clica(f->cmdExportarCsv);
  QVERIFY(a_.mensagens.registros().isEmpty());
  QCOMPARE(a_.arquivos.pedidos.size(), 1);
  QVERIFY2(a_.arquivos.pedidos.first().startsWith(QStringLiteral("salvar|Exportar CSV|")) &&
               a_.arquivos.pedidos.first().endsWith(
                   QStringLiteral("/Total de Vuvovize.csv|Planilha CSV (*.csv)")),
           qPrintable(a_.arquivos.pedidos.first()));
  const QString csv = a_.pasta.filePath(QStringLiteral("total.csv"));
  QVERIFY(escolhe(f->cboOrder[0], QStringLiteral("3 - SomaDeValorDespesa")));
  clica(f->cmdOrderspr);
  a_.arquivos.responde(csv);
  clica(f->cmdExportarCsv);
  QFile arquivo(csv);
  QVERIFY(arquivo.open(QIODevice::ReadOnly));
  const QByteArray conteudo = arquivo.readAll();
  QVERIFY(
      conteudo.startsWith("\xEF\xBB\xBF"
                          "AnoMes;DescDespesa;SomaDeValorDespesa\r\n"
                          "202603;Padaria;2\r\n"
                          "202602;Gasolina;9\r\n"));
  QCOMPARE(conteudo.count("\r\n"), 7);
  QCOMPARE(a_.mensagens.ultimo().texto,
           QStringLiteral("Planilha exportada com sucesso !\n") + QDir::toNativeSeparators(csv));
  QCOMPARE(a_.mensagens.ultimo().icone, IconeMensagem::Exclamacao);
}

void TstSysfrmSpreadDinamica::cadaRelatorioDoMenu_data() {
  QTest::addColumn<QString>("funcao");
  QTest::addColumn<QDate>("inicio");
  QTest::addColumn<QDate>("fim");
  QTest::addColumn<QString>("formato");
  QTest::addColumn<QString>("titulo");
  QTest::addColumn<QStringList>("primeiraColuna");
  const QDate jan(2026, 1, 1), mar(2026, 3, 1);
  QTest::newRow("RelTotalVuvovize")
      << "RelTotalVuvovize" << jan << mar << "MM/yyyy"
      << "Total de Vuvovize"
      << QStringList{"202601", "202601", "202602", "202603", "202603", "202603"};
  QTest::newRow("RelTotalVuvovizePorCategoria")
      << "RelTotalVuvovizePorCategoria" << jan << mar << "MM/yyyy"
      << "Total de Vuvovize Por Categoria"
      << QStringList{"202601", "202601", "202602", "202603", "202603"};
  QTest::newRow("RelMovVuvovize") << "RelMovVuvovize" << QDate(2026, 4, 1) << QDate(2026, 4, 1)
                                  << "MM/yyyy"
                                  << "Movimentação de Vuvovize Total" << QStringList{"202604"};
  QTest::newRow("RelTotalVuvovizePorTipoPgto")
      << "RelTotalVuvovizePorTipoPgto" << jan << mar << "MM/yyyy"
      << "Total de Vuvovize Por Tipo Pgto" << QStringList{"202601", "202601", "202602", "202603"};
  // Days: both end days count, in date then transaction order.
  QTest::newRow("RelExtrato") << "RelExtrato" << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                              << "dd/MM/yyyy"
                              << "Extrato" << QStringList{"01/03/2026", "01/03/2026", "31/03/2026"};
  QTest::newRow("RelMovCaixa") << "RelMovCaixa" << QDate() << QDate() << QString()
                               << "Movimentação de Caixa"
                               << QStringList{"02/03/2026", "02/03/2026", "03/03/2026"};
  QTest::newRow("RelMovCaixaRes") << "RelMovCaixaRes" << QDate() << QDate() << QString()
                                  << "Movimentação de Caixa" << QStringList{"3", "4"};
}

// Each report runs from the menu function its row names, asks for its kind
// of period (or none) and fills the one sheet.
void TstSysfrmSpreadDinamica::cadaRelatorioDoMenu() {
  QFETCH(QString, funcao);
  QFETCH(QDate, inicio);
  QFETCH(QDate, fim);
  QFETCH(QString, formato);
  QFETCH(QString, titulo);
  QFETCH(QStringList, primeiraColuna);
  auto& ctx = *a_.ctx;
  a_.mensagens.limpa();
  PrincipalJanelaTeste p(ctx);
  QString mostrado;
  if (inicio.isValid()) respondePeriodo(this, inicio, fim, &mostrado);
  QVERIFY(p.executaFuncao(funcao, ctx));
  QCOMPARE(mostrado, formato);
  QVERIFY(!QApplication::activeModalWidget());
  sysfrmSpreadDinamica* f = folhaAberta(p);
  QVERIFY(f);
  QVERIFY(f->isVisible());
  QCOMPARE(f->windowTitle(), titulo + QStringLiteral("  [13/12/2026 10:00:00]"));
  QCOMPARE(coluna(*f->sprPlanilha, 1), primeiraColuna);
  QVERIFY2(a_.mensagens.registros().isEmpty(), qPrintable(a_.mensagens.textos().join('|')));
  if (funcao == QLatin1String("RelExtrato")) {
    QCOMPARE(coluna(*f->sprPlanilha, 3), (QStringList{"primeiro", "segundo", "ultimo"}));
    gravaPng(*f, QStringLiteral("sysfrmSpreadDinamica-extrato"));
  }
}

// Closing the sheet while its rows still go in stops the filling; nothing
// is left behind.
void TstSysfrmSpreadDinamica::fechaEnquantoPreenche() {
  auto& ctx = *a_.ctx;
  PrincipalJanelaTeste p(ctx);
  QVERIFY(p.abreJanela(QStringLiteral("sysfrmSpreadDinamica")));
  QPointer<sysfrmSpreadDinamica> f = folhaAberta(p);
  QVERIFY(f);
  bool fechouPreenchendo = false;
  QTimer::singleShot(0, f, [&] {
    fechouPreenchendo = f->preenchendo();
    f->close();
  });
  // Some 26,000 rows of four columns.
  f->MontaPlanilha(QStringLiteral("SELECT m.Nome_Menu, v.DescDespesa, c.DescCategoria, t.DescTipo "
                                  "FROM systbNivelMenu m, tbCadVuvovize v, tbCategoriaDesp c, "
                                  "tbTipoPgtoDesp t"),
                   QStringLiteral("Grande"));
  QVERIFY(fechouPreenchendo);
  QTRY_VERIFY(!f);
  QVERIFY(!p.janelas.janelaAberta(QStringLiteral("sysfrmSpreadDinamica")));
}

QTEST_MAIN(TstSysfrmSpreadDinamica)
#include "tst_sysfrmspreaddinamica.moc"
