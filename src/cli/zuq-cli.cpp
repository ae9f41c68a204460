// zuq-cli: the program's operations from scripts, without a display.
//
//   zuq-cli [--dados DIR] [--config ARQ.ini] [--hoje "DD/MM/AAAA[ HH:MM[:SS]]"] COMANDO ...
#include "cli/Comandos.h"
#include "cli/SaidaCli.h"
#include "context/IniciaSistema.h"
#include "services/RelogioFixo.h"

#include <QApplication>
#include <cstdio>
#include <memory>

using namespace zuq;
using namespace zuq::cli;

namespace {

// A command-line tool prints only its own lines: the library's warnings
// (a missing runtime folder when run as root, font notes) are dropped.
void silenciaMensagensDaBiblioteca(QtMsgType tipo, const QMessageLogContext&,
                                   const QString& texto) {
  if (tipo == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::abort();
  }
}

void escreveAjuda(QTextStream& saida, const QList<DefinicaoComando>& comandos) {
  saida << "uso: zuq-cli [--dados PASTA] [--config ARQUIVO.ini] "
           "[--hoje \"DD/MM/AAAA[ HH:MM[:SS]]\"] COMANDO ...\n"
           "\n"
           "  --dados PASTA   pasta de dados (ou a variável ZUQ_DADOS)\n"
           "  --config ARQ    preferências num arquivo INI (ou a variável ZUQ_CONFIG)\n"
           "  --hoje MOMENTO  fixa a data e a hora da execução\n"
           "  COMANDO --help  descreve um comando\n"
           "\n"
           "Saída: uma linha de cabeçalho e linhas separadas por tabulação; valores\n"
           "\"1.234,56\", datas DD/MM/AAAA. Código de saída 0 quando feito, 1 quando\n"
           "recusado (a mensagem vai para a saída de erro), 2 para uso errado.\n"
           "\n"
           "Comandos:\n";
  for (const auto& c : comandos) {
    saida << "  " << linhaDeUso(c) << '\n';
    saida << "      " << c.descricao << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(silenciaMensagensDaBiblioteca);
  // Pictures with text (the barcode) need the GUI library's fonts and the
  // charts are drawn by Qt Charts, which needs the widgets' application; the
  // tool never shows a window, so the offscreen platform serves without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream saida(stdout);
  QTextStream erro(stderr);
  QTextStream entrada(stdin);
  const QList<DefinicaoComando> comandos = todosOsComandos();

  QStringList args = app.arguments().mid(1);
  QString pastaDados = qEnvironmentVariable("ZUQ_DADOS");
  QString arquivoConfig = resolveArquivoConfig({});
  std::unique_ptr<Relogio> relogio = std::make_unique<Relogio>();
  auto usoGeral = [&] {
    erro << "uso: zuq-cli [--dados PASTA] [--config ARQUIVO.ini] [--hoje MOMENTO] COMANDO ...\n"
            "     zuq-cli --help lista os comandos.\n";
    erro.flush();
    return 2;
  };
  while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
    const QString opcao = args.takeFirst();
    if (opcao == QLatin1String("--help")) {
      escreveAjuda(saida, comandos);
      return 0;
    }
    if (args.isEmpty()) return usoGeral();
    const QString valor = args.takeFirst();
    if (opcao == QLatin1String("--dados")) {
      pastaDados = valor;
    } else if (opcao == QLatin1String("--config")) {
      arquivoConfig = valor;
    } else if (opcao == QLatin1String("--hoje")) {
      const auto momento = leMomentoArgumento(valor);
      if (!momento) {
        erro << "Data inválida em --hoje: " << valor << " (use DD/MM/AAAA[ HH:MM[:SS]]).\n";
        erro.flush();
        return 2;
      }
      relogio = std::make_unique<RelogioFixo>(*momento);
    } else {
      erro << "Opção desconhecida: " << opcao << '\n';
      return usoGeral();
    }
  }
  if (args.isEmpty()) return usoGeral();
  const QString nome = args.takeFirst();
  for (const auto& c : comandos) {
    if (c.nome != nome) continue;
    ContextoCli contexto{pastaDados, arquivoConfig, *relogio, saida, erro, entrada, &c};
    if (args == QStringList{QStringLiteral("--help")}) {
      saida << "uso: " << linhaDeUso(c) << '\n' << c.descricao << '\n';
      return 0;
    }
    const int r = c.executa(args, contexto);
    saida.flush();
    erro.flush();
    return r;
  }
  erro << "Comando desconhecido: " << nome << '\n';
  return usoGeral();
}
