/*
 * Wraps the shared single-record registry calls for tbCategoriaDesp. cadastroCategoria supplies
 * the table, code and description names, and next code, read, save and delete pass it on. The two
 * list functions run their own queries and map rows into Categoria by column position.
 */
#include "expenses/CadCategoria.h"

#include "data/BancoDados.h"

namespace zuq {

namespace {

// Columns are read by position: code, description (trimmed), active. A refused query sets *ok
// false and returns an empty list. An empty list with *ok true means no rows.
QList<Categoria> leLista(BancoDados& banco, const QString& sql, bool exibeErro, bool* ok) {
  auto rs = banco.consulta(sql, {}, exibeErro);
  if (ok) *ok = rs != nullptr;
  QList<Categoria> r;
  if (!rs) return r;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l)
    r.append({rs->valor(l, 0).toLongLong(), rs->valor(l, 1).toString().trimmed(),
              rs->valor(l, 2).toBool()});
  return r;
}

}  // namespace

// A function-local static, built on the first call; every call returns the same object.
const CadastroRegistro& cadastroCategoria() {
  static const CadastroRegistro c{QStringLiteral("tbCategoriaDesp"), QStringLiteral("CodCategoria"),
                                  QStringLiteral("DescCategoria"), QStringLiteral("Categoria")};
  return c;
}

qint64 RetornaProxCodCategoria(BancoDados& banco) {
  return RetornaProxCod(banco, cadastroCategoria());
}

std::optional<Categoria> leCategoria(BancoDados& banco, const QString& codigo) {
  auto rs = PreencherRegistro(banco, cadastroCategoria(), codigo);
  if (!rs) return std::nullopt;
  // Fields are read by name here, and the description is not trimmed, unlike in the lists.
  return Categoria{rs->campo(QStringLiteral("CodCategoria")).toLongLong(),
                   rs->campo(QStringLiteral("DescCategoria")).toString(),
                   rs->campo(QStringLiteral("CategoriaAtiva")).toBool()};
}

ResultadoCadastro gravaCategoria(BancoDados& banco, const QString& codigo, const QString& descricao,
                                 bool ativa) {
  // CategoriaAtiva goes as an extra field beside the code and description that the shared save
  // handles.
  return GravarRegistro(banco, cadastroCategoria(), codigo, descricao,
                        {{QStringLiteral("CategoriaAtiva"), ativa}});
}

bool excluiCategoria(ContextoSistema& ctx, const QString& codigo, const QString& descricao,
                     EstadoAlteracao* estado) {
  return ExcluirRegistro(ctx, cadastroCategoria(), codigo, descricao, estado,
                         QStringLiteral("Cadastro de Categorias"));
}

QList<Categoria> listaCategorias(BancoDados& banco, bool exibeErro, bool* ok) {
  return leLista(banco,
                 QStringLiteral("SELECT CodCategoria, DescCategoria, CategoriaAtiva FROM "
                                "tbCategoriaDesp ORDER BY CodCategoria"),
                 exibeErro, ok);
}

// No *ok is given, so a refused query looks the same as having no active categories.
QList<Categoria> categoriasAtivas(BancoDados& banco, bool exibeErro) {
  return leLista(banco,
                 QStringLiteral("SELECT CodCategoria, DescCategoria, CategoriaAtiva FROM "
                                "tbCategoriaDesp Where CategoriaAtiva = true ORDER BY "
                                "CodCategoria DESC"),
                 exibeErro, nullptr);
}

}  // namespace zuq
