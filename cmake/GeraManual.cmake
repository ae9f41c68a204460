# Writes the manual page of zuq-cli from its own help, so that the page
# lists every command with its arguments and description and cannot drift
# from the command table.
#
#   cmake -DCLI=<zuq-cli> -DVERSAO=<x.y.z> -DSAIDA=<zuq-cli.1> -P GeraManual.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE ajuda RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zuq-cli --help falhou (${status})")
endif()

# Text as troff reads it: backslashes kept, hyphens as minus signs, a line
# that starts with a dot or an apostrophe left as text.
function(troff texto saida)
  string(REPLACE "\\" "\\e" texto "${texto}")
  string(REPLACE "-" "\\-" texto "${texto}")
  if(texto MATCHES "^[.']")
    set(texto "\\&${texto}")
  endif()
  set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

set(opcoes "")
set(comandos "")
set(secao "")
set(resto "${ajuda}")
while(NOT resto STREQUAL "")
  string(FIND "${resto}" "\n" fim)
  if(fim EQUAL -1)
    set(linha "${resto}")
    set(resto "")
  else()
    string(SUBSTRING "${resto}" 0 ${fim} linha)
    math(EXPR fim "${fim} + 1")
    string(SUBSTRING "${resto}" ${fim} -1 resto)
  endif()

  if(linha STREQUAL "Comandos:")
    set(secao comandos)
  elseif(secao STREQUAL "comandos" AND linha MATCHES "^  zuq-cli ([^ ]+)(.*)$")
    troff("${CMAKE_MATCH_1}" nome)
    troff("${CMAKE_MATCH_2}" argumentos)
    string(APPEND comandos ".TP\n\\fB${nome}\\fR${argumentos}\n")
  elseif(secao STREQUAL "comandos" AND linha MATCHES "^      (.+)$")
    troff("${CMAKE_MATCH_1}" descricao)
    string(APPEND comandos "${descricao}\n")
  elseif(linha MATCHES "^  (--[^ ]+)( [^ ]+)?  +(.+)$")
    troff("${CMAKE_MATCH_1}" opcao)
    troff("${CMAKE_MATCH_2}" valor)
    troff("${CMAKE_MATCH_3}" descricao)
    string(APPEND opcoes ".TP\n\\fB${opcao}\\fR\\fI${valor}\\fR\n${descricao}\n")
  endif()
endwhile()
if(comandos STREQUAL "" OR opcoes STREQUAL "")
  message(FATAL_ERROR "A ajuda do zuq-cli não tem o formato esperado")
endif()

file(WRITE "${SAIDA}.tmp" ".\\\" -*- coding: UTF-8 -*-
.\\\" Gerada a partir de \"zuq-cli --help\"; não edite.
.TH ZUQ\\-CLI 1 \"\" \"zuq\\-cli ${VERSAO}\" \"Divavod Eruroder\"
.SH NOME
zuq\\-cli \\- as operações do Divavod Eruroder sem tela, para scripts
.SH SINOPSE
.B zuq\\-cli
[\\fB\\-\\-dados\\fR \\fIPASTA\\fR] [\\fB\\-\\-config\\fR \\fIARQUIVO.ini\\fR]
[\\fB\\-\\-hoje\\fR \\fI\"DD/MM/AAAA[ HH:MM[:SS]]\"\\fR] \\fICOMANDO\\fR ...
.br
.B zuq\\-cli \\-\\-help
.br
.B zuq\\-cli
\\fICOMANDO\\fR \\fB\\-\\-help\\fR
.SH DESCRIÇÃO
\\fBzuq\\-cli\\fR faz as mesmas operações do programa \\fBzuq\\fR (contas e registros
da casa), com as mesmas funções das janelas, sem abrir nenhuma janela.
Os dados ficam no arquivo criptografado \\fISistemaZUQ.mdb\\fR da pasta de dados.
.SH OPÇÕES
${opcoes}.SH COMANDOS
${comandos}.SH SAÍDA
Uma linha de cabeçalho e linhas separadas por tabulação; vários blocos são
separados por uma linha vazia. Valores como \"1.234,56\", datas DD/MM/AAAA (vazio
quando não há data), sim/não como \"Sim\"/\"Não\". Senhas só pela entrada padrão.
.SH CÓDIGO DE SAÍDA
.TP
.B 0
feito;
.TP
.B 1
recusado: a mensagem vai para a saída de erro e nada é gravado;
.TP
.B 2
comando desconhecido ou uso errado.
.SH AMBIENTE
.TP
.B ZUQ_DADOS
a pasta de dados, como \\fB\\-\\-dados\\fR.
.TP
.B ZUQ_CONFIG
o arquivo INI das preferências, como \\fB\\-\\-config\\fR.
.SH ARQUIVOS
Sem \\fB\\-\\-dados\\fR, os dados de um programa instalado no sistema ficam em
\\fI~/.local/share/Perlamont/Divavod Eruroder/dados\\fR; as preferências, em
\\fI~/.config/Perlamont/Divavod Eruroder.conf\\fR.
")
file(RENAME "${SAIDA}.tmp" "${SAIDA}")
