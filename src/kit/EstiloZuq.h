#pragma once
// One look for every window: the stylesheet resource of the chrome (title
// strips, toolbars, frames, grids, the auxiliary windows), the fallbacks of
// the fonts the windows ask for by name, and the switch of the window
// animations (tests turn it off).
#include <QFont>
#include <QString>

class QApplication;

namespace zuq {

// Applies the stylesheet and the font fallbacks to the application. Called
// once at start-up (and by the window tests, so that grabs look the same).
void aplicaEstiloZuq(QApplication& app);

// A font asked for by name ("Comic Sans MS", "Arial", "Arial Black",
// "Verdana") with a readable fallback list: the first family that exists
// wins, DejaVu Sans last. Without it a missing family can resolve to any
// face the system calls similar (on Debian desktops "Comic Sans MS" became a
// calligraphic italic).
QFont fonteZuq(const QString& familia, qreal pontos, bool negrito = false, bool italico = false);
// The fallback families of a named family (empty for the others).
QStringList fontesAlternativas(const QString& familia);

// Window animations (sliding, rolling, fading, the tree's folders). Off, they
// jump to their end at once. Off also when the environment variable
// ZUQ_SEM_ANIMACOES is set (the window tests set it).
bool animacoesAtivas();
void defineAnimacoes(bool ativas);
// `ms` when animations run, else 0.
int duracaoAnimacao(int ms);

}  // namespace zuq
