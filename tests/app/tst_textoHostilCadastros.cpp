// Hostile text in the registry, catalogue and access windows: every text box
// and text cell gets the texts of TextoHostil, every amount box and cell its
// amounts; each row is typed as a person types, saved, loaded again, and
// checked on the screen, in the database and against a picture of every
// table taken before (only the rows the save must write may change: these
// windows write nothing else, not even the ledgers' undo journal).
#include "AmbienteJanelas.h"
#include "JanelaTeste.h"
#include "TextoHostil.h"
#include "access/CadastroUsuario.h"
#include "access/Login.h"
#include "access/SenhaUsuario.h"
#include "access/ui/sysFrmAltSenha.h"
#include "access/ui/sysfrmAcessoMenu.h"
#include "access/ui/sysfrmSenha.h"
#include "access/ui/sysfrmUsuario.h"
#include "app/sysfrmMenuZUQ.h"
#include "contacts/NotaRtf.h"
#include "contacts/TextoDelimitado.h"
#include "contacts/ui/ContatosTeste.h"
#include "contacts/ui/ListaMarcavel.h"
#include "contacts/ui/frmCadContato.h"
#include "contacts/ui/frmExportaContato.h"
#include "contacts/ui/frmImportContato.h"
#include "kit/JanelaCadastroGrade.h"
#include "kit/JanelaCadastroSimples.h"
#include "kit/JanelaTabelaDatada.h"
#include "kit/PlanilhaZuq.h"
#include "kit/sysfrmLocalizar.h"
#include "statements/ui/sysfrmSpreadDinamica.h"
#include "util/DiaSerial.h"
#include "util/Moeda.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// What typing `texto` into a one-line box leaves there: Tab moves on and Enter
// confirms, neither is written; the box's validator drops the characters it
// refuses; the box keeps its maximum length.
QString aceitoPelaCaixa(const QLineEdit* caixa, const QString& texto) {
  QString r;
  for (const QChar c : texto) {
    if (c == u'\t' || c == u'\n') continue;
    if (const auto* v = qobject_cast<const QRegularExpressionValidator*>(caixa->validator())) {
      QString tentativa = r + c;
      int pos = 0;
      if (v->validate(tentativa, pos) == QValidator::Invalid) continue;
    }
    if (r.size() >= caixa->maxLength()) continue;
    r += c;
  }
  return r;
}

// Types the text key by key; a line break is the Enter key and a tab the
// Tab key, as on a keyboard; a character outside the basic plane (an emoji)
// comes as one key whose text is its two halves, as the keyboard sends it.
void teclasHostis(QWidget* alvo, const QString& texto) {
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == u'\n') {
      QTest::keyClick(alvo, Qt::Key_Return);
    } else if (c == u'\t') {
      QTest::keyClick(alvo, Qt::Key_Tab);
    } else if (c.isHighSurrogate() && i + 1 < texto.size()) {
      QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_unknown, texto.mid(i, 2), Qt::NoModifier);
      ++i;
    } else {
      teclas(alvo, QString(c));
    }
  }
}

// Empties the box and types the text into it, leaving it with Tab, as a
// person does (typing over a selection that the box refuses would keep the
// old text, which says nothing about the new one).
void digitaCaixa(QLineEdit* caixa, const QString& texto) {
  QTest::mouseClick(caixa, Qt::LeftButton);
  caixa->setFocus();
  caixa->selectAll();
  QTest::keyClick(caixa, Qt::Key_Delete);
  teclasHostis(caixa, texto);
  QTest::keyClick(caixa, Qt::Key_Tab);
  processa();
}

// Types into a grid cell as a person does: a click, the first key starts the
// edit, the rest goes to the cell's editor, Enter ends it. A Tab or a line
// break in the text ends the edit there and moves on, as those keys do; the
// person stops typing at that point. An empty text is the Delete key on the
// cell.
void digitaCelulaHostil(PlanilhaZuq& grade, int col, int lin, const QString& texto) {
  clicaCelula(grade, col, lin);
  grade.setFocus();
  if (texto.isEmpty()) {
    QTest::keyClick(&grade, Qt::Key_Delete);
    processa();
    return;
  }
  const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("[\t\n]")));
  const QString parte = fim < 0 ? texto : texto.left(fim);
  const Qt::Key sai = fim >= 0 && texto[fim] == u'\t' ? Qt::Key_Tab : Qt::Key_Return;
  teclasHostis(&grade, parte.left(1));
  processa();
  QWidget* editor = QApplication::focusWidget();
  teclasHostis(editor && editor != &grade ? editor : &grade, parte.mid(1));
  QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &grade;
  QTest::keyClick(alvo, sai);
  processa();
}

// What typing `texto` into a grid text cell leaves there: Tab and Enter end
// the edit and move on, the rest of the text goes nowhere; the cell keeps its
// maximum length.
QString aceitoPelaCelula(const QString& texto, int tamanhoMaximo) {
  const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("[\t\n]")));
  const QString r = fim < 0 ? texto : texto.left(fim);
  return tamanhoMaximo > 0 ? r.left(tamanhoMaximo) : r;
}

// One column of one row, as stored.
QVariant valorGuardado(ContextoSistema& ctx, const QString& tabela, const QString& coluna,
                       const QString& campoCodigo, const QVariant& codigo) {
  auto rs = ctx.consulta(
      QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, tabela, campoCodigo), {codigo});
  if (!rs || rs->Fim()) return QStringLiteral("<sem linha>");
  return rs->campo(0);
}

// What a tooltip shows: Qt draws it as rich text when it looks like markup.
QString textoMostradoNaDica(const QString& dica) {
  if (!Qt::mightBeRichText(dica)) return dica;
  QTextDocument d;
  d.setHtml(dica);
  return d.toPlainText();
}

// A picture of the window with the text on it, for the rows named, to look at.
void gravaPngDaLinha(QWidget& janela, const QStringList& linhas) {
  QString linha = QString::fromUtf8(QTest::currentDataTag());
  if (linhas.contains(linha))
    gravaPng(janela, QStringLiteral("hostil-") +
                         linha.remove(u'"').replace(u' ', u'-').replace(u',', u'-'));
}

bool tabelaExiste(ContextoSistema& ctx, const QString& tabela) {
  auto rs = ctx.consulta(
      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabela});
  return rs && !rs->Fim();
}

}  // namespace

class TstTextoHostilCadastros : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void cleanupTestCase();

  void registroSimples_data();
  void registroSimples();
  void registroGrade_data();
  void registroGrade();
  void colaNaGrade_data();
  void colaNaGrade();
  void colaValorMarcado();
  void tabelaDatada_data();
  void tabelaDatada();
  void usuario_data();
  void usuario();
  void login_data();
  void login();
  void loginMarcadoNaBarraDeStatus();
  void alteraSenha_data();
  void alteraSenha();
  void acessoMenu_data();
  void acessoMenu();
  void contato_data();
  void contato();
  void exportaEImportaContato_data();
  void exportaEImportaContato();
  void colunasDoArquivoNaImportacao();
  void pesquisa_data();
  void pesquisa();
  void planilhaConsulta_data();
  void planilhaConsulta();
  void planilhaTextos();

 private:
  template <class T>
  T* abreJanela(const QString& nome) {
    QWidget* w = amb_->principal->janelas.abreJanela(nome);
    [&] {
      QVERIFY2(w, qPrintable(nome));
      QVERIFY(QTest::qWaitForWindowExposed(w));
    }();
    processa();
    return qobject_cast<T*>(w);
  }
  void fecha(QWidget* aberta) {
    // A window may delete itself as it closes.
    QPointer<QWidget> janela(aberta);
    if (auto* j = qobject_cast<JanelaZuq*>(aberta)) j->alteracao().limpa();
    janela->close();
    processa();
    if (!janela) return;
    // A window that kept its own unsaved changes asked to save them (and the
    // save was refused): this time they are dropped.
    if (janela->isVisible()) {
      mensagens().responde(RespostaMensagem::Nao);
      janela->close();
      processa();
    }
    QVERIFY(!janela || !janela->isVisible());
    // The window is deleted now, as the event loop would before the next
    // click, so the next row opens it afresh.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  ContextoSistema& ctx() { return *amb_->amb.ctx; }
  MensagensRoteirizadas& mensagens() { return amb_->amb.mensagens; }

  std::unique_ptr<AmbienteJanelas> amb_;
  int usuarios_ = 0;
  int contatos_ =
      0;  // contacts made by the rows                             // new users made by the rows
  QString senhaMaria_ = QStringLiteral("flor");  // changed by every password row
};

void TstTextoHostilCadastros::initTestCase() {
  preparaEstilo();
  amb_ = std::make_unique<AmbienteJanelas>();
  // An income-tax table of three brackets, so every cell of its middle row
  // counts and the exempt bracket's upper bound is kept.
  const int dia = DiaSerial::deData(QDate(2026, 1, 1));
  for (const QVariantList& f : QList<QVariantList>{{dia, 0.0, 2000.0, 0.0, 0.0},
                                                   {dia, 2000.0, 4000.0, 7.5, 150.0},
                                                   {dia, 4000.0, 9999999999.0, 15.0, 450.0}})
    QVERIFY(amb_->amb
                .sql(QStringLiteral("INSERT INTO tbCadTabIRF (Data, BaseCalcAcimaDe, "
                                    "BaseCalcAte, Aliquota, ValorDeduzir) VALUES (?,?,?,?,?)"),
                     f)
                .ok());
  // A user of level 3 with a password.
  QVERIFY(amb_->amb
              .sql(QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha, "
                                  "Sexo, tp_civil, UsuInativo) VALUES (2, 'MARIA', 'Maria', 3, ?, "
                                  "1, 1, 0)"),
                   {*SenhaUsuario::gera(senhaMaria_, SenhaUsuario::CustoSenha::minimo())})
              .ok());
  // A group whose contacts hold one hostile text in every column, the note
  // as rich text.
  for (const auto& t : TextoHostil::textos()) {
    QTextDocument nota;
    nota.setPlainText(t.valor);
    QVERIFY(amb_->amb
                .sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, TelCelFax, TelCasa, "
                                    "TelComercial, TelFax, TelOutros, Email, Endereco, Observacao, "
                                    "Nota, DataNasc, SolicitaSenha) VALUES ('Exporta', ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?, 0, false)"),
                     {QStringLiteral("%1 %2").arg(t.nome, t.valor), t.valor, t.valor, t.valor,
                      t.valor, t.valor, t.valor, t.valor, t.valor, NotaRtf::escreve(nota)})
                .ok());
  }
  // Categories named by the texts, for the finder.
  for (int i = 0; i < TextoHostil::textos().size(); ++i)
    QVERIFY(amb_->amb
                .sql(QStringLiteral("INSERT INTO tbCategoriaDesp (CodCategoria, DescCategoria, "
                                    "CategoriaAtiva) VALUES (?, ?, true)"),
                     {800 + i, TextoHostil::textos().at(i).valor.left(60)})
                .ok());
  // A category for the expense registry to choose.
  QVERIFY(amb_->amb
              .sql(QStringLiteral("INSERT INTO tbCategoriaDesp (CodCategoria, DescCategoria, "
                                  "CategoriaAtiva) VALUES (900, 'Casa', true)"))
              .ok());
}

// A row that failed half-way leaves its window open: the next row starts
// from a window opened afresh.
void TstTextoHostilCadastros::cleanup() {
  for (QWidget* w : amb_->principal->janelas.janelasAbertas()) fecha(w);
  processa();
}

void TstTextoHostilCadastros::cleanupTestCase() {
  QVERIFY(tabelaExiste(ctx(), QStringLiteral("tbMovDesp")));
  amb_.reset();
}

// --- single-record registries -------------------------------------------------------

namespace {

// A single-record registry: its table, code column, and the column of each
// text box.
struct RegistroSimples {
  QString janela;
  QString tabela;
  QString campoCodigo;
  QList<std::pair<QString, QString>> caixas;  // box name, column
};

const QList<RegistroSimples>& registrosSimples() {
  static const QList<RegistroSimples> r{
      {QStringLiteral("frmCadCategoria"),
       QStringLiteral("tbCategoriaDesp"),
       QStringLiteral("CodCategoria"),
       {{QStringLiteral("txtCodProd"), QStringLiteral("CodCategoria")},
        {QStringLiteral("txtDesc"), QStringLiteral("DescCategoria")}}},
      {QStringLiteral("frmCadVuvovize"),
       QStringLiteral("tbCadVuvovize"),
       QStringLiteral("CodDespesa"),
       {{QStringLiteral("txtCodProd"), QStringLiteral("CodDespesa")},
        {QStringLiteral("txtDesc"), QStringLiteral("DescDespesa")},
        {QStringLiteral("txtDiaVenc"), QStringLiteral("DiaVenc")}}},
      {QStringLiteral("frmCadAplicacao"),
       QStringLiteral("tbCadAplicacao"),
       QStringLiteral("CodAplicacao"),
       {{QStringLiteral("txtCodProd"), QStringLiteral("CodAplicacao")},
        {QStringLiteral("txtDesc"), QStringLiteral("DescAplicacao")}}},
      {QStringLiteral("frmCadVeiculo"),
       QStringLiteral("tbCadVeiculo"),
       QStringLiteral("CodVeiculo"),
       {{QStringLiteral("txtCodProd"), QStringLiteral("CodVeiculo")},
        {QStringLiteral("txtDesc"), QStringLiteral("DescVeiculo")},
        {QStringLiteral("txtPlaca"), QStringLiteral("Placa")},
        {QStringLiteral("txtRenavam"), QStringLiteral("Renavam")},
        {QStringLiteral("txtAnoFabric"), QStringLiteral("AnoFabricacao")},
        {QStringLiteral("txtAnoModelo"), QStringLiteral("AnoModelo")},
        {QStringLiteral("txtChassi"), QStringLiteral("Chassi")}}},
  };
  return r;
}

}  // namespace

void TstTextoHostilCadastros::registroSimples_data() {
  QTest::addColumn<int>("registro");
  QTest::addColumn<QString>("caixa");
  QTest::addColumn<QString>("texto");
  for (int i = 0; i < registrosSimples().size(); ++i)
    for (const auto& [caixa, coluna] : registrosSimples()[i].caixas)
      for (const auto& t : TextoHostil::textos())
        QTest::addRow("%s %s %s", qPrintable(registrosSimples()[i].janela), qPrintable(caixa),
                      t.nome)
            << i << caixa << t.valor;
}

// The code box takes digits only (up to nine), the expense's due day two
// digits; every other box takes the text up to its length. What the box
// accepted is saved as a new record, found again by its code, and is what
// the box shows and the column holds.
void TstTextoHostilCadastros::registroSimples() {
  QFETCH(int, registro);
  QFETCH(QString, caixa);
  QFETCH(QString, texto);
  const RegistroSimples& r = registrosSimples()[registro];
  auto* j = abreJanela<JanelaCadastroSimples>(r.janela);
  QVERIFY(j);
  auto* campo = j->findChild<QLineEdit*>(caixa);
  QVERIFY(campo);
  const QString codigoNovo = j->txtCodProd->text();
  const QStringList antes = TextoHostil::fotografia(ctx());
  // The code comes first, as a person types it: leaving the box loads the
  // record of the code typed (a new one here) and empties the other boxes.
  QString aceito;
  if (campo == j->txtCodProd) {
    digitaCaixa(campo, texto);
    aceito = campo->text();
  }
  // What the record needs besides the box under test.
  if (campo != j->txtDesc) digita(j->txtDesc, QStringLiteral("Descrição"));
  if (auto* dia = j->findChild<QLineEdit*>(QStringLiteral("txtDiaVenc")); dia && dia != campo)
    digita(dia, QStringLiteral("10"));
  if (auto* cat = j->findChild<QComboBox*>(QStringLiteral("cboCodCategoria")))
    QVERIFY(escolhe(cat, QStringLiteral("Casa")));
  if (campo != j->txtCodProd) {
    digitaCaixa(campo, texto);
    aceito = campo->text();
  }
  QCOMPARE(aceito, aceitoPelaCaixa(campo, texto));
  const QString codigo = j->txtCodProd->text();
  const qint64 cod = codigo.toLongLong();
  QString coluna;
  for (const auto& [nome, col] : r.caixas)
    if (nome == caixa) coluna = col;
  const bool existia =
      valorGuardado(ctx(), r.tabela, r.campoCodigo, r.campoCodigo, cod).toString() !=
      u"<sem linha>";

  mensagens().limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  if (aceito.isEmpty()) {
    // Nothing accepted: a required box refuses the save, nothing is written.
    QCOMPARE(mensagens().textos().size(), 1);
    QCOMPARE(mensagens().ultimo().icone, IconeMensagem::Critico);
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join(u'\n')));
    QCOMPARE(codigo, campo == j->txtCodProd ? QString() : codigoNovo);
    fecha(j);
    return;
  }
  QCOMPARE(mensagens().textos(), QStringList{existia ? QStringLiteral("Alterado com sucesso !")
                                                     : QStringLiteral("Incluido com sucesso !")});
  // One row added, or one replaced.
  QCOMPARE(diferencas.size(), existia ? 2 : 1);
  for (const QString& d : diferencas) QVERIFY2(d.mid(2).startsWith(r.tabela + u'|'), qPrintable(d));

  // Loaded again by its code, as a person does.
  digitaCaixa(j->txtCodProd, QString::number(cod));
  gravaPngDaLinha(*j, {QStringLiteral("frmCadVeiculo txtDesc marcacao"),
                       QStringLiteral("frmCadCategoria txtDesc emoji")});
  QCOMPARE(campo->text(), campo == j->txtCodProd   ? QString::number(cod)
                          : caixa == u"txtDiaVenc" ? QString::number(aceito.toInt())
                                                   : aceito);
  const QVariant guardado = valorGuardado(ctx(), r.tabela, coluna, r.campoCodigo, cod);
  QCOMPARE(guardado.toString(), campo == j->txtCodProd   ? QString::number(cod)
                                : caixa == u"txtDiaVenc" ? QString::number(aceito.toInt())
                                                         : aceito);
  fecha(j);
}

// --- grid registries ----------------------------------------------------------------

namespace {

// A grid registry: its table and code column, the description cell and
// column, and the amount cell and column when it has one.
struct RegistroGrade {
  QString janela;
  QString tabela;
  QString campoCodigo;
  int colunaTexto;
  QString campoTexto;
  int tamanho;
  int colunaValor = 0;
  QString campoValor;
};

const QList<RegistroGrade>& registrosGrade() {
  static const QList<RegistroGrade> r{
      {QStringLiteral("frmCadTipoVuvovize"),
       QStringLiteral("tbTipoPgtoDesp"),
       QStringLiteral("CodTipo"),
       2,
       QStringLiteral("DescTipo"),
       50,
       0,
       {}},
      {QStringLiteral("frmCadReceitas"),
       QStringLiteral("tbCadReceita"),
       QStringLiteral("CodRec"),
       2,
       QStringLiteral("DescRec"),
       50,
       0,
       {}},
      {QStringLiteral("frmCadProduto"), QStringLiteral("tbCadProdutos"), QStringLiteral("CodProd"),
       2, QStringLiteral("DescProduto"), 50, 3, QStringLiteral("Valor")},
      {QStringLiteral("frmCadProdSupermercado"),
       QStringLiteral("tbCadProdMercado"),
       QStringLiteral("CodProd"),
       2,
       QStringLiteral("DescProduto"),
       50,
       0,
       {}},
  };
  return r;
}

}  // namespace

void TstTextoHostilCadastros::registroGrade_data() {
  QTest::addColumn<int>("registro");
  QTest::addColumn<bool>("valor");  // the amount cell, else the description
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("mostrado");  // for amounts: the cell afterwards
  QTest::addColumn<QString>("recusa");    // for amounts: the reason a refused one gives
  for (int i = 0; i < registrosGrade().size(); ++i) {
    const RegistroGrade& r = registrosGrade()[i];
    for (const auto& t : TextoHostil::textos())
      QTest::addRow("%s %s", qPrintable(r.janela), t.nome)
          << i << false << t.valor << QString() << QString();
    if (r.colunaValor == 0) continue;
    // An amount cell reads "1.234,56" as Brazilian, and a text without a
    // comma with the point as the decimal mark, so "1234.56" is 1.234,56
    // too (only groups of three after points, "1.234", are thousands).
    // Prices are not negative; a cell emptied holds no price, saved as 0.
    const QString faixa = QStringLiteral("O valor deve estar entre 0,00 e 999.999.999,99.");
    const QList<std::array<QString, 3>> valores{
        {QStringLiteral("1.234,56"), QStringLiteral("1.234,56"), QString()},
        {QStringLiteral("1234,56"), QStringLiteral("1.234,56"), QString()},
        {QStringLiteral("1234.56"), QStringLiteral("1.234,56"), QString()},
        {QStringLiteral("-0,01"), QStringLiteral("0,00"), faixa},
        // The cell's editor takes only digits, signs and marks: the keys
        // of "abc" do nothing.
        {QStringLiteral("abc"), QStringLiteral("0,00"), QString()},
        {QString(), QStringLiteral("0,00"), QString()},
        {QStringLiteral("99.999.999,99"), QStringLiteral("99.999.999,99"), QString()},
    };
    QCOMPARE(valores.size(), TextoHostil::valores().size());
    for (const auto& [valor, mostrado, recusa] : valores) {
      QVERIFY(TextoHostil::valores().contains(valor));
      QTest::addRow("%s valor \"%s\"", qPrintable(r.janela), qPrintable(valor))
          << i << true << valor << mostrado << recusa;
    }
  }
}

// A new row (toolbar "novo") takes the text in its description cell, or
// the amount in its amount cell; the save writes that row and no other,
// and the grid loaded again ("refaz") shows what the database holds.
void TstTextoHostilCadastros::registroGrade() {
  QFETCH(int, registro);
  QFETCH(bool, valor);
  QFETCH(QString, texto);
  QFETCH(QString, mostrado);
  QFETCH(QString, recusa);
  const RegistroGrade& r = registrosGrade()[registro];
  auto* j = abreJanela<JanelaCadastroGrade>(r.janela);
  QVERIFY(j);
  PlanilhaZuq& g = *j->sprMoviment;
  const QStringList antes = TextoHostil::fotografia(ctx());
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("novo")));
  const int lin = g.MaxRows();
  const QString codigo = g.texto(1, lin);
  QVERIFY(!codigo.isEmpty());

  QSignalSpy recusas(&g, &PlanilhaZuq::EntradaRecusada);
  QString aceito;
  if (valor) {
    digitaCelulaHostil(g, r.colunaTexto, lin, QStringLiteral("Produto"));
    digitaCelulaHostil(g, r.colunaValor, lin, texto);
    aceito = g.texto(r.colunaValor, lin);
    QCOMPARE(aceito.isEmpty() ? QStringLiteral("0,00") : aceito, mostrado);
    QCOMPARE(recusas.size(), recusa.isEmpty() ? 0 : 1);
    if (!recusa.isEmpty()) QCOMPARE(recusas.first().at(2).toString(), recusa);
  } else {
    digitaCelulaHostil(g, r.colunaTexto, lin, texto);
    aceito = g.texto(r.colunaTexto, lin);
    QCOMPARE(aceito, aceitoPelaCelula(texto, r.tamanho));
    QCOMPARE(recusas.size(), 0);
  }

  mensagens().limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  QCOMPARE(mensagens().textos(), QStringList());
  QVERIFY(!j->alteracao().alterou());
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  QVERIFY2(diferencas.size() == 1, qPrintable(diferencas.join(u'\n')));
  QVERIFY2(diferencas.first().startsWith(QStringLiteral("+ ") + r.tabela + u'|'),
           qPrintable(diferencas.first()));

  // Loaded again.
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("refaz")));
  int achada = 0;
  for (int l = 1; l <= g.MaxRows(); ++l)
    if (g.texto(1, l) == codigo) achada = l;
  QVERIFY(achada > 0);
  const QVariant guardado = valorGuardado(ctx(), r.tabela, valor ? r.campoValor : r.campoTexto,
                                          r.campoCodigo, codigo.toLongLong());
  gravaPngDaLinha(*j, {QStringLiteral("frmCadProduto valor \"99.999.999,99\"")});
  if (valor) {
    QCOMPARE(g.texto(r.colunaValor, achada), mostrado);
    QCOMPARE(Moeda::deDouble(guardado.toDouble()).formata(2), mostrado);
  } else {
    QCOMPARE(g.texto(r.colunaTexto, achada), aceito);
    QCOMPARE(guardado.toString(), aceito);
  }
  fecha(j);
}

void TstTextoHostilCadastros::colaNaGrade_data() {
  QTest::addColumn<QString>("texto");
  for (const auto& t : TextoHostil::textos()) QTest::addRow("%s", t.nome) << t.valor;
  // Two cells copied from a spreadsheet: the second would land in the
  // hidden deletion mark.
  QTest::addRow("descrição e 1") << QStringLiteral("Arroz\t1");
}

// Pasted (Ctrl+V) into the description of a new product: a tab moves to the
// next cell and a line break to the row below, as in a spreadsheet; the
// description keeps its 50 characters; nothing reaches the hidden deletion
// mark, so the save adds the row and deletes none.
void TstTextoHostilCadastros::colaNaGrade() {
  QFETCH(QString, texto);
  auto* j = abreJanela<JanelaCadastroGrade>(QStringLiteral("frmCadProdSupermercado"));
  QVERIFY(j);
  PlanilhaZuq& g = *j->sprMoviment;
  const QStringList antes = TextoHostil::fotografia(ctx());
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("novo")));
  const int lin = g.MaxRows();
  const QString codigo = g.texto(1, lin);
  clicaCelula(g, 2, lin);
  QApplication::clipboard()->setText(texto);
  QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
  processa();
  const QString aceito = g.texto(2, lin);
  QCOMPARE(aceito, aceitoPelaCelula(texto, 50));
  QCOMPARE(g.texto(j->colunaExclusao(), lin), QStringLiteral("0"));
  mensagens().limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  QCOMPARE(mensagens().textos(), QStringList());
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  QVERIFY2(diferencas.size() == 1 && diferencas.first().startsWith(u"+ tbCadProdMercado|"),
           qPrintable(diferencas.join(u'\n')));
  QCOMPARE(valorGuardado(ctx(), QStringLiteral("tbCadProdMercado"), QStringLiteral("DescProduto"),
                         QStringLiteral("CodProd"), codigo.toLongLong())
               .toString(),
           aceito);
  fecha(j);
}

// Markup pasted into an amount cell is refused, and the reason shown under
// the cell reads as written.
void TstTextoHostilCadastros::colaValorMarcado() {
  auto* j = abreJanela<JanelaCadastroGrade>(QStringLiteral("frmCadProduto"));
  QVERIFY(j);
  PlanilhaZuq& g = *j->sprMoviment;
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("novo")));
  const int lin = g.MaxRows();
  clicaCelula(g, 3, lin);
  QSignalSpy recusas(&g, &PlanilhaZuq::EntradaRecusada);
  QApplication::clipboard()->setText(QStringLiteral("<b>&amp;</b>"));
  QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
  processa();
  QCOMPARE(g.texto(3, lin), QStringLiteral("0,00"));
  QCOMPARE(recusas.size(), 1);
  const QString motivo = recusas.first().at(2).toString();
  QCOMPARE(motivo, QStringLiteral("\"<b>&amp;</b>\" não é um valor."));
  QVERIFY(QToolTip::isVisible());
  QCOMPARE(textoMostradoNaDica(QToolTip::text()).trimmed(), motivo);
  fecha(j);
}

// --- dated rate tables ----------------------------------------------------------------

namespace {

// How an amount box or cell of a dated table reads what it holds.
enum class Regra {
  // A plain cell, read when saved: blank is 0, any sign is taken, anything
  // else refuses the save with "Valor inválido na linha L, coluna C: TEXTO".
  Celula,
  // An amount cell: its editor takes only digits, signs and marks, and a
  // value below 0 is refused by the cell; a blank cell holds no value.
  CelulaPositiva,
  // The INSS ceiling: blank is 0, anything else refuses the save.
  Teto,
  // The custody boxes: a value is required; a text that is none stays and
  // refuses the save.
  CaixaCustodia,
};

struct AlvoTabela {
  const char* nome;
  QString janela;
  QString tabela;
  QString coluna;  // the column the value goes to
  QString caixa;   // a box, or the grid below
  QString grade;
  int col = 0, lin = 0;
  int linhaDados = 0;  // the row and column the refusal names
  int casas = 2;       // the decimals the value is shown with (ComoGuardado: as stored)
  Regra regra = Regra::Celula;
  QString recusa;  // the refusal of a value that is none (boxes)
};

// A number shown as stored: no thousands marks, no trailing zeros.
constexpr int ComoGuardado = -1;

QString mostradoComo(const Moeda& valor, int casas) {
  if (casas != ComoGuardado) return valor.formata(casas);
  QString t = valor.formata(4).remove(u'.');
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u',')) t.chop(1);
  return t.isEmpty() || t == u"-" ? QStringLiteral("0") : t;
}

// A cell of a table's grid (its row and column as the refusal names them).
AlvoTabela celula(const char* nome, const QString& janela, const QString& tabela,
                  const QString& coluna, const QString& grade, int col, int lin, int linhaDados,
                  int casas, Regra regra = Regra::Celula) {
  return {nome, janela, tabela, coluna, {}, grade, col, lin, linhaDados, casas, regra, {}};
}

// A box beside the date picker, with the refusal of a value that is none.
AlvoTabela caixa(const char* nome, const QString& janela, const QString& tabela,
                 const QString& coluna, const QString& caixa, int casas, Regra regra,
                 const QString& recusa) {
  return {nome, janela, tabela, coluna, caixa, {}, 0, 0, 0, casas, regra, recusa};
}

const QList<AlvoTabela>& alvosTabela() {
  const QString inss = QStringLiteral("frmCadTabINSS"), tInss = QStringLiteral("tbCadTabINSS");
  const QString irf = QStringLiteral("frmCadTabIRF"), tIrf = QStringLiteral("tbCadTabIRF");
  const QString div = QStringLiteral("frmCadTabDivFolPgto"),
                tDiv = QStringLiteral("tbCadTabFolPgto");
  const QString cus = QStringLiteral("frmCadTabCustodia"),
                tCus = QStringLiteral("tbCadCustodiaAcoes");
  const QString gInss = QStringLiteral("sprINSS"), gIrf = QStringLiteral("sprIRF"),
                gDiv = QStringLiteral("sprDiv"), gCus = QStringLiteral("sprTab");
  static const QList<AlvoTabela> r{
      caixa("INSS teto", inss, tInss, QStringLiteral("ValorLimiteContrib"),
            QStringLiteral("txtLimiteContrib"), 3, Regra::Teto,
            QStringLiteral("Valor inválido em Valor Limite Contribuição (Teto): %1")),
      celula("INSS de", inss, tInss, QStringLiteral("SalContribDe"), gInss, 1, 4, 1, 2),
      celula("INSS ate", inss, tInss, QStringLiteral("SalContribAte"), gInss, 2, 4, 1, 2),
      celula("INSS aliquota", inss, tInss, QStringLiteral("Aliquota"), gInss, 3, 4, 1, 3),
      celula("IRF isento ate", irf, tIrf, QStringLiteral("BaseCalcAte"), gIrf, 2, 4, 1, 2),
      celula("IRF acima de", irf, tIrf, QStringLiteral("BaseCalcAcimaDe"), gIrf, 1, 5, 2, 2),
      celula("IRF ate", irf, tIrf, QStringLiteral("BaseCalcAte"), gIrf, 2, 5, 2, 2),
      celula("IRF aliquota", irf, tIrf, QStringLiteral("Aliquota"), gIrf, 3, 5, 2, 3),
      celula("IRF deduzir", irf, tIrf, QStringLiteral("ValorDeduzir"), gIrf, 4, 5, 2, 3),
      celula("Diversas FGTS", div, tDiv, QStringLiteral("FGTS"), gDiv, 1, 3, 1, 2),
      // The number of dependants is a number shown as stored.
      celula("Diversas qtd depend", div, tDiv, QStringLiteral("QtdDepend"), gDiv, 2, 3, 1,
             ComoGuardado),
      celula("Diversas deduz depend", div, tDiv, QStringLiteral("VlDepenDeduz"), gDiv, 3, 3, 1, 2),
      celula("Diversas PGBL", div, tDiv, QStringLiteral("PGBL"), gDiv, 4, 3, 1, 2),
      caixa("Custodia emolumento", cus, tCus, QStringLiteral("EmolumPer"),
            QStringLiteral("txtEmolumPer"), 3, Regra::CaixaCustodia,
            QStringLiteral("Emolumento inválido")),
      caixa("Custodia mensal", cus, tCus, QStringLiteral("CustodiaMensal"),
            QStringLiteral("txtCustodiaMensal"), 2, Regra::CaixaCustodia,
            QStringLiteral("Custódia inválida")),
      celula("Custodia de", cus, tCus, QStringLiteral("ValorNegDe"), gCus, 1, 3, 0, 2,
             Regra::CelulaPositiva),
      celula("Custodia ate", cus, tCus, QStringLiteral("ValorNegAte"), gCus, 2, 3, 0, 2,
             Regra::CelulaPositiva),
      celula("Custodia corretagem", cus, tCus, QStringLiteral("CorretPer"), gCus, 3, 3, 0, 3,
             Regra::CelulaPositiva),
      celula("Custodia corretagem R$", cus, tCus, QStringLiteral("CorretValor"), gCus, 4, 3, 0, 3,
             Regra::CelulaPositiva),
  };
  return r;
}

}  // namespace

void TstTextoHostilCadastros::tabelaDatada_data() {
  QTest::addColumn<int>("alvo");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("valor");     // the amount stored ("" when none is)
  QTest::addColumn<QString>("mensagem");  // the save's message
  const QString salvo = QStringLiteral("Salvo com sucesso !");
  for (int i = 0; i < alvosTabela().size(); ++i) {
    const AlvoTabela& a = alvosTabela()[i];
    const QString invalido = a.caixa.isEmpty()
                                 ? QStringLiteral("Valor inválido na linha %1, coluna %2: %3")
                                       .arg(a.linhaDados)
                                       .arg(a.col)
                                 : a.recusa;
    auto recusa = [&](const QString& aceito) {
      return a.regra == Regra::CaixaCustodia ? invalido : invalido.arg(aceito.trimmed());
    };
    // Amounts: "1.234,56" and "1234,56" are Brazilian; without a comma the
    // point is the decimal mark, so "1234.56" is 1.234,56 too.
    const QString negativo = a.regra == Regra::CelulaPositiva ? QString() : QStringLiteral("-0,01");
    // A blank is 0, but the custody boxes require a value.
    const QString vazio = a.regra == Regra::CaixaCustodia ? QString() : QStringLiteral("0");
    const QList<std::array<QString, 3>> valores{
        {QStringLiteral("1.234,56"), QStringLiteral("1234,56"), salvo},
        {QStringLiteral("1234,56"), QStringLiteral("1234,56"), salvo},
        {QStringLiteral("1234.56"), QStringLiteral("1234,56"), salvo},
        // An amount cell refuses a value below 0 and keeps what it held.
        {QStringLiteral("-0,01"), negativo, a.regra == Regra::CelulaPositiva ? QString() : salvo},
        // The amount cell's editor takes none of these keys: nothing changes,
        // and Save stays off.
        {QStringLiteral("abc"), QString(),
         a.regra == Regra::CelulaPositiva ? QString() : recusa(QStringLiteral("abc"))},
        {QString(), vazio, a.regra == Regra::CaixaCustodia ? recusa(QString()) : salvo},
        {QStringLiteral("99.999.999,99"), QStringLiteral("99999999,99"), salvo},
    };
    for (const auto& [texto, valor, mensagem] : valores)
      QTest::addRow("%s valor \"%s\"", a.nome, qPrintable(texto))
          << i << texto << valor << mensagem;
    if (a.regra == Regra::CelulaPositiva) continue;  // its editor takes no letters
    for (const auto& t : TextoHostil::textos()) {
      const QString aceito =
          a.caixa.isEmpty() ? aceitoPelaCelula(t.valor, 0)
                            : QString(t.valor).remove(QRegularExpression(QStringLiteral("[\t\n]")));
      QTest::addRow("%s %s", a.nome, t.nome) << i << t.valor << QString() << recusa(aceito);
    }
  }
}

// The table shows its latest date (today's when empty); the amount or text
// goes into one box or cell; the save writes that date's rows, or is
// refused with its message and writes nothing. Opened again, the window
// shows the value as stored.
void TstTextoHostilCadastros::tabelaDatada() {
  QFETCH(int, alvo);
  QFETCH(QString, texto);
  QFETCH(QString, valor);
  QFETCH(QString, mensagem);
  const AlvoTabela& a = alvosTabela()[alvo];
  auto* j = abreJanela<JanelaTabelaDatada>(a.janela);
  QVERIFY(j);
  const int dia = j->diaMostrado();
  const QStringList antes = TextoHostil::fotografia(ctx());
  QLineEdit* caixa = a.caixa.isEmpty() ? nullptr : j->findChild<QLineEdit*>(a.caixa);
  PlanilhaZuq* grade = a.grade.isEmpty() ? nullptr : j->findChild<PlanilhaZuq*>(a.grade);
  QVERIFY(caixa || grade);
  if (caixa)
    digitaCaixa(caixa, texto);
  else
    digitaCelulaHostil(*grade, a.col, a.lin, texto);

  // The custody table's Save follows the changes: a value equal to the one
  // shown changes nothing and leaves it off.
  const bool salvarAtivo = acaoDaBarra(*j, QStringLiteral("salvar"))->isEnabled();
  const std::optional<Moeda> esperado = Moeda::deTexto(valor);
  if (!salvarAtivo && mensagem == u"Salvo com sucesso !")
    QCOMPARE(grade ? grade->texto(a.col, a.lin) : caixa->text(),
             esperado ? mostradoComo(*esperado, a.casas) : QString());
  mensagens().limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  QCOMPARE(mensagens().textos(),
           mensagem.isEmpty() || !salvarAtivo ? QStringList() : QStringList{mensagem});
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  if (mensagem != u"Salvo com sucesso !" || !salvarAtivo) {
    QCOMPARE(mensagens().textos().isEmpty() ? IconeMensagem::Critico : mensagens().ultimo().icone,
             IconeMensagem::Critico);
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join(u'\n')));
    fecha(j);
    return;
  }
  for (const QString& d : diferencas) QVERIFY2(d.mid(2).startsWith(a.tabela + u'|'), qPrintable(d));

  // Opened again: the date saved is the latest one.
  fecha(j);
  j = abreJanela<JanelaTabelaDatada>(a.janela);
  QVERIFY(j);
  QCOMPARE(j->diaMostrado(), dia);
  caixa = a.caixa.isEmpty() ? nullptr : j->findChild<QLineEdit*>(a.caixa);
  grade = a.grade.isEmpty() ? nullptr : j->findChild<PlanilhaZuq*>(a.grade);
  const QString mostrado = caixa ? caixa->text() : grade->texto(a.col, a.lin);
  QCOMPARE(mostrado, esperado ? mostradoComo(*esperado, a.casas) : QString());
  // The column holds the amount on one of the date's rows.
  auto rs = ctx().consulta(
      QStringLiteral("SELECT %1 FROM %2 WHERE Data = ?").arg(a.coluna, a.tabela), {dia});
  QVERIFY(rs);
  QStringList guardados;
  for (; !rs->Fim(); rs->MoveNext()) guardados << rs->moeda(0).formata(4);
  QVERIFY2(guardados.contains(esperado.value_or(Moeda()).formata(4)),
           qPrintable(guardados.join(u' ')));
  fecha(j);
}

// --- users and access -----------------------------------------------------------------

namespace {

// The user registry's text boxes and their columns; the telephone, fax and
// postal-code boxes take digits and the usual marks only.
const QList<std::pair<QString, QString>>& caixasUsuario() {
  static const QList<std::pair<QString, QString>> r{
      {QStringLiteral("imgcboUsu"), QStringLiteral("Usuario")},
      {QStringLiteral("txt_nome"), QStringLiteral("Nome")},
      {QStringLiteral("txt_fone1"), QStringLiteral("nr_tel1")},
      {QStringLiteral("txt_fone2"), QStringLiteral("nr_tel2")},
      {QStringLiteral("txt_fone3"), QStringLiteral("nr_tel3")},
      {QStringLiteral("txt_fone4"), QStringLiteral("nr_tel4")},
      {QStringLiteral("txt_postal"), QStringLiteral("nm_caixa")},
      {QStringLiteral("txtFax"), QStringLiteral("nr_fax")},
      {QStringLiteral("txt_email"), QStringLiteral("e_mail")},
      {QStringLiteral("txtSite"), QStringLiteral("site")},
      {QStringLiteral("txt_rua"), QStringLiteral("nm_rua")},
      {QStringLiteral("txt_numero"), QStringLiteral("nr_rua")},
      {QStringLiteral("txt_comp"), QStringLiteral("nm_complemento")},
      {QStringLiteral("txt_bairro"), QStringLiteral("nm_bairro")},
      {QStringLiteral("txt_cidade"), QStringLiteral("nm_cidade")},
      {QStringLiteral("txt_estado"), QStringLiteral("nm_estado")},
      {QStringLiteral("txt_cep"), QStringLiteral("nr_cep")},
  };
  return r;
}

// Types a login name into the user combo and leaves it, as a person does.
// Enter takes the name typed so far and leaves the focus there; Tab leaves
// the combo, so what follows it would go to the next box and is not typed.
void digitaLogin(sysfrmUsuario& j, const QString& texto) {
  QTest::mouseClick(j.imgcboUsu->lineEdit(), Qt::LeftButton);
  j.imgcboUsu->setFocus(Qt::MouseFocusReason);
  processa();
  j.imgcboUsu->lineEdit()->selectAll();
  QTest::keyClick(j.imgcboUsu->lineEdit(), Qt::Key_Delete);
  teclasHostis(
      j.imgcboUsu->lineEdit(),
      texto.section(u'\t', 0, 0) + (texto.contains(u'\t') ? QStringLiteral("\t") : QString()));
  if (j.imgcboUsu->hasFocus()) j.txt_nome->setFocus(Qt::TabFocusReason);
  processa();
}

}  // namespace

void TstTextoHostilCadastros::usuario_data() {
  QTest::addColumn<QString>("caixa");
  QTest::addColumn<QString>("coluna");
  QTest::addColumn<QString>("texto");
  for (const auto& [caixa, coluna] : caixasUsuario())
    for (const auto& t : TextoHostil::textos())
      QTest::addRow("%s %s", qPrintable(caixa), t.nome) << caixa << coluna << t.valor;
}

// A new user, with the text in one box: the login name is kept in capitals
// (and is the first password, stored as a hash), the other boxes as they
// took it. Chosen again in the combo, the user shows what was stored.
void TstTextoHostilCadastros::usuario() {
  QFETCH(QString, caixa);
  QFETCH(QString, coluna);
  QFETCH(QString, texto);
  QVERIFY(ValidaLogin(ctx(), QStringLiteral("ZUQ"), QString()));
  auto* j = abreJanela<sysfrmUsuario>(QStringLiteral("sysfrmUsuario"));
  QVERIFY(j);
  const QStringList antes = TextoHostil::fotografia(ctx());
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("novo")));
  const bool eLogin = caixa == u"imgcboUsu";
  QString aceito;
  if (eLogin) {
    digitaLogin(*j, texto);
    aceito = j->imgcboUsu->currentText();
    QString esperado = texto.section(u'\t', 0, 0);
    esperado.remove(u'\n');
    QCOMPARE(aceito, esperado.left(50).trimmed().toUpper());
  } else {
    digitaLogin(*j, QStringLiteral("HOSTIL%1").arg(++usuarios_));
  }
  const QString login = j->imgcboUsu->currentText();
  if (caixa != u"txt_nome") digitaCaixa(j->txt_nome, QStringLiteral("Nome"));
  QVERIFY(escolhe(j->imgcboNivel, QStringLiteral("Gerente")));
  if (!eLogin) {
    auto* campo = j->findChild<QLineEdit*>(caixa);
    QVERIFY(campo);
    digitaCaixa(campo, texto);
    aceito = campo->text();
    QCOMPARE(aceito, aceitoPelaCaixa(campo, texto));
  }

  mensagens().limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  if (caixa == u"txt_nome" && aceito.trimmed().isEmpty()) {
    QCOMPARE(mensagens().textos(), QStringList{QStringLiteral("Informe o nome")});
    QVERIFY(diferencas.isEmpty());
    fecha(j);
    return;
  }
  QCOMPARE(mensagens().textos(),
           (QStringList{textoAvisoNovoUsuario(), QStringLiteral("Incluido com sucesso !")}));
  QVERIFY2(diferencas.size() == 1 && diferencas.first().startsWith(u"+ systbUsuario|"),
           qPrintable(diferencas.join(u'\n')));
  auto rs = ctx().consulta(
      QStringLiteral("SELECT Cod_Usu, Senha, %1 FROM systbUsuario WHERE Usuario = ?").arg(coluna),
      {login});
  QVERIFY(rs && !rs->Fim());
  QCOMPARE(rs->campo(2).toString(), aceito);
  // The first password is the login name, never stored as it is.
  const QString senha = rs->campo(1).toString();
  QVERIFY(senha != login && !senha.contains(login));
  QVERIFY(SenhaUsuario::confere(senha, login));

  // Chosen again in the combo.
  QVERIFY(escolhe(j->imgcboUsu, login));
  QCOMPARE(j->codigoCarregado(), qint64(rs->campo(0).toDouble()));
  gravaPngDaLinha(*j, {QStringLiteral("txt_nome marcacao"), QStringLiteral("imgcboUsu emoji")});
  if (eLogin)
    QCOMPARE(j->imgcboUsu->currentText(), aceito);
  else
    QCOMPARE(j->findChild<QLineEdit*>(caixa)->text(), aceito);
  fecha(j);
}

void TstTextoHostilCadastros::login_data() {
  QTest::addColumn<bool>("noUsuario");  // the text as the user name, else as the password
  QTest::addColumn<QString>("texto");
  for (const bool noUsuario : {true, false})
    for (const auto& t : TextoHostil::textos())
      QTest::addRow("%s %s", noUsuario ? "usuario" : "senha", t.nome) << noUsuario << t.valor;
}

// The texts as a user name (with MARIA's password) or as MARIA's password:
// nobody logs in, the user of the run stays, nothing is written.
void TstTextoHostilCadastros::login() {
  QFETCH(bool, noUsuario);
  QFETCH(QString, texto);
  QVERIFY(ValidaLogin(ctx(), QStringLiteral("ZUQ"), QString()));
  const qint16 antes = ctx().iCodUsuario;
  const QStringList fotoAntes = TextoHostil::fotografia(ctx());
  mensagens().limpa();
  sysfrmSenha janela(ctx(), amb_->principal.get());
  janela.NomeMenu = QString();
  executaModal(janela, [&] {
    digitaCaixa(janela.TxtLoginUsuario, noUsuario ? texto : QStringLiteral("MARIA"));
    digitaCaixa(janela.TxtLoginSenha, noUsuario ? senhaMaria_ : texto);
    clica(janela.lblOk);
  });
  QVERIFY(!ctx().bLoginConfirmado);
  QCOMPARE(ctx().iCodUsuario, antes);
  QVERIFY(!mensagens().textos().isEmpty());
  for (const auto& m : mensagens().registros()) QCOMPARE(m.icone, IconeMensagem::Critico);
  // The one "wrong password" message (a line break in the name box is Enter,
  // which tries the login once more).
  for (const QString& m : mensagens().textos()) QCOMPARE(m, mensagens().textos().first());
  const QStringList diferencas = TextoHostil::diferencas(fotoAntes, TextoHostil::fotografia(ctx()));
  QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join(u'\n')));
}

// A login name with markup, logged in through the login window: the main
// window's status line shows it as written, not as bold text.
void TstTextoHostilCadastros::loginMarcadoNaBarraDeStatus() {
  const QString login = QStringLiteral("<B>&AMP;</B>");
  QVERIFY(amb_->amb
              .sql(QStringLiteral(
                       "INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha, "
                       "Sexo, tp_civil, UsuInativo) VALUES (9000, ?, 'Marca', 6, ?, 1, 1, 0)"),
                   {login, *SenhaUsuario::gera(login, SenhaUsuario::CustoSenha::minimo())})
              .ok());
  sysfrmMenuZUQ menu(ctx(), PrincipalTeste::programa());
  sysfrmSenha janela(ctx(), &menu);
  executaModal(janela, [&] {
    digitaCaixa(janela.TxtLoginUsuario, QStringLiteral("<b>&amp;</b>"));
    digitaCaixa(janela.TxtLoginSenha, login);
    clica(janela.lblOk);
  });
  QVERIFY(ctx().bLoginConfirmado);
  QVERIFY(menu.lblBarraDireita->text().startsWith(login + QStringLiteral(" [")));
  // Drawn as rich text it would be one bold "&" and a short label.
  QVERIFY(menu.lblBarraDireita->sizeHint().width() >=
          menu.lblBarraDireita->fontMetrics().horizontalAdvance(menu.lblBarraDireita->text()));
}

void TstTextoHostilCadastros::alteraSenha_data() {
  QTest::addColumn<QString>("texto");
  for (const auto& t : TextoHostil::textos()) QTest::addRow("%s", t.nome) << t.valor;
}

// MARIA changes her password to the text (as the boxes take it, twice): the
// hash stored is not the text, verifies it, and the login window takes it.
void TstTextoHostilCadastros::alteraSenha() {
  QFETCH(QString, texto);
  QVERIFY(ValidaLogin(ctx(), QStringLiteral("MARIA"), senhaMaria_));
  auto* j = abreJanela<sysFrmAltSenha>(QStringLiteral("sysFrmAltSenha"));
  QVERIFY(j);
  const QStringList antes = TextoHostil::fotografia(ctx());
  digitaCaixa(j->txtSenhaAtual, senhaMaria_);
  digitaCaixa(j->txtSenhaNova, texto);
  digitaCaixa(j->txtSenhaNovaConf, texto);
  const QString aceito = j->txtSenhaNova->text();
  QCOMPARE(aceito, aceitoPelaCaixa(j->txtSenhaNova, texto));
  mensagens().limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  QCOMPARE(mensagens().textos(),
           QStringList{QStringLiteral("Senha de Maria alterada com sucesso !")});
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  QCOMPARE(diferencas.size(), 2);  // MARIA's row, replaced
  for (const QString& d : diferencas)
    QVERIFY2(d.mid(2).startsWith(u"systbUsuario|2|"), qPrintable(d));
  auto rs = ctx().consulta(QStringLiteral("SELECT Senha FROM systbUsuario WHERE Cod_Usu = 2"));
  QVERIFY(rs && !rs->Fim());
  const QString guardada = rs->campo(0).toString();
  QVERIFY(SenhaUsuario::ehHash(guardada));
  QVERIFY(!guardada.contains(aceito));
  QVERIFY(SenhaUsuario::confere(guardada, aceito));
  QVERIFY(!SenhaUsuario::confere(guardada, senhaMaria_));
  senhaMaria_ = aceito;
  mensagens().responde(RespostaMensagem::Sim);  // "Confirma a Saída da Tela?"
  j->close();
  processa();

  // The login window takes exactly the new password (typed as stored: Enter
  // there is OK).
  QVERIFY(ValidaLogin(ctx(), QStringLiteral("ZUQ"), QString()));
  sysfrmSenha janela(ctx(), amb_->principal.get());
  executaModal(janela, [&] {
    digitaCaixa(janela.TxtLoginUsuario, QStringLiteral("maria"));
    digitaCaixa(janela.TxtLoginSenha, aceito);
    clica(janela.lblOk);
  });
  QVERIFY(ctx().bLoginConfirmado);
  QCOMPARE(ctx().iCodUsuario, qint16(2));
}

void TstTextoHostilCadastros::acessoMenu_data() {
  QTest::addColumn<QString>("texto");
  for (const auto& t : TextoHostil::textos()) QTest::addRow("%s", t.nome) << t.valor;
}

// The description of one menu entry (the cell keeps 50 characters; Tab and
// Enter end the edit); the save writes that entry's row, and the grid
// loaded again shows it.
void TstTextoHostilCadastros::acessoMenu() {
  QFETCH(QString, texto);
  QVERIFY(ValidaLogin(ctx(), QStringLiteral("ZUQ"), QString()));
  auto* j = abreJanela<sysfrmAcessoMenu>(QStringLiteral("sysfrmAcessoMenu"));
  QVERIFY(j);
  PlanilhaZuq& g = *j->sprDiv;
  // The entry "Último Acesso..."'s row, found by its hidden name.
  const QString entrada = QStringLiteral("mnuUltAcess");
  auto linhaDa = [&] {
    for (int l = 1; l <= g.MaxRows(); ++l)
      if (g.texto(1, l) == entrada) return l;
    return 0;
  };
  const int lin = linhaDa();
  QVERIFY(lin > 0);
  const QStringList antes = TextoHostil::fotografia(ctx());
  digitaCelulaHostil(g, 2, lin, texto);
  const QString aceito = g.texto(2, lin);
  QCOMPARE(aceito, aceitoPelaCelula(texto, 50));
  mensagens().limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  QCOMPARE(mensagens().textos(), QStringList());
  QVERIFY(!j->alteracao().alterou());
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  QVERIFY2(diferencas.size() <= 2, qPrintable(diferencas.join(u'\n')));
  for (const QString& d : diferencas)
    QVERIFY2(d.mid(2).startsWith(QStringLiteral("systbNivelMenu|") + entrada + u'|'),
             qPrintable(d));
  QCOMPARE(valorGuardado(ctx(), QStringLiteral("systbNivelMenu"), QStringLiteral("Desc_Menu"),
                         QStringLiteral("Nome_Menu"), entrada)
               .toString(),
           aceito);
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("refazer")));
  QCOMPARE(g.texto(2, linhaDa()), aceito);
  fecha(j);
}

// --- contacts ------------------------------------------------------------------------

namespace {

// The contact window's text boxes and their columns.
const QList<std::pair<QString, QString>>& caixasContato() {
  static const QList<std::pair<QString, QString>> r{
      {QStringLiteral("txtNomeContato"), QStringLiteral("Nome")},
      {QStringLiteral("cboGrupo"), QStringLiteral("Grupo")},
      {QStringLiteral("txtTelCelFax"), QStringLiteral("TelCelFax")},
      {QStringLiteral("txtTelCasa"), QStringLiteral("TelCasa")},
      {QStringLiteral("txtTelCom"), QStringLiteral("TelComercial")},
      {QStringLiteral("txtTelFax"), QStringLiteral("TelFax")},
      {QStringLiteral("txtTelOutros"), QStringLiteral("TelOutros")},
      {QStringLiteral("txtEmail"), QStringLiteral("Email")},
      {QStringLiteral("txtEndereco"), QStringLiteral("Endereco")},
      {QStringLiteral("txtObs"), QStringLiteral("Observacao")},
      {QStringLiteral("rchNota"), QStringLiteral("Nota")},
      {QStringLiteral("dtpDataNasc"), QStringLiteral("DataNasc")},
  };
  return r;
}

// A group typed into an editable group list: the list completes a name it
// holds (Enter and Tab take the completion), so the box holds the typed
// text or a group that starts with it; never a tab or a line break, at most
// 50 characters.
void confereGrupoDigitado(const QString& grupo, const QString& texto) {
  const QString digitado = QString(texto).remove(u'\t').remove(u'\n').left(50);
  QVERIFY2(!grupo.contains(u'\t') && !grupo.contains(u'\n') && grupo.size() <= 50,
           qPrintable(grupo));
  const QString inicio = texto.section(QRegularExpression(QStringLiteral("[\t\n]")), 0, 0);
  QVERIFY2(grupo == digitado || grupo.startsWith(inicio.left(50)), qPrintable(grupo));
}

// Types into a multi-line box, replacing what it holds.
template <class Caixa>
void digitaVariasLinhas(Caixa* caixa, const QString& texto) {
  QTest::mouseClick(caixa->viewport(), Qt::LeftButton);
  caixa->setFocus();
  caixa->selectAll();
  QTest::keyClick(caixa, Qt::Key_Delete);
  teclasHostis(caixa, texto);
  processa();
}

QString textoDe(QWidget* w) {
  if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
  return QStringLiteral("<caixa desconhecida>");
}

}  // namespace

void TstTextoHostilCadastros::contato_data() {
  QTest::addColumn<QString>("caixa");
  QTest::addColumn<QString>("coluna");
  QTest::addColumn<QString>("texto");
  for (const auto& [caixa, coluna] : caixasContato())
    for (const auto& t : TextoHostil::textos())
      QTest::addRow("%s %s", qPrintable(caixa), t.nome) << caixa << coluna << t.valor;
}

// A new contact with the text in one box. One-line boxes keep their length
// and take neither Tab nor Enter; the address and remarks keep line breaks
// and 255 characters, Tab leaves them; the note keeps tabs and paragraphs
// and is stored as rich text on one line; the birth date box takes digits
// into its mask, and a date that is not whole is refused. Chosen again in
// the list, the contact shows what was stored.
void TstTextoHostilCadastros::contato() {
  QFETCH(QString, caixa);
  QFETCH(QString, coluna);
  QFETCH(QString, texto);
  auto* j = abreJanela<frmCadContato>(QStringLiteral("frmCadContato"));
  QVERIFY(j);
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("novo")));
  QWidget* campo = j->findChild<QWidget*>(caixa);
  QVERIFY(campo);
  const QStringList antes = TextoHostil::fotografia(ctx());
  const QString nome = QStringLiteral("Contato %1").arg(++contatos_);
  const QString grupoPadrao = QStringLiteral("Hostil");
  if (campo != j->txtNomeContato) digitaCaixa(j->txtNomeContato, nome);
  if (campo != j->cboGrupo) digitaCaixa(j->cboGrupo->lineEdit(), grupoPadrao);

  QString aceito;
  if (auto* l = qobject_cast<QLineEdit*>(campo)) {
    digitaCaixa(l, texto);
    aceito = l->text();
    if (campo == j->dtpDataNasc) {
      aceito = l->displayText();
      QString digitos = texto;
      digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
      digitos = digitos.left(8).leftJustified(8, u'_');
      QCOMPARE(aceito, digitos.left(2) + u'/' + digitos.mid(2, 2) + u'/' + digitos.mid(4));
    } else {
      QCOMPARE(aceito, aceitoPelaCaixa(l, texto));
    }
  } else if (campo == j->cboGrupo) {
    digitaCaixa(j->cboGrupo->lineEdit(), texto);
    aceito = j->cboGrupo->currentText();
    confereGrupoDigitado(aceito, texto);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(campo)) {
    digitaVariasLinhas(p, texto);
    aceito = p->toPlainText();
    QCOMPARE(aceito, QString(texto).remove(u'\t').left(255));
  } else {
    digitaVariasLinhas(j->rchNota, texto);
    aceito = j->rchNota->toPlainText();
    QCOMPARE(aceito, texto);
  }

  mensagens().limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  const bool dataIncompleta = campo == j->dtpDataNasc && aceito != QStringLiteral("__/__/____");
  if (dataIncompleta) {
    QCOMPARE(mensagens().textos(), QStringList{QStringLiteral("Data de nascimento inválida")});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join(u'\n')));
    fecha(j);
    return;
  }
  QCOMPARE(mensagens().textos(), QStringList());
  QVERIFY2(diferencas.size() == 1 && diferencas.first().startsWith(u"+ tbCadAgenda|"),
           qPrintable(diferencas.join(u'\n')));
  const QString grupo = campo == j->cboGrupo ? aceito : grupoPadrao;
  const QString nomeGuardado = campo == j->txtNomeContato ? aceito : nome;
  auto rs = ctx().consulta(
      QStringLiteral("SELECT %1 FROM tbCadAgenda WHERE Grupo = ? AND Nome = ?").arg(coluna),
      {grupo, nomeGuardado});
  QVERIFY(rs && !rs->Fim());
  const QString guardado = rs->campo(0).toString();
  if (campo == j->rchNota) {
    QVERIFY(NotaRtf::ehRtf(guardado));
    QVERIFY(!guardado.contains(u'\n') && !guardado.contains(u'\r'));
    QCOMPARE(NotaRtf::textoSimples(guardado), aceito);
  } else if (campo == j->dtpDataNasc) {
    QCOMPARE(guardado, QStringLiteral("0"));
  } else {
    QCOMPARE(guardado, aceito);
  }

  // Chosen again in the list of every group.
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("novo")));
  QTreeWidgetItem* achado = nullptr;
  for (int i = 0; i < j->lvwAgenda->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = j->lvwAgenda->topLevelItem(i);
    if (it->text(0) == nomeGuardado.trimmed() &&
        textoMostradoNaDica(it->toolTip(0)) == QStringLiteral("Grupo: ") + grupo.trimmed())
      achado = it;
  }
  QVERIFY(achado);
  j->lvwAgenda->scrollToItem(achado);
  const QRect r = j->lvwAgenda->visualItemRect(achado);
  QTest::mouseClick(j->lvwAgenda->viewport(), Qt::LeftButton, {},
                    QPoint(r.left() + 40, r.center().y()));
  processa();
  QCOMPARE(j->txtNomeContato->text(), nomeGuardado);
  gravaPngDaLinha(
      *j, {QStringLiteral("txtEndereco quebra de linha"), QStringLiteral("cboGrupo marcacao")});
  if (campo == j->dtpDataNasc)
    QCOMPARE(j->dtpDataNasc->displayText(), QStringLiteral("__/__/____"));
  else
    QCOMPARE(textoDe(campo), aceito);
  fecha(j);
}

void TstTextoHostilCadastros::exportaEImportaContato_data() {
  QTest::addColumn<QString>("delimitador");
  QTest::addRow("ponto e vírgula") << QStringLiteral(";");
  for (const auto& t : TextoHostil::textos()) QTest::addRow("delimitador %s", t.nome) << t.valor;
}

// The group "Exporta" (every column of every contact holds one of the
// texts) written with the delimiter typed, hostile too, and read back by
// the import's reader: the same fields, line breaks turned into spaces.
// The list shows the note's text as written, also in its tooltip. Then the
// import window reads the file with the same delimiter into a group named
// by the text: every contact arrives as it was exported.
void TstTextoHostilCadastros::exportaEImportaContato() {
  QFETCH(QString, delimitador);
  auto* j = abreJanela<frmExportaContato>(QStringLiteral("frmExportaContato"));
  QVERIFY(j);
  QVERIFY(escolhe(j->cboGrupo, QStringLiteral("Exporta")));
  QCOMPARE(j->lista().contatos.size(), TextoHostil::textos().size());
  const int nota = int(j->lista().colunas.indexOf(QStringLiteral("Nota")));
  QVERIFY(nota >= 0);
  for (int i = 0; i < j->lvwAgenda->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = j->lvwAgenda->topLevelItem(i);
    const QString texto = NotaRtf::textoSimples(j->lista().contatos.at(i).at(nota)).trimmed();
    QCOMPARE(textoMostradoNaDica(it->toolTip(nota)).simplified(), texto.simplified());
  }

  digitaCaixa(j->txtDelimitador, delimitador);
  const QString aceito = j->txtDelimitador->text();
  QCOMPARE(aceito, aceitoPelaCaixa(j->txtDelimitador, delimitador));
  const QString arquivo = amb_->amb.pasta.filePath(QStringLiteral("contatos.txt"));
  QFile::remove(arquivo);
  amb_->amb.arquivos.responde(arquivo);
  mensagens().limpa();
  const QStringList antes = TextoHostil::fotografia(ctx());
  clica(j->cmdImportarDados);
  QCOMPARE(mensagens().textos(), QStringList{QStringLiteral("Salvo com sucesso !")});
  QCOMPARE(TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx())), QStringList());

  QString texto, erro;
  QVERIFY2(TextoDelimitado::leArquivo(arquivo, &texto, &erro), qPrintable(erro));
  const auto registros = TextoDelimitado::registros(texto, aceito);
  QCOMPARE(registros.size(), j->lista().contatos.size() + 1);
  QStringList titulo = registros.first().campos;
  QCOMPARE(titulo.takeLast(), QString());  // every name is followed by the delimiter
  QCOMPARE(titulo, j->lista().colunas);
  QList<QStringList> exportados;
  for (int i = 0; i < j->lista().contatos.size(); ++i) {
    QStringList esperado = j->lista().contatos.at(i);
    for (QString& v : esperado)
      v.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
          .replace(u'\n', u' ')
          .replace(u'\r', u' ');
    QCOMPARE(registros.at(i + 1).campos, esperado);
    exportados << esperado;
  }
  const QStringList colunas = j->lista().colunas;
  fecha(j);

  // The import of that file.
  auto* imp = abreJanela<frmImportContato>(QStringLiteral("frmImportContato"));
  QVERIFY(imp);
  digitaCaixa(imp->txtDelimitador, delimitador);
  QCOMPARE(imp->txtDelimitador->text(), aceito);
  amb_->amb.arquivos.responde(arquivo);
  clica(imp->Image1);
  QCOMPARE(imp->txtPathFile->text(), arquivo);
  clica(imp->cmdDefColuna);
  const QList<std::pair<ListaColuna, QString>> campos{
      {ListaColuna::Nome, QStringLiteral("Nome")},
      {ListaColuna::Endereco, QStringLiteral("Endereco")},
      {ListaColuna::Email, QStringLiteral("Email")},
      {ListaColuna::TelCelFax, QStringLiteral("TelCelFax")},
      {ListaColuna::Nota, QStringLiteral("Nota")},
      {ListaColuna::TelRes, QStringLiteral("TelCasa")},
      {ListaColuna::TelCom, QStringLiteral("TelComercial")},
      {ListaColuna::TelFax, QStringLiteral("TelFax")},
      {ListaColuna::TelOutros, QStringLiteral("TelOutros")},
      {ListaColuna::Obs, QStringLiteral("Observacao")},
  };
  for (const auto& [lista, nome] : campos) {
    const int c = int(colunas.indexOf(nome));
    QVERIFY2(c >= 0, qPrintable(nome));
    QCOMPARE(imp->lista(lista)->item(c)->text(), nome);
    ContatosTeste::marcaColuna(*imp, lista, c);
    QCOMPARE(imp->lista(lista)->marcados(), QList<int>{c});
  }
  digitaCaixa(imp->cboGrupo->lineEdit(), delimitador);
  const QString grupo = imp->cboGrupo->currentText();
  confereGrupoDigitado(grupo, delimitador);
  clica(imp->cmdVisualizarDados);
  // The title line reads as a contact named "Nome": left out.
  PlanilhaZuq& g = *imp->SprContatos;
  for (int l = 1; l <= g.MaxRows(); ++l)
    if (g.texto(2, l) == u"Nome") digitaCelula(g, 1, l, QStringLiteral("0"));
  mensagens().limpa();
  mensagens().responde(RespostaMensagem::Ok);
  const QStringList antesImportar = TextoHostil::fotografia(ctx());
  clica(imp->cmdImportarDados);
  QCOMPARE(mensagens().ultimo().texto, QStringLiteral("Salvo com sucesso !"));
  const QStringList novas = TextoHostil::diferencas(antesImportar, TextoHostil::fotografia(ctx()));
  QCOMPARE(novas.size(), exportados.size());
  for (const QString& d : novas) QVERIFY2(d.startsWith(u"+ tbCadAgenda|"), qPrintable(d));
  for (const QStringList& e : exportados) {
    const QString nome = e.at(colunas.indexOf(QStringLiteral("Nome")));
    for (const auto& [lista, coluna] : campos)
      QCOMPARE(ContatosTeste::valor(amb_->amb, grupo, nome, coluna).trimmed(),
               e.at(colunas.indexOf(coluna)));
  }
  fecha(imp);
  ContatosTeste::fechaAvisos();
}

// A file whose first line holds the texts as column names: the import's
// column lists show each name as written, in the item and in its tooltip.
void TstTextoHostilCadastros::colunasDoArquivoNaImportacao() {
  QStringList nomes;
  for (const auto& t : TextoHostil::textos())
    nomes << TextoDelimitado::campo(t.valor, QStringLiteral(";"));
  const QString arquivo = amb_->amb.pasta.filePath(QStringLiteral("colunas.txt"));
  {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write((nomes.join(u';') + QStringLiteral("\r\nx;y\r\n")).toUtf8());
  }
  auto* imp = abreJanela<frmImportContato>(QStringLiteral("frmImportContato"));
  QVERIFY(imp);
  amb_->amb.arquivos.responde(arquivo);
  clica(imp->Image1);
  clica(imp->cmdDefColuna);
  ListaMarcavel* lista = imp->lista(ListaColuna::Nome);
  QCOMPARE(lista->count(), TextoHostil::textos().size());
  for (int i = 0; i < lista->count(); ++i) {
    // A line break inside a name is written as a space.
    const QString nome = QString(TextoHostil::textos().at(i).valor).replace(u'\n', u' ');
    QCOMPARE(lista->item(i)->text(), nome);
    QCOMPARE(textoMostradoNaDica(lista->item(i)->toolTip()).simplified(), nome.simplified());
  }
  fecha(imp);
}

void TstTextoHostilCadastros::pesquisa_data() {
  QTest::addColumn<bool>("agenda");  // the contact book's search box, else the finder
  QTest::addColumn<QString>("texto");
  for (const bool agenda : {false, true})
    for (const auto& t : TextoHostil::textos())
      QTest::addRow("%s %s", agenda ? "agenda" : "localizar", t.nome) << agenda << t.valor;
}

// The texts searched for: in the finder of the category registry and in
// the contact book's search box. Each lists exactly the records whose
// description or name holds the text, ignoring case ("%" and "_" mean
// themselves), and nothing is written.
void TstTextoHostilCadastros::pesquisa() {
  QFETCH(bool, agenda);
  QFETCH(QString, texto);
  const QStringList antes = TextoHostil::fotografia(ctx());
  QString procurado;
  QStringList achados, esperados;
  auto esperadosDe = [&](const QString& sql) {
    auto rs = ctx().consulta(sql);
    QVERIFY(rs);
    for (; !rs->Fim(); rs->MoveNext())
      if (rs->campo(1).toString().contains(procurado, Qt::CaseInsensitive))
        esperados << rs->campo(0).toString().trimmed();
  };
  if (agenda) {
    auto* j = abreJanela<frmCadContato>(QStringLiteral("frmCadContato"));
    QVERIFY(j);
    digitaCaixa(j->txtProcuraNome, texto);
    procurado = j->txtProcuraNome->text().trimmed();
    QCOMPARE(j->txtProcuraNome->text(), aceitoPelaCaixa(j->txtProcuraNome, texto));
    for (int i = 0; i < j->lvwAgenda->topLevelItemCount(); ++i)
      achados << j->lvwAgenda->topLevelItem(i)->text(0) + u'|' +
                     textoMostradoNaDica(j->lvwAgenda->topLevelItem(i)->toolTip(0));
    esperadosDe(QStringLiteral("SELECT Nome & '|Grupo: ' & Trim(Grupo), Nome FROM tbCadAgenda"));
    fecha(j);
  } else {
    auto* j = abreJanela<JanelaCadastroSimples>(QStringLiteral("frmCadCategoria"));
    QVERIFY(j);
    aoAbrirModal(j, [&](QWidget& modal) {
      auto* loc = qobject_cast<sysfrmLocalizar*>(&modal);
      if (!loc) return;
      digitaCaixa(loc->txtLoc, texto);
      procurado = loc->txtLoc->text().trimmed();
      clica(loc->cmdLocalizar);
      for (int i = 0; i < loc->lstLoc->topLevelItemCount(); ++i)
        if (!loc->lstLoc->topLevelItem(i)->text(1).isEmpty())
          achados << loc->lstLoc->topLevelItem(i)->text(1);
      clica(loc->cmdFechar);
    });
    QVERIFY(clicaBotaoBarra(*j, QStringLiteral("localizar")));
    QVERIFY(!procurado.isEmpty());
    esperadosDe(QStringLiteral("SELECT CodCategoria, DescCategoria FROM tbCategoriaDesp"));
    fecha(j);
  }
  achados.sort();
  esperados.sort();
  QCOMPARE(achados, esperados);
  QCOMPARE(TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx())), QStringList());
}

// --- the result sheet ---------------------------------------------------------------

void TstTextoHostilCadastros::planilhaConsulta_data() {
  QTest::addColumn<QString>("texto");
  for (const auto& t : TextoHostil::textos()) QTest::addRow("%s", t.nome) << t.valor;
}

// The texts typed as the sheet's statement and run: none is a statement
// that reads, so each is refused with its message, the sheet stays empty
// and nothing is written (the DROP TABLE above all).
void TstTextoHostilCadastros::planilhaConsulta() {
  QFETCH(QString, texto);
  auto* j = abreJanela<sysfrmSpreadDinamica>(QStringLiteral("sysfrmSpreadDinamica"));
  QVERIFY(j);
  const QStringList antes = TextoHostil::fotografia(ctx());
  digitaVariasLinhas(j->txtQuery, texto);
  mensagens().limpa();
  clica(j->cmdAtualizarQuerySpr);
  QCOMPARE(mensagens().textos().size(), 1);
  QVERIFY(!mensagens().ultimo().texto.trimmed().isEmpty());
  QCOMPARE(j->planilha().quantidadeLinhas(), 0);
  QCOMPARE(j->sprPlanilha->MaxRows(), 0);
  const QStringList diferencas = TextoHostil::diferencas(antes, TextoHostil::fotografia(ctx()));
  QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join(u'\n')));
  QVERIFY(tabelaExiste(ctx(), QStringLiteral("tbMovDesp")));
  fecha(j);
}

// A statement reading the hostile contacts: the cells show each text as
// stored (trimmed, as the sheet shows texts), and the CSV file the sheet
// writes reads back to the same cells.
void TstTextoHostilCadastros::planilhaTextos() {
  auto* j = abreJanela<sysfrmSpreadDinamica>(QStringLiteral("sysfrmSpreadDinamica"));
  QVERIFY(j);
  digitaVariasLinhas(j->txtQuery,
                     QStringLiteral("SELECT Nome, Endereco, Observacao FROM tbCadAgenda WHERE "
                                    "Grupo = 'Exporta' ORDER BY Nome"));
  mensagens().limpa();
  clica(j->cmdAtualizarQuerySpr);
  QCOMPARE(mensagens().textos(), QStringList());
  QCOMPARE(j->sprPlanilha->MaxRows(), TextoHostil::textos().size());
  auto rs = ctx().consulta(QStringLiteral(
      "SELECT Nome, Endereco, Observacao FROM tbCadAgenda WHERE Grupo = 'Exporta' ORDER BY Nome"));
  QVERIFY(rs);
  QList<QStringList> esperadas;
  for (; !rs->Fim(); rs->MoveNext())
    esperadas << QStringList{rs->campo(0).toString().trimmed(), rs->campo(1).toString().trimmed(),
                             rs->campo(2).toString().trimmed()};
  QCOMPARE(esperadas.size(), j->sprPlanilha->MaxRows());
  for (int l = 1; l <= j->sprPlanilha->MaxRows(); ++l)
    for (int c = 1; c <= 3; ++c) QCOMPARE(j->sprPlanilha->texto(c, l), esperadas[l - 1][c - 1]);

  gravaPng(*j, QStringLiteral("hostil-sysfrmSpreadDinamica"));
  const QString arquivo = amb_->amb.pasta.filePath(QStringLiteral("planilha.csv"));
  amb_->amb.arquivos.responde(arquivo);
  clica(j->cmdExportarCsv);
  QCOMPARE(mensagens().textos().size(), 1);
  QVERIFY(
      mensagens().ultimo().texto.startsWith(QStringLiteral("Planilha exportada com sucesso !")));
  QString texto, erro;
  QVERIFY2(TextoDelimitado::leArquivo(arquivo, &texto, &erro), qPrintable(erro));
  const auto registros = TextoDelimitado::registros(texto, QStringLiteral(";"));
  QCOMPARE(registros.size(), esperadas.size() + 1);
  QCOMPARE(registros.first().campos,
           (QStringList{QStringLiteral("Nome"), QStringLiteral("Endereco"),
                        QStringLiteral("Observacao")}));
  for (int i = 0; i < esperadas.size(); ++i) QCOMPARE(registros.at(i + 1).campos, esperadas[i]);
  fecha(j);
}

QTEST_MAIN(TstTextoHostilCadastros)
#include "tst_textoHostilCadastros.moc"
