#pragma once
// Where the program update comes from and whom it must be signed by, and
// when the start-up looks for one. Both are the publisher's: the setting
// "EnderecoAtualizacao" (empty by default) holds the package's address, and
// the public key is built in (CMake's ZUQ_CHAVE_ATUALIZACAO, none by
// default) unless the setting "ChavePublicaAtualizacao" replaces it.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>
#include <optional>

class QSettings;

namespace zuq {

class ContextoSistema;

struct ConfiguracaoAtualizacao {
  // The path every package address ends with.
  static QString caminhoPacote() { return QStringLiteral("/vuvovize/download/vuvovizezuq.zip"); }

  QString textoEndereco;    // the setting as written
  QUrl endereco;            // valid only when the text is a usable address
  QByteArray chavePublica;  // 32 bytes, or empty
  // Why no update can run ("Endereço de atualização não configurado.",
  // "Chave pública de atualização não configurada.", ...); empty when it can.
  QString problema;

  bool enderecoConfigurado() const { return !textoEndereco.trimmed().isEmpty(); }
  bool utilizavel() const { return problema.isEmpty(); }
  // The address of the package's signature: the package's address + ".sig".
  QUrl enderecoAssinatura() const;
  // The address as shown to a person (a password in it left out).
  QString enderecoMostrado() const;

  static ConfiguracaoAtualizacao le(const QSettings& configuracoes);
  // The public key: the setting "ChavePublicaAtualizacao" when present,
  // otherwise the built-in one; nullopt, with the reason, when there is none
  // or it is not 64 hex digits.
  static std::optional<QByteArray> chavePublicaConfigurada(const QSettings& configuracoes,
                                                           QString* problema = nullptr);
  // The key built into this program, as 64 hex digits; empty when none.
  static QString chaveEmbutida();
};

// Asks the system whether the machine is connected, through Qt's network
// information backends. Without a backend that knows, the answer is true
// (just try); only a backend that reports no connection at all says false,
// since the address may be on the local network.
bool VerificaConexaoInternet();

// The start-up's decision: more than 30 days since the last check (today
// later than that date plus 30 days; no date counts as long ago), an address
// configured and the machine online.
bool precisaVerificarAtualizacao(const QDate& dtUltimaAtualizacao, const QDate& hoje,
                                 bool enderecoConfigurado, bool online);
// The same for the run (its date of the last check, its clock and its
// settings); the system is asked whether it is online only when the rest
// already says yes.
bool precisaVerificarAtualizacao(const ContextoSistema& ctx);

}  // namespace zuq
