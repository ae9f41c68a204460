#pragma once
// Opens the run context on the data folder (creating or upgrading the
// database, as the program's start-up does) for a command of zuq-cli.
#include "cli/Comandos.h"
#include "cli/MensagensTerminal.h"
#include "context/ContextoSistema.h"
#include "context/IniciaSistema.h"
#include "services/Relogio.h"

#include <QCoreApplication>

namespace zuq::cli {

// Runs f(ctx) with a started context on the command's clock; 1 when the
// start-up fails (the reason has been written to the error stream).
template <typename F>
int comContexto(ContextoCli& cli, F&& f) {
  MensagensTerminal mensagens(cli.erro);
  Servicos servicos;
  servicos.mensagens = &mensagens;
  servicos.relogio = &cli.relogio;
  ContextoSistema ctx(servicos, ContextoSistema::criaConfiguracoes(cli.arquivoConfig));
  const QString pasta = cli.pastaDados.isEmpty()
                            ? resolvePastaDados({}, QCoreApplication::applicationDirPath())
                            : resolvePastaDados({QStringLiteral("--dados"), cli.pastaDados}, {});
  if (!IniciaSistema(ctx, pasta, false)) return 1;
  return f(ctx);
}

}  // namespace zuq::cli
