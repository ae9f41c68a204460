#pragma once
#include <QList>

namespace zuq {

// The seed rows of a new database, as the statements that write them.
const QList<const char*>& comandosIniciais();

// A menu row as the menu table's first layout stored it (level 10; the flags
// come later).
struct MenuInicial {
  const char* nome;
  const char* descricao;
  const char* pai;
  const char* objeto;
  const char* tipo;
};
// The menu rows the seventh upgrade step writes (some renamed or removed by
// later steps).
const QList<MenuInicial>& menusDoPasso7();

}  // namespace zuq
