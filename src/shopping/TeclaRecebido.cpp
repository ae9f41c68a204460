#include "shopping/TeclaRecebido.h"

#include "util/Moeda.h"

namespace zuq {

namespace {

constexpr int maximoCaracteres = 10;

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

ResultadoTecla TeclaRecebido(const QString& texto, bool todoSelecionado, QChar tecla) {
  if (tecla == teclaBackspace) {
    if (texto.isEmpty()) return {texto, true};
    // The work is done here; the key itself is dropped (it is no digit).
    return {texto.chopped(1), false};
  }
  if (texto.size() >= maximoCaracteres) return {texto, false};
  const bool enterOuEscape = tecla == teclaEnter || tecla == u'\n' || tecla == teclaEscape;
  if (enterOuEscape && todoSelecionado) return {texto, true};
  if (!ehDigito(tecla)) return {texto, false};
  if (texto.size() >= 2) {
    QString s = texto;
    s.remove(QLatin1Char(','));
    if (!s.isEmpty()) s.insert(s.size() - 1, QLatin1Char(','));
    // "###,##0.0": thousands marked, one decimal. Text that is no number
    // stays as it is.
    const auto valor = Moeda::deTexto(s);
    return {(valor ? valor->formata(1) : s) + tecla, true};
  }
  return {todoSelecionado ? QString(tecla) : texto + tecla, true};
}

QString ColaRecebido(const QString& texto, bool todoSelecionado, const QString& colado) {
  QString t = texto;
  bool selecionado = todoSelecionado;
  for (QChar c : colado) {
    t = TeclaRecebido(t, selecionado, c).texto;
    selecionado = false;
  }
  return t;
}

}  // namespace zuq
