# Checks that every include in the source tree points down the layers.
#
#   cmake -DRAIZ=<src folder> -DCABECALHOS_WIDGETS=<QtWidgets include folder>
#         [-DPROIBIDOS=<more widget include folders>] -P VerificaCamadas.cmake
#
# Layers, lowest first; a file may include files of its own layer and of the
# layers below it. Logic (every layer below the window kit) never includes a
# widget header. Exits with an error listing every include that runs back up.
cmake_minimum_required(VERSION 3.25)

set(CAMADAS
  "services"    # 0 service interfaces, the clock, scripted services
  "util"        # 1 pure helpers
  "data"        # 2 gateway, dialect, schema, upgrades
  "context"     # 3 run context, start-up without windows, form helpers without windows
  "backup"      # 4 XML table backup
  "logica"      # 5 feature logic: access, shell, expenses, investments, ...
  "kit"         # 6 the window kit
  "janelas"     # 7 the windows of each feature (<feature>/ui)
  "programa")   # 8 the program (app) and the command line (cli)
set(PRIMEIRA_CAMADA_COM_WIDGETS 6)
set(FUNCIONALIDADES access shell expenses investments vehicles shopping contacts statements)

# The layer of a path relative to the source folder, or -1 when unknown.
function(camada_de caminho saida)
  string(REGEX MATCH "^[^/]+" pasta "${caminho}")
  if(pasta IN_LIST FUNCIONALIDADES)
    if(caminho MATCHES "^[^/]+/ui/")
      set(${saida} 7 PARENT_SCOPE)
    else()
      set(${saida} 5 PARENT_SCOPE)
    endif()
    return()
  endif()
  if(pasta STREQUAL "app" OR pasta STREQUAL "cli")
    set(${saida} 8 PARENT_SCOPE)
    return()
  endif()
  list(FIND CAMADAS "${pasta}" i)
  if(i GREATER_EQUAL 0 AND NOT pasta STREQUAL "logica" AND NOT pasta STREQUAL "janelas"
     AND NOT pasta STREQUAL "programa")
    set(${saida} ${i} PARENT_SCOPE)
  else()
    set(${saida} -1 PARENT_SCOPE)
  endif()
endfunction()

get_filename_component(RAIZ "${RAIZ}" ABSOLUTE)
if(NOT IS_DIRECTORY "${RAIZ}")
  message(FATAL_ERROR "RAIZ não é uma pasta: ${RAIZ}")
endif()

# Widget headers: every header of the widget modules that QtCore and QtGui do
# not also have (Qt 6 keeps a few forwarding headers there).
set(WIDGETS "")
foreach(d IN LISTS CABECALHOS_WIDGETS PROIBIDOS)
  if(IS_DIRECTORY "${d}")
    file(GLOB nomes RELATIVE "${d}" "${d}/*")
    get_filename_component(modulo "${d}" NAME)
    get_filename_component(raizQt "${d}" DIRECTORY)
    foreach(n IN LISTS nomes)
      if(NOT EXISTS "${raizQt}/QtCore/${n}" AND NOT EXISTS "${raizQt}/QtGui/${n}")
        list(APPEND WIDGETS "${n}")
      endif()
    endforeach()
    list(APPEND WIDGETS "${modulo}")
  endif()
endforeach()

file(GLOB_RECURSE arquivos RELATIVE "${RAIZ}" "${RAIZ}/*.h" "${RAIZ}/*.cpp")
list(SORT arquivos)
set(erros "")
foreach(arq IN LISTS arquivos)
  camada_de("${arq}" camada)
  if(camada LESS 0)
    list(APPEND erros "${arq}: a pasta não pertence a nenhuma camada")
    continue()
  endif()
  file(STRINGS "${RAIZ}/${arq}" linhas REGEX "^[ \t]*#[ \t]*include")
  foreach(linha IN LISTS linhas)
    if(linha MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(alvo "${CMAKE_MATCH_1}")
      if(NOT alvo MATCHES "/")
        continue()  # generated headers (zuqversao.h) and the moc files
      endif()
      camada_de("${alvo}" camadaAlvo)
      if(camadaAlvo LESS 0)
        list(APPEND erros "${arq}: inclui ${alvo}, de uma pasta sem camada")
      elseif(camadaAlvo GREATER camada)
        list(GET CAMADAS ${camada} nome)
        list(GET CAMADAS ${camadaAlvo} nomeAlvo)
        list(APPEND erros "${arq} (${nome}) inclui ${alvo} (${nomeAlvo}), de uma camada acima")
      endif()
    elseif(linha MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(alvo "${CMAKE_MATCH_1}")
      if(camada LESS PRIMEIRA_CAMADA_COM_WIDGETS)
        string(REGEX MATCH "^[^/]+" primeiro "${alvo}")
        if(primeiro IN_LIST WIDGETS)
          list(APPEND erros "${arq}: a lógica não inclui cabeçalhos de janelas (<${alvo}>)")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(erros)
  list(LENGTH erros n)
  list(JOIN erros "\n  " texto)
  message(FATAL_ERROR "${n} inclusão(ões) fora das camadas:\n  ${texto}")
endif()
list(LENGTH arquivos n)
message(STATUS "Camadas em ordem: ${n} arquivos")
