#pragma once
// Helpers for window tests: open a window offscreen, type, choose, click, fill
// grid cells as a person does (firing the same events), press toolbar buttons
// by key, drive modal dialogs without blocking and grab windows to PNG.
// Toolbar buttons carry their key ("novo", "salvar", ...) in QAction::data().
#include "app/JanelasDoPrograma.h"
#include "kit/AberturaJanelas.h"
#include "kit/EstiloZuq.h"
#include "kit/JanelaPrincipal.h"
#include "kit/PlanilhaZuq.h"
#include "services/MensagensRoteirizadas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace zuq::JanelaTeste {

// Stands in for the main window: counts its comebacks, keeps the status text
// and opens windows by name through its own registry (the program's windows
// unless told otherwise).
class PrincipalTeste : public JanelaPrincipal {
 public:
  explicit PrincipalTeste(ContextoSistema& ctx, RegistroJanelas registro = programa())
      : janelas(ctx, std::move(registro), this) {}
  static RegistroJanelas programa() {
    RegistroJanelas r;
    registraJanelasDoPrograma(r);
    return r;
  }
  void restauraJanela() override { ++voltas; }
  void defineBarraStatus(const QString& texto) override { status = texto; }
  bool abreJanela(const QString& nome) override { return janelas.abreJanela(nome) != nullptr; }
  QWidget* janelaAberta(const QString& nome) const override { return janelas.janelaAberta(nome); }
  bool fechaJanelasAbertas() override {
    for (QWidget* w : janelas.janelasAbertas())
      if (w->isVisible() && !w->close()) return false;
    return true;
  }
  void CarregaMenuAcesso() override { ++menusRecarregados; }
  int abreModal(const QString& nome, const QVariantMap& valores, QWidget* pai,
                QVariantMap* retorno = nullptr) override {
    return janelas.abreModal(nome, valores, pai, retorno);
  }

  AberturaJanelas janelas;
  int voltas = 0;
  int menusRecarregados = 0;
  QString status;
};

// A stand-in main window that is also a widget: menu functions receive the
// main window as a QWidget and reach JanelaPrincipal through it.
class PrincipalJanelaTeste : public QWidget, public PrincipalTeste {
 public:
  explicit PrincipalJanelaTeste(ContextoSistema& ctx, RegistroJanelas registro = programa())
      : PrincipalTeste(ctx, std::move(registro)) {}
  // Runs the menu function registered under the name, as a menu row does.
  bool executaFuncao(const QString& nome, ContextoSistema& ctx) {
    const RegistroJanelas::Funcao* f = janelas.registro().funcao(nome);
    if (!f) return false;
    (*f)(ctx, this);
    return true;
  }
};

// Lets queued events run (editors close on a queued call, animations tick).
inline void processa(int vezes = 3) {
  for (int i = 0; i < vezes; ++i) QCoreApplication::processEvents();
}

// The program's look (stylesheet and font fallbacks), once per test program,
// so that what the tests grab is what a person sees.
inline void preparaEstilo() {
  if (qApp->property("zuqEstiloAplicado").toBool()) return;
  qApp->setProperty("zuqEstiloAplicado", true);
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) aplicaEstiloZuq(*app);
}

inline bool abre(QWidget& janela) {
  preparaEstilo();
  janela.show();
  const bool ok = QTest::qWaitForWindowExposed(&janela);
  processa();
  return ok;
}

// Types the text key by key, accented letters included.
inline void teclas(QWidget* alvo, const QString& texto) {
  for (const QChar c : texto) {
    if (c.unicode() < 128)
      QTest::keyClick(alvo, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Clicks into the field, replaces its text by typing and leaves it with Tab.
inline void digita(QWidget* campo, const QString& texto, bool sai = true) {
  QTest::mouseClick(campo, Qt::LeftButton);
  campo->setFocus();
  if (auto* linha = qobject_cast<QLineEdit*>(campo)) linha->selectAll();
  teclas(campo, texto);
  if (sai) QTest::keyClick(campo, Qt::Key_Tab);
  processa();
}

// Chooses an item by its text, as picking it from the list does.
inline bool escolhe(QComboBox* combo, const QString& texto) {
  const int i = combo->findText(texto);
  if (i < 0) return false;
  combo->setFocus();
  combo->setCurrentIndex(i);
  emit combo->activated(i);
  processa();
  return true;
}

inline void clica(QAbstractButton* botao) {
  QTest::mouseClick(botao, Qt::LeftButton);
  processa();
}

// The toolbar button whose action has the key in its data.
inline QAction* acaoDaBarra(QWidget& janela, const QString& chave) {
  for (QToolBar* barra : janela.findChildren<QToolBar*>())
    for (QAction* a : barra->actions())
      if (a->data().toString() == chave) return a;
  return nullptr;
}

inline bool clicaBotaoBarra(QWidget& janela, const QString& chave) {
  QAction* a = acaoDaBarra(janela, chave);
  if (!a) return false;
  for (QToolBar* barra : janela.findChildren<QToolBar*>())
    if (QWidget* w = barra->widgetForAction(a)) {
      QTest::mouseClick(w, Qt::LeftButton);
      processa();
      return true;
    }
  a->trigger();
  processa();
  return true;
}

inline QPoint centroCelula(PlanilhaZuq& grade, int col, int lin) {
  grade.scrollToItem(grade.item(lin - 1, col - 1));
  return grade.visualItemRect(grade.item(lin - 1, col - 1)).center();
}

inline void clicaCelula(PlanilhaZuq& grade, int col, int lin) {
  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centroCelula(grade, col, lin));
  processa();
}

// Clicks the cell, types into it (typing starts the edit) and leaves it with
// the given key: Enter moves down, Tab to the right.
inline void digitaCelula(PlanilhaZuq& grade, int col, int lin, const QString& texto,
                         Qt::Key sai = Qt::Key_Return) {
  clicaCelula(grade, col, lin);
  grade.setFocus();
  teclas(&grade, texto.left(1));
  processa();
  if (QWidget* editor = QApplication::focusWidget(); editor && editor != &grade)
    teclas(editor, texto.mid(1));
  else
    teclas(&grade, texto.mid(1));
  QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &grade;
  QTest::keyClick(alvo, sai);
  processa();
}

// A double click on a point of a list or tree, as a person does it (the
// first click selects, the second opens).
inline void cliqueDuplo(QAbstractItemView* lista, const QPoint& ponto) {
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
  QTest::mousePress(lista->viewport(), Qt::LeftButton, {}, ponto);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
  QTest::mouseRelease(lista->viewport(), Qt::LeftButton, {}, ponto);
  processa();
}

// Runs `acoes` once the modal dialog is open, then waits for exec to return:
// tests never block on a modal window.
inline int executaModal(QDialog& dialogo, const std::function<void()>& acoes) {
  QTimer::singleShot(0, &dialogo, [&] {
    (void)QTest::qWaitForWindowExposed(&dialogo);
    acoes();
    if (dialogo.isVisible()) dialogo.reject();
  });
  return dialogo.exec();
}

// Runs `acoes` on the modal window once it is open (a window opened with
// abreModal, a dialog, a message box): tests never block on a modal window.
// The actions must close it.
inline void aoAbrirModal(QObject* contexto, const std::function<void(QWidget&)>& acoes) {
  QTimer::singleShot(0, contexto, [acoes] {
    QWidget* modal = nullptr;
    (void)QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; },
                          3000);
    if (!modal) return;
    (void)QTest::qWaitForWindowExposed(modal);
    acoes(*modal);
  });
}

// Grabs the window to <build>/telas/<name>.png (ZUQ_TELAS overrides the
// folder) and returns the file path.
inline QString gravaPng(QWidget& janela, const QString& nome) {
  QString pasta = qEnvironmentVariable("ZUQ_TELAS");
  if (pasta.isEmpty()) pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/telas");
  QDir().mkpath(pasta);
  const QString caminho = pasta + QLatin1Char('/') + nome + QStringLiteral(".png");
  janela.grab().save(caminho);
  return caminho;
}

}  // namespace zuq::JanelaTeste
