#include "data/BancoDados.h"
#include <QPrinter>
