/*
 * Turns typed passwords into stored text and checks typed passwords against stored text. gera
 * makes an Argon2id string with libsodium at a cost clamped by limita. confere picks its check by
 * the stored text's form: Argon2id first, then PBKDF2-SHA256, then the older scramble.
 * precisaRefazer says when a stored value is not an Argon2id string of the wanted cost, and
 * CustoSenha::le reads that cost from settings within minimo..maximo. The UTF-8 copies of the
 * typed password made in gera and confere live in a TextoSecreto and are zeroed when it goes out
 * of scope.
 */
#include "access/SenhaUsuario.h"

#include "util/CifraTexto.h"

#include <sodium.h>
#include <QPasswordDigestor>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <algorithm>

namespace zuq::SenhaUsuario {

namespace {

const QString PrefixoArgon2id = QStringLiteral("$argon2id$");
const QString PrefixoPbkdf2 = QStringLiteral("pbkdf2-sha256");

// sodium_init returns 0 on first success, 1 when already done and -1 on failure, so both
// non-negative results mean the library is ready; it is called before each libsodium use here.
bool iniciaSodium() { return sodium_init() >= 0; }

// The typed password as UTF-8, wiped when it goes away.
class TextoSecreto {
 public:
  explicit TextoSecreto(const QString& texto) : bytes_(texto.toUtf8()) {}
  ~TextoSecreto() {
    if (!bytes_.isEmpty()) sodium_memzero(bytes_.data(), size_t(bytes_.size()));
  }
  TextoSecreto(const TextoSecreto&) = delete;
  TextoSecreto& operator=(const TextoSecreto&) = delete;
  const char* dados() const { return bytes_.constData(); }
  unsigned long long tamanho() const { return static_cast<unsigned long long>(bytes_.size()); }
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Each part is clamped on its own into minimo..maximo; e.g. 50 passes with 2097152 KiB comes out
// as 20 passes with 1048576 KiB.
CustoSenha limita(unsigned long long operacoes, std::size_t memoriaKiB) {
  const CustoSenha min = CustoSenha::minimo();
  const CustoSenha max = CustoSenha::maximo();
  return {std::clamp(operacoes, min.operacoes, max.operacoes),
          std::clamp(memoriaKiB, min.memoriaKiB, max.memoriaKiB)};
}

// The cost written in an Argon2id hash; nothing when the text is not one of
// ours or asks for more than a setting may (a damaged or planted value must
// not make a login run for minutes).
std::optional<CustoSenha> custoDoHash(const QString& armazenada) {
  // Only version 19, one lane, and a salt and hash in the base64 alphabet of at least 11 and 16
  // characters match; group 1 is m (KiB), group 2 is t (passes), each at most ten digits so
  // toULongLong cannot overflow.
  static const QRegularExpression forma(QStringLiteral(
      R"(^\$argon2id\$v=19\$m=(\d{1,10}),t=(\d{1,10}),p=1\$[A-Za-z0-9+/]{11,}\$[A-Za-z0-9+/]{16,}$)"));
  const auto m = forma.match(armazenada);
  if (!m.hasMatch()) return std::nullopt;
  const CustoSenha c{m.captured(2).toULongLong(), std::size_t(m.captured(1).toULongLong())};
  // A cost that clamping would change lies outside the range: m=2097152 would become 1048576, so
  // the comparison fails and the text is refused.
  if (limita(c.operacoes, c.memoriaKiB) != c) return std::nullopt;
  return c;
}

// PBKDF2-SHA256, the form of the versions before Argon2id.
bool conferePbkdf2(const QString& armazenada, const TextoSecreto& digitada, bool* ehPbkdf2) {
  *ehPbkdf2 = false;
  const QStringList partes = armazenada.split(QLatin1Char('$'));
  if (partes.size() != 4 || partes.at(0) != PrefixoPbkdf2) return false;
  bool ok = false;
  const int iteracoes = partes.at(1).toInt(&ok);
  if (!ok || iteracoes < 1 || iteracoes > 10'000'000) return false;
  const auto opcoes = QByteArray::AbortOnBase64DecodingErrors;
  const auto sal = QByteArray::fromBase64Encoding(partes.at(2).toLatin1(), opcoes);
  const auto chave = QByteArray::fromBase64Encoding(partes.at(3).toLatin1(), opcoes);
  // Strict decoding; a bad character or an empty salt or key means the text is not in this form,
  // and only past these checks is *ehPbkdf2 set.
  if (!sal || !chave || sal.decoded.isEmpty() || chave.decoded.isEmpty()) return false;
  *ehPbkdf2 = true;
  QByteArray calculada = QPasswordDigestor::deriveKeyPbkdf2(
      QCryptographicHash::Sha256, digitada.bytes(), sal.decoded, iteracoes, chave.decoded.size());
  const bool igual = calculada.size() == chave.decoded.size() &&
                     sodium_memcmp(calculada.constData(), chave.decoded.constData(),
                                   size_t(calculada.size())) == 0;
  sodium_memzero(calculada.data(), size_t(calculada.size()));
  return igual;
}

}  // namespace

CustoSenha CustoSenha::padrao() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024};
}

CustoSenha CustoSenha::minimo() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN / 1024};
}

CustoSenha CustoSenha::maximo() { return {20, std::size_t(1) << 20}; }

CustoSenha CustoSenha::le(const QSettings& configuracoes) {
  const CustoSenha p = padrao();
  bool okOperacoes = false, okMemoria = false;
  const qlonglong operacoes =
      configuracoes.value(QLatin1String(ChaveOperacoes)).toLongLong(&okOperacoes);
  const qlonglong memoria = configuracoes.value(QLatin1String(ChaveMemoria)).toLongLong(&okMemoria);
  // A missing, non-numeric, zero or negative setting falls back to padrao for that part only; a
  // positive one is clamped, e.g. CustoSenhaMemoriaKiB=4000000 gives 1048576.
  return limita(
      okOperacoes && operacoes > 0 ? static_cast<unsigned long long>(operacoes) : p.operacoes,
      okMemoria && memoria > 0 ? std::size_t(memoria) : p.memoriaKiB);
}

std::optional<QString> gera(const QString& senha, const CustoSenha& custo) {
  if (senha.isEmpty()) return QString();
  if (!iniciaSodium()) return std::nullopt;
  const CustoSenha c = limita(custo.operacoes, custo.memoriaKiB);
  const TextoSecreto texto(senha);
  char saida[crypto_pwhash_STRBYTES] = {};
  // Memory goes back to bytes for libsodium; a non-zero result, e.g. when that memory cannot be
  // had, gives nothing.
  if (crypto_pwhash_str_alg(saida, texto.dados(), texto.tamanho(), c.operacoes, c.memoriaKiB * 1024,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return QString::fromLatin1(saida);
}

bool ehHash(const QString& armazenada) { return custoDoHash(armazenada).has_value(); }

bool confere(const QString& armazenada, const QString& digitada) {
  if (armazenada.isEmpty()) return digitada.isEmpty();
  if (digitada.isEmpty()) return false;
  const TextoSecreto texto(digitada);
  if (armazenada.startsWith(PrefixoArgon2id)) {
    // The prefix alone is not enough: the text must pass custoDoHash, so an out-of-range cost is
    // refused before libsodium would spend it.
    if (!ehHash(armazenada) || !iniciaSodium()) return false;
    const QByteArray hash = armazenada.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), texto.dados(), texto.tamanho()) == 0;
  }
  bool ehPbkdf2 = false;
  const bool pbkdf2 = conferePbkdf2(armazenada, texto, &ehPbkdf2);
  // Text that parsed as PBKDF2, or merely carries its prefix, gets the PBKDF2 answer and never
  // reaches the scramble.
  if (ehPbkdf2 || armazenada.startsWith(PrefixoPbkdf2)) return pbkdf2;
  // Older still: the scramble.
  const QString antiga = zuqCriptografa(0, digitada, QString());
  return !antiga.isEmpty() && antiga == armazenada;
}

bool precisaRefazer(const QString& armazenada, const CustoSenha& custo) {
  if (armazenada.isEmpty()) return false;
  // Every older form and any Argon2id text out of range needs storing again; empty text was
  // handled above.
  if (!ehHash(armazenada) || !iniciaSodium()) return true;
  const CustoSenha c = limita(custo.operacoes, custo.memoriaKiB);
  // Non-zero means the string's parameters differ from the clamped cost asked for, or libsodium
  // cannot read the string.
  return crypto_pwhash_str_needs_rehash(armazenada.toLatin1().constData(), c.operacoes,
                                        c.memoriaKiB * 1024) != 0;
}

}  // namespace zuq::SenhaUsuario
