// zuq-cli: the program's operations from scripts, without a display.
#include "cli/Comandos.h"

#include <QGuiApplication>
#include <cstdio>

using namespace zuq::cli;

int main(int argc, char** argv) {
  // Pictures with text (the barcode) need the GUI library's fonts; the tool
  // never shows a window, so the offscreen platform serves without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTextStream saida(stdout);
  QTextStream erro(stderr);
  QStringList args = app.arguments().mid(1);
  QString pastaDados = qEnvironmentVariable("ZUQ_DADOS");
  if (args.size() >= 2 && args.first() == QLatin1String("--dados")) {
    pastaDados = args.at(1);
    args = args.mid(2);
  }
  const QList<DefinicaoComando> comandos = comandosDados() + comandosUtilitarios();
  auto uso = [&] {
    erro << "uso: zuq-cli [--dados PASTA] COMANDO ...\n";
    for (const auto& c : comandos) erro << "  zuq-cli " << c.uso << '\n';
    erro.flush();
  };
  if (args.isEmpty()) {
    uso();
    return 2;
  }
  const QString nome = args.takeFirst();
  for (const auto& c : comandos) {
    if (c.nome == nome) {
      ContextoCli contexto{pastaDados, saida, erro};
      const int r = c.executa(args, contexto);
      saida.flush();
      erro.flush();
      return r;
    }
  }
  erro << "Comando desconhecido: " << nome << '\n';
  uso();
  return 2;
}
