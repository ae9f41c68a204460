/*
 * Formats numbers and dates as pt-BR display text from small pattern strings, and reads typed
 * amounts and dates back. numero parses its pattern with lePadrao and rounds on decimal text
 * through arredondaTexto. It then trims, pads and groups the digits. data walks its pattern in
 * runs of one letter. valor chooses between them by the variant's type, and leNumero uses
 * Moeda::deTexto to decide whether text is an amount.
 */
#include "util/Formato.h"

#include "util/Moeda.h"

#include <QRegularExpression>
#include <cmath>

namespace zuq::Formato {

namespace {

struct PadraoNumero {
  bool agrupa = false;
  int zerosInteiros = 0;
  int decimais = 0;
  int decimaisOpcionais = 0;
  bool percentual = false;
  QString prefixo, sufixo;
};

// The first '#', '0' or '.' ends the prefix. Later characters go to the suffix, except digit
// marks, a comma before the decimals and the first point. "#,0.00%" gives agrupa, zerosInteiros 1,
// decimais 2, percentual and sufixo "%".
PadraoNumero lePadrao(const QString& p) {
  PadraoNumero r;
  bool naParteDecimal = false;
  bool comecou = false;
  for (int i = 0; i < p.size(); ++i) {
    const QChar c = p[i];
    if (c == u'#' || c == u'0') {
      comecou = true;
      if (naParteDecimal) {
        if (c == u'0')
          ++r.decimais;
        else
          ++r.decimaisOpcionais;
      } else if (c == u'0') {
        ++r.zerosInteiros;
      }
    } else if (c == u',' && comecou && !naParteDecimal) {
      r.agrupa = true;
    } else if (c == u'.' && !naParteDecimal) {
      comecou = true;
      naParteDecimal = true;
    } else if (c == u'%') {
      r.percentual = true;
      r.sufixo += c;
    } else if (!comecou) {
      r.prefixo += c;
    } else {
      r.sufixo += c;
    }
  }
  return r;
}

// Rounds a double to n decimals, halves away from zero, on its shortest
// decimal text; returns the digits as text without sign.
QString arredondaTexto(double v, int n, bool* negativo) {
  *negativo = v < 0;
  const double a = std::fabs(v);
  // This fixed form is kept only when the 15-digit form turns to exponent notation, which 'g' does
  // below 0.0001 and from 1e15 up.
  QString t = QString::number(a, 'f', qMin(n + 6, 17));
  // Use the 15-digit form to avoid binary noise (2.675 -> "2.675").
  const QString curto = QString::number(a, 'g', 15);
  if (!curto.contains(QLatin1Char('e'))) {
    t = curto;
  }
  int ponto = t.indexOf(QLatin1Char('.'));
  QString inteiro = ponto < 0 ? t : t.left(ponto);
  QString frac = ponto < 0 ? QString() : t.mid(ponto + 1);
  while (frac.size() < n + 1) frac += QLatin1Char('0');
  // Only the digit after the n-th decimal decides, and the zero padding makes sure it exists. The
  // carry then turns trailing 9s into 0s and may add a leading 1, so 9.995 with n 2 goes from
  // "999" to "1000".
  const bool sobe = frac[n].digitValue() >= 5;
  QString digitos = inteiro + frac.left(n);
  if (sobe) {
    int i = digitos.size() - 1;
    while (i >= 0) {
      if (digitos[i] == u'9') {
        digitos[i] = u'0';
        --i;
      } else {
        digitos[i] = QChar(digitos[i].unicode() + 1);
        break;
      }
    }
    if (i < 0) digitos.prepend(QLatin1Char('1'));
  }
  return digitos;  // the last n characters are the decimals
}

}  // namespace

QString numero(double valor, const QString& padrao) {
  if (!std::isfinite(valor)) return QString();
  const PadraoNumero p = lePadrao(padrao);
  if (p.percentual) valor *= 100.0;
  const int n = p.decimais + p.decimaisOpcionais;
  bool negativo = false;
  QString digitos = arredondaTexto(valor, n, &negativo);
  QString inteiro = digitos.left(digitos.size() - n);
  QString frac = digitos.right(n);
  while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0'))) inteiro.remove(0, 1);
  // A lone zero integer is dropped when the pattern has no integer zeros, so "#.00" shows 0.5 as
  // ",50". The next line pads to the required count, so "000" shows 7 as "007".
  if (inteiro == QLatin1String("0") && p.zerosInteiros == 0) inteiro.clear();
  while (inteiro.size() < p.zerosInteiros) inteiro.prepend(QLatin1Char('0'));
  // Optional decimals ("#") drop their trailing zeros.
  int corta = 0;
  // Zeros are cut from the right only down to the required decimals: "#,0.0##" rounds 1.5 to "500"
  // and keeps "5".
  for (int i = frac.size() - 1; i >= p.decimais && frac[i] == u'0'; --i) ++corta;
  frac.chop(corta);
  if (p.agrupa) {
    for (int i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
  }
  QString r = inteiro;
  if (!frac.isEmpty()) r += QLatin1Char(',') + frac;
  // The sign depends on every rounded digit, so -0.001 with two decimals prints "0,00" and not
  // "-0,00".
  bool zero = true;
  for (QChar c : digitos)
    if (c != u'0') {
      zero = false;
      break;
    }
  if (negativo && !zero) r.prepend(QLatin1Char('-'));
  return p.prefixo + r + p.sufixo;
}

// Each run of one letter, case ignored, is read at once, and its length picks the padding. An 'm'
// run after an hour run, with no 'm' or 's' run between, means minutes. In "dd/mm/yyyy HH:mm" the
// first "mm" is the month and the second the minute. Other runs are copied unchanged.
QString data(const QDateTime& dt, const QString& padrao) {
  if (!dt.isValid()) return QString();
  QString r;
  bool depoisDeHora = false;
  for (int i = 0; i < padrao.size();) {
    const QChar c = padrao[i].toLower();
    int n = 1;
    while (i + n < padrao.size() && padrao[i + n].toLower() == c) ++n;
    auto dois = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    switch (c.unicode()) {
      case 'd':
        r += n >= 2 ? dois(dt.date().day()) : QString::number(dt.date().day());
        break;
      case 'm':
        if (depoisDeHora) {
          r += n >= 2 ? dois(dt.time().minute()) : QString::number(dt.time().minute());
          depoisDeHora = false;
        } else {
          r += n >= 2 ? dois(dt.date().month()) : QString::number(dt.date().month());
        }
        break;
      case 'y':
        r += n >= 3 ? QStringLiteral("%1").arg(dt.date().year(), 4, 10, QLatin1Char('0'))
                    : dois(dt.date().year() % 100);
        break;
      case 'h':
        r += n >= 2 ? dois(dt.time().hour()) : QString::number(dt.time().hour());
        depoisDeHora = true;
        break;
      case 'n':
        r += n >= 2 ? dois(dt.time().minute()) : QString::number(dt.time().minute());
        break;
      case 's':
        r += n >= 2 ? dois(dt.time().second()) : QString::number(dt.time().second());
        depoisDeHora = false;
        break;
      default:
        r += padrao.mid(i, n);
        break;
    }
    i += n;
  }
  return r;
}

QString valor(const QVariant& v, const QString& padrao) {
  if (v.isNull()) return QString();
  switch (v.typeId()) {
    case QMetaType::QDateTime:
      return data(v.toDateTime(), padrao);
    case QMetaType::QDate:
      return data(v.toDate(), padrao);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
      return numero(v.toDouble(), padrao);
    default: {
      if (auto n = leNumero(v.toString())) return numero(*n, padrao);
      return v.toString();
    }
  }
}

// Reading the text again as a double keeps decimals past the fourth: "1.234,56789" loses its group
// points, gets a decimal point and gives 1234.56789. A trailing minus moves to the front. If that
// reading fails, the four-decimal amount is returned.
std::optional<double> leNumero(const QString& texto) {
  auto m = Moeda::deTexto(texto);
  if (m) {
    // Keep every decimal a person typed, not only the first four.
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
      t.remove(QLatin1Char('.'));
      t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (t.endsWith(QLatin1Char('-'))) t = QLatin1Char('-') + t.chopped(1).trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : m->toDouble();
  }
  return std::nullopt;
}

// A two-digit year below 30 is taken as 20xx and any other as 19xx, so "05/03/29" is 2029 and
// "05/03/30" is 1930. A date such as 31/02 fails QDate's check and gives nullopt.
std::optional<QDate> leData(const QString& texto) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2}|\d{4})\s*$)"));
  static const QRegularExpression reJunto(QStringLiteral(R"(^\s*(\d{2})(\d{2})(\d{4})\s*$)"));
  auto m = re.match(texto);
  if (!m.hasMatch()) m = reJunto.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  int ano = m.captured(3).toInt();
  if (m.captured(3).size() == 2) ano += ano < 30 ? 2000 : 1900;
  const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

}  // namespace zuq::Formato
