/*
 * Scrambles and unscrambles short texts by reordering them in two-character pieces and shifting
 * every code by a fixed amount. Any failure is reported through the optional message service and
 * yields an empty string.
 */
#include "util/CifraTexto.h"

#include "services/ServicoMensagens.h"

namespace zuq {

namespace {

QString falha(ServicoMensagens* mensagens, int numero, const QString& descricao) {
  if (mensagens) {
    mensagens->mensagem(QStringLiteral("Ocorreu um erro durante a decodificação dos dados de "
                                       "acesso ao Banco de Dados.\n") +
                            QString::number(numero) + QLatin1Char('\n') + descricao,
                        IconeMensagem::Critico);
  }
  return QString();
}

}  // namespace

QString zuqCriptografa(int CripDeCrip, const QString& Texto, const QString& sPswParaDescrip,
                       ServicoMensagens* mensagens) {
  Q_UNUSED(sPswParaDescrip);
  // Empty input gives "" in both directions, without a message.
  if (Texto.isEmpty()) return QString();
  const int s = CifraTexto::Deslocamento;
  // Fails when a character is above 255 or its shifted code leaves 0..255, so every result
  // character stays single-byte.
  auto desloca = [&](const QString& t, int delta, QString* saida) -> bool {
    saida->clear();
    saida->reserve(t.size());
    for (QChar c : t) {
      const int codigo = c.unicode() + delta;
      if (c.unicode() > 255 || codigo < 0 || codigo > 255) return false;
      saida->append(QChar(codigo));
    }
    return true;
  };
  if (CripDeCrip == 0) {
    QString juntos;
    const qsizetype n = Texto.size();
    const qsizetype pedacos = (n + 1) / 2;
    // The last piece may be one character long: "abcde" gives the pieces "ab", "cd" and "e",
    // joined as "ecdab" before the shift.
    for (qsizetype p = pedacos - 1; p >= 0; --p) juntos += Texto.mid(p * 2, 2);
    QString r;
    if (!desloca(juntos, s, &r))
      return falha(mensagens, 5, QStringLiteral("Caractere fora da faixa do código de página."));
    return QString::fromLatin1(CifraTexto::Marcador) + r;
  }
  QString t;
  // The first three characters are dropped as the marker.
  if (!desloca(Texto.mid(3), -s, &t))
    return falha(mensagens, 5, QStringLiteral("Caractere fora da faixa do código de página."));
  // Padding an odd length lets the pieces be read back in pairs from the end; trimmed() then drops
  // that space, and also any real edge spaces of a piece.
  if (t.size() % 2 != 0) t += QLatin1Char(' ');
  const qsizetype pedacos = (t.size() + 1) / 2;
  QString r;
  for (qsizetype p = 0; p < pedacos; ++p) {
    const qsizetype inicio = t.size() - 2 * (p + 1);
    r += t.mid(inicio, 2).trimmed();
  }
  return r;
}

}  // namespace zuq
