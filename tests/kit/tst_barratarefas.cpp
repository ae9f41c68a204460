// Under a real X11 display: the message and presentation windows stay out of
// the task bar, and so does the main window while a notification-area icon
// stands for it; without one, the main window keeps its task-bar entry.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "app/JanelasDoPrograma.h"
#include "app/sysfrmMenuZUQ.h"
#include "kit/sysfrmApresent.h"
#include "kit/sysfrmMensagem.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QSystemTrayIcon>

#include <cstring>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Asks the X server for the atom's text name and returns an empty string when no reply comes back.
// The reply is allocated by xcb, so it is released with std::free once its name has been copied
// into the QString.
QString nomeDoAtomo(xcb_connection_t* c, xcb_atom_t a) {
  xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
  if (!r) return {};
  const QString nome =
      QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
  std::free(r);
  return nome;
}

// The states the window carries in its _NET_WM_STATE property.
QStringList estados(QWidget& janela) {
  // Reuses the X connection Qt already opened, which exists only under the xcb platform that
  // initTestCase requires.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const char* nome = "_NET_WM_STATE";
  // only_if_exists is 1, so nothing is interned here. If no client has created the atom yet, the
  // lookup gives the none atom and the property read below finds no states.
  xcb_intern_atom_reply_t* a =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(nome)), nome), nullptr);
  QStringList r;
  if (!a) return r;
  // Reads from offset 0, without deleting the property, up to 64 32-bit items of type ATOM.
  xcb_get_property_reply_t* p = xcb_get_property_reply(
      c, xcb_get_property(c, 0, xcb_window_t(janela.winId()), a->atom, XCB_ATOM_ATOM, 0, 64),
      nullptr);
  std::free(a);
  if (!p) return r;
  const auto* atomos = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
  // The value length is in bytes and each atom takes 4 of them, so 12 bytes give 3 states. Each
  // name then costs its own round trip to the server.
  for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i) r << nomeDoAtomo(c, atomos[i]);
  std::free(p);
  return r;
}

}  // namespace

class TstBarraTarefas : public QObject {
  Q_OBJECT
 private slots:
  // Skips the whole case rather than failing it, because the states checked are X window
  // properties that other platforms lack.
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Só sob um servidor X (o teste roda com xvfb-run).");
  }
  void apresentacaoEMensagemForaDaBarra();
  void principalSemBandejaFicaNaBarra();
};

void TstBarraTarefas::apresentacaoEMensagemForaDaBarra() {
  sysfrmApresent apresentacao(QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("/opt"));
  QVERIFY(abre(apresentacao));
  // On failure the message lists every state found, showing what was set instead.
  QVERIFY2(estados(apresentacao).contains("_NET_WM_STATE_SKIP_TASKBAR"),
           qPrintable(estados(apresentacao).join(' ')));
  QVERIFY(estados(apresentacao).contains("_NET_WM_STATE_SKIP_PAGER"));
  QVERIFY(estados(apresentacao).contains("_NET_WM_STATE_ABOVE"));

  QPointer<sysfrmMensagem> atual;
  sysfrmMensagem* mensagem = ExibeMensagem(atual, QStringLiteral("Aniversariantes"),
                                           QStringLiteral("Maria (12/03)"), false, true);
  // Waits for exposure before reading, so the native window is mapped when its states are fetched.
  QVERIFY(QTest::qWaitForWindowExposed(mensagem));
  QVERIFY2(estados(*mensagem).contains("_NET_WM_STATE_SKIP_TASKBAR"),
           qPrintable(estados(*mensagem).join(' ')));
  mensagem->close();
}

void TstBarraTarefas::principalSemBandejaFicaNaBarra() {
  AmbienteTeste amb;
  QVERIFY(amb.inicia());
  RegistroJanelas registro;
  registraJanelasDoPrograma(registro);
  sysfrmMenuZUQ menu(*amb.ctx, registro);
  menu.Carrega_MDI();
  QVERIFY(QTest::qWaitForWindowExposed(&menu));
  // A bare X server has no notification area.
  QCOMPARE(bool(menu.iconeBandeja()), QSystemTrayIcon::isSystemTrayAvailable());
  // Ties the expectation to the icon: the skip state is set when the icon exists, and absent
  // otherwise.
  QCOMPARE(estados(menu).contains("_NET_WM_STATE_SKIP_TASKBAR"), bool(menu.iconeBandeja()));
}

QTEST_MAIN(TstBarraTarefas)
#include "tst_barratarefas.moc"
