#pragma once
#include <QString>
#include <QStringList>

namespace zuq {

// The result of turning one desktop-database (Jet) statement into SQLite.
struct TraducaoJet {
  bool ok = false;
  QString sql;              // the SQLite text to prepare
  QString erro;             // why it could not be translated
  QStringList colunasData;  // result columns typed as dates (lower case names)
  int parametros = 0;       // number of "?" placeholders
};

// Translates the Jet dialect the program's statements are written in:
// "Delete * from", #MM/DD/YYYY# literals, True/False, [bracketed] names,
// "text" strings, CVDate/Date()/Now()/IIf/InStr/First/Last and the other
// Jet functions (mapped to the jet_* functions of FuncoesJet), Sum/Max/Min/Avg
// over amount texts, amount texts in arithmetic, TOP n, "&" concatenation,
// Mod, and a trailing ";". Only one statement is accepted.
class DialetoJet {
 public:
  static TraducaoJet traduz(const QString& jet);
  // A plain table or column name (letters, digits, "_"), the only kind of
  // name the program puts into SQL text.
  static bool nomeSimples(const QString& nome);
};

}  // namespace zuq
