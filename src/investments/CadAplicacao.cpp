/*
 * Reads, saves and deletes investment records of tbCadAplicacao through BancoDados, and builds the
 * finder request for that table. Codes arrive as the text of the code box and are parsed by
 * codigoDe: text that is not an integer makes the read return nullopt and the save a refusal. The
 * save checks whether the code exists, then updates or inserts, all inside one TransacaoGuarda.
 * Every database failure becomes a ResultadoInvestimento carrying the database's last error and
 * message.
 */
#include "investments/CadAplicacao.h"

#include "context/ConfirmaExclusao.h"
#include "context/ContextoSistema.h"
#include "data/TransacaoGuarda.h"

namespace zuq {

namespace {

// Trims before parsing, so " 42 " gives 42; empty or non-numeric text, or a number too large for
// an int, gives nullopt.
std::optional<int> codigoDe(const QString& texto) {
  bool ok = false;
  const int c = texto.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return c;
}

ResultadoInvestimento falhaDoBanco(BancoDados& banco) {
  return ResultadoInvestimento::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
}

}  // namespace

int RetornaProxCodAplicacao(BancoDados& banco) {
  auto rs = banco.consulta(
      QStringLiteral("SELECT Max(CodAplicacao) as CodAplicacao From tbCadAplicacao "));
  // On an empty table the query returns one row whose Max is null, which the isNull check turns
  // into 1; a failed query or no row also gives 1.
  if (!rs || rs->Fim() || rs->campo(0).isNull()) return 1;
  return rs->campo(0).toInt() + 1;
}

std::optional<CadastroAplicacao> PreencherCadastroAplicacao(BancoDados& banco,
                                                            const QString& codigo) {
  const auto cod = codigoDe(codigo);
  if (!cod) return std::nullopt;
  auto rs =
      banco.consulta(QStringLiteral("select * from tbCadAplicacao Where CodAplicacao= ?"), {*cod});
  if (!rs || rs->Fim()) return std::nullopt;
  CadastroAplicacao c;
  c.codigo = rs->campo(QStringLiteral("CodAplicacao")).toInt();
  c.descricao = rs->campo(QStringLiteral("DescAplicacao")).toString();
  c.somaNoResumoAnual = rs->campo(QStringLiteral("SomaNoResumoAnual")).toBool();
  c.ativo = rs->campo(QStringLiteral("ativo")).toBool();
  return c;
}

ResultadoInvestimento GravarCadastroAplicacao(BancoDados& banco, const QString& codigo,
                                              const QString& descricao, bool somaNoResumoAnual,
                                              bool ativo, QString* mensagem) {
  if (codigo.trimmed().isEmpty())
    return ResultadoInvestimento::recusa(QStringLiteral("Informe o Cód do Produto"));
  if (descricao.trimmed().isEmpty())
    return ResultadoInvestimento::recusa(QStringLiteral("Informe a Descrição"));
  const auto cod = codigoDe(codigo);
  if (!cod)
    return ResultadoInvestimento::recusa(
        QStringLiteral("O Cód do Produto deve ser um número inteiro."));
  const QString desc = descricao.trimmed();

  TransacaoGuarda transacao(banco);
  // If the transaction did not start, nothing is queried and the database's last error is
  // returned.
  if (!transacao.ativa()) return falhaDoBanco(banco);
  auto rs = banco.consulta(
      QStringLiteral("Select CodAplicacao from tbCadAplicacao where codAplicacao= ?"), {*cod});
  if (!rs) return falhaDoBanco(banco);
  // Existence is read inside the transaction, so the choice between Update and Insert is made in
  // the same transaction that writes.
  const bool existe = !rs->Fim();
  const auto r =
      existe ? banco.executa(QStringLiteral("Update tbCadAplicacao SET  DescAplicacao =?, Ativo = "
                                            "?, SomaNoResumoAnual = ? Where  CodAplicacao=?"),
                             {desc, ativo, somaNoResumoAnual, *cod})
             : banco.executa(QStringLiteral("Insert INTO tbCadAplicacao "
                                            "(CodAplicacao,DescAplicacao,SomaNoResumoAnual,Ativo) "
                                            "VALUES (?,?,?,?)"),
                             {*cod, desc, somaNoResumoAnual, ativo});
  // A failed statement and a failed commit both return the database error, and in either case
  // *mensagem is left untouched.
  if (!r.ok() || !transacao.confirma()) return falhaDoBanco(banco);
  if (mensagem)
    *mensagem = (existe ? QStringLiteral("Alterado") : QStringLiteral("Incluido")) +
                QStringLiteral(" com sucesso !");
  return ResultadoInvestimento::feito();
}

bool ExcluirCadastroAplicacao(ContextoSistema& ctx, const QString& codigo, const QString& descricao,
                              EstadoAlteracao* estado, const QString& titulo) {
  const QString cod = codigo.trimmed();
  if (cod.isEmpty()) return false;
  const auto numero = codigoDe(cod);
  // A code that parses is bound as an int, so "007" targets code 7; any other text is bound as the
  // trimmed string and is still passed to the confirmation.
  const QVariant valor = numero ? QVariant(*numero) : QVariant(cod);
  return ConfirmaExclusao(ctx, cod, descricao,
                          QStringLiteral("Delete from tbCadAplicacao where CodAplicacao= ?"),
                          {valor}, true, estado, titulo);
}

VetorLocalizar vetorLocalizarAplicacao() {
  VetorLocalizar v;
  v.Retorno = QStringLiteral("0");
  v.TextoProcura = QStringLiteral("Aplicacao");
  v.CampoCodigo = QStringLiteral("CodAplicacao");
  v.CampoDescricao = QStringLiteral("DescAplicacao");
  v.Tabela = QStringLiteral("tbCadAplicacao");
  return v;
}

}  // namespace zuq
