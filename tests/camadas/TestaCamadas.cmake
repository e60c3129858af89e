cmake_minimum_required(VERSION 3.22)
# The layer check (cmake/VerificaCamadas.cmake) over the small tree of arvore/: it must fail,
# naming each include against the layers and none of those it allows.
# SCRIPT: the check; PASTA: this folder; SAIDA: a folder to write in.
file(REMOVE "${SAIDA}/camadas_teste.ok")
execute_process(COMMAND ${CMAKE_COMMAND} -DRAIZ=${PASTA}/arvore -DTELAS=${PASTA}/telas.txt
                        -DCARIMBO=${SAIDA}/camadas_teste.ok -P ${SCRIPT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(rc EQUAL 0 OR EXISTS "${SAIDA}/camadas_teste.ok")
  message(FATAL_ERROR "the check passed a tree with includes against the layers:\n${saida}")
endif()
set(recusados
    "common/base/Sobe.h: mps/msv/ModMSV.h belongs to a layer above common/"
    "schema/Gera.cpp: tools/gerador/Gerador.h belongs to a layer above schema/"
    "slp/pedidos/Tela.cpp: mps/msv/frmMovMPSCad.h is a screen of another subsystem"
    "sfc/tabelas/Turnos.cpp: programs/qorsfc/MenuQorSfc.h stands above the subsystems")
foreach(r ${recusados})
  string(FIND "${saida}" "${r}" pos)
  if(pos LESS 0)
    message(FATAL_ERROR "not refused: ${r}\n${saida}")
  endif()
endforeach()
# Another subsystem's domain, the shared layers below and a file's own layer are allowed.
foreach(a "mps/msv/ModMSV.h: " "Tela.cpp: mps/msv/ModMSV.h" "common/base/Texto.h" "common/formas/frmGridSel.h"
          "common/capacidade/MatrizTurnos.h" "common/ocupacao/frmMovMPSTurnos.h" "schema/Esquema.h"
          "slp/pedidos/Tela.h" "QString")
  string(FIND "${saida}" "${a}" pos)
  if(NOT pos LESS 0)
    message(FATAL_ERROR "refused though allowed: ${a}\n${saida}")
  endif()
endforeach()
