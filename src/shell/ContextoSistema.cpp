/*
 * Builds the context every part of the run shares: it keeps the services and settings, creates the
 * data gateway with the run's messages and clock, and fills the names of the user levels. Each
 * database call goes through ExecutaOperacaoADO, which hands the stored paths, catalog, user,
 * password and the shared connection to the gateway. executa, consulta, gravaRegistro and the
 * transaction methods are thin wrappers around it. Settings for one operating-system user are kept
 * under a group named after that user.
 */
#include "shell/ContextoSistema.h"

#include "shell/Relogio.h"
#include "shell/ServicoMensagens.h"
#include "shell/UsuarioSistema.h"
#include "util/RecordsetXml.h"

#include <QLockFile>

namespace zuq {

namespace {

QString grupoDoUsuario() {
  QString u = zuqUserName();
  u.replace(QLatin1Char('/'), QLatin1Char('_'));
  u.replace(QLatin1Char('\\'), QLatin1Char('_'));
  return u;
}

}  // namespace

ContextoSistema::ContextoSistema(Servicos servicos, std::unique_ptr<QSettings> configuracoes)
    : servicos_(servicos),
      configuracoes_(std::move(configuracoes)),
      dados_(servicos.mensagens, servicos.relogio, QStringLiteral("Divavod Eruroder")) {
  // Only the messages, the clock and the settings are asserted, because the accessors dereference
  // them; the other services may be null.
  Q_ASSERT(servicos_.mensagens && servicos_.relogio && configuracoes_);
  // There are eleven entries, so level numbers 1 to 10 index their names directly; 999, the level
  // of nobody, falls outside the list.
  aNomeNivel = {QString(),
                QStringLiteral("Administrador"),
                QStringLiteral("Presidente"),
                QStringLiteral("Diretor"),
                QStringLiteral("Gerente"),
                QStringLiteral("Usuário Nível 5"),
                QStringLiteral("Usuário Nível 4"),
                QStringLiteral("Usuário Nível 3"),
                QStringLiteral("Usuário Nível 2"),
                QStringLiteral("Usuário Nível 1"),
                QStringLiteral("Todos")};
  // Results asked for as XML; the file of the default name goes into the data folder.
  dados_.defineConversorXml([this](const Recordset& rs) {
    // The lambda captures this and reads sPathDados at each call, so a data folder set after
    // construction is the one used.
    return ResultsetTOXML(rs, QString(), relogio().agora(), sPathDados);
  });
}

// Resetting in the body releases the connection before the members declared after it, the gateway
// and the lock, are destroyed.
ContextoSistema::~ContextoSistema() { cnConexao.reset(); }

std::unique_ptr<QSettings> ContextoSistema::criaConfiguracoes(const QString& arquivoIni) {
  // A named INI file wins; otherwise the native per-user store under the organisation and
  // application names is used.
  if (!arquivoIni.isEmpty()) return std::make_unique<QSettings>(arquivoIni, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("Perlamont"),
                                     QStringLiteral("Divavod Eruroder"));
}

void ContextoSistema::resetaUsuario() {
  iCodUsuario = 0;
  sNomeUsuario.clear();
  iNivelUsuario = 999;
  sLoginUsuario = QStringLiteral("0");
  sCarimboLogon.clear();
}

QString ContextoSistema::valorDoUsuario(const QString& nome) const {
  return configuracoes_->value(grupoDoUsuario() + QLatin1Char('/') + nome).toString();
}

void ContextoSistema::gravaValorDoUsuario(const QString& nome, const QString& valor) {
  configuracoes_->setValue(grupoDoUsuario() + QLatin1Char('/') + nome, valor);
  // sync writes the value to storage at once instead of leaving it to a later flush.
  configuracoes_->sync();
}

double ContextoSistema::ExecutaOperacaoADO(int operacao, QString& sql,
                                           std::shared_ptr<Recordset>& rs, int transacao,
                                           bool exibeErro, const QVariantList& valores,
                                           double* linhasAfetadas) {
  double linhas = 0;
  QString xml;
  // The extra arguments are the same on every call; the XML the gateway fills is dropped, and the
  // affected rows reach the caller only when linhasAfetadas is given.
  const double r = dados_.ExecutaOperacaoADO(
      sPathBancoDados, sCatalogoBanco, sUsuarioBanco, sSenhaBanco, cnConexao, operacao, sql, rs,
      transacao, 0, 2, 0, linhas, exibeErro, false, QString(), xml, valores);
  if (linhasAfetadas) *linhasAfetadas = linhas;
  return r;
}

ContextoSistema::Resultado ContextoSistema::executa(const QString& sql, const QVariantList& valores,
                                                    bool exibeErro) {
  Resultado r;
  // The copy is needed because ExecutaOperacaoADO takes the SQL by non-const reference.
  QString texto = sql;
  r.erro = ExecutaOperacaoADO(opExecuta, texto, r.rs, trNenhuma, exibeErro, valores, &r.linhas);
  return r;
}

std::shared_ptr<Recordset> ContextoSistema::consulta(const QString& sql,
                                                     const QVariantList& valores, bool exibeErro) {
  Resultado r = executa(sql, valores, exibeErro);
  // Any nonzero error code gives null, even if a result set was filled.
  return r.ok() ? r.rs : nullptr;
}

double ContextoSistema::gravaRegistro(const RegistroGravacao& registro, bool exibeErro) {
  // The record reaches the gateway through its member RegistroGravacao_, not as an argument, so
  // the SQL passed here is empty.
  dados_.RegistroGravacao_ = registro;
  QString sql;
  std::shared_ptr<Recordset> rs;
  return ExecutaOperacaoADO(opGravaRegistro, sql, rs, trNenhuma, exibeErro);
}

bool ContextoSistema::iniciaTransacao(bool exibeErro) {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  if (!cnConexao || !cnConexao->aberta()) {
    // Open the connection first, so that the begin is not lost.
    QString nada;
    // A failed open returns false before any begin is sent.
    if (ExecutaOperacaoADO(opAbreConexao, nada, rs, trNenhuma, exibeErro) != 0) return false;
  }
  // Success, here and in the confirm and rollback methods, is a zero return from the gateway.
  return ExecutaOperacaoADO(opExecuta, vazio, rs, trInicia, exibeErro) == 0;
}

bool ContextoSistema::confirmaTransacao(bool exibeErro) {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  return ExecutaOperacaoADO(opExecuta, vazio, rs, trConfirma, exibeErro) == 0;
}

bool ContextoSistema::desfazTransacao(bool exibeErro) {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  return ExecutaOperacaoADO(opExecuta, vazio, rs, trDesfaz, exibeErro) == 0;
}

// Assigning destroys the previous lock, which releases it, so only the newest lock is held.
void ContextoSistema::defineTrava(std::unique_ptr<QLockFile> trava) { trava_ = std::move(trava); }

}  // namespace zuq
