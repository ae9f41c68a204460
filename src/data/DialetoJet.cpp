/*
 * Translates one Jet SQL statement into SQLite text. traduz splits the text into tokens and
 * refuses what cannot be carried over (NUL characters, comments, numbered or named placeholders, a
 * second statement, an empty one). It then runs rewriting passes over one shared token list in a
 * fixed order: removeDeleteAsterisco, analisaColunas, mapeiaPalavras, envolveOperandos,
 * convertePrimeiros. Each Token carries the text to write and the Jet text it came from, so result
 * columns can be named after the Jet source while other passes change the written text. Finally
 * the written texts are joined with blanks collapsed, and every "?" is counted as a parameter.
 */
#include "data/DialetoJet.h"

#include "util/DiaSerial.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace zuq {

namespace {

enum class Tk { Espaco, Palavra, Numero, Texto, Ident, Data, Param, Simbolo };

// Passes edit texto and insert tokens of their own, whose original is empty; original keeps the
// source text, with brackets stripped for names and quotes kept for texts.
struct Token {
  Tk tipo;
  QString texto;     // what is written out
  QString original;  // the Jet text, for names and aliases
};

bool inicioPalavra(QChar c) { return c.isLetter() || c == u'_'; }
bool corpoPalavra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Doubles each apostrophe inside and wraps the result in apostrophes: it's becomes 'it''s'.
QString aspasSimples(const QString& s) {
  QString r = s;
  r.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// Same for identifiers with the double quote: a"b becomes "a""b".
QString aspasDuplas(const QString& s) {
  QString r = s;
  r.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + r + QLatin1Char('"');
}

// Stops at the first problem with erro set and false returned; out then holds the tokens read so
// far.
bool tokeniza(const QString& s, QList<Token>& out, QString& erro) {
  const qsizetype n = s.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = s[i];
    // A run of blanks becomes one token written as a single space; original keeps the run.
    if (c.isSpace()) {
      qsizetype j = i;
      while (j < n && s[j].isSpace()) ++j;
      out.append({Tk::Espaco, QStringLiteral(" "), s.mid(i, j - i)});
      i = j;
    } else if (inicioPalavra(c)) {
      qsizetype j = i + 1;
      while (j < n && corpoPalavra(s[j])) ++j;
      const QString w = s.mid(i, j - i);
      out.append({Tk::Palavra, w, w});
      i = j;
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit() &&
                               (out.isEmpty() || out.last().tipo != Tk::Palavra))) {
      // A leading dot starts a number only when a digit follows and the previous token is not a
      // word, so in "x = .5" it is 0.5 but in "tbl.5" the dot stays a symbol.
      qsizetype j = i;
      while (j < n && s[j].isDigit()) ++j;
      if (j < n && s[j] == u'.') {
        ++j;
        while (j < n && s[j].isDigit()) ++j;
      }
      // The exponent is taken only if a digit follows the e and its optional sign: "2.5e-3" is one
      // number, while in "3e" the number is 3 and e starts a word.
      if (j < n && (s[j] == u'e' || s[j] == u'E')) {
        qsizetype k = j + 1;
        if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
        if (k < n && s[k].isDigit()) {
          while (k < n && s[k].isDigit()) ++k;
          j = k;
        }
      }
      const QString w = s.mid(i, j - i);
      out.append({Tk::Numero, w, w});
      i = j;
    } else if (c == u'\'' || c == u'"') {
      // Both quote characters delimit text, a doubled quote inside stands for one, and the output
      // is always in apostrophes: "say ""hi""" becomes 'say "hi"'.
      QString v;
      qsizetype j = i + 1;
      bool fechou = false;
      while (j < n) {
        if (s[j] == c) {
          if (j + 1 < n && s[j + 1] == c) {
            v += c;
            j += 2;
            continue;
          }
          fechou = true;
          ++j;
          break;
        }
        v += s[j++];
      }
      if (!fechou) {
        erro = QStringLiteral("Texto sem aspas de fechamento no comando SQL.");
        return false;
      }
      out.append({Tk::Texto, aspasSimples(v), s.mid(i, j - i)});
      i = j;
    } else if (c == u'[') {
      // The first "]" closes the name, with no escape for a "]" inside it; [Valor Total] is
      // written "Valor Total".
      const qsizetype j = s.indexOf(QLatin1Char(']'), i + 1);
      if (j < 0) {
        erro = QStringLiteral("Nome entre colchetes sem o colchete de fechamento.");
        return false;
      }
      const QString nome = s.mid(i + 1, j - i - 1);
      out.append({Tk::Ident, aspasDuplas(nome), nome});
      i = j + 1;
    } else if (c == u'`') {
      const qsizetype j = s.indexOf(QLatin1Char('`'), i + 1);
      if (j < 0) {
        erro = QStringLiteral("Nome entre crases sem a crase de fechamento.");
        return false;
      }
      const QString nome = s.mid(i + 1, j - i - 1);
      out.append({Tk::Ident, aspasDuplas(nome), nome});
      i = j + 1;
    } else if (c == u'#') {
      const qsizetype j = s.indexOf(QLatin1Char('#'), i + 1);
      if (j < 0) {
        erro = QStringLiteral("Data sem o # de fechamento.");
        return false;
      }
      const QString lit = s.mid(i + 1, j - i - 1);
      // The literal becomes DiaSerial's serial number, printed with ten decimals and trimmed: 2.25
      // gives "2.2500000000" and then "2.25", 42 gives "42".
      auto serial = DiaSerial::deLiteral(lit);
      if (!serial) {
        erro = QStringLiteral("Data inválida: #%1#").arg(lit);
        return false;
      }
      QString num = QString::number(*serial, 'f', 10);
      while (num.endsWith(QLatin1Char('0'))) num.chop(1);
      if (num.endsWith(QLatin1Char('.'))) num.chop(1);
      // A negative serial is parenthesized so that a minus before the literal can't join its sign
      // into "--" and be read as a comment.
      if (num.startsWith(QLatin1Char('-'))) num = QLatin1Char('(') + num + QLatin1Char(')');
      out.append({Tk::Data, num, s.mid(i, j - i + 1)});
      i = j + 1;
    } else if (c == u'?') {
      // "?1" would be a numbered placeholder to the engine, counted apart.
      if (i + 1 < n && s[i + 1].isDigit()) {
        erro = QStringLiteral("Parâmetro numerado não é aceito no comando SQL: ?%1")
                   .arg(s[i + 1]);
        return false;
      }
      out.append({Tk::Param, QStringLiteral("?"), QStringLiteral("?")});
      ++i;
    } else if (c == u'$' || c == u':' || c == u'@') {
      // The engine reads "$name", ":name" and "@name" as placeholders that no
      // value is bound to; the dialect has no use for these characters.
      erro = QStringLiteral("Caractere não aceito no comando SQL: %1").arg(c);
      return false;
    } else {
      static const char* duplos[] = {"<>", "<=", ">=", "!=", "||", "==", "<<", ">>"};
      QString sim(c);
      if (i + 1 < n) {
        const QString dois = s.mid(i, 2);
        for (const char* d : duplos)
          if (dois == QLatin1String(d)) sim = dois;
      }
      if ((c == u'-' && i + 1 < n && s[i + 1] == u'-') ||
          (c == u'/' && i + 1 < n && s[i + 1] == u'*')) {
        erro = QStringLiteral("Comentários não são aceitos no comando SQL.");
        return false;
      }
      out.append({Tk::Simbolo, sim, sim});
      i += sim.size();
    }
  }
  return true;
}

// Both helpers compare the written text, not the original, so a word a pass has already rewritten
// no longer matches its Jet spelling.
bool ehPalavra(const Token& t, const char* w) {
  return t.tipo == Tk::Palavra && t.texto.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool ehSimbolo(const Token& t, const char* s) {
  return t.tipo == Tk::Simbolo && t.texto == QLatin1String(s);
}

// Reserved words, in lower case; ehPalavraChave lowers the word before the lookup, and any other
// word counts as a name.
const QSet<QString>& palavrasChave() {
  static const QSet<QString> k = {
      QStringLiteral("select"), QStringLiteral("distinct"), QStringLiteral("distinctrow"),
      QStringLiteral("all"),    QStringLiteral("from"),     QStringLiteral("where"),
      QStringLiteral("and"),    QStringLiteral("or"),       QStringLiteral("not"),
      QStringLiteral("on"),     QStringLiteral("by"),       QStringLiteral("having"),
      QStringLiteral("as"),     QStringLiteral("set"),      QStringLiteral("values"),
      QStringLiteral("into"),   QStringLiteral("in"),       QStringLiteral("is"),
      QStringLiteral("like"),   QStringLiteral("between"),  QStringLiteral("case"),
      QStringLiteral("when"),   QStringLiteral("then"),     QStringLiteral("else"),
      QStringLiteral("end"),    QStringLiteral("union"),    QStringLiteral("join"),
      QStringLiteral("left"),   QStringLiteral("right"),    QStringLiteral("inner"),
      QStringLiteral("outer"),  QStringLiteral("order"),    QStringLiteral("group"),
      QStringLiteral("asc"),    QStringLiteral("desc"),     QStringLiteral("null"),
      QStringLiteral("exists"), QStringLiteral("top"),      QStringLiteral("limit"),
      QStringLiteral("escape"), QStringLiteral("update"),   QStringLiteral("delete"),
      QStringLiteral("insert"), QStringLiteral("mod"),      QStringLiteral("true"),
      QStringLiteral("false"),
  };
  return k;
}

bool ehPalavraChave(const Token& t) {
  return t.tipo == Tk::Palavra && palavrasChave().contains(t.texto.toLower());
}

// Jet function names, in lower case, and the SQL names that replace them; several Jet names share
// one replacement, such as cint and clng, or int and fix.
const QHash<QString, QString>& funcoesMapeadas() {
  static const QHash<QString, QString> f = {
      {QStringLiteral("cvdate"), QStringLiteral("jet_cvdate")},
      {QStringLiteral("cdate"), QStringLiteral("jet_cvdate")},
      {QStringLiteral("date"), QStringLiteral("jet_date")},
      {QStringLiteral("now"), QStringLiteral("jet_now")},
      {QStringLiteral("time"), QStringLiteral("jet_time")},
      {QStringLiteral("iif"), QStringLiteral("jet_iif")},
      {QStringLiteral("instr"), QStringLiteral("jet_instr")},
      {QStringLiteral("first"), QStringLiteral("jet_first")},
      {QStringLiteral("last"), QStringLiteral("jet_last")},
      {QStringLiteral("sum"), QStringLiteral("jet_sum")},
      {QStringLiteral("avg"), QStringLiteral("jet_avg")},
      {QStringLiteral("max"), QStringLiteral("jet_max")},
      {QStringLiteral("min"), QStringLiteral("jet_min")},
      {QStringLiteral("year"), QStringLiteral("jet_year")},
      {QStringLiteral("month"), QStringLiteral("jet_month")},
      {QStringLiteral("day"), QStringLiteral("jet_day")},
      {QStringLiteral("hour"), QStringLiteral("jet_hour")},
      {QStringLiteral("minute"), QStringLiteral("jet_minute")},
      {QStringLiteral("second"), QStringLiteral("jet_second")},
      {QStringLiteral("weekday"), QStringLiteral("jet_weekday")},
      {QStringLiteral("dateserial"), QStringLiteral("jet_dateserial")},
      {QStringLiteral("left"), QStringLiteral("jet_left")},
      {QStringLiteral("right"), QStringLiteral("jet_right")},
      {QStringLiteral("mid"), QStringLiteral("jet_mid")},
      {QStringLiteral("len"), QStringLiteral("jet_len")},
      {QStringLiteral("ucase"), QStringLiteral("jet_ucase")},
      {QStringLiteral("lcase"), QStringLiteral("jet_lcase")},
      {QStringLiteral("nz"), QStringLiteral("jet_nz")},
      {QStringLiteral("isnull"), QStringLiteral("jet_isnull")},
      {QStringLiteral("val"), QStringLiteral("jet_val")},
      {QStringLiteral("cstr"), QStringLiteral("jet_cstr")},
      {QStringLiteral("cdbl"), QStringLiteral("jet_cdbl")},
      {QStringLiteral("csng"), QStringLiteral("jet_cdbl")},
      {QStringLiteral("ccur"), QStringLiteral("jet_cdbl")},
      {QStringLiteral("clng"), QStringLiteral("jet_clng")},
      {QStringLiteral("cint"), QStringLiteral("jet_clng")},
      {QStringLiteral("int"), QStringLiteral("jet_int")},
      {QStringLiteral("fix"), QStringLiteral("jet_int")},
      {QStringLiteral("round"), QStringLiteral("jet_round")},
      {QStringLiteral("format"), QStringLiteral("jet_format")},
  };
  return f;
}

const QSet<QString>& funcoesDeData() {
  static const QSet<QString> f = {QStringLiteral("cvdate"), QStringLiteral("cdate"),
                                  QStringLiteral("date"),   QStringLiteral("now"),
                                  QStringLiteral("time"),   QStringLiteral("dateserial")};
  return f;
}

// The statement being rewritten, with helpers to look past blanks.
class Reescrita {
 public:
  explicit Reescrita(QList<Token> t) : t_(std::move(t)) {}
  QList<Token>& tokens() { return t_; }

  // proximo and anterior skip blank tokens and return -1 past either end; proximo(-1) gives the
  // first non-blank token.
  int proximo(int i) const {
    for (int j = i + 1; j < t_.size(); ++j)
      if (t_[j].tipo != Tk::Espaco) return j;
    return -1;
  }
  int anterior(int i) const {
    for (int j = i - 1; j >= 0; --j)
      if (t_[j].tipo != Tk::Espaco) return j;
    return -1;
  }
  // Index of the ")" closing the "(" at i, or -1.
  int fechamento(int i) const {
    // i must be the "(" itself: counting starts there, so the first ")" that brings the level back
    // to zero is its partner.
    int nivel = 0;
    for (int j = i; j < t_.size(); ++j) {
      if (ehSimbolo(t_[j], "("))
        ++nivel;
      else if (ehSimbolo(t_[j], ")") && --nivel == 0)
        return j;
    }
    return -1;
  }
  // Whether token i ends a value, which makes a following "*" or "-" a binary operator instead of
  // a wildcard or a sign: in "SELECT *" the keyword ends none, in "a * b" the name does. Names,
  // literals, parameters, ")" and the words True, False and Null count.
  bool terminaOperando(int i) const {
    if (i < 0) return false;
    const Token& t = t_[i];
    switch (t.tipo) {
      case Tk::Numero:
      case Tk::Texto:
      case Tk::Ident:
      case Tk::Data:
      case Tk::Param:
        return true;
      case Tk::Palavra:
        return !ehPalavraChave(t) || ehPalavra(t, "true") || ehPalavra(t, "false") ||
               ehPalavra(t, "null");
      case Tk::Simbolo:
        return t.texto == QLatin1String(")");
      default:
        return false;
    }
  }
  // A name is a word that is not reserved, or a bracketed or back-quoted identifier.
  bool ehNome(int i) const {
    return i >= 0 &&
           ((t_[i].tipo == Tk::Palavra && !ehPalavraChave(t_[i])) || t_[i].tipo == Tk::Ident);
  }

 private:
  QList<Token> t_;
};

// Jet accepts "DELETE * FROM t" and "DELETE t.* FROM t"; both become "DELETE FROM t". The
// qualified form is dropped only when FROM follows it, and every DELETE in the statement is
// checked.
void removeDeleteAsterisco(Reescrita& r) {
  auto& t = r.tokens();
  for (int i = 0; i < t.size(); ++i) {
    if (!ehPalavra(t[i], "delete")) continue;
    int j = r.proximo(i);
    if (j < 0) return;
    if (ehSimbolo(t[j], "*")) {
      t.removeAt(j);
    } else if (r.ehNome(j)) {
      const int p = r.proximo(j);
      const int a = p >= 0 ? r.proximo(p) : -1;
      if (p >= 0 && a >= 0 && ehSimbolo(t[p], ".") && ehSimbolo(t[a], "*")) {
        const int f = r.proximo(a);
        // Erases the name, the dot, the star and any blanks between them in one range.
        if (f >= 0 && ehPalavra(t[f], "from")) t.erase(t.begin() + j, t.begin() + a + 1);
      }
    }
  }
}

// Counts arguments by the commas at the call's own level: "(a, f(b, c))" gives 2 and "( )" gives
// 0; an unmatched "(" also gives 0.
int contaArgumentos(Reescrita& r, int abre) {
  const int fecha = r.fechamento(abre);
  if (fecha < 0) return 0;
  int nivel = 0, n = 0;
  bool algo = false;
  for (int j = abre + 1; j < fecha; ++j) {
    const Token& t = r.tokens()[j];
    if (ehSimbolo(t, "("))
      ++nivel;
    else if (ehSimbolo(t, ")"))
      --nivel;
    else if (nivel == 0 && ehSimbolo(t, ","))
      ++n;
    if (t.tipo != Tk::Espaco) algo = true;
  }
  return algo ? n + 1 : 0;
}

// Only a word not preceded by a dot and followed by "(" is a call, so a column t.Date or a bare
// word Date keeps its name. Max and Min with two or more arguments stay as they are; only the
// one-argument form becomes jet_max or jet_min.
void mapeiaPalavras(Reescrita& r) {
  auto& t = r.tokens();
  for (int i = 0; i < t.size(); ++i) {
    Token& k = t[i];
    if (k.tipo == Tk::Palavra) {
      const QString baixo = k.texto.toLower();
      const int prox = r.proximo(i);
      const int ant = r.anterior(i);
      const bool qualificado = ant >= 0 && ehSimbolo(t[ant], ".");
      const bool chamada = prox >= 0 && ehSimbolo(t[prox], "(");
      if (chamada && !qualificado) {
        auto it = funcoesMapeadas().constFind(baixo);
        if (it != funcoesMapeadas().constEnd()) {
          const bool extremo = baixo == QLatin1String("max") || baixo == QLatin1String("min");
          if (!extremo || contaArgumentos(r, prox) <= 1) k.texto = it.value();
        }
      } else if (!qualificado && !chamada) {
        // Outside calls, True and False are written -1 and 0.
        if (baixo == QLatin1String("true"))
          k.texto = QStringLiteral("-1");
        else if (baixo == QLatin1String("false"))
          k.texto = QStringLiteral("0");
        else if (baixo == QLatin1String("mod"))
          k = {Tk::Simbolo, QStringLiteral("%"), k.original};
        else if (baixo == QLatin1String("distinctrow"))
          k.texto = QStringLiteral("DISTINCT");
      }
    } else if (ehSimbolo(k, "&")) {
      // Jet's "&" joins texts; SQLite's operator for that is "||".
      k.texto = QStringLiteral("||");
    }
  }
}

// Column references that are operands of arithmetic become jet_num(...), so
// that amount texts ("1.234,56") count as numbers there.
void envolveOperandos(Reescrita& r) {
  auto& t = r.tokens();
  QList<QPair<int, int>> cadeias;  // [inicio, fim] of each chain to wrap
  // Walks back from fim over "name.name" links and returns the first index: for "t.qtd" ending at
  // qtd it gives the index of t; -1 if fim is not a name.
  auto cadeiaTerminandoEm = [&](int fim) -> int {
    if (!r.ehNome(fim)) return -1;
    int inicio = fim;
    int a = r.anterior(inicio);
    while (a >= 0 && ehSimbolo(t[a], ".")) {
      const int b = r.anterior(a);
      if (!r.ehNome(b)) break;
      inicio = b;
      a = r.anterior(inicio);
    }
    return inicio;
  };
  // The forward walk; a chain followed by "(" is a function call and is not wrapped.
  auto cadeiaComecandoEm = [&](int inicio) -> int {
    if (!r.ehNome(inicio)) return -1;
    int fim = inicio;
    int p = r.proximo(fim);
    while (p >= 0 && ehSimbolo(t[p], ".")) {
      const int b = r.proximo(p);
      if (!r.ehNome(b)) break;
      fim = b;
      p = r.proximo(fim);
    }
    if (p >= 0 && ehSimbolo(t[p], "(")) return -1;  // a function call
    return fim;
  };
  for (int i = 0; i < t.size(); ++i) {
    const Token& k = t[i];
    if (k.tipo != Tk::Simbolo) continue;
    const QString& op = k.texto;
    if (op != QLatin1String("*") && op != QLatin1String("/") && op != QLatin1String("+") &&
        op != QLatin1String("-") && op != QLatin1String("%"))
      continue;
    const int ant = r.anterior(i);
    if (!r.terminaOperando(ant)) continue;  // a wildcard or a sign
    if (op == QLatin1String("*") && ant >= 0 && ehSimbolo(t[ant], ".")) continue;
    const int prox = r.proximo(i);
    // "+" between a text and a name joins texts: leave it alone.
    if (op == QLatin1String("+") &&
        ((ant >= 0 && t[ant].tipo == Tk::Texto) || (prox >= 0 && t[prox].tipo == Tk::Texto)))
      continue;
    if (const int ini = cadeiaTerminandoEm(ant); ini >= 0) {
      const int p = r.proximo(ant);
      if (!(p >= 0 && ehSimbolo(t[p], "("))) cadeias.append({ini, ant});
    }
    if (const int fim = cadeiaComecandoEm(prox); fim >= 0) cadeias.append({prox, fim});
  }
  if (cadeias.isEmpty()) return;
  // A name between two operators is collected twice: "a * b + c" yields a, b, b and c, and after
  // sorting and removing duplicates each of a, b and c is wrapped once.
  std::sort(cadeias.begin(), cadeias.end());
  cadeias.erase(std::unique(cadeias.begin(), cadeias.end()), cadeias.end());
  // Inserting from the last chain back, and the ")" before the "jet_num(", keeps every index still
  // to be used valid: "t.qtd * 2" becomes "jet_num(t.qtd) * 2".
  for (int c = int(cadeias.size()) - 1; c >= 0; --c) {
    const auto [ini, fim] = cadeias[c];
    t.insert(fim + 1, {Tk::Simbolo, QStringLiteral(")"), QString()});
    t.insert(ini, {Tk::Simbolo, QStringLiteral("jet_num("), QString()});
  }
}

// Refuses TOP without a number and TOP n PERCENT. "SELECT TOP 5 a FROM t" becomes "SELECT a FROM t
// LIMIT 5", and in "x IN (SELECT TOP 1 y FROM u)" the LIMIT lands before the subquery's ")". Runs
// after envolveOperandos, so the inserted LIMIT word, which ehNome would take for a name, is never
// wrapped as a column.
bool convertePrimeiros(Reescrita& r, QString& erro) {
  auto& t = r.tokens();
  // TOP n right after SELECT [DISTINCT|ALL] becomes LIMIT n at the end of
  // that SELECT (the closing parenthesis of its level, or the end).
  for (int i = 0; i < t.size(); ++i) {
    if (!ehPalavra(t[i], "select")) continue;
    int j = r.proximo(i);
    if (j >= 0 &&
        (ehPalavra(t[j], "distinct") || ehPalavra(t[j], "all") || ehPalavra(t[j], "distinctrow")))
      j = r.proximo(j);
    if (j < 0 || !ehPalavra(t[j], "top")) continue;
    const int n = r.proximo(j);
    if (n < 0 || t[n].tipo != Tk::Numero) {
      erro = QStringLiteral("TOP precisa de um número.");
      return false;
    }
    const int depois = r.proximo(n);
    if (depois >= 0 && ehPalavra(t[depois], "percent")) {
      erro = QStringLiteral("TOP ... PERCENT não é aceito.");
      return false;
    }
    const QString limite = t[n].texto;
    // Removes TOP, the blank after it and the number; the blank before TOP stays.
    t.erase(t.begin() + j, t.begin() + n + 1);
    int nivel = 0;
    int fim = int(t.size());
    for (int k = i; k < t.size(); ++k) {
      if (ehSimbolo(t[k], "("))
        ++nivel;
      else if (ehSimbolo(t[k], ")")) {
        if (nivel == 0) {
          fim = k;
          break;
        }
        --nivel;
      }
    }
    // Before a trailing ";".
    if (fim == t.size()) {
      int u = r.anterior(fim);
      while (u >= 0 && ehSimbolo(t[u], ";")) {
        fim = u;
        u = r.anterior(u);
      }
    }
    // The spaces around LIMIT keep it apart from whatever token comes before or after in the
    // joined text.
    t.insert(fim, {Tk::Palavra, QStringLiteral(" LIMIT ") + limite + QLatin1Char(' '), QString()});
  }
  return true;
}

// Rebuilds the Jet text of a range from the originals, with blanks as single spaces: [Valor]  *  2
// gives "Valor * 2". Tokens a pass inserted have an empty original and leave nothing.
QString textoOriginal(const QList<Token>& t, int ini, int fim) {
  QString s;
  for (int k = ini; k <= fim; ++k)
    s += t[k].tipo == Tk::Espaco ? QStringLiteral(" ") : t[k].original;
  return s.simplified();
}

// Names the result columns of the outer SELECT: expressions without an alias
// get their own Jet text as name, and columns made by date functions or date
// literals are reported as dates.
void analisaColunas(Reescrita& r, TraducaoJet& res) {
  auto& t = r.tokens();
  // Only a statement whose first token is SELECT is analysed; an INSERT or a SELECT opened by "("
  // gets no names.
  int sel = r.proximo(-1);
  if (sel < 0 || !ehPalavra(t[sel], "select")) return;
  int ini = r.proximo(sel);
  if (ini >= 0 && (ehPalavra(t[ini], "distinct") || ehPalavra(t[ini], "all") ||
                   ehPalavra(t[ini], "distinctrow")))
    ini = r.proximo(ini);
  // TOP is still in place here, so it and the token after it, its number, are skipped.
  if (ini >= 0 && ehPalavra(t[ini], "top")) {
    ini = r.proximo(ini);
    if (ini >= 0) ini = r.proximo(ini);
  }
  if (ini < 0) return;
  QList<QPair<int, int>> itens;
  // Items end at top-level commas and the list ends at FROM or INTO at level zero; without either,
  // it runs to the last token.
  int nivel = 0, comeco = ini, fimLista = int(t.size()) - 1;
  for (int k = ini; k < t.size(); ++k) {
    if (ehSimbolo(t[k], "("))
      ++nivel;
    else if (ehSimbolo(t[k], ")"))
      --nivel;
    else if (nivel == 0 && ehSimbolo(t[k], ",")) {
      itens.append({comeco, k - 1});
      comeco = k + 1;
    } else if (nivel == 0 && (ehPalavra(t[k], "from") || ehPalavra(t[k], "into") ||
                              t[k].texto.startsWith(QLatin1String(" LIMIT")))) {
      fimLista = k - 1;
      break;
    }
  }
  itens.append({comeco, fimLista});
  QList<QPair<int, QString>> apelidosNovos;  // insert after index
  for (auto [a, b] : itens) {
    while (a <= b && t[a].tipo == Tk::Espaco) ++a;
    while (b >= a && t[b].tipo == Tk::Espaco) --b;
    if (a > b) continue;
    QString nome;
    int fimExpr = b;
    const int antUltimo = r.anterior(b);
    // An alias with AS: "Valor * 2 AS Total" names the column Total and the expression ends before
    // AS.
    if (r.ehNome(b) && antUltimo >= a && ehPalavra(t[antUltimo], "as")) {
      nome = t[b].original;
      fimExpr = r.anterior(antUltimo);
    } else if ((r.ehNome(b) || t[b].tipo == Tk::Texto) && antUltimo >= a &&
               r.terminaOperando(antUltimo) && !ehSimbolo(t[antUltimo], ".")) {
      // An alias without AS: a name or a quoted text after a token that ends a value, as in "Valor
      // * 2 'Total'", named Total with its quotes stripped. "t.a" is not read this way because the
      // token before a is the dot.
      nome =
          t[b].tipo == Tk::Texto ? t[b].original.mid(1, t[b].original.size() - 2) : t[b].original;
      fimExpr = antUltimo;
    }
    // Is the expression a plain (possibly qualified) column or a star?
    bool simples = true;
    for (int k = a; k <= fimExpr; ++k) {
      const Token& x = t[k];
      if (!(r.ehNome(k) || ehSimbolo(x, ".") || ehSimbolo(x, "*") || x.tipo == Tk::Espaco)) {
        simples = false;
        break;
      }
    }
    // A date?
    auto ehDataEm = [&](int k) {
      if (k < 0) return false;
      if (t[k].tipo == Tk::Data) return true;
      const int p = r.proximo(k);
      return t[k].tipo == Tk::Palavra && p >= 0 && ehSimbolo(t[p], "(") &&
             funcoesDeData().contains(t[k].original.toLower());
    };
    // Max, Min, First and Last also count as dates when their first argument is a date literal or
    // a date-function call; Max(dtNasc) does not, since column types are not known here.
    bool data = ehDataEm(a);
    if (!data && t[a].tipo == Tk::Palavra) {
      const QString f = t[a].original.toLower();
      const int p = r.proximo(a);
      if ((f == QLatin1String("max") || f == QLatin1String("min") || f == QLatin1String("first") ||
           f == QLatin1String("last")) &&
          p >= 0 && ehSimbolo(t[p], "("))
        data = ehDataEm(r.proximo(p));
    }
    if (nome.isEmpty()) {
      // Without an alias, a plain column is named by its last part, so "t.Valor" gives Valor; any
      // other expression gets its Jet text as name and an inserted AS, as in Valor * 2 AS "Valor *
      // 2".
      if (simples) {
        nome = t[fimExpr].original;
      } else {
        nome = textoOriginal(t, a, fimExpr);
        apelidosNovos.append({b, nome});
      }
    }
    if (data) res.colunasData << nome.toLower();
  }
  for (int k = int(apelidosNovos.size()) - 1; k >= 0; --k) {
    const auto& [pos, nome] = apelidosNovos[k];
    t.insert(pos + 1, {Tk::Palavra, QStringLiteral(" AS ") + aspasDuplas(nome), QString()});
  }
}

}  // namespace

// ASCII letters, digits and underscore, not starting with a digit: "tb_1" passes, "Inglês" and
// "1tb" do not.
bool DialetoJet::nomeSimples(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(nome).hasMatch();
}

// Every early return happens before res.ok is set to true, with res.erro holding the reason.
TraducaoJet DialetoJet::traduz(const QString& jet) {
  TraducaoJet res;
  // The engine reads a statement up to its first NUL character: what came
  // after it (a WHERE, say) would silently not run.
  if (jet.contains(QChar(0))) {
    res.erro = QStringLiteral("O comando SQL contém um caractere nulo.");
    return res;
  }
  QList<Token> tokens;
  if (!tokeniza(jet, tokens, res.erro)) return res;
  Reescrita r(std::move(tokens));
  auto& t = r.tokens();
  // One statement only: a ";" may only end it.
  for (int i = 0; i < t.size(); ++i) {
    if (!ehSimbolo(t[i], ";")) continue;
    for (int j = i + 1; j < t.size(); ++j) {
      if (t[j].tipo != Tk::Espaco && !ehSimbolo(t[j], ";")) {
        res.erro = QStringLiteral("Apenas um comando SQL por vez é aceito.");
        return res;
      }
    }
    t.erase(t.begin() + i, t.end());
    break;
  }
  // Nothing but blanks (and ";"): the engine would prepare no statement.
  if (std::all_of(t.cbegin(), t.cend(), [](const Token& k) { return k.tipo == Tk::Espaco; })) {
    res.erro = QStringLiteral("O comando SQL está vazio.");
    return res;
  }
  // analisaColunas runs before convertePrimeiros removes TOP and before envolveOperandos inserts
  // jet_num tokens, so it sees the statement as Jet wrote it.
  removeDeleteAsterisco(r);
  analisaColunas(r, res);
  mapeiaPalavras(r);
  envolveOperandos(r);
  if (!convertePrimeiros(r, res.erro)) return res;
  QString sql;
  sql.reserve(jet.size() + 32);
  QChar ultimo;
  for (const Token& k : t) {
    // Parameters are counted while joining, after every pass, so each "?" left in the output is
    // counted once.
    if (k.tipo == Tk::Param) ++res.parametros;
    if (k.texto.isEmpty()) continue;
    // Leading blanks and a blank after a space are dropped, so each run ends up as one space.
    if (k.tipo == Tk::Espaco && (sql.isEmpty() || ultimo == u' ')) continue;
    // "- -" must not become a comment.
    if (ultimo == u'-' && k.texto.front() == u'-') sql += QLatin1Char(' ');
    sql += k.texto;
    // ultimo is the last character written, so for "a-True" the "-1" that True became is written
    // as "a- -1".
    ultimo = k.texto.back();
  }
  res.sql = sql.trimmed();
  res.ok = true;
  return res;
}

}  // namespace zuq
