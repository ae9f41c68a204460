/*
 * Implements the table writer, value formatters, refusal and usage helpers, and argument readers
 * declared in the header. SaidaTabela keeps one flag so that each header after the first is
 * preceded by an empty line. Each row is joined with tabs after umaLinha flattens the tabs and
 * line breaks inside values. The argument readers match anchored patterns on trimmed text, then
 * let QDate and QTime reject impossible values.
 */
#include "cli/SaidaCli.h"

#include "util/Moeda.h"

#include <QRegularExpression>

namespace zuq::cli {

namespace {

// "\r\n" is replaced before the lone '\r' and '\n', so a Windows line break becomes one space
// rather than two; e.g. "a\r\nb" gives "a b".
QString umaLinha(QString valor) {
  valor.replace(QLatin1Char('\t'), QLatin1Char(' '));
  valor.replace(QLatin1String("\r\n"), QLatin1String(" "));
  valor.replace(QLatin1Char('\n'), QLatin1Char(' '));
  valor.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return valor;
}

}  // namespace

void SaidaTabela::cabecalho(const QStringList& colunas) {
  if (!primeiroBloco_) saida_ << '\n';
  primeiroBloco_ = false;
  linha(colunas);
}

void SaidaTabela::linha(const QStringList& valores) {
  QStringList limpos;
  limpos.reserve(valores.size());
  for (const QString& v : valores) limpos << umaLinha(v);
  saida_ << limpos.join(QLatin1Char('\t')) << '\n';
}

QString textoSimNao(bool valor) { return valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

QString textoData(const QDate& data) {
  return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Day numbers count from 30/12/1899, so 1 is 31/12/1899; 0 is treated as no date and gives empty
// text, not that base date.
QString textoDiaSerial(int dia) {
  return dia == 0 ? QString() : textoData(QDate(1899, 12, 30).addDays(dia));
}

QString textoMoeda(const Moeda& valor, int casas) { return valor.formata(casas); }

int recusa(ContextoCli& cli, const QString& mensagem) {
  cli.erro << mensagem << '\n';
  cli.erro.flush();
  return 1;
}

QString linhaDeUso(const DefinicaoComando& comando) {
  QString uso = QStringLiteral("zuq-cli ") + comando.nome;
  if (!comando.argumentos.isEmpty()) uso += QLatin1Char(' ') + comando.argumentos;
  return uso;
}

// Without a current command only the flush happens, and the exit code is still 2.
int usoErrado(ContextoCli& cli) {
  if (cli.comando) cli.erro << "uso: " << linhaDeUso(*cli.comando) << '\n';
  cli.erro.flush();
  return 2;
}

std::optional<QDate> leDataArgumento(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const auto m = re.match(texto.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  // The pattern admits texts like 31/02/2024; QDate then reports them invalid, so they are refused
  // rather than rolled over.
  const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

std::optional<Moeda> leMoedaArgumento(const QString& texto) { return Moeda::deTexto(texto); }

std::optional<QString> leAnoMesArgumento(const QString& texto) {
  // The month group admits only 01 to 12, so "202413" and "20241" fail; the trimmed text is
  // returned as is.
  static const QRegularExpression re(QStringLiteral("^(\\d{4})(0[1-9]|1[0-2])$"));
  const QString t = texto.trimmed();
  if (!re.match(t).hasMatch()) return std::nullopt;
  return t;
}

std::optional<QDateTime> leMomentoArgumento(const QString& texto) {
  static const QRegularExpression re(
      QStringLiteral("^(\\d{1,2}/\\d{1,2}/\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
  const auto m = re.match(texto.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const auto dia = leDataArgumento(m.captured(1));
  if (!dia) return std::nullopt;
  QTime hora(0, 0);
  // The time is optional and defaults to midnight, and seconds default to 0; "5/3/2024 9:07" gives
  // 05/03/2024 09:07:00, while an hour of 25 fails QTime's check.
  if (m.capturedLength(2) > 0) {
    hora = QTime(m.captured(2).toInt(), m.captured(3).toInt(),
                 m.capturedLength(4) > 0 ? m.captured(4).toInt() : 0);
    if (!hora.isValid()) return std::nullopt;
  }
  return QDateTime(*dia, hora);
}

}  // namespace zuq::cli
