#include "access/SenhaUsuario.h"

#include "util/CifraTexto.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace zuq::SenhaUsuario {

namespace {

const QString Prefixo = QStringLiteral("pbkdf2-sha256");
constexpr int TamanhoSal = 16;
constexpr int TamanhoChave = 32;

QByteArray deriva(const QString& senha, const QByteArray& sal, int iteracoes) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal,
                                            iteracoes, TamanhoChave);
}

// Compares without stopping at the first difference.
bool iguais(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diferenca = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diferenca |= uchar(a.at(i)) ^ uchar(b.at(i));
  return diferenca == 0;
}

struct Partes {
  int iteracoes = 0;
  QByteArray sal, chave;
};

bool separa(const QString& armazenada, Partes* p) {
  const QStringList partes = armazenada.split(QLatin1Char('$'));
  if (partes.size() != 4 || partes.at(0) != Prefixo) return false;
  bool ok = false;
  p->iteracoes = partes.at(1).toInt(&ok);
  if (!ok || p->iteracoes < 1 || p->iteracoes > 10'000'000) return false;
  const auto opcoes = QByteArray::AbortOnBase64DecodingErrors;
  auto sal = QByteArray::fromBase64Encoding(partes.at(2).toLatin1(), opcoes);
  auto chave = QByteArray::fromBase64Encoding(partes.at(3).toLatin1(), opcoes);
  if (!sal || !chave || sal.decoded.isEmpty() || chave.decoded.isEmpty()) return false;
  p->sal = sal.decoded;
  p->chave = chave.decoded;
  return true;
}

}  // namespace

QString gera(const QString& senha) {
  if (senha.isEmpty()) return QString();
  QByteArray sal(TamanhoSal, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()),
                                        TamanhoSal / int(sizeof(quint32)));
  return Prefixo + QLatin1Char('$') + QString::number(Iteracoes) + QLatin1Char('$') +
         QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') +
         QString::fromLatin1(deriva(senha, sal, Iteracoes).toBase64());
}

bool ehHash(const QString& armazenada) {
  Partes p;
  return separa(armazenada, &p);
}

bool confere(const QString& armazenada, const QString& digitada, bool* legada) {
  if (legada) *legada = false;
  if (armazenada.isEmpty()) return digitada.isEmpty();
  if (digitada.isEmpty()) return false;
  Partes p;
  if (separa(armazenada, &p)) return iguais(deriva(digitada, p.sal, p.iteracoes), p.chave);
  // A password stored by an older version, in the scramble.
  const QString antiga = zuqCriptografa(0, digitada, QString());
  const bool ok = !antiga.isEmpty() && antiga == armazenada;
  if (ok && legada) *legada = true;
  return ok;
}

}  // namespace zuq::SenhaUsuario
