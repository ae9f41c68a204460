#pragma once
#include <QString>

namespace zuq {

// Stored user passwords: a salted, slow hash (PBKDF2-SHA256 with a random
// salt per password), written as "pbkdf2-sha256$ITERATIONS$SALT$HASH" with
// salt and hash in base64. An empty password is stored as an empty text and
// means "no password". The login, the user registry and the password change
// all go through this pair, so a stored password is never turned back into
// the typed text.
namespace SenhaUsuario {

// About 50-100 ms for one check on an ordinary desktop.
inline constexpr int Iteracoes = 25000;

// The stored form of a typed password ("" for an empty one).
QString gera(const QString& senha);

// True when the stored text is in the hash format above.
bool ehHash(const QString& armazenada);

// Whether the typed password matches the stored one. An empty stored value
// accepts only an empty password. A stored value that is not a hash was
// written by older versions in the light text scramble; it matches when the
// scramble of the typed text equals it, and `legada` then tells the caller
// to store the password again with gera().
bool confere(const QString& armazenada, const QString& digitada, bool* legada = nullptr);

}  // namespace SenhaUsuario
}  // namespace zuq
