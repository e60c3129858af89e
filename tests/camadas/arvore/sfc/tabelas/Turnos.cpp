#include "common/capacidade/MatrizTurnos.h"
#include "common/ocupacao/frmMovMPSTurnos.h"
  #  include "programs/qorsfc/MenuQorSfc.h"
