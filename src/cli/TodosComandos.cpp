/*
 * Joins every group's command definitions into one list. Their order is the order the help lists
 * them and the order main searches by name, taking the first match.
 */
#include "cli/Comandos.h"

namespace zuq::cli {

QList<DefinicaoComando> todosOsComandos() {
  QList<DefinicaoComando> c;
  c += comandosDados();
  c += comandosUtilitarios();
  c += comandosAtualizacao();
  c += comandosContatos();
  c += comandosMes();
  c += comandosCadastros();
  c += comandosVuvovize();
  c += comandosTabelasFolha();
  c += comandosInvestimentos();
  c += comandosVeiculos();
  c += comandosCompras();
  c += comandosExtratos();
  c += comandosAcesso();
  c += comandosDesfazer();
  return c;
}

}  // namespace zuq::cli
