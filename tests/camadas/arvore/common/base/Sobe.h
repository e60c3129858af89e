#pragma once
#include "common/base/Texto.h"
#include "mps/msv/ModMSV.h"
