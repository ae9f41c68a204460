/*
 * Reads where the update comes from and which key must have signed it, and decides whether
 * start-up should look for an update. le checks the address text, then always reads the key
 * through chavePublicaConfigurada, and keeps the address's problem ahead of the key's. The two
 * precisaVerificarAtualizacao overloads apply the 30-day rule, and the second asks the network
 * backend only after the rule says yes.
 */
#include "shell/ConfiguracaoAtualizacao.h"

#include "context/ContextoSistema.h"
#include "services/Relogio.h"
#include "shell/AssinaturaPacote.h"

#include <QNetworkInformation>
#include <QSettings>

#ifndef ZUQ_CHAVE_ATUALIZACAO
#define ZUQ_CHAVE_ATUALIZACAO ""
#endif

namespace zuq {

QString ConfiguracaoAtualizacao::chaveEmbutida() {
  return QString::fromLatin1(ZUQ_CHAVE_ATUALIZACAO);
}

QUrl ConfiguracaoAtualizacao::enderecoAssinatura() const {
  QUrl u = endereco;
  // le only stores an address with no query or fragment, so the suffix lands at the very end:
  // ".../vuvovizezuq.zip" becomes ".../vuvovizezuq.zip.sig".
  u.setPath(u.path() + QStringLiteral(".sig"));
  return u;
}

QString ConfiguracaoAtualizacao::enderecoMostrado() const {
  // A rejected text leaves endereco empty, so the trimmed setting is shown instead and messages
  // can still name what was written.
  return endereco.isValid() ? endereco.toDisplayString(QUrl::RemovePassword)
                            : textoEndereco.trimmed();
}

ConfiguracaoAtualizacao ConfiguracaoAtualizacao::le(const QSettings& configuracoes) {
  ConfiguracaoAtualizacao c;
  c.textoEndereco = configuracoes.value(QStringLiteral("EnderecoAtualizacao")).toString();
  const QString texto = c.textoEndereco.trimmed();
  const QUrl url(texto, QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  // The blank case is tested first so that an unset address gets "não configurado" rather than
  // "inválido".
  if (texto.isEmpty()) {
    c.problema = QStringLiteral("Endereço de atualização não configurado.");
  } else if (!url.isValid() || url.host().isEmpty() ||
             (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
             !url.path().endsWith(caminhoPacote()) || url.hasQuery() || url.hasFragment()) {
    c.problema = QStringLiteral("Endereço de atualização inválido: ") + texto +
                 QStringLiteral(" (use um endereço http:// ou https:// terminado em ") +
                 caminhoPacote() + QStringLiteral(").");
  } else {
    c.endereco = url;
  }

  QString problemaChave;
  if (const auto chave = chavePublicaConfigurada(configuracoes, &problemaChave))
    c.chavePublica = *chave;
  // Only when the address was fine does the key's problem become the reason; chavePublica is still
  // filled whenever the key parses.
  if (c.problema.isEmpty()) c.problema = problemaChave;
  return c;
}

std::optional<QByteArray> ConfiguracaoAtualizacao::chavePublicaConfigurada(
    const QSettings& configuracoes, QString* problema) {
  const QString configurada =
      configuracoes.value(QStringLiteral("ChavePublicaAtualizacao")).toString().trimmed();
  // A blank or whitespace-only setting falls back to the built-in key.
  const QString chave = configurada.isEmpty() ? chaveEmbutida() : configurada;
  if (chave.isEmpty()) {
    if (problema) *problema = QStringLiteral("Chave pública de atualização não configurada.");
    return std::nullopt;
  }
  auto bytes = AssinaturaPacote::chaveDeHex(chave);
  if (!bytes && problema)
    *problema =
        QStringLiteral("Chave pública de atualização inválida: são 64 dígitos hexadecimais.");
  return bytes;
}

bool VerificaConexaoInternet() {
  // When no backend is loaded and none can be loaded, the answer is true, so the check is still
  // tried.
  if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
  const QNetworkInformation* info = QNetworkInformation::instance();
  if (!info || !info->supports(QNetworkInformation::Feature::Reachability)) return true;
  return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

bool precisaVerificarAtualizacao(const QDate& dtUltimaAtualizacao, const QDate& hoje,
                                 bool enderecoConfigurado, bool online) {
  if (!enderecoConfigurado || !online) return false;
  // With a last check 30 days ago, today equals the date plus 30, which is not later, so there is
  // no check; at 31 days there is one.
  return !dtUltimaAtualizacao.isValid() || hoje > dtUltimaAtualizacao.addDays(30);
}

bool precisaVerificarAtualizacao(const ContextoSistema& ctx) {
  const QDate hoje = ctx.relogio().hoje();
  const bool configurado = ConfiguracaoAtualizacao::le(ctx.configuracoes()).enderecoConfigurado();
  // online is passed as true so that the pure rule decides first; the && skips
  // VerificaConexaoInternet, which may load a backend, whenever the rule says no.
  return precisaVerificarAtualizacao(ctx.dtUltimaAtualizacao, hoje, configurado, true) &&
         VerificaConexaoInternet();
}

}  // namespace zuq
