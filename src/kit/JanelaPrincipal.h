#pragma once
#include <QString>

namespace zuq {

// What the windows opened from the menu may ask of the main window: to come
// back (normal state, shown) and to show the logged-in user in its status
// label. Tests hand windows a small stand-in or nothing.
class JanelaPrincipal {
 public:
  virtual ~JanelaPrincipal() = default;
  virtual void restauraJanela() = 0;
  virtual void defineBarraStatus(const QString& texto) = 0;
};

}  // namespace zuq
