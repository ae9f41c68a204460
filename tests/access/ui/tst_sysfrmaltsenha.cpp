/*
 * Tests the password-change window sysFrmAltSenha. Each Fixture starts the environment, inserts
 * user code 2 with a minimum-cost hash of a known password, and logs in as that user through
 * ValidaLogin, so the window changes that user's password. Tests type into the three boxes and
 * press the toolbar's "salvar". They then compare the recorded messages and their icon, the
 * focused widget, the raw hash read by guardada, and ConfereSenha with the old and new passwords.
 * Each test answers "Sim" before closing, since leaving the window asks for confirmation.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "access/Login.h"
#include "access/SenhaUsuario.h"
#include "access/ui/sysFrmAltSenha.h"

#include <QLineEdit>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Kept as constants because several data rows expect them. SemSenha is the warning shown when both
// new-password boxes are blank.
const QString SemSenha = QStringLiteral(
    "Não foi informado nova senha. !!!\r\n\r\nNão precisará de senha para entrar no sistema!!");
const QString Sucesso = QStringLiteral("Senha de Maria Souza alterada com sucesso !");

struct Fixture {
  AmbienteTeste a;
  QString senhaInicial;
  Fixture() {
    [&] { QVERIFY(a.inicia()); }();
    // The minimum cost keeps hashing quick in tests, and senhaInicial later proves that a refused
    // change left the stored hash untouched.
    senhaInicial = *SenhaUsuario::gera(QStringLiteral("flor"), SenhaUsuario::CustoSenha::minimo());
    [&] {
      QVERIFY(a.sql(QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, "
                                   "Senha) VALUES (2, 'MARIA', 'Maria Souza', 5, ?)"),
                    {senhaInicial})
                  .ok());
      // The login makes code 2 the current user, whose password the window changes.
      QVERIFY(ValidaLogin(*a.ctx, QStringLiteral("MARIA"), QStringLiteral("flor")));
    }();
  }
  // Returns the raw stored value: a hash, or empty when the user has no password.
  QString guardada() {
    auto rs = a.ctx->consulta(QStringLiteral("SELECT Senha FROM systbUsuario WHERE Cod_Usu = 2"));
    return rs->texto(QStringLiteral("Senha"));
  }
};

}  // namespace

class TstSysfrmAltSenha : public QObject {
  Q_OBJECT

 private slots:
  void mensagensDaTroca_data();
  void mensagensDaTroca();
  void senhaLongaComoDigitada();
  void saidaPerguntaAntes();
  void ninguemLogado();
};

void TstSysfrmAltSenha::mensagensDaTroca_data() {
  QTest::addColumn<QString>("atual");
  QTest::addColumn<QString>("nova");
  QTest::addColumn<QString>("confirma");
  QTest::addColumn<QStringList>("mensagens");
  // An empty value instead means the change succeeded and stored an empty password.
  QTest::addColumn<QString>("novaSenha");  // "-" nothing stored
  QTest::addColumn<QString>("foco");
  QTest::newRow("troca") << "flor"
                         << "Céu azul 1"
                         << "Céu azul 1" << QStringList{Sucesso} << "Céu azul 1"
                         << "txtSenhaAtual";
  QTest::newRow("sem confirmação") << "flor"
                                   << "nova"
                                   << "" << QStringList{"Redigite a nova senha"} << "-"
                                   << "txtSenhaNovaConf";
  // A mismatch sends the focus to the confirmation box. A wrong current password sends it to the
  // current-password box.
  QTest::newRow("senhas diferentes") << "flor"
                                     << "nova1"
                                     << "nova2" << QStringList{"As senhas não conferem"} << "-"
                                     << "txtSenhaNovaConf";
  QTest::newRow("nova em branco, confirmação preenchida")
      << "flor"
      << ""
      << "nova" << QStringList{"As senhas não conferem"} << "-"
      << "txtSenhaNovaConf";
  // The comparison is case-sensitive: "Nova" and "nova" do not match.
  QTest::newRow("diferem só em maiúsculas")
      << "flor"
      << "Nova"
      << "nova" << QStringList{"As senhas não conferem"} << "-"
      << "txtSenhaNovaConf";
  QTest::newRow("senha atual errada") << "errada"
                                      << "nova"
                                      << "nova" << QStringList{"Senha não é válida !!"} << "-"
                                      << "txtSenhaAtual";
  // Both blank gives the warning and then the success message, and the stored password becomes
  // empty.
  QTest::newRow("ambas em branco: sem senha") << "flor"
                                              << ""
                                              << "" << QStringList{SemSenha, Sucesso} << ""
                                              << "txtSenhaAtual";
  // The blank-password warning comes before the current password is checked, so a wrong password
  // still shows both messages.
  QTest::newRow("em branco com senha errada")
      << "x"
      << ""
      << "" << QStringList{SemSenha, "Senha não é válida !!"} << "-"
      << "txtSenhaAtual";
  // Spaces at either end are neither trimmed nor refused.
  QTest::newRow("espaços guardados como digitados") << "flor"
                                                    << " a b "
                                                    << " a b " << QStringList{Sucesso} << " a b "
                                                    << "txtSenhaAtual";
}

void TstSysfrmAltSenha::mensagensDaTroca() {
  QFETCH(QString, atual);
  QFETCH(QString, nova);
  QFETCH(QString, confirma);
  QFETCH(QStringList, mensagens);
  QFETCH(QString, novaSenha);
  QFETCH(QString, foco);
  Fixture f;
  sysFrmAltSenha j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  digita(j.txtSenhaAtual, atual);
  digita(j.txtSenhaNova, nova);
  digita(j.txtSenhaNovaConf, confirma);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(f.a.mensagens.textos(), mensagens);
  // Only the last message's icon is compared: Critico for a refusal, Exclamacao for a success.
  QCOMPARE(f.a.mensagens.ultimo().icone,
           novaSenha == QLatin1String("-") ? IconeMensagem::Critico : IconeMensagem::Exclamacao);
  QCOMPARE(QApplication::focusWidget()->objectName(), foco);
  if (novaSenha == QLatin1String("-")) {
    QCOMPARE(f.guardada(), f.senhaInicial);
    QCOMPARE(j.txtSenhaAtual->text(), atual);  // the boxes keep what was typed
    QCOMPARE(j.txtSenhaNova->text(), nova);
  } else {
    const QString g = f.guardada();
    // After a success the stored value is a hash, never the typed text, unless the new password
    // was blank.
    QVERIFY(novaSenha.isEmpty() ? g.isEmpty() : SenhaUsuario::ehHash(g));
    QVERIFY(ConfereSenha(*f.a.ctx, QStringLiteral("MARIA"), novaSenha));
    // The old password stops working once the change succeeds.
    QVERIFY(!ConfereSenha(*f.a.ctx, QStringLiteral("MARIA"), QStringLiteral("flor")));
    QVERIFY(j.txtSenhaAtual->text().isEmpty());
    QVERIFY(j.txtSenhaNova->text().isEmpty());
    QVERIFY(j.txtSenhaNovaConf->text().isEmpty());
    auto rs = f.a.ctx->consulta(
        QStringLiteral("SELECT DataAtualizacao FROM systbUsuario WHERE Cod_Usu = 2"));
    QCOMPARE(rs->campo(0).toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  }
  f.a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(j.close());
}

// Both boxes take 60 characters, and the password is stored whole.
void TstSysfrmAltSenha::senhaLongaComoDigitada() {
  Fixture f;
  sysFrmAltSenha j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  // The typed text is 63 characters, but the box keeps only 60. That is why it equals the
  // confirmation and the save succeeds.
  QCOMPARE(j.txtSenhaAtual->maxLength(), 60);
  QCOMPARE(j.txtSenhaNova->maxLength(), 60);
  QCOMPARE(j.txtSenhaNovaConf->maxLength(), 60);
  QCOMPARE(j.txtSenhaNovaConf->echoMode(), QLineEdit::Password);
  const QString longa =
      QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVW");
  QCOMPARE(longa.size(), 60);
  digita(j.txtSenhaAtual, QStringLiteral("flor"));
  digita(j.txtSenhaNova, longa + QStringLiteral("XYZ"));
  digita(j.txtSenhaNovaConf, longa);
  gravaPng(j, QStringLiteral("sysFrmAltSenha"));
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(f.a.mensagens.textos(), QStringList{Sucesso});
  QVERIFY(ConfereSenha(*f.a.ctx, QStringLiteral("MARIA"), longa));
  // A 30-character prefix fails, which shows the full 60 characters are what is checked.
  QVERIFY(!ConfereSenha(*f.a.ctx, QStringLiteral("MARIA"), longa.left(30)));
  f.a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(j.close());
}

void TstSysfrmAltSenha::saidaPerguntaAntes() {
  Fixture f;
  sysFrmAltSenha j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  QCOMPARE(j.windowTitle(), QStringLiteral("Alteração da Senha"));
  QCOMPARE(acaoDaBarra(j, QStringLiteral("salvar"))->toolTip(), QStringLiteral("Alterar"));
  QCOMPARE(acaoDaBarra(j, QStringLiteral("sair"))->toolTip(), QStringLiteral("Sair"));
  QVERIFY(!acaoDaBarra(j, QStringLiteral("novo")));
  digita(j.txtSenhaAtual, QStringLiteral("flor"));
  // With no answer scripted the recorded reply is "Não", so the window stays open and keeps the
  // typed text.
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("sair")));  // no answer: "Não"
  QVERIFY(j.isVisible());
  const auto& r = f.a.mensagens.ultimo();
  QCOMPARE(r.texto, QStringLiteral("Confirma a Saída da Tela?"));
  QCOMPARE(r.icone, IconeMensagem::Pergunta);
  QCOMPARE(r.botoes, BotoesMensagem::SimNao);
  QCOMPARE(r.titulo, QStringLiteral("Alteração da Senha"));
  QCOMPARE(r.resposta, RespostaMensagem::Nao);
  QCOMPARE(j.txtSenhaAtual->text(), QStringLiteral("flor"));
  f.a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("sair")));
  QVERIFY(!j.isVisible());
}

void TstSysfrmAltSenha::ninguemLogado() {
  Fixture f;
  // With nobody logged in, saving with empty boxes gives the blank-password warning and then the
  // refusal.
  f.a.ctx->resetaUsuario();
  sysFrmAltSenha j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(f.a.mensagens.textos(), (QStringList{SemSenha, "Senha não é válida !!"}));
  f.a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(j.close());
}

QTEST_MAIN(TstSysfrmAltSenha)
#include "tst_sysfrmaltsenha.moc"
