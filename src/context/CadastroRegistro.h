#pragma once
// The single-record registry without its window: a catalogue keyed by a
// numeric code, with a description and columns of its own (categories,
// expenses, ...). A registry states its table and columns in a
// CadastroRegistro; these functions give the next code, read one record,
// check and save it (insert or update in one transaction), delete it through
// the shared confirmation and build the finder's request.
#include "context/ResultadoCadastro.h"
#include "context/VetorLocalizar.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

namespace zuq {

class BancoDados;
class ContextoSistema;
class EstadoAlteracao;
class Recordset;

struct CadastroRegistro {
  QString tabela;          // "tbCategoriaDesp"
  QString campoCodigo;     // "CodCategoria"
  QString campoDescricao;  // "DescCategoria"
  QString textoProcura;    // the finder's title: "Categoria"
};

// A registry's own columns with the values to store.
using CamposRegistro = QList<std::pair<QString, QVariant>>;

inline const QString MensagemInformeCodigo = QStringLiteral("Informe o Cód do Produto");
inline const QString MensagemInformeDescricao = QStringLiteral("Informe a Descrição");
// Codes are typed as digits only, at most this many.
inline constexpr int MaximoDigitosCodigo = 9;
inline const QString MensagemCodigoInvalido =
    QStringLiteral("O Cód do Produto deve ter de 1 a 9 algarismos.");
// The description box takes at most this many characters.
inline constexpr int MaximoDescricaoRegistro = 60;

// A code as typed: 1 to 9 digits, blanks around ignored; nothing otherwise.
std::optional<qint64> leCodigoCadastro(const QString& texto);

// The highest code plus 1; 1 when the table has no record (or could not be
// read: the gateway has shown why).
qint64 RetornaProxCod(BancoDados& banco, const CadastroRegistro& cadastro);

// The record with that code, positioned on its row; null when the text is no
// code or no record has it (the window then starts a new record keeping the
// typed code).
std::shared_ptr<Recordset> PreencherRegistro(BancoDados& banco, const CadastroRegistro& cadastro,
                                             const QString& codigo);

// The checks every single-record registry makes first, in this order: blank
// code "Informe o Cód do Produto", blank description "Informe a Descrição",
// a code that is not 1 to 9 digits, a description longer than its box.
// Empty when they pass.
QString validaRegistro(const QString& codigo, const QString& descricao);

// Saves a record after validaRegistro: inserted when no record has the code
// (Incluido), updated otherwise (Alterado), with the description trimmed and
// the registry's own columns, all in one transaction. Values are bound, so
// a description may hold any character.
ResultadoCadastro GravarRegistro(BancoDados& banco, const CadastroRegistro& cadastro,
                                 const QString& codigo, const QString& descricao,
                                 const CamposRegistro& campos);

// Excluir: nothing when the code is blank; otherwise the shared confirmation
// ("Deseja excluir <code> - <description> ?") and the delete by code, which
// clears the window's change state. True when the record was deleted.
bool ExcluirRegistro(ContextoSistema& ctx, const CadastroRegistro& cadastro, const QString& codigo,
                     const QString& descricao, EstadoAlteracao* estado, const QString& titulo);

// Localizar: the finder's request on the table's code and description.
VetorLocalizar vetorLocalizar(const CadastroRegistro& cadastro);

}  // namespace zuq
