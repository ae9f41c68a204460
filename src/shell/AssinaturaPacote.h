#pragma once
// Ed25519 signatures of update packages (libsodium). The publisher keeps a
// 32-byte secret seed and publishes the 32-byte public key; a package
// "x.zip" travels with "x.zip.sig", the 64-byte detached signature of the
// zip's bytes (the same bytes `openssl pkeyutl -sign -rawin` writes for an
// Ed25519 key). Keys travel as 64 hexadecimal digits.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zuq {

struct ParChavesAssinatura {
  QByteArray semente;  // the secret: 32 bytes
  QByteArray publica;  // 32 bytes
};

namespace AssinaturaPacote {

constexpr int TamanhoChave = 32;
constexpr int TamanhoAssinatura = 64;

// A fresh pair from the system's random source.
ParChavesAssinatura geraParChaves();
// The public key that belongs to a secret seed; empty when the seed is not
// 32 bytes.
QByteArray chavePublicaDaSemente(const QByteArray& semente);
// The 64-byte signature of the bytes; empty when the seed is not 32 bytes.
QByteArray assina(const QByteArray& semente, const QByteArray& dados);
// True only for a 64-byte signature of exactly these bytes by this key.
bool verifica(const QByteArray& chavePublica, const QByteArray& dados,
              const QByteArray& assinatura);

// 64 hexadecimal digits (blanks around them ignored) as 32 bytes; nullopt
// for anything else.
std::optional<QByteArray> chaveDeHex(const QString& texto);
QString hexDaChave(const QByteArray& chave);

}  // namespace AssinaturaPacote

}  // namespace zuq
