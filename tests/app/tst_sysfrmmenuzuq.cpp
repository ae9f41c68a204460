#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "access/SenhaUsuario.h"
#include "access/ui/sysfrmAcessoMenu.h"
#include "access/ui/sysfrmSenha.h"
#include "app/sysfrmMenuZUQ.h"
#include "expenses/ui/AbaReceitasMes.h"
#include "expenses/ui/frmMovDesp.h"
#include "kit/IconesZuq.h"
#include "kit/PlanilhaZuq.h"
#include "kit/RegistroJanelas.h"
#include "kit/sysfrmApresent.h"
#include "kit/sysfrmMensagem.h"
#include "util/DiaSerial.h"
#include "util/UsuarioSistema.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Stands in for a window that a menu row names.
class JanelaFalsa : public QWidget {
 public:
  JanelaFalsa(ContextoSistema&, JanelaPrincipal*) { resize(240, 120); }
};

// A run of the program: a fresh data folder, the main window loaded with the
// windows that exist plus a stand-in for "Categorias" and a "Backup" function.
struct Programa {
  explicit Programa(QDateTime agora = QDateTime(QDate(2026, 12, 13), QTime(10, 0))) : a(agora) {
    iniciou = a.inicia();
    registraJanelasDoPrograma(registro);
    registro.janela<JanelaFalsa>(QStringLiteral("frmCadCategoria"));
    registro.funcao(QStringLiteral("BackUPDB"), [this](ContextoSistema&, QWidget*) {
      ++funcoes;
      menuVisivelNaFuncao = menu->isVisible();
    });
  }
  ~Programa() { menu.reset(); }

  bool carrega() {
    preparaEstilo();
    menu = std::make_unique<sysfrmMenuZUQ>(*a.ctx, registro);
    menu->Carrega_MDI();
    if (!QTest::qWaitForWindowExposed(menu.get())) return false;
    return QTest::qWaitFor([this] { return !menu->animando(); }, 3000);
  }

  // Ends the run and starts the program again on the same data and settings.
  bool reinicia() {
    menu.reset();
    const QString config = a.ctx->configuracoes().fileName();
    Servicos s = a.ctx->servicos();
    a.ctx.reset();
    a.ctx = std::make_unique<ContextoSistema>(s, ContextoSistema::criaConfiguracoes(config));
    return IniciaSistema(*a.ctx, a.pastaDados()) && carrega();
  }

  AmbienteTeste a;
  RegistroJanelas registro;
  std::unique_ptr<sysfrmMenuZUQ> menu;
  bool iniciou = false;
  int funcoes = 0;
  bool menuVisivelNaFuncao = true;
};

// Clicks a menu entry as a person does (its folder opened first).
void clicaMenu(sysfrmMenuZUQ& menu, const QString& chave) {
  QTreeWidgetItem* item = menu.noDoMenu(chave);
  QVERIFY2(item, qPrintable(chave));
  for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
  QTreeWidget& t = *menu.lsvMenunew;
  t.scrollToItem(item);
  QCOMPARE(t.itemAt(t.visualItemRect(item).center()), item);
  QTest::mouseClick(menu.lsvMenunew->viewport(), Qt::LeftButton, {},
                    menu.lsvMenunew->visualItemRect(item).center());
  processa();
}

// The message window showing this title, if one is on the screen.
sysfrmMensagem* mensagemVisivel(const QString& titulo) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<sysfrmMensagem*>(w);
        m && m->isVisible() && m->lblTitulo->text() == titulo)
      return m;
  return nullptr;
}

int janelasFalsas() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<JanelaFalsa*>(w) && w->isVisible()) ++n;
  return n;
}

}  // namespace

// The main window: its tree, the dispatch of entries with login and access
// level, the window chrome and the notices, driven as a person uses them.
class TstSysfrmMenuZUQ : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void arvoreDoBancoNovo();
  void entradaProtegidaPedeLoginEAbreUmaVez();
  void cadastrosAbremPeloMenu();
  void receitasAntigasAbremOMes();
  void carimboSalvoPoupaLoginAteReiniciar();
  void restoreRodaARestauracao();
  void nivel5NaoAbreNivelMenu();
  void trocarUsuarioSemLogin();
  void linhasInvalidasDoMenu();
  void editorDoMenuReconstroiArvore();
  void posicaoVoltaNoReinicio();
  void enrolaMinimizaESai();
  void avisosDeAniversarioEVencidas();
  void semAvisosIconesOcultos();

 private:
  // Answers the login window the next time it opens modally.
  void aoAbrirLogin(std::function<void(sysfrmSenha&)> acoes);
  QPointer<QTimer> esperaLogin_;
  bool loginAbriu_ = false;
  // Closes a login window that no step of the test expected, so that a
  // failing test fails instead of waiting on it.
  QTimer guarda_;
  bool loginInesperado_ = false;
};

void TstSysfrmMenuZUQ::aoAbrirLogin(std::function<void(sysfrmSenha&)> acoes) {
  loginAbriu_ = false;
  auto* t = new QTimer(this);
  esperaLogin_ = t;
  t->setInterval(5);
  connect(t, &QTimer::timeout, this, [this, t, acoes] {
    auto* s = qobject_cast<sysfrmSenha*>(QApplication::activeModalWidget());
    if (!s) return;
    t->stop();
    t->deleteLater();
    loginAbriu_ = true;
    (void)QTest::qWaitForWindowExposed(s);
    acoes(*s);
    if (s->isVisible()) s->reject();
  });
  t->start();
}

void TstSysfrmMenuZUQ::init() {
  loginInesperado_ = false;
  guarda_.setInterval(200);
  guarda_.disconnect();
  connect(&guarda_, &QTimer::timeout, this, [this] {
    auto* s = qobject_cast<sysfrmSenha*>(QApplication::activeModalWidget());
    if (s && !esperaLogin_) {
      loginInesperado_ = true;
      s->reject();
    }
  });
  guarda_.start();
}

void TstSysfrmMenuZUQ::cleanup() {
  guarda_.stop();
  QVERIFY2(!loginInesperado_, "a janela de login abriu sem que o teste esperasse");
  delete esperaLogin_.data();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<JanelaFalsa*>(w) || qobject_cast<sysfrmMensagem*>(w)) delete w;
}

void TstSysfrmMenuZUQ::arvoreDoBancoNovo() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  QTreeWidget& t = *m.lsvMenunew;
  int total = 0;
  for (QTreeWidgetItemIterator it(&t); *it; ++it) ++total;
  QCOMPARE(total, 43);
  QCOMPARE(t.topLevelItemCount(), 8);
  const auto imagem = [&](const QString& chave) {
    return m.noDoMenu(chave)->data(0, sysfrmMenuZUQ::PapelImagem).toString();
  };
  const auto cinza = [&](const QString& chave) {
    return m.noDoMenu(chave)->foreground(0).color() == QColor(0x80, 0x80, 0x80);
  };
  for (const char* pasta :
       {"mnu1200Mov", "mnu21000Cad", "mnu3100Oper", "mnu4100ADM", "mnu5100Rel"}) {
    QCOMPARE(imagem(QString::fromLatin1(pasta)), QStringLiteral("exp"));
    QVERIFY(!cinza(QString::fromLatin1(pasta)));
  }
  for (const char* vazio : {"mnuUltAcess", "mnuRelClientes"}) {
    QCOMPARE(imagem(QString::fromLatin1(vazio)), QStringLiteral("end"));
    QVERIFY(cinza(QString::fromLatin1(vazio)));
    QCOMPARE(m.noDoMenu(QString::fromLatin1(vazio))->data(0, sysfrmMenuZUQ::PapelTag).toString(),
             QStringLiteral("1      "));
  }
  // "Restore" has no object in the database; the program gives it the restore.
  QCOMPARE(imagem(QStringLiteral("mnuOperRest")), QStringLiteral("senha"));
  QVERIFY(!cinza(QStringLiteral("mnuOperRest")));
  QCOMPARE(m.noDoMenu(QStringLiteral("mnuOperRest"))->data(0, sysfrmMenuZUQ::PapelTag).toString(),
           QStringLiteral("1funcaoRestauraDB"));
  // "Folha de Pagamento" has no object but has children: a folder, not grey.
  QTreeWidgetItem* folha = m.noDoMenu(QStringLiteral("mnuCadFolhaPgto"));
  QCOMPARE(folha->text(0), QStringLiteral("Folha de Pagamento"));
  QCOMPARE(imagem(QStringLiteral("mnuCadFolhaPgto")), QStringLiteral("exp"));
  QVERIFY(!cinza(QStringLiteral("mnuCadFolhaPgto")));
  QCOMPARE(folha->childCount(), 3);
  QCOMPARE(folha->parent(), m.noDoMenu(QStringLiteral("mnu21000Cad")));
  QCOMPARE(m.noDoMenu(QStringLiteral("mnuMovDesp"))->data(0, sysfrmMenuZUQ::PapelTag).toString(),
           QStringLiteral("1form  frmMovDesp"));
  QCOMPARE(m.noDoMenu(QStringLiteral("mnuMovDesp"))->text(0), QStringLiteral("Vuvovize/Receitas"));
  QCOMPARE(imagem(QStringLiteral("mnuMovDesp")), QStringLiteral("senha"));
  QCOMPARE(imagem(QStringLiteral("mnu9100NovoUsu")), QStringLiteral("edit"));

  // Loaded rolled down, on top, with the operating-system user in the status.
  QCOMPARE(m.height(), m.alturaTotal());
  QVERIFY(m.windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(m.windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(m.lblBarraDireita->text(), zuqUserName().toUpper());
  QVERIFY(m.imgHelp->toolTip().startsWith(QStringLiteral("Sobre Vuvovize ZUQ - Versão ")));

  // Folders and grey placeholders do nothing when clicked.
  for (const char* chave : {"mnu1200Mov", "mnuUltAcess", "mnuRelClientes"}) {
    clicaMenu(m, QString::fromLatin1(chave));
    QVERIFY(m.isVisible());
  }
  QVERIFY(!QApplication::activeModalWidget());
  QVERIFY2(p.a.mensagens.registros().isEmpty(), qPrintable(p.a.mensagens.textos().join('|')));

  t.collapseAll();
  m.noDoMenu(QStringLiteral("mnu3100Oper"))->setExpanded(true);
  m.noDoMenu(QStringLiteral("mnu4100ADM"))->setExpanded(true);
  t.setCurrentItem(m.noDoMenu(QStringLiteral("mnuOperBkp")));
  t.scrollToTop();
  gravaPng(m, QStringLiteral("sysfrmMenuZUQ"));

  // The help image shows the presentation window.
  QTest::mouseClick(m.imgHelp, Qt::LeftButton);
  auto* apresentacao = m.findChild<sysfrmApresent*>();
  QVERIFY(apresentacao);
  QTRY_VERIFY(apresentacao->isVisible());
}

void TstSysfrmMenuZUQ::entradaProtegidaPedeLoginEAbreUmaVez() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;

  // Nobody logged in: "Categorias" asks; cancelling opens nothing.
  bool menuVisivel = true, caixaMarcada = false, ajudaVisivel = false;
  QString usuarioSugerido;
  aoAbrirLogin([&](sysfrmSenha& s) {
    menuVisivel = m.isVisible();
    usuarioSugerido = s.TxtLoginUsuario->text();
    caixaMarcada = s.chkSolicSenha->isChecked();
    ajudaVisivel = s.lblHelpSolicSenha->isVisible();
    clica(s.lblCancelar);
  });
  clicaMenu(m, QStringLiteral("mnuCadCategoria"));
  QVERIFY(loginAbriu_);
  QVERIFY2(!menuVisivel, "a janela principal se esconde enquanto o login está aberto");
  QCOMPARE(usuarioSugerido, QStringLiteral("ZUQ"));
  QVERIFY(caixaMarcada);
  QVERIFY(ajudaVisivel);
  QCOMPARE(janelasFalsas(), 0);
  QTRY_VERIFY(m.isVisible());
  QCOMPARE(p.a.ctx->iCodUsuario, qint16(0));

  // "ZUQ" with an empty password opens it; the main window waits hidden.
  aoAbrirLogin([&](sysfrmSenha& s) { QTest::keyClick(s.TxtLoginSenha, Qt::Key_Return); });
  clicaMenu(m, QStringLiteral("mnuCadCategoria"));
  QVERIFY(loginAbriu_);
  QCOMPARE(janelasFalsas(), 1);
  QCOMPARE(p.a.ctx->iCodUsuario, qint16(1));
  QCOMPARE(p.a.ctx->iNivelUsuario, qint16(1));
  QCOMPARE(m.lblBarraDireita->text(), QStringLiteral("ZUQ [ADMINISTRADOR]"));
  QVERIFY(!m.isVisible());
  QWidget* aberta = m.janelaAberta(QStringLiteral("frmCadCategoria"));
  QVERIFY(aberta && aberta->isVisible());

  // Brought back (as from the notification area) while it is open, the same
  // entry raises the open window instead of opening a second one.
  aberta->showMinimized();
  m.restauraJanela();
  QVERIFY(m.isVisible());
  clicaMenu(m, QStringLiteral("mnuCadCategoria"));
  QCOMPARE(janelasFalsas(), 1);
  QVERIFY(!(aberta->windowState() & Qt::WindowMinimized));
  QVERIFY(!m.isVisible());

  // Closing it brings the main window back.
  aberta->close();
  QTRY_VERIFY(m.isVisible());
  QTRY_VERIFY(!m.janelaAberta(QStringLiteral("frmCadCategoria")));
  QVERIFY2(p.a.mensagens.registros().isEmpty(), qPrintable(p.a.mensagens.textos().join('|')));
}

void TstSysfrmMenuZUQ::carimboSalvoPoupaLoginAteReiniciar() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.carrega());
  aoAbrirLogin([&](sysfrmSenha& s) { clica(s.lblOk); });
  clicaMenu(*p.menu, QStringLiteral("mnuOperBkp"));
  QVERIFY(loginAbriu_);
  QCOMPARE(p.funcoes, 1);
  QVERIFY2(!p.menuVisivelNaFuncao, "escondida enquanto a função roda");
  QVERIFY(p.menu->isVisible());

  // Same run: the saved logon stamp spares a second login.
  aoAbrirLogin([&](sysfrmSenha& s) { clica(s.lblOk); });
  clicaMenu(*p.menu, QStringLiteral("mnuOperBkp"));
  QVERIFY(!loginAbriu_);
  QCOMPARE(p.funcoes, 2);
  delete esperaLogin_.data();

  // After a restart the login is asked again.
  QVERIFY(p.reinicia());
  QCOMPARE(p.a.ctx->iCodUsuario, qint16(0));
  aoAbrirLogin([&](sysfrmSenha& s) { clica(s.lblCancelar); });
  clicaMenu(*p.menu, QStringLiteral("mnuOperBkp"));
  QVERIFY(loginAbriu_);
  QCOMPARE(p.funcoes, 2);
  QVERIFY(p.menu->isVisible());

  // Unticked "Salvar senha no logon": every protected entry asks.
  aoAbrirLogin([&](sysfrmSenha& s) {
    s.chkSolicSenha->setChecked(false);
    clica(s.lblOk);
  });
  clicaMenu(*p.menu, QStringLiteral("mnuOperBkp"));
  QVERIFY(loginAbriu_);
  QCOMPARE(p.funcoes, 3);
  aoAbrirLogin([&](sysfrmSenha& s) { clica(s.lblOk); });
  clicaMenu(*p.menu, QStringLiteral("mnuOperBkp"));
  QVERIFY(loginAbriu_);
  QCOMPARE(p.funcoes, 4);
}

// The "Restore" row, a placeholder in the database, runs the restore after
// the login: its open dialog, here cancelled.
void TstSysfrmMenuZUQ::restoreRodaARestauracao() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.carrega());
  aoAbrirLogin([&](sysfrmSenha& s) { clica(s.lblOk); });
  clicaMenu(*p.menu, QStringLiteral("mnuOperRest"));
  QVERIFY(loginAbriu_);
  QCOMPARE(p.a.arquivos.pedidos.size(), 1);
  QVERIFY(p.a.arquivos.pedidos.first().startsWith(QStringLiteral("abrir|Restore|")));
  QCOMPARE(p.a.mensagens.textos(), QStringList{QStringLiteral("Arquivo Inválido!")});
  QVERIFY(p.menu->isVisible());
}

void TstSysfrmMenuZUQ::nivel5NaoAbreNivelMenu() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(
      p.a.sql(QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha) "
                             "VALUES (7, 'MARIA', 'Maria', 5, ?)"),
              {*SenhaUsuario::gera(QStringLiteral("flor1"), SenhaUsuario::CustoSenha::minimo())})
          .ok());
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  aoAbrirLogin([&](sysfrmSenha& s) {
    digita(s.TxtLoginUsuario, QStringLiteral("maria"));
    digita(s.TxtLoginSenha, QStringLiteral("flor1"), false);
    clica(s.lblOk);
  });
  clicaMenu(m, QStringLiteral("mnuAdmNivelmenu"));
  QVERIFY(loginAbriu_);
  QCOMPARE(p.a.mensagens.textos(),
           QStringList{QStringLiteral("Usuário existente, porem não tem acesso a este menu!")});
  QCOMPARE(p.a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(p.a.ctx->iCodUsuario, qint16(7));
  QTRY_VERIFY(m.isVisible());
  QVERIFY(!QApplication::activeModalWidget());

  // Asked again, the user may keep the current login: nothing opens.
  p.a.mensagens.limpa();
  p.a.mensagens.responde(RespostaMensagem::Nao);
  aoAbrirLogin([&](sysfrmSenha& s) { clica(s.lblCancelar); });
  clicaMenu(m, QStringLiteral("mnuAdmNivelmenu"));
  QVERIFY(!loginAbriu_);
  QCOMPARE(
      p.a.mensagens.textos(),
      QStringList{QStringLiteral("Usuário não tem acesso ao menu. Deseja trocar de usuário?")});
  QVERIFY(m.isVisible());
  delete esperaLogin_.data();

  // A level-10 entry opens for her; her refused login saved no logon stamp,
  // so she is asked again.
  aoAbrirLogin([&](sysfrmSenha& s) {
    digita(s.TxtLoginUsuario, QStringLiteral("MARIA"));
    digita(s.TxtLoginSenha, QStringLiteral("flor1"), false);
    clica(s.lblOk);
  });
  clicaMenu(m, QStringLiteral("mnuCadCategoria"));
  QVERIFY(loginAbriu_);
  QCOMPARE(janelasFalsas(), 1);
}

// The catalogue, rate-table, administration and ledger windows of a new
// database, each from its entry, with its caption.
void TstSysfrmMenuZUQ::cadastrosAbremPeloMenu() {
  Programa p;
  QVERIFY(p.iniciou);
  registraJanelasDoPrograma(p.registro);  // the real "Categorias" again
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  struct Entrada {
    const char* entrada;
    const char* nome;
    const char* titulo;
    bool confirmaSaida = false;  // closing asks "Confirma a Saída da Tela?"
    bool voltaMenu = true;       // the main window comes back when it closes
  };
  const QList<Entrada> entradas = {
      {"mnuCadCategoria", "frmCadCategoria", "Cadastro de Categorias"},
      {"mnuCadVuvovize", "frmCadVuvovize", "Cadastro de Vuvovize"},
      {"mnuCadTipoVuvovize", "frmCadTipoVuvovize", "Cadastro de tipo de despesas"},
      {"mnuCadReceita", "frmCadReceitas", "Cadastro de Receitas"},
      {"mnuCadCalcFolPgtoINSS", "frmCadTabINSS", "Cadastro tabela INSS"},
      {"mnuCadCalcFolPgtoIRF", "frmCadTabIRF", "Cadastro tabela IRF"},
      {"mnuCadCalcFolPgtoDiv", "frmCadTabDivFolPgto", "Cadastro tabela Diversas"},
      {"mnuMovDesp", "frmMovDesp", "Movimentação Vuvovize - (13/12/2026)"},
      {"mnuGerUsu", "sysfrmUsuario", "Cadastro de Usuários"},
      {"mnuAdmNivelmenu", "sysfrmAcessoMenu", "Acesso Menu"},
      {"mnuArqAltSenha", "sysFrmAltSenha", "Alteração da Senha", true, false},
  };
  bool primeira = true;
  for (const Entrada& e : entradas) {
    if (primeira)
      aoAbrirLogin([&](sysfrmSenha& s) { QTest::keyClick(s.TxtLoginSenha, Qt::Key_Return); });
    clicaMenu(m, QString::fromLatin1(e.entrada));
    if (primeira) QVERIFY(loginAbriu_);
    primeira = false;
    QPointer<QWidget> aberta = m.janelaAberta(QString::fromLatin1(e.nome));
    QVERIFY2(aberta && aberta->isVisible(), e.entrada);
    QCOMPARE(aberta->windowTitle(), QString::fromUtf8(e.titulo));
    QVERIFY(!m.isVisible());
    if (e.confirmaSaida) p.a.mensagens.responde(RespostaMensagem::Sim);
    aberta->close();
    QTRY_VERIFY(!aberta);
    if (e.voltaMenu) QTRY_VERIFY2(m.isVisible(), e.entrada);
    m.restauraJanela();
  }
  QCOMPARE(p.a.mensagens.textos(), QStringList{QStringLiteral("Confirma a Saída da Tela?")});
}

// A row of the time when income had its own window names "frmMovReceita":
// it opens the month ledger on its income tab, the same window as
// "Vuvovize/Receitas".
void TstSysfrmMenuZUQ::receitasAntigasAbremOMes() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.a.sql(QStringLiteral("INSERT INTO systbNivelMenu (Nome_Menu, Desc_Menu, Nivel_Acesso, "
                                 "Nome_Menu_Pai, Objeto, TipoObjeto, AtivaSenha, MenuAtivo) "
                                 "VALUES ('mnuMovReceita', 'Receitas', 10, 'mnu1200Mov', "
                                 "'frmMovReceita', 'form', 0, -1)"))
              .ok());
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  clicaMenu(m, QStringLiteral("mnuMovReceita"));
  QPointer<frmMovDesp> mes =
      qobject_cast<frmMovDesp*>(m.janelaAberta(QStringLiteral("frmMovDesp")));
  QVERIFY(mes && mes->isVisible());
  QCOMPARE(m.janelaAberta(QStringLiteral("frmMovReceita")), mes.data());
  QCOMPARE(mes->sstabMovimentoDespRec->currentWidget(), static_cast<QWidget*>(mes->abaReceitas));
  QVERIFY(!m.isVisible());

  // Chosen again while the ledger is open: the same window, on its income tab.
  mes->sstabMovimentoDespRec->setCurrentIndex(0);
  m.restauraJanela();
  clicaMenu(m, QStringLiteral("mnuMovReceita"));
  QCOMPARE(m.janelaAberta(QStringLiteral("frmMovDesp")), mes.data());
  QCOMPARE(mes->sstabMovimentoDespRec->currentIndex(), 1);
  int ledgers = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<frmMovDesp*>(w) && w->isVisible()) ++ledgers;
  QCOMPARE(ledgers, 1);
  mes->close();
  QTRY_VERIFY(!mes);
  QTRY_VERIFY(m.isVisible());
  QVERIFY2(p.a.mensagens.registros().isEmpty(), qPrintable(p.a.mensagens.textos().join('|')));
}

void TstSysfrmMenuZUQ::trocarUsuarioSemLogin() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  clicaMenu(m, QStringLiteral("mnu9100NovoUsu"));
  auto* s = qobject_cast<sysfrmSenha*>(m.janelaAberta(QStringLiteral("sysfrmSenha")));
  QVERIFY(s);
  QVERIFY(abre(*s));
  QVERIFY(!s->isModal());
  QVERIFY(s->NomeMenu.isEmpty());
  QVERIFY(!m.isVisible());
  QCOMPARE(s->TxtLoginUsuario->text(), QStringLiteral("ZUQ"));
  gravaPng(*s, QStringLiteral("sysfrmSenha"));

  // Wrong password: the hint, the box emptied, the user kept, nobody logged in.
  digita(s->TxtLoginSenha, QStringLiteral("errada"), false);
  clica(s->lblOk);
  QCOMPARE(p.a.mensagens.textos(),
           QStringList{QStringLiteral("Senha não é válida !!\r\n\r\nCaso seja primeiro acesso:\r\n"
                                      "Utilize o usuário 'ZUQ' e não digite senha.")});
  QCOMPARE(p.a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(s->isVisible());
  QVERIFY(s->TxtLoginSenha->text().isEmpty());
  QCOMPARE(s->TxtLoginUsuario->text(), QStringLiteral("ZUQ"));
  QCOMPARE(p.a.ctx->iCodUsuario, qint16(0));

  // Blank user: focus back to the user box, nothing asked.
  p.a.mensagens.limpa();
  digita(s->TxtLoginUsuario, QStringLiteral("   "), false);
  clica(s->lblOk);
  QVERIFY(p.a.mensagens.registros().isEmpty());
  QVERIFY(s->isVisible());

  // Right: the window closes and the main window comes back with the user.
  QPointer<sysfrmSenha> vigia = s;
  digita(s->TxtLoginUsuario, QStringLiteral("ZUQ"));
  QTest::keyClick(s->TxtLoginSenha, Qt::Key_Return);
  QTRY_VERIFY(!vigia);
  QTRY_VERIFY(m.isVisible());
  QCOMPARE(p.a.ctx->iCodUsuario, qint16(1));
  QCOMPARE(m.lblBarraDireita->text(), QStringLiteral("ZUQ [ADMINISTRADOR]"));
}

void TstSysfrmMenuZUQ::linhasInvalidasDoMenu() {
  Programa p;
  QVERIFY(p.iniciou);
  const auto linha = [&](const QString& nome, const QString& pai, const QString& objeto,
                         const QString& tipo) {
    QVERIFY(
        p.a.sql(QStringLiteral("INSERT INTO systbNivelMenu (Nome_Menu, Desc_Menu, Nivel_Acesso, "
                               "Nome_Menu_Pai, Objeto, TipoObjeto, AtivaSenha, MenuAtivo) "
                               "VALUES (?, ?, 10, ?, ?, ?, 0, -1)"),
                {nome, nome, pai, objeto, tipo})
            .ok());
  };
  linha(QStringLiteral("mnuTipoRuim"), QString(), QStringLiteral("frmQualquer"),
        QStringLiteral("janela"));
  linha(QStringLiteral("mnuSemJanela"), QString(), QStringLiteral("frmAindaNaoExiste"),
        QStringLiteral("form"));
  linha(QStringLiteral("mnuSemFuncao"), QString(), QStringLiteral("RelQueNaoHa"),
        QStringLiteral("funcao"));
  linha(QStringLiteral("mnuOrfao"), QStringLiteral("zzzPaiQueNaoHa"), QStringLiteral("frmX"),
        QStringLiteral("form"));
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;

  // A row whose parent is missing is left out; the rest of the tree is built.
  QVERIFY(p.a.mensagens.registros().isEmpty());
  QVERIFY(m.noDoMenu(QStringLiteral("mnuCadCalcFolPgtoIRF")));
  QVERIFY(m.noDoMenu(QStringLiteral("mnuAdmNivelmenu")));
  QVERIFY(!m.noDoMenu(QStringLiteral("mnuOrfao")));

  p.a.mensagens.limpa();
  clicaMenu(m, QStringLiteral("mnuTipoRuim"));
  QCOMPARE(p.a.mensagens.ultimo().texto,
           QStringLiteral("Tipo(form/funcao) ou Objeto inválido! (Tabela:systbNivelMenu "
                          "Objeto:frmQualquer Tipo:janela)"));
  QCOMPARE(p.a.mensagens.ultimo().titulo, QStringLiteral("AbreFormStoredProc"));
  QCOMPARE(p.a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(m.isVisible());

  clicaMenu(m, QStringLiteral("mnuSemJanela"));
  QVERIFY(p.a.mensagens.ultimo().texto.startsWith(
      QStringLiteral(" [frmAindaNaoExiste não encontrado! -AbreFormStoredProc]\r\n424")));
  QVERIFY(m.isVisible());
  clicaMenu(m, QStringLiteral("mnuSemFuncao"));
  QVERIFY(p.a.mensagens.ultimo().texto.startsWith(
      QStringLiteral(" [RelQueNaoHa não encontrado! -AbreFormStoredProc]\r\n438")));
  QVERIFY(m.isVisible());
  QCOMPARE(p.a.mensagens.registros().size(), 3);
}

// "Nível Menu" opens the menu access editor; what it saves shows in the
// tree as soon as it closes.
void TstSysfrmMenuZUQ::editorDoMenuReconstroiArvore() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  aoAbrirLogin([&](sysfrmSenha& s) { clica(s.lblOk); });
  clicaMenu(m, QStringLiteral("mnuAdmNivelmenu"));
  QVERIFY(loginAbriu_);
  auto* editor =
      qobject_cast<sysfrmAcessoMenu*>(m.janelaAberta(QStringLiteral("sysfrmAcessoMenu")));
  QVERIFY(editor);
  QVERIFY(!m.isVisible());
  PlanilhaZuq& g = *editor->sprDiv;
  int vuvovize = -1, extrato = -1;
  for (int lin = 1; lin <= g.MaxRows(); ++lin) {
    if (g.texto(sysfrmAcessoMenu::ColNome, lin) == QLatin1String("mnuMovDesp")) vuvovize = lin;
    if (g.texto(sysfrmAcessoMenu::ColNome, lin) == QLatin1String("mnuRelExtrato")) extrato = lin;
  }
  QVERIFY(vuvovize > 0 && extrato > 0);
  digitaCelula(g, sysfrmAcessoMenu::ColDescricao, vuvovize, QStringLiteral("Despesas do mês"));
  clicaCelula(g, sysfrmAcessoMenu::ColAtivo, extrato);
  QVERIFY(clicaBotaoBarra(*editor, QStringLiteral("salvar")));
  QVERIFY(!editor->alteracao().alterou());
  QCOMPARE(m.noDoMenu(QStringLiteral("mnuMovDesp"))->text(0), QStringLiteral("Vuvovize/Receitas"));
  editor->close();
  QTRY_VERIFY(m.isVisible());
  QCOMPARE(m.noDoMenu(QStringLiteral("mnuMovDesp"))->text(0), QStringLiteral("Despesas do mês"));
  QVERIFY(!m.noDoMenu(QStringLiteral("mnuRelExtrato")));
  QVERIFY(m.noDoMenu(QStringLiteral("mnuAdmNivelmenu")));
  QVERIFY2(p.a.mensagens.registros().isEmpty(), qPrintable(p.a.mensagens.textos().join('|')));
}

void TstSysfrmMenuZUQ::posicaoVoltaNoReinicio() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  const QPoint antes = m.pos();
  // Drag by the title.
  QTest::mousePress(m.lblTitulo, Qt::LeftButton, {}, QPoint(10, 8));
  QMouseEvent mover(QEvent::MouseMove, QPointF(60, 38), m.lblTitulo->mapToGlobal(QPointF(60, 38)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m.lblTitulo, &mover);
  QTest::mouseRelease(m.lblTitulo, Qt::LeftButton, {}, QPoint(60, 38));
  const QPoint arrastada = antes + QPoint(50, 30);
  QCOMPARE(m.pos(), arrastada);
  QCOMPARE(p.a.ctx->valorDoUsuario(QStringLiteral("Top")), QString::number(arrastada.y()));
  QCOMPARE(p.a.ctx->valorDoUsuario(QStringLiteral("Left")), QString::number(arrastada.x()));

  QVERIFY(p.reinicia());
  QCOMPARE(p.menu->pos(), arrastada);

  // A place whose title would be off every screen is not used: centred.
  p.a.ctx->gravaValorDoUsuario(QStringLiteral("Left"), QStringLiteral("100000"));
  QVERIFY(p.reinicia());
  const QRect tela = p.menu->screen()->availableGeometry();
  QCOMPARE(p.menu->x(), tela.x() + (tela.width() - p.menu->width()) / 2);
}

void TstSysfrmMenuZUQ::enrolaMinimizaESai() {
  Programa p;
  QVERIFY(p.iniciou);
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  QVERIFY(!m.lblMenu->isVisible());
  QTest::mouseMove(m.imgMenuRol);
  QTRY_VERIFY(m.lblMenu->isVisible());
  // "Menu" turns bold under the pointer, and back when it leaves; the
  // chevron points where a click rolls the window (up while unrolled).
  QVERIFY(!m.lblMenu->font().bold());
  processa();  // the strip lays out the label just shown
  QTest::mouseMove(m.lblMenu);
  QTRY_VERIFY(m.lblMenu->font().bold());
  QVERIFY(QFontInfo(m.lblMenu->font()).bold());
  QTest::mouseMove(m.lblTitulo);
  QTRY_VERIFY(!m.lblMenu->font().bold());
  const auto seta = [&](const char* chave) {
    return m.imgMenuRol->pixmap().toImage() ==
           IconesZuq::imagem(QString::fromLatin1(chave), 14).toImage();
  };
  QVERIFY(seta("rolcima"));

  // "Menu" rolls the window up to its title strip and down again.
  QTest::mouseClick(m.lblMenu, Qt::LeftButton);
  QTRY_VERIFY(!m.animando());
  QCOMPARE(m.height(), m.alturaTitulo());
  QVERIFY(m.enrolada());
  QVERIFY(seta("rol"));
  gravaPng(m, QStringLiteral("sysfrmMenuZUQ-enrolada"));
  QTest::mouseClick(m.lblMenu, Qt::LeftButton);
  QTRY_VERIFY(!m.animando());
  QCOMPARE(m.height(), m.alturaTotal());

  // It cannot be maximised.
  m.setWindowState(Qt::WindowMaximized);
  processa();
  QVERIFY(!(m.windowState() & Qt::WindowMaximized));

  // Minimising: to the notification-area icon when there is one, otherwise
  // to the task bar, from where it comes back.
  QTest::mouseClick(m.lblMinimizar, Qt::LeftButton);
  if (m.iconeBandeja()) {
    QTRY_VERIFY(!m.isVisible());
    emit m.iconeBandeja()->activated(QSystemTrayIcon::Trigger);
  } else {
    QVERIFY(m.windowFlags() & Qt::Window);
    QVERIFY((m.windowFlags() & Qt::Tool) != Qt::Tool);
    QTRY_VERIFY(m.isMinimized());
    m.showNormal();
  }
  QTRY_VERIFY(m.isVisible() && !m.isMinimized());

  // "X" closes the windows opened from the menu and ends the program.
  clicaMenu(m, QStringLiteral("mnu9100NovoUsu"));
  QPointer<QWidget> login = m.janelaAberta(QStringLiteral("sysfrmSenha"));
  QVERIFY(login);
  m.restauraJanela();
  QSignalSpy fim(&m, &sysfrmMenuZUQ::encerrado);
  QTest::mouseClick(m.lblSair, Qt::LeftButton);
  QCOMPARE(fim.size(), 1);
  QTRY_VERIFY(!login);
  QVERIFY(!m.isVisible());
}

void TstSysfrmMenuZUQ::avisosDeAniversarioEVencidas() {
  Programa p(QDateTime(QDate(2026, 12, 30), QTime(8, 0)));
  QVERIFY(p.iniciou);
  QVERIFY(p.a.sql(QStringLiteral(
                      "INSERT INTO tbCadAgenda (Grupo, Nome, DataNasc) VALUES ('F', 'Ana', ?)"),
                  {DiaSerial::deData(QDate(1985, 1, 1))})
              .ok());
  QVERIFY(p.a.sql(QStringLiteral(
                      "INSERT INTO tbCadVuvovize (CodDespesa, DescDespesa) VALUES (901, 'Água')"))
              .ok());
  QVERIFY(
      p.a.sql(QStringLiteral("INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DiaVenc, "
                             "ValorDespesa, DataPgto) VALUES ('202611', 901, 1, ?, '120,4', 0)"),
              {DiaSerial::deData(QDate(2026, 11, 20))})
          .ok());
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  m.activateWindow();
  QTRY_VERIFY(m.isActiveWindow());
  QTRY_VERIFY(m.imganiv->isVisible());
  QVERIFY(m.ImgDesp->isVisible());
  QCOMPARE(m.imganiv->toolTip(), QStringLiteral("Aniversário"));
  QCOMPARE(m.ImgDesp->toolTip(), QStringLiteral("Despensas vencidas"));
  gravaPng(m, QStringLiteral("sysfrmMenuZUQ-avisos"));

  QTest::mouseClick(m.imganiv, Qt::LeftButton);
  QTRY_VERIFY(mensagemVisivel(QStringLiteral("Aniversários próximos")));
  QCOMPARE(mensagemVisivel(QStringLiteral("Aniversários próximos"))
               ->lblMensagem->toPlainText()
               .trimmed(),
           QStringLiteral("1/1 - Ana"));

  QTest::mouseClick(m.ImgDesp, Qt::LeftButton);
  QTRY_VERIFY(mensagemVisivel(QStringLiteral("Vuvovize Vencidas")));
  QCOMPARE(
      mensagemVisivel(QStringLiteral("Vuvovize Vencidas"))->lblMensagem->toPlainText().trimmed(),
      QStringLiteral("20/11/26 Água  $120,40"));

  // Once paid, the next activation hides the icon.
  QVERIFY(p.a.sql(QStringLiteral("UPDATE tbMovDesp SET DataPgto = ?"),
                  {DiaSerial::deData(QDate(2026, 12, 30))})
              .ok());
  m.Form_Activate();
  QVERIFY(!m.ImgDesp->isVisible());
  QVERIFY(m.imganiv->isVisible());
  QVERIFY(p.a.mensagens.registros().isEmpty());
}

void TstSysfrmMenuZUQ::semAvisosIconesOcultos() {
  // Three days before a birthday and an expense due tomorrow: nothing.
  Programa p(QDateTime(QDate(2026, 12, 29), QTime(8, 0)));
  QVERIFY(p.iniciou);
  QVERIFY(p.a.sql(QStringLiteral(
                      "INSERT INTO tbCadAgenda (Grupo, Nome, DataNasc) VALUES ('F', 'Ana', ?)"),
                  {DiaSerial::deData(QDate(1985, 1, 1))})
              .ok());
  QVERIFY(
      p.a.sql(QStringLiteral("INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DiaVenc, "
                             "ValorDespesa, DataPgto) VALUES ('202612', 901, 1, ?, '10,00', 0)"),
              {DiaSerial::deData(QDate(2026, 12, 30))})
          .ok());
  QVERIFY(p.carrega());
  sysfrmMenuZUQ& m = *p.menu;
  m.activateWindow();
  QTRY_VERIFY(m.isActiveWindow());
  processa();
  QVERIFY(!m.imganiv->isVisible());
  QVERIFY(!m.ImgDesp->isVisible());
  for (QWidget* w : QApplication::topLevelWidgets())
    QVERIFY(!qobject_cast<sysfrmMensagem*>(w) || !w->isVisible());
}

QTEST_MAIN(TstSysfrmMenuZUQ)
#include "tst_sysfrmmenuzuq.moc"
