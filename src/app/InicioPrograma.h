#pragma once
// The program's start: Qt's Portuguese texts, the real services (message
// boxes, file dialogs, clipboard, printer, the wait window for progress), the
// run context with its settings, the start-up of the database and the main
// window. Owns all of them for the run.
#include <QStringList>

class QApplication;

namespace zuq {

class InicioPrograma {
 public:
  // Runs the program; the exit code (1 when the start-up refused to go on,
  // e.g. a second copy on the same data folder).
  static int executa(QApplication& app);
};

}  // namespace zuq
