#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace zuq {

// Where the main window goes at start-up: the saved "Top" and "Left" (in
// pixels of the virtual desktop) when both are numbers above 0, the top is
// less than the desktop's height minus the window's height plus 200 pixels,
// and the window's title strip (`alturaTitulo` high) still lies on one of the
// screens there are now; otherwise nothing, and the window is centred.
std::optional<QPoint> posicaoSalva(const QString& top, const QString& left, const QSize& janela,
                                   int alturaTitulo, const QList<QRect>& telas);

}  // namespace zuq
