cmake_minimum_required(VERSION 3.22)
# Layers point down only. Run by the build (target qor_verifica_camadas) over every source file:
#  - a file of common/, schema/, platform/ or launcher/ includes no file of a subsystem
#    (mps/ sfc/ crp/ slp/ tab/), of tools/ or of programs/;
#  - a file of a subsystem includes another subsystem's domain files only, never its screens
#    (the files listed in TELAS, one path a line, written by the configure step).
# RAIZ: the source root. Any breach is listed and fails the build.
file(STRINGS "${TELAS}" _telas)
set(_subsistemas mps sfc crp slp tab)
set(_falhas "")
file(GLOB_RECURSE _fontes RELATIVE "${RAIZ}"
     "${RAIZ}/common/*.h" "${RAIZ}/common/*.cpp" "${RAIZ}/schema/*.h" "${RAIZ}/schema/*.cpp"
     "${RAIZ}/platform/*.h" "${RAIZ}/platform/*.cpp" "${RAIZ}/launcher/*.h" "${RAIZ}/launcher/*.cpp"
     "${RAIZ}/mps/*.h" "${RAIZ}/mps/*.cpp" "${RAIZ}/sfc/*.h" "${RAIZ}/sfc/*.cpp" "${RAIZ}/crp/*.h"
     "${RAIZ}/crp/*.cpp" "${RAIZ}/slp/*.h" "${RAIZ}/slp/*.cpp" "${RAIZ}/tab/*.h" "${RAIZ}/tab/*.cpp")
foreach(_f ${_fontes})
  string(REGEX MATCH "^[^/]+" _camada "${_f}")
  file(STRINGS "${RAIZ}/${_f}" _linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_l ${_linhas})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" _inc "${_l}")
    string(REGEX MATCH "^[^/]+" _alvo "${_inc}")
    if(_alvo STREQUAL _camada OR NOT _inc MATCHES "/")
      continue()
    endif()
    if(_camada IN_LIST _subsistemas)
      if(_alvo IN_LIST _subsistemas AND _inc IN_LIST _telas)
        list(APPEND _falhas "${_f}: ${_inc} is a screen of another subsystem")
      elseif(_alvo STREQUAL "tools" OR _alvo STREQUAL "programs")
        list(APPEND _falhas "${_f}: ${_inc} stands above the subsystems")
      endif()
    elseif(_alvo IN_LIST _subsistemas OR _alvo STREQUAL "tools" OR _alvo STREQUAL "programs")
      list(APPEND _falhas "${_f}: ${_inc} belongs to a layer above ${_camada}/")
    endif()
  endforeach()
endforeach()
if(_falhas)
  list(JOIN _falhas "\n  " _texto)
  message(FATAL_ERROR "Includes against the layers (docs/architecture.md):\n  ${_texto}")
endif()
file(WRITE "${CARIMBO}" "")
