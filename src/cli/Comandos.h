#pragma once
// The subcommands of zuq-cli: one table, from which the help is printed, so
// that the help cannot drift from the commands.
#include <QList>
#include <QStringList>
#include <QTextStream>

namespace zuq {
class Relogio;
}

namespace zuq::cli {

struct DefinicaoComando;

// What every subcommand receives.
struct ContextoCli {
  QString pastaDados;      // --dados or ZUQ_DADOS; empty = the default folder
  QString arquivoConfig;   // --config or ZUQ_CONFIG; empty = the per-user settings
  const Relogio& relogio;  // the run's clock; --hoje fixes it
  QTextStream& saida;
  QTextStream& erro;
  QTextStream& entrada;                       // standard input: passwords come only from here
  const DefinicaoComando* comando = nullptr;  // the command being run
};

// A subcommand: its name, its arguments as the usage line shows them, one
// line of description, and the function that runs it. The function returns
// the exit status: 0 done; 1 refused, with a Portuguese message on the error
// stream and nothing written; 2 wrong usage.
struct DefinicaoComando {
  QString nome;
  QString argumentos;
  QString descricao;
  int (*executa)(const QStringList& argumentos, ContextoCli& contexto);
};

// Every command, in the order the help lists them. A new area adds its list
// here (TodosComandos.cpp).
QList<DefinicaoComando> todosOsComandos();

QList<DefinicaoComando> comandosDados();          // ComandosDados.cpp
QList<DefinicaoComando> comandosUtilitarios();    // ComandosUtilitarios.cpp
QList<DefinicaoComando> comandosAtualizacao();    // ComandosAtualizacao.cpp
QList<DefinicaoComando> comandosContatos();       // ComandosContatos.cpp
QList<DefinicaoComando> comandosMes();            // ComandosMes.cpp
QList<DefinicaoComando> comandosCadastros();      // ComandosCadastros.cpp
QList<DefinicaoComando> comandosTabelasFolha();   // ComandosTabelasFolha.cpp
QList<DefinicaoComando> comandosInvestimentos();  // ComandosInvestimentos.cpp
QList<DefinicaoComando> comandosVeiculos();       // ComandosVeiculos.cpp
QList<DefinicaoComando> comandosCompras();        // ComandosCompras.cpp
QList<DefinicaoComando> comandosExtratos();       // ComandosExtratos.cpp
QList<DefinicaoComando> comandosAcesso();         // ComandosAcesso.cpp
QList<DefinicaoComando> comandosVuvovize();       // ComandosVuvovize.cpp
QList<DefinicaoComando> comandosDesfazer();       // ComandosDesfazer.cpp

}  // namespace zuq::cli
