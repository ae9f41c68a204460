# Installs the build into a DESTDIR and makes the Debian package, then checks
# what a person would get: the files in their places, a valid desktop entry,
# a manual page with every command, a package that names the two packages no
# link shows, and a zuq-cli from inside the package that runs.
#
#   cmake -DBUILD=<build folder> -DTRABALHO=<scratch folder> -DVERSAO=<x.y.z>
#         -DCPACK=<cpack> -P TestaInstalacao.cmake
cmake_minimum_required(VERSION 3.25)

function(roda descricao)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE saida
                  ERROR_VARIABLE erro)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${descricao} falhou (${status}):\n${saida}\n${erro}")
  endif()
  set(saida "${saida}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${TRABALHO}")
set(raiz "${TRABALHO}/raiz")

# cmake --install into a DESTDIR.
roda("cmake --install" ${CMAKE_COMMAND} -E env DESTDIR=${raiz}
     ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr)
set(esperados
  usr/bin/zuq
  usr/bin/zuq-cli
  usr/share/applications/divavod-eruroder.desktop
  usr/share/icons/hicolor/48x48/apps/divavod-eruroder.png
  usr/share/icons/hicolor/256x256/apps/divavod-eruroder.png
  usr/share/man/man1/zuq-cli.1)
file(GLOB_RECURSE instalados LIST_DIRECTORIES false RELATIVE "${raiz}" "${raiz}/*")
list(SORT instalados)
set(ordenados ${esperados})
list(SORT ordenados)
if(NOT instalados STREQUAL ordenados)
  message(FATAL_ERROR "Instalados: ${instalados}\nEsperados: ${ordenados}")
endif()

set(entrada "${raiz}/usr/share/applications/divavod-eruroder.desktop")
roda("desktop-file-validate" desktop-file-validate "${entrada}")
if(NOT saida STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${saida}")
endif()
file(READ "${entrada}" texto)
foreach(linha "Name=Divavod Eruroder" "Exec=zuq" "Icon=divavod-eruroder" "Terminal=false"
        "Categories=Office;Finance;" "Comment[pt_BR]=")
  string(FIND "${texto}" "\n${linha}" achou)
  if(achou EQUAL -1)
    message(FATAL_ERROR "Falta \"${linha}\" na entrada do menu")
  endif()
endforeach()

# The manual page names every command zuq-cli knows.
roda("zuq-cli --help" "${raiz}/usr/bin/zuq-cli" --help)
string(REGEX MATCHALL "\n  zuq-cli [^ \n]+" comandos "${saida}")
list(LENGTH comandos quantos)
if(quantos LESS 10)
  message(FATAL_ERROR "A ajuda lista só ${quantos} comandos:\n${saida}")
endif()
file(READ "${raiz}/usr/share/man/man1/zuq-cli.1" manual)
foreach(c IN LISTS comandos)
  string(REGEX REPLACE "^\n  zuq-cli " "" nome "${c}")
  string(REPLACE "-" "\\-" nome "${nome}")
  string(FIND "${manual}" "\\fB${nome}\\fR" achou)
  if(achou EQUAL -1)
    message(FATAL_ERROR "A página de manual não tem o comando ${nome}")
  endif()
endforeach()

# The Debian package.
roda("cpack" ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${TRABALHO}/pacote)
roda("dpkg --print-architecture" dpkg --print-architecture)
string(STRIP "${saida}" arquitetura)
set(deb "${TRABALHO}/pacote/divavod-eruroder_${VERSAO}_${arquitetura}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB feitos "${TRABALHO}/pacote/*.deb")
  message(FATAL_ERROR "Não há ${deb} (feitos: ${feitos})")
endif()
roda("dpkg-deb -f" dpkg-deb -f "${deb}" Package Version Depends)
foreach(parte "Package: divavod-eruroder" "Version: ${VERSAO}" "qt6-qpa-plugins"
        "qt6-translations-l10n" "libsodium" "libsqlcipher" "libqt6widgets6")
  string(FIND "${saida}" "${parte}" achou)
  if(achou EQUAL -1)
    message(FATAL_ERROR "O pacote não diz \"${parte}\":\n${saida}")
  endif()
endforeach()

roda("dpkg-deb -x" dpkg-deb -x "${deb}" "${TRABALHO}/extraido")
roda("zuq-cli versao do pacote" "${TRABALHO}/extraido/usr/bin/zuq-cli" versao)
if(NOT saida STREQUAL "Versao\n${VERSAO}.0\n")
  message(FATAL_ERROR "zuq-cli versao do pacote: ${saida}")
endif()
roda("zuq versão gravada" "${TRABALHO}/extraido/usr/bin/zuq-cli" versao
     "${TRABALHO}/extraido/usr/bin/zuq")
if(NOT saida STREQUAL "Versao\n${VERSAO}.0\n")
  message(FATAL_ERROR "versão do zuq do pacote: ${saida}")
endif()
file(REMOVE_RECURSE "${TRABALHO}")
