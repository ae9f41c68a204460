/*
 * Runs the vehicle register on tbCadVeiculo: listing active vehicles, finding one by code or
 * plate, reading and saving a record, deleting after confirmation, and the lookup search
 * parameters. Codes typed as text go through leCodigo, which accepts only positive integers.
 * Failures come back as empty lists, nullopt or false; GravarVeiculo can also return a Portuguese
 * message for input it refuses.
 */
#include "vehicles/CadastroVeiculo.h"

#include "context/ConfirmaExclusao.h"
#include "context/ContextoSistema.h"
#include "data/AuxiliaresDados.h"
#include "data/BancoDados.h"
#include "data/TransacaoGuarda.h"

namespace zuq {

namespace {

// Blanks around the text are ignored: " 12 " gives 12, while "0", "-3", "12a" and an empty text
// give nullopt.
std::optional<int> leCodigo(const QString& texto) {
  bool ok = false;
  const int c = texto.trimmed().toInt(&ok);
  if (!ok || c <= 0) return std::nullopt;
  return c;
}

// Lets a validation step set the optional message and return false in one statement.
bool refuta(QString* mensagem, const QString& texto) {
  if (mensagem) *mensagem = texto;
  return false;
}

}  // namespace

// Lists only active vehicles, ordered by description and then code. A failed query gives an empty
// list.
QList<ItemVeiculo> PreencheVeiculos(BancoDados& banco) {
  QList<ItemVeiculo> itens;
  auto rs = banco.consulta(QStringLiteral(
      "SELECT CodVeiculo, DescVeiculo, Placa FROM tbCadVeiculo Where ativo = true Order by "
      "DescVeiculo, CodVeiculo"));
  if (!rs) return itens;
  for (int i = 0; i < rs->quantidadeLinhas(); ++i)
    itens << ItemVeiculo{rs->valor(i, 0).toInt(), rs->valor(i, 1).toString().trimmed(),
                         rs->valor(i, 2).toString().trimmed()};
  return itens;
}

std::optional<ItemVeiculo> LocalizaVeiculo(BancoDados& banco, const QString& codigoOuPlaca) {
  const QString t = codigoOuPlaca.trimmed();
  if (t.isEmpty()) return std::nullopt;
  auto le = [](const Recordset& rs) {
    return ItemVeiculo{rs.campo(0).toInt(), rs.campo(1).toString().trimmed(),
                       rs.campo(2).toString().trimmed()};
  };
  // A text that is a valid code but matches no row still goes on to the plate search, so a numeric
  // plate such as "1234" is still found.
  if (const auto codigo = leCodigo(t)) {
    auto rs = banco.consulta(QStringLiteral("SELECT CodVeiculo, DescVeiculo, Placa FROM "
                                            "tbCadVeiculo WHERE CodVeiculo = ?"),
                             {*codigo});
    if (rs && !rs->Fim()) return le(*rs);
  }
  // Plates are few: compared here, ignoring case and the blanks around them.
  auto rs = banco.consulta(QStringLiteral(
      "SELECT CodVeiculo, DescVeiculo, Placa FROM tbCadVeiculo ORDER BY CodVeiculo"));
  // Every vehicle is read, active or not, and the first matching plate in code order wins.
  for (; rs && !rs->Fim(); rs->MoveNext()) {
    if (rs->campo(2).toString().trimmed().compare(t, Qt::CaseInsensitive) == 0) return le(*rs);
  }
  return std::nullopt;
}

int RetornaProxCodVeiculo(BancoDados& banco) {
  return RetornaUltimoCod(banco, QStringLiteral("CodVeiculo"), QStringLiteral("tbCadVeiculo")) + 1;
}

// The code is rebuilt from the stored integer, so asking for "007" returns a record whose codigo
// is "7".
std::optional<FichaVeiculo> PreencherVeiculo(BancoDados& banco, const QString& codigo) {
  const auto c = leCodigo(codigo);
  if (!c) return std::nullopt;
  auto rs = banco.consulta(QStringLiteral("select * from tbCadVeiculo Where CodVeiculo= ?"), {*c});
  if (!rs || rs->Fim()) return std::nullopt;
  FichaVeiculo f;
  f.codigo = QString::number(rs->campo(QStringLiteral("CodVeiculo")).toInt());
  f.descricao = rs->texto(QStringLiteral("DescVeiculo"));
  f.placa = rs->texto(QStringLiteral("Placa"));
  f.renavam = rs->texto(QStringLiteral("Renavam"));
  f.anoFabricacao = rs->texto(QStringLiteral("AnoFabricacao"));
  f.anoModelo = rs->texto(QStringLiteral("AnoModelo"));
  f.chassi = rs->texto(QStringLiteral("Chassi"));
  f.ativo = rs->campo(QStringLiteral("Ativo")).toBool();
  return f;
}

// Checks run before the transaction opens: first a blank code or description, then a code that is
// not a positive integer. Inside the transaction, the choice between insert and update depends on
// whether the code already exists.
bool GravarVeiculo(BancoDados& banco, const FichaVeiculo& f, QString* mensagem, bool* incluido) {
  if (mensagem) mensagem->clear();
  if (f.codigo.trimmed().isEmpty())
    return refuta(mensagem, QStringLiteral("Informe o Cód do Produto"));
  if (f.descricao.trimmed().isEmpty())
    return refuta(mensagem, QStringLiteral("Informe a Descrição"));
  const auto codigo = leCodigo(f.codigo);
  if (!codigo)
    return refuta(mensagem, QStringLiteral("O código deve ser um número inteiro maior que zero."));

  TransacaoGuarda transacao(banco);
  if (!transacao.ativa()) return false;
  auto existe = banco.consulta(
      QStringLiteral("Select CodVeiculo from tbCadVeiculo where codVeiculo= ?"), {*codigo});
  if (!existe) return false;
  const bool novo = existe->Fim();
  // The order matches the Update's SET list and the Insert's columns after CodVeiculo; the code
  // goes first for the Insert and last for the Update.
  const QVariantList textos = {f.descricao.trimmed(), f.ativo,
                               f.renavam.trimmed(),   f.placa.trimmed(),
                               f.chassi.trimmed(),    f.anoFabricacao.trimmed(),
                               f.anoModelo.trimmed()};
  const bool ok =
      novo ? banco
                 .executa(QStringLiteral("Insert INTO tbCadVeiculo (CodVeiculo,DescVeiculo,Ativo,"
                                         "Renavam,Placa,Chassi,AnoFabricacao,AnoModelo) VALUES "
                                         "(?,?,?,?,?,?,?,?)"),
                          QVariantList{*codigo} + textos)
                 .ok()
           : banco
                 .executa(QStringLiteral("Update tbCadVeiculo SET DescVeiculo = ?, Ativo = ?, "
                                         "Renavam = ?, Placa = ?, Chassi = ?, AnoFabricacao = ?, "
                                         "AnoModelo = ? Where CodVeiculo = ?"),
                          textos + QVariantList{*codigo})
                 .ok();
  // Any failure returns here before confirma, so the transaction is left unconfirmed and incluido
  // is not written.
  if (!ok || !transacao.confirma()) return false;
  if (incluido) *incluido = novo;
  return true;
}

QString mensagemGravacaoVeiculo(bool incluido) {
  return (incluido ? QStringLiteral("Incluido") : QStringLiteral("Alterado")) +
         QStringLiteral(" com sucesso !");
}

// A blank code returns false without asking. A code that is not a positive integer is still
// passed, as its trimmed text, to the delete statement.
bool ExcluirVeiculo(ContextoSistema& ctx, const QString& codigo, const QString& descricao,
                    EstadoAlteracao* estado) {
  const auto c = leCodigo(codigo);
  if (codigo.trimmed().isEmpty()) return false;
  return ConfirmaExclusao(ctx, codigo.trimmed(), descricao,
                          QStringLiteral("Delete from tbCadVeiculo where CodVeiculo= ?"),
                          {c ? QVariant(*c) : QVariant(codigo.trimmed())}, true, estado);
}

VetorLocalizar vetorLocalizarVeiculo() {
  VetorLocalizar v;
  v.Retorno = QStringLiteral("0");
  v.TextoProcura = QStringLiteral("Veiculo");
  v.CampoCodigo = QStringLiteral("CodVeiculo");
  v.CampoDescricao = QStringLiteral("DescVeiculo");
  v.Tabela = QStringLiteral("tbCadVeiculo");
  return v;
}

}  // namespace zuq
