/*
 * Wraps libsodium's Ed25519 calls. A 32-byte seed is expanded into a secret key and a public key
 * for each use, signatures are detached 64-byte arrays, and keys convert to and from 64 hex
 * digits. The signing and verifying paths call sodium_init first, and they turn any size or
 * library failure into an empty result or false.
 */
#include "shell/AssinaturaPacote.h"

#include <sodium.h>
#include <QRegularExpression>

namespace zuq::AssinaturaPacote {

namespace {

// These sizes must match libsodium's, or the byte arrays sized with them would have the wrong
// length.
static_assert(crypto_sign_PUBLICKEYBYTES == TamanhoChave);
static_assert(crypto_sign_SEEDBYTES == TamanhoChave);
static_assert(crypto_sign_BYTES == TamanhoAssinatura);

// sodium_init is cheap after the first call and safe from any thread.
bool iniciaSodium() { return sodium_init() >= 0; }

const unsigned char* bytes(const QByteArray& b) {
  return reinterpret_cast<const unsigned char*>(b.constData());
}
unsigned char* bytes(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

// The secret key libsodium signs with (seed followed by the public key); it
// is wiped before it goes away.
class ChaveSecreta {
 public:
  // A wrong-sized seed short-circuits before sodium_init and key expansion, leaving ok_ false and
  // the public key zero-filled.
  explicit ChaveSecreta(const QByteArray& semente) : publica_(TamanhoChave, '\0') {
    ok_ = semente.size() == TamanhoChave && iniciaSodium() &&
          crypto_sign_seed_keypair(bytes(publica_), secreta_, bytes(semente)) == 0;
  }
  // Zeroes the expanded secret key so that it does not linger in memory after the object goes
  // away.
  ~ChaveSecreta() { sodium_memzero(secreta_, sizeof secreta_); }
  bool ok() const { return ok_; }
  const unsigned char* secreta() const { return secreta_; }
  const QByteArray& publica() const { return publica_; }

 private:
  unsigned char secreta_[crypto_sign_SECRETKEYBYTES] = {};
  QByteArray publica_;
  bool ok_ = false;
};

}  // namespace

ParChavesAssinatura geraParChaves() {
  ParChavesAssinatura par;
  // If sodium_init fails the pair stays empty; otherwise the seed is filled from libsodium's
  // random source and the public key is derived from it.
  if (!iniciaSodium()) return par;
  par.semente = QByteArray(TamanhoChave, '\0');
  randombytes_buf(bytes(par.semente), TamanhoChave);
  par.publica = chavePublicaDaSemente(par.semente);
  return par;
}

QByteArray chavePublicaDaSemente(const QByteArray& semente) {
  ChaveSecreta chave(semente);
  return chave.ok() ? chave.publica() : QByteArray();
}

QByteArray assina(const QByteArray& semente, const QByteArray& dados) {
  ChaveSecreta chave(semente);
  if (!chave.ok()) return {};
  QByteArray assinatura(TamanhoAssinatura, '\0');
  // A null length pointer is passed because a detached Ed25519 signature always has the fixed
  // size.
  if (crypto_sign_detached(bytes(assinatura), nullptr, bytes(dados),
                           static_cast<unsigned long long>(dados.size()), chave.secreta()) != 0)
    return {};
  return assinatura;
}

bool verifica(const QByteArray& chavePublica, const QByteArray& dados,
              const QByteArray& assinatura) {
  // The size checks come first, so a malformed key or signature is rejected before libsodium sees
  // it.
  if (chavePublica.size() != TamanhoChave || assinatura.size() != TamanhoAssinatura ||
      !iniciaSodium())
    return false;
  return crypto_sign_verify_detached(bytes(assinatura), bytes(dados),
                                     static_cast<unsigned long long>(dados.size()),
                                     bytes(chavePublica)) == 0;
}

std::optional<QByteArray> chaveDeHex(const QString& texto) {
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
  const QString limpo = texto.trimmed();
  // Exactly 64 hex digits remain after trimming, so fromHex always yields 32 bytes.
  if (!hex.match(limpo).hasMatch()) return std::nullopt;
  return QByteArray::fromHex(limpo.toLatin1());
}

QString hexDaChave(const QByteArray& chave) { return QString::fromLatin1(chave.toHex()); }

}  // namespace zuq::AssinaturaPacote
