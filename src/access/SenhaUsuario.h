#pragma once
#include <QString>
#include <cstddef>
#include <optional>

class QSettings;

namespace zuq {

// Stored user passwords: Argon2id through libsodium, in its own text form
// ("$argon2id$v=19$m=...,t=...,p=1$SALT$HASH", a random salt per password).
// An empty password is stored as an empty text and means "no password". The
// login, the user registry and the password change all go through this
// namespace, so a stored password is never turned back into the typed text.
//
// Older databases hold PBKDF2-SHA256 hashes ("pbkdf2-sha256$ITER$SALT$HASH")
// or, older still, the light text scramble; both are still accepted, and the
// login stores the password again in the current form at once.
namespace SenhaUsuario {

// The work one hash costs: Argon2id passes and memory. Read from the settings
// "CustoSenhaOperacoes" and "CustoSenhaMemoriaKiB"; a value out of range is
// brought into it.
struct CustoSenha {
  unsigned long long operacoes = 0;
  std::size_t memoriaKiB = 0;

  // About 0.1-0.2 s of processor time for one check on an ordinary desktop
  // (two passes over 64 MiB).
  static CustoSenha padrao();
  // The least the library allows: for tests, where the cost only takes time.
  static CustoSenha minimo();
  // The largest accepted, from a setting or a stored hash.
  static CustoSenha maximo();
  static CustoSenha le(const QSettings& configuracoes);

  bool operator==(const CustoSenha&) const = default;
};

// The settings that hold the cost.
inline constexpr char ChaveOperacoes[] = "CustoSenhaOperacoes";
inline constexpr char ChaveMemoria[] = "CustoSenhaMemoriaKiB";

// The stored form of a typed password ("" for an empty one); nothing when
// the hash could not be made (no memory), and the caller then stores nothing.
std::optional<QString> gera(const QString& senha, const CustoSenha& custo);

// True when the stored text is an Argon2id hash of this program.
bool ehHash(const QString& armazenada);

// Whether the typed password matches the stored one. An empty stored value
// accepts only an empty password. A stored value in an older form is checked
// in that form.
bool confere(const QString& armazenada, const QString& digitada);

// Whether a stored password should be stored again (after a successful
// check) to reach the current form and cost: an older form, or an Argon2id
// hash made with another cost. An empty stored value never needs it.
bool precisaRefazer(const QString& armazenada, const CustoSenha& custo);

}  // namespace SenhaUsuario
}  // namespace zuq
