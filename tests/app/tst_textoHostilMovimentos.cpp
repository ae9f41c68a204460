// Hostile text in the ledgers: SQL, apostrophes, markup, 300 characters, an
// emoji, a tab and a line break typed into every text box and grid text cell
// of the monthly ledgers, and the awkward amounts into every amount box and
// cell. Each row types as a person does, saves, loads the record again and
// checks that what the field accepted is what is shown and stored, that no
// message came up, and that no other row of any table changed.
//
// What a key does is the box's own rule: in a grid cell and in a one-line box
// a tab moves on and a line break ends the edit, so typing stops there (what
// follows would go into the next box, which is not this row's field); pasted,
// the same texts reach the box whole. Amounts typed in a grid cell are read
// by the cell: "1.234,56" and "1234,56" are 1.234,56; without a comma the
// point is the decimal mark, so "1234.56" is 1.234,56 too (a point followed
// by exactly three digits groups thousands: "1.234" is 1.234,00); the cell's
// editor takes only digits, signs, points and commas, so "abc" never reaches
// it and the cell keeps its value; an emptied amount cell counts 0,00.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "TextoHostil.h"
#include "data/Conexao.h"
#include "expenses/FolhaPagamento.h"
#include "expenses/GeraMovDesp.h"
#include "expenses/LinhaDespesa.h"
#include "expenses/LinhaReceita.h"
#include "expenses/MovimentoMes.h"
#include "expenses/ui/AbaReceitasMes.h"
#include "expenses/ui/QuadroFolhaPagamento.h"
#include "expenses/ui/frmAddDesp.h"
#include "expenses/ui/frmGeraMovDesp.h"
#include "expenses/ui/frmMovDesp.h"
#include "investments/ui/frmMovAcoes.h"
#include "investments/ui/frmMovAplicacao.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/sysfrmMensagem.h"
#include "shopping/ui/frmMovCaixa.h"
#include "shopping/ui/frmMovMercado.h"
#include "util/DiaSerial.h"
#include "util/Moeda.h"
#include "vehicles/ui/frmMovConsumo.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

using namespace zuq;
using namespace zuq::JanelaTeste;
using namespace zuq::TextoHostil;

namespace {

// Tables every save writes by design: the journal that lets a save be undone.
const QStringList TabelasDeCadaGravacao{QStringLiteral("systbDiarioGravacao")};

QStringList semDiario(QStringList linhas) {
  linhas.removeIf([](const QString& l) {
    for (const QString& t : TabelasDeCadaGravacao)
      if (l.mid(2).startsWith(t + QLatin1Char('|'))) return true;
    return false;
  });
  return linhas;
}

// The fresh database every row starts on, built once for the whole run.
QString& bancoModelo() {
  static QString arquivo;
  return arquivo;
}

// A fresh database and a stand-in main window, as the window tests' shared
// fixture (AmbienteJanelas) gives them, but started on a copy of the database
// built at the start: some three hundred rows each build no schema, and their
// saves need not wait for the disk.
struct Ambiente {
  AmbienteTeste amb;
  std::unique_ptr<PrincipalTeste> principal;
  Ambiente() {
    QVERIFY(QDir().mkpath(amb.pastaDados()));
    QVERIFY(QFile::copy(bancoModelo(), amb.arquivoBanco()));
    QVERIFY(amb.inicia());
    QVERIFY(amb.ctx->cnConexao->executaDireto(QStringLiteral("PRAGMA synchronous = OFF")));
    principal = std::make_unique<PrincipalTeste>(*amb.ctx);
  }
};

Moeda m(const char* t) { return *Moeda::deTexto(QString::fromUtf8(t)); }
int dia(int d, int mes, int a) { return DiaSerial::deData(QDate(a, mes, d)); }

// One key as a person presses it, sent to whatever has the focus then.
void tecla(const QString& ponto) {
  QWidget* alvo = QApplication::focusWidget();
  QVERIFY(alvo);
  if (ponto == u"\t")
    QTest::keyClick(alvo, Qt::Key_Tab);
  else if (ponto == u"\n")
    QTest::keyClick(alvo, Qt::Key_Return);
  else if (ponto.size() == 1 && ponto.at(0).unicode() < 128)
    QTest::keyClick(alvo, char(ponto.at(0).unicode()));
  else
    QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_unknown, ponto, Qt::NoModifier);
}

// The text's characters as keys (an emoji is one key, both halves).
QStringList pontos(const QString& texto) {
  QStringList r;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (texto.at(i).isHighSurrogate() && i + 1 < texto.size()) {
      r << texto.mid(i, 2);
      ++i;
    } else {
      r << texto.mid(i, 1);
    }
  }
  return r;
}

// The text cut at a length without cutting a character in half.
QString corta(const QString& texto, int tamanho) {
  if (tamanho <= 0) return texto;
  QString r;
  for (const QString& p : pontos(texto)) {
    if (r.size() + p.size() > tamanho) break;
    r += p;
  }
  return r;
}

// A row that types, into a box of `tamanho` characters, one character less
// than fits and then an emoji, which takes two: it does not fit whole.
const QString EmojiNoLimite = QStringLiteral("<emoji no limite>");
QString expande(const QString& texto, int tamanho) {
  if (texto != EmojiNoLimite) return texto;
  return QString(tamanho - 1, QLatin1Char('x')) + QStringLiteral("\U0001F4A1");
}

bool moveu(const QString& ponto) { return ponto == u"\t" || ponto == u"\n"; }

// What a one-line box or a grid cell keeps of typed text: up to the key that
// moves on, cut to the box's length.
QString aceitoDigitado(const QString& texto, int tamanho) {
  QString r;
  for (const QString& p : pontos(texto)) {
    if (moveu(p)) break;
    r += p;
  }
  return corta(r, tamanho);
}

// How a row puts its text in the field.
enum class Modo { Digitado, Colado };

// Types into a grid cell as a person does: a click on the cell, the keys
// (the first opens the editor), and Enter unless a key already ended the
// edit. An empty text clears the cell's editor. Pasted text goes into the
// open editor with Ctrl+V.
void digitaNaCelula(PlanilhaZuq& g, int col, int lin, const QString& texto, Modo modo) {
  clicaCelula(g, col, lin);
  g.setFocus();
  if (texto.isEmpty() || modo == Modo::Colado) {
    QTest::keyClick(&g, Qt::Key_F2);
    processa();
    QWidget* editor = QApplication::focusWidget();
    QVERIFY2(editor && editor != &g, "a célula não abriu para edição");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    if (modo == Modo::Colado) {
      QGuiApplication::clipboard()->setText(texto);
      QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    }
  } else {
    for (const QString& p : pontos(texto)) {
      tecla(p);
      processa(1);
      if (moveu(p) && !g.editando()) break;
    }
  }
  if (g.editando()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  processa();
}

// What a one-line box keeps of typed text: Tab leaves the box, a line break
// adds nothing, and the box cuts at its length.
QString aceitoNaCaixa(const QString& texto, int tamanho) {
  QString r = texto.section(QLatin1Char('\t'), 0, 0);
  r.remove(QLatin1Char('\n'));
  return corta(r, tamanho);
}

// Types into a one-line box as a person does: a click, everything selected
// and erased, the keys, and Tab to leave unless a key already left it.
// Pasted text goes in with Ctrl+V.
void digitaNaCaixa(QLineEdit* caixa, const QString& texto, Modo modo) {
  // The box of an editable list has its focus in the list.
  QWidget* foco = qobject_cast<QComboBox*>(caixa->parentWidget()) ? caixa->parentWidget() : caixa;
  QTest::mouseClick(caixa, Qt::LeftButton);
  caixa->setFocus();
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(caixa, Qt::Key_Backspace);
  if (modo == Modo::Colado) {
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
  } else {
    for (const QString& p : pontos(texto)) {
      tecla(p);
      processa(1);
      if (QApplication::focusWidget() != foco) break;
    }
  }
  if (QApplication::focusWidget() == foco) QTest::keyClick(foco, Qt::Key_Tab);
  processa();
}

QString umValor(AmbienteTeste& a, const QString& sql) {
  auto rs = a.ctx->consulta(sql);
  if (!rs || rs->quantidadeLinhas() != 1) return QStringLiteral("<sem linha>");
  const QVariant v = rs->valor(0, 0);
  return v.isNull() ? QStringLiteral("<nulo>") : v.toString();
}

bool tabelaExiste(AmbienteTeste& a, const char* nome) {
  auto rs = a.ctx->consulta(
      QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"),
      {QString::fromLatin1(nome)});
  return rs && rs->quantidadeLinhas() == 1 && rs->valor(0, 0).toInt() == 1;
}

void clicaNaBarra(QToolBar* barra, const QString& chave) {
  for (QAction* a : barra->actions())
    if (a->data().toString() == chave) {
      QVERIFY2(a->isEnabled(), qPrintable(chave + QStringLiteral(" desabilitado")));
      QTest::mouseClick(barra->widgetForAction(a), Qt::LeftButton);
      processa();
      return;
    }
  QFAIL(qPrintable(QStringLiteral("sem o botão ") + chave));
}

// The rows for a text field: every hostile text typed, and the tab and the
// line break pasted too.
void linhasDeTexto(const char* campo) {
  for (const Texto& t : textos())
    QTest::addRow("%s: %s", campo, t.nome) << QString::fromUtf8(campo) << t.valor << false;
  for (const Texto& t : textos())
    if (t.valor.contains(QLatin1Char('\t')) || t.valor.contains(QLatin1Char('\n')))
      QTest::addRow("%s: %s colada", campo, t.nome) << QString::fromUtf8(campo) << t.valor << true;
  QTest::addRow("%s: emoji no limite", campo) << QString::fromUtf8(campo) << EmojiNoLimite << false;
}

void linhasDeValor(const char* campo) {
  for (const QString& v : valores())
    QTest::addRow("%s: \"%s\"", campo, qPrintable(v)) << QString::fromUtf8(campo) << v << false;
}

// What an amount cell ends up showing, or the reason it refuses the amount.
struct ValorAceito {
  QString celula;
  QString recusa;
};

// An amount cell from `minimo` to `maximo`, over `anterior`, that shows
// `vazia` when emptied.
ValorAceito valorAceito(const QString& digitado, const QString& anterior, const Moeda& minimo,
                        const Moeda& maximo, const QString& vazia = QStringLiteral("0,00")) {
  if (digitado == u"abc") return {anterior, {}};
  if (digitado.isEmpty()) return {vazia, {}};
  const Moeda v = digitado == u"1234.56" ? m("1234,56") : *Moeda::deTexto(digitado);
  if (v < minimo || v > maximo)
    return {anterior, QStringLiteral("O valor deve estar entre %1 e %2.")
                          .arg(minimo.formata(), maximo.formata())};
  return {v.formata(), {}};
}

// What a ledger amount cell (-99.999.999,99 to 99.999.999,99) shows after
// the person typed `digitado` over `anterior`.
QString valorNaCelula(const QString& digitado, const QString& anterior,
                      const QString& vazia = QStringLiteral("0,00")) {
  return valorAceito(digitado, anterior, -m("99.999.999,99"), m("99.999.999,99"), vazia).celula;
}

// --- the month ledger ---------------------------------------------------

// December 2026 with two expense lines, two income lines, the balance and a
// salary; November with a line of its own, which no save of December touches.
void semeiaMes(AmbienteTeste& a) {
  auto nov = carregaMes(*a.ctx, QStringLiteral("202611"));
  QVERIFY(nov);
  LinhaDespesa n;
  n.defineDespesa(QStringLiteral("Telefone-003"));
  n.item = 1;
  n.valor = m("99,00");
  n.dataVenc = dia(12, 11, 2026);
  n.defineTipo(QStringLiteral("001-Cartão Amex"));
  n.observacao = QStringLiteral("Novembro");
  LinhaDespesa celular = n;
  celular.defineDespesa(QStringLiteral("Celular-007"));
  celular.valor = m("79,99");
  celular.observacao = QString();
  nov->despesas = {n, celular};
  QVERIFY(gravaDespesasMes(*a.ctx, *nov).ok);

  auto mes = carregaMes(*a.ctx, QStringLiteral("202612"));
  QVERIFY(mes);
  LinhaDespesa d = n;
  d.valor = m("100,00");
  d.dataVenc = dia(20, 12, 2026);
  d.observacao = QStringLiteral("Vivo fixo");
  LinhaDespesa g;
  g.defineDespesa(QStringLiteral("Comgaz-005"));
  g.item = 1;
  g.valor = m("50,00");
  g.dataVenc = dia(21, 12, 2026);
  g.defineTipo(QStringLiteral("001-Cartão Amex"));
  g.observacao = QStringLiteral("Gás");
  mes->despesas = {d, g};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);

  LinhaReceita r2;
  r2.item = 2;
  r2.defineDescricao(QStringLiteral("[C]   Créditos - 002"));
  r2.valor = m("350,00");
  r2.dataPgto = dia(7, 12, 2026);
  r2.observacao = QStringLiteral("Reembolso");
  LinhaReceita r3;
  r3.item = 3;
  r3.defineDescricao(QStringLiteral("[D]   Aplicação - 003"));
  r3.valor = m("1.000,00");
  r3.dataPgto = dia(11, 12, 2026);
  r3.observacao = QStringLiteral("CDB");
  mes->receitas = {r2, r3};
  mes->saldo = {dia(12, 12, 2026), m("8.432,15")};
  mes->folha[0].descricao = QStringLiteral("Salário");
  mes->folha[0].data = dia(5, 12, 2026);
  mes->folha[0].bruto = m("3.000,00");
  CalculaFolhaPagto(mes->folha[0], mes->tabelas, true);
  mes->folha[1].descricao = QStringLiteral("13º salário");
  mes->folha[1].bruto = m("1.500,00");
  CalculaFolhaPagto(mes->folha[1], mes->tabelas, true);
  QVERIFY(gravaReceitasMes(*a.ctx, *mes).ok);
}

// A field of the ledger: its grid, its cell, the save of its side and the
// column that stores it.
struct CampoLivro {
  int aba = 0;  // 0 expenses, 1 income
  std::function<PlanilhaZuq&(frmMovDesp&)> grade;
  int col = 0;
  std::function<int(frmMovDesp&)> linha;
  int tamanho = 0;
  bool valor = false;
  QString tabela;
  QString sql;           // the stored value of the record
  bool numero = false;   // stored as a number, compared as an amount
  bool aparado = false;  // stored trimmed
};

int linhaCom(PlanilhaZuq& g, int col, const QString& texto) {
  for (int l = 1; l <= g.MaxRows(); ++l)
    if (g.texto(col, l) == texto) return l;
  return 0;
}

const QMap<QString, CampoLivro>& camposLivro() {
  static const QMap<QString, CampoLivro> campos = [] {
    QMap<QString, CampoLivro> c;
    auto desp = [](frmMovDesp& j) -> PlanilhaZuq& { return *j.SprMovDesp; };
    auto rec = [](frmMovDesp& j) -> PlanilhaZuq& { return *j.abaReceitas->SprMovRec; };
    auto folha = [](frmMovDesp& j) -> PlanilhaZuq& { return *j.abaReceitas->sprFolhaPgto; };
    auto resumo = [](frmMovDesp& j) -> PlanilhaZuq& { return *j.abaReceitas->sprResumo; };
    auto telefone = [](frmMovDesp& j) {
      return linhaCom(*j.SprMovDesp, frmMovDesp::ColDespesa, QStringLiteral("Telefone-003"));
    };
    auto creditos = [](frmMovDesp& j) {
      return linhaCom(*j.abaReceitas->SprMovRec, 1, QStringLiteral("002"));
    };
    auto linha3 = [](frmMovDesp&) { return 3; };
    auto linha2 = [](frmMovDesp&) { return 2; };
    const QString despesa = QStringLiteral(
        "SELECT %1 FROM tbMovDesp WHERE AnoMes='202612' AND CodDespesa=3 AND ItemDesp=1");
    const QString receita =
        QStringLiteral("SELECT %1 FROM tbMovReceita WHERE AnoMes='202612' AND CodReceita=%2");
    const QString salario =
        QStringLiteral("SELECT %1 FROM tbMovFolhaPgto WHERE AnoMes='202612' AND Item=1");
    c[QStringLiteral("despesa observação")] = {
        0,   desp,  frmMovDesp::ColObservacao,   telefone,
        150, false, QStringLiteral("tbMovDesp"), despesa.arg(QStringLiteral("ObsMovimento"))};
    c[QStringLiteral("despesa valor")] = {
        0, desp, frmMovDesp::ColValor,        telefone,
        0, true, QStringLiteral("tbMovDesp"), despesa.arg(QStringLiteral("ValorDespesa"))};
    c[QStringLiteral("receita observação")] = {
        1,
        rec,
        5,
        creditos,
        60,
        false,
        QStringLiteral("tbMovReceita"),
        receita.arg(QStringLiteral("ObsMovReceita"), QStringLiteral("2"))};
    c[QStringLiteral("receita valor")] = {
        1,
        rec,
        4,
        creditos,
        0,
        true,
        QStringLiteral("tbMovReceita"),
        receita.arg(QStringLiteral("ValorReceita"), QStringLiteral("2"))};
    c[QStringLiteral("saldo C/C")] = {
        1,
        resumo,
        2,
        linha2,
        0,
        true,
        QStringLiteral("tbMovReceita"),
        receita.arg(QStringLiteral("ValorReceita"), QStringLiteral("1"))};
    c[QStringLiteral("folha descrição")] = {1,
                                            folha,
                                            1,
                                            linha3,
                                            60,
                                            false,
                                            QStringLiteral("tbMovFolhaPgto"),
                                            salario.arg(QStringLiteral("Descricao")),
                                            false,
                                            true};
    c[QStringLiteral("folha bruto")] = {1,
                                        folha,
                                        3,
                                        linha3,
                                        0,
                                        true,
                                        QStringLiteral("tbMovFolhaPgto"),
                                        salario.arg(QStringLiteral("ValorBrtuo")),
                                        true};
    c[QStringLiteral("folha hora extra")] = {1,
                                             folha,
                                             4,
                                             linha3,
                                             0,
                                             true,
                                             QStringLiteral("tbMovFolhaPgto"),
                                             salario.arg(QStringLiteral("ValorHExtra")),
                                             true};
    c[QStringLiteral("folha líquido")] = {1,
                                          folha,
                                          6,
                                          linha3,
                                          0,
                                          true,
                                          QStringLiteral("tbMovFolhaPgto"),
                                          salario.arg(QStringLiteral("ValorLiquido")),
                                          true};
    return c;
  }();
  return campos;
}

// --- the other ledgers: one grid field of a window ------------------------

// A text or amount cell of a window's grid, what the window does to save and
// reload it, and where it is stored.
struct CampoGrade {
  std::function<PlanilhaZuq&()> grade;
  int col = 0;
  std::function<int()> linha;  // the record's row, found again after a reload
  int tamanho = 0;             // a text cell's length (0: none)
  bool valor = false;          // an amount cell
  Moeda minimo, maximo;
  QString vazia = QStringLiteral("0,00");             // what an emptied amount cell shows
  QString vaziaRecarregada = QStringLiteral("0,00");  // and once saved and read again
  QString tabela;                                     // where the record is
  QString sql;                                        // its stored value
  bool numero = false;                                // stored as a number
  // A text cell that takes figures only: false for what it refuses (the cell
  // keeps what it had).
  std::function<bool(const QString&)> aceita;
  // What the cell shows once saved and read again, from what it took (the
  // same when not given).
  std::function<QString(const QString&)> relido;
  std::function<void()> salva, recarrega;
  // The rows the save changed (all of them unless given).
  std::function<QStringList()> alteradas;
};

// Types the text into the field, saves, reloads and checks the cell, the
// stored value and that the save touched that one row only.
void verificaCampo(AmbienteTeste& a, const CampoGrade& c, const QString& textoDaLinha,
                   bool colado) {
  const QString texto = expande(textoDaLinha, c.tamanho > 0 ? c.tamanho : 10);
  PlanilhaZuq& g = c.grade();
  int lin = c.linha();
  QVERIFY(lin > 0);
  const QString anterior = g.texto(c.col, lin);
  const QStringList antes = fotografia(*a.ctx);
  QSignalSpy recusas(&g, &PlanilhaZuq::EntradaRecusada);
  digitaNaCelula(g, c.col, lin, texto, colado ? Modo::Colado : Modo::Digitado);
  if (QTest::currentTestFailed()) return;
  ValorAceito esperado;
  if (c.valor)
    esperado = valorAceito(texto, anterior, c.minimo, c.maximo, c.vazia);
  else
    esperado.celula = colado ? corta(texto, c.tamanho) : aceitoDigitado(texto, c.tamanho);
  if (c.aceita && !c.aceita(esperado.celula)) esperado.celula = anterior;
  QCOMPARE(g.texto(c.col, lin), esperado.celula);
  QCOMPARE(recusas.count(), esperado.recusa.isEmpty() ? 0 : 1);
  if (!esperado.recusa.isEmpty()) QCOMPARE(recusas.first().at(2).toString(), esperado.recusa);

  c.salva();
  QCOMPARE(a.mensagens.textos(), QStringList());
  c.recarrega();
  QCOMPARE(a.mensagens.textos(), QStringList());
  lin = c.linha();
  QVERIFY(lin > 0);
  const QString aceito = esperado.celula;
  if (c.valor && texto.isEmpty()) esperado.celula = c.vaziaRecarregada;
  if (c.relido) esperado.celula = c.relido(esperado.celula);
  QCOMPARE(g.texto(c.col, lin), esperado.celula);
  const QString gravado = umValor(a, c.sql);
  if (c.numero)
    QCOMPARE(Moeda::deDouble(gravado.toDouble()),
             Moeda::deTexto(esperado.celula.isEmpty() ? QStringLiteral("0") : esperado.celula)
                 .value_or(m("-1,2345")));
  else
    QCOMPARE(gravado, c.valor && texto.isEmpty() ? QStringLiteral("0,00") : esperado.celula);
  const QStringList dif =
      c.alteradas ? c.alteradas() : semDiario(diferencas(antes, fotografia(*a.ctx)));
  QVERIFY(tabelaExiste(a, "tbMovDesp"));
  // An amount or figure changed when its value did (an emptied cell is 0).
  auto numero = [](const QString& t) { return t.isEmpty() ? Moeda() : Moeda::deTexto(t); };
  if ((c.valor || c.numero) ? numero(aceito) == numero(anterior) : aceito == anterior) {
    QCOMPARE(dif, QStringList());
  } else {
    QCOMPARE(dif.size(), 2);
    for (const QString& l : dif)
      QVERIFY2(l.mid(2).startsWith(c.tabela + QLatin1Char('|')), qPrintable(l));
  }
}

}  // namespace

class TstTextoHostilMovimentos : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void livroDoMes_data();
  void livroDoMes();
  void recusaMostraOTexto();
  void listasDoCadastro_data();
  void listasDoCadastro();
  void adicionaRecorrentes_data();
  void adicionaRecorrentes();
  void percentualDaPrevisao_data();
  void percentualDaPrevisao();
  void geraParcelas_data();
  void geraParcelas();
  void aplicacoes_data();
  void aplicacoes();
  void acoes_data();
  void acoes();
  void consumo_data();
  void consumo();
  void caixa_data();
  void caixa();
  void mercado_data();
  void mercado();
};

void TstTextoHostilMovimentos::initTestCase() {
  static QTemporaryDir pasta;
  AmbienteTeste a;
  QVERIFY(a.inicia());
  a.ctx->cnConexao->fecha();
  bancoModelo() = pasta.filePath(QStringLiteral("SistemaZUQ.mdb"));
  QVERIFY(QFile::copy(a.arquivoBanco(), bancoModelo()));
}

void TstTextoHostilMovimentos::livroDoMes_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  for (const char* c : {"despesa observação", "receita observação", "folha descrição"})
    linhasDeTexto(c);
  for (const char* c : {"despesa valor", "receita valor", "saldo C/C", "folha bruto",
                        "folha hora extra", "folha líquido"})
    linhasDeValor(c);
}

// The expense and income grids, the balance and the payroll frame of
// "Movimentação Vuvovize": each side saved with its own toolbar, the month
// chosen again to reload it.
void TstTextoHostilMovimentos::livroDoMes() {
  QFETCH(QString, campo);
  QFETCH(QString, texto);
  QFETCH(bool, colado);
  QVERIFY2(camposLivro().contains(campo), qPrintable(campo));
  const CampoLivro c = camposLivro().value(campo);
  texto = expande(texto, c.tamanho);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  semeiaMes(a);
  if (QTest::currentTestFailed()) return;
  frmMovDesp j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  auto mostraCampo = [&] {
    j.sstabMovimentoDespRec->setCurrentIndex(c.aba);
    processa();
    if (c.grade(j).parentWidget() == j.abaReceitas->frmResumo &&
        !j.abaReceitas->frmResumo->expandido())
      clica(j.abaReceitas->frmResumo->lblFolhaPagamento);
  };
  mostraCampo();
  PlanilhaZuq& g = c.grade(j);
  int lin = c.linha(j);
  QVERIFY(lin > 0);
  const QString anterior = g.texto(c.col, lin);
  const QStringList antes = fotografia(*a.ctx);

  QSignalSpy recusas(&g, &PlanilhaZuq::EntradaRecusada);
  digitaNaCelula(g, c.col, lin, texto, colado ? Modo::Colado : Modo::Digitado);
  if (QTest::currentTestFailed()) return;
  QString esperado = c.valor  ? valorNaCelula(texto, anterior)
                     : colado ? corta(texto, c.tamanho)
                              : aceitoDigitado(texto, c.tamanho);
  QCOMPARE(g.texto(c.col, lin), esperado);
  QCOMPARE(recusas.count(), 0);

  clicaNaBarra(c.aba == 0 ? j.barra() : j.abaReceitas->tbModRec, QStringLiteral("salvar"));
  QCOMPARE(a.mensagens.textos(), QStringList());
  if (c.aparado) esperado = esperado.trimmed();

  // Another month and back: the field as stored.
  QVERIFY(escolhe(j.cboMes, QStringLiteral("Novembro")));
  QVERIFY(escolhe(j.cboMes, QStringLiteral("Dezembro")));
  QCOMPARE(a.mensagens.textos(), QStringList());
  mostraCampo();
  lin = c.linha(j);
  QVERIFY(lin > 0);
  QCOMPARE(g.texto(c.col, lin), esperado);
  // What a person sees of the markup: the text itself.
  if (QByteArray(QTest::currentDataTag()).endsWith(": marcacao"))
    gravaPng(j, QStringLiteral("hostil-livro-") + QString::number(c.aba) + QLatin1Char('-') +
                    QString::number(c.col));
  const QString gravado = umValor(a, c.sql);
  QCOMPARE(c.numero ? Moeda::deDouble(gravado.toDouble()).formata() : gravado, esperado);
  // The figures beside the grids add the largest amount without overflow.
  if (campo == u"despesa valor")
    QCOMPARE(j.lblVlrTotalMes->text(), (*Moeda::deTexto(esperado) + m("50,00")).formata());
  if (campo == u"saldo C/C") QCOMPARE(j.lblSaldoCC->text(), esperado);

  // Only the record's row changed (a payroll row recomputes with its gross).
  const QStringList dif = semDiario(diferencas(antes, fotografia(*a.ctx)));
  QVERIFY(tabelaExiste(a, "tbMovDesp"));
  if (esperado == anterior) {
    QCOMPARE(dif, QStringList());
  } else {
    QCOMPARE(dif.size(), 2);
    for (const QString& l : dif)
      QVERIFY2(l.mid(2).startsWith(c.tabela + QLatin1Char('|')), qPrintable(l));
  }
}

// Pasted onto a grid, every cell checks its own value; the reason a cell
// refuses one is shown at the cell with the pasted text as it is, markup and
// all.
void TstTextoHostilMovimentos::recusaMostraOTexto() {
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  semeiaMes(a);
  frmMovDesp j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.SprMovDesp;
  const int lin = linhaCom(g, frmMovDesp::ColDespesa, QStringLiteral("Telefone-003"));
  QSignalSpy recusas(&g, &PlanilhaZuq::EntradaRecusada);
  const QString marcacao = textos().at(2).valor;
  clicaCelula(g, frmMovDesp::ColValor, lin);
  QGuiApplication::clipboard()->setText(marcacao);
  QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
  processa();
  QCOMPARE(g.texto(frmMovDesp::ColValor, lin), QStringLiteral("100,00"));
  const QString motivo = QStringLiteral("\"%1\" não é um valor.").arg(marcacao);
  QCOMPARE(recusas.count(), 1);
  QCOMPARE(recusas.first().at(2).toString(), motivo);
  QLabel* dica = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible()) dica = qobject_cast<QLabel*>(w);
  QVERIFY(dica);
  QTextDocument mostrado;
  if (dica->textFormat() == Qt::PlainText ||
      (dica->textFormat() == Qt::AutoText && !Qt::mightBeRichText(dica->text())))
    mostrado.setPlainText(dica->text());
  else
    mostrado.setHtml(dica->text());
  QCOMPARE(mostrado.toPlainText(), motivo);
}

void TstTextoHostilMovimentos::listasDoCadastro_data() {
  QTest::addColumn<QString>("texto");
  for (const Texto& t : textos()) QTest::addRow("%s", t.nome) << t.valor.left(50);
}

// An expense, a payment type and an income kind whose names are hostile
// texts (as the registries may hold them, fifty characters at most) are
// offered whole in the ledger's lists, chosen, saved by code and shown again.
void TstTextoHostilMovimentos::listasDoCadastro() {
  QFETCH(QString, texto);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbCadVuvovize (CodDespesa, DescDespesa, DiaVenc, "
                               "CodCategoria, DespesaAtiva) VALUES (90, ?, 0, 1, 1)"),
                {texto})
              .ok());
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbTipoPgtoDesp (CodTipo, DescTipo, TipoAtivo) VALUES "
                               "(90, ?, 1)"),
                {texto})
              .ok());
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbCadReceita (CodRec, DescRec, TipoRec, TipoAtivo) "
                               "VALUES (90, ?, 'C', 1)"),
                {texto})
              .ok());
  frmMovDesp j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  PlanilhaZuq& desp = *j.SprMovDesp;
  PlanilhaZuq& rec = *j.abaReceitas->SprMovRec;
  auto escolheNaCelula = [](PlanilhaZuq& g, int col, int lin, const QString& item) {
    clicaCelula(g, col, lin);
    QTest::keyClick(&g, Qt::Key_F2);
    processa();
    auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY2(lista, "a lista não abriu");
    const int i = lista->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    lista->setCurrentIndex(i);
    emit lista->activated(i);
    processa();
  };
  const QString despesa = textoDespesa(texto, 90);
  const QString tipo = textoTipoPgto(90, texto);
  const QString receita = textoTipoReceita(QStringLiteral("C"), texto, 90);

  clicaNaBarra(j.barra(), QStringLiteral("add"));
  escolheNaCelula(desp, frmMovDesp::ColDespesa, 1, despesa);
  if (QTest::currentTestFailed()) return;
  escolheNaCelula(desp, frmMovDesp::ColTipo, 1, tipo);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(desp.texto(frmMovDesp::ColDespesa, 1), despesa);
  QCOMPARE(desp.texto(frmMovDesp::ColTipo, 1), tipo);
  clicaNaBarra(j.barra(), QStringLiteral("salvar"));

  j.sstabMovimentoDespRec->setCurrentIndex(1);
  processa();
  QCOMPARE(rec.MaxRows(), 1);
  escolheNaCelula(rec, 2, 1, receita);
  if (QTest::currentTestFailed()) return;
  clicaNaBarra(j.abaReceitas->tbModRec, QStringLiteral("salvar"));
  QCOMPARE(a.mensagens.textos(), QStringList());
  QCOMPARE(umValor(a, QStringLiteral("SELECT CodDespesa || '|' || CodTipo FROM tbMovDesp WHERE "
                                     "AnoMes='202612'")),
           QStringLiteral("90|90"));
  QCOMPARE(umValor(a, QStringLiteral("SELECT CodRec FROM tbMovReceita WHERE AnoMes='202612' AND "
                                     "CodReceita=2")),
           QStringLiteral("90"));

  QVERIFY(escolhe(j.cboMes, QStringLiteral("Novembro")));
  QVERIFY(escolhe(j.cboMes, QStringLiteral("Dezembro")));
  QCOMPARE(desp.texto(frmMovDesp::ColDespesa, 1), despesa);
  QCOMPARE(desp.texto(frmMovDesp::ColTipo, 1), tipo);
  QCOMPARE(desp.indiceLista(frmMovDesp::ColDespesa, 1) >= 0, true);
  QCOMPARE(rec.texto(2, 1), receita);
  QCOMPARE(a.mensagens.textos(), QStringList());
}

void TstTextoHostilMovimentos::adicionaRecorrentes_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  linhasDeValor("valor");
}

// "Adiciona Vuvovize" over the ledger: the value typed for last month's
// expense becomes the new ledger line's value, saved with the month.
void TstTextoHostilMovimentos::adicionaRecorrentes() {
  QFETCH(QString, texto);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  semeiaMes(a);
  if (QTest::currentTestFailed()) return;
  frmMovDesp j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  const QStringList antes = fotografia(*a.ctx);

  QString naCelula;
  bool abriu = false;
  aoAbrirModal(&j, [&](QWidget& w) {
    auto* ad = qobject_cast<frmAddDesp*>(&w);
    if (!ad) return w.close(), void();
    abriu = true;
    PlanilhaZuq& g = *ad->SprAddDesp;
    const int lin = linhaCom(g, frmAddDesp::ColDescricao, QStringLiteral("Celular-007"));
    if (lin > 0) {
      digitaNaCelula(g, frmAddDesp::ColValor, lin, texto, Modo::Digitado);
      naCelula = g.texto(frmAddDesp::ColValor, lin);
    }
    clicaBotaoBarra(*ad, QStringLiteral("adicdespesas"));
  });
  clicaNaBarra(j.barra(), QStringLiteral("adicdespesas"));
  QVERIFY(abriu);
  // A cleared value cell stays empty there; the ledger line takes 0,00.
  QCOMPARE(naCelula, valorNaCelula(texto, QStringLiteral("0,00"), QString()));
  const QString esperado = valorNaCelula(texto, QStringLiteral("0,00"));
  const int nova = linhaCom(*j.SprMovDesp, frmMovDesp::ColDespesa, QStringLiteral("Celular-007"));
  QVERIFY(nova > 0);
  QCOMPARE(j.SprMovDesp->texto(frmMovDesp::ColValor, nova), esperado);

  clicaNaBarra(j.barra(), QStringLiteral("salvar"));
  QCOMPARE(a.mensagens.textos(), QStringList());
  QVERIFY(escolhe(j.cboMes, QStringLiteral("Novembro")));
  QVERIFY(escolhe(j.cboMes, QStringLiteral("Dezembro")));
  const int lin = linhaCom(*j.SprMovDesp, frmMovDesp::ColDespesa, QStringLiteral("Celular-007"));
  QVERIFY(lin > 0);
  QCOMPARE(j.SprMovDesp->texto(frmMovDesp::ColValor, lin), esperado);
  QCOMPARE(umValor(a, QStringLiteral("SELECT ValorDespesa FROM tbMovDesp WHERE AnoMes='202612' "
                                     "AND CodDespesa=7")),
           esperado);
  QCOMPARE(j.lblVlrTotalMes->text(), (*Moeda::deTexto(esperado) + m("150,00")).formata());
  const QStringList dif = semDiario(diferencas(antes, fotografia(*a.ctx)));
  QCOMPARE(dif.size(), 1);
  QVERIFY2(dif.first().startsWith(QStringLiteral("+ tbMovDesp|202612|7|1|")),
           qPrintable(dif.first()));
  QVERIFY(tabelaExiste(a, "tbMovDesp"));
}

void TstTextoHostilMovimentos::percentualDaPrevisao_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  linhasDeTexto("percentual");
  linhasDeValor("percentual");
}

// The percentage box of "Adiciona Vuvovize" (eight characters): "Refazer"
// raises last month's total by it, or names what it could not read. Nothing
// is stored.
void TstTextoHostilMovimentos::percentualDaPrevisao() {
  QFETCH(QString, texto);
  QFETCH(bool, colado);
  texto = expande(texto, 8);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  semeiaMes(a);
  frmAddDesp j(*a.ctx, f.principal.get());
  j.defineValores({{frmAddDesp::ChaveAnoMes, QStringLiteral("202612")}});
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.SprAddDesp;
  const int lin = linhaCom(g, frmAddDesp::ColDescricao, QStringLiteral("Celular-007"));
  QVERIFY(lin > 0);
  QCOMPARE(g.texto(frmAddDesp::ColPrevisao, lin), QStringLiteral("79,99"));
  const QStringList antes = fotografia(*a.ctx);

  digitaNaCaixa(j.txtPerc, texto, colado ? Modo::Colado : Modo::Digitado);
  const QString aceito = colado ? corta(texto, 8) : aceitoNaCaixa(texto, 8);
  QCOMPARE(j.txtPerc->text(), aceito);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("novo")));
  // 79,99 raised by the percentage.
  static const QMap<QString, QString> previsoes{
      {QStringLiteral("1.234,56"), QStringLiteral("1.067,51")},
      {QStringLiteral("1234,56"), QStringLiteral("1.067,51")},
      {QStringLiteral("1234.56"), QStringLiteral("1.067,51")},
      {QStringLiteral("-0,01"), QStringLiteral("79,98")},
      {QString(), QStringLiteral("79,99")}};
  if (previsoes.contains(aceito)) {
    QCOMPARE(a.mensagens.textos(), QStringList());
    QCOMPARE(g.texto(frmAddDesp::ColPrevisao, lin), previsoes.value(aceito));
  } else {
    QCOMPARE(a.mensagens.textos(), QStringList{QStringLiteral("Percentual inválido: ") + aceito});
    QCOMPARE(g.texto(frmAddDesp::ColPrevisao, lin), QStringLiteral("79,99"));
  }
  QCOMPARE(semDiario(diferencas(antes, fotografia(*a.ctx))), QStringList());
}

void TstTextoHostilMovimentos::geraParcelas_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  linhasDeTexto("observação");
  linhasDeTexto("quantidade");
  linhasDeTexto("prévia observação");
  linhasDeValor("valor da parcela");
  linhasDeValor("prévia valor");
}

// "Gera Movimento de Vuvovize": the note and the value boxes, the
// installment count (digits only), and the note and value cells of the
// preview, written as one ledger line of December and seen in the ledger.
void TstTextoHostilMovimentos::geraParcelas() {
  QFETCH(QString, campo);
  QFETCH(QString, texto);
  QFETCH(bool, colado);
  const Modo modo = colado ? Modo::Colado : Modo::Digitado;
  texto = expande(texto, campo == u"observação" ? 200 : campo == u"prévia observação" ? 255 : 3);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  frmGeraMovDesp j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  const QStringList antes = fotografia(*a.ctx);
  QVERIFY(escolhe(j.cboVuvovize, QStringLiteral("Telefone-003")));
  QVERIFY(escolhe(j.cboTipoPgto, QStringLiteral("001-Cartão Amex")));
  digita(j.txtQtdPar, QStringLiteral("1"));
  digita(j.txtValor1Parc, QStringLiteral("100,00"));
  digita(j.txtObs, QStringLiteral("Parcela única"));

  if (campo == u"quantidade") {
    // The count box takes digits only, up to 999.
    digitaNaCaixa(j.txtQtdPar, texto, modo);
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    QVERIFY2(digitos.match(j.txtQtdPar->text()).hasMatch(), qPrintable(j.txtQtdPar->text()));
    QVERIFY(j.txtQtdPar->text().toInt() <= 999);
    QCOMPARE(j.txtObs->text(), QStringLiteral("Parcela única"));
    QCOMPARE(semDiario(diferencas(antes, fotografia(*a.ctx))), QStringList());
    return;
  }
  QString obs = QStringLiteral("Parcela única");
  QString valor = QStringLiteral("100,00");
  if (campo == u"observação") {
    digitaNaCaixa(j.txtObs, texto, modo);
    obs = colado ? corta(texto, 200) : aceitoNaCaixa(texto, 200);
    QCOMPARE(j.txtObs->text(), obs);
  } else if (campo == u"valor da parcela") {
    digitaNaCaixa(j.txtValor1Parc, texto, modo);
    // Left, the box shows an amount "#,0.00"; anything else stays as typed
    // and the preview refuses it.
    valor = valorNaCelula(texto, QStringLiteral("abc"), QString());
    QCOMPARE(j.txtValor1Parc->text(), valor);
  }
  clica(j.cmdMontarSpread);
  if (valor == u"abc" || valor.isEmpty()) {
    QCOMPARE(a.mensagens.textos(), QStringList{MensagemPreenchaParcelas});
    QCOMPARE(j.SprAddDesp->MaxRows(), 0);
    QCOMPARE(semDiario(diferencas(antes, fotografia(*a.ctx))), QStringList());
    return;
  }
  PlanilhaZuq& g = *j.SprAddDesp;
  QCOMPARE(g.MaxRows(), 1);
  // The generation stamp: the day's serial number, the hour and the minute.
  const QString carimbo =
      QStringLiteral(" [") + QString::number(dia(13, 12, 2026)) + QStringLiteral("100]");
  QCOMPARE(g.texto(frmGeraMovDesp::ColObservacao, 1), QStringLiteral(" - ") + obs + carimbo);
  QCOMPARE(g.texto(frmGeraMovDesp::ColValor, 1), valor);
  QString armazenado = valor;
  obs = g.texto(frmGeraMovDesp::ColObservacao, 1);
  if (campo == u"prévia observação") {
    digitaNaCelula(g, frmGeraMovDesp::ColObservacao, 1, texto, modo);
    obs = colado ? corta(texto, 255) : aceitoDigitado(texto, 255);
    QCOMPARE(g.texto(frmGeraMovDesp::ColObservacao, 1), obs);
  } else if (campo == u"prévia valor") {
    digitaNaCelula(g, frmGeraMovDesp::ColValor, 1, texto, modo);
    valor = valorNaCelula(texto, QStringLiteral("100,00"), QString());
    QCOMPARE(g.texto(frmGeraMovDesp::ColValor, 1), valor);
    armazenado = valor.isEmpty() ? QStringLiteral("0,00") : valor;
  }
  QCOMPARE(a.mensagens.textos(), QStringList());

  a.mensagens.responde(RespostaMensagem::Ok);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("adicdespesas")));
  QCOMPARE(a.mensagens.textos(), (QStringList{PerguntaGerarParcelas, MensagemParcelasGeradas}));
  QCOMPARE(umValor(a, QStringLiteral("SELECT ObsMovimento || '|' || ValorDespesa FROM tbMovDesp "
                                     "WHERE AnoMes='202612' AND CodDespesa=3")),
           obs + QLatin1Char('|') + armazenado);
  const QStringList dif = semDiario(diferencas(antes, fotografia(*a.ctx)));
  QCOMPARE(dif.size(), 1);
  QVERIFY2(dif.first().startsWith(QStringLiteral("+ tbMovDesp|202612|3|1|")),
           qPrintable(dif.first()));
  QVERIFY(tabelaExiste(a, "tbMovDesp"));

  // The ledger shows the line (its note column holds 150 characters).
  frmMovDesp livro(*a.ctx, f.principal.get());
  QVERIFY(abre(livro));
  QCOMPARE(livro.SprMovDesp->MaxRows(), 1);
  QCOMPARE(livro.SprMovDesp->texto(frmMovDesp::ColObservacao, 1), corta(obs, 150));
  QCOMPARE(livro.SprMovDesp->texto(frmMovDesp::ColValor, 1), armazenado);
  QCOMPARE(livro.lblVlrTotalMes->text(), armazenado);
}

void TstTextoHostilMovimentos::aplicacoes_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  for (const char* c : {"Valor Aplicação", "Aplicado", "Resgatado"}) linhasDeValor(c);
}

// "Aplicações": the three amount cells of a December entry of "Poupança",
// saved and read again with the month chosen anew.
void TstTextoHostilMovimentos::aplicacoes() {
  QFETCH(QString, campo);
  QFETCH(QString, texto);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbAplicacao (AnoMes, CodAplicacao, Data, Valor, "
                               "VlrAplicado, VlrResgatado) VALUES ('202611', 1, ?, 1000, 0, 0), "
                               "('202612', 1, ?, 1010, 5, 0)"),
                {dia(30, 11, 2026), dia(5, 12, 2026)})
              .ok());
  frmMovAplicacao j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  QVERIFY(escolhe(j.cboAplicacao, QStringLiteral("Poupança")));
  const int col = campo == u"Valor Aplicação" ? 2 : campo == u"Aplicado" ? 3 : 4;
  const char* coluna = col == 2 ? "Valor" : col == 3 ? "VlrAplicado" : "VlrResgatado";
  CampoGrade c;
  c.grade = [&]() -> PlanilhaZuq& { return *j.SprMoviment; };
  c.col = col;
  c.linha = [&] { return linhaCom(*j.SprMoviment, 1, QStringLiteral("05/12/2026")); };
  c.valor = true;
  c.minimo = m("-99.999.999.999,00");
  c.maximo = m("99.999.999.999,00");
  c.tabela = QStringLiteral("tbAplicacao");
  c.sql = QStringLiteral("SELECT %1 FROM tbAplicacao WHERE AnoMes='202612' AND CodAplicacao=1")
              .arg(QLatin1String(coluna));
  c.numero = true;
  c.vazia = QString();
  c.salva = [&] { QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar"))); };
  c.recarrega = [&] {
    QVERIFY(escolhe(j.cboMes, QStringLiteral("Novembro")));
    QVERIFY(escolhe(j.cboMes, QStringLiteral("Dezembro")));
  };
  verificaCampo(a, c, texto, false);
}

void TstTextoHostilMovimentos::acoes_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  linhasDeTexto("Ação");
  linhasDeTexto("pesquisa");
  for (const char* c :
       {"Valor Compra", "Valor Venda", "Maior Cotação", "Stop", "Estipulado", "Desconto"})
    linhasDeValor(c);
}

// "Ações": the ticker (ten characters) and the six amount cells of a stored
// trade, saved and read again with "refaz"; and the ticker search box, which
// only filters the sheet.
void TstTextoHostilMovimentos::acoes() {
  QFETCH(QString, campo);
  QFETCH(QString, texto);
  QFETCH(bool, colado);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbMovAcoes (AnoMes, Codigo, Status, Acao, DataCompra, "
                               "QtdCompra, ValorCompra, DataVenda, QtdVenda, ValorVenda, "
                               "ValorStop, ValorEstipulado, DescontoPerc, ValorMaiorCotacao) "
                               "VALUES ('202612', 'K1', 1, 'ITSA4', ?, 100, 10, 0, 100, 12, 9, "
                               "15, 5, 13), ('202612', 'K2', 1, 'PETR4', ?, 10, 30, 0, 10, 0, 0, "
                               "0, 0, 0)"),
                {dia(1, 12, 2026), dia(2, 12, 2026)})
              .ok());
  frmMovAcoes j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.sprMoviment;
  QCOMPARE(g.MaxRows(), 2);
  if (campo == u"pesquisa") {
    // The search filters by part of the ticker as it is typed (ten
    // characters); a text no ticker holds leaves one blank row to type in.
    const QStringList antes = fotografia(*a.ctx);
    texto = expande(texto, 10);
    digitaNaCaixa(j.txtPesqAcao, texto, colado ? Modo::Colado : Modo::Digitado);
    const QString aceito = colado ? corta(texto, 10) : aceitoNaCaixa(texto, 10);
    QCOMPARE(j.txtPesqAcao->text(), aceito);
    QCOMPARE(g.MaxRows(), 1);
    QVERIFY(g.texto(frmMovAcoes::ColAcao, 1).isEmpty());
    QCOMPARE(a.mensagens.textos(), QStringList());
    QCOMPARE(semDiario(diferencas(antes, fotografia(*a.ctx))), QStringList());
    QVERIFY(tabelaExiste(a, "tbMovDesp"));
    return;
  }
  struct Coluna {
    int col;
    const char* banco;
  };
  static const QMap<QString, Coluna> colunas{
      {QStringLiteral("Ação"), {frmMovAcoes::ColAcao, "Acao"}},
      {QStringLiteral("Valor Compra"), {frmMovAcoes::ColValorCompra, "ValorCompra"}},
      {QStringLiteral("Valor Venda"), {frmMovAcoes::ColValorVenda, "ValorVenda"}},
      {QStringLiteral("Maior Cotação"), {frmMovAcoes::ColMaiorCotacao, "ValorMaiorCotacao"}},
      {QStringLiteral("Stop"), {frmMovAcoes::ColStop, "ValorStop"}},
      {QStringLiteral("Estipulado"), {frmMovAcoes::ColEstipulado, "ValorEstipulado"}},
      {QStringLiteral("Desconto"), {frmMovAcoes::ColDesconto, "DescontoPerc"}}};
  QVERIFY(colunas.contains(campo));
  const Coluna col = colunas.value(campo);
  CampoGrade c;
  c.grade = [&]() -> PlanilhaZuq& { return g; };
  c.col = col.col;
  c.linha = [&] { return linhaCom(g, frmMovAcoes::ColChave, QStringLiteral("K1")); };
  c.tamanho = 10;
  c.valor = col.col != frmMovAcoes::ColAcao;
  c.minimo = col.col == frmMovAcoes::ColDesconto ? m("-99.999.999.999,00") : Moeda();
  c.maximo = m("99.999.999.999,00");
  c.vazia = QString();
  c.tabela = QStringLiteral("tbMovAcoes");
  c.sql =
      QStringLiteral("SELECT %1 FROM tbMovAcoes WHERE Codigo='K1'").arg(QLatin1String(col.banco));
  c.numero = c.valor;
  c.salva = [&] { QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar"))); };
  c.recarrega = [&] { QVERIFY(clicaBotaoBarra(j, QStringLiteral("refaz"))); };
  verificaCampo(a, c, texto, colado);
}

void TstTextoHostilMovimentos::consumo_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  linhasDeTexto("Posto");
  linhasDeTexto("KM");
  linhasDeTexto("Litros");
  linhasDeTexto("Hodometro");
  linhasDeValor("Valor");
  linhasDeValor("KM");
  linhasDeValor("Litros");
  linhasDeValor("Hodometro");
}

// "Consumo": the station (fifty characters), the amount paid (0,00 to
// 99.999,99) and the kilometres and litres of a December fill-up, saved and
// read again with the month chosen anew. Kilometres and litres are text
// cells of fourteen characters that take figures only; they keep the figure
// as typed and show the stored number when read again.
void TstTextoHostilMovimentos::consumo() {
  QFETCH(QString, campo);
  QFETCH(QString, texto);
  QFETCH(bool, colado);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbConsumo (AnoMes, CodVeiculo, Data, Valor, KM, "
                               "LtsGas, Posto, Hodometro) VALUES ('202611', 1, ?, '140,00', 400, "
                               "28, 'Ipiranga', 12000), ('202612', 1, ?, '150,00', 450, 30, "
                               "'Shell', 12450), ('202612', 1, ?, '80,00', 200, 15, 'BR', 12650)"),
                {dia(20, 11, 2026), dia(5, 12, 2026), dia(9, 12, 2026)})
              .ok());
  frmMovConsumo j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.SprMoviment;
  CampoGrade c;
  c.grade = [&]() -> PlanilhaZuq& { return g; };
  c.linha = [&] { return linhaCom(g, frmMovConsumo::ColData, QStringLiteral("05/12/2026")); };
  c.tabela = QStringLiteral("tbConsumo");
  const QString sql =
      QStringLiteral("SELECT %1 FROM tbConsumo WHERE AnoMes='202612' AND CodVeiculo=1 AND Data=%2");
  c.salva = [&] { QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar"))); };
  c.recarrega = [&] {
    QVERIFY(escolhe(j.cboMes, QStringLiteral("Novembro")));
    QVERIFY(escolhe(j.cboMes, QStringLiteral("Dezembro")));
  };
  if (campo == u"Posto") {
    c.col = frmMovConsumo::ColPosto;
    c.tamanho = 50;
    c.sql = sql.arg(QStringLiteral("Posto")).arg(dia(5, 12, 2026));
  } else if (campo == u"Valor") {
    c.col = frmMovConsumo::ColValor;
    c.valor = true;
    c.maximo = m("99.999,99");
    c.vazia = QString();
    c.sql = sql.arg(QStringLiteral("Valor")).arg(dia(5, 12, 2026));
  } else {
    const bool hodometro = campo == u"Hodometro";
    c.col = campo == u"KM"       ? frmMovConsumo::ColKM
            : campo == u"Litros" ? frmMovConsumo::ColLitros
                                 : frmMovConsumo::ColHodometro;
    c.tamanho = 14;
    c.numero = true;
    c.sql = sql.arg(QLatin1String(campo == u"KM" ? "KM"
                                  : hodometro    ? "Hodometro"
                                                 : "LtsGas"))
                .arg(dia(5, 12, 2026));
    // Of all the texts and amounts, these read as figures.
    c.aceita = [](const QString& t) {
      return t.isEmpty() || (valores().contains(t) && t != u"abc");
    };
    // Read again, kilometres and litres show the stored number as it is,
    // the odometer with two decimals.
    c.relido = [hodometro](const QString& t) {
      static const QMap<QString, QString> figuras{
          {QStringLiteral("1.234,56"), QStringLiteral("1234,56")},
          {QStringLiteral("1234.56"), QStringLiteral("1234,56")},
          {QString(), QStringLiteral("0")},
          {QStringLiteral("99.999.999,99"), QStringLiteral("99999999,99")}};
      static const QMap<QString, QString> odometros{
          {QStringLiteral("1.234,56"), QStringLiteral("1234,56")},
          {QStringLiteral("1234.56"), QStringLiteral("1234,56")},
          {QString(), QStringLiteral("0,00")},
          {QStringLiteral("99.999.999,99"), QStringLiteral("99999999,99")}};
      return (hodometro ? odometros : figuras).value(t, t);
    };
  }
  verificaCampo(a, c, texto, colado);
}

void TstTextoHostilMovimentos::caixa_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  for (const Texto& t : textos())
    QTest::addRow("nome do produto: %s", t.nome) << QStringLiteral("produto") << t.valor << false;
  linhasDeTexto("quantidade");
  linhasDeValor("quantidade");
  linhasDeValor("recebido");
}

// The till: the quantity cell (whole numbers 0 to 999) and the received box
// (digits typed from the right, at most ten characters, the last two the
// cents), a sale saved with "Salvar" and its receipt shown by "Última
// Compra"; and a product whose name is a hostile text, shown on the till and
// on the receipt as it is.
void TstTextoHostilMovimentos::caixa() {
  QFETCH(QString, campo);
  QFETCH(QString, texto);
  QFETCH(bool, colado);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  const QString nome = campo == u"produto" ? texto : QStringLiteral("Refrigerante");
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbCadProdutos (CodProd, DescProduto, Valor) VALUES "
                               "(1, 'Pastel', 5), (2, ?, 3.5)"),
                {nome})
              .ok());
  frmMovCaixa j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.sprCaixa;
  const int pastel = linhaCom(g, frmMovCaixa::ColCodigo, QStringLiteral("1"));
  const int outro = linhaCom(g, frmMovCaixa::ColCodigo, QStringLiteral("2"));
  QVERIFY(pastel > 0 && outro > 0);
  QCOMPARE(g.texto(frmMovCaixa::ColProduto, outro), nome);
  const QStringList antes = fotografia(*a.ctx);
  // The rows the sale added: "product|price|quantity"; anything else is
  // listed whole.
  auto vendas = [&] {
    QStringList r;
    for (const QString& l : semDiario(diferencas(antes, fotografia(*a.ctx)))) {
      if (!l.startsWith(QStringLiteral("+ tbMovCaixa|"))) {
        r << l;
        continue;
      }
      const QStringList c = l.split(QLatin1Char('|'));
      r << c.value(3) + QLatin1Char('|') + c.value(4) + QLatin1Char('|') + c.value(5);
    }
    return r;
  };
  auto salva = [&] {
    QTest::mouseClick(j.lblSalvar, Qt::LeftButton);
    processa();
    QCOMPARE(a.mensagens.textos(), QStringList());
  };

  if (campo == u"produto") {
    digitaCelula(g, frmMovCaixa::ColQuantidade, outro, QStringLiteral("1"));
    salva();
    QCOMPARE(vendas(), QStringList{QStringLiteral("2|3.5|1")});
    const QString linha = QStringLiteral("1 x ") + nome + QStringLiteral(" = $ 3,50\r\n");
    QVERIFY(j.lblExibeUltimaCompra->text().endsWith(linha));
    QTest::mouseClick(j.lblUltCompra, Qt::LeftButton);
    processa();
    sysfrmMensagem* recibo = j.janelaMensagem();
    QVERIFY(recibo);
    QVERIFY(recibo->lblMensagem->toPlainText().contains(nome));
    if (nome == textos().at(2).valor) {
      gravaPng(j, QStringLiteral("hostil-caixa-marcacao"));
      gravaPng(*recibo, QStringLiteral("hostil-caixa-recibo-marcacao"));
    }
    recibo->close();
    processa();
    return;
  }

  if (campo == u"recebido") {
    digitaCelula(g, frmMovCaixa::ColQuantidade, pastel, QStringLiteral("1"));
    // Digits only, entered from the right; a minus, letters and separators
    // are dropped, and the box stops at ten characters.
    static const QMap<QString, QString> recebidos{
        {QStringLiteral("1.234,56"), QStringLiteral("1.234,56")},
        {QStringLiteral("1234,56"), QStringLiteral("1.234,56")},
        {QStringLiteral("1234.56"), QStringLiteral("1.234,56")},
        {QStringLiteral("-0,01"), QStringLiteral("0,01")},
        {QStringLiteral("abc"), QStringLiteral("0,00")},
        {QString(), QStringLiteral("0,00")},
        {QStringLiteral("99.999.999,99"), QStringLiteral("999.999,99")}};
    static const QMap<QString, QString> trocos{
        {QStringLiteral("1.234,56"), QStringLiteral("1.229,56")},
        {QStringLiteral("0,01"), QStringLiteral("0,00")},
        {QStringLiteral("0,00"), QStringLiteral("0,00")},
        {QStringLiteral("999.999,99"), QStringLiteral("999.994,99")}};
    j.txtRecebido->setFocus();
    for (const QString& p : pontos(texto)) tecla(p);
    processa();
    const QString recebido = recebidos.value(texto);
    QCOMPARE(j.txtRecebido->text(), recebido);
    QCOMPARE(j.lblTotalPagar->text(), QStringLiteral("5,00"));
    QCOMPARE(j.lblTroco->text(), trocos.value(recebido));
    salva();
    QCOMPARE(vendas(), QStringList{QStringLiteral("1|5|1")});
    QVERIFY(j.lblExibeUltimaCompra->text().startsWith(
        QStringLiteral("Total a Pagar: $ 5,00  -  Valor recebido: $ ") + recebido +
        QStringLiteral("\r\nTroco...............: $ ") + trocos.value(recebido) +
        QStringLiteral("\r\n")));
    return;
  }

  // The quantity: two Pastéis, then the text typed over them.
  texto = expande(texto, 3);
  digitaCelula(g, frmMovCaixa::ColQuantidade, pastel, QStringLiteral("2"));
  QSignalSpy recusas(&g, &PlanilhaZuq::EntradaRecusada);
  digitaNaCelula(g, frmMovCaixa::ColQuantidade, pastel, texto,
                 colado ? Modo::Colado : Modo::Digitado);
  const QString quantidade = g.texto(frmMovCaixa::ColQuantidade, pastel);
  if (valores().contains(texto)) {
    // Amounts: none is a whole number from 0 to 999; an emptied cell is 0.
    const QString esperada = texto == u"abc"   ? QStringLiteral("2")
                             : texto.isEmpty() ? QString()
                                               : QStringLiteral("2");
    QCOMPARE(quantidade, esperada);
    if (texto == u"abc" || texto.isEmpty()) {
      QCOMPARE(recusas.count(), 0);
    } else {
      QCOMPARE(recusas.count(), 1);
      QCOMPARE(recusas.first().at(2).toString(),
               QStringLiteral("O valor deve estar entre 0 e 999."));
    }
  } else {
    // A text keeps only what reads as a whole number, or is refused; an
    // editor left with blanks only empties the cell, which counts 0.
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{0,3}$"));
    QVERIFY2(inteiro.match(quantidade).hasMatch(), qPrintable(quantidade));
  }
  const int n = quantidade.toInt();
  QCOMPARE(j.lblTotalPagar->text(), (m("5,00") * n).formata());
  if (n > 0) {
    salva();
    QCOMPARE(vendas(), QStringList{QStringLiteral("1|5|%1").arg(n)});
  } else {
    QCOMPARE(vendas(), QStringList());
  }
  QVERIFY(tabelaExiste(a, "tbMovDesp"));
}

void TstTextoHostilMovimentos::mercado_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("colado");
  linhasDeTexto("evento");
  linhasDeTexto("estabelecimento");
  linhasDeTexto("data da consulta");
  linhasDeValor("preço");
}

// "Compras Supermercado": the event box (fifty characters, a new event as
// typed), a new supermarket's name (fifty characters, stored trimmed), the
// survey date (a date only) and a price (0,00 to 99.999,99), saved and read
// again with "refaz" or by choosing the event again.
void TstTextoHostilMovimentos::mercado() {
  QFETCH(QString, campo);
  QFETCH(QString, texto);
  QFETCH(bool, colado);
  const Modo modo = colado ? Modo::Colado : Modo::Digitado;
  texto = expande(texto, campo == u"data da consulta" ? 10 : 50);
  Ambiente f;
  AmbienteTeste& a = f.amb;
  if (QTest::currentTestFailed()) return;
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbCadProdMercado (CodProd, DescProduto) VALUES (1, "
                               "'Arroz'), (2, 'Feijão')"))
              .ok());
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbMovMercado (CodProd, Data, NomeMercado, ValorItem, "
                               "DataHoraAlt, Obs, Evento) VALUES (1, ?, 'Extra', 4.5, ?, '', "
                               "'Compra Mercado')"),
                {dia(1, 12, 2026), QDateTime(QDate(2026, 12, 1), QTime(9, 0))})
              .ok());
  frmMovMercado j(*a.ctx, f.principal.get());
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.sprMoviment;
  QCOMPARE(g.texto(frmMovMercado::ColMercado, frmMovMercado::LinNome), QStringLiteral("Extra"));
  auto linhaArroz = [&] { return linhaCom(g, frmMovMercado::ColProduto, QStringLiteral("Arroz")); };
  const QStringList antes = fotografia(*a.ctx);
  // A save writes every price of the event again with the day it was
  // written: a price rewritten as it was, only its day changed, is not a
  // change.
  auto diferencasSo = [&] {
    QStringList dif = semDiario(diferencas(antes, fotografia(*a.ctx)));
    auto semDia = [](QString l) {
      QStringList c = l.mid(2).split(QLatin1Char('|'));
      if (c.value(0) == u"tbMovMercado") c[5] = QString();
      return c.join(QLatin1Char('|'));
    };
    QStringList r;
    for (const QString& l : dif) {
      bool reescrita = false;
      for (const QString& o : dif)
        if (o.at(0) != l.at(0) && semDia(o) == semDia(l)) reescrita = true;
      if (!reescrita) r << l;
    }
    return r;
  };

  if (campo == u"data da consulta") {
    // Only a date goes there: the cell says so when left, and the save
    // refuses the column.
    digitaNaCelula(g, frmMovMercado::ColMercado, frmMovMercado::LinData, texto, modo);
    QCOMPARE(a.mensagens.textos(), QStringList{QStringLiteral("Existe data inválida!")});
    a.mensagens.limpa();
    QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
    QCOMPARE(a.mensagens.textos(),
             QStringList{QStringLiteral("Existe data inválida. Alterações não foram salvas!")});
    QCOMPARE(diferencasSo(), QStringList());
    QVERIFY(tabelaExiste(a, "tbMovDesp"));
    return;
  }

  if (campo == u"preço") {
    CampoGrade c;
    c.grade = [&]() -> PlanilhaZuq& { return g; };
    c.col = frmMovMercado::ColMercado;
    c.linha = linhaArroz;
    c.valor = true;
    c.maximo = m("99.999,99");
    c.vazia = QString();
    c.tabela = QStringLiteral("tbMovMercado");
    c.sql = QStringLiteral("SELECT coalesce(sum(ValorItem), 0) FROM tbMovMercado WHERE CodProd=1");
    c.numero = true;
    c.salva = [&] { QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar"))); };
    c.recarrega = [&] { QVERIFY(clicaBotaoBarra(j, QStringLiteral("refaz"))); };
    c.alteradas = diferencasSo;
    if (texto.isEmpty()) {
      // A price of 0 is not stored: the supermarket's price goes.
      digitaNaCelula(g, c.col, linhaArroz(), texto, modo);
      c.salva();
      QCOMPARE(a.mensagens.textos(), QStringList());
      QCOMPARE(diferencasSo().size(), 1);
      QVERIFY(diferencasSo().first().startsWith(QStringLiteral("- tbMovMercado|1|")));
      return;
    }
    verificaCampo(a, c, texto, colado);
    return;
  }

  QString evento = QStringLiteral("Compra Mercado");
  if (campo == u"evento") {
    digitaNaCaixa(j.cboEvento->lineEdit(), texto, modo);
    evento = colado ? corta(texto, 50) : aceitoNaCaixa(texto, 50);
    QCOMPARE(j.cboEvento->currentText(), evento);
    // A new event: the products, no supermarket yet.
    QCOMPARE(g.MaxCols(), frmMovMercado::ColProduto);
  }
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("novo")));
  const int col = g.MaxCols();
  QString nome = QStringLiteral("Dia");
  if (campo == u"estabelecimento") {
    digitaNaCelula(g, col, frmMovMercado::LinNome, texto, modo);
    nome = colado ? corta(texto, 50) : aceitoDigitado(texto, 50);
  } else {
    digitaCelula(g, col, frmMovMercado::LinNome, nome);
  }
  QCOMPARE(g.texto(col, frmMovMercado::LinNome), nome);
  digitaCelula(g, col, linhaArroz(), QStringLiteral("3,99"));
  QCOMPARE(g.texto(frmMovMercado::ColValor, linhaArroz()), QStringLiteral("3,99"));
  QCOMPARE(g.texto(frmMovMercado::ColEstabelecimento, linhaArroz()), nome);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(a.mensagens.textos(), QStringList());
  const QStringList dif = diferencasSo();
  QVERIFY2(dif.size() == 1, qPrintable(dif.join(QLatin1Char('\n'))));
  QCOMPARE(
      dif.first().section(QLatin1Char('|'), 0, 4),
      QStringLiteral("+ tbMovMercado|1|%1|%2|3.99").arg(dia(13, 12, 2026)).arg(nome.trimmed()));
  QCOMPARE(dif.first().section(QLatin1Char('|'), -1), evento);

  // Read again: another event and back, or the same event reloaded.
  if (campo == u"evento") {
    QVERIFY(escolhe(j.cboEvento, QStringLiteral("Compra Mercado")));
    QCOMPARE(g.MaxCols(), frmMovMercado::ColMercado);
    QVERIFY(escolhe(j.cboEvento, evento));
  } else {
    QVERIFY(clicaBotaoBarra(j, QStringLiteral("refaz")));
  }
  QCOMPARE(a.mensagens.textos(), QStringList());
  QCOMPARE(j.cboEvento->currentText(), evento);
  int achada = 0;
  for (int c = frmMovMercado::ColMercado; c <= g.MaxCols(); ++c)
    if (g.texto(c, frmMovMercado::LinNome) == nome.trimmed()) achada = c;
  QVERIFY(achada > 0);
  QCOMPARE(g.texto(achada, linhaArroz()), QStringLiteral("3,99"));
  if (QByteArray(QTest::currentDataTag()).endsWith(": 300 caracteres"))
    gravaPng(j, QStringLiteral("hostil-mercado-") + campo);
  QVERIFY(tabelaExiste(a, "tbMovDesp"));
}

QTEST_MAIN(TstTextoHostilMovimentos)
#include "tst_textoHostilMovimentos.moc"
