/*
 * Exercises the grid widget end to end: cell kinds set per column, typed, pasted and
 * program-written entries being accepted or refused, the events fired while editing, keyboard
 * moves past hidden rows and columns, blocks, sorting, row changes and batched updates. Most tests
 * build the Grade fixture, open it with abre, drive it through simulated keys and clicks or
 * through entradaDaPessoa, then read back texto, cell kinds, colours and signal counts. Cells are
 * addressed as (column, row) starting at 1, with 0 for the headers and -1 in a block or type call
 * standing for every row or column.
 */
#include "JanelaTeste.h"
#include "kit/EstiloZuq.h"
#include "kit/PlanilhaZuq.h"
#include "util/Moeda.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// A grid with one column of each entry kind: text (5), number (0..1000, 2
// decimals), date (2000..2030), list (not editable), tick box, button.
struct Grade {
  PlanilhaZuq g;
  // The kinds are set with row -1, so each of the four rows takes its column's kind. Six columns
  // of 110 pixels need 660 pixels, which fits the 720-pixel width, so every cell can be clicked.
  Grade() {
    g.resize(720, 260);
    g.defineColunas(6);
    g.defineLinhas(4);
    g.defineTipoTexto(1, -1, 5);
    // The 0..1000 range is what makes "1000,01" and "-1" get refused in digitarPorTipo.
    g.defineTipoNumero(2, -1, 2, 0, 1000);
    g.defineTipoData(3, -1, QDate(2000, 1, 1), QDate(2030, 12, 31));
    // Items are tab-separated and indexed from 0, so Cartão is index 2, as listaPorEscolhaEIndice
    // checks.
    g.defineTipoLista(4, -1, QStringLiteral("Dinheiro\tCheque\tCartão"));
    g.defineTipoCaixa(5, -1);
    g.defineTipoBotao(6, -1, QStringLiteral("Ver"), QColor(200, 230, 255));
    for (int c = 1; c <= 6; ++c) g.defineLarguraColuna(c, 110);
  }
};

}  // namespace

class TstPlanilhaZuq : public QObject {
  Q_OBJECT
 private slots:
  void digitarPorTipo_data();
  void digitarPorTipo();
  void eventosAoDigitar();
  void tabEnterPulamOcultas();
  void colarTextoInvalidoNaoViraZero();
  void caixaEBotao();
  void listaPorEscolhaEIndice();
  void deleteLimpaBloco();
  void ordenaPorTipoDaCelula();
  void linhasNovasHerdamTipoDaColuna();
  void adicionaLinhasTextoComoEstao();
  void celulaDeValor_data();
  void celulaDeValor();
  void terminaEdicaoEntraOQueFoiDigitado();
  void loteAvisaAVistaUmaVez();
  void cabecalhosNaFonteDaGrade();
  void cabecalhoContagensEBlocos();
  void telaDeExemplo();
};

// Each row gives the column, the typed text, the text expected in row 2 afterwards and whether it
// was accepted. Refused rows expect the value seeded in digitarPorTipo: "7,00" for the number
// column and "01/01/2020" for the date column.
void TstPlanilhaZuq::digitarPorTipo_data() {
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("digitado");
  QTest::addColumn<QString>("esperado");
  QTest::addColumn<bool>("aceito");
  QTest::newRow("texto cortado no tamanho") << 1 << "abcdefgh"
                                            << "abcde" << true;
  QTest::newRow("numero brasileiro") << 2 << "234,5"
                                     << "234,50" << true;
  // "1.000" is read with a thousands point, giving 1000, which equals the maximum and is therefore
  // accepted.
  QTest::newRow("numero com ponto de milhar") << 2 << "1.000"
                                              << "1.000,00" << true;
  QTest::newRow("numero acima do maximo") << 2 << "1000,01"
                                          << "7,00" << false;
  QTest::newRow("numero negativo abaixo do minimo") << 2 << "-1"
                                                    << "7,00" << false;
  QTest::newRow("numero so com virgulas") << 2 << ",,,"
                                          << "7,00" << false;
  // The two-digit year 25 becomes 2025, and day and month are padded to two digits.
  QTest::newRow("data curta") << 3 << "3/4/25"
                              << "03/04/2025" << true;
  QTest::newRow("data sem barras") << 3 << "15032007"
                                   << "15/03/2007" << true;
  QTest::newRow("data fora do intervalo") << 3 << "01/01/2031"
                                          << "01/01/2020" << false;
  // The day does not exist, so the entry is refused even though the date falls inside the range.
  QTest::newRow("data que nao existe") << 3 << "31/02/2025"
                                       << "01/01/2020" << false;
  // The match ignores case and stores the item's own spelling.
  QTest::newRow("lista por texto") << 4 << "cheque"
                                   << "Cheque" << true;
}

void TstPlanilhaZuq::digitarPorTipo() {
  QFETCH(int, col);
  QFETCH(QString, digitado);
  QFETCH(QString, esperado);
  QFETCH(bool, aceito);
  Grade f;
  // The number column shows "7" as "7,00", so a refused entry is visible as the value left
  // unchanged.
  f.g.defineTexto(2, 2, QStringLiteral("7"));
  f.g.defineTexto(3, 2, QStringLiteral("01/01/2020"));
  QVERIFY(abre(f.g));
  QSignalSpy mudou(&f.g, &PlanilhaZuq::Change);
  QSignalSpy recusou(&f.g, &PlanilhaZuq::EntradaRecusada);
  if (col == 4) {
    // A list cell takes the typed text through its combo's own line only when
    // editable; a person pastes or picks, so use the person's entry point.
    f.g.defineCelulaAtiva(4, 2);
    QVERIFY(f.g.entradaDaPessoa(4, 2, digitado));
  } else {
    digitaCelula(f.g, col, 2, digitado);
  }
  QCOMPARE(f.g.texto(col, 2), esperado);
  // An accepted entry fires exactly one Change and no EntradaRecusada; a refused one fires the
  // reverse.
  QCOMPARE(mudou.size(), aceito ? 1 : 0);
  QCOMPARE(recusou.size(), aceito ? 0 : 1);
}

void TstPlanilhaZuq::eventosAoDigitar() {
  Grade f;
  f.g.defineTexto(1, 1, QStringLiteral("abc"));
  QVERIFY(abre(f.g));
  QStringList eventos;
  connect(&f.g, &PlanilhaZuq::EditMode, this, [&](int c, int l, int modo, bool mudou) {
    eventos << QStringLiteral("EditMode %1,%2 %3 %4").arg(c).arg(l).arg(modo).arg(mudou);
  });
  connect(&f.g, &PlanilhaZuq::Change, this,
          [&](int c, int l) { eventos << QStringLiteral("Change %1,%2").arg(c).arg(l); });
  connect(&f.g, &PlanilhaZuq::LeaveCell, this, [&](int c, int l, int nc, int nl) {
    eventos << QStringLiteral("LeaveCell %1,%2>%3,%4").arg(c).arg(l).arg(nc).arg(nl);
  });
  connect(&f.g, &PlanilhaZuq::Click, this,
          [&](int c, int l) { eventos << QStringLiteral("Click %1,%2").arg(c).arg(l); });

  // The expected events trace one edit. Clicking 1,1 opens the editor without a change (mode 1,
  // flag 0), then Change fires, then the editor closes with the flag set. Finishing the edit moves
  // down, which gives LeaveCell to 1,2 and an active row of 2.
  digitaCelula(f.g, 1, 1, QStringLiteral("xy"));  // typing replaces what was there
  QCOMPARE(f.g.texto(1, 1), QStringLiteral("xy"));
  QCOMPARE(f.g.linhaAtiva(), 2);
  QCOMPARE(f.g.colunaAtiva(), 1);
  QCOMPARE(eventos, (QStringList{"Click 1,1", "EditMode 1,1 1 0", "Change 1,1", "EditMode 1,1 0 1",
                                 "LeaveCell 1,1>1,2"}));

  // Leaving an edit without changing anything reports no change.
  eventos.clear();
  // F2 opens the editor on the active cell 1,2, and Escape goes to whatever widget holds focus,
  // which is that editor.
  QTest::keyClick(&f.g, Qt::Key_F2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  processa();
  QCOMPARE(eventos, (QStringList{"EditMode 1,2 1 0", "EditMode 1,2 0 0"}));

  // A click on the header is a click on row 0.
  eventos.clear();
  // sectionViewportPosition(2) is the left edge of the third section, counted from 0, so clicking
  // 5 pixels inside it reports column 3 with row 0.
  QTest::mouseClick(f.g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(f.g.horizontalHeader()->sectionViewportPosition(2) + 5, 5));
  QVERIFY(eventos.contains(QStringLiteral("Click 3,0")));
}

void TstPlanilhaZuq::tabEnterPulamOcultas() {
  Grade f;
  f.g.defineLarguraColuna(2, 0);  // width 0 hides
  f.g.ocultaLinha(2, true);
  QVERIFY(f.g.colunaOculta(2));
  QVERIFY(abre(f.g));
  // Column 2 has width 0, so Tab from 1,1 skips it and lands on column 3.
  digitaCelula(f.g, 1, 1, QStringLiteral("a"), Qt::Key_Tab);
  QCOMPARE(f.g.colunaAtiva(), 3);
  // Row 2 is hidden, so Return from row 1 lands on row 3.
  QTest::keyClick(&f.g, Qt::Key_Return);
  QCOMPARE(f.g.linhaAtiva(), 3);
  // Tab on the last column goes on at the first column of the next row.
  f.g.defineCelulaAtiva(6, 3);
  QTest::keyClick(&f.g, Qt::Key_Tab);
  QCOMPARE(f.g.colunaAtiva(), 1);
  QCOMPARE(f.g.linhaAtiva(), 4);
}

void TstPlanilhaZuq::colarTextoInvalidoNaoViraZero() {
  Grade f;
  f.g.defineTexto(2, 1, QStringLiteral("7"));
  QVERIFY(abre(f.g));
  QSignalSpy mudou(&f.g, &PlanilhaZuq::Change);
  // The paste is two rows of two tab-separated fields, anchored at the active cell 2,1. "abc" in
  // the number column and "ontem" in the date column are refused, while the other two cells are
  // accepted, which accounts for the two Change signals.
  QApplication::clipboard()->setText(QStringLiteral("abc\t01/02/2025\r\n12,5\tontem\r\n"));
  clicaCelula(f.g, 2, 1);
  QTest::keyClick(&f.g, Qt::Key_V, Qt::ControlModifier);
  processa();
  QCOMPARE(f.g.texto(2, 1), QStringLiteral("7,00"));  // refused, left as it was
  QCOMPARE(f.g.texto(3, 1), QStringLiteral("01/02/2025"));
  QCOMPARE(f.g.texto(2, 2), QStringLiteral("12,50"));
  QCOMPARE(f.g.texto(3, 2), QString());
  QCOMPARE(mudou.size(), 2);

  // Copy gives the block back as tab-separated text.
  f.g.selecionaBloco({2, 1, 3, 2});
  QTest::keyClick(&f.g, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7,00\t01/02/2025\n12,50\t"));
}

void TstPlanilhaZuq::caixaEBotao() {
  Grade f;
  QVERIFY(abre(f.g));
  // A tick box shows "0" or "1" as its text.
  QCOMPARE(f.g.texto(5, 1), QStringLiteral("0"));
  QSignalSpy mudou(&f.g, &PlanilhaZuq::Change);
  QSignalSpy botao(&f.g, &PlanilhaZuq::BotaoClicado);
  QSignalSpy clique(&f.g, &PlanilhaZuq::Click);
  // A click toggles the box and Space toggles it back, so the two Change signals come from these
  // two flips.
  clicaCelula(f.g, 5, 1);
  QCOMPARE(f.g.texto(5, 1), QStringLiteral("1"));
  QTest::keyClick(&f.g, Qt::Key_Space);
  QCOMPARE(f.g.texto(5, 1), QStringLiteral("0"));
  QCOMPARE(mudou.size(), 2);
  QVERIFY(f.g.defineTexto(5, 2, QStringLiteral("-1")));  // stored yes/no values tick it
  QCOMPARE(f.g.texto(5, 2), QStringLiteral("1"));

  // A button cell reports its (column, row) through both BotaoClicado and Click. Its text stays
  // the caption, and a person's entry into it is refused.
  clicaCelula(f.g, 6, 3);
  QCOMPARE(botao.size(), 1);
  QCOMPARE(botao.first(), (QVariantList{6, 3}));
  QCOMPARE(clique.last(), (QVariantList{6, 3}));
  QCOMPARE(f.g.texto(6, 3), QStringLiteral("Ver"));
  QVERIFY(!f.g.entradaDaPessoa(6, 3, QStringLiteral("x")));
}

void TstPlanilhaZuq::listaPorEscolhaEIndice() {
  Grade f;
  QVERIFY(abre(f.g));
  QSignalSpy mudou(&f.g, &PlanilhaZuq::Change);
  clicaCelula(f.g, 4, 1);
  // F2 on a list cell opens a combo box as the focus widget. Picking an item closes the edit on
  // its own, as the editando check confirms.
  QTest::keyClick(&f.g, Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
  QVERIFY(combo);
  QCOMPARE(combo->count(), 3);
  QVERIFY(escolhe(combo, QStringLiteral("Cartão")));
  QCOMPARE(f.g.texto(4, 1), QStringLiteral("Cartão"));
  QCOMPARE(f.g.indiceLista(4, 1), 2);
  QCOMPARE(mudou.size(), 1);
  QVERIFY(!f.g.editando());

  // Not in a closed list: refused from a person, kept from the program.
  QVERIFY(!f.g.entradaDaPessoa(4, 1, QStringLiteral("Pix")));
  QCOMPARE(f.g.texto(4, 1), QStringLiteral("Cartão"));
  // The program may store text that is not an item; the index then reads -1 until
  // defineIndiceLista picks an item.
  QVERIFY(f.g.defineTexto(4, 2, QStringLiteral("Pix")));
  QCOMPARE(f.g.indiceLista(4, 2), -1);
  f.g.defineIndiceLista(4, 2, 0);
  QCOMPARE(f.g.texto(4, 2), QStringLiteral("Dinheiro"));

  // An editable list takes any text.
  f.g.defineTipoLista(4, 3, QStringLiteral("A\tB"), true);
  QVERIFY(f.g.entradaDaPessoa(4, 3, QStringLiteral("Outro")));
  QCOMPARE(f.g.indiceLista(4, 3), -1);
}

void TstPlanilhaZuq::deleteLimpaBloco() {
  Grade f;
  for (int l = 1; l <= 3; ++l) {
    f.g.defineTexto(1, l, QStringLiteral("t%1").arg(l));
    f.g.defineTexto(2, l, QString::number(l));
  }
  // The locked cell 1,3 keeps its text through Delete. That is why clearing a 2×2 block yields
  // three Change signals, not four.
  f.g.defineBloqueada(1, 3, true);
  QVERIFY(abre(f.g));
  QSignalSpy mudou(&f.g, &PlanilhaZuq::Change);
  clicaCelula(f.g, 1, 2);
  // A shift-click extends the selection from the clicked cell 1,2 to 2,3.
  QTest::mouseClick(f.g.viewport(), Qt::LeftButton, Qt::ShiftModifier, centroCelula(f.g, 2, 3));
  QCOMPARE(f.g.blocoSelecionado(), (PlanilhaZuq::Bloco{1, 2, 2, 3}));
  QTest::keyClick(&f.g, Qt::Key_Delete);
  QCOMPARE(f.g.texto(1, 1), QStringLiteral("t1"));
  QCOMPARE(f.g.texto(1, 2), QString());
  QCOMPARE(f.g.texto(2, 2), QString());
  QCOMPARE(f.g.texto(1, 3), QStringLiteral("t3"));  // read-only stays
  QCOMPARE(f.g.texto(2, 3), QString());
  QCOMPARE(mudou.size(), 3);

  // The program's clear takes a block directly, with no selection or key involved.
  f.g.limpaTextoBloco({1, 1, 2, 1});
  QCOMPARE(f.g.texto(1, 1), QString());
  f.g.clearSelection();
  // setCurrentCell is the table's own zero-based call. With no selection left, blocoSelecionado
  // returns an empty Bloco.
  f.g.setCurrentCell(0, 0);
  QCOMPARE(f.g.blocoSelecionado(), PlanilhaZuq::Bloco{});
}

void TstPlanilhaZuq::ordenaPorTipoDaCelula() {
  PlanilhaZuq g;
  g.defineColunas(3);
  g.defineLinhas(6);
  g.defineTipoTexto(1, -1);
  g.defineTipoNumero(2, -1, 2, -1000, 1000);
  g.defineTipoData(3, -1);
  // Row 1 is a heading line the sort must not touch.
  const QList<QStringList> linhas = {{"Título", "", ""},
                                     {"banana", "9", "10/01/2024"},
                                     {"Abacaxi", "10", "02/03/2025"},
                                     {"abacate", "", "01/01/2023"},
                                     {"Banana", "100", ""},
                                     {"Água", "-5", "15/03/2007"}};
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < 3; ++c) g.defineTexto(c + 1, l + 1, linhas[l][c]);
  g.defineCorFundo(1, 2, Qt::yellow);  // colours move with their cells

  auto coluna = [&](int c) {
    QStringList r;
    for (int l = 1; l <= g.MaxRows(); ++l) r << g.texto(c, l);
    return r;
  };
  // A last row of -1 runs the block through the final row, so rows 2–6 are sorted and row 1 stays
  // put. The order ignores case and accents, and the tie between "banana" and "Banana" goes to
  // column 2 descending: 100 before 9, so Banana comes first.
  g.ordena({-1, 2, -1, -1}, {{1, true}, {2, false}});
  QCOMPARE(coluna(1), (QStringList{"Título", "abacate", "Abacaxi", "Água", "Banana", "banana"}));
  // The yellow was set on "banana" in row 2, and that row ends up in row 6.
  QCOMPARE(g.corFundo(1, 6), QColor(Qt::yellow));
  // Rows 2–6 hold "", 10, -5, 100 and 9. Sorted ascending they become "", -5, 9, 10, 100, shown
  // with two decimals. Row 1 is outside the block and is also empty.
  g.ordena({-1, 2, -1, 6}, {{2, true}});  // numbers as numbers, the empty first
  QCOMPARE(coluna(2), (QStringList{"", "", "-5,00", "9,00", "10,00", "100,00"}));
  // In descending order the row with no date goes last, after 15/03/2007.
  g.ordena({-1, 2, -1, 6}, {{3, false}});  // dates as dates, newest first
  QCOMPARE(coluna(3),
           (QStringList{"", "02/03/2025", "10/01/2024", "01/01/2023", "15/03/2007", ""}));
  // A block whose last row comes before its first changes nothing.
  const QStringList antes = coluna(1);
  g.ordena({-1, 6, -1, 2}, {{1, true}});
  // A single-row block has nothing to reorder either.
  g.ordena({-1, 3, -1, 3}, {{1, true}});
  QCOMPARE(coluna(1), antes);
}

void TstPlanilhaZuq::linhasNovasHerdamTipoDaColuna() {
  Grade f;
  f.g.defineTexto(1, 2, QStringLiteral("dois"));
  // The new row goes in at row 2 and pushes "dois" to row 3. It takes the column kinds, so it
  // starts as a number cell, an unticked box and a "Ver" button.
  f.g.insereLinha(2);
  QCOMPARE(f.g.MaxRows(), 5);
  QCOMPARE(f.g.texto(1, 3), QStringLiteral("dois"));
  QCOMPARE(f.g.tipo(2, 2), PlanilhaZuq::TipoCelula::Numero);
  QCOMPARE(f.g.texto(5, 2), QStringLiteral("0"));
  QCOMPARE(f.g.texto(6, 2), QStringLiteral("Ver"));
  QVERIFY(!f.g.entradaDaPessoa(2, 2, QStringLiteral("abc")));
  // Growing the row count gives the new rows their column's kind too.
  f.g.defineLinhas(8);
  QCOMPARE(f.g.tipo(3, 8), PlanilhaZuq::TipoCelula::Data);
  // Deleting row 3 removes the "dois" row, taking the count from 8 to 7.
  f.g.excluiLinha(3);
  QCOMPARE(f.g.MaxRows(), 7);
  QCOMPARE(f.g.texto(1, 3), QString());
  f.g.defineLinhas(0);
  QCOMPARE(f.g.MaxRows(), 0);
  // Reading a row that no longer exists gives empty text.
  QCOMPARE(f.g.texto(1, 1), QString());
}

// Rows appended in bulk keep the texts as given (no grouping added to a
// number column), start as their column's format and fire no event.
void TstPlanilhaZuq::adicionaLinhasTextoComoEstao() {
  Grade f;
  // The lock and alignment are set per column before the append, and the new rows take them on, as
  // the checks on row 7 show.
  f.g.defineBloqueada(1, -1, true);
  f.g.defineAlinhamento(1, -1, Qt::AlignRight);
  QSignalSpy mudou(&f.g, &PlanilhaZuq::Change);
  QVERIFY(abre(f.g));
  // The callback gets the column and the index within the appended rows, starting at 0. So row 5
  // reads "1.0" and row 7, column 3 reads "3.2".
  f.g.adicionaLinhasTexto(3, [](int c, int i) {
    return c == 2 ? QStringLiteral("1234,5") : QStringLiteral("%1.%2").arg(c).arg(i);
  });
  QCOMPARE(f.g.MaxRows(), 7);
  QCOMPARE(f.g.texto(1, 4), QString());  // the rows before stay
  QCOMPARE(f.g.texto(1, 5), QStringLiteral("1.0"));
  QCOMPARE(f.g.texto(3, 7), QStringLiteral("3.2"));
  QCOMPARE(f.g.texto(2, 6), QStringLiteral("1234,5"));
  QCOMPARE(f.g.tipo(2, 6), PlanilhaZuq::TipoCelula::Numero);
  QVERIFY(f.g.bloqueada(1, 7));
  QVERIFY(!f.g.bloqueada(2, 7));
  // The column's right alignment is stored together with vertical centring.
  QCOMPARE(f.g.item(6, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
  QCOMPARE(mudou.count(), 0);
  // Appending zero rows leaves the count unchanged.
  f.g.adicionaLinhasTexto(0, [](int, int) { return QStringLiteral("x"); });
  QCOMPARE(f.g.MaxRows(), 7);
}

void TstPlanilhaZuq::cabecalhoContagensEBlocos() {
  Grade f;
  f.g.defineTexto(2, 0, QStringLiteral("Valor"));
  f.g.defineTexto(0, 1, QStringLiteral("*"));
  QCOMPARE(f.g.texto(2, 0), QStringLiteral("Valor"));
  QCOMPARE(f.g.texto(0, 1), QStringLiteral("*"));
  // A row header without text of its own shows the row number.
  QCOMPARE(f.g.texto(0, 2), QStringLiteral("2"));
  // Column 7 lies beyond the six columns, so the write is refused.
  QVERIFY(!f.g.defineTexto(7, 1, QStringLiteral("fora")));
  QVERIFY(!f.g.defineTexto(2, 1, QStringLiteral("abc")));    // not a number: refused
  QVERIFY(f.g.defineTexto(2, 1, QStringLiteral("1234.5")));  // the program's plain form
  QCOMPARE(f.g.texto(2, 1), QStringLiteral("1.234,50"));
  QCOMPARE(f.g.valor(2, 1), 1234.5);
  f.g.defineTexto(2, 2, QStringLiteral("5000"));  // the range binds the person only
  QCOMPARE(f.g.texto(2, 2), QStringLiteral("5.000,00"));

  // The block spans columns 1–3 and rows 2–3, which is why 4,2 has no colour.
  f.g.coloreBloco({1, 2, 3, 3}, QColor(255, 255, 230), Qt::gray);
  QCOMPARE(f.g.corFundo(3, 3), QColor(255, 255, 230));
  QCOMPARE(f.g.corTexto(1, 2), QColor(Qt::gray));
  QVERIFY(!f.g.corFundo(4, 2).isValid());
  f.g.selecionaBloco({-1, 2, -1, 2});
  QCOMPARE(f.g.blocoSelecionado(), (PlanilhaZuq::Bloco{-1, 2, -1, 2}));
  // At 96 dpi one pixel is 15 twips, so 1500 twips make 100 pixels. Scaling by 96 over the
  // screen's dpi makes the check hold on any screen.
  QCOMPARE(f.g.pixelsDeTwips(1500) * 96 / f.g.logicalDpiX(), 100);
}

void TstPlanilhaZuq::celulaDeValor_data() {
  QTest::addColumn<QString>("digitado");
  QTest::addColumn<QString>("esperado");
  QTest::addColumn<bool>("aceito");
  // The third decimal 5 rounds the cents up: 1234,565 becomes 1.234,57.
  QTest::newRow("meio centavo para cima") << "1234,565"
                                          << "1.234,57" << true;
  QTest::newRow("ponto de milhar") << "1.500"
                                   << "1.500,00" << true;
  QTest::newRow("grande") << "12345,67"
                          << "12.345,67" << true;
  QTest::newRow("ponto decimal") << "1234.5"
                                 << "1.234,50" << true;
  QTest::newRow("negativo") << "-0,5"
                            << "-0,50" << true;
  QTest::newRow("texto") << "doze"
                         << "7,00" << false;
  // This is one hundred million, above the 99999999.99 limit set in celulaDeValor.
  QTest::newRow("acima do maximo") << "100000000"
                                   << "7,00" << false;
}

// An amount cell reads what is typed exactly (never through a double) and
// refuses what is not an amount.
void TstPlanilhaZuq::celulaDeValor() {
  QFETCH(QString, digitado);
  QFETCH(QString, esperado);
  QFETCH(bool, aceito);
  Grade f;
  f.g.defineTipoMoeda(2, -1, 2, -99999999.99, 99999999.99);
  // Seeding 700 cents gives "7,00", the text refused rows expect.
  QVERIFY(f.g.defineMoeda(2, 2, Moeda::deCentavos(700)));
  QVERIFY(abre(f.g));
  QSignalSpy recusou(&f.g, &PlanilhaZuq::EntradaRecusada);
  // What the editor hands over, or a paste (letters cannot be typed).
  QCOMPARE(f.g.entradaDaPessoa(2, 2, digitado), aceito);
  QCOMPARE(f.g.texto(2, 2), esperado);
  QCOMPARE(recusou.size(), aceito ? 0 : 1);
  // The cell's amount equals the expected text parsed as an amount, so a refused entry still reads
  // back as 7,00.
  QCOMPARE(f.g.moeda(2, 2), *Moeda::deTexto(esperado));
}

void TstPlanilhaZuq::terminaEdicaoEntraOQueFoiDigitado() {
  Grade f;
  QVERIFY(abre(f.g));
  QSignalSpy mudou(&f.g, &PlanilhaZuq::Change);
  f.g.terminaEdicao();  // nothing open: nothing happens
  clicaCelula(f.g, 2, 3);
  QTest::keyClick(&f.g, Qt::Key_F2);
  processa();
  QVERIFY(f.g.editando());
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor);
  editor->setText(QStringLiteral("42,5"));
  // This commits the open editor as though the person had finished, turning "42,5" into "42,50"
  // with one Change. Unlike Enter, it does not move to the next row.
  f.g.terminaEdicao();
  QVERIFY(!f.g.editando());
  QCOMPARE(f.g.texto(2, 3), QStringLiteral("42,50"));
  QCOMPARE(mudou.size(), 1);
  QCOMPARE(f.g.linhaAtiva(), 3);  // the active cell stays where it was
}

// A batch writes many cells and tells the view once, at its end; rows added
// inside it are announced at once.
void TstPlanilhaZuq::loteAvisaAVistaUmaVez() {
  Grade f;
  QVERIFY(abre(f.g));
  QSignalSpy mudancas(f.g.model(), &QAbstractItemModel::dataChanged);
  {
    // While any Lote is alive, cell writes send no dataChanged, and the one signal comes when the
    // outer Lote ends. Rows added inside it show up in the header at once.
    PlanilhaZuq::Lote lote(f.g);
    f.g.defineLinhas(50);
    QCOMPARE(f.g.verticalHeader()->count(), 50);
    for (int l = 1; l <= 50; ++l) {
      f.g.defineTexto(1, l, QStringLiteral("L%1").arg(l));
      // l % 28 + 1 keeps the day in 1..28. For row 1 that gives day 2, hence "02/12/2026".
      f.g.defineData(3, l, QDate(2026, 12, l % 28 + 1));
      f.g.coloreBloco({-1, l, -1, l}, QColor(255, 50, 50), QColor(128, 128, 128));
    }
    PlanilhaZuq::Lote dentro(f.g);  // batches nest
    // An invalid date clears the cell, so row 50 reads empty afterwards.
    f.g.defineData(3, 50, QDate());
    QCOMPARE(mudancas.size(), 0);
  }
  QCOMPARE(mudancas.size(), 1);
  QCOMPARE(f.g.texto(1, 50), QStringLiteral("L50"));
  QCOMPARE(f.g.texto(3, 1), QStringLiteral("02/12/2026"));
  QCOMPARE(f.g.texto(3, 50), QString());
  QCOMPARE(f.g.corFundo(6, 7), QColor(255, 50, 50));
  QCOMPARE(f.g.corTexto(1, 7), QColor(128, 128, 128));
  // Outside a batch each cell tells the view itself.
  f.g.defineTexto(1, 1, QStringLiteral("x"));
  QVERIFY(mudancas.size() > 1);
}

// The headers speak in the grid's font, not the window's, however often
// such a window is made (the style sheet resolves fonts when it polishes).
void TstPlanilhaZuq::cabecalhosNaFonteDaGrade() {
  for (int vez = 1; vez <= 2; ++vez) {
    QWidget janela;
    // The window's 11-point font differs from the grid's 8.25, so a header that inherits the wrong
    // one fails the comparison.
    janela.setFont(fonteZuq(QStringLiteral("Arial"), 11));
    auto* quadro = new QWidget(&janela);
    auto* g = new PlanilhaZuq(quadro);
    g->defineColunas(2);
    g->defineLinhas(2);
    g->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
    auto* abas = new QTabWidget(&janela);
    abas->addTab(new QWidget, QStringLiteral("Um"));
    abas->addTab(quadro, QStringLiteral("Dois"));
    QVERIFY(abre(janela));
    // The grid sits on the second tab and is first shown, and so polished, only when that tab is
    // made current.
    abas->setCurrentIndex(1);
    processa();
    QCOMPARE(g->horizontalHeader()->font().pointSizeF(), 8.25);
    QCOMPARE(g->verticalHeader()->font().pointSizeF(), 8.25);
  }
}

void TstPlanilhaZuq::telaDeExemplo() {
  Grade f;
  f.g.defineLinhas(6);
  const QStringList cab = {"Descrição", "Valor", "Vencimento", "Pagamento", "Pago", "Recibo"};
  for (int c = 1; c <= 6; ++c) f.g.defineTexto(c, 0, cab[c - 1]);
  f.g.defineTipoTexto(1, -1, 40);
  f.g.defineLarguraColuna(1, 150);
  const QList<QStringList> linhas = {{"Luz", "187,45", "10/03/2025", "Dinheiro", "1"},
                                     {"Água", "92,1", "05/03/2025", "Cartão", "1"},
                                     {"Aluguel", "1800", "01/03/2025", "Cheque", "0"},
                                     {"Internet", "99,9", "20/03/2025", "Cartão", "0"},
                                     {"Escola", "1250", "08/03/2025", "Cheque", "0"},
                                     {"Feira", "312,75", "15/03/2025", "Dinheiro", "1"}};
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < 5; ++c) f.g.defineTexto(c + 1, l + 1, linhas[l][c]);
  // Rows 1–6 are sorted by paid ("0" first) and then by due date. The unpaid Aluguel, Escola and
  // Internet fill rows 1–3 and the paid ones fill rows 4–6, which matches the two colour blocks
  // below.
  f.g.ordena({-1, 1, -1, -1}, {{5, true}, {3, true}});
  f.g.coloreBloco({1, 1, 6, 3}, QColor(255, 255, 230));
  f.g.coloreBloco({1, 4, 6, 6}, QColor(240, 255, 240));
  f.g.defineCorTexto(-1, 6, QColor(128, 128, 128));
  f.g.resize(780, 230);
  QVERIFY(abre(f.g));
  f.g.defineCelulaAtiva(2, 2);
  QCOMPARE(f.g.texto(1, 1), QStringLiteral("Aluguel"));
  // gravaPng returns the path of the image it wrote, which the next line checks exists.
  const QString png = gravaPng(f.g, QStringLiteral("planilha"));
  QVERIFY(QFile::exists(png));
}

QTEST_MAIN(TstPlanilhaZuq)
#include "tst_planilhazuq.moc"
