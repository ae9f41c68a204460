#pragma once
// What every command writes, the same way: a header line and tab-separated
// rows (an empty line between blocks), amounts "1.234,56", dates DD/MM/YYYY
// (empty for no date), "Sim"/"Não"; refusals and usage errors on the error
// stream; and the readers of what a person types as an argument.
#include "cli/Comandos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuq {
class Moeda;
}

namespace zuq::cli {

// Tab-separated output. A header starts a block; the blocks after the first
// are preceded by one empty line. Tabs and line breaks inside a value become
// spaces, so that a row stays one line.
class SaidaTabela {
 public:
  explicit SaidaTabela(QTextStream& saida) : saida_(saida) {}
  void cabecalho(const QStringList& colunas);
  void linha(const QStringList& valores);

 private:
  QTextStream& saida_;
  bool primeiroBloco_ = true;
};

QString textoSimNao(bool valor);
QString textoData(const QDate& data);  // DD/MM/YYYY, empty when invalid
QString textoDiaSerial(int dia);       // day number; empty for 0
QString textoMoeda(const Moeda& valor, int casas = 2);

// Refused: the message on the error stream; returns 1.
int recusa(ContextoCli& cli, const QString& mensagem);
// Wrong usage: the command's usage line on the error stream; returns 2.
int usoErrado(ContextoCli& cli);
// The usage line of a command: "zuq-cli NOME ARGUMENTOS".
QString linhaDeUso(const DefinicaoComando& comando);

// Readers of arguments; nullopt when the text is not one.
std::optional<QDate> leDataArgumento(const QString& texto);   // DD/MM/AAAA, a real date
std::optional<Moeda> leMoedaArgumento(const QString& texto);  // "1.234,56" or "1234.56"
// AAAAMM with a month 01..12.
std::optional<QString> leAnoMesArgumento(const QString& texto);
// "DD/MM/AAAA[ HH:MM[:SS]]": the run's clock for --hoje.
std::optional<QDateTime> leMomentoArgumento(const QString& texto);

}  // namespace zuq::cli
