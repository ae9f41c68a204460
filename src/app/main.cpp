/*
 * Creates the Qt application and returns InicioPrograma::executa's result as the exit code.
 */
#include "app/InicioPrograma.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return zuq::InicioPrograma::executa(app);
}
