#include "shell/PosicaoJanela.h"

namespace zuq {

std::optional<QPoint> posicaoSalva(const QString& top, const QString& left, const QSize& janela,
                                   int alturaTitulo, const QList<QRect>& telas) {
  bool okTop = false, okLeft = false;
  const double t = top.trimmed().toDouble(&okTop);
  const double l = left.trimmed().toDouble(&okLeft);
  if (!okTop || !okLeft || t <= 0 || l <= 0 || telas.isEmpty()) return std::nullopt;
  QRect desktop;
  for (const QRect& r : telas) desktop = desktop.united(r);
  // 3000 twips below the last place where the whole window fits.
  if (t >= desktop.bottom() + 1 - janela.height() + 200) return std::nullopt;
  const QPoint onde(qRound(l), qRound(t));
  // The middle of the title strip must be on a screen, or the window could
  // not be dragged back.
  const QPoint meioTitulo = onde + QPoint(janela.width() / 2, qMax(1, alturaTitulo) / 2);
  for (const QRect& r : telas)
    if (r.contains(meioTitulo)) return onde;
  return std::nullopt;
}

}  // namespace zuq
