// The X11 hint lives in this one file: the window manager reads
// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER from the window's
// _NET_WM_STATE before it is mapped, or from a client message afterwards.
// Qt keeps the states it finds there when it maps the window.
#include "kit/BarraDeTarefas.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef ZUQ_COM_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstring>
#endif

namespace zuq {

#ifdef ZUQ_COM_XCB
namespace {

xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome), nullptr);
  if (!r) return XCB_ATOM_NONE;
  const xcb_atom_t a = r->atom;
  std::free(r);
  return a;
}

}  // namespace
#endif

namespace {

// Applies the hint to the mapped window: the window manager takes it from a
// client message; without one (a bare X server) the property itself says it.
void aplicaDica(QWidget& janela) {
#ifdef ZUQ_COM_XCB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !janela.windowHandle()) return;
  xcb_connection_t* c = x11->connection();
  const auto janelaX = xcb_window_t(janela.winId());
  const xcb_atom_t estado = atomo(c, "_NET_WM_STATE");
  const xcb_atom_t estados[] = {atomo(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                atomo(c, "_NET_WM_STATE_SKIP_PAGER")};
  if (estado == XCB_ATOM_NONE) return;
  xcb_change_property(c, XCB_PROP_MODE_APPEND, janelaX, estado, XCB_ATOM_ATOM, 32, 2, estados);
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = janelaX;
  ev.type = estado;
  ev.data.data32[0] = 1;  // add
  ev.data.data32[1] = estados[0];
  ev.data.data32[2] = estados[1];
  const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (tela)
    xcb_send_event(c, 0, tela->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
#else
  Q_UNUSED(janela);
#endif
}

// Qt writes the window's states itself when it maps it, so the hint is
// applied right after every show.
class DicaAoMostrar : public QObject {
 public:
  explicit DicaAoMostrar(QWidget& janela) : QObject(&janela), janela_(janela) {
    setObjectName(QStringLiteral("zuqForaDaBarraDeTarefas"));
    janela.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { aplicaDica(janela_); });
    return false;
  }

 private:
  QWidget& janela_;
};

}  // namespace

void ocultaDaBarraDeTarefas(QWidget& janela) {
  if (janela.findChild<QObject*>(QStringLiteral("zuqForaDaBarraDeTarefas"),
                                 Qt::FindDirectChildrenOnly))
    return;
  new DicaAoMostrar(janela);
  if (janela.isVisible()) aplicaDica(janela);
}

}  // namespace zuq
