#include "services/Relogio.h"
#include <QAction>
#include "zuqversao.h"
