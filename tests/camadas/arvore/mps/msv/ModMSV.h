#pragma once
#include "common/base/Contexto.h"
