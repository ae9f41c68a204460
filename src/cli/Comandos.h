#pragma once
#include <QList>
#include <QStringList>
#include <QTextStream>

namespace zuq::cli {

// What every subcommand of zuq-cli receives.
struct ContextoCli {
  QString pastaDados;  // from --dados or ZUQ_DADOS; empty = the default folder
  QTextStream& saida;
  QTextStream& erro;
};

// A subcommand: its name, a usage line, and the function that runs it and
// returns the exit status (0 ok; non-zero with a Portuguese message on error).
struct DefinicaoComando {
  QString nome;
  QString uso;
  int (*executa)(const QStringList& argumentos, ContextoCli& contexto);
};

QList<DefinicaoComando> comandosDados();         // ComandosDados.cpp
QList<DefinicaoComando> comandosUtilitarios();   // ComandosUtilitarios.cpp

}  // namespace zuq::cli
