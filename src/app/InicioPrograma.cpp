/*
 * Starts the program. It sets the application's identity, translation and style, then builds the
 * real services and the run context on the stack. IniciaSistema then opens the data folder found
 * from the arguments. A start-up failure returns 1. Otherwise the window registry is handed to the
 * main menu, whose encerrado signal ends the event loop. Every local object lives until app.exec()
 * returns.
 */
#include "app/InicioPrograma.h"

#include "app/JanelasDoPrograma.h"
#include "app/sysfrmMenuZUQ.h"
#include "context/ContextoSistema.h"
#include "context/IniciaSistema.h"
#include "kit/EstiloZuq.h"
#include "kit/MensagensQt.h"
#include "kit/RegistroJanelas.h"
#include "kit/ServicosQt.h"
#include "kit/TraducaoQt.h"
#include "kit/sysfrmAguarde.h"
#include "services/Relogio.h"
#include "util/NomePrograma.h"

#include <QApplication>

namespace zuq {

int InicioPrograma::executa(QApplication& app) {
  QApplication::setOrganizationName(organizacaoPrograma());
  QApplication::setApplicationName(tituloPrograma());
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/kit/icone.png")));
  // The main window hides while other windows are open; the program ends only
  // when the person closes the main window.
  QApplication::setQuitOnLastWindowClosed(false);
  instalaTraducaoQt(app);
  aplicaEstiloZuq(app);

  const QStringList argumentos = QApplication::arguments();
  MensagensQt mensagens(tituloPrograma());
  ArquivosQt arquivos;
  AreaTransferenciaQt areaTransferencia;
  ImpressoraQt impressora;
  sysfrmAguarde aguarde;
  Relogio relogio;
  Servicos servicos;
  servicos.mensagens = &mensagens;
  servicos.arquivos = &arquivos;
  servicos.areaTransferencia = &areaTransferencia;
  servicos.impressora = &impressora;
  servicos.progresso = &aguarde;
  servicos.relogio = &relogio;
  ContextoSistema ctx(servicos,
                      ContextoSistema::criaConfiguracoes(resolveArquivoConfig(argumentos)));

  // Start-up failure returns 1 before any window is shown.
  if (!IniciaSistema(ctx, resolvePastaDados(argumentos, QApplication::applicationDirPath())))
    return 1;
  aguarde.close();

  RegistroJanelas registro;
  registraJanelasDoPrograma(registro);
  // The registry is moved into the menu; registro must not be used after this line.
  sysfrmMenuZUQ menu(ctx, std::move(registro));
  QObject::connect(&menu, &sysfrmMenuZUQ::encerrado, &app, &QCoreApplication::quit);
  // Carrega_MDI loads the menu tree and shows the window before the event loop starts.
  menu.Carrega_MDI();
  return app.exec();
}

}  // namespace zuq
