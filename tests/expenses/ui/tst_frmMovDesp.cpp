// The month ledger window as a person drives it: choosing months, typing
// expense lines, income, the balance and payroll rows, saving each side,
// deleting and reloading, and the save question on a month change and on
// closing. Every check looks at what the window shows and at what the
// database holds afterwards.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "data/Conexao.h"
#include "expenses/AssinaturaMes.h"
#include "expenses/FolhaPagamento.h"
#include "expenses/MovimentoMes.h"
#include "expenses/ui/AbaReceitasMes.h"
#include "expenses/ui/QuadroFolhaPagamento.h"
#include "expenses/ui/ResumoAnualDesp.h"
#include "expenses/ui/frmAddDesp.h"
#include "expenses/ui/frmMovDesp.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/CaixaMensagem.h"
#include "kit/GraficoZuq.h"
#include "kit/RegistroJanelas.h"
#include "util/DiaSerial.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

using Resposta = RespostaMensagem;

// Parses a Brazilian-formatted amount such as "1.245,90" and dereferences the result without a
// check, so every caller passes text that parses; money in the tests is written this way to match
// what the grids display.
Moeda m(const char* t) { return *Moeda::deTexto(QString::fromUtf8(t)); }
// Converts a calendar day to the serial day number the model and tables store; the helpers below
// use a zero serial for a missing due or payment date.
int dia(int d, int mes, int a) { return DiaSerial::deData(QDate(a, mes, d)); }

// Runs a query through the context and flattens each row into one string with columns joined by
// '|', so a whole table state compares with one QCOMPARE; a failed query yields the single line
// "erro", which no expected list holds, so the comparison fails instead of matching an empty
// result.
QStringList consulta(AmbienteTeste& a, const QString& sql, const QVariantList& valores = {}) {
  auto rs = a.ctx->consulta(sql, valores);
  if (!rs) return {QStringLiteral("erro")};
  QStringList linhas;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    QStringList c;
    for (int i = 0; i < rs->quantidadeColunas(); ++i) c << rs->valor(l, i).toString();
    linhas << c.join(QLatin1Char('|'));
  }
  return linhas;
}

// Builds one expense line: the expense date is copied from the due date, a zero payment date
// leaves the line unpaid, and an empty type text leaves it without a payment type, as the seeded
// parking line needs.
LinhaDespesa despesa(const char* texto, int item, const char* valor, int venc, int pgto,
                     const char* tipo, bool prevista = false, const char* obs = "") {
  LinhaDespesa l;
  l.defineDespesa(QString::fromUtf8(texto));
  l.item = item;
  l.valor = m(valor);
  l.dataVenc = venc;
  l.dataDespesa = venc;
  l.dataPgto = pgto;
  l.defineTipo(QString::fromUtf8(tipo));
  l.prevista = prevista;
  l.observacao = QString::fromUtf8(obs);
  return l;
}

// Builds one income line; tipo is the combo text (kind marker, name and code) and becomes the
// line's description.
LinhaReceita receita(int item, const char* tipo, const char* valor, int data, const char* obs) {
  LinhaReceita r;
  r.item = item;
  r.defineDescricao(QString::fromUtf8(tipo));
  r.valor = m(valor);
  r.dataPgto = data;
  r.observacao = QString::fromUtf8(obs);
  return r;
}

// December 2026 as a household keeps it (today is 13/12/2026): bills paid,
// due, overdue and planned, two receipts, income, the balance, the salary and
// the statement imported the day before; November's balance before it.
void semeiaMesRealista(AmbienteTeste& a) {
  // November's balance is saved first because December's final figure adds the previous month's
  // balance, the 7.950,00 that the tooltip checked later shows.
  auto nov = carregaMes(*a.ctx, QStringLiteral("202611"));
  QVERIFY(nov);
  nov->saldo = {dia(30, 11, 2026), m("7.950,00")};
  QVERIFY(gravaReceitasMes(*a.ctx, *nov).ok);

  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  QVERIFY(mes);
  // These texts must match the payment-type list items; the leading three digits are the type code
  // stored as CodTipo.
  const char* amex = "001-Cartão Amex";
  const char* visa = "002-Cartão Visa";
  const char* dinheiro = "003-Dinh/Transf";
  // The lines cover each colour and sort case the first test checks: paid, unpaid lines due before
  // and after the test's today, forecasts, a zero-value undated line, a paid line with no type and
  // one very large forecast.
  mes->despesas = {
      despesa("Condominio-001", 1, "850,00", dia(10, 12, 2026), dia(10, 12, 2026), dinheiro),
      despesa("Convênio Medico-002", 1, "1.245,90", dia(15, 12, 2026), 0, amex),
      despesa("Telefone-003", 1, "119,90", dia(12, 12, 2026), 0, dinheiro, false, "Vivo fixo"),
      despesa("Eletropaulo-004", 1, "287,45", dia(20, 12, 2026), 0, dinheiro),
      despesa("Comgaz-005", 1, "64,30", dia(18, 12, 2026), 0, dinheiro, true),
      despesa("Limpeza-006", 1, "350,00", dia(5, 12, 2026), dia(5, 12, 2026), dinheiro, false,
              "Diarista"),
      despesa("Limpeza-006", 2, "350,00", dia(19, 12, 2026), 0, dinheiro, true, "Diarista"),
      despesa("Celular-007", 1, "79,99", dia(4, 12, 2026), dia(4, 12, 2026), visa),
      despesa("Gasolina-008", 1, "250,00", dia(3, 12, 2026), dia(3, 12, 2026), visa),
      despesa("Gasolina-008", 2, "230,00", dia(10, 12, 2026), dia(10, 12, 2026), visa),
      despesa("Gasolina-008", 3, "0,00", 0, 0, visa, true),
      despesa("Estacionamento-009", 1, "60,00", dia(8, 12, 2026), dia(8, 12, 2026), ""),
      despesa("Inglês-011", 1, "480,00", dia(14, 12, 2026), 0, dinheiro),
      despesa("Academia-014", 1, "129,90", dia(10, 12, 2026), dia(10, 12, 2026), amex, false,
              "Plano d'água"),
      despesa("Outros Diversos-013", 1, "12.345,67", dia(22, 12, 2026), 0, amex, true,
              "Presentes de Natal"),
  };
  // Indexes follow the initializer order above: 0 is the condominium line and 7 the mobile line,
  // the two receipts whose buttons are checked later.
  mes->despesas[0].nomeComprovante = QStringLiteral("Comprovante-202612-001-1");
  mes->despesas[0].comprovante = QByteArray("PK\x03\x04 recibo do condomínio");
  mes->despesas[7].nomeComprovante = QStringLiteral("ArqBinario-202612-007-1");
  mes->despesas[7].comprovante = QByteArray("PK\x03\x04 fatura.pdf");
  // Expenses are saved before the income side is filled in, so the same loaded month object
  // carries both saves.
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);

  mes->receitas = {
      receita(2, "[C]   Créditos - 002", "350,00", dia(7, 12, 2026), "Reembolso do plano"),
      receita(3, "[D]   Aplicação - 003", "1.000,00", dia(11, 12, 2026), "CDB"),
      receita(4, "[C]   Resgates - 004", "500,00", dia(2, 12, 2026), ""),
  };
  // The balance pair is a date and an amount; the same amount appears as the statement balance
  // below, so both summary rows read 8.432,15.
  mes->saldo = {dia(12, 12, 2026), m("8.432,15")};
  mes->folha[0].descricao = QStringLiteral("Salário");
  mes->folha[0].data = dia(5, 12, 2026);
  mes->folha[0].bruto = m("3.000,00");
  // Each payroll row gets its deductions and net pay computed from the month's tables before the
  // save; both rows pass true as the last argument.
  CalculaFolhaPagto(mes->folha[0], mes->tabelas, true);
  mes->folha[1].descricao = QStringLiteral("13º salário");
  mes->folha[1].data = dia(18, 12, 2026);
  mes->folha[1].bruto = m("1.500,00");
  CalculaFolhaPagto(mes->folha[1], mes->tabelas, true);
  QVERIFY(gravaReceitasMes(*a.ctx, *mes).ok);

  // Two statement rows dated the day before the window's today; the income summary later reports
  // that import date and the 8.432,15 balance.
  a.sql(QStringLiteral("INSERT INTO tbExtratoCC (Banco, AgeConta, Data, Seq, Descricao, NumChq, "
                       "Valor, SaldoExtrato) VALUES (341, 1234, ?, 1, 'PIX RECEBIDO', '', "
                       "'350.00', '8432.15')"),
        {dia(12, 12, 2026)});
  a.sql(QStringLiteral("INSERT INTO tbExtratoCC (Banco, AgeConta, Data, Seq, Descricao, NumChq, "
                       "Valor, SaldoExtrato) VALUES (341, 1234, ?, 2, 'TARIFA', '', '-12.00', "
                       "'0.00')"),
        {dia(12, 12, 2026)});
}

// A toolbar button of one of the two toolbars, clicked by key.
void clicaBarra(QToolBar* barra, const QString& chave) {
  // Actions are matched by their data key rather than their text, and the click goes to the
  // action's toolbar widget, so the real button path and its enabled state are both exercised.
  for (QAction* a : barra->actions())
    if (a->data().toString() == chave) {
      QWidget* w = barra->widgetForAction(a);
      QVERIFY2(w && a->isEnabled(), qPrintable(chave));
      QTest::mouseClick(w, Qt::LeftButton);
      processa();
      return;
    }
  // A missing or disabled button records a failure, but QVERIFY and QFAIL only return from this
  // helper; the calling test keeps running after it.
  QFAIL(qPrintable(QStringLiteral("sem o botão ") + chave));
}

// A question the scripted service answered, shown in the program's own
// message box and grabbed, as the person sees it.
void gravaPergunta(const QString& texto, const QString& titulo, const QString& nome) {
  // The box defaults to No; it is only shown and captured here, since the real question was
  // already answered by the scripted message service.
  CaixaMensagem caixa(texto, IconeMensagem::Pergunta, BotoesMensagem::SimNao, titulo,
                      RespostaMensagem::Nao);
  // Showing the box takes activation from the ledger; the window active before is reactivated
  // afterwards so later focus-driven prompts and key clicks still reach it.
  QWidget* ativa = QApplication::activeWindow();
  QVERIFY(abre(caixa));
  gravaPng(caixa, nome);
  caixa.close();
  if (ativa) {
    ativa->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ativa));
  }
}

// Returns false both for a disabled action and for a key with no action, so a negative check
// cannot tell the two apart.
bool habilitado(QToolBar* barra, const QString& chave) {
  for (QAction* a : barra->actions())
    if (a->data().toString() == chave) return a->isEnabled();
  return false;
}

// Opens the drop-down of a cell and picks an item, as a person does.
void escolheNaCelula(PlanilhaZuq& g, int col, int lin, const QString& texto) {
  // F2 starts editing the clicked cell; the editor must then hold focus and be a combo box,
  // otherwise the list did not open.
  clicaCelula(g, col, lin);
  QTest::keyClick(&g, Qt::Key_F2);
  processa();
  auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
  QVERIFY2(combo, "a lista não abriu");
  const int i = combo->findText(texto);
  QVERIFY2(i >= 0, qPrintable(texto));
  // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so the
  // signal is emitted by hand to reach the grid's handler.
  combo->setCurrentIndex(i);
  emit combo->activated(i);
  processa();
}

// A click on the row's number selects the whole line.
void selecionaLinha(PlanilhaZuq& g, int lin) {
  // Grid rows are 1-based while header sections are 0-based, hence lin - 1; the click lands 4
  // pixels inside the section.
  QHeaderView* h = g.verticalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->width() / 2, h->sectionViewportPosition(lin - 1) + 4));
  processa();
}

// Reads one column top to bottom over rows 1..MaxRows; an empty grid gives an empty list.
QStringList coluna(const PlanilhaZuq& g, int col) {
  QStringList r;
  for (int l = 1; l <= g.MaxRows(); ++l) r << g.texto(col, l);
  return r;
}

// The background of column 1 stands for the colour of the whole row.
QColor fundo(const PlanilhaZuq& g, int lin) { return g.corFundo(1, lin); }

// Stands in for the receipt window: keeps what it was handed and hands back
// what the test says.
class ComprovanteTeste : public JanelaZuq {
 public:
  // Registered under the key the ledger opens for receipts, so the ledger gets this class in place
  // of the real window.
  ComprovanteTeste(ContextoSistema& ctx, JanelaPrincipal* principal)
      : JanelaZuq(ctx, principal, QStringLiteral("frmMovDespComprovante"),
                  QStringLiteral("Comprovante")) {}
  // Keeps the map the ledger hands over before the window is shown.
  void defineValores(const QVariantMap& valores) override { recebidos = valores; }
  QVariantMap valoresDeRetorno() const override { return devolve; }
  // Both maps are static so they outlive each modal instance: the test sets devolve before a click
  // and reads recebidos after the modal closed; devolve is never cleared, so each step sets it
  // again.
  static inline QVariantMap recebidos;
  static inline QVariantMap devolve;
};

// The window opened on the current month (December 2026).
struct Ledger {
  // The default registry is the program's full set of windows; passing another one changes which
  // windows the ledger can open.
  explicit Ledger(AmbienteTeste& a, RegistroJanelas registro = PrincipalTeste::programa())
      : principal(*a.ctx, std::move(registro)), janela(*a.ctx, &principal) {
    // The check runs inside a lambda so a failed QVERIFY returns from the lambda only; the
    // constructor still completes and the failure stays recorded for the test.
    [&] { QVERIFY(abre(janela)); }();
  }
  // Declared before janela so it is constructed first; janela receives its address as the main
  // window.
  PrincipalTeste principal;
  frmMovDesp janela;
  // These accessors dereference the window's member pointers, so they are valid only while janela
  // lives.
  PlanilhaZuq& desp() { return *janela.SprMovDesp; }
  PlanilhaZuq& rec() { return *janela.abaReceitas->SprMovRec; }
  PlanilhaZuq& resumo() { return *janela.abaReceitas->sprResumo; }
  PlanilhaZuq& folha() { return *janela.abaReceitas->sprFolhaPgto; }
  QToolBar* barraDesp() { return janela.barra(); }
  QToolBar* barraRec() { return janela.abaReceitas->tbModRec; }
  void abaReceitas() {
    // Index 0 is the expense tab and 1 the income tab; processa lets the tab-change handlers run
    // before the test touches the grids.
    janela.sstabMovimentoDespRec->setCurrentIndex(1);
    processa();
  }
  void abaDespesas() {
    janela.sstabMovimentoDespRec->setCurrentIndex(0);
    processa();
  }
};

}  // namespace

class TstFrmMovDesp : public QObject {
  Q_OBJECT

 private slots:
  void mesRealistaNasDuasAbas();
  void duasLinhasDaMesmaDespesa();
  void linhaPagaVaiParaAsPagasAoGravar();
  void despesaEmBrancoNaoGravaNada();
  void exclusaoDesfeitaAoRecarregarComNao();
  void ordenaPeloTitulo();
  void apostrofosEValorGrande();
  void gravacaoQueFalhaMantemAsLinhas();
  void receitaNumeradaDoisESaldoItemUm();
  void exemploDaFolhaDigitado();
  void perguntaAoTrocarDeMes_data();
  void perguntaAoTrocarDeMes();
  void perguntaAoFechar_data();
  void perguntaAoFechar();
  void perguntaAoEntrarNoAno();
  void tipoDesativadoContinuaNaLinha();
  void comprovantePeloBotao();
  void resumoAnualSegueOMes();
  void adicionaVuvovizeRecorrentes();
  void backupDoMesPerguntaAntes();
  void mesAlteradoEmOutraJanela_data();
  void mesAlteradoEmOutraJanela();
  void desfazUltimaGravacao();
};

void TstFrmMovDesp::mesRealistaNasDuasAbas() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  semeiaMesRealista(a);
  // The seed's checks only return from the helper, so the test looks at the recorded failure and
  // stops before asserting on a half-seeded month.
  if (QTest::currentTestFailed()) return;

  // Opened from the menu row's object name.
  PrincipalTeste menu(*a.ctx);
  // Opening by object name exercises the menu route; the window checked afterwards is a separate
  // Ledger.
  QVERIFY(menu.abreJanela(QStringLiteral("frmMovDesp")));
  processa();

  Ledger t(a);
  frmMovDesp& j = t.janela;
  // The title carries the environment's fixed today, and every due-date colour below is measured
  // from that day.
  QCOMPARE(j.windowTitle(), QStringLiteral("Movimentação Vuvovize - (13/12/2026)"));
  QCOMPARE(j.cboAno->currentText(), QStringLiteral("2026"));
  QCOMPARE(j.cboMes->currentText(), QStringLiteral("Dezembro"));
  QCOMPARE(j.cboAno->itemText(0), QStringLiteral("2006"));
  QCOMPARE(j.cboAno->itemText(j.cboAno->count() - 1), QStringLiteral("2031"));
  QCOMPARE(j.sstabMovimentoDespRec->count(), 3);
  QCOMPARE(j.sstabMovimentoDespRec->tabText(0), QStringLiteral("Vuvovize"));
  QCOMPARE(j.sstabMovimentoDespRec->tabText(1), QStringLiteral("Receitas"));
  QCOMPARE(j.sstabMovimentoDespRec->tabText(2), QStringLiteral("Resumo Vuvovize Anual"));
  // Nothing unsaved: no save; the month was saved once, so it can be undone.
  QVERIFY(!habilitado(t.barraDesp(), QStringLiteral("salvar")));
  for (const char* chave : {"add", "adicdespesas", "exporta", "importa", "desfazer"})
    QVERIFY2(habilitado(t.barraDesp(), QString::fromLatin1(chave)), chave);

  // Unpaid lines first by due date (undated first), then the paid block,
  // forecasts first, by expense and item.
  QCOMPARE(coluna(t.desp(), 1),
           (QStringList{"Gasolina-008", "Telefone-003", "Inglês-011", "Convênio Medico-002",
                        "Comgaz-005", "Limpeza-006", "Eletropaulo-004", "Outros Diversos-013",
                        "Academia-014", "Celular-007", "Condominio-001", "Estacionamento-009",
                        "Gasolina-008", "Gasolina-008", "Limpeza-006"}));
  // Row 8 is the last unpaid line, the one due latest, and its value keeps thousands grouping.
  QCOMPARE(t.desp().texto(6, 8), QStringLiteral("12.345,67"));
  // Row 9 opens the paid block; column 7 holds the payment date.
  QCOMPARE(t.desp().texto(7, 9), QStringLiteral("10/12/2026"));
  QCOMPARE(t.desp().texto(8, 12), QString());  // stored without a type
  // Columns 2, 10 and 12 are hidden but still hold values: another test reads the item numbers
  // from column 2, and a receipt name lands in column 12.
  QVERIFY(t.desp().colunaOculta(2) && t.desp().colunaOculta(10) && t.desp().colunaOculta(12));

  // Colours: yellow (0,00), red (due yesterday), orange (due tomorrow and in
  // two days), white later with grey text for a forecast, green when paid,
  // yellow when paid without a type.
  QCOMPARE(fundo(t.desp(), 1), QColor(255, 255, 230));
  // Row 2 is due one day before today, so red; rows 3 and 4 fall due one and two days ahead, so
  // orange; row 5 is due further out and, as a forecast, stays white with grey text, while row 7,
  // not a forecast, has black text.
  QCOMPARE(fundo(t.desp(), 2), QColor(255, 50, 50));
  QCOMPARE(fundo(t.desp(), 3), QColor(255, 192, 128));
  QCOMPARE(fundo(t.desp(), 4), QColor(255, 192, 128));
  QCOMPARE(fundo(t.desp(), 5), QColor(255, 255, 255));
  QCOMPARE(t.desp().corTexto(1, 5), QColor(128, 128, 128));
  QCOMPARE(t.desp().corTexto(1, 7), QColor(0, 0, 0));
  // Row 9 is the first paid line, green; row 12 is paid but has no type, which the grid flags with
  // the same yellow as the zero-value line.
  QCOMPARE(fundo(t.desp(), 9), QColor(240, 255, 240));
  QCOMPARE(fundo(t.desp(), 12), QColor(255, 255, 230));
  // Receipt buttons: a picture orange, another file darker.
  QCOMPARE(t.desp().formato(11, 11).corBotao, QColor(255, 128, 0));
  QCOMPARE(t.desp().formato(11, 10).corBotao, QColor(175, 128, 0));
  QVERIFY(!t.desp().formato(11, 9).corBotao.isValid());

  // The six figures.
  QCOMPARE(j.lblVlrDevedor->text(), QStringLiteral("14.893,22"));
  // Worked: unpaid 1.245,90 + 119,90 + 287,45 + 64,30 + 350,00 + 0,00 + 480,00 + 12.345,67 =
  // 14.893,22; paid 850,00 + 350,00 + 79,99 + 250,00 + 230,00 + 60,00 + 129,90 = 1.949,89;
  // together 16.843,11; balance minus pending 8.432,15 − 14.893,22 = −6.461,07.
  QCOMPARE(j.lblVlrPago->text(), QStringLiteral("1.949,89"));
  QCOMPARE(j.lblVlrTotalMes->text(), QStringLiteral("16.843,11"));
  QCOMPARE(j.lblSaldoCC->text(), QStringLiteral("8.432,15"));
  QCOMPARE(j.lblTotSaldoDespPend->text(), QStringLiteral("-6.461,07"));
  // Net pay 2.641,59 + 1.335,00 (December 2026 payroll: no income tax up to
  // 5.000,00), credits 850,00, debits -1.000,00, November 7.950,00, expenses
  // 16.843,11.
  QCOMPARE(j.lblTotRecDesp->text(), QStringLiteral("-5.066,52"));
  // Worked: 3.976,59 + 850,00 − 1.000,00 + 7.950,00 − 16.843,11 = −5.066,52; the credits are the
  // two [C] lines, 350,00 + 500,00, and the debit is the single [D] line.
  QCOMPARE(j.lblTotRecDesp->toolTip(),
           QStringLiteral("Pgto Atual (3.976,59) +  Créditos (850,00) +  Débitos (-1.000,00) +  "
                          "Saldo Mês anterior (7.950,00) - Vuvovize Todas (16.843,11)"));
  QCOMPARE(j.lblTotSaldoDespPend->toolTip(),
           QStringLiteral("Saldo Atual(8.432,15) - Desp.Pend (14.893,22)"));

  // The strip: per type, then per expense.
  QCOMPARE(t.janela.sprResumoDesp->texto(1, 1), QString());
  // The strip's first column has no label; the first type column sums type 001: 1.245,90 + 129,90
  // + 12.345,67 = 13.721,47.
  QCOMPARE(t.janela.sprResumoDesp->texto(2, 1), QStringLiteral("Cartão Amex"));
  QCOMPARE(t.janela.sprResumoDesp->texto(2, 2), QStringLiteral("13.721,47"));
  // Four leading columns plus one per month of the year.
  QCOMPARE(t.janela.sprResumoDesp->MaxCols(), 4 + 12);
  gravaPng(j, QStringLiteral("frmMovDesp-vuvovize"));

  // The income tab: lines by payment date, the balance and the statement,
  // the payroll total.
  t.abaReceitas();
  // Income lines are listed newest payment first, and column 1 shows the item numbers zero-padded
  // to three digits.
  QCOMPARE(coluna(t.rec(), 2),
           (QStringList{"[D]   Aplicação - 003", "[C]   Créditos - 002", "[C]   Resgates - 004"}));
  QCOMPARE(coluna(t.rec(), 1), (QStringList{"003", "002", "004"}));
  // Summary row 2 holds the typed balance (date and amount), row 3 the statement import and row 4
  // the payroll net total, 2.641,59 + 1.335,00 = 3.976,59.
  QCOMPARE(t.resumo().texto(1, 2), QStringLiteral("12/12/2026"));
  QCOMPARE(t.resumo().texto(2, 2), QStringLiteral("8.432,15"));
  QCOMPARE(t.resumo().texto(3, 1), QStringLiteral("Saldo C/C importado em 12/12/2026"));
  QCOMPARE(t.resumo().texto(3, 2), QStringLiteral("8.432,15"));
  QCOMPARE(t.resumo().texto(4, 2), QStringLiteral("3.976,59"));
  // The payroll frame starts collapsed; each click on its label toggles it.
  QVERIFY(!j.abaReceitas->frmResumo->expandido());
  gravaPng(j, QStringLiteral("frmMovDesp-receitas"));
  clica(j.abaReceitas->frmResumo->lblFolhaPagamento);
  QVERIFY(j.abaReceitas->frmResumo->expandido());
  QCOMPARE(t.folha().texto(1, 1), QStringLiteral("Cálculo Folha de Pagamento"));
  // Row 3 of the payroll grid is the first payroll row: 3.000,00 gross gives 2.641,59 net, with
  // 253,41 INSS and no income tax.
  QCOMPARE(t.folha().texto(6, 3), QStringLiteral("2.641,59"));
  QCOMPARE(t.folha().texto(8, 3), QStringLiteral("253,41"));
  QCOMPARE(t.folha().texto(7, 3), QStringLiteral("0,00"));
  gravaPng(j, QStringLiteral("frmMovDesp-receitas-folha"));
  clica(j.abaReceitas->frmResumo->lblFolhaPagamento);
  QVERIFY(!j.abaReceitas->frmResumo->expandido());

  // A bigger window gives the room to the grids.
  j.resize(1100, 760);
  t.abaDespesas();
  gravaPng(j, QStringLiteral("frmMovDesp-vuvovize-grande"));
}

void TstFrmMovDesp::duasLinhasDaMesmaDespesa() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  Ledger t(a);
  // A fresh environment has no expenses for the current month, so every figure starts at zero.
  QCOMPARE(t.desp().MaxRows(), 0);
  QCOMPARE(t.janela.lblVlrTotalMes->text(), QStringLiteral("0,00"));
  gravaPng(t.janela, QStringLiteral("frmMovDesp-mes-vazio"));

  // Add appends a line with item 1 and 0,00, marks the expense side changed and enables Save on
  // that side only.
  clicaBarra(t.barraDesp(), QStringLiteral("add"));
  QCOMPARE(t.desp().MaxRows(), 1);
  QCOMPARE(t.desp().texto(3, 1), QStringLiteral("1"));
  QCOMPARE(t.desp().texto(6, 1), QStringLiteral("0,00"));
  QVERIFY(t.janela.alteracaoDespesas().alterou());
  QVERIFY(habilitado(t.barraDesp(), QStringLiteral("salvar")));
  QVERIFY(!habilitado(t.barraRec(), QStringLiteral("salvar")));
  escolheNaCelula(t.desp(), 1, 1, QStringLiteral("Telefone-003"));
  escolheNaCelula(t.desp(), 8, 1, QStringLiteral("003-Dinh/Transf"));
  // "89,9" is completed to two decimals, and the amount owed follows the typed value at once.
  digitaCelula(t.desp(), 6, 1, QStringLiteral("89,9"));
  QCOMPARE(t.desp().texto(6, 1), QStringLiteral("89,90"));
  QCOMPARE(t.janela.lblVlrDevedor->text(), QStringLiteral("89,90"));

  clicaBarra(t.barraDesp(), QStringLiteral("add"));
  QCOMPARE(t.desp().MaxRows(), 2);
  // The new line's row is read from the active line rather than assumed to be the last.
  const int nova = t.desp().linhaAtiva();
  escolheNaCelula(t.desp(), 1, nova, QStringLiteral("Telefone-003"));
  escolheNaCelula(t.desp(), 8, nova, QStringLiteral("003-Dinh/Transf"));
  digitaCelula(t.desp(), 6, nova, QStringLiteral("45"));
  QCOMPARE(t.janela.lblVlrDevedor->text(), QStringLiteral("134,90"));
  // The second line for the same expense takes the next item; rows may be in either order, so the
  // items are sorted before the comparison.
  QStringList itens = coluna(t.desp(), 2);
  itens.sort();
  QCOMPARE(itens, (QStringList{"1", "2"}));

  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  QVERIFY(a.mensagens.registros().isEmpty());
  QVERIFY(!habilitado(t.barraDesp(), QStringLiteral("salvar")));
  // Both lines are saved under expense code 3 with items 1 and 2; DespPrevista is true for the
  // lines made with Add.
  QCOMPARE(consulta(a, QStringLiteral("SELECT CodDespesa, ItemDesp, ValorDespesa, CodTipo, "
                                      "DespPrevista FROM tbMovDesp WHERE AnoMes='202612' ORDER "
                                      "BY ItemDesp")),
           (QStringList{"3|1|89,90|3|true", "3|2|45,00|3|true"}));
  // The figures that come from the database follow the save.
  QCOMPARE(t.janela.lblTotRecDesp->text(), QStringLiteral("-134,90"));
  // The final figure and the strip are rebuilt from the database after the save: no income minus
  // 134,90 of expenses gives −134,90.
  QCOMPARE(t.janela.sprResumoDesp->texto(2, 1), QStringLiteral("Telefone"));
}

void TstFrmMovDesp::linhaPagaVaiParaAsPagasAoGravar() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // The month is written through the model functions before the window opens, so the window loads
  // it as stored.
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(10, 12, 2026), 0, "001-Cartão Amex"),
                   despesa("Comgaz-005", 1, "50,00", dia(20, 12, 2026), 0, "001-Cartão Amex"),
                   despesa("Eletropaulo-004", 1, "80,00", dia(25, 12, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  Ledger t(a);
  QCOMPARE(coluna(t.desp(), 1), (QStringList{"Telefone-003", "Comgaz-005", "Eletropaulo-004"}));
  // The telephone line fell due before the test's today, so row 1 starts red.
  QCOMPARE(fundo(t.desp(), 1), QColor(255, 50, 50));

  // Paying the first line colours it at once; it moves on the save.
  digitaCelula(t.desp(), 7, 1, QStringLiteral("13/12/2026"));
  // Typing a payment date recolours the line and moves 100,00 from owed to paid, yet the row keeps
  // its place until the save re-sorts the grid.
  QCOMPARE(t.desp().texto(1, 1), QStringLiteral("Telefone-003"));
  QCOMPARE(fundo(t.desp(), 1), QColor(240, 255, 240));
  QCOMPARE(t.janela.lblVlrPago->text(), QStringLiteral("100,00"));
  QCOMPARE(t.janela.lblVlrDevedor->text(), QStringLiteral("130,00"));
  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  // After the save the paid line sits at the bottom in the paid block, and row 1 is now a line due
  // later, white.
  QCOMPARE(coluna(t.desp(), 1), (QStringList{"Comgaz-005", "Eletropaulo-004", "Telefone-003"}));
  QCOMPARE(fundo(t.desp(), 3), QColor(240, 255, 240));
  QCOMPARE(fundo(t.desp(), 1), QColor(255, 255, 255));
  // CodDespesa 3 is the telephone expense, so its stored payment date is the serial of the typed
  // day.
  QCOMPARE(consulta(a, QStringLiteral("SELECT DataPgto FROM tbMovDesp WHERE CodDespesa=3")),
           QStringList{QString::number(dia(13, 12, 2026))});
}

void TstFrmMovDesp::despesaEmBrancoNaoGravaNada() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  // A snapshot of the whole table, compared later to prove the refused save wrote nothing.
  const QStringList antes = consulta(a, QStringLiteral("SELECT * FROM tbMovDesp"));
  Ledger t(a);
  clicaBarra(t.barraDesp(), QStringLiteral("add"));
  const int nova = t.desp().linhaAtiva();
  // The new line gets a value but no expense.
  digitaCelula(t.desp(), 6, nova, QStringLiteral("10"));
  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  // The message names the row of the blank line; the value stays on screen and Save stays enabled
  // so the person can complete it.
  QCOMPARE(a.mensagens.textos(),
           QStringList{QStringLiteral("Não poderá ter despesa em branco!\nNão há despesa na "
                                      "linha: %1")
                           .arg(nova)});
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(consulta(a, QStringLiteral("SELECT * FROM tbMovDesp")), antes);
  QCOMPARE(t.desp().MaxRows(), 2);
  QCOMPARE(t.desp().texto(6, nova), QStringLiteral("10,00"));
  QVERIFY(habilitado(t.barraDesp(), QStringLiteral("salvar")));
}

void TstFrmMovDesp::exclusaoDesfeitaAoRecarregarComNao() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "001-Cartão Amex"),
                   despesa("Comgaz-005", 1, "50,00", dia(21, 12, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  Ledger t(a);

  // Without a selected line nothing goes.
  clicaCelula(t.desp(), 1, 1);
  // A click on one cell without a whole-row selection is refused with a message and no row leaves
  // the grid.
  clicaBarra(t.barraDesp(), QStringLiteral("excluir"));
  QCOMPARE(a.mensagens.textos(),
           QStringList{QStringLiteral("Para excluir deverá selecionar a linha desejada!")});
  QCOMPARE(t.desp().MaxRows(), 2);

  // The selected line goes at once, without a question; only a save writes.
  a.mensagens.limpa();
  // Selecting the row through its header is what the delete needs; the row leaves at once and the
  // owed amount drops to the remaining 50,00, while the table still holds both rows.
  selecionaLinha(t.desp(), 1);
  clicaBarra(t.barraDesp(), QStringLiteral("excluir"));
  QVERIFY(a.mensagens.registros().isEmpty());
  QCOMPARE(coluna(t.desp(), 1), QStringList{"Comgaz-005"});
  QCOMPARE(t.janela.lblVlrDevedor->text(), QStringLiteral("50,00"));
  QVERIFY(habilitado(t.barraDesp(), QStringLiteral("salvar")));
  QCOMPARE(consulta(a, QStringLiteral("SELECT Count(*) FROM tbMovDesp")), QStringList{"2"});

  // "Refazer Planilha" asks; No brings the stored month back.
  a.mensagens.responde(Resposta::Nao);
  // With No scripted beforehand, the reload drops the pending deletion, brings the stored month
  // back and clears the changed flag.
  clicaBarra(t.barraDesp(), QStringLiteral("refaz"));
  QCOMPARE(a.mensagens.textos(), QStringList{QStringLiteral("Deseja salvar as alterações ?")});
  QCOMPARE(coluna(t.desp(), 1), (QStringList{"Telefone-003", "Comgaz-005"}));
  QVERIFY(!t.janela.alteracaoDespesas().alterou());
  QCOMPARE(consulta(a, QStringLiteral("SELECT Count(*) FROM tbMovDesp")), QStringList{"2"});
}

void TstFrmMovDesp::ordenaPeloTitulo() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "001-Cartão Amex"),
                   despesa("Comgaz-005", 1, "50,00", dia(21, 12, 2026), 0, "001-Cartão Amex"),
                   despesa("Academia-014", 1, "75,00", dia(22, 12, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  Ledger t(a);
  // Section index 5 is the grid's 1-based column 6, the value; the first click sorts it
  // descending, the second ascending.
  QHeaderView* h = t.desp().horizontalHeader();
  const QPoint valor(h->sectionViewportPosition(5) + 10, h->height() / 2);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, valor);
  processa();
  QCOMPARE(coluna(t.desp(), 6), (QStringList{"100,00", "75,00", "50,00"}));
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, valor);
  processa();
  QCOMPARE(coluna(t.desp(), 6), (QStringList{"50,00", "75,00", "100,00"}));
  // Colours follow their lines.
  QCOMPARE(fundo(t.desp(), 1), QColor(255, 255, 255));
  // Sorting reorders the rows without marking the month changed.
  QVERIFY(!t.janela.alteracaoDespesas().alterou());
}

void TstFrmMovDesp::apostrofosEValorGrande() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  Ledger t(a);
  clicaBarra(t.barraDesp(), QStringLiteral("add"));
  escolheNaCelula(t.desp(), 1, 1, QStringLiteral("Inglês-011"));
  escolheNaCelula(t.desp(), 8, 1, QStringLiteral("002-Cartão Visa"));
  // A value cell takes amounts only.
  digitaCelula(t.desp(), 6, 1, QStringLiteral("doze"));
  // Non-numeric text is refused and the cell shows 0,00; digits typed without grouping come back
  // grouped.
  QCOMPARE(t.desp().texto(6, 1), QStringLiteral("0,00"));
  digitaCelula(t.desp(), 6, 1, QStringLiteral("12345,67"));
  QCOMPARE(t.desp().texto(6, 1), QStringLiteral("12.345,67"));
  digitaCelula(t.desp(), 5, 1, QStringLiteral("20/12/2026"));
  // Apostrophes in the note are stored and reloaded unchanged.
  digitaCelula(t.desp(), 9, 1, QStringLiteral("Curso d'inglês 'avançado'"));
  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  QVERIFY(a.mensagens.registros().isEmpty());
  QCOMPARE(consulta(a, QStringLiteral("SELECT ValorDespesa, ObsMovimento FROM tbMovDesp")),
           QStringList{"12.345,67|Curso d'inglês 'avançado'"});

  // Another month and back: the line as typed.
  QVERIFY(escolhe(t.janela.cboMes, QStringLiteral("Novembro")));
  // Nothing is pending after the save, so switching months asks nothing, as the empty message log
  // at the end confirms.
  QCOMPARE(t.desp().MaxRows(), 0);
  QVERIFY(escolhe(t.janela.cboMes, QStringLiteral("Dezembro")));
  QCOMPARE(t.desp().texto(6, 1), QStringLiteral("12.345,67"));
  QCOMPARE(t.desp().texto(9, 1), QStringLiteral("Curso d'inglês 'avançado'"));
  QCOMPARE(t.janela.lblVlrTotalMes->text(), QStringLiteral("12.345,67"));
  QVERIFY(a.mensagens.registros().isEmpty());
}

// A write the database refuses halfway rolls the whole side back: the stored
// month is as it was, the person's lines stay on screen, still to be saved.
void TstFrmMovDesp::gravacaoQueFalhaMantemAsLinhas() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  mes->receitas = {receita(2, "[C]   Créditos - 002", "50,00", 0, "")};
  mes->folha[0].bruto = m("1.000,00");
  QVERIFY(gravaReceitasMes(*a.ctx, *mes).ok);
  // The three tables are unioned into one twelve-column shape, padded with zeros, so a single
  // snapshot covers expense lines, income lines and payroll rows.
  const QString tudo = QStringLiteral(
      "SELECT * FROM tbMovDesp UNION ALL SELECT AnoMes, CodReceita, CodRec, ValorReceita, "
      "DataPgto, ObsMovReceita, DesReceita, 0, 0, 0, 0, 0 FROM tbMovReceita UNION ALL SELECT "
      "AnoMes, Item, Descricao, ValorBrtuo, ValorLiquido, Data, 0, 0, 0, 0, 0, 0 FROM "
      "tbMovFolhaPgto");
  const QStringList antes = consulta(a, tudo);
  // Temporary triggers abort any insert whose note is 'falha' on the expense and income tables, so
  // a save writing such a line fails at that insert.
  for (const char* tabela : {"tbMovDesp", "tbMovReceita"})
    QVERIFY(a.ctx->cnConexao->executaDireto(
        QStringLiteral("CREATE TEMP TRIGGER recusa_%1 BEFORE INSERT ON %1 WHEN NEW.%2 = 'falha' "
                       "BEGIN SELECT RAISE(ABORT, 'recusada'); END")
            .arg(QLatin1String(tabela),
                 QLatin1String(QByteArray(tabela) == "tbMovDesp" ? "ObsMovimento"
                                                                 : "ObsMovReceita"))));
  Ledger t(a);
  // Typing the trigger word into row 1's note makes the expense save hit the abort.
  digitaCelula(t.desp(), 6, 1, QStringLiteral("120"));
  digitaCelula(t.desp(), 9, 1, QStringLiteral("falha"));
  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  QCOMPARE(a.mensagens.registros().size(), 1);
  // The error text starts with the window title and the step tag and carries the database's abort
  // message.
  QVERIFY(a.mensagens.ultimo().texto.startsWith(
      QStringLiteral("Movimentação Vuvovize - (13/12/2026) [frmMovDesp-Gravar]\n")));
  QVERIFY(a.mensagens.ultimo().texto.contains(QLatin1String("recusada")));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(t.desp().texto(6, 1), QStringLiteral("120,00"));
  QCOMPARE(t.desp().texto(9, 1), QStringLiteral("falha"));
  QVERIFY(habilitado(t.barraDesp(), QStringLiteral("salvar")));

  // The income side: payroll rows, balance and lines are one save.
  a.mensagens.limpa();
  t.abaReceitas();
  clica(t.janela.abaReceitas->frmResumo->lblFolhaPagamento);
  // A payroll change plus a failing income line: the single income save, payroll rows included, is
  // refused.
  digitaCelula(t.folha(), 3, 3, QStringLiteral("2000"));
  digitaCelula(t.rec(), 5, 1, QStringLiteral("falha"));
  clicaBarra(t.barraRec(), QStringLiteral("salvar"));
  QCOMPARE(a.mensagens.registros().size(), 1);
  QVERIFY(a.mensagens.ultimo().texto.contains(QLatin1String("[frmMovDesp-Gravar]")));
  QCOMPARE(t.folha().texto(3, 3), QStringLiteral("2.000,00"));
  QCOMPARE(t.rec().texto(5, 1), QStringLiteral("falha"));
  QVERIFY(habilitado(t.barraRec(), QStringLiteral("salvar")));
  // The combined snapshot is unchanged and no transaction is left open, so both failed saves were
  // rolled back.
  QCOMPARE(consulta(a, tudo), antes);
  QVERIFY(!a.ctx->cnConexao->emTransacao());
}

void TstFrmMovDesp::receitaNumeradaDoisESaldoItemUm() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  Ledger t(a);
  t.abaReceitas();
  // An empty month shows one blank line numbered 2.
  QCOMPARE(coluna(t.rec(), 1), QStringList{"002"});
  QCOMPARE(coluna(t.rec(), 2), QStringList{QString()});
  QVERIFY(!habilitado(t.barraRec(), QStringLiteral("salvar")));
  QCOMPARE(t.resumo().texto(3, 1), QStringLiteral("Saldo C/C importado em ..."));
  QCOMPARE(t.resumo().texto(3, 2), QStringLiteral("0,00"));

  // Kind 4 ("Resgates") is offered too.
  escolheNaCelula(t.rec(), 2, 1, QStringLiteral("[C]   Resgates - 004"));
  // "1.500" is read as one thousand five hundred.
  digitaCelula(t.rec(), 4, 1, QStringLiteral("1.500"));
  QCOMPARE(t.rec().texto(4, 1), QStringLiteral("1.500,00"));
  QVERIFY(habilitado(t.barraRec(), QStringLiteral("salvar")));
  QVERIFY(!habilitado(t.barraDesp(), QStringLiteral("salvar")));
  // The final figure follows the typed income at once: 1.500,00, then minus the 400,00 debit gives
  // 1.100,00.
  QCOMPARE(t.janela.lblTotRecDesp->text(), QStringLiteral("1.500,00"));
  clicaBarra(t.barraRec(), QStringLiteral("novo"));
  QCOMPARE(coluna(t.rec(), 1), (QStringList{"002", "003"}));
  escolheNaCelula(t.rec(), 2, 2, QStringLiteral("[D]   Aplicação - 003"));
  digitaCelula(t.rec(), 4, 2, QStringLiteral("400"));
  digitaCelula(t.rec(), 5, 2, QStringLiteral("Tesouro d'Ouro"));
  QCOMPARE(t.janela.lblTotRecDesp->text(), QStringLiteral("1.100,00"));
  // The balance is typed in the summary row.
  digitaCelula(t.resumo(), 1, 2, QStringLiteral("12/12/2026"));
  digitaCelula(t.resumo(), 2, 2, QStringLiteral("2345,6"));
  QCOMPARE(t.resumo().texto(2, 2), QStringLiteral("2.345,60"));
  // The label shows the stored balance, still zero until the save.
  QCOMPARE(t.janela.lblSaldoCC->text(), QStringLiteral("0,00"));  // the stored balance

  clicaBarra(t.barraRec(), QStringLiteral("salvar"));
  QVERIFY(a.mensagens.registros().isEmpty());
  QVERIFY(!habilitado(t.barraRec(), QStringLiteral("salvar")));
  // CodReceita 1 holds the balance with CodRec 1 and its date; the lines keep items 2 and 3 with
  // kinds 4 and 3; an empty note comes back as a single space and 0 marks no payment date.
  QCOMPARE(consulta(a, QStringLiteral("SELECT CodReceita, CodRec, ValorReceita, DataPgto, "
                                      "ObsMovReceita FROM tbMovReceita WHERE AnoMes='202612' "
                                      "ORDER BY CodReceita")),
           (QStringList{QStringLiteral("1|1|2.345,60|%1| ").arg(dia(12, 12, 2026)),
                        "2|4|1.500,00|0| ", "3|3|400,00|0|Tesouro d'Ouro"}));
  // The income save writes the payroll rows too, four of them, though none were typed.
  QCOMPARE(consulta(a, QStringLiteral("SELECT Count(*) FROM tbMovFolhaPgto")), QStringList{"4"});
  QCOMPARE(t.janela.lblSaldoCC->text(), QStringLiteral("2.345,60"));

  // Deleting a line enables Save; reloading with No brings it back; the
  // balance shows in the summary row, never as a line.
  selecionaLinha(t.rec(), 1);
  clicaBarra(t.barraRec(), QStringLiteral("excluir"));
  QCOMPARE(t.rec().MaxRows(), 1);
  QVERIFY(habilitado(t.barraRec(), QStringLiteral("salvar")));
  a.mensagens.responde(Resposta::Nao);
  // No on the reload question drops the deletion; the balance shows again in the summary and no
  // line numbered 001 appears in the grid.
  clicaBarra(t.barraRec(), QStringLiteral("refaz"));
  QCOMPARE(a.mensagens.textos(), QStringList{QStringLiteral("Deseja salvar as alterações ?")});
  QCOMPARE(t.rec().MaxRows(), 2);
  QCOMPARE(t.resumo().texto(1, 2), QStringLiteral("12/12/2026"));
  QCOMPARE(t.resumo().texto(2, 2), QStringLiteral("2.345,60"));
  QVERIFY(!coluna(t.rec(), 1).contains(QStringLiteral("001")));
}

void TstFrmMovDesp::exemploDaFolhaDigitado() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  Ledger t(a);
  t.abaReceitas();
  clica(t.janela.abaReceitas->frmResumo->lblFolhaPagamento);
  PlanilhaZuq& f = t.folha();
  // Column 5 is the box that turns INSS and PGBL on; a new row has it ticked, shown as 1.
  QCOMPARE(f.texto(5, 3), QStringLiteral("1"));
  digitaCelula(f, 1, 3, QStringLiteral("Salário"));
  digitaCelula(f, 2, 3, QStringLiteral("10/01/2007"));
  digitaCelula(f, 3, 3, QStringLiteral("3000"));
  QCOMPARE(f.texto(8, 3), QStringLiteral("308,20"));   // INSS
  QCOMPARE(f.texto(9, 3), QStringLiteral("105,00"));   // PGBL
  QCOMPARE(f.texto(7, 3), QStringLiteral("113,55"));   // IRF
  QCOMPARE(f.texto(10, 3), QStringLiteral("240,00"));  // FGTS
  // Net pay is 3.000,00 − 308,20 − 105,00 − 113,55 = 2.473,25; FGTS is shown but not deducted.
  QCOMPARE(f.texto(6, 3), QStringLiteral("2.473,25"));
  QCOMPARE(f.texto(12, 3), QStringLiteral("27,50"));
  // The income tax cell is locked against typing.
  QVERIFY(f.bloqueada(7, 3));
  // The payroll net feeds the summary row and the window's final figure at once.
  QCOMPARE(t.resumo().texto(4, 2), QStringLiteral("2.473,25"));
  QCOMPARE(t.janela.lblTotRecDesp->text(), QStringLiteral("2.473,25"));
  QVERIFY(habilitado(t.barraRec(), QStringLiteral("salvar")));

  // An overtyped net pay stays until date, gross, extra or the box change.
  digitaCelula(f, 6, 3, QStringLiteral("2500"));
  QCOMPARE(f.texto(6, 3), QStringLiteral("2.500,00"));
  QCOMPARE(t.resumo().texto(4, 2), QStringLiteral("2.500,00"));
  clicaBarra(t.barraRec(), QStringLiteral("salvar"));
  // The stored row keeps gross 3000, the typed net 2500 and the box as true.
  QCOMPARE(consulta(a, QStringLiteral("SELECT Descricao, ValorBrtuo, ValorLiquido, "
                                      "CalculaINSSPGBL FROM tbMovFolhaPgto WHERE Item=1")),
           QStringList{"Salário|3000|2500|true"});
  // Loaded again, the row shows the stored net pay and the rest recomputed.
  clicaBarra(t.barraRec(), QStringLiteral("refaz"));
  // Nothing is pending after the save, so the reload asks nothing; the stored net is shown while
  // the deductions are recomputed.
  QVERIFY(a.mensagens.registros().isEmpty());
  QCOMPARE(f.texto(6, 3), QStringLiteral("2.500,00"));
  QCOMPARE(f.texto(8, 3), QStringLiteral("308,20"));
  QCOMPARE(f.texto(7, 3), QStringLiteral("113,55"));
  QVERIFY(!habilitado(t.barraRec(), QStringLiteral("salvar")));
  // Unticking the box drops INSS and PGBL and recomputes the net pay.
  clicaCelula(f, 5, 3);
  // A click on the box unticks it, zeroes INSS and PGBL and recomputes the net: 3.000,00 − 227,18
  // = 2.772,82.
  QCOMPARE(f.texto(5, 3), QStringLiteral("0"));
  QCOMPARE(f.texto(8, 3), QStringLiteral("0,00"));
  QCOMPARE(f.texto(9, 3), QStringLiteral("0,00"));
  QCOMPARE(f.texto(7, 3), QStringLiteral("227,18"));
  QCOMPARE(f.texto(6, 3), QStringLiteral("2.772,82"));
  gravaPng(t.janela, QStringLiteral("frmMovDesp-folha-digitada"));
}

// Columns: which side gets the change, the scripted answer, whether the expense line is left blank
// so the save is refused, whether the month's rows reach the table, and the month shown at the
// end.
void TstFrmMovDesp::perguntaAoTrocarDeMes_data() {
  QTest::addColumn<bool>("receitas");
  QTest::addColumn<int>("resposta");
  QTest::addColumn<bool>("bloqueia");
  QTest::addColumn<bool>("gravou");
  QTest::addColumn<QString>("mesFinal");
  QTest::newRow("despesas, sim") << false << int(Resposta::Sim) << false << true << "Novembro";
  QTest::newRow("despesas, não") << false << int(Resposta::Nao) << false << false << "Novembro";
  QTest::newRow("receitas, sim") << true << int(Resposta::Sim) << false << true << "Novembro";
  QTest::newRow("receitas, não") << true << int(Resposta::Nao) << false << false << "Novembro";
  QTest::newRow("gravação recusada") << false << int(Resposta::Sim) << true << false << "Dezembro";
}

// Choosing another month with changes on either side asks once; Yes saves
// that side, No drops it, and a save that stops keeps the month.
void TstFrmMovDesp::perguntaAoTrocarDeMes() {
  QFETCH(bool, receitas);
  QFETCH(int, resposta);
  QFETCH(bool, bloqueia);
  QFETCH(bool, gravou);
  QFETCH(QString, mesFinal);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  Ledger t(a);
  // The income change is a typed balance amount; the expense change is a new line, given an
  // expense unless the row must stay blank.
  if (receitas) {
    t.abaReceitas();
    digitaCelula(t.resumo(), 2, 2, QStringLiteral("10"));
  } else {
    clicaBarra(t.barraDesp(), QStringLiteral("add"));
    if (!bloqueia) escolheNaCelula(t.desp(), 1, 1, QStringLiteral("Celular-007"));
  }
  a.mensagens.responde(Resposta(resposta));
  // The month is chosen through the combo, so the month-change handler asks before loading.
  QVERIFY(escolhe(t.janela.cboMes, QStringLiteral("Novembro")));
  // One question; asked again only when a save stopped and the person still
  // picks a month.
  QCOMPARE(a.mensagens.textos().first(), QStringLiteral("Deseja salvar as alterações ?"));
  // Only in the refused case do other messages follow the question.
  if (!bloqueia)
    QCOMPARE(a.mensagens.textos(), QStringList{QStringLiteral("Deseja salvar as alterações ?")});
  QCOMPARE(t.janela.cboMes->currentText(), mesFinal);
  // The loaded month confirms either the switch or its refusal.
  QCOMPARE(t.janela.mes().anoMes, mesFinal == QLatin1String("Novembro") ? "202611" : "202612");
  const QString tabela = receitas ? QStringLiteral("tbMovReceita") : QStringLiteral("tbMovDesp");
  // Any row for the month in the side's table means the Yes answer was saved.
  QCOMPARE(consulta(a, QStringLiteral("SELECT Count(*) FROM %1 WHERE AnoMes='202612'").arg(tabela))
                   .value(0) != QLatin1String("0"),
           gravou);
  // When the save is refused, the blank line and the changed flag remain, so nothing typed is
  // lost.
  if (bloqueia) {
    QVERIFY(a.mensagens.textos().last().startsWith(
        QStringLiteral("Não poderá ter despesa em branco!")));
    QCOMPARE(t.desp().MaxRows(), 1);
    QVERIFY(t.janela.alteracaoDespesas().alterou());
  } else {
    QVERIFY(!t.janela.alteracaoDespesas().alterou() && !t.janela.alteracaoReceitas().alterou());
  }
}

// Columns: which side changes, whether the expense line is left blank, the answer, whether the
// window ends closed, and whether the side's table gets rows.
void TstFrmMovDesp::perguntaAoFechar_data() {
  QTest::addColumn<bool>("receitas");
  QTest::addColumn<bool>("emBranco");
  QTest::addColumn<int>("resposta");
  QTest::addColumn<bool>("fecha");
  QTest::addColumn<bool>("gravou");
  QTest::newRow("despesas, sim") << false << false << int(Resposta::Sim) << true << true;
  QTest::newRow("receitas, não") << true << false << int(Resposta::Nao) << true << false;
  QTest::newRow("receitas, sim") << true << false << int(Resposta::Sim) << true << true;
  QTest::newRow("gravação recusada") << false << true << int(Resposta::Sim) << false << false;
}

// Closing with changes asks once; a save that stops keeps the window open
// with the lines as typed.
void TstFrmMovDesp::perguntaAoFechar() {
  QFETCH(bool, receitas);
  QFETCH(bool, emBranco);
  QFETCH(int, resposta);
  QFETCH(bool, fecha);
  QFETCH(bool, gravou);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  Ledger t(a);
  if (receitas) {
    t.abaReceitas();
    escolheNaCelula(t.rec(), 2, 1, QStringLiteral("[C]   Créditos - 002"));
  } else {
    clicaBarra(t.barraDesp(), QStringLiteral("add"));
    if (!emBranco) escolheNaCelula(t.desp(), 1, 1, QStringLiteral("Celular-007"));
  }
  a.mensagens.responde(Resposta(resposta));
  // The exit button of the changed side is used, so the question comes from the close path.
  clicaBarra(receitas ? t.barraRec() : t.barraDesp(), QStringLiteral("sair"));
  QStringList perguntas{QStringLiteral("Deseja salvar as alterações ?")};
  // A blank line adds the refusal naming row 1, and the window then stays open.
  if (emBranco)
    perguntas << QStringLiteral("Não poderá ter despesa em branco!\nNão há despesa na linha: 1");
  QCOMPARE(a.mensagens.textos(), perguntas);
  QCOMPARE(t.janela.isVisible(), !fecha);
  const QString tabela = receitas ? QStringLiteral("tbMovReceita") : QStringLiteral("tbMovDesp");
  QCOMPARE(consulta(a, QStringLiteral("SELECT Count(*) FROM %1").arg(tabela)).value(0) !=
               QLatin1String("0"),
           gravou);
  // Still open, the window keeps the typed line and Save stays enabled.
  if (!fecha) {
    QCOMPARE(t.desp().MaxRows(), 1);
    QVERIFY(habilitado(t.barraDesp(), QStringLiteral("salvar")));
  }
}

// Reaching the year box with changes pending asks at once; the month stays
// until another is chosen. Focus coming back from a dialog asks nothing.
void TstFrmMovDesp::perguntaAoEntrarNoAno() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  Ledger t(a);
  clicaBarra(t.barraDesp(), QStringLiteral("add"));
  escolheNaCelula(t.desp(), 1, 1, QStringLiteral("Celular-007"));
  // The window must be active so the year box's focus-in reaches its handler.
  t.janela.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&t.janela));
  a.mensagens.responde(Resposta::Nao);
  // Focus arriving by Tab asks about pending changes; No drops them while the month stays loaded
  // and nothing is written.
  t.janela.cboAno->setFocus(Qt::TabFocusReason);
  processa();
  QCOMPARE(a.mensagens.textos(), QStringList{QStringLiteral("Deseja salvar as alterações ?")});
  QVERIFY(!t.janela.alteracaoDespesas().alterou());
  QCOMPARE(t.janela.mes().anoMes, QStringLiteral("202612"));
  QCOMPARE(consulta(a, QStringLiteral("SELECT Count(*) FROM tbMovDesp")), QStringList{"0"});

  // A new change, then focus returned by window activation, which the handler ignores.
  digitaCelula(t.desp(), 6, 1, QStringLiteral("10"));
  a.mensagens.limpa();
  t.janela.cboMes->setFocus(Qt::ActiveWindowFocusReason);
  processa();
  QVERIFY(a.mensagens.registros().isEmpty());
}

// A line whose payment type was deactivated after it was saved keeps
// showing it and saves it again; the list offers active types only.
void TstFrmMovDesp::tipoDesativadoContinuaNaLinha() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "002-Cartão Visa")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  // The type is deactivated after the line was saved.
  a.sql(QStringLiteral("UPDATE tbTipoPgtoDesp SET TipoAtivo=0 WHERE CodTipo=2"));
  Ledger t(a);
  // The cell still shows the stored type although the drop-down items leave it out; the row keeps
  // the white of a line due later.
  QCOMPARE(t.desp().texto(8, 1), QStringLiteral("002-Cartão Visa"));
  QVERIFY(!t.desp().formato(8, 1).itens.contains(QStringLiteral("002-Cartão Visa")));
  QCOMPARE(fundo(t.desp(), 1), QColor(255, 255, 255));
  digitaCelula(t.desp(), 6, 1, QStringLiteral("110"));
  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  // Saving keeps CodTipo 2 with the new value.
  QCOMPARE(consulta(a, QStringLiteral("SELECT CodTipo, ValorDespesa FROM tbMovDesp")),
           QStringList{"2|110,00"});

  // Bigger, the grids take the room: the note column widens.
  const int nota = t.desp().columnWidth(8);
  t.janela.resize(1100, 760);
  processa();
  QVERIFY(t.desp().columnWidth(8) > nota + 200);
  QVERIFY(t.desp().height() > 400);
}

// The receipt button opens the receipt window with the line; what comes back
// goes on the line and into the database with the month's save.
void TstFrmMovDesp::comprovantePeloBotao() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  const QByteArray recibo("PK\x03\x04 recibo do condomínio");
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "001-Cartão Amex"),
                   despesa("Condominio-001", 1, "850,00", dia(10, 12, 2026), dia(10, 12, 2026),
                           "003-Dinh/Transf")};
  mes->despesas[1].nomeComprovante = QStringLiteral("Comprovante-202612-001-1");
  mes->despesas[1].comprovante = recibo;
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);

  // Without the receipt window in the program the button does nothing.
  {
    // An empty registry has no receipt window, so a click on the receipt button leaves the line
    // unchanged.
    RegistroJanelas semComprovante;
    Ledger t(a, semComprovante);
    clicaCelula(t.desp(), 11, 1);
    QVERIFY(!t.janela.alteracaoDespesas().alterou());
  }

  RegistroJanelas registro = PrincipalTeste::programa();
  // The test class takes the receipt window's key in the registry.
  registro.janela<ComprovanteTeste>(QStringLiteral("frmMovDespComprovante"));
  Ledger t(a, registro);
  // Passed to aoAbrirModal so each receipt window closes as soon as it opens and the click
  // returns.
  auto fecha = [](QWidget& janela) { janela.close(); };

  // Looked at and left as it was: nothing to save.
  ComprovanteTeste::devolve = {{QStringLiteral("nome"), QStringLiteral("Comprovante-202612-001-1")},
                               {QStringLiteral("comprovante"), recibo}};
  // The callback is armed again before each click that opens a modal.
  aoAbrirModal(&t.janela, fecha);
  // Row 2 is the condominium line, since the unpaid telephone sorts first; the window hands over
  // the month, expense code, item, a title built from year, backslash, month and expense, and the
  // stored receipt's key and bytes.
  clicaCelula(t.desp(), 11, 2);
  const QVariantMap& r = ComprovanteTeste::recebidos;
  QCOMPARE(r.value(QStringLiteral("anoMes")).toString(), QStringLiteral("202612"));
  QCOMPARE(r.value(QStringLiteral("codDespesa")).toInt(), 1);
  QCOMPARE(r.value(QStringLiteral("item")).toInt(), 1);
  QCOMPARE(r.value(QStringLiteral("titulo")).toString(),
           QStringLiteral("2026\\12 - Condominio-001"));
  QCOMPARE(r.value(QStringLiteral("chave")).toString(), QStringLiteral("Comprovante-202612-001-1"));
  QCOMPARE(r.value(QStringLiteral("comprovante")).toByteArray(), recibo);
  // Handing back the same name and bytes marks nothing changed.
  QVERIFY(!t.janela.alteracaoDespesas().alterou());

  // A new receipt on the telephone line turns its button orange.
  const QByteArray novo("PK\x03\x04 conta de telefone");
  ComprovanteTeste::devolve = {
      {QStringLiteral("nome"), QStringLiteral("Comprovante20261200310120261213100000")},
      {QStringLiteral("comprovante"), novo}};
  aoAbrirModal(&t.janela, fecha);
  clicaCelula(t.desp(), 11, 1);
  // The telephone line had no receipt, so the key handed over is empty; the returned name fills
  // hidden column 12, the button turns orange and Save is enabled.
  QCOMPARE(ComprovanteTeste::recebidos.value(QStringLiteral("chave")).toString(), QString());
  QCOMPARE(t.desp().formato(11, 1).corBotao, QColor(255, 128, 0));
  QCOMPARE(t.desp().texto(12, 1), QStringLiteral("Comprovante20261200310120261213100000"));
  QVERIFY(habilitado(t.barraDesp(), QStringLiteral("salvar")));

  // The condominium's receipt removed: the normal face.
  ComprovanteTeste::devolve = {{QStringLiteral("nome"), QString()},
                               {QStringLiteral("comprovante"), QByteArray()}};
  aoAbrirModal(&t.janela, fecha);
  clicaCelula(t.desp(), 11, 2);
  // An empty name and empty bytes clear the button colour.
  QVERIFY(!t.desp().formato(11, 2).corBotao.isValid());

  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  QVERIFY(a.mensagens.registros().isEmpty());
  // Rows come ordered by code: code 1 is the condominium, its receipt removed (name trimmed to
  // empty, no bytes), and code 3 the telephone with the new receipt.
  auto rs =
      a.ctx->consulta(QStringLiteral("SELECT CodDespesa, NomeImgComprovante, "
                                     "imgComprovante FROM tbMovDesp ORDER BY CodDespesa"));
  QVERIFY(rs && rs->quantidadeLinhas() == 2);
  QCOMPARE(rs->valor(0, 1).toString().trimmed(), QString());
  QVERIFY(rs->valor(0, 2).toByteArray().isEmpty());
  QCOMPARE(rs->valor(1, 1).toString(), QStringLiteral("Comprovante20261200310120261213100000"));
  QCOMPARE(rs->valor(1, 2).toByteArray(), novo);
}

// The third tab shows the twelve months ending with the chosen month.
void TstFrmMovDesp::resumoAnualSegueOMes() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202611"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 11, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  Ledger t(a);
  QCOMPARE(t.janela.sstabMovimentoDespRec->count(), 3);
  QCOMPARE(t.janela.sstabMovimentoDespRec->tabText(2), QStringLiteral("Resumo Vuvovize Anual"));
  // The annual summary follows the loaded month even before its tab is shown.
  QCOMPARE(t.janela.resumoAnual->anoMes(), QStringLiteral("202612"));
  QVERIFY(t.janela.resumoAnual->resumo().has_value());
  QVERIFY(escolhe(t.janela.cboMes, QStringLiteral("Novembro")));
  QCOMPARE(t.janela.resumoAnual->anoMes(), QStringLiteral("202611"));
  // Showing the third tab lays out the annual grid so its scroll position can be read.
  t.janela.sstabMovimentoDespRec->setCurrentIndex(2);
  processa();
  // November opens at February's column, beside the fixed description.
  PlanilhaZuq& resumo = *t.janela.resumoAnual->sprResumoAnual;
  // The column just past the fixed first column's width is column 5.
  QCOMPARE(resumo.columnAt(resumo.columnWidth(0) + 2), 5);
  // The chart follows the month and the selected row: the totals row first.
  GraficoZuq& grafico = *t.janela.resumoAnual->graficoResumo;
  // The chart starts on the totals row; its last category and value are November's single 100,00
  // line.
  QCOMPARE(grafico.dados().titulo, QStringLiteral("Total - 12 meses até Nov/2026"));
  QCOMPARE(grafico.dados().categorias.last(), QStringLiteral("Nov/26"));
  QCOMPARE(grafico.dados().series.last().valores.last(), m("100,00"));
  // Selecting another row retitles the chart after that row's expense.
  clicaCelula(resumo, 15, 2);  // Telefone's November
  QVERIFY2(grafico.dados().titulo.startsWith(QStringLiteral("Telefone")),
           qPrintable(grafico.dados().titulo));
  gravaPng(t.janela, QStringLiteral("frmMovDesp-resumo-anual"));
}

// "Adicionar Conjunto de Vuvovize" opens the picker on the month; the ticked
// rows become forecast lines in the grid, unsaved.
void TstFrmMovDesp::adicionaVuvovizeRecorrentes() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202611"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 11, 2026), dia(20, 11, 2026),
                           "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  Ledger t(a);
  QVERIFY(habilitado(t.barraDesp(), QStringLiteral("adicdespesas")));

  // Closed without adding: nothing changes.
  aoAbrirModal(&t.janela, [](QWidget& janela) { janela.close(); });
  // The picker closed without its add button adds no line and marks nothing changed.
  clicaBarra(t.barraDesp(), QStringLiteral("adicdespesas"));
  QCOMPARE(t.desp().MaxRows(), 0);
  QVERIFY(!t.janela.alteracaoDespesas().alterou());

  QString aberto;
  // The callback drives only frmAddDesp; any other modal is closed so the test cannot hang on it.
  aoAbrirModal(&t.janela, [&aberto](QWidget& janela) {
    auto* picker = qobject_cast<frmAddDesp*>(&janela);
    if (!picker) {
      janela.close();
      return;
    }
    // The picker is opened on the ledger's month, not on the month the lines come from.
    aberto = picker->iAnoMesMovDesp;
    // The picker's own add button takes its ticked rows, here the telephone line of the month
    // before.
    clicaBarra(picker->barra(), QStringLiteral("adicdespesas"));
  });
  clicaBarra(t.barraDesp(), QStringLiteral("adicdespesas"));
  QCOMPARE(aberto, QStringLiteral("202612"));
  QCOMPARE(t.desp().MaxRows(), 1);
  QCOMPARE(t.desp().texto(1, 1), QStringLiteral("Telefone-003"));
  QCOMPARE(t.desp().texto(3, 1), QStringLiteral("1"));
  // Added lines are forecasts and stay unsaved.
  QCOMPARE(t.janela.mes().despesas.value(0).prevista, true);
  QVERIFY(t.janela.alteracaoDespesas().alterou());
  QCOMPARE(consulta(a, QStringLiteral("SELECT Count(*) FROM tbMovDesp WHERE AnoMes='202612'")),
           QStringList{"0"});
}

// Export and import ask about pending changes first, so the file holds what
// is on screen and the imported month is shown, not overwritten.
void TstFrmMovDesp::backupDoMesPerguntaAntes() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  Ledger t(a);
  QVERIFY(habilitado(t.barraDesp(), QStringLiteral("exporta")));
  QVERIFY(habilitado(t.barraDesp(), QStringLiteral("importa")));
  // A pending change makes export ask first; Yes saves it, so the file holds 120,00.
  digitaCelula(t.desp(), 6, 1, QStringLiteral("120,00"));
  const QString destino = a.pasta.filePath(QStringLiteral("dezembro"));
  a.mensagens.responde(Resposta::Sim);
  // The scripted file dialog returns a name without extension, and the export adds ".XML" to it.
  a.arquivos.responde(destino);
  clicaBarra(t.barraDesp(), QStringLiteral("exporta"));
  QCOMPARE(a.mensagens.textos().value(0), QStringLiteral("Deseja salvar as alterações ?"));
  QVERIFY(QFile::exists(destino + QStringLiteral(".XML")));
  QCOMPARE(consulta(a, QStringLiteral("SELECT ValorDespesa FROM tbMovDesp")),
           QStringList{"120,00"});

  // The month emptied elsewhere, then imported back: the grid shows it.
  QVERIFY(a.sql(QStringLiteral("DELETE FROM tbMovDesp")).ok());
  a.mensagens.limpa();
  a.mensagens.responde(Resposta::Sim);
  a.arquivos.responde(destino + QStringLiteral(".XML"));
  // Import asks first, writes the file back into the table and reloads the grid, leaving nothing
  // pending.
  clicaBarra(t.barraDesp(), QStringLiteral("importa"));
  QCOMPARE(consulta(a, QStringLiteral("SELECT ValorDespesa FROM tbMovDesp")),
           QStringList{"120,00"});
  QCOMPARE(t.desp().MaxRows(), 1);
  QCOMPARE(t.desp().texto(6, 1), QStringLiteral("120,00"));
  QVERIFY(!t.janela.alteracaoDespesas().alterou());
}

void TstFrmMovDesp::mesAlteradoEmOutraJanela_data() {
  // salva is the answer given to the changed-month question.
  QTest::addColumn<bool>("salva");
  QTest::newRow("não") << false;
  QTest::newRow("sim") << true;
}

// Another writer changed the month after the ledger loaded it: the save asks,
// No writes nothing and keeps the grid as typed.
void TstFrmMovDesp::mesAlteradoEmOutraJanela() {
  QFETCH(bool, salva);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  Ledger t(a);
  // The installment generator writes a line meanwhile.
  auto outro = carregaMes(*a.ctx, QStringLiteral("202612"));
  // A second load of the same month appends a line and saves, so the stored month no longer
  // matches what the ledger loaded.
  outro->despesas << despesa("Celular-007", 1, "50,00", dia(22, 12, 2026), 0, "001-Cartão Amex");
  QVERIFY(gravaDespesasMes(*a.ctx, *outro).ok);

  digitaCelula(t.desp(), 6, 1, QStringLiteral("120,00"));
  a.mensagens.responde(salva ? Resposta::Sim : Resposta::Nao);
  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  // The save asks the PerguntaMesAlterado question once.
  QCOMPARE(a.mensagens.textos(), QStringList{PerguntaMesAlterado});
  const QString sql = QStringLiteral("SELECT ValorDespesa FROM tbMovDesp ORDER BY CodDespesa");
  if (salva) {
    // Yes writes the ledger's grid over the other writer's line: only the edited telephone line
    // remains, at 120,00.
    QCOMPARE(consulta(a, sql), QStringList{"120,00"});
    QVERIFY(!t.janela.alteracaoDespesas().alterou());
    // Saved by this window: no question the next time.
    a.mensagens.limpa();
    // After its own save the ledger's copy matches the stored month again, so the next save asks
    // nothing.
    digitaCelula(t.desp(), 6, 1, QStringLiteral("130,00"));
    clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
    QVERIFY(a.mensagens.textos().isEmpty());
  } else {
    // No writes nothing: both stored lines stay, and the grid keeps the typed 120,00 as pending.
    QCOMPARE(consulta(a, sql), (QStringList{"100,00", "50,00"}));
    QCOMPARE(t.desp().texto(6, 1), QStringLiteral("120,00"));
    QVERIFY(t.janela.alteracaoDespesas().alterou());
  }
}

// "Desfazer última gravação" on each side: asks naming the save's moment,
// No keeps everything, Yes puts the month back as before that save.
void TstFrmMovDesp::desfazUltimaGravacao() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  mes->despesas = {despesa("Telefone-003", 1, "100,00", dia(20, 12, 2026), 0, "001-Cartão Amex")};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  Ledger t(a);
  const QString desfazer = QStringLiteral("desfazer");
  // At load only the expense side has a save that can be undone.
  QVERIFY(habilitado(t.barraDesp(), desfazer));
  QVERIFY(!habilitado(t.barraRec(), desfazer));

  // Unsaved edits first: the undo works on the stored month.
  digitaCelula(t.desp(), 6, 1, QStringLiteral("120,00"));
  // Pending edits disable the undo; the save enables it again.
  QVERIFY(!habilitado(t.barraDesp(), desfazer));
  clicaBarra(t.barraDesp(), QStringLiteral("salvar"));
  QVERIFY(habilitado(t.barraDesp(), desfazer));

  const QString sql = QStringLiteral("SELECT ValorDespesa FROM tbMovDesp WHERE AnoMes='202612'");
  a.mensagens.limpa();
  // No leaves the saved 120,00 in place.
  a.mensagens.responde(Resposta::Nao);
  clicaBarra(t.barraDesp(), desfazer);
  QCOMPARE(a.mensagens.textos().size(), 1);
  // The question opens by naming when the undone save was made, as the test clock fixes it.
  QVERIFY2(a.mensagens.textos().first().startsWith(
               QStringLiteral("Desfazer a gravação de 13/12/2026 10:00")),
           qPrintable(a.mensagens.textos().first()));
  // The answered question is shown again in the program's own box only to capture it.
  gravaPergunta(a.mensagens.textos().first(), t.janela.windowTitle(),
                QStringLiteral("frmMovDesp-desfazer-despesas"));
  QCOMPARE(consulta(a, sql), QStringList{"120,00"});

  // Yes puts back the value from before that save, 100,00, in both table and grid, and clears
  // pending changes.
  a.mensagens.responde(Resposta::Sim);
  clicaBarra(t.barraDesp(), desfazer);
  QCOMPARE(consulta(a, sql), QStringList{"100,00"});
  QCOMPARE(t.desp().texto(6, 1), QStringLiteral("100,00"));
  QVERIFY(!t.janela.alteracaoDespesas().alterou());
  // The undo itself can be undone once more.
  QVERIFY(habilitado(t.barraDesp(), desfazer));

  // The income side: a saved income taken back, the expenses untouched.
  t.abaReceitas();
  clicaBarra(t.barraRec(), QStringLiteral("novo"));
  // The new income line is the last row.
  const int linhaNova = t.rec().MaxRows();
  escolheNaCelula(t.rec(), 2, linhaNova, QStringLiteral("[C]   Resgates - 004"));
  digitaCelula(t.rec(), 4, linhaNova, QStringLiteral("1.500"));
  clicaBarra(t.barraRec(), QStringLiteral("salvar"));
  const QString receitas =
      QStringLiteral("SELECT Count(*) FROM tbMovReceita WHERE AnoMes='202612'");
  // The row count after the income save is the reference for the undo.
  const QString antes = consulta(a, receitas).value(0);
  QVERIFY(habilitado(t.barraRec(), desfazer));
  a.mensagens.limpa();
  a.mensagens.responde(Resposta::Sim);
  clicaBarra(t.barraRec(), desfazer);
  QCOMPARE(a.mensagens.textos().size(), 1);
  gravaPergunta(a.mensagens.textos().first(), t.janela.windowTitle(),
                QStringLiteral("frmMovDesp-desfazer-receitas"));
  // Undoing the income save leaves fewer income rows, the grid matches the reloaded month and the
  // expense value stays 100,00.
  QVERIFY(consulta(a, receitas).value(0).toInt() < antes.toInt());
  QCOMPARE(t.rec().MaxRows(), int(t.janela.mes().receitas.size()));
  QCOMPARE(consulta(a, sql), QStringList{"100,00"});
  gravaPng(t.janela, QStringLiteral("frmMovDesp-receitas-desfazer"));
}

// QTEST_MAIN builds the application object and runs each private slot as a test, with each _data
// slot feeding rows to the test of the same name.
QTEST_MAIN(TstFrmMovDesp)
#include "tst_frmMovDesp.moc"
