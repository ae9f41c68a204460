/*
 * Builds the month and year texts used by combos and due dates, and maps registry-style key paths
 * onto QSettings groups. zuqGravaLeRegEdit turns a path into a group with grupoDaChave, which
 * strips the prefix built by chaveProgramaRegEdit, and then reads or writes one value.
 */
#include "util/FuncoesZuq.h"

#include "util/NomePrograma.h"

#include <QSettings>

namespace zuq {

namespace {

const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                              "Maio",     "Junho",     "Julho",    "Agosto",
                              "Setembro", "Outubro",   "Novembro", "Dezembro"};

constexpr int kPrimeiroAnoMes = 2006;

// "SOFTWARE\Perlamont\Divavod Eruroder\joao\" -> "joao"; the settings object
// already stands for the program's own key.
QString grupoDaChave(QString chave) {
  // Leading separators are removed, so "/SOFTWARE/..." matches the program's key. A path outside
  // that key keeps all its parts as nested groups, so "Outra\Chave" becomes "Outra/Chave".
  chave.replace(QLatin1Char('/'), QLatin1Char('\\'));
  while (chave.startsWith(QLatin1Char('\\'))) chave.remove(0, 1);
  chave = chave.left(255);
  const QString programa = chaveProgramaRegEdit();
  if (chave.compare(programa, Qt::CaseInsensitive) == 0) return QString();
  if (chave.startsWith(programa + QLatin1Char('\\'), Qt::CaseInsensitive))
    chave = chave.mid(programa.size() + 1);
  QStringList partes = chave.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  return partes.join(QLatin1Char('/'));
}

}  // namespace

QString DataValidaNoMes(int mes, int ano, const QString& dia) {
  bool ok = false;
  const int d0 = dia.trimmed().toInt(&ok);
  if (!ok) return QString();
  // Counts down from the given day, capped at 31, to the first date QDate accepts: "31" in
  // February 2024 gives 29/02/2024. A day below 1 or an invalid month ends the loop with no match.
  for (int d = qMin(d0, 31); d >= 1; --d) {
    const QDate data(ano, mes, d);
    if (data.isValid()) return data.toString(QStringLiteral("dd/MM/yyyy"));
  }
  return QString();
}

QString nomeMesAnoMes(int mes) {
  if (mes < 1 || mes > 12) return QString();
  return QString::fromUtf8(kMeses[mes - 1]);
}

QString textoAnoMes(const QDate& dia) {
  return QString::number(dia.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('/') +
         nomeMesAnoMes(dia.month());
}

QStringList itensAnoMes(const QDate& hoje) {
  QStringList itens;
  // Twelve entries per year, from 2006 to five years past hoje, so a date in 2025 gives 300
  // entries.
  for (int ano = kPrimeiroAnoMes; ano <= hoje.year() + 5; ++ano)
    for (int mes = 1; mes <= 12; ++mes) itens << textoAnoMes(QDate(ano, mes, 1));
  return itens;
}

QString chaveProgramaRegEdit() {
  return QStringLiteral("SOFTWARE\\") + organizacaoPrograma() + QLatin1Char('\\') +
         tituloPrograma();
}

QString chaveUsuarioRegEdit(const QString& usuario) {
  return chaveProgramaRegEdit() + QLatin1Char('\\') + usuario + QLatin1Char('\\');
}

QString zuqGravaLeRegEdit(QSettings& config, const QString& sPathKey, const QString& sValueName,
                          const QString& sValue, int ArqIniGravaLe) {
  const QString grupo = grupoDaChave(sPathKey);
  QString nome = sValueName;
  // Slashes in the value name become underscores, so the name cannot open groups of its own.
  nome.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  const QString chave = grupo.isEmpty() ? nome : grupo + QLatin1Char('/') + nome;
  if (ArqIniGravaLe == 1) {
    const QVariant v = config.value(chave);
    if (!v.isValid()) return QString();
    QString t = v.toString();
    // A read value is cut at its first NUL character.
    const qsizetype zero = t.indexOf(QChar(0));
    return zero < 0 ? t : t.left(zero);
  }
  if (!config.isWritable()) return QStringLiteral("5");  // access denied
  config.setValue(chave, sValue);
  config.sync();
  return QString::number(int(config.status()));
}

}  // namespace zuq
