/*
 * Shows a single label window and runs the event loop until quit.
 */
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel janela(QStringLiteral("Divavod Eruroder"));
  janela.show();
  return app.exec();
}
