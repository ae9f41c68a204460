#include "util/Moeda.h"
