#include "data/BancoDados.h"
#include <QComboBox>
