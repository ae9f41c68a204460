#include "data/Conexao.h"
#include "context/ContextoSistema.h"
