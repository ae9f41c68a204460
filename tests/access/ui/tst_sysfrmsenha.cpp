/*
 * Tests the login dialog sysfrmSenha, both as the modal that SolicitaLogin opens and when opened
 * directly. initTestCase creates one AmbienteTeste that every test shares, and inserts user code 5
 * there. Tests that count messages therefore clear them first. PrincipalFalsa records
 * restauraJanela calls and the last status-bar text, so each test can check what the dialog asked
 * of the main window.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "access/Login.h"
#include "access/SenhaUsuario.h"
#include "access/ui/sysfrmSenha.h"
#include "kit/JanelaPrincipal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Records what the login window asks of the main window.
struct PrincipalFalsa : JanelaPrincipal {
  void restauraJanela() override { ++restaurada; }
  void defineBarraStatus(const QString& texto) override { barra = texto; }
  int restaurada = 0;
  QString barra;
};

}  // namespace

// The login window on its own: the re-check mode, cancelling and the help.
class TstSysfrmSenha : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void rechecagemMantemUsuario_data();
  void rechecagemMantemUsuario();
  void cancelarDevolveJanelaPrincipal();
  void ajudaDeSalvarSenha();

 private:
  // Built in initTestCase rather than the constructor, so QVERIFY can stop the run when start-up
  // fails. It lives until the test object is destroyed.
  std::unique_ptr<AmbienteTeste> a;
};

void TstSysfrmSenha::initTestCase() {
  a = std::make_unique<AmbienteTeste>();
  QVERIFY(a->inicia());
  QVERIFY(
      a->sql(QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha) "
                            "VALUES (5, 'LUIS', 'Luís', 3, ?)"),
             {*SenhaUsuario::gera(QStringLiteral("abc123"), SenhaUsuario::CustoSenha::minimo())})
          .ok());
}

void TstSysfrmSenha::rechecagemMantemUsuario_data() {
  QTest::addColumn<QString>("senha");
  QTest::addColumn<bool>("confirmado");
  QTest::newRow("senha certa") << "abc123" << true;
  QTest::newRow("senha errada, depois cancela") << "abc" << false;
}

void TstSysfrmSenha::rechecagemMantemUsuario() {
  QFETCH(QString, senha);
  QFETCH(bool, confirmado);
  auto& ctx = *a->ctx;
  // Makes ZUQ the run's user before the re-check, so the test can prove that the user is still the
  // same afterwards.
  QVERIFY(ValidaLogin(ctx, QStringLiteral("ZUQ"), QString()));
  ctx.sCarimboLogon = QStringLiteral("13/12/2026");
  a->mensagens.limpa();
  PrincipalFalsa principal;
  bool semCaixa = false, semAjuda = false;
  // SolicitaLogin blocks in the modal dialog's event loop. This zero-delay timer runs inside that
  // loop and drives the dialog. Its flags are read only after the call returns.
  QTimer::singleShot(0, this, [&] {
    auto* s = qobject_cast<sysfrmSenha*>(QApplication::activeModalWidget());
    QVERIFY(s);
    semCaixa = !s->chkSolicSenha->isVisible();
    semAjuda = !s->lblHelpSolicSenha->isVisible();
    digita(s->TxtLoginUsuario, QStringLiteral("LUIS"));
    digita(s->TxtLoginSenha, senha, false);
    QTest::keyClick(s->TxtLoginSenha, Qt::Key_Return);
    // A wrong password leaves the dialog open, and cancelling is what lets SolicitaLogin return
    // false.
    if (s->isVisible()) clica(s->lblCancelar);
  });
  QCOMPARE(SolicitaLogin(ctx, &principal, QStringLiteral("-1")), confirmado);
  QVERIFY(semCaixa);
  QVERIFY(semAjuda);
  // Whatever happened, the run's user is still ZUQ and nothing was saved.
  QCOMPARE(ctx.iCodUsuario, qint16(1));
  QCOMPARE(ctx.iNivelUsuario, qint16(1));
  QCOMPARE(ctx.sLoginUsuario, QStringLiteral("ZUQ"));
  QCOMPARE(ctx.sCarimboLogon, QStringLiteral("13/12/2026"));
  QCOMPARE(principal.restaurada, 0);
  QVERIFY(principal.barra.isEmpty());
  // Only the wrong password raises a message, and only one.
  QCOMPARE(a->mensagens.registros().size(), confirmado ? 0 : 1);
}

void TstSysfrmSenha::cancelarDevolveJanelaPrincipal() {
  PrincipalFalsa principal;
  sysfrmSenha janela(*a->ctx, &principal);
  // Set so the test can show that a cancel clears it.
  janela.NomeMenu = QStringLiteral("mnuMovDesp");
  QVERIFY(abre(janela));
  QVERIFY(janela.chkSolicSenha->isChecked());
  QVERIFY(janela.TxtLoginSenha->echoMode() == QLineEdit::Password);
  // Escape cancels the dialog. It hides, asks the main window to restore once, clears NomeMenu and
  // leaves the login unconfirmed.
  QTest::keyClick(janela.TxtLoginSenha, Qt::Key_Escape);
  QVERIFY(!janela.isVisible());
  QCOMPARE(principal.restaurada, 1);
  QVERIFY(janela.NomeMenu.isEmpty());
  QVERIFY(!a->ctx->bLoginConfirmado);

  // Dragging its background moves it.
  QVERIFY(abre(janela));
  const QPoint antes = janela.pos();
  QTest::mousePress(&janela, Qt::LeftButton, {}, QPoint(150, 30));
  // Built by hand so the move event carries the held left button. Pressing at (150,30) and moving
  // to (170,45) should shift the dialog by (20,15).
  QMouseEvent mover(QEvent::MouseMove, QPointF(170, 45), janela.mapToGlobal(QPointF(170, 45)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&janela, &mover);
  QTest::mouseRelease(&janela, Qt::LeftButton, {}, QPoint(170, 45));
  QCOMPARE(janela.pos(), antes + QPoint(20, 15));
  clica(janela.lblCancelar);
}

void TstSysfrmSenha::ajudaDeSalvarSenha() {
  a->mensagens.limpa();
  sysfrmSenha janela(*a->ctx, nullptr);
  QVERIFY(abre(janela));
  QCOMPARE(janela.lblHelpSolicSenha->toolTip(), QStringLiteral("Sobre \"Salvar senha\"..."));
  clica(janela.lblHelpSolicSenha);
  QCOMPARE(a->mensagens.registros().size(), 1);
  QCOMPARE(a->mensagens.ultimo().icone, IconeMensagem::Informacao);
  const QStringList linhas = a->mensagens.ultimo().texto.split(QStringLiteral("\r\n"));
  // The help text is split on CRLF and must come to exactly 20 lines.
  QCOMPARE(linhas.size(), 20);
  QCOMPARE(
      linhas.first(),
      QStringLiteral("Ao selecionar esta opção a senha só será solicitanda no próximo logon."));
  QCOMPARE(linhas.at(3), QStringLiteral("Você poderá acessar todos os menus que seu perfil "
                                        "tiver acesso sem digitar"));
  QCOMPARE(linhas.at(9), QStringLiteral("*** DESABILITAR ***"));
  QCOMPARE(linhas.last(), QStringLiteral("Menu > Administrador > Nível Menu"));
  QVERIFY(janela.isVisible());
  // The help leaves the dialog open, so it is closed here.
  janela.reject();
}

QTEST_MAIN(TstSysfrmSenha)
#include "tst_sysfrmsenha.moc"
