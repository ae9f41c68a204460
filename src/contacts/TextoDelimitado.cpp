#include "contacts/TextoDelimitado.h"

#include "util/ArquivoUtil.h"

#include <QFile>
#include <QStringDecoder>

namespace zuq {

namespace {

bool fimDeLinha(QChar c) { return c == u'\r' || c == u'\n'; }

// Reads one line from `pos`, leaving `pos` after its line end. `linha` counts
// the text lines passed (a quoted field may hold line breaks). With
// `vazia`, says whether the line's text was blank.
QStringList leRegistro(QStringView t, QStringView d, qsizetype& pos, int& linha, bool* vazia) {
  const qsizetype n = t.size();
  const qsizetype inicio = pos;
  QStringList campos;
  // The end of an unquoted field: the next delimiter or line end.
  auto fimDoCampo = [&](qsizetype de) {
    qsizetype k = de;
    while (k < n && !fimDeLinha(t[k]) && !t.sliced(k).startsWith(d)) ++k;
    return k;
  };
  for (;;) {
    QString valor;
    bool fechou = false;
    if (pos < n && t[pos] == u'"') {
      qsizetype j = pos + 1;
      int quebras = 0;
      while (j < n) {
        const QChar c = t[j];
        if (c == u'"') {
          if (j + 1 < n && t[j + 1] == u'"') {
            valor += QLatin1Char('"');
            j += 2;
            continue;
          }
          fechou = true;
          ++j;
          break;
        }
        if (c == u'\n' || (c == u'\r' && !(j + 1 < n && t[j + 1] == u'\n'))) ++quebras;
        valor += c;
        ++j;
      }
      if (fechou) {
        const qsizetype k = fimDoCampo(j);
        valor += t.sliced(j, k - j);
        pos = k;
        linha += quebras;
      }
    }
    if (!fechou) {
      const qsizetype k = fimDoCampo(pos);
      valor = t.sliced(pos, k - pos).toString();
      pos = k;
    }
    campos << valor;
    if (pos < n && !fimDeLinha(t[pos])) {
      pos += d.size();  // at a delimiter
      continue;
    }
    break;
  }
  if (vazia) *vazia = t.sliced(inicio, pos - inicio).trimmed().isEmpty();
  if (pos < n && t[pos] == u'\r') ++pos;
  if (pos < n && t[pos] == u'\n') ++pos;
  return campos;
}

}  // namespace

QString TextoDelimitado::decodifica(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return QStringDecoder(QStringDecoder::Utf8).decode(bytes.sliced(3));
  if (bytes.startsWith("\xFF\xFE"))
    return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.sliced(2));
  if (bytes.startsWith("\xFE\xFF"))
    return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.sliced(2));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString texto = utf8.decode(bytes);
  if (!utf8.hasError()) return texto;
  return deWindows1252(bytes);
}

bool TextoDelimitado::leArquivo(const QString& caminho, QString* texto, QString* erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    if (erro) *erro = f.errorString();
    return false;
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    if (erro) *erro = f.errorString();
    return false;
  }
  *texto = decodifica(bytes);
  return true;
}

QList<TextoDelimitado::Registro> TextoDelimitado::registros(const QString& texto,
                                                            const QString& delimitador) {
  QList<Registro> lista;
  if (delimitador.isEmpty()) return lista;
  const QStringView t(texto);
  qsizetype pos = 0;
  int linha = 1;
  while (pos < t.size()) {
    const int inicio = linha;
    bool vazia = false;
    QStringList campos = leRegistro(t, delimitador, pos, linha, &vazia);
    ++linha;
    if (!vazia) lista.append({std::move(campos), inicio});
  }
  return lista;
}

QStringList TextoDelimitado::primeiroRegistro(const QString& texto, const QString& delimitador) {
  if (delimitador.isEmpty()) return {};
  const QStringView t(texto);
  qsizetype pos = 0;
  int linha = 1;
  while (pos < t.size()) {
    bool vazia = false;
    QStringList campos = leRegistro(t, delimitador, pos, linha, &vazia);
    if (!vazia) return campos;
  }
  return {};
}

QString TextoDelimitado::campo(const QString& valor, const QString& delimitador) {
  QString v = valor;
  v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Quoted when it holds a quote or the delimiter, or when its end and the
  // delimiter after it would show the delimiter earlier ("http:" before
  // "::"), which a reader would split too soon.
  const bool delimitadorAntes =
      !delimitador.isEmpty() && (v + delimitador).indexOf(delimitador) < v.size();
  if (delimitadorAntes || v.contains(QLatin1Char('"'))) {
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
  }
  return v;
}

}  // namespace zuq
