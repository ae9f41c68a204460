/*
 * Implements the single-record registry operations over the gateway: the next code, loading one
 * record, validation, saving and deleting. Table and column names come from CadastroRegistro and
 * are spliced into SQL text, so each entry point checks them with DialetoJet::nomeSimples first,
 * while codes and values are bound. leCodigoCadastro is the one parser of typed codes on every
 * path, and GravarRegistro does its lookup and its write inside one TransacaoGuarda, so the
 * insert-or-update choice matches what is written.
 */
#include "context/CadastroRegistro.h"

#include "context/ConfirmaExclusao.h"
#include "context/ContextoSistema.h"
#include "data/DialetoJet.h"
#include "data/TransacaoGuarda.h"

#include <QRegularExpression>

namespace zuq {

namespace {

// Builds the failure from the gateway's last error number and message, for any database step that
// failed.
ResultadoCadastro falhaDoBanco(BancoDados& banco) {
  return ResultadoCadastro::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
}

// Checks the table, code and description names and then every extra column name; one bad name
// fails the whole check.
bool nomesSimples(const CadastroRegistro& c, const CamposRegistro& campos) {
  if (!DialetoJet::nomeSimples(c.tabela) || !DialetoJet::nomeSimples(c.campoCodigo) ||
      !DialetoJet::nomeSimples(c.campoDescricao))
    return false;
  for (const auto& [nome, valor] : campos)
    if (!DialetoJet::nomeSimples(nome)) return false;
  return true;
}

}  // namespace

std::optional<qint64> leCodigoCadastro(const QString& texto) {
  // Built once from MaximoDigitosCodigo, so with 9 it accepts "1" through "999999999"; a sign, an
  // inner blank or a tenth digit fails, and nine digits always fit in qint64.
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,%1}$").arg(MaximoDigitosCodigo));
  // Blanks around the digits are trimmed before matching, so " 42 " reads as 42.
  const QString t = texto.trimmed();
  if (!digitos.match(t).hasMatch()) return std::nullopt;
  return t.toLongLong();
}

qint64 RetornaProxCod(BancoDados& banco, const CadastroRegistro& cadastro) {
  // A bad name returns 1 without running any query.
  if (!DialetoJet::nomeSimples(cadastro.tabela) || !DialetoJet::nomeSimples(cadastro.campoCodigo))
    return 1;
  auto rs = banco.consulta(QStringLiteral("SELECT Max(") + cadastro.campoCodigo +
                           QStringLiteral(") as ") + cadastro.campoCodigo +
                           QStringLiteral(" From ") + cadastro.tabela + QLatin1Char(' '));
  // A failed query, no row, or a NULL Max (an empty table) all give 1; a Max of 41 gives 42.
  if (!rs || rs->Fim() || rs->campo(0).isNull()) return 1;
  return rs->campo(0).toLongLong() + 1;
}

std::shared_ptr<Recordset> PreencherRegistro(BancoDados& banco, const CadastroRegistro& cadastro,
                                             const QString& codigo) {
  const auto cod = leCodigoCadastro(codigo);
  // An unreadable code returns null before any query; only the three registry names are checked,
  // as no extra columns are involved.
  if (!cod || !nomesSimples(cadastro, {})) return nullptr;
  auto rs =
      banco.consulta(QStringLiteral("select * from ") + cadastro.tabela +
                         QStringLiteral(" Where ") + cadastro.campoCodigo + QStringLiteral("= ?"),
                     {*cod});
  // An empty result becomes null, so callers test one thing; otherwise the set is returned on its
  // first matching row.
  if (!rs || rs->Fim()) return nullptr;
  return rs;
}

QString validaRegistro(const QString& codigo, const QString& descricao) {
  // The order fixes which message is shown first: a blank code wins over a blank description, and
  // only a non-blank code reaches the digits check.
  if (codigo.trimmed().isEmpty()) return MensagemInformeCodigo;
  if (descricao.trimmed().isEmpty()) return MensagemInformeDescricao;
  if (!leCodigoCadastro(codigo)) return MensagemCodigoInvalido;
  // Length is counted on the trimmed text, so blanks around it do not count toward the 60.
  if (descricao.trimmed().size() > MaximoDescricaoRegistro)
    return QStringLiteral("A Descrição tem no máximo %1 caracteres.").arg(MaximoDescricaoRegistro);
  return {};
}

ResultadoCadastro GravarRegistro(BancoDados& banco, const CadastroRegistro& cadastro,
                                 const QString& codigo, const QString& descricao,
                                 const CamposRegistro& campos) {
  if (const QString m = validaRegistro(codigo, descricao); !m.isEmpty())
    return ResultadoCadastro::recusa(m);
  if (!nomesSimples(cadastro, campos))
    return ResultadoCadastro::falha(5, QStringLiteral("Nome de tabela ou coluna inválido."));
  // Dereferenced without a check because validaRegistro has already refused any code
  // leCodigoCadastro cannot read.
  const qint64 cod = *leCodigoCadastro(codigo);
  const QString desc = descricao.trimmed();

  TransacaoGuarda transacao(banco);
  if (!transacao.ativa()) return falhaDoBanco(banco);
  auto rs =
      banco.consulta(QStringLiteral("Select ") + cadastro.campoCodigo + QStringLiteral(" from ") +
                         cadastro.tabela + QStringLiteral(" where ") + cadastro.campoCodigo +
                         QStringLiteral("= ?"),
                     {cod});
  if (!rs) return falhaDoBanco(banco);
  // Any row with the code means the record is updated rather than inserted.
  const bool existe = !rs->Fim();

  QStringList nomes;
  QVariantList valores;
  for (const auto& [nome, valor] : campos) {
    nomes << nome;
    valores << valor;
  }
  BancoDados::Resultado r;
  if (existe) {
    // The description comes first in SET, so the bound list is the description, then the extra
    // values in order, then the code for WHERE.
    QString sets = QStringLiteral(" ") + cadastro.campoDescricao + QStringLiteral(" =?");
    for (const QString& n : nomes) sets += QStringLiteral(", ") + n + QStringLiteral(" = ?");
    r = banco.executa(QStringLiteral("Update ") + cadastro.tabela + QStringLiteral(" SET ") + sets +
                          QStringLiteral(" Where  ") + cadastro.campoCodigo + QStringLiteral("=?"),
                      QVariantList{desc} + valores + QVariantList{cod});
  } else {
    // Insert order is code, description, then the extra columns, each with one "?"; two extra
    // columns give four markers.
    QStringList colunas{cadastro.campoCodigo, cadastro.campoDescricao};
    colunas += nomes;
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    r = banco.executa(QStringLiteral("Insert INTO ") + cadastro.tabela + QStringLiteral(" (") +
                          colunas.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                          marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                      QVariantList{cod, desc} + valores);
  }
  // The commit is tried only after the statement ran; a failed write returns before it.
  if (!r.ok() || !transacao.confirma()) return falhaDoBanco(banco);
  return existe ? ResultadoCadastro::alterado(cod) : ResultadoCadastro::incluido(cod);
}

bool ExcluirRegistro(ContextoSistema& ctx, const CadastroRegistro& cadastro, const QString& codigo,
                     const QString& descricao, EstadoAlteracao* estado, const QString& titulo) {
  const QString cod = codigo.trimmed();
  // A blank code or a bad name stops before any question is asked.
  if (cod.isEmpty() || !nomesSimples(cadastro, {})) return false;
  // A code that parses is bound as a number; any other code is bound as its trimmed text, so it
  // still reaches the delete.
  const auto numero = leCodigoCadastro(cod);
  return ConfirmaExclusao(ctx, cod, descricao,
                          QStringLiteral("Delete from ") + cadastro.tabela +
                              QStringLiteral(" where ") + cadastro.campoCodigo +
                              QStringLiteral("= ?"),
                          {numero ? QVariant(*numero) : QVariant(cod)}, true, estado, titulo);
}

VetorLocalizar vetorLocalizar(const CadastroRegistro& cadastro) {
  VetorLocalizar v;
  v.Retorno = QStringLiteral("0");
  v.TextoProcura = cadastro.textoProcura;
  v.CampoCodigo = cadastro.campoCodigo;
  v.CampoDescricao = cadastro.campoDescricao;
  v.Tabela = cadastro.tabela;
  return v;
}

}  // namespace zuq
