/*
 * Wraps the gateway with the run's paths and connection values, so callers pass only SQL, values
 * and flags. Single statements, queries, record writes and transaction calls go through
 * ExecutaOperacaoADO; batches go straight to the gateway on the shared connection. Errors come
 * back as the gateway's code, with 0 meaning success.
 */
#include "data/BancoDados.h"

#include "data/RecordsetXml.h"
#include "services/Relogio.h"
#include "util/NomePrograma.h"

namespace zuq {

BancoDados::BancoDados(Servicos servicos)
    : servicos_(servicos), dados_(servicos.mensagens, servicos.relogio, tituloPrograma()) {
  Q_ASSERT(servicos_.mensagens && servicos_.relogio);
  // Results asked for as XML; the file of the default name goes into the data folder.
  dados_.defineConversorXml([this](const Recordset& rs) {
    // sPathDados is read when a conversion runs, not at construction, so a folder set later at
    // start-up is used.
    return ResultsetTOXML(rs, QString(), relogio().agora(), sPathDados);
  });
}

// The destructor body runs before the members are destroyed, so this owner's share of the
// connection is released while the gateway still exists.
BancoDados::~BancoDados() { cnConexao.reset(); }

double BancoDados::ExecutaOperacaoADO(int operacao, QString& sql, std::shared_ptr<Recordset>& rs,
                                      int transacao, bool exibeErro, const QVariantList& valores,
                                      double* linhasAfetadas) {
  double linhas = 0;
  QString xml;
  const double r = dados_.ExecutaOperacaoADO(
      sPathBancoDados, sCatalogoBanco, sUsuarioBanco, sSenhaBanco, cnConexao, operacao, sql, rs,
      transacao, 0, 2, 0, linhas, exibeErro, false, QString(), xml, valores);
  // The affected-row count is copied out only when a pointer was given.
  if (linhasAfetadas) *linhasAfetadas = linhas;
  return r;
}

BancoDados::Resultado BancoDados::executa(const QString& sql, const QVariantList& valores,
                                          bool exibeErro) {
  Resultado r;
  // The gateway takes the SQL by reference, so a copy keeps the caller's text unchanged.
  QString texto = sql;
  r.erro = ExecutaOperacaoADO(opExecuta, texto, r.rs, trNenhuma, exibeErro, valores, &r.linhas);
  return r;
}

BancoDados::Resultado BancoDados::executaLote(const QString& sql,
                                              const QList<QVariantList>& valores, bool exibeErro) {
  Resultado r;
  // ExecutaLote dereferences cnConexao directly, so a missing or closed connection is first opened
  // through the gateway. A failure there returns its code without running any list.
  if (!cnConexao || !cnConexao->aberta()) {
    QString nada;
    std::shared_ptr<Recordset> rs;
    r.erro = ExecutaOperacaoADO(opAbreConexao, nada, rs, trNenhuma, exibeErro);
    if (!r.ok()) return r;
  }
  qsizetype feitas = 0;
  r.erro = dados_.ExecutaLote(*cnConexao, sql, valores, &feitas, exibeErro);
  r.linhas = double(feitas);
  return r;
}

std::shared_ptr<Recordset> BancoDados::consulta(const QString& sql, const QVariantList& valores,
                                                bool exibeErro) {
  Resultado r = executa(sql, valores, exibeErro);
  return r.ok() ? r.rs : nullptr;
}

double BancoDados::gravaRegistro(const RegistroGravacao& registro, bool exibeErro) {
  // The record is handed over through the gateway's RegistroGravacao_ field, so the SQL text
  // passed stays empty.
  dados_.RegistroGravacao_ = registro;
  QString sql;
  std::shared_ptr<Recordset> rs;
  return ExecutaOperacaoADO(opGravaRegistro, sql, rs, trNenhuma, exibeErro);
}

bool BancoDados::iniciaTransacao(bool exibeErro) {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  if (!cnConexao || !cnConexao->aberta()) {
    // Open the connection first, so that the begin is not lost.
    QString nada;
    if (ExecutaOperacaoADO(opAbreConexao, nada, rs, trNenhuma, exibeErro) != 0) return false;
  }
  return ExecutaOperacaoADO(opExecuta, vazio, rs, trInicia, exibeErro) == 0;
}

bool BancoDados::confirmaTransacao(bool exibeErro) {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  // Unlike iniciaTransacao, commit and rollback do not open a connection first.
  return ExecutaOperacaoADO(opExecuta, vazio, rs, trConfirma, exibeErro) == 0;
}

bool BancoDados::desfazTransacao(bool exibeErro) {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  return ExecutaOperacaoADO(opExecuta, vazio, rs, trDesfaz, exibeErro) == 0;
}

}  // namespace zuq
