#pragma once
// The category registry without its window (frmCadCategoria "Cadastro de
// Categorias", a single-record registry on tbCategoriaDesp): next code, one
// category, the save, the delete, the lists the expense registry and the
// command line show.
#include "context/CadastroRegistro.h"

#include <QList>
#include <optional>

namespace zuq {

struct Categoria {
  qint64 codigo = 0;
  QString descricao;
  bool ativa = false;  // CategoriaAtiva: offered in the expense registry
  bool operator==(const Categoria&) const = default;
};

// tbCategoriaDesp, CodCategoria, DescCategoria; the finder's title "Categoria".
const CadastroRegistro& cadastroCategoria();

// The highest code plus 1; 1 for an empty table.
qint64 RetornaProxCodCategoria(BancoDados& banco);
// The category of a typed code; nothing when there is none.
std::optional<Categoria> leCategoria(BancoDados& banco, const QString& codigo);
// Saves (checks "Informe o Cód do Produto", "Informe a Descrição", the code).
ResultadoCadastro gravaCategoria(BancoDados& banco, const QString& codigo, const QString& descricao,
                                 bool ativa);
// The shared confirmation and the delete; the expenses of the category stay.
bool excluiCategoria(ContextoSistema& ctx, const QString& codigo, const QString& descricao,
                     EstadoAlteracao* estado);

// Every category by code.
QList<Categoria> listaCategorias(BancoDados& banco, bool exibeErro = true, bool* ok = nullptr);
// The active categories as the expense registry lists them: highest code
// first.
QList<Categoria> categoriasAtivas(BancoDados& banco, bool exibeErro = true);

}  // namespace zuq
