#pragma once
// The request through which a registry form drives the record finder: which
// table and columns to search, the typed word, and the answer. The caller
// fills it, opens the finder and reads Retorno ("0" when nothing was chosen).
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace zuq {

class ContextoSistema;

struct VetorLocalizar {
  QString Tabela;
  QString CampoCodigo;     // shown in the list's second column
  QString CampoDescricao;  // shown first and matched against the word
  QString CampoRetorno;    // empty: CampoCodigo
  QString TextoProcura;    // "*" lists every record
  // A further condition written with "?" for its values (empty in the
  // program's own forms).
  QString CondicaoAdicional;
  QVariantList ValoresCondicao;
  // The description column holds day numbers (a dated table): each date is
  // listed once, shown and matched as DD/MM/YYYY, and answered as its day
  // number, whatever CampoCodigo and CampoRetorno say.
  bool DescricaoDiaSerial = false;
  QString Retorno = QStringLiteral("0");

  // Clears every field but the answer.
  void limpa();
};

// One line of the finder's list.
struct ItemLocalizado {
  QString descricao;
  QString codigo;
  QString retorno;
};

// The search statement: the word is bound as a value and matched literally
// ("%", "_" and the escape mark inside it are escaped), never spliced into
// the text. For a table of dates it reads each date once; the word is then
// matched against the date's text. Table and column names must be plain names and CampoRetorno one
// of the two columns; otherwise nullopt with the reason.
std::optional<QString> sqlLocalizar(const VetorLocalizar& vetor, QVariantList* valores,
                                    QString* motivo = nullptr);

struct ResultadoLocalizar {
  double erro = 0;              // 0 when the search ran
  QString descricaoErro;        // what went wrong, for the error message
  QList<ItemLocalizado> itens;  // sorted by description (dates as dates)
};

// Runs the search through the gateway (which reports a refused statement
// itself) and reads the rows.
ResultadoLocalizar LocalizaPorDesc(ContextoSistema& ctx, const VetorLocalizar& vetor);

}  // namespace zuq
