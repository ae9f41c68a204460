// The export window as a person uses it: the password asked once when the
// book holds a protected contact (and what is left out without it), a
// group chosen, columns unticked, another delimiter, and the file written.
#include "ContatosTeste.h"
#include "contacts/ui/frmExportaContato.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;
using namespace zuq::ContatosTeste;

namespace {

// Reads column 1 of each top-level row, which holds the name (Nome is the second title in
// Titulos), so tests compare who is listed in display order.
QStringList nomesListados(const QTreeWidget* lista) {
  QStringList r;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(1);
  return r;
}

// The header row written when all 13 columns are ticked: every title is followed by the delimiter,
// the last one included, and the row ends in CRLF.
const QByteArray Titulos =
    "Grupo;Nome;TelCelFax;Email;Endereco;Nota;DataNasc;TelCasa;TelComercial;TelFax;TelOutros;"
    "Observacao;SolicitaSenha;\r\n";

}  // namespace

class TstFrmExportaContato : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void protegidosSoComSenha_data();
  void protegidosSoComSenha();
  void colunasEDelimitador();

 private:
  // One environment is built in initTestCase and shared by every test; init resets its agenda and
  // messages before each one.
  std::unique_ptr<AmbienteTeste> a_;
};

void TstFrmExportaContato::initTestCase() {
  a_ = std::make_unique<AmbienteTeste>();
  QVERIFY(a_->inicia());
}

void TstFrmExportaContato::init() {
  // Clearing the messages after preparing the agenda makes mensagens.ultimo() reflect only what
  // the current test triggers.
  QVERIFY(preparaAgenda(*a_));
  a_->mensagens.limpa();
}

// Every queued answer must have been used, so a prompt the form never showed fails the test.
void TstFrmExportaContato::cleanup() { QCOMPARE(a_->mensagens.respostasPendentes(), 0); }

void TstFrmExportaContato::protegidosSoComSenha_data() {
  QTest::addColumn<QString>("senha");
  QTest::newRow("login cancelado") << QString();
  QTest::newRow("senha errada") << QStringLiteral("errada");
  QTest::newRow("senha certa") << Senha;
}

void TstFrmExportaContato::protegidosSoComSenha() {
  QFETCH(QString, senha);
  // Only the correct password counts as confirmed; a cancelled login and a wrong password both
  // hide protected contacts.
  const bool confirmado = senha == Senha;
  PrincipalTeste principal(*a_->ctx);
  int logins = 0;
  // The answer is queued before the form is built because the password is asked while it opens;
  // logins counts the prompts and must end at exactly 1.
  respondeLogin(this, senha, &logins);
  frmExportaContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  QCOMPARE(logins, 1);
  QCOMPARE(frm.windowTitle(), QStringLiteral("Exporta Contatos"));
  QCOMPARE(frm.lblProtegidos->isVisible(), !confirmado);
  QCOMPARE(frm.lblProtegidos->text(),
           QStringLiteral("Contatos protegidos por senha não são listados nem exportados."));

  // The first group, every column ticked, the list as the file will be.
  QCOMPARE(frm.cboGrupo->count(), 2);
  QCOMPARE(frm.cboGrupo->currentText(), QStringLiteral("Família"));
  QCOMPARE(frm.lvwAgenda->columnCount(), 13);
  QCOMPARE(frm.lvwAgenda->headerItem()->text(5), QStringLiteral("Nota"));
  QCOMPARE(frm.lstColunas->count(), 13);
  QCOMPARE(frm.lstColunas->marcados().size(), 13);
  QCOMPARE(frm.txtDelimitador->text(), QStringLiteral(";"));
  // Ana is protected (her last exported field is True), so only Bruno is listed without the
  // password.
  QCOMPARE(nomesListados(frm.lvwAgenda),
           confirmado ? QStringList({"Ana", "Bruno"}) : QStringList({"Bruno"}));
  // Bruno's row moves from index 1 to 0 when Ana is hidden.
  const QTreeWidgetItem* bruno = frm.lvwAgenda->topLevelItem(confirmado ? 1 : 0);
  // The list shows the note as plain text, while the file keeps it whole.
  QCOMPARE(bruno->text(5), QStringLiteral("Aniversário: 15/03 Ligar à tarde"));
  QCOMPARE(bruno->text(6), QStringLiteral("14/12/1980"));
  QCOMPARE(bruno->text(12), QStringLiteral("False"));
  gravaPng(frm, confirmado ? QStringLiteral("frmExportaContato")
                           : QStringLiteral("frmExportaContato-sem-senha"));

  const QString arquivo = a_->pasta.filePath(QStringLiteral("familia.txt"));
  // The file name is queued before the click so the save dialog returns it.
  a_->arquivos.responde(arquivo);
  clica(frm.cmdImportarDados);
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Salvo com sucesso !"));
  QVERIFY(a_->progresso.eventos.contains(QStringLiteral("inicia:Aguarde... Salvando Contatos")));
  // The note keeps its rich text whole, between quotes for its ";".
  QByteArray esperado = "\xef\xbb\xbf" + Titulos;
  if (confirmado) esperado += "Fam\xc3\xadlia;Ana;;ana@familia;;;;;;;;;True\r\n";
  // Data rows have no trailing delimiter, unlike the header. The note is wrapped in quotes, and
  // each quote inside it is doubled.
  esperado +=
      "Fam\xc3\xadlia;Bruno;;bruno@familia;;\"" +
      QString(NotaRtfExemplo).replace(QStringLiteral("\""), QStringLiteral("\"\"")).toUtf8() +
      "\";14/12/1980;;;;;;False\r\n";
  QCOMPARE(leArquivo(arquivo), esperado);
}

void TstFrmExportaContato::colunasEDelimitador() {
  PrincipalTeste principal(*a_->ctx);
  respondeLogin(this, Senha);
  frmExportaContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  QVERIFY(frm.incluiProtegidos());
  QVERIFY(escolhe(frm.cboGrupo, QStringLiteral("Trabalho")));
  QCOMPARE(nomesListados(frm.lvwAgenda), QStringList{"Ana"});
  QCOMPARE(frm.lvwAgenda->topLevelItem(0)->text(3), QStringLiteral("ana@trabalho"));

  // Only the name and the e-mail, with "|" between them.
  for (int i = 0; i < frm.lstColunas->count(); ++i)
    if (i != 1 && i != 3) clicaMarca(*frm.lstColunas, i);
  QCOMPARE(frm.lstColunas->marcados(), (QList<int>{1, 3}));
  digita(frm.txtDelimitador, QStringLiteral("|"));
  const QString arquivo = a_->pasta.filePath(QStringLiteral("trabalho.txt"));
  a_->arquivos.responde(arquivo);
  clica(frm.cmdImportarDados);
  QCOMPARE(leArquivo(arquivo), QByteArray("\xef\xbb\xbfNome|Email|\r\nAna|ana@trabalho\r\n"));

  // A cancelled dialog and no column ticked write nothing.
  a_->mensagens.limpa();
  // Nothing is queued on arquivos this time, so the dialog gives no file and the form reports an
  // invalid file.
  clica(frm.cmdImportarDados);
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Arquivo Inválido!"));
  // Ticking 1 and 3 again unticks them, leaving no column.
  clicaMarca(*frm.lstColunas, 1);
  clicaMarca(*frm.lstColunas, 3);
  QVERIFY(frm.lstColunas->marcados().isEmpty());
  clica(frm.cmdImportarDados);
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Marque ao menos uma coluna para exportar."));
  // Neither failed attempt touched the file written earlier.
  QCOMPARE(leArquivo(arquivo), QByteArray("\xef\xbb\xbfNome|Email|\r\nAna|ana@trabalho\r\n"));

  // Minimised, it comes back to its normal state.
  frm.showMinimized();
  QVERIFY(frm.windowState() & Qt::WindowMinimized);
  // QTRY_VERIFY polls until the form has restored itself.
  QTRY_VERIFY(!(frm.windowState() & Qt::WindowMinimized));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstFrmExportaContato)
#include "tst_frmexportacontato.moc"
