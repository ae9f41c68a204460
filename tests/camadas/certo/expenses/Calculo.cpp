#include "data/BancoDados.h"
#include "util/Moeda.h"
#include <QString>
#include <QImage>
