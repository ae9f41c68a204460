/*
 * Keeps the shared look. One table maps requested font families to fallbacks, and both fonteZuq
 * and the application-wide substitutions use it. The animation switch lives as a property on the
 * application object; when no property is set, the environment variable decides.
 */
#include "kit/EstiloZuq.h"

#include <QApplication>
#include <QFile>

namespace zuq {

namespace {

struct Alternativas {
  const char* familia;
  QStringList fontes;
};

const QList<Alternativas>& tabelaFontes() {
  // Order inside each list matters, because the first installed family wins.
  static const QList<Alternativas> t = {
      {"Comic Sans MS", {"Comic Neue", "Comic Relief", "DejaVu Sans"}},
      {"Arial", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}},
      {"Arial Black", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}},
      {"Verdana", {"DejaVu Sans"}},
      {"Tahoma", {"DejaVu Sans"}},
      {"MS Sans Serif", {"DejaVu Sans"}},
  };
  return t;
}

const char* const kPropriedadeAnimacoes = "zuqAnimacoes";

}  // namespace

QStringList fontesAlternativas(const QString& familia) {
  for (const auto& a : tabelaFontes())
    if (familia.compare(QLatin1String(a.familia), Qt::CaseInsensitive) == 0) return a.fontes;
  return {};
}

QFont fonteZuq(const QString& familia, qreal pontos, bool negrito, bool italico) {
  QFont f;
  f.setFamilies(QStringList{familia} + fontesAlternativas(familia));
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  f.setItalic(italico);
  return f;
}

void aplicaEstiloZuq(QApplication& app) {
  // Fonts named in the stylesheet and in the windows get the same fallbacks.
  for (const auto& a : tabelaFontes())
    QFont::insertSubstitutions(QLatin1String(a.familia), a.fontes);
  QFile qss(QStringLiteral(":/kit/estilo/zuq.qss"));
  // When the resource cannot be opened, the application keeps its default look.
  if (qss.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(qss.readAll()));
}

bool animacoesAtivas() {
  const QVariant v = qApp ? qApp->property(kPropriedadeAnimacoes) : QVariant();
  // A value set through defineAnimacoes overrides the environment variable in either direction.
  if (v.isValid()) return v.toBool();
  // The window tests run without animations.
  return qEnvironmentVariableIsEmpty("ZUQ_SEM_ANIMACOES");
}

void defineAnimacoes(bool ativas) {
  if (qApp) qApp->setProperty(kPropriedadeAnimacoes, ativas);
}

// duracaoAnimacao(250) gives 250, or 0 with animations off.
int duracaoAnimacao(int ms) { return animacoesAtivas() ? ms : 0; }

}  // namespace zuq
