/*
 * Implements the functions, aggregates and collation that the desktop-database dialect needs on a
 * SQLite connection; registraFuncoesJet registers all of them. Arguments are read through texto,
 * comoNumero and serialDe, which accept numbers, Brazilian amount text and date text. Results go
 * back through resultadoTexto or the sqlite3_result_* calls. Date, Now and Time read the Relogio
 * passed as user data and use system time when it is null. Aggregate state lives in the engine's
 * aggregate context, and Max/Min/First/Last hold duplicated values that their final call frees.
 */
#include "data/FuncoesJet.h"

#include "services/Relogio.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"
#include "util/Moeda.h"

#include <sqlcipher/sqlite3.h>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <memory>

namespace zuq {

namespace {

// The byte count is read after the text, the order SQLite needs so the count matches the UTF-8
// form, and embedded zero bytes are kept. A null pointer (an SQL NULL) gives a null QString.
QString texto(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray is
// destroyed when this function returns.
void resultadoTexto(sqlite3_context* ctx, const QString& s) {
  const QByteArray b = s.toUtf8();
  sqlite3_result_text64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

// NULL is false and numbers are true when nonzero. Text is true when it is "true" or "verdadeiro"
// in any case, or when it reads as a nonzero number, so "0,00" is false and "1.5" is true.
bool verdadeiro(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return false;
    case SQLITE_INTEGER:
      return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
      return sqlite3_value_double(v) != 0.0;
    default: {
      const QString t = texto(v).trimmed();
      if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
          t.compare(QLatin1String("verdadeiro"), Qt::CaseInsensitive) == 0)
        return true;
      auto n = numeroDeTextoJet(t);
      return n && *n != 0.0;
    }
  }
}

// A value as a number: numbers as they are, amount text converted, null and
// empty text as null. Returns false when the text is not a number.
bool comoNumero(sqlite3_value* v, bool* nulo, bool* inteiro, sqlite3_int64* i, double* d) {
  *nulo = false;
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      *nulo = true;
      return true;
    case SQLITE_INTEGER:
      *inteiro = true;
      *i = sqlite3_value_int64(v);
      *d = double(*i);
      return true;
    case SQLITE_FLOAT:
      *inteiro = false;
      *d = sqlite3_value_double(v);
      return true;
    case SQLITE_BLOB:
      return false;
    // Numeric text is always reported as non-integer, so the text "3" comes back as the double
    // 3.0. On NULL or failure, *inteiro is left unchanged, so callers set it to false beforehand.
    default: {
      const QString t = texto(v);
      if (t.trimmed().isEmpty()) {
        *nulo = true;
        return true;
      }
      auto n = numeroDeTextoJet(t);
      if (!n) return false;
      *inteiro = false;
      *d = *n;
      return true;
    }
  }
}

// The error message quotes the value as text; the statement that called the function fails with
// it.
void erroTipo(sqlite3_context* ctx, sqlite3_value* v) {
  const QByteArray m =
      QStringLiteral("Tipo de dados incompatível: '%1' não é um número.").arg(texto(v)).toUtf8();
  sqlite3_result_error(ctx, m.constData(), int(m.size()));
}

// The user data is the Relogio pointer given at registration; it is null when registraFuncoesJet
// received none.
const Relogio* relogioDe(sqlite3_context* ctx) {
  return static_cast<const Relogio*>(sqlite3_user_data(ctx));
}

QDateTime agora(sqlite3_context* ctx) {
  const Relogio* r = relogioDe(ctx);
  return r ? r->agora() : QDateTime::currentDateTime();
}

// ---- scalar functions ------------------------------------------------------

void fnNum(sqlite3_context* ctx, int, sqlite3_value** a) {
  // Integers stay integers and other values become doubles: 5 gives 5, "12,50" gives 12.5, blank
  // text gives NULL and "abc" gives a type error.
  bool nulo, inteiro = false;
  sqlite3_int64 i = 0;
  double d = 0;
  if (!comoNumero(a[0], &nulo, &inteiro, &i, &d)) return erroTipo(ctx, a[0]);
  if (nulo) return sqlite3_result_null(ctx);
  if (inteiro) return sqlite3_result_int64(ctx, i);
  sqlite3_result_double(ctx, d);
}

// What a yes/no column stores: -1 for anything true, 0 otherwise.
void fnBool(sqlite3_context* ctx, int, sqlite3_value** a) {
  // NULL stays NULL rather than turning into 0.
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, verdadeiro(a[0]) ? -1 : 0);
}

// A serial date from a number or from a date written as text (DD/MM/YYYY,
// the month first only when the day cannot be a month, or YYYY-MM-DD).
bool serialDe(sqlite3_value* v, double* s) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      *s = sqlite3_value_double(v);
      return true;
    case SQLITE_TEXT: {
      const QString t = texto(v).trimmed();
      // The readers are tried in order (date text, then DiaSerial literal, then plain number), so
      // text that a date reader accepts never reaches the number reader.
      if (auto d = Formato::leData(t)) {
        *s = DiaSerial::deData(*d);
        return true;
      }
      if (auto lit = DiaSerial::deLiteral(t)) {
        *s = *lit;
        return true;
      }
      if (auto n = numeroDeTextoJet(t)) {
        *s = *n;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void fnCvDate(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  double s = 0;
  if (!serialDe(a[0], &s)) {
    const QByteArray m = QStringLiteral("Tipo de dados incompatível: '%1' não é uma data.")
                             .arg(texto(a[0]))
                             .toUtf8();
    return sqlite3_result_error(ctx, m.constData(), int(m.size()));
  }
  // A whole serial is returned as an integer, so 45000.0 gives 45000 while 45000.5 stays a double.
  if (s == std::trunc(s)) return sqlite3_result_int64(ctx, sqlite3_int64(s));
  sqlite3_result_double(ctx, s);
}

// Text written into a date column becomes its serial; numbers stay.
void fnDataNum(sqlite3_context* ctx, int n, sqlite3_value** a) {
  // Values that are not text, NULL included, pass through unchanged. Blank text becomes NULL
  // instead of a type error.
  if (sqlite3_value_type(a[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, a[0]);
  if (texto(a[0]).trimmed().isEmpty()) return sqlite3_result_null(ctx);
  fnCvDate(ctx, n, a);
}

void fnDate(sqlite3_context* ctx, int, sqlite3_value**) {
  sqlite3_result_int(ctx, DiaSerial::deData(agora(ctx).date()));
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**) {
  // The milliseconds are dropped so the serial carries whole seconds only.
  const QDateTime dt = agora(ctx);
  sqlite3_result_double(
      ctx, DiaSerial::deDataHora(QDateTime(
               dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()))));
}

void fnTime(sqlite3_context* ctx, int, sqlite3_value**) {
  const QTime t = agora(ctx).time();
  // Time is the fraction of the day: 12:00:00 gives 43200000 / 86400000 = 0.5.
  sqlite3_result_double(
      ctx, QTime(t.hour(), t.minute(), t.second()).msecsSinceStartOfDay() / 86400000.0);
}

void fnIIf(sqlite3_context* ctx, int, sqlite3_value** a) {
  // The condition is read with verdadeiro, so a NULL condition picks the third argument.
  sqlite3_result_value(ctx, verdadeiro(a[0]) ? a[1] : a[2]);
}

// InStr([inicio,] texto, procura): 1-based position ignoring case, 0 when absent.
void fnInStr(sqlite3_context* ctx, int n, sqlite3_value** a) {
  // With three or more arguments the first one is the start position; the function is also
  // registered with four, and the fourth is ignored. InStr("Abcabc", "C") finds index 2 and
  // returns 3; InStr(4, "Abcabc", "c") searches from index 3, finds 5 and returns 6.
  int inicio = 1;
  int k = 0;
  if (n >= 3) {
    inicio = sqlite3_value_int(a[0]);
    k = 1;
  }
  if (sqlite3_value_type(a[k]) == SQLITE_NULL || sqlite3_value_type(a[k + 1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  const QString s = texto(a[k]);
  const QString p = texto(a[k + 1]);
  // A start below 1 is treated as 1. A start past the end finds nothing and returns 0.
  if (inicio < 1) inicio = 1;
  const qsizetype pos = s.indexOf(p, inicio - 1, Qt::CaseInsensitive);
  sqlite3_result_int64(ctx, pos < 0 ? 0 : pos + 1);
}

QDateTime dataHoraDe(sqlite3_value* v, bool* ok) {
  double s = 0;
  *ok = serialDe(v, &s);
  return *ok ? DiaSerial::paraDataHora(s) : QDateTime();
}

template <int Parte>
void fnParteData(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  bool ok = false;
  const QDateTime dt = dataHoraDe(a[0], &ok);
  if (!ok) return erroTipo(ctx, a[0]);
  int r = 0;
  // Parte is fixed for each registered function, so each instance returns a single field.
  switch (Parte) {
    case 0:
      r = dt.date().year();
      break;
    case 1:
      r = dt.date().month();
      break;
    case 2:
      r = dt.date().day();
      break;
    case 3:
      r = dt.time().hour();
      break;
    case 4:
      r = dt.time().minute();
      break;
    case 5:
      r = dt.time().second();
      break;
    case 6:
      // Qt numbers Monday as 1 through Sunday as 7. The formula turns Sunday (7) into 1, Monday
      // (1) into 2 and Saturday (6) into 7.
      r = dt.date().dayOfWeek() % 7 + 1;
      break;  // Sunday = 1
  }
  sqlite3_result_int(ctx, r);
}

void fnDateSerial(sqlite3_context* ctx, int, sqlite3_value** a) {
  // Months and days outside their range carry over, as the desktop database does.
  const int ano = sqlite3_value_int(a[0]);
  const int mes = sqlite3_value_int(a[1]);
  const int dia = sqlite3_value_int(a[2]);
  // For example, DateSerial(2024, 14, 0): January 1, 2024 plus 13 months is February 1, 2025, and
  // adding -1 day gives January 31, 2025.
  QDate d = QDate(ano, 1, 1).addMonths(mes - 1);
  d = d.addDays(dia - 1);
  sqlite3_result_int(ctx, DiaSerial::deData(d));
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // The count is clamped because QString::left returns the whole string for a negative count. A
  // count past the end also returns the whole text.
  resultadoTexto(ctx, texto(a[0]).left(qMax(0, sqlite3_value_int(a[1]))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  resultadoTexto(ctx, texto(a[0]).right(qMax(0, sqlite3_value_int(a[1]))));
}

void fnMid(sqlite3_context* ctx, int n, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // The start is 1-based and raised to 1 when lower. A missing or negative length takes the rest
  // of the text, so Mid("abcdef", 2, 3) is mid(1, 3) = "bcd".
  const int inicio = qMax(1, sqlite3_value_int(a[1]));
  const int tam = n >= 3 ? sqlite3_value_int(a[2]) : -1;
  resultadoTexto(ctx, texto(a[0]).mid(inicio - 1, tam < 0 ? -1 : tam));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // Len counts the UTF-16 units of the value's text form, so numbers are measured as written.
  sqlite3_result_int64(ctx, texto(a[0]).size());
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  resultadoTexto(ctx, texto(a[0]).toUpper());
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  resultadoTexto(ctx, texto(a[0]).toLower());
}

void fnNz(sqlite3_context* ctx, int n, sqlite3_value** a) {
  // A non-NULL value passes through unchanged. NULL takes the second argument when there is one
  // and 0 otherwise.
  if (sqlite3_value_type(a[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, a[0]);
  if (n >= 2) return sqlite3_result_value(ctx, a[1]);
  sqlite3_result_int(ctx, 0);
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** a) {
  // True is -1, the same value that jet_bool stores.
  sqlite3_result_int(ctx, sqlite3_value_type(a[0]) == SQLITE_NULL ? -1 : 0);
}

// Val(): the leading number of a text, with a point as decimal mark.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** a) {
  // Values that are already numbers are returned unchanged.
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER || sqlite3_value_type(a[0]) == SQLITE_FLOAT)
    return sqlite3_result_value(ctx, a[0]);
  QString t = texto(a[0]);
  // Spaces are removed first, so "1 234" reads as 1234.
  t.remove(QLatin1Char(' '));
  int fim = 0;
  bool ponto = false;
  if (fim < t.size() && (t[fim] == u'-' || t[fim] == u'+')) ++fim;
  while (fim < t.size() && (t[fim].isDigit() || (t[fim] == u'.' && !ponto))) {
    if (t[fim] == u'.') ponto = true;
    ++fim;
  }
  sqlite3_result_double(ctx, t.left(fim).toDouble());
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** a) {
  switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL:
      return sqlite3_result_null(ctx);
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(a[0]);
      // Doubles are written with up to 15 significant digits and a comma as the decimal mark, so
      // 1.5 gives "1,5". Integers and text use their plain text form.
      QString s = QString::number(d, 'g', 15);
      s.replace(QLatin1Char('.'), QLatin1Char(','));
      return resultadoTexto(ctx, s);
    }
    default:
      return resultadoTexto(ctx, texto(a[0]));
  }
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** a) {
  bool nulo, inteiro = false;
  sqlite3_int64 i = 0;
  double d = 0;
  if (!comoNumero(a[0], &nulo, &inteiro, &i, &d)) return erroTipo(ctx, a[0]);
  if (nulo) return sqlite3_result_null(ctx);
  // Same reading as jet_num, but the result is always a double.
  sqlite3_result_double(ctx, d);
}

double arredondaPar(double d) {
  const double r = std::nearbyint(d);  // default mode: halves to even
  return r;
}

// Integers pass unchanged; other values round halves to even, so 2.5 gives 2, 3.5 gives 4 and
// "2,5" gives 2.
void fnCLng(sqlite3_context* ctx, int, sqlite3_value** a) {
  bool nulo, inteiro = false;
  sqlite3_int64 i = 0;
  double d = 0;
  if (!comoNumero(a[0], &nulo, &inteiro, &i, &d)) return erroTipo(ctx, a[0]);
  if (nulo) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, inteiro ? i : sqlite3_int64(arredondaPar(d)));
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** a) {
  bool nulo, inteiro = false;
  sqlite3_int64 i = 0;
  double d = 0;
  if (!comoNumero(a[0], &nulo, &inteiro, &i, &d)) return erroTipo(ctx, a[0]);
  if (nulo) return sqlite3_result_null(ctx);
  // Uses floor rather than truncation, so -2.5 gives -3.
  sqlite3_result_int64(ctx, inteiro ? i : sqlite3_int64(std::floor(d)));
}

void fnRound(sqlite3_context* ctx, int n, sqlite3_value** a) {
  bool nulo, inteiro = false;
  sqlite3_int64 i = 0;
  double d = 0;
  if (!comoNumero(a[0], &nulo, &inteiro, &i, &d)) return erroTipo(ctx, a[0]);
  if (nulo) return sqlite3_result_null(ctx);
  // The number of places is clamped to 0..4, so Round(x, 6) rounds to 4 places. The result is
  // always a double, even for integer input.
  const int casas = n >= 2 ? qBound(0, sqlite3_value_int(a[1]), 4) : 0;
  sqlite3_result_double(ctx, Moeda::deDouble(d).arredondaPar(casas).toDouble());
}

void fnFormat(sqlite3_context* ctx, int n, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const QString padrao = n >= 2 ? texto(a[1]) : QString();
  // A pattern containing d, y, h or s (either case), or a slash, is tried as a date pattern. When
  // the value cannot be read as a date, it falls through to number formatting.
  const bool padraoData = padrao.contains(QRegularExpression(QStringLiteral("[dDyYhHsS]"))) ||
                          padrao.contains(QLatin1Char('/'));
  if (padraoData) {
    bool ok = false;
    const QDateTime dt = dataHoraDe(a[0], &ok);
    if (ok) return resultadoTexto(ctx, Formato::data(dt, padrao));
  }
  bool nulo, inteiro = false;
  sqlite3_int64 i = 0;
  double d = 0;
  // Number formatting needs a non-empty pattern and a value that reads as a number. Anything else
  // is returned as its text.
  if (!padrao.isEmpty() && comoNumero(a[0], &nulo, &inteiro, &i, &d) && !nulo)
    return resultadoTexto(ctx, Formato::numero(d, padrao));
  resultadoTexto(ctx, texto(a[0]));
}

// sqlite's like(padrao, texto[, escape]) means "texto LIKE padrao".
void fnLike(sqlite3_context* ctx, int n, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  QChar esc;
  if (n >= 3) {
    const QString e = texto(a[2]);
    // An escape that is not exactly one character fails the statement.
    if (e.size() != 1) {
      return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
    }
    esc = e[0];
  }
  // The arguments are swapped to match combinaLikeJet's order. The result is 1 or 0, not the -1
  // used for yes/no values.
  sqlite3_result_int(ctx, combinaLikeJet(texto(a[1]), texto(a[0]), esc) ? 1 : 0);
}

// ---- aggregates ------------------------------------------------------------

// Sum of numbers and amount texts. Amount texts and integers add exactly;
// the result is an integer only when every value was one.
struct EstadoSoma {
  // Set once any value that is not NULL and not blank has been added; without one, the result is
  // NULL.
  bool algum = false;
  // Cleared by any double or amount text, which switches the result to a double.
  bool soInteiros = true;
  sqlite3_int64 inteiros = 0;
  // Sum of amount texts in the 1/10000 units of Moeda; totalSoma divides it by 10000.
  qint64 dezMilesimos = 0;
  // Sum of double values, kept in long double to limit rounding.
  long double reais = 0;
  // Number of values added; jet_avg divides by it.
  sqlite3_int64 quantos = 0;
};

// The engine's aggregate memory (zeroed when first asked for) is aligned to
// 8 bytes, and the state's long double needs 16: the state is placed at the
// first suitable address inside a block that leaves room for it.
EstadoSoma* estadoSoma(sqlite3_context* ctx, bool cria) {
  // Bloco adds alignof to the size, so however far std::align has to move the start, the whole
  // state still fits. When nothing has been added and cria is false, p is null and the result is
  // NULL.
  constexpr std::size_t Bloco = sizeof(EstadoSoma) + alignof(EstadoSoma);
  void* p = sqlite3_aggregate_context(ctx, cria ? int(Bloco) : 0);
  if (!p) return nullptr;
  std::size_t espaco = Bloco;
  return static_cast<EstadoSoma*>(std::align(alignof(EstadoSoma), sizeof(EstadoSoma), p, espaco));
}

void somaPasso(sqlite3_context* ctx, int, sqlite3_value** a) {
  auto* e = estadoSoma(ctx, true);
  if (!e) return sqlite3_result_error_nomem(ctx);
  // NULL and blank text return before the counters, so they are not counted in the average.
  switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL:
      return;
    case SQLITE_INTEGER:
      e->inteiros += sqlite3_value_int64(a[0]);
      break;
    case SQLITE_FLOAT:
      e->reais += sqlite3_value_double(a[0]);
      e->soInteiros = false;
      break;
    default: {
      const QString t = texto(a[0]);
      if (t.trimmed().isEmpty()) return;
      auto m = Moeda::deTexto(t);
      // Text that is not an amount stops the aggregate with a type error.
      if (!m) return erroTipo(ctx, a[0]);
      e->dezMilesimos += m->dezMilesimos();
      e->soInteiros = false;
      break;
    }
  }
  e->algum = true;
  ++e->quantos;
}

double totalSoma(const EstadoSoma* e) {
  // For example, integers summing to 3, the amount "1,25" (12500 units) and the double 0.5 give 3
  // + 1.25 + 0.5 = 4.75.
  return double(e->reais + (long double)e->inteiros + (long double)e->dezMilesimos / 10000.0L);
}

void somaFim(sqlite3_context* ctx) {
  auto* e = estadoSoma(ctx, false);
  if (!e || !e->algum) return sqlite3_result_null(ctx);
  // When every value was an integer, the exact int64 sum is returned.
  if (e->soInteiros) return sqlite3_result_int64(ctx, e->inteiros);
  sqlite3_result_double(ctx, totalSoma(e));
}

void mediaFim(sqlite3_context* ctx) {
  auto* e = estadoSoma(ctx, false);
  if (!e || !e->algum) return sqlite3_result_null(ctx);
  // The average is always a double: the values 1 and 2 give 1.5.
  sqlite3_result_double(ctx, totalSoma(e) / double(e->quantos));
}

// Max/Min compare amount texts as numbers and other texts with the
// collation, and return the winning value as it was stored.
struct EstadoExtremo {
  sqlite3_value* valor = nullptr;
};

// Numbers, including text that reads as a number, sort before other text. Numbers compare by value
// and other texts by comparaTextoJet, so the texts "10" and "9" compare as 10 > 9.
int comparaValores(sqlite3_value* a, sqlite3_value* b) {
  auto chave = [](sqlite3_value* v, double* n, QString* t) -> int {
    // 0 = number, 1 = text
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER:
      case SQLITE_FLOAT:
        *n = sqlite3_value_double(v);
        return 0;
      default: {
        *t = texto(v);
        if (auto x = numeroDeTextoJet(*t)) {
          *n = *x;
          return 0;
        }
        return 1;
      }
    }
  };
  double na = 0, nb = 0;
  QString ta, tb;
  const int ka = chave(a, &na, &ta);
  const int kb = chave(b, &nb, &tb);
  if (ka != kb) return ka < kb ? -1 : 1;
  if (ka == 0) return na < nb ? -1 : (na > nb ? 1 : 0);
  return comparaTextoJet(ta, tb);
}

template <bool Maximo>
void extremoPasso(sqlite3_context* ctx, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return;
  auto* e = static_cast<EstadoExtremo*>(sqlite3_aggregate_context(ctx, sizeof(EstadoExtremo)));
  if (!e) return sqlite3_result_error_nomem(ctx);
  // The first non-NULL value is stored as it is. A later value replaces it only when strictly
  // greater (Max) or smaller (Min), so ties keep the earliest.
  const int c = e->valor ? comparaValores(a[0], e->valor) : 0;
  if (!e->valor || (Maximo ? c > 0 : c < 0)) {
    sqlite3_value_free(e->valor);
    // The value is duplicated because the argument is only valid during this call. The previous
    // copy is freed first.
    e->valor = sqlite3_value_dup(a[0]);
  }
}

void extremoFim(sqlite3_context* ctx) {
  auto* e = static_cast<EstadoExtremo*>(sqlite3_aggregate_context(ctx, 0));
  if (!e || !e->valor) return sqlite3_result_null(ctx);
  // sqlite3_result_value copies the value, so the stored copy can be freed right after.
  sqlite3_result_value(ctx, e->valor);
  sqlite3_value_free(e->valor);
  e->valor = nullptr;
}

// First/Last: the value of the first or last record of the group.
struct EstadoPrimeiro {
  sqlite3_value* valor = nullptr;
  bool visto = false;
};

template <bool Ultimo>
void primeiroPasso(sqlite3_context* ctx, int, sqlite3_value** a) {
  auto* e = static_cast<EstadoPrimeiro*>(sqlite3_aggregate_context(ctx, sizeof(EstadoPrimeiro)));
  if (!e) return sqlite3_result_error_nomem(ctx);
  // Unlike Max/Min, NULL values count as records: First keeps the first row even when it is NULL,
  // and Last overwrites on every row.
  if (e->visto && !Ultimo) return;
  sqlite3_value_free(e->valor);
  e->valor = sqlite3_value_dup(a[0]);
  e->visto = true;
}

void primeiroFim(sqlite3_context* ctx) {
  auto* e = static_cast<EstadoPrimeiro*>(sqlite3_aggregate_context(ctx, 0));
  if (!e || !e->valor) return sqlite3_result_null(ctx);
  sqlite3_result_value(ctx, e->valor);
  sqlite3_value_free(e->valor);
  e->valor = nullptr;
}

// ---- collation ---------------------------------------------------------------

int colacao(void*, int na, const void* a, int nb, const void* b) {
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  // The same bytes are the same text under any rule (most comparisons of a
  // filter on one value, such as an event's name, are these).
  if (na == nb && std::memcmp(pa, pb, size_t(na)) == 0) return 0;
  // When both texts are pure ASCII, the bytes are compared lower-cased, and a shorter text whose
  // whole length matches sorts first: "abc" against "ABD" gives -1, and "ab" against "ABC" gives
  // -1. Any other byte sends both texts through comparaTextoJet.
  bool ascii = true;
  for (int i = 0; i < na && ascii; ++i) ascii = pa[i] < 0x80;
  for (int i = 0; i < nb && ascii; ++i) ascii = pb[i] < 0x80;
  if (ascii) {
    const int n = qMin(na, nb);
    for (int i = 0; i < n; ++i) {
      int ca = pa[i], cb = pb[i];
      if (ca >= 'A' && ca <= 'Z') ca += 32;
      if (cb >= 'A' && cb <= 'Z') cb += 32;
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
  }
  return comparaTextoJet(QString::fromUtf8(reinterpret_cast<const char*>(pa), na),
                         QString::fromUtf8(reinterpret_cast<const char*>(pb), nb));
}

QString semAcentos(const QString& s) {
  // NFD splits an accented letter into its base letter and a combining mark, and the marks are
  // dropped, so "ação" becomes "acao".
  QString d = s.normalized(QString::NormalizationForm_D);
  QString r;
  r.reserve(d.size());
  for (QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) r += c;
  return r;
}

void registra(sqlite3* db, const char* nome, int n,
              void (*f)(sqlite3_context*, int, sqlite3_value**), void* dados = nullptr,
              bool deterministica = true) {
  // Functions are marked deterministic unless the caller says otherwise. The clock functions pass
  // false so the engine does not treat their result as fixed.
  sqlite3_create_function_v2(db, nome, n, SQLITE_UTF8 | (deterministica ? SQLITE_DETERMINISTIC : 0),
                             dados, f, nullptr, nullptr, nullptr);
}

void registraAgregado(sqlite3* db, const char* nome,
                      void (*passo)(sqlite3_context*, int, sqlite3_value**),
                      void (*fim)(sqlite3_context*)) {
  // Aggregates always take exactly one argument and have no scalar function.
  sqlite3_create_function_v2(db, nome, 1, SQLITE_UTF8, nullptr, nullptr, passo, fim, nullptr);
}

}  // namespace

std::optional<double> numeroDeTextoJet(const QString& t) {
  const QString s = t.trimmed();
  if (s.isEmpty()) return std::nullopt;
  if (!s.contains(QLatin1Char(','))) {
    // Plain form: a point is the decimal mark; exponents are allowed.
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok) return d;
  }
  auto m = Moeda::deTexto(s);
  if (!m) return std::nullopt;
  return Formato::leNumero(s);
}

int comparaTextoJet(const QString& a, const QString& b) {
  // The first comparison ignores accents and case, so "Área" and "area" tie here. The second
  // comparison keeps the accents and still ignores case, which separates them. "ABC" and "abc" end
  // equal.
  const int primario = semAcentos(a).compare(semAcentos(b), Qt::CaseInsensitive);
  if (primario != 0) return primario < 0 ? -1 : 1;
  const int secundario = a.compare(b, Qt::CaseInsensitive);
  return secundario < 0 ? -1 : (secundario > 0 ? 1 : 0);
}

bool combinaLikeJet(const QString& texto, const QString& padrao, QChar escape) {
  // Both texts are case-folded; accents are not removed here.
  const QString t = texto.toCaseFolded();
  const QString p = padrao.toCaseFolded();
  // Iterative matcher with backtracking on the last %.
  qsizetype ti = 0, pi = 0, estrelaP = -1, estrelaT = 0;
  while (ti < t.size()) {
    if (pi < p.size()) {
      QChar c = p[pi];
      // An escape character followed by another pattern character matches that character
      // literally. When the literal differs from the text, control falls to the backtracking step
      // below.
      if (!escape.isNull() && c == escape && pi + 1 < p.size()) {
        if (p[pi + 1] == t[ti]) {
          pi += 2;
          ++ti;
          continue;
        }
      } else if (c == u'%') {
        estrelaP = pi++;
        estrelaT = ti;
        continue;
      } else if (c == u'_' || c == t[ti]) {
        ++pi;
        ++ti;
        continue;
      }
    }
    // On a mismatch, matching resumes at the character after the last % and that % absorbs one
    // more text character. With no % seen, the match fails. For "abc" LIKE "a%c": b fails against
    // c, the % takes b, and c then matches.
    if (estrelaP < 0) return false;
    pi = estrelaP + 1;
    ti = ++estrelaT;
  }
  while (pi < p.size() && p[pi] == u'%') ++pi;
  return pi == p.size();
}

void registraFuncoesJet(sqlite3* db, const Relogio* relogio) {
  // The clock becomes the user data of the three clock functions only.
  void* r = const_cast<Relogio*>(relogio);
  registra(db, "jet_num", 1, fnNum);
  registra(db, "jet_bool", 1, fnBool);
  registra(db, "jet_datanum", 1, fnDataNum);
  registra(db, "jet_cvdate", 1, fnCvDate);
  registra(db, "jet_date", 0, fnDate, r, false);
  registra(db, "jet_now", 0, fnNow, r, false);
  registra(db, "jet_time", 0, fnTime, r, false);
  registra(db, "jet_iif", 3, fnIIf);
  // One registration per argument count gives the optional arguments of InStr, Mid, Nz, Round and
  // Format.
  registra(db, "jet_instr", 2, fnInStr);
  registra(db, "jet_instr", 3, fnInStr);
  registra(db, "jet_instr", 4, fnInStr);
  registra(db, "jet_year", 1, fnParteData<0>);
  registra(db, "jet_month", 1, fnParteData<1>);
  registra(db, "jet_day", 1, fnParteData<2>);
  registra(db, "jet_hour", 1, fnParteData<3>);
  registra(db, "jet_minute", 1, fnParteData<4>);
  registra(db, "jet_second", 1, fnParteData<5>);
  registra(db, "jet_weekday", 1, fnParteData<6>);
  registra(db, "jet_dateserial", 3, fnDateSerial);
  registra(db, "jet_left", 2, fnLeft);
  registra(db, "jet_right", 2, fnRight);
  registra(db, "jet_mid", 2, fnMid);
  registra(db, "jet_mid", 3, fnMid);
  registra(db, "jet_len", 1, fnLen);
  registra(db, "jet_ucase", 1, fnUCase);
  registra(db, "jet_lcase", 1, fnLCase);
  registra(db, "jet_nz", 1, fnNz);
  registra(db, "jet_nz", 2, fnNz);
  registra(db, "jet_isnull", 1, fnIsNull);
  registra(db, "jet_val", 1, fnVal);
  registra(db, "jet_cstr", 1, fnCStr);
  registra(db, "jet_cdbl", 1, fnCDbl);
  registra(db, "jet_clng", 1, fnCLng);
  registra(db, "jet_int", 1, fnInt);
  registra(db, "jet_round", 1, fnRound);
  registra(db, "jet_round", 2, fnRound);
  registra(db, "jet_format", 1, fnFormat);
  registra(db, "jet_format", 2, fnFormat);
  // Registering "like" with 2 and 3 arguments replaces the function behind SQLite's LIKE operator,
  // so LIKE follows combinaLikeJet.
  registra(db, "like", 2, fnLike);
  registra(db, "like", 3, fnLike);
  registraAgregado(db, "jet_sum", somaPasso, somaFim);
  registraAgregado(db, "jet_avg", somaPasso, mediaFim);
  registraAgregado(db, "jet_max", extremoPasso<true>, extremoFim);
  registraAgregado(db, "jet_min", extremoPasso<false>, extremoFim);
  registraAgregado(db, "jet_first", primeiroPasso<false>, primeiroFim);
  registraAgregado(db, "jet_last", primeiroPasso<true>, primeiroFim);
  // The collation has no user data and no destructor; colacao uses neither.
  sqlite3_create_collation_v2(db, "JETTEXTO", SQLITE_UTF8, nullptr, colacao, nullptr);
}

}  // namespace zuq
