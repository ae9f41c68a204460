#pragma once
// Keeps a window out of the task bar and the pager (the main window while the
// notification-area icon stands for it, the message and presentation windows).
// Where the window system has no such hint, or under a platform without one,
// nothing changes.
class QWidget;

namespace zuq {

void ocultaDaBarraDeTarefas(QWidget& janela);

}  // namespace zuq
