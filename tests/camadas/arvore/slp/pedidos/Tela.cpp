#include "slp/pedidos/Tela.h"
#include "common/formas/frmGridSel.h"
#include "mps/msv/ModMSV.h"
#include "mps/msv/frmMovMPSCad.h"
#include <QString>
