/*
 * Exercises the form helper functions on real Qt widgets and on the PlanilhaZuq grid. The cases
 * cover the year/month combo filler, row colouring by style code, multi-key sorting that keeps
 * heading rows, list-cell and keyed-combo lookups, clearing every kind of input in a window, and
 * the centring, stay-on-top, tray-icon and zoom helpers. Each slot builds its own widgets, so the
 * slots share no state; estilosDeCor runs once per row of estilosDeCor_data. The grid's own calls
 * take the column first and then the row, both counted from 1.
 */
#include "JanelaTeste.h"
#include "kit/FuncoesForm.h"
#include "kit/PlanilhaZuq.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace zuq;
using namespace zuq::JanelaTeste;

class TstFuncoesForm : public QObject {
  Q_OBJECT
 private slots:
  void comboAnoMes();
  void estilosDeCor_data();
  void estilosDeCor();
  void ordenaSpreadComCabecalho();
  void selecionaItemComboSpread();
  void localizaLinhaSpread();
  void localizaValorCombo();
  void limparCampos();
  void centralizaESempreVisivel();
};

void TstFuncoesForm::comboAnoMes() {
  QComboBox combo;
  combo.addItem(QStringLiteral("lixo"));
  PrencheComboComAnoMes(combo, QDate(2025, 3, 14));
  // The stray item is gone, so the filler replaces the list rather than appending to it. Its 300
  // entries are 25 years of 12 months, running from January 2006 to 2030, and the month of the
  // given date becomes current.
  QCOMPARE(combo.count(), 300);
  QCOMPARE(combo.itemText(0), QStringLiteral("2006/Janeiro"));
  QCOMPARE(combo.currentText(), QStringLiteral("2025/Março"));
}

void TstFuncoesForm::estilosDeCor_data() {
  QTest::addColumn<int>("estilo");
  QTest::addColumn<quint32>("cor");
  QTest::addColumn<QColor>("fundo");
  QTest::addColumn<QColor>("texto");
  // Each row gives a style code, a colour (0 here, leaving the style to decide) and the expected
  // background and text. An invalid QColor means that property stays unset.
  QTest::newRow("0 verde claro") << 0 << 0u << QColor(240, 255, 240) << QColor();
  QTest::newRow("1 vermelho") << 1 << 0u << QColor(255, 50, 50) << QColor();
  QTest::newRow("2 branco") << 2 << 0u << QColor(Qt::white) << QColor();
  QTest::newRow("3 amarelo claro") << 3 << 0u << QColor(255, 255, 230) << QColor();
  QTest::newRow("4 laranja claro") << 4 << 0u << QColor(255, 192, 128) << QColor();
  QTest::newRow("5 texto cinza") << 5 << 0u << QColor() << QColor(128, 128, 128);
  QTest::newRow("6 texto preto") << 6 << 0u << QColor() << QColor(Qt::black);
  QTest::newRow("7 azul claro") << 7 << 0u << QColor(230, 242, 255) << QColor();
  // A given colour is read with red in the low byte, then green, then blue: 0x0080C0FF gives red
  // 0xFF, green 0xC0 and blue 0x80, which is (255, 192, 128). Style 99 adds nothing of its own.
  QTest::newRow("cor dada com estilo sem efeito")
      << 99 << 0x0080C0FFu << QColor(255, 192, 128) << QColor();
  // The given colour sets the background while style 5 still greys the text. 0x00FF0000 holds only
  // the blue byte, which gives (0, 0, 255).
  QTest::newRow("cor dada sob texto cinza")
      << 5 << 0x00FF0000u << QColor(0, 0, 255) << QColor(128, 128, 128);
}

void TstFuncoesForm::estilosDeCor() {
  QFETCH(int, estilo);
  QFETCH(quint32, cor);
  QFETCH(QColor, fundo);
  QFETCH(QColor, texto);
  PlanilhaZuq g;
  g.defineColunas(4);
  g.defineLinhas(3);
  // Colours row 2 from column 2 through column 3 only; the checks then probe both ends of that
  // range and the cells just outside it.
  Preenche_Spread_Cor(g, 2, estilo, cor, 2, 3);
  QCOMPARE(g.corFundo(2, 2), fundo);
  QCOMPARE(g.corFundo(3, 2), fundo);
  QCOMPARE(g.corTexto(3, 2), texto);
  QVERIFY(!g.corFundo(1, 2).isValid());  // outside the columns
  QVERIFY(!g.corFundo(4, 2).isValid());
  QVERIFY(!g.corFundo(2, 1).isValid());            // other rows
  Preenche_Spread_Cor(g, 3, estilo, cor, -1, -1);  // -1, -1: every column
  QCOMPARE(g.corFundo(1, 3), fundo);
  QCOMPARE(g.corFundo(4, 3), fundo);
}

void TstFuncoesForm::ordenaSpreadComCabecalho() {
  PlanilhaZuq g;
  g.defineColunas(2);
  g.defineLinhas(4);
  g.defineTipoNumero(2, -1, 0, 0, 999);
  const QStringList nomes = {"Total", "c", "a", "b"};
  const QStringList valores = {"", "2", "2", "1"};
  for (int l = 1; l <= 4; ++l) {
    g.defineTexto(1, l, nomes[l - 1]);
    g.defineTexto(2, l, valores[l - 1]);
  }
  // Key 2 descending, then key 1 ascending; rows 2 to the last (0).
  OrdenaSpread(g, {2, 1, 0, 0, 0}, 2, 0, {false, true, true, true, true});
  QCOMPARE((QStringList{g.texto(1, 1), g.texto(1, 2), g.texto(1, 3), g.texto(1, 4)}),
           (QStringList{"Total", "a", "c", "b"}));
  // Only heading rows (last row before the first data row): nothing moves.
  PlanilhaZuq vazia;
  vazia.defineColunas(2);
  vazia.defineLinhas(1);
  vazia.defineTexto(1, 1, QStringLiteral("Cabeçalho"));
  // With one row and the data starting at row 2, the range is empty and the call must leave the
  // grid as it was.
  OrdenaSpread(vazia, {1, 0, 0, 0, 0}, 2, 0, {true, true, true, true, true});
  QCOMPARE(vazia.texto(1, 1), QStringLiteral("Cabeçalho"));
}

void TstFuncoesForm::selecionaItemComboSpread() {
  PlanilhaZuq g;
  g.defineColunas(2);
  g.defineLinhas(2);
  // With -1 the list applies to column 2 of every row, as both rows below show. Its tab-separated
  // items are indexed from 0, so ITUB4 is index 2.
  g.defineTipoLista(2, -1, QStringLiteral("PETR4\tVALE3\tITUB4"));
  // This helper takes the row and then the column, unlike the grid's calls. Surrounding spaces in
  // the value are ignored in the match, and the cell's column becomes the active one.
  zuq::SelecionaItemComboSpread(g, 1, 2, QStringLiteral(" ITUB4 "));
  QCOMPARE(g.indiceLista(2, 1), 2);
  QCOMPARE(g.colunaAtiva(), 2);
  zuq::SelecionaItemComboSpread(g, 2, 2, QStringLiteral("BBAS3"));
  QCOMPARE(g.indiceLista(2, 2), 1);  // not in the list: the second item
  QCOMPARE(g.texto(2, 2), QStringLiteral("VALE3"));
}

void TstFuncoesForm::localizaLinhaSpread() {
  PlanilhaZuq g;
  g.defineColunas(3);
  g.defineLinhas(3);
  g.defineTexto(2, 3, QStringLiteral(" 42 "));
  g.defineTexto(3, 1, QStringLiteral("42"));
  QCOMPARE(zuq::LocalizaLinhaSpread(g, QStringLiteral("42"), -1, 2), 3);
  // Spaces around either side do not prevent a match: " 42 " stored in the grid and "42 " searched
  // for both lead to row 3.
  QCOMPARE(zuq::LocalizaLinhaSpread(g, QStringLiteral("42 "), 1, 0), 3);
  QCOMPARE(zuq::LocalizaLinhaSpread(g, QStringLiteral("7"), -1, 2), -1);
  QCOMPARE(zuq::LocalizaLinhaSpread(g, QStringLiteral("42"), 2, 0), -1);
}

void TstFuncoesForm::localizaValorCombo() {
  QComboBox combo;
  for (int codigo : {12, 5, 50})
    adicionaItemComChave(combo, QStringLiteral("Item %1").arg(codigo), codigo, QIcon());
  // An item with no key sits among the keyed ones, and the searches must get past it.
  combo.addItem(QStringLiteral("sem chave"));
  combo.setCurrentIndex(0);
  QCOMPARE(combo.itemData(1).toString(), QStringLiteral("  005"));
  // Key 5 sits at index 1 but the result is 2, so the returned position counts from 1. The found
  // item also becomes current.
  QCOMPARE(zuq::LocalizaValorCombo(combo, 5), 2);
  QCOMPARE(combo.currentText(), QStringLiteral("Item 5"));
  QCOMPARE(zuq::LocalizaValorCombo(combo, 50), 3);
  // When no key matches, the result is -1 and the selection stays on the last item found (index 2,
  // key 50).
  QCOMPARE(zuq::LocalizaValorCombo(combo, 7), -1);
  QCOMPARE(combo.currentIndex(), 2);  // unchanged
}

void TstFuncoesForm::limparCampos() {
  QWidget janela;
  auto* layout = new QVBoxLayout(&janela);
  auto* texto = new QLineEdit(QStringLiteral("abc"));
  auto* nota = new QTextEdit(QStringLiteral("nota"));
  auto* combo = new QComboBox;
  combo->addItems({"a", "b"});
  combo->setCurrentIndex(1);
  auto* editavel = new QComboBox;
  editavel->setEditable(true);
  editavel->setEditText(QStringLiteral("livre"));
  auto* lista = new QListWidget;
  lista->addItems({"x", "y"});
  lista->setCurrentRow(1);
  auto* marca = new QCheckBox;
  marca->setChecked(true);
  auto* opcao1 = new QRadioButton;
  auto* opcao2 = new QRadioButton;
  opcao2->setChecked(true);
  // Spin boxes are cleared by their value, not by blanking their text.
  auto* numero = new QSpinBox;
  numero->setRange(0, 999);
  numero->setValue(42);
  auto* decimal = new QDoubleSpinBox;
  decimal->setRange(-5, 100);
  decimal->setValue(7.5);
  for (QWidget* w : std::initializer_list<QWidget*>{texto, nota, combo, editavel, lista, marca,
                                                    opcao1, opcao2, numero, decimal})
    layout->addWidget(w);
  // The widgets are reached only as children of janela, placed there through its layout.
  zuqLimparCampos(janela);
  QCOMPARE(numero->value(), 0);
  QCOMPARE(numero->text(), QStringLiteral("0"));
  // Both spin-box ranges contain 0, so clearing reaches exactly 0 with no clamping.
  QCOMPARE(decimal->value(), 0.0);
  QVERIFY(texto->text().isEmpty());
  QVERIFY(nota->toPlainText().isEmpty());
  // A fixed combo is left with no current item (-1), while the editable one loses only its typed
  // text.
  QCOMPARE(combo->currentIndex(), -1);
  QVERIFY(editavel->currentText().isEmpty());
  QVERIFY(lista->selectedItems().isEmpty());
  QVERIFY(!marca->isChecked());
  QVERIFY(!opcao1->isChecked() && !opcao2->isChecked());
  // Both radio buttons end up unchecked, yet they keep auto-exclusivity and still act as a group
  // afterwards.
  QVERIFY(opcao2->autoExclusive());
}

void TstFuncoesForm::centralizaESempreVisivel() {
  QWidget principal;
  principal.setGeometry(100, 100, 600, 400);
  QWidget filho;
  filho.resize(200, 100);
  zuqFormCentraliza(filho, &principal);
  // The child is placed at the parent's origin plus half the size difference, (600-200)/2 = 200
  // and (400-100)/2 = 150, then shifted 7 left and 37 up, as the expected point shows.
  QCOMPARE(filho.pos(), QPoint(100 + 200 - 7, 100 + 150 - 37));
  QVERIFY(abre(filho));
  const QRect antes = filho.geometry();
  zuqFormSempreVisivel(filho);
  QVERIFY(filho.windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(filho.isVisible());
  // Changing window flags hides a Qt window, so the checks require it visible again at its old
  // size.
  QCOMPARE(filho.geometry().size(), antes.size());
  // Without a notification area the icon is silently nothing.
  QSystemTrayIcon* icone = zuqTaskBarIcon(QString(70, QLatin1Char('x')), filho, 0);
  // When an icon is made, the 70-character tooltip comes back cut to 64.
  if (icone) QCOMPARE(icone->toolTip().size(), 64);
  // With 1 as the last argument no icon is returned, whether or not a notification area exists.
  QVERIFY(!zuqTaskBarIcon(QStringLiteral("x"), filho, 1));
  zuqZoomCloseToFrom(filho, 0);  // returns at once
  // QTRY_COMPARE polls, so an opacity restored later by the event loop still passes.
  QTRY_COMPARE(filho.windowOpacity(), 1.0);
}

QTEST_MAIN(TstFuncoesForm)
#include "tst_funcoesform.moc"
