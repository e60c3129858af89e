#include "schema/Esquema.h"
#include "tools/gerador/Gerador.h"
