/*
 * Writes a money amount in Portuguese words. The amount is checked against a fixed pattern and
 * padded to 12 characters. It is then cut into three-digit groups (millions, thousands, units) and
 * two cents digits. Each group goes through grupo with the word tables below. The pieces are
 * joined with single spaces that are kept as they are, so a zero group leaves its space in the
 * text.
 */
#include "util/ValorExtenso.h"

#include <QRegularExpression>

namespace zuq {

namespace {

// Unidades, Dezenas and both Centenas tables leave index 0 empty, so a zero digit adds no word;
// Dez_Dezenove is indexed by the units digit of 10 to 19.
const char* const Unidades[10] = {"",      "um",   "dois", "tres", "quatro",
                                  "cinco", "seis", "sete", "oito", "nove"};
const char* const Dez_Dezenove[10] = {"dez",    "onze",      "doze",      "treze",   "quatorze",
                                      "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const Dezenas[10] = {"",          "dez",      "vinte",   "trinta",  "quarenta",
                                 "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
// Hundreds come in two forms: the "cento" form when tens or units follow ("cento e dez"), the
// "cem" form when the group is exactly a round hundred.
const char* const CentenasSeguidas[10] = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
const char* const CentenasRedondas[10] = {
    "",           "cem",        "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

QString w(const char* texto) { return QString::fromUtf8(texto); }
const QString E = QStringLiteral(" e ");

// at(posicao - 1) needs the position inside the text; it is only called on the 12-character padded
// value, with positions 1 to 9, 11 and 12.
int digito(const QString& texto, int posicao) {  // 1-based; a non-digit reads as 0
  const QChar c = texto.at(posicao - 1);
  return c.isDigit() ? c.digitValue() : 0;
}

// Words of a group of hundreds c, tens d and units u.
QString grupo(int c, int d, int u) {
  QString dezenaUnidade;
  // With tens 1 the teens table is picked by the units: 1,1,5 gives "cento e quinze"; with tens 2
  // or more, " e " joins the units only when they are non-zero.
  if (d == 0)
    dezenaUnidade = w(Unidades[u]);
  else if (d == 1)
    dezenaUnidade = w(Dez_Dezenove[u]);
  else
    dezenaUnidade = u > 0 ? w(Dezenas[d]) + E + w(Unidades[u]) : w(Dezenas[d]);
  if (c == 0) return dezenaUnidade;
  // A round hundred uses the short form: 1,0,0 gives "cem", while 1,0,1 goes on to "cento e um".
  if (d == 0 && u == 0) return w(CentenasRedondas[c]);
  return w(CentenasSeguidas[c]) + E + dezenaUnidade;
}

// A group with its suffix, or a single space when it reads as zero.
QString grupoComSufixo(const QString& valor, int inicio, const QString& sufixoPlural,
                       const QString& sufixoUm) {
  const int c = digito(valor, inicio), d = digito(valor, inicio + 1), u = digito(valor, inicio + 2);
  if (c == 0 && d == 0 && u == 0) return QStringLiteral(" ");
  // Only the group 001 takes the singular suffix: "um milhão", but "dois milhões" and "cento e um
  // milhões".
  const bool um = c == 0 && d == 0 && u == 1;
  return grupo(c, d, u) + (um ? sufixoUm : sufixoPlural);
}

}  // namespace

QString zuqValorExtenso(QString& sValorNumMax12Chr, const QString& NomeMoedaSingular,
                        const QString& NomeMoedaPlural, QString* erro) {
  const QString valor = sValorNumMax12Chr.trimmed();
  // A blank amount returns before validation, so the caller's string is not padded.
  if (valor.isEmpty()) return QStringLiteral(" (Zero) ");
  // One to nine digits, a comma or point, then exactly two decimals; with the 12-character check
  // this caps the amount at 999999999,99.
  static const QRegularExpression forma(QStringLiteral("^[0-9]{1,9}[,.][0-9]{2}$"));
  if (valor.size() > 12 || !forma.match(valor).hasMatch()) {
    if (erro) {
      *erro = valor.size() > 12 ? QStringLiteral(
                                      "O valor %1 passa de 12 caracteres: o extenso vai até "
                                      "999.999.999,99.")
                                      .arg(valor)
                                : QStringLiteral(
                                      "O valor %1 não está na forma 1234,56 (até 9 dígitos, "
                                      "vírgula e 2 decimais, sem pontos de milhar).")
                                      .arg(valor);
    }
    // The caller's string is still untouched here, because the padded value is only written back
    // after validation.
    return QString();
  }
  // Left padding puts the groups at fixed places: "1234,56" becomes "000001234,56", with groups at
  // positions 1-3, 4-6 and 7-9, the separator at 10 and the cents at 11-12.
  const QString v = valor.rightJustified(12, QLatin1Char('0'));
  sValorNumMax12Chr = v;

  const QString milhoes =
      grupoComSufixo(v, 1, QStringLiteral(" milhões "), QStringLiteral(" milhão "));
  const QString milhares = grupoComSufixo(v, 4, QStringLiteral(" mil "), QStringLiteral(" mil "));
  const QString unidades = grupoComSufixo(v, 7, QString(), QString());

  // Cents use the same tables without hundreds: 05 gives "cinco", 15 "quinze", 20 "vinte", 45
  // "quarenta e cinco", and 00 a single space.
  const int d = digito(v, 11), u = digito(v, 12);
  QString centavos;
  if (d == 1 && u > 0)
    centavos = w(Dez_Dezenove[u]);
  else if (d >= 2 && u > 0)
    centavos = w(Dezenas[d]) + E + w(Unidades[u]);
  else if (d > 0)
    centavos = w(Dezenas[d]);
  else if (u > 0)
    centavos = w(Unidades[u]);
  else
    centavos = QStringLiteral(" ");
  const int totalCentavos = d * 10 + u;
  // Singular only for exactly one cent; zero cents give only spaces.
  const QString palavraCentavos = totalCentavos > 1    ? QStringLiteral(" centavos ")
                                  : totalCentavos == 1 ? QStringLiteral(" centavo ")
                                                       : QStringLiteral(" ");

  // Positions 4-9 decide whether the currency name follows the number or
  // closes the text ("cinquenta centavos de real").
  const QString meio = v.mid(3, 6);
  // When the currency follows the whole part, it is plural once the six digits of positions 4-9
  // are above 1: "2,00" pads to "000000002,00", meio is "000002" and the plural name is used.
  const bool semMilharesNemUnidades = meio == QLatin1String("000000");
  QString moeda, fecho;
  if (semMilharesNemUnidades)
    fecho = QStringLiteral("de ") + NomeMoedaSingular;
  else
    moeda = QLatin1Char(' ') + (meio.toLongLong() > 1 ? NomeMoedaPlural : NomeMoedaSingular) +
            QLatin1Char(' ');
  const bool centavosEmBranco = centavos.trimmed().isEmpty();
  // The cents joiner is a space when there are no cents, and nothing when the currency closes the
  // text; otherwise it is " e " between the whole part and the cents, as in "dez reais e cinco
  // centavos".
  const QString conector = centavosEmBranco         ? QStringLiteral(" ")
                           : semMilharesNemUnidades ? QString()
                                                    : E;

  // Each group is trimmed but its joining space stays: for "10,05" the empty millions and
  // thousands leave the text starting with two spaces before "dez".
  return milhoes.trimmed() + QLatin1Char(' ') + milhares.trimmed() + QLatin1Char(' ') +
         unidades.trimmed() + moeda + conector + centavos.trimmed() + QLatin1Char(' ') +
         palavraCentavos + QLatin1Char(' ') + fecho.trimmed();
}

}  // namespace zuq
