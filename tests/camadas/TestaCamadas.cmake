# The layer check on the real source tree, then on small planted trees that
# it must refuse with the right reason.
#   cmake -DVERIFICA=<VerificaCamadas.cmake> -DSRC=<src> -DFIXTURES=<this folder>
#         -DCABECALHOS_WIDGETS=<QtWidgets include folder> -P TestaCamadas.cmake
string(REPLACE "|" ";" CABECALHOS_WIDGETS "${CABECALHOS_WIDGETS}")
function(verifica raiz saidaRc saidaTexto)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DRAIZ=${raiz} "-DCABECALHOS_WIDGETS=${CABECALHOS_WIDGETS}"
            -P ${VERIFICA}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${saidaRc} ${rc} PARENT_SCOPE)
  set(${saidaTexto} "${out}${err}" PARENT_SCOPE)
endfunction()

verifica(${SRC} rc texto)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "src/ fora das camadas:\n${texto}")
endif()
verifica(${FIXTURES}/certo rc texto)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a árvore certa foi recusada:\n${texto}")
endif()

foreach(caso
    "acima|data/Exemplo.cpp (data) inclui context/ContextoSistema.h (context), de uma camada acima"
    "widget|expenses/Calculo.cpp: a lógica não inclui cabeçalhos de janelas (<QComboBox>)"
    "widget|expenses/Impressao.cpp: a lógica não inclui cabeçalhos de janelas (<QPrinter>)"
    "semcamada|outra/Exemplo.cpp: a pasta não pertence a nenhuma camada")
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 pasta)
  list(GET partes 1 esperado)
  verifica(${FIXTURES}/${pasta} rc texto)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${pasta}: a inclusão plantada passou")
  endif()
  string(FIND "${texto}" "${esperado}" achou)
  if(achou EQUAL -1)
    message(FATAL_ERROR "${pasta}: esperava \"${esperado}\", veio:\n${texto}")
  endif()
endforeach()
message(STATUS "camadas: src/ em ordem; as três inclusões plantadas recusadas")
